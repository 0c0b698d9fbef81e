// The browser's transport for HttpClient: Emscripten's fetch on the page's main thread. The
// browser applies its own rules (CORS, its trust store); completions arrive from the browser's
// event loop between frames and wait here for the client's input step.
#include <emscripten/fetch.h>

#include <cstring>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/net/HttpWorker.h"

namespace bt {

namespace {

// What the worker and its requests share; a request outliving the worker finds it gone.
struct Queue {
  std::vector<std::pair<HttpRequestId, HttpResponse>> completed;
  std::unordered_set<HttpRequestId> cancelled;
};

// One request in flight: it owns itself until the browser's last word on it. A running fetch is
// never closed (in this Emscripten, closing one fires its error callback at once and its success
// callback later on freed memory); it is closed from its own completion.
struct Job {
  HttpRequestId id = 0;
  HttpRequest request;
  std::weak_ptr<Queue> queue;
  std::vector<std::string> headerText;
  std::vector<const char*> headers;  // name, value, ..., null

  static void Done(emscripten_fetch_t* fetch) {
    Job* job = static_cast<Job*>(fetch->userData);
    if (auto queue = job->queue.lock(); queue && queue->cancelled.erase(job->id) == 0)
      queue->completed.emplace_back(job->id, job->Response(*fetch));
    emscripten_fetch_close(fetch);
    delete job;
  }

  HttpResponse Response(const emscripten_fetch_t& fetch) const {
    HttpResponse response;
    // Status 0: no answer (no connection, a time-out, or the browser's CORS refusal).
    if (fetch.status == 0) {
      response.error = "the request failed in the browser (no connection, a time-out or a CORS refusal)";
      return response;
    }
    if (fetch.numBytes > request.maxResponseBytes) {
      response.error = "the response body is over the limit of " + std::to_string(request.maxResponseBytes) + " bytes";
      return response;
    }
    response.completed = true;
    response.status = fetch.status;
    response.body.assign(fetch.data ? fetch.data : "", static_cast<size_t>(fetch.numBytes));
    return response;
  }
};

class FetchWorker final : public HttpClient::Worker {
 public:
  void Add(HttpRequestId id, HttpRequest request, std::shared_ptr<const std::string>) override {
    auto job = std::make_unique<Job>();
    job->id = id;
    job->request = std::move(request);
    job->queue = m_queue;
    for (const auto& [name, value] : job->request.headers) {
      job->headerText.push_back(name);
      job->headerText.push_back(value);
    }
    for (const std::string& text : job->headerText) job->headers.push_back(text.c_str());
    job->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, job->request.method == HttpMethod::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(job->request.timeoutSeconds * 1000.0f);
    attr.requestHeaders = job->headers.data();
    if (job->request.method == HttpMethod::Post) {
      attr.requestData = job->request.body.data();
      attr.requestDataSize = job->request.body.size();
    }
    attr.onsuccess = attr.onerror = &Job::Done;
    attr.userData = job.get();
    const std::string url = job->request.url;
    if (!emscripten_fetch(&attr, url.c_str())) {
      HttpResponse response;
      response.error = "the browser refused to start the request";
      Finish(id, std::move(response));
      return;
    }
    job.release();  // Job::Done frees it
  }

  void Cancel(HttpRequestId id) override { m_queue->cancelled.insert(id); }

  void Finish(HttpRequestId id, HttpResponse response) override {
    m_queue->completed.emplace_back(id, std::move(response));
  }

  std::vector<std::pair<HttpRequestId, HttpResponse>> TakeCompleted() override {
    return std::exchange(m_queue->completed, {});
  }

 private:
  std::shared_ptr<Queue> m_queue = std::make_shared<Queue>();
};

}  // namespace

std::unique_ptr<HttpClient::Worker> HttpClient::Worker::Make() { return std::make_unique<FetchWorker>(); }

void HttpClient::SetExtraCaFile(const std::string& path) {
  m_caBundle.reset();
  if (!path.empty()) Log::Info("HTTP: the browser trusts its own certificate store; {} is not read", path);
}

}  // namespace bt
