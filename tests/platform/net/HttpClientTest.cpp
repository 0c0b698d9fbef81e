/*
 * Tests the URL helpers, the HTTP client and the reachability service, with the client talking to
 * a real server on the local machine. A typical client test adds routes, starts the server,
 * creates an engine, sends a request and runs frames until the completion is delivered. The engine
 * is created after the server and so ends before it. Where a handler waits on a gate, the gate is
 * declared ahead of the server, because the handler may still be using it while the server stops.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LocalServer.h"
#include "platform/net/Reachability.h"
#include "platform/net/Url.h"

namespace {

using nettest::LocalServer;
using nettest::PumpUntil;

/// Sends one request and runs frames until its completion arrives.
std::optional<bt::HttpResponse> Fetch(bt::Engine& engine, bt::HttpRequest request) {
  // Stays empty when no completion came within PumpUntil's frame limit, so callers assert on it
  // before reading. A transport failure is different: it does arrive, as a response whose
  // completed flag is false.
  std::optional<bt::HttpResponse> got;
  engine.Service<bt::HttpClient>().Send(std::move(request), [&](const bt::HttpResponse& r) { got = r; });
  PumpUntil(engine, [&] { return got.has_value(); });
  return got;
}

// Leaves the method at its default, which the echo test sees arrive as GET. Tests that need a
// POST, headers or a size limit change the returned request.
bt::HttpRequest Get(const std::string& url, float timeout = 10.0f) {
  bt::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = timeout;
  return request;
}

TEST(Url, EncodesQueriesAndHidesValuesInLogs) {
  EXPECT_EQ(bt::Url::Encode("aZ09-._~"), "aZ09-._~");
  // Encoding goes byte by byte, so the accented letter becomes two escapes, and the slash is
  // escaped like any other reserved character.
  EXPECT_EQ(bt::Url::Encode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
  // The new fields replace the old query rather than join it, and the fragment goes too. With no
  // fields, not even the question mark is left.
  EXPECT_EQ(bt::Url::WithQuery("http://h/p?old=1#frag", {{"a", "1"}, {"b c", "x&y"}}), "http://h/p?a=1&b%20c=x%26y");
  EXPECT_EQ(bt::Url::WithQuery("http://h/p?old=1", {}), "http://h/p");

  struct Case {
    const char* url;
    const char* logged;
  };
  // The logged form keeps scheme, host, port, path and the query's keys. Values become a star, a
  // key without a value stays as it is, and the user part and fragment are dropped.
  const Case cases[] = {
      {"https://h.test/p", "https://h.test/p"},
      {"https://h.test/p?token=secret&id=7", "https://h.test/p?token=*&id=*"},
      {"https://user:pw@h.test:8443/p?flag#frag", "https://h.test:8443/p?flag"},
      {"http://h.test?k=v", "http://h.test?k=*"},
  };
  for (const Case& c : cases) EXPECT_EQ(bt::Url::ForLog(c.url), c.logged) << c.url;

  struct Redaction {
    const char* error;
    const char* url;
    const char* redacted;
  };
  // The whole URL is replaced where the message quotes it, otherwise just the host, so the port
  // stays readable. An IPv6 host is matched without its brackets, which remain around the
  // replacement. A message that names neither is left unchanged.
  const Redaction redactions[] = {
      {"Could not resolve host: collector.example.invalid", "https://collector.example.invalid/v1?k=secret",
       "Could not resolve host: (the server)"},
      {"Failed to connect to 127.0.0.1 port 8443 after 0 ms", "http://user:pw@127.0.0.1:8443/p",
       "Failed to connect to (the server) port 8443 after 0 ms"},
      {"URL rejected: https://h.test/p?k=1 is bad", "https://h.test/p?k=1", "URL rejected: (the server) is bad"},
      {"Connection to [::1] refused", "http://[::1]:80/", "Connection to [(the server)] refused"},
      {"Operation timed out", "https://h.test/", "Operation timed out"},
  };
  for (const Redaction& r : redactions) EXPECT_EQ(bt::Url::RedactError(r.error, r.url), r.redacted) << r.error;

  EXPECT_TRUE(bt::Url::IsHttp("HTTPS://h.test/"));
  EXPECT_TRUE(bt::Url::IsHttp("http://127.0.0.1:80"));
  // The last rows but one have an accepted scheme but no host, which is refused as well.
  for (const char* bad : {"ftp://h.test/", "file:///etc/passwd", "h.test/p", "http://", "http:///p", "gopher://h"})
    EXPECT_FALSE(bt::Url::IsHttp(bad)) << bad;
}

TEST(HttpClient, SendsQueryHeadersAndBodyToARealServer) {
  LocalServer server;
  std::string target, header, body, contentType, method;
  server.Routes().Get("/echo", [&](const httplib::Request& req, httplib::Response& res) {
    // The target is the request line's undecoded path and query, so the test can compare the
    // escapes exactly as they were sent.
    target = req.target;
    header = req.get_header_value("X-Game");
    method = req.method;
    res.set_content("pong", "text/plain");
  });
  server.Routes().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
    body = req.body;
    contentType = req.get_header_value("Content-Type");
    res.status = 201;
  });
  server.Start();
  ASSERT_TRUE(server.Listening());
  bt::Engine engine;

  bt::HttpRequest get = Get(bt::Url::WithQuery(server.BaseUrl() + "echo?dropped=1", {{"a b", "x&y=z"}, {"n", "1"}}));
  get.headers = {{"X-Game", "beamtown"}};
  auto got = Fetch(engine, get);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->Succeeded());
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "pong");
  EXPECT_EQ(method, "GET");
  EXPECT_EQ(target, "/echo?a%20b=x%26y%3Dz&n=1");
  EXPECT_EQ(header, "beamtown");

  bt::HttpRequest post = Get(server.BaseUrl() + "echo");
  post.method = bt::HttpMethod::Post;
  post.body = R"({"k":1})";
  post.headers = {{"Content-Type", "application/json"}};
  got = Fetch(engine, post);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 201);
  EXPECT_EQ(body, R"({"k":1})");
  EXPECT_EQ(contentType, "application/json");
}

TEST(HttpClient, ReportsStatusesAndTransportFailures) {
  nettest::Gate never;  // before the server: its handler waits on it until the server stops
  LocalServer server;
  server.Routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  server.Routes().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("down", "text/plain");
  });
  server.Routes().Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(4096, 'x'), "text/plain");
  });
  // The wait is far longer than the 0.3 seconds its request allows, so it is the client that gives
  // up first.
  server.Routes().Get("/silent", [&](const httplib::Request&, httplib::Response&) { never.Wait(5.0); });
  server.Start();
  ASSERT_TRUE(server.Listening());

  // A port that was just listening and is closed now: the connection is refused.
  std::string closedUrl;
  {
    // The address has to be read while this server runs; leaving the block then closes the port.
    LocalServer gone;
    gone.Start();
    closedUrl = gone.BaseUrl() + "x";
  }
  bt::Engine engine;
  auto missing = Fetch(engine, Get(server.BaseUrl() + "missing"));
  auto broken = Fetch(engine, Get(server.BaseUrl() + "broken"));
  ASSERT_TRUE(missing && broken);
  // An error status still counts as completed, because the exchange itself finished. The failures
  // further down are those where it did not.
  EXPECT_TRUE(missing->completed);
  EXPECT_EQ(missing->status, 404);
  EXPECT_TRUE(missing->IsHttpError());
  EXPECT_EQ(broken->status, 500);
  EXPECT_EQ(broken->body, "down");

  bt::HttpRequest big = Get(server.BaseUrl() + "big");
  // The route answers with 4096 bytes, four times this limit.
  big.maxResponseBytes = 1024;
  struct Case {
    const char* name;
    bt::HttpRequest request;
  };
  const Case failures[] = {
      {"refused", Get(closedUrl)},
      {"time-out", Get(server.BaseUrl() + "silent", 0.3f)},
      {"oversized body", big},
  };
  for (const Case& c : failures) {
    auto got = Fetch(engine, c.request);
    ASSERT_TRUE(got) << c.name;
    EXPECT_FALSE(got->completed) << c.name;
    EXPECT_FALSE(got->Succeeded()) << c.name;
    EXPECT_FALSE(got->error.empty()) << c.name;
    // curl names the host it could not reach; endpoints are settings, which stay out of logs.
    EXPECT_EQ(got->error.find(bt::Url::Host(c.request.url)), std::string::npos) << c.name << ": " << got->error;
  }
  // Releases the handler of the timed-out request, which may still be waiting; otherwise stopping
  // the server could take the rest of its 5 seconds.
  never.Open();
}

TEST(HttpClient, RefusesOtherSchemesAndLineBreaksInHeadersWithoutSending) {
  LocalServer server;
  std::atomic<int> hits{0};
  // Atomic because the handler runs on a server thread while the test reads the count on its own.
  server.Routes().Get("/", [&](const httplib::Request&, httplib::Response&) { ++hits; });
  server.Start();
  ASSERT_TRUE(server.Listening());
  bt::Engine engine;
  struct Case {
    const char* name;
    std::string url;
    bt::HttpFields headers;
  };
  // The header rows use an address that works and has a route, so a request sent in spite of its
  // bad header would be counted in hits.
  const std::string ok = server.BaseUrl();
  const Case cases[] = {
      {"ftp", "ftp://127.0.0.1/", {}},
      {"file", "file:///etc/hostname", {}},
      {"CR in value", ok, {{"X-A", "1\r\nX-Injected: 1"}}},
      {"LF in name", ok, {{"X\nB", "1"}}},
      {"colon in name", ok, {{"X:B", "1"}}},
  };
  for (const Case& c : cases) {
    bt::HttpRequest request = Get(c.url);
    request.headers = c.headers;
    // A refused request still gets its completion, with an error text, so callers need no separate
    // path for it.
    auto got = Fetch(engine, request);
    ASSERT_TRUE(got) << c.name;
    EXPECT_FALSE(got->completed) << c.name;
    EXPECT_FALSE(got->error.empty()) << c.name;
  }
  EXPECT_EQ(hits.load(), 0);
}

// An extra CA file that is a device or a FIFO was read without end or waited on forever.
TEST(HttpClient, AnExtraCaFileThatIsNotARegularFileIsRefusedAtOnce) {
  bt::Engine engine;
  for (const char* path : {"/dev/zero", "/dev/null"}) {
    // A fresh capture for each path keeps the first path's messages from satisfying the second
    // path's checks.
    bt::LogCapture log;
    engine.Service<bt::HttpClient>().SetExtraCaFile(path);
    EXPECT_TRUE(log.Contains("not a regular file")) << path;
    EXPECT_TRUE(log.Contains("only the system's CA store is trusted")) << path;
  }
}

TEST(HttpClient, VerifiesCertificatesAndTrustsTheExtraCaFile) {
  const auto& certs = nettest::TestCertificates::Get();
  ASSERT_FALSE(certs.caFile.empty()) << "openssl could not make the test certificates";
  LocalServer server(true);
  server.Routes().Get("/config", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{}", "application/json");
  });
  server.Start();
  ASSERT_TRUE(server.Listening());
  bt::Engine engine;

  // Server and engine stay the same for both requests and only the CA file changes in between, so
  // the later success is due to that file. It also shows that the file takes effect on a client
  // that has already sent requests.
  auto untrusted = Fetch(engine, Get(server.BaseUrl() + "config"));
  ASSERT_TRUE(untrusted);
  EXPECT_FALSE(untrusted->completed) << "a certificate of an unknown CA must fail";

  engine.Service<bt::HttpClient>().SetExtraCaFile(certs.caFile);
  auto trusted = Fetch(engine, Get(server.BaseUrl() + "config"));
  ASSERT_TRUE(trusted);
  EXPECT_TRUE(trusted->Succeeded()) << trusted->error;
  EXPECT_EQ(trusted->body, "{}");
}

TEST(HttpClient, CompletesOnTheMainThreadWhileFramesRunOn) {
  nettest::Gate gate;
  LocalServer server;
  server.Routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    gate.Wait(10.0);
    res.set_content("late", "text/plain");
  });
  server.Start();
  ASSERT_TRUE(server.Listening());
  bt::Engine engine;
  bt::HttpClient& client = engine.Service<bt::HttpClient>();
  std::optional<bt::HttpResponse> got;
  std::thread::id deliveredOn;
  client.Send(Get(server.BaseUrl() + "slow"), [&](const bt::HttpResponse& r) {
    got = r;
    deliveredOn = std::this_thread::get_id();
  });
  bool cancelledRan = false;
  // Goes to the same held route and is cancelled before any frame runs, so its callback must stay
  // silent even after the gate opens.
  bt::HttpRequestId cancelled = client.Send(Get(server.BaseUrl() + "slow"), [&](const bt::HttpResponse&) {
    cancelledRan = true;
  });
  client.Cancel(cancelled);
  engine.RunFrames(30);
  EXPECT_FALSE(got) << "frames run on while the server has not answered";
  // The cancelled request is no longer counted, which leaves the first one.
  EXPECT_EQ(client.InFlight(), 1u);
  gate.Open();
  ASSERT_TRUE(PumpUntil(engine, [&] { return got.has_value(); }));
  EXPECT_EQ(got->body, "late");
  // The callback has to run on the thread that runs the frames, here the test's own.
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_FALSE(cancelledRan);
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClient, QuittingDoesNotWaitOnARequestInFlight) {
  nettest::Gate gate;
  std::atomic<bool> entered{false};
  std::atomic<bool> releasedByTest{false};
  // Held in an optional so that the test can destroy the server at a chosen point, before it reads
  // what the handler wrote.
  std::optional<LocalServer> server;
  server.emplace();
  server->Routes().Get("/hang", [&](const httplib::Request&, httplib::Response&) {
    entered = true;
    // True when the test opened the gate, false when the 20 seconds ran out first.
    releasedByTest = gate.Wait(20.0);
  });
  server->Start();
  ASSERT_TRUE(server->Listening());
  bool ran = false;
  {
    // The request's 60 second limit exceeds the handler's 20. If the engine's destructor waited
    // for the answer, the handler would time out first and leave releasedByTest false.
    bt::Engine engine;
    engine.Service<bt::HttpClient>().Send(Get(server->BaseUrl() + "hang", 60.0f),
                                          [&](const bt::HttpResponse&) { ran = true; });
    // Without this the engine could end before the request reached the server, and nothing would
    // be in flight to test.
    ASSERT_TRUE(PumpUntil(engine, [&] { return entered.load(); }));
  }
  // Had the engine's end waited on the request, the handler would have given up on its own.
  gate.Open();
  // Ending the engine drops the pending callback instead of calling it with a failure.
  EXPECT_FALSE(ran);
  server.reset();  // joins the handler
  EXPECT_TRUE(releasedByTest.load());
}

TEST(Reachability, ForcedAnswersWin) {
  bt::Engine engine;
  bt::Reachability& reach = engine.Service<bt::Reachability>();
  reach.SetOverride(false);
  EXPECT_FALSE(reach.IsInternetReachable());
  reach.SetOverride(true);
  EXPECT_TRUE(reach.IsInternetReachable());
  bt::Config offline;
  // The last override was true, so the false answer below shows that the setting replaces an
  // earlier forced answer.
  ASSERT_TRUE(offline.LoadText("internet_reachable = no\n", "test", nullptr));
  reach.Configure(offline);
  EXPECT_FALSE(reach.IsInternetReachable());
}

}  // namespace
