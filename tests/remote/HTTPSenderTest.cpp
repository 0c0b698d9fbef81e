/*
 * Drives the HTTP sender end to end against an HTTP server on the local machine. A test queues
 * requests, then pumps engine frames until the server has recorded enough of them or the queue has
 * reached a given size. The server's handler records each request under a mutex and answers with
 * the status the test has chosen, so a test can make sends fail and later succeed. The pending
 * queue is also kept as JSON text in the custom prefs under "storage"; tests seed that text to
 * stand for an earlier run and read it back to see what was saved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "core/CustomPrefs.h"
#include "core/PrefsScope.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/LocalServer.h"
#include "platform/net/Reachability.h"
#include "remote/HTTPSender.h"

namespace {

using nettest::LocalServer;
using Ravelin::HTTPRequest;
using Ravelin::HTTPSender;

// What the local server saw, read from the test's thread.
struct Seen {
  // Guards the three lists below. The handler writes them while the test's thread reads, so a test
  // that indexes them directly must hold this lock itself.
  std::mutex mutex;
  // The three lists grow together: index i in each describes the same request, in order of
  // arrival.
  std::vector<std::string> targets;
  std::vector<std::string> bodies;
  std::vector<std::string> contentTypes;
  // Takes the lock itself, and std::mutex is not recursive, so it must not be called while the
  // caller already holds the mutex.
  size_t Count() {
    std::lock_guard lock(mutex);
    return targets.size();
  }
  // One lock covers all three pushes, so once Count() returns n, entry n - 1 is complete in every
  // list.
  void Add(const httplib::Request& req) {
    std::lock_guard lock(mutex);
    targets.push_back(req.target);
    bodies.push_back(req.body);
    contentTypes.push_back(req.get_header_value("Content-Type"));
  }
};

// Member order matters here: members are destroyed in reverse, so the engine goes first, then the
// server, and only then the status and the record that the server's handler reaches through its
// captured this.
class HTTPSenderTest : public ::testing::Test {
 protected:
  // The quitting flag is static and would carry over from an earlier test in the same process, so
  // it is reset first. The routes are in place before the server starts, and a server that does
  // not listen fails the test before its body runs.
  void SetUp() override {
    HTTPSender::applicationIsQuitting = false;
    auto record = [this](const httplib::Request& req, httplib::Response& res) {
      seen.Add(req);
      res.status = status.load();
      res.set_content(status == 200 ? "ok" : "fail", "text/plain");
    };
    server.Routes().Get(".*", record);
    server.Routes().Post(".*", record);
    server.Start();
    ASSERT_TRUE(server.Listening());
  }
  // Tests that seed "storage" do so before their first call here, or make an existing sender
  // reload it with ResendAll().
  HTTPSender& Sender() { return *HTTPSender::Instance(engine.GetScene()); }
  std::string Url(const std::string& path) { return server.BaseUrl() + path; }
  // The count is the total since the fixture was built, not since the last call. More requests
  // than asked for also satisfy it, so tests that forbid extra sends compare Count() exactly
  // afterwards.
  bool PumpUntilSeen(size_t count) {
    return nettest::PumpUntil(engine, [&] { return seen.Count() >= count; });
  }
  /// Runs frames until the sender's queue has `count` requests (completions are asynchronous).
  bool PumpUntilPending(size_t count) {
    // A request the server has seen may still be unanswered on the sender's side, so tests that
    // need the completion handled wait here as well.
    return nettest::PumpUntil(engine, [&] { return Sender().Container().Requests.size() == count; });
  }

  // Declared first and so destroyed last: it spans the whole life of the engine and of the sender
  // whose queue lives in the prefs.
  PrefsScope prefs;
  Seen seen;
  // Atomic because a test changes it while the server's handler may be reading it.
  std::atomic<int> status{200};
  LocalServer server;
  bt::Engine engine;
};

TEST_F(HTTPSenderTest, GetReplacesTheQueryAndPostSendsTheJsonOrAForm) {
  // The URI's own query is discarded: "get?own=query" with a=1 and b=2 arrives as /get?a=1&b=2.
  // Each send here waits for its arrival before the next one, which ties the indexes below to the
  // order of sending.
  Sender().Send(HTTPRequest(Url("get?own=query"), {{"a", "1"}, {"b", "2"}}, {}));
  ASSERT_TRUE(PumpUntilSeen(1));
  // A "__json__" parameter becomes the whole body, unescaped, and the other parameters are left
  // out, so "x" never arrives.
  Sender().Send(HTTPRequest(Url("json"), {{"x", "dropped"}, {"__json__", R"({"n":1})"}}, {}, HTTPRequest::MethodType::POST));
  ASSERT_TRUE(PumpUntilSeen(2));
  // Without "__json__" the parameters are form encoded: the space in "a b" becomes %20 and the &
  // inside "x&y" becomes %26, which keeps it apart from the & that joins pairs.
  Sender().Send(HTTPRequest(Url("form"), {{"a b", "x&y"}, {"c", "3"}}, {}, HTTPRequest::MethodType::POST));
  ASSERT_TRUE(PumpUntilSeen(3));
  ASSERT_TRUE(PumpUntilPending(0)) << "answered requests leave the queue";
  std::lock_guard lock(seen.mutex);
  EXPECT_EQ(seen.targets[0], "/get?a=1&b=2");
  EXPECT_EQ(seen.targets[1], "/json");
  EXPECT_EQ(seen.bodies[1], R"({"n":1})");
  EXPECT_EQ(seen.contentTypes[1], "application/json");
  EXPECT_EQ(seen.bodies[2], "a%20b=x%26y&c=3");
  EXPECT_EQ(seen.contentTypes[2], "application/x-www-form-urlencoded");
  EXPECT_EQ(Sender().Storage(), R"({"Requests":[]})");
}

TEST_F(HTTPSenderTest, ErrorStatusWithAutoTriesSendsFourTimesFiveSecondsApart) {
  status = 500;
  std::vector<double> sentAt;
  // Notes the engine's time at each send, recognised by the prefix of its log line; rfind with
  // position 0 matches only at the start. Engine time moves with the frames, so the gaps do not
  // depend on how fast the machine runs.
  int sink = bt::Log::AddSink([&](bt::LogLevel, const std::string& line) {
    if (line.rfind("!!! URI !!!:", 0) == 0) sentAt.push_back(engine.GetTime().SinceStart());
  });
  Sender().Send(HTTPRequest(Url("metrics"), {{"e", "start"}}, {{"X-Key", "secret"}}), false, true);
  ASSERT_TRUE(PumpUntilSeen(4));
  // Twelve seconds is more than two retry gaps of five, so a fifth send would have shown up by
  // now.
  engine.RunFrames(12 * 60);  // 12 s more: no fifth send
  bt::Log::RemoveSink(sink);
  EXPECT_EQ(seen.Count(), 4u);
  ASSERT_EQ(sentAt.size(), 4u);
  // The first gap is checked only from below, with a small allowance for rounding in the summed
  // frame times. Later gaps must lie within 1/30 s of five seconds, which is two frames at 60 per
  // second.
  EXPECT_GE(sentAt[1] - sentAt[0], 5.0 - 1e-6);
  for (size_t i = 2; i < sentAt.size(); ++i) EXPECT_NEAR(sentAt[i] - sentAt[i - 1], 5.0, 1.0 / 30.0) << i;
  ASSERT_EQ(Sender().Container().Requests.size(), 1u) << "an error status keeps the request pending";
  // The automatic retries do not use up the stored attempts: after four sends the count is still
  // the default. ResendAll() is what lowers it.
  EXPECT_EQ(Sender().Container().Requests[0].NumberAttempts, HTTPRequest::DEFAULT_NUMBER_ATTEMPS);
  EXPECT_NE(Sender().Storage().find("metrics"), std::string::npos);
}

TEST_F(HTTPSenderTest, ARetryThatSucceedsEndsTheRetries) {
  status = 500;
  Sender().Send(HTTPRequest(Url("once"), {}, {}), false, true);
  ASSERT_TRUE(PumpUntilSeen(1));
  status = 200;
  // The second arrival is the automatic retry, now answered with 200. That should empty the queue,
  // and the 12 s that follow leave room for two more retries if they had not been stopped.
  ASSERT_TRUE(PumpUntilSeen(2));
  ASSERT_TRUE(PumpUntilPending(0));
  engine.RunFrames(12 * 60);
  EXPECT_EQ(seen.Count(), 2u);
}

TEST_F(HTTPSenderTest, TransportFailureKeepsTheRequestPending) {
  std::string closed;
  {
    // The server goes away at the end of this block, leaving an address where nothing listens, so
    // the send fails without any HTTP status.
    LocalServer gone;
    gone.Start();
    closed = gone.BaseUrl() + "lost";
  }
  bt::LogCapture log;
  Sender().Send(HTTPRequest(closed + "?token=abc", {}, {}));
  ASSERT_TRUE(nettest::PumpUntil(engine, [&] { return log.Contains("ERROR !!!!"); }));
  // A failed connection is treated like an error status: the request stays in memory and in the
  // saved text, ready for a later resend.
  ASSERT_EQ(Sender().Container().Requests.size(), 1u);
  EXPECT_NE(Sender().Storage().find("/lost"), std::string::npos);
  EXPECT_FALSE(log.Contains("abc")) << "query values stay out of the log";
}

TEST_F(HTTPSenderTest, RefusedRequestsAreNotQueuedAndHeaderValuesStayOutOfTheLog) {
  bt::LogCapture log;
  Sender().Send(HTTPRequest(Url("h"), {}, {{"X-Token", "t0ps3cret"}}));
  // The line break in this value would let one header smuggle in a second, so the request is
  // refused. The next one is refused for its ftp scheme. That makes two "is not sent" lines and a
  // single arrival.
  Sender().Send(HTTPRequest(Url("h"), {}, {{"X-Bad", "1\r\nX-Injected: 1"}}));
  Sender().Send(HTTPRequest("ftp://127.0.0.1/file", {}, {}));
  ASSERT_TRUE(PumpUntilSeen(1));
  ASSERT_TRUE(PumpUntilPending(0));
  // Ten more frames give a refused request the chance to turn up if it had been queued after all.
  engine.RunFrames(10);
  EXPECT_EQ(seen.Count(), 1u);
  EXPECT_EQ(log.Count("is not sent"), 2u);
  EXPECT_TRUE(log.Contains("X-Token = *"));
  EXPECT_FALSE(log.Contains("t0ps3cret"));
}

TEST_F(HTTPSenderTest, ResendAllWaitsForTheInternetThenResendsEachOnce) {
  status = 500;
  Ravelin::HTTPRequestContainer stored;
  // No attempt count is given for the first request, while the second is stored with 2. One resend
  // each must leave 49 and 1.
  stored.Requests.push_back(HTTPRequest(Url("first"), {{"k", "v"}}, {}));
  stored.Requests.push_back(HTTPRequest(Url("second"), {}, {}, HTTPRequest::MethodType::POST, 2));
  Ravelin::CustomPrefs::SetString("storage", stored.ToText());
  // Read back through the sender, so the offline check compares two texts that came from the same
  // place.
  const std::string before = Sender().Storage();

  engine.Service<bt::Reachability>().SetOverride(false);
  Sender().ResendAll();
  engine.RunFrames(30);
  EXPECT_EQ(Sender().Storage(), before) << "offline: untouched";
  EXPECT_EQ(seen.Count(), 0u);

  engine.Service<bt::Reachability>().SetOverride(true);
  Sender().ResendAll();
  ASSERT_TRUE(PumpUntilSeen(2));
  // Status 500 keeps both requests pending, so the saved text still lists them, with the attempt
  // spent by this resend already taken off.
  auto reread = Ravelin::HTTPRequestContainer::FromText(Sender().Storage(), nullptr);
  ASSERT_TRUE(reread);
  ASSERT_EQ(reread->Requests.size(), 2u);
  EXPECT_EQ(reread->Requests[0].NumberAttempts, 49);
  EXPECT_EQ(reread->Requests[1].NumberAttempts, 1);
  std::lock_guard lock(seen.mutex);
  std::vector<std::string> targets = seen.targets;  // both are in flight at once: any order
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(targets, (std::vector<std::string>{"/first?k=v", "/second"}));
}

TEST_F(HTTPSenderTest, ReloadWhileARequestIsInFlightLeavesNoStaleEntry) {
  // Declared before the server so that it outlives the handler waiting on it. The handler holds
  // its answer until the gate opens or ten seconds pass.
  nettest::Gate gate;
  LocalServer slow;
  slow.Routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    gate.Wait(10.0);
    res.set_content("ok", "text/plain");
  });
  slow.Start();
  Sender().Send(HTTPRequest(slow.BaseUrl() + "slow", {}, {}));
  engine.Service<bt::Reachability>().SetOverride(true);
  Sender().ResendAll();  // reloads the queue while the first send is still waiting
  // The reload must not duplicate the entry. Once the gate opens, the completion has to clear it
  // from the reloaded queue and from the saved text, or the request would be sent again later.
  ASSERT_EQ(Sender().Container().Requests.size(), 1u);
  gate.Open();
  EXPECT_TRUE(PumpUntilPending(0));
  EXPECT_EQ(Sender().Storage(), R"({"Requests":[]})");
}

TEST_F(HTTPSenderTest, TryResendDropsARequestWithoutAttemptsAndSaves) {
  // No attempts left, also as a stored count at int's least, which a decrement would wrap to
  // about 2^31 more tries.
  engine.Service<bt::Reachability>().SetOverride(true);
  for (int32_t attempts : {0, -1, std::numeric_limits<int32_t>::min()}) {
    SCOPED_TRACE(attempts);
    Ravelin::HTTPRequestContainer stored;
    stored.Requests.push_back(HTTPRequest(Url("tired"), {}, {}, HTTPRequest::MethodType::GET, attempts));
    Ravelin::CustomPrefs::SetString("storage", stored.ToText());
    // The checks follow without a frame in between, so the spent request must be dropped and the
    // queue saved inside this call. The frames run afterwards show that nothing was sent.
    Sender().ResendAll();
    EXPECT_TRUE(Sender().Container().Requests.empty());
    EXPECT_EQ(Sender().Storage(), R"({"Requests":[]})");
    engine.RunFrames(10);
    EXPECT_EQ(seen.Count(), 0u);
  }
}

TEST_F(HTTPSenderTest, TheQueueIsCappedAndClearEmptiesIt) {
  Ravelin::HTTPRequestContainer stored;
  // Fills the saved queue exactly to its limit, so the next Send() has to push one out: old0
  // leaves, old1 becomes the front, and the size stays the same.
  for (size_t i = 0; i < HTTPSender::MAX_PENDING_REQUESTS; ++i)
    stored.Requests.push_back(HTTPRequest(Url("old" + std::to_string(i)), {}, {}));
  Ravelin::CustomPrefs::SetString("storage", stored.ToText());
  status = 500;
  Sender().Send(HTTPRequest(Url("new"), {}, {}));
  const auto& requests = Sender().Container().Requests;
  ASSERT_EQ(requests.size(), HTTPSender::MAX_PENDING_REQUESTS);
  EXPECT_EQ(requests.front().URI, Url("old1")) << "the oldest went first";
  EXPECT_EQ(requests.back().URI, Url("new"));
  Sender().Clear();
  EXPECT_TRUE(Sender().Container().Requests.empty());
  EXPECT_EQ(Sender().Storage(), R"({"Requests":[]})");
}

// One unreadable saved text. The name becomes the suffix of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct MalformedCase {
  const char* name;
  const char* text;
};

class HTTPSenderMalformedStorage : public HTTPSenderTest, public ::testing::WithParamInterface<MalformedCase> {};

// The text is stored and the log capture started before the sender is first used, because loading
// happens on that use. The bad text is copied unchanged to "storage_unreadable" before the queue
// starts again empty, so nothing is lost.
TEST_P(HTTPSenderMalformedStorage, IsSetAsideReportedAndTheQueueStartsEmpty) {
  Ravelin::CustomPrefs::SetString("storage", GetParam().text);
  bt::LogCapture log;
  EXPECT_TRUE(Sender().Container().Requests.empty());
  EXPECT_EQ(Ravelin::CustomPrefs::GetString("storage_unreadable"), GetParam().text);
  EXPECT_TRUE(log.Contains("malformed"));
  EXPECT_EQ(Sender().Storage(), R"({"Requests":[]})");
}

// The fields of one valid request without the surrounding braces. They stand in the order ToText()
// writes them, since the round trip below compares whole strings.
const char* kGoodRequest =
    R"("NumberAttempts":5,"Method":0,"URI":"http://127.0.0.1/","ParameterKeys":[],"ParameterValues":[],)"
    R"("ParameterHeaderKeys":[],"ParameterHeaderValues":[])";

// Each text breaks one rule: JSON cut off midway, no "Requests" list, a method number out of
// range, attempts given as a string, and one parameter key with no value to match it.
INSTANTIATE_TEST_SUITE_P(
    Texts, HTTPSenderMalformedStorage,
    ::testing::Values(MalformedCase{"NotJson", "{\"Requests\":["}, MalformedCase{"NoList", "{}"},
                      MalformedCase{"MethodSeven", R"({"Requests":[{"NumberAttempts":5,"Method":7,"URI":"u",)"
                                                   R"("ParameterKeys":[],"ParameterValues":[],)"
                                                   R"("ParameterHeaderKeys":[],"ParameterHeaderValues":[]}]})"},
                      MalformedCase{"AttemptsAsText", R"({"Requests":[{"NumberAttempts":"5","Method":0,"URI":"u",)"
                                                      R"("ParameterKeys":[],"ParameterValues":[],)"
                                                      R"("ParameterHeaderKeys":[],"ParameterHeaderValues":[]}]})"},
                      MalformedCase{"UnevenLists", R"({"Requests":[{"NumberAttempts":5,"Method":0,"URI":"u",)"
                                                   R"("ParameterKeys":["a"],"ParameterValues":[],)"
                                                   R"("ParameterHeaderKeys":[],"ParameterHeaderValues":[]}]})"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(HTTPRequest, StoredFormRoundTripsInFieldOrder) {
  // The key "b" appears twice on purpose. The stored form keeps pairs as two parallel lists in
  // their given order, duplicates included, while GetParameters() folds them into a map where the
  // last "b", 3, wins.
  HTTPRequest request("http://h/p", {{"b", "2"}, {"a", "1"}, {"b", "3"}}, {{"H", "v"}}, HTTPRequest::MethodType::POST, 7);
  const std::string text = R"({"Requests":[{)" + std::string(kGoodRequest) + "}]}";
  auto parsed = Ravelin::HTTPRequestContainer::FromText(text, nullptr);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->ToText(), text);
  Ravelin::HTTPRequestContainer one;
  one.Requests.push_back(request);
  EXPECT_EQ(one.ToText(),
            R"({"Requests":[{"NumberAttempts":7,"Method":1,"URI":"http://h/p","ParameterKeys":["b","a","b"],)"
            R"("ParameterValues":["2","1","3"],"ParameterHeaderKeys":["H"],"ParameterHeaderValues":["v"]}]})");
  EXPECT_EQ(request.GetParameters().at("b"), "3") << "a later duplicate overwrites";
}

}  // namespace
