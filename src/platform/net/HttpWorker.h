// The transport behind HttpClient: libcurl on a worker thread on the desktop
// (HttpCurlWorker.cpp), the browser's fetch in a page (HttpFetchWorker.cpp). Completions wait
// in the worker until the client's input step takes them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"

namespace bt {

class HttpClient::Worker {
 public:
  /// The build's transport.
  static std::unique_ptr<Worker> Make();
  virtual ~Worker() = default;

  /// Starts a request Refusal() let through; `caBundle` (may be null) is trusted besides the system's store.
  virtual void Add(HttpRequestId id, HttpRequest request, std::shared_ptr<const std::string> caBundle) = 0;
  /// Drops the request; no completion of it is queued after this.
  virtual void Cancel(HttpRequestId id) = 0;
  /// Queues a completion made without the network (a refused request).
  virtual void Finish(HttpRequestId id, HttpResponse response) = 0;
  virtual std::vector<std::pair<HttpRequestId, HttpResponse>> TakeCompleted() = 0;
};

}  // namespace bt
