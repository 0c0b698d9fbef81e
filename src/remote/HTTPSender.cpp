/*
 * Delivers requests through a queue that is written to preferences and reloaded from there. Send()
 * builds the web request, queues a new one and starts RequestRoutine(), which removes the entry by
 * id on success or leaves it for a later resend. TryResend() spends one of the stored attempts and
 * goes back through Send(), and ResendAll() does so for a freshly loaded queue. The routines keep
 * ids rather than pointers, since the queue can change while they wait.
 */
#include "remote/HTTPSender.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>
#include <vector>

#include "core/CustomPrefs.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"

namespace Ravelin {

namespace {
constexpr const char* kJsonParameter = "__json__";

// HTTP header names ignore case, so "content-type" counts as "Content-Type". The four-iterator
// form of std::equal also compares lengths, and the casts matter because tolower is undefined for
// negative char values.
bool HasHeader(const bt::HttpFields& headers, const std::string& name) {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& header) {
    return std::equal(header.first.begin(), header.first.end(), name.begin(), name.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
  });
}
}  // namespace

std::string HTTPSender::Storage() const { return CustomPrefs::GetString(STORAGE_KEY, ""); }

void HTTPSender::SetStorage(const std::string& text) { CustomPrefs::SetString(STORAGE_KEY, text, true); }

HTTPRequestContainer& HTTPSender::Pending() {
  if (!_container) _container = Load();
  return *_container;
}

HTTPRequestContainer HTTPSender::Load() {
  const std::string text = Storage();
  HTTPRequestContainer container;
  if (!text.empty()) {
    std::string why;
    if (std::optional<HTTPRequestContainer> parsed = HTTPRequestContainer::FromText(text, &why)) {
      container = std::move(*parsed);
    } else {
      // The text is copied aside before the end of this function overwrites the storage with an
      // empty queue.
      CustomPrefs::SetString(SET_ASIDE_KEY, text, true);
      bt::Log::Error("HTTPSender: the stored request queue is malformed ({}); it is kept under \"{}\" and the queue "
                     "starts empty",
                     why, SET_ASIDE_KEY);
    }
  }
  // Ids are not stored, so loaded requests get new ones. The counter keeps rising, hence an id
  // from before a reload matches nothing afterwards and a retry loop still holding it ends.
  for (HTTPRequest& request : container.Requests) request.Id = m_nextId++;
  // Writes directly instead of through Save(): that calls Pending(), which on first use finds no
  // container yet and would call Load() again without end.
  if (text.empty() || container.Requests.empty()) SetStorage(container.ToText());
  return container;
}

void HTTPSender::Save() { SetStorage(Pending().ToText()); }

void HTTPSender::Append(HTTPRequest& request) {
  HTTPRequestContainer& pending = Pending();
  // Set on the caller's object before the copy is queued, so Send() can pass the same id to its
  // routine.
  request.Id = m_nextId++;
  // With 500 requests pending, the front one goes and the new one joins the back, leaving 500
  // again.
  if (pending.Requests.size() >= MAX_PENDING_REQUESTS) {
    bt::Log::Warning("HTTPSender: {} requests are pending; the oldest is dropped", pending.Requests.size());
    pending.Requests.erase(pending.Requests.begin());
  }
  pending.Requests.push_back(request);
}

bt::HttpRequest HTTPSender::Build(const HTTPRequest& request) {
  bt::HttpRequest web;
  web.timeoutSeconds = static_cast<float>(REQUEST_TIMEOUT);
  web.headers = request.HeaderFields();
  if (request.Method == HTTPRequest::MethodType::GET) {
    web.method = bt::HttpMethod::Get;
    web.url = bt::Url::WithQuery(request.URI, request.ParameterFields());
    return web;
  }
  web.method = bt::HttpMethod::Post;
  web.url = request.URI;
  // The map serves only to look up the JSON parameter. The form below is encoded from the ordered
  // pairs, so repeated keys and their order are kept.
  std::map<std::string, std::string> parameters = request.GetParameters();
  auto json = parameters.find(kJsonParameter);
  if (json != parameters.end()) {
    // The JSON text is the whole body; other parameters of the request are not sent.
    web.body = json->second;
    if (!HasHeader(web.headers, "Content-Type")) web.headers.emplace_back("Content-Type", "application/json");
  } else {
    web.body = bt::Url::EncodeFields(request.ParameterFields());
    if (!HasHeader(web.headers, "Content-Type"))
      web.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  }
  return web;
}

void HTTPSender::Send(HTTPRequest request, bool isResend, bool isWithAutoTries) {
  bt::HttpRequest web = Build(request);
  // A request the client refuses (not http or https, a line break in a header) can never
  // succeed: it is reported and not kept.
  const std::string refusal = bt::HttpClient::Refusal(web);
  if (!refusal.empty()) {
    bt::Log::Error("HTTPSender: the request to {} is not sent: {}", bt::Url::ForLog(request.URI), refusal);
    // A new request has not been queued at this point; a resent one has, and must be taken out.
    if (isResend && Pending().Remove(request.Id)) Save();
    return;
  }
  if (!isResend) Append(request);
  bt::Log::Warning("!!! URI !!!:" + bt::Url::ForLog(request.URI));
  if (request.Method == HTTPRequest::MethodType::POST && request.GetParameters().count(kJsonParameter))
    bt::Log::Warning("!!! JSON !!!: " + web.body);
  bt::Log::Warning("!!!! HEADERS !!!");
  // Header values often carry keys or tokens: only the names reach the log.
  for (const std::string& key : request.ParameterHeaderKeys) bt::Log::Warning(key + " = *");
  StartRoutine(RequestRoutine(request.Id, std::move(web), isWithAutoTries));
  // Stores the appended request, or on a resend the attempt count that TryResend() lowered.
  Save();
}

bt::Routine HTTPSender::RequestRoutine(uint64_t id, bt::HttpRequest web, bool withAutoTries) {
  auto result = std::make_shared<std::optional<bt::HttpResponse>>();
  GetEngine().Service<bt::HttpClient>().Send(std::move(web), [result](const bt::HttpResponse& r) { *result = r; });
  // A named awaiter: GCC 12 mishandles the lifetime of temporaries in a co_await operand,
  // and a capture with a destructor (the shared result) does not survive that.
  bt::WaitUntil arrived([result] { return result->has_value(); });
  co_await arrived;
  const bt::HttpResponse response = std::move(**result);
  if (!response.completed) bt::Log::Error(response.error);
  if (response.Succeeded()) {
    // The entry may already be gone, through Clear() or the size limit; then there is nothing to
    // save.
    if (Pending().Remove(id)) Save();
    bt::Log::Info("VALID !!!!: " + response.body);
    co_return;
  }
  // An error status or a transport failure: the request stays pending.
  bt::Log::Error("ERROR !!!!: " + (response.completed ? response.body : response.error));
  if (!withAutoTries) co_return;
  // After a failure the request is sent again at 5, 10 and 15 s, unless it has left the queue by
  // then. The loop does not wait for a resend's answer, and passes false for further retries so
  // that each resend does not start a loop of its own. These sends do not lower NumberAttempts.
  for (int i = 0; i < AUTO_TRIES; ++i) {
    co_await bt::WaitSeconds(AUTO_TRY_DELAY);
    const HTTPRequest* pending = Pending().Find(id);
    if (!pending) co_return;
    Send(*pending, true, false);
  }
}

void HTTPSender::TryResend(const HTTPRequest& request, bool withAutoTries) {
  // The queued copy is preferred, because its attempt count is the current one. A request with 1
  // attempt left is sent with 0 stored; the next call drops it.
  HTTPRequest* pending = Pending().Find(request.Id);
  HTTPRequest resent = pending ? *pending : request;
  // A count at or below 0 has no attempt left; a stored one may be int's least, which a decrement wraps.
  if (resent.NumberAttempts <= 0) {
    if (Pending().Remove(resent.Id)) Save();
    return;
  }
  --resent.NumberAttempts;
  // Written before Send(), which saves the queue; the pointer is not used after that call.
  if (pending) pending->NumberAttempts = resent.NumberAttempts;
  Send(std::move(resent), true, withAutoTries);
}

void HTTPSender::ResendAll() {
  if (!GetEngine().Service<bt::Reachability>().IsInternetReachable()) return;
  _container = Load();
  // Iterates over a copy, because TryResend() can remove entries from the queue and so invalidate
  // iterators into it.
  const std::vector<HTTPRequest> requests = _container->Requests;
  for (const HTTPRequest& request : requests) TryResend(request, true);
  Save();
}

void HTTPSender::Clear() {
  Pending().Requests.clear();
  Save();
}

}  // namespace Ravelin
