// Real HTTP and HTTPS servers on 127.0.0.1 for the network tests, on a port the system picks,
// serving from their own thread until destroyed. The HTTPS one presents a certificate for
// 127.0.0.1 signed by a test CA that openssl makes once per test process.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Engine.h"

namespace nettest {

/// The test CA and the server's key and certificate, made with openssl in a temporary folder.
struct TestCertificates {
  std::string caFile;
  std::string certFile;
  std::string keyFile;
  /// Made on first use; empty paths when openssl failed.
  static const TestCertificates& Get();
};

class LocalServer {
 public:
  explicit LocalServer(bool tls = false);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  /// Add routes before Start().
  httplib::Server& Routes() { return *m_server; }
  void Start();
  bool Listening() const { return m_port > 0; }
  /// "http://127.0.0.1:PORT/" (or https).
  std::string BaseUrl() const;

 private:
  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  int m_port = 0;
  bool m_tls = false;
};

/// A latch a handler waits on (bounded, so a broken test cannot hang the server forever).
class Gate {
 public:
  /// True when opened, false when `seconds` passed first.
  bool Wait(double seconds);
  void Open();

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_open = false;
};

/// Runs frames (with a short real sleep between them) until `done` holds; false when it did
/// not within `maxFrames`.
bool PumpUntil(bt::Engine& engine, const std::function<bool()>& done, int maxFrames = 2000);

}  // namespace nettest
