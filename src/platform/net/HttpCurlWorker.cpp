// The desktop's transport for HttpClient: libcurl on one worker thread.
#include "platform/net/HttpWorker.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "platform/assets/Files.h"
#include "platform/core/Log.h"

namespace bt {

namespace {

// One request on the worker: its easy handle and what it has received.
struct Job {
  HttpRequestId id = 0;
  HttpRequest request;
  // Shared ownership keeps the certificate text alive for the transfer, since libcurl reads it in
  // place.
  std::shared_ptr<const std::string> caBundle;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
  // libcurl writes its message here; while it is empty, CollectFinished falls back to
  // curl_easy_strerror.
  char errorText[CURL_ERROR_SIZE] = {};

  // The handle goes first because it still refers to the header list. A job that was added to the
  // multi handle must be removed from it before it is destroyed.
  ~Job() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  Job& job = *static_cast<Job*>(user);
  const size_t bytes = size * count;
  // The check comes before the append, so the body never grows past the limit. With a limit of 100
  // and 90 bytes held, a chunk of 10 is taken and one of 11 aborts.
  if (job.body.size() + bytes > job.request.maxResponseBytes) {
    job.tooLarge = true;
    return 0;  // aborts the transfer
  }
  job.body.append(data, bytes);
  return bytes;
}

/// Largest certificate bundle read; the system's is a few hundred KB [bytes].
constexpr size_t kMaxCaBytes = 16u << 20;

/// The file's text, or "" (with `error`) when it is missing, not a regular file or too large.
std::string ReadFile(const std::string& path, std::string* error = nullptr) {
  return ReadFileBytes(path, error, kMaxCaBytes).value_or("");
}

/// The CA bundle libcurl uses by default (the system's store).
std::string SystemCaPath() {
  std::string path = "/etc/ssl/certs/ca-certificates.crt";
  if (CURL* probe = curl_easy_init()) {
    char* found = nullptr;
    // The path is copied into a std::string before the handle that supplied it is cleaned up.
    if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &found) == CURLE_OK && found) path = found;
    curl_easy_cleanup(probe);
  }
  return path;
}

// The worker thread: a curl multi handle running every request at once. Only the queues
// below cross threads, under the mutex; the main thread never touches a curl handle.
class CurlWorker final : public HttpClient::Worker {
 public:
  CurlWorker() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
    // Started last: Run uses m_multi at once, and the members declared after m_thread are already
    // constructed by the time this body runs.
    m_thread = std::thread([this] { Run(); });
  }

  ~CurlWorker() override {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    // Without the wake-up the join could wait until the poll in Run times out, up to a second.
    curl_multi_wakeup(m_multi);
    m_thread.join();
    // Only after the join, since the worker thread uses the multi handle until Run returns.
    curl_multi_cleanup(m_multi);
  }

  void Add(HttpRequestId id, HttpRequest request, std::shared_ptr<const std::string> caBundle) override {
    // The job is filled before the lock is taken, so the mutex is held just for the push.
    auto job = std::make_unique<Job>();
    job->id = id;
    job->request = std::move(request);
    job->caBundle = std::move(caBundle);
    {
      std::lock_guard lock(m_mutex);
      m_incoming.push_back(std::move(job));
    }
    curl_multi_wakeup(m_multi);
  }

  void Cancel(HttpRequestId id) override {
    {
      std::lock_guard lock(m_mutex);
      m_cancels.push_back(id);
    }
    curl_multi_wakeup(m_multi);
  }

  // Called from both threads: by HttpClient::Send for a refusal and by Complete on the worker
  // thread.
  void Finish(HttpRequestId id, HttpResponse response) override {
    std::lock_guard lock(m_mutex);
    m_completed.emplace_back(id, std::move(response));
  }

  std::vector<std::pair<HttpRequestId, HttpResponse>> TakeCompleted() override {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_completed, {});
  }

 private:
  void Run() {
    for (;;) {
      std::vector<std::unique_ptr<Job>> incoming;
      std::vector<HttpRequestId> cancels;
      {
        std::lock_guard lock(m_mutex);
        // Checked before the queues are taken, so requests still in m_incoming at shutdown are
        // never started; they are freed with the worker.
        if (m_stop) break;
        incoming = std::exchange(m_incoming, {});
        cancels = std::exchange(m_cancels, {});
      }
      // Starts come before cancels: a request added and cancelled within one round is then found
      // in m_running and aborted. In the reverse order the cancel would miss it and the transfer
      // would run on.
      for (auto& job : incoming) Start(std::move(job));
      for (HttpRequestId id : cancels) Abort(id);
      int running = 0;
      curl_multi_perform(m_multi, &running);
      CollectFinished();
      // Sleeps until a socket is ready, libcurl has a timer due, a wake-up arrives or 1000 ms
      // pass. A wake-up sent before the poll begins still ends it at once, so work queued since
      // the swap above is not left waiting.
      curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
    // Quitting: every transfer still running is dropped where it stands. CURLOPT_QUICK_EXIT
    // keeps a name lookup in progress from holding the cleanup up.
    for (auto& job : m_running) curl_multi_remove_handle(m_multi, job->easy);
    m_running.clear();
  }

  // Takes ownership of the job. It ends up either in m_running or, when it cannot start, completed
  // with an error and freed on return.
  void Start(std::unique_ptr<Job> job) {
    job->easy = curl_easy_init();
    if (!job->easy) {
      Complete(*job, "the HTTP client could not start a request");
      return;
    }
    CURL* easy = job->easy;
    const HttpRequest& request = job->request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Set apart from the line above because a redirect could otherwise lead to another protocol
    // than the ones allowed for the first URL.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for time-outs, which does not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // libcurl takes whole milliseconds: the default 60.0 s becomes 60000.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0f));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Beamtown");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
    // Lets CollectFinished get from a finished easy handle back to its job. The job sits behind a
    // unique_ptr, so this address holds while m_running grows or shifts.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
    if (job->caBundle && !job->caBundle->empty()) {
      // NOCOPY makes libcurl read the bundle where it lies. The job's own reference keeps it there
      // even if SetExtraCaFile replaces the client's bundle meanwhile.
      curl_blob blob{const_cast<char*>(job->caBundle->data()), job->caBundle->size(), CURL_BLOB_NOCOPY};
      curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    if (request.method == HttpMethod::Post) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // The size is given explicitly, so a body with zero bytes in it is sent whole. POSTFIELDS
      // does not copy the data either; it stays valid because the request lives in the job.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
      // A header name with nothing after the colon removes libcurl's own "Expect" header, so a
      // larger POST does not pause for a "100 Continue" reply.
      job->headers = curl_slist_append(job->headers, "Expect:");
    }
    for (const auto& [name, value] : request.headers)
      job->headers = curl_slist_append(job->headers, (name + ": " + value).c_str());
    if (job->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headers);
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
      Complete(*job, "the HTTP client could not start a request");
      return;
    }
    m_running.push_back(std::move(job));
  }

  void Abort(HttpRequestId id) {
    for (auto it = m_running.begin(); it != m_running.end(); ++it) {
      if ((*it)->id != id) continue;
      // Must precede the erase, which destroys the job and with it the easy handle.
      curl_multi_remove_handle(m_multi, (*it)->easy);
      m_running.erase(it);
      return;
    }
  }

  void CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Job* job = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
      // Copied now, because removing the handle from the multi handle invalidates the message.
      const CURLcode result = message->data.result;
      curl_multi_remove_handle(m_multi, message->easy_handle);
      for (auto it = m_running.begin(); it != m_running.end(); ++it) {
        if (it->get() != job) continue;
        // Taken out of the list first, so the job outlives the erase and is freed at the end of
        // this block, after Complete has read its status and body.
        std::unique_ptr<Job> done = std::move(*it);
        m_running.erase(it);
        // An oversized body is tested before libcurl's text, since the abort from WriteBody would
        // otherwise be reported as a plain write error.
        if (result == CURLE_OK) Complete(*done, "");
        else if (done->tooLarge)
          Complete(*done, "the response body is larger than " + std::to_string(done->request.maxResponseBytes) + " bytes");
        else Complete(*done, done->errorText[0] ? done->errorText : curl_easy_strerror(result));
        break;
      }
    }
  }

  /// Queues the completion of `job`: with its status and body when `error` is empty.
  void Complete(Job& job, const std::string& error) {
    HttpResponse response;
    if (error.empty()) {
      long status = 0;
      curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
      // An HTTP error such as 404 also counts as completed; only `status` tells it apart.
      response.completed = true;
      response.status = static_cast<int>(status);
      response.body = std::move(job.body);
    } else {
      // libcurl's message may name the host, so the URL and host are replaced before the text
      // leaves the worker.
      response.error = Url::RedactError(error, job.request.url);
    }
    Finish(job.id, std::move(response));
  }

  CURLM* m_multi = nullptr;
  std::thread m_thread;
  std::mutex m_mutex;
  bool m_stop = false;
  std::vector<std::unique_ptr<Job>> m_incoming;
  std::vector<HttpRequestId> m_cancels;
  std::vector<std::pair<HttpRequestId, HttpResponse>> m_completed;
  std::vector<std::unique_ptr<Job>> m_running;  // worker thread only
};

}  // namespace

std::unique_ptr<HttpClient::Worker> HttpClient::Worker::Make() { return std::make_unique<CurlWorker>(); }

void HttpClient::SetExtraCaFile(const std::string& path) {
  // Reset first, so each early return below leaves libcurl's default store in use. Requests
  // already sent keep the bundle they were given.
  m_caBundle.reset();
  if (path.empty()) return;
  std::string why;
  std::string extra = ReadFile(path, &why);
  if (!why.empty()) {
    Log::Warning("HTTP: {}; only the system's CA store is trusted", why);
    return;
  }
  if (extra.find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
    Log::Warning("HTTP: the extra CA file {} holds no certificate; only the system's CA store is trusted", path);
    return;
  }
  // The blob replaces libcurl's default store rather than adding to it, so the system's
  // certificates are put in as well. The line break keeps the two texts apart if the first does
  // not end in one.
  m_caBundle = std::make_shared<const std::string>(ReadFile(SystemCaPath()) + "\n" + extra);
}

}  // namespace bt
