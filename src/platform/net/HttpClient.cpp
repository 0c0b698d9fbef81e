/*
 * Keeps the callback of each pending request under its id and leaves the transport to a worker.
 * Send files the callback, then hands over either the request or a ready-made refusal, so both
 * come back through TakeCompleted. DeliverCompletions pairs those completions with the callbacks
 * by id.
 */
#include "platform/net/HttpClient.h"

#include <utility>

#include "platform/config/Config.h"
#include "platform/net/HttpWorker.h"

namespace bt {

namespace {

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

std::string HttpClient::Refusal(const HttpRequest& request) {
  if (!Url::IsHttp(request.url)) return "only http and https URLs are requested";
  if (HasLineBreak(request.url) || request.url.find(' ') != std::string::npos)
    return "the URL holds a space or a line break";
  for (const auto& [name, value] : request.headers) {
    if (name.empty() || name.find(':') != std::string::npos) return "a header has an empty name or a ':' in it";
    if (HasLineBreak(name) || HasLineBreak(value)) return "a header name or value holds CR or LF";
  }
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(request.timeoutSeconds > 0.0f)) return "the time-out must be above 0";
  return "";
}

HttpClient::HttpClient(Engine& engine) : EngineService(engine), m_worker(Worker::Make()) {}

HttpClient::~HttpClient() = default;

void HttpClient::Configure(const Config& config) { SetExtraCaFile(config.Get("http_extra_ca_file")); }

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback done) {
  const HttpRequestId id = m_nextId++;
  m_callbacks.emplace(id, std::move(done));
  std::string refusal = Refusal(request);
  if (!refusal.empty()) {
    HttpResponse response;
    response.error = refusal;
    // A refusal takes the queue as well, so the callback does not run inside Send, before the
    // caller has the id.
    m_worker->Finish(id, std::move(response));
    return id;
  }
  m_worker->Add(id, std::move(request), m_caBundle);
  return id;
}

void HttpClient::Cancel(HttpRequestId id) {
  if (m_callbacks.erase(id) > 0) m_worker->Cancel(id);
}

void HttpClient::DeliverCompletions() {
  for (auto& [id, response] : m_worker->TakeCompleted()) {
    auto it = m_callbacks.find(id);
    if (it == m_callbacks.end()) continue;  // cancelled
    // Moved out and erased before the call, because the callback may itself Send or Cancel and so
    // change m_callbacks.
    HttpCallback done = std::move(it->second);
    m_callbacks.erase(it);
    if (done) done(response);
  }
}

}  // namespace bt
