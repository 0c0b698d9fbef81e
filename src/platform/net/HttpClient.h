// The HTTP client (libcurl on one worker thread; the browser's fetch in a page). Send() hands a request to the worker and
// returns at once; the completion is delivered on the main thread at the input step of a
// later frame (step 1 of the frame loop), before any behaviour of that frame runs. A frame
// never waits on the network, and destroying the client (quitting) does not wait on requests
// in flight: their completions are dropped.
//
//   bt::HttpRequest request;
//   request.url = bt::Url::WithQuery("https://example.test/api", {{"a", "1"}});
//   request.timeoutSeconds = 5.0f;
//   engine.Service<bt::HttpClient>().Send(std::move(request), [](const bt::HttpResponse& r) {
//     if (r.Succeeded()) Use(r.body);
//   });
//
// Only http and https are spoken. Certificates are verified against the system's CA store,
// plus the certificates of the file named by the setting "http_extra_ca_file" when given.
// A header name or value holding CR or LF refuses the request. Refusals and transport
// failures (no connection, time-out, failed TLS, a body over the limit) arrive like any other
// completion, with `completed` false and `error` saying why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/net/Url.h"

namespace bt {

class Config;

enum class HttpMethod { Get, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  /// Sent in this order; a "Content-Type" here sets the body's type.
  HttpFields headers;
  /// The POST body, sent as it is.
  std::string body;
  /// Whole request, connection to last byte [s, limit: > 0].
  float timeoutSeconds = 60.0f;
  /// A longer response body fails the request [bytes].
  size_t maxResponseBytes = 4u << 20;
};

struct HttpResponse {
  /// False on a transport failure or a refused request: then there is no status.
  bool completed = false;
  int status = 0;
  std::string body;
  std::string error;
  bool Succeeded() const { return completed && status < 400; }
  bool IsHttpError() const { return completed && status >= 400; }
};

using HttpRequestId = uint64_t;
using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient : public EngineService {
 public:
  explicit HttpClient(Engine& engine);
  ~HttpClient() override;

  /// Reads "http_extra_ca_file" (empty: the system's CA store alone).
  void Configure(const Config& config);
  /// PEM file whose certificates are trusted besides the system's ("" for none).
  void SetExtraCaFile(const std::string& path);

  /// Starts the request; `done` runs once on the main thread unless the request is cancelled.
  HttpRequestId Send(HttpRequest request, HttpCallback done);
  /// Why Send would refuse the request (not http/https, a line break in a header, ...), or "".
  static std::string Refusal(const HttpRequest& request);
  /// Aborts the request; its callback never runs.
  void Cancel(HttpRequestId id);
  /// Requests sent whose callback has not run yet.
  size_t InFlight() const { return m_callbacks.size(); }

  /// Runs the callbacks of the requests completed so far; the input step calls it.
  void DeliverCompletions();
  void OnInput() override { DeliverCompletions(); }

  class Worker;

 private:
  std::unique_ptr<Worker> m_worker;
  std::unordered_map<HttpRequestId, HttpCallback> m_callbacks;
  HttpRequestId m_nextId = 1;
  // The system's store plus the extra file, shared by the requests; none: libcurl's default.
  std::shared_ptr<const std::string> m_caBundle;
};

}  // namespace bt
