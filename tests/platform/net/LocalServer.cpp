/*
 * Runs a throwaway web server for network tests and supplies the waits that tie its thread to the
 * engine's frames. Routes go in first, Start() then binds a free port and runs the blocking accept
 * loop on its own thread, and the destructor stops and joins it. Gate holds a handler until the
 * test lets it go, while PumpUntil steps the engine until a result arrives.
 */
#include "platform/net/LocalServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace nettest {

const TestCertificates& TestCertificates::Get() {
  // The static makes this run once per process. A failure is kept as well: later calls get the
  // same empty paths, with no second try.
  static const TestCertificates made = [] {
    namespace fs = std::filesystem;
    TestCertificates certs;
    std::string templ = (fs::temp_directory_path() / "beamtown-certs-XXXXXX").string();
    // mkdtemp writes the real folder name over the X's in place, so templ is read only after it.
    if (!mkdtemp(templ.data())) return certs;
    const std::string dir = templ;
    const std::string script =
        "cd '" + dir + "' && " +
        "printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\\n' > ext.cnf && "
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key -out ca.pem "
        "-days 2 -subj '/CN=Beamtown Test CA' && "
        "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key -out server.csr "
        "-subj '/CN=127.0.0.1' && "
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 "
        "-extfile ext.cnf";
    // The parentheses make the redirection cover the whole && chain, which stops at its first
    // failing step.
    if (std::system(("(" + script + ") >/dev/null 2>&1").c_str()) != 0) return certs;
    certs.caFile = dir + "/ca.pem";
    certs.certFile = dir + "/server.pem";
    certs.keyFile = dir + "/server.key";
    return certs;
  }();
  return made;
}

LocalServer::LocalServer(bool tls) : m_tls(tls) {
  if (tls) {
    const TestCertificates& certs = TestCertificates::Get();
    m_server = std::make_unique<httplib::SSLServer>(certs.certFile.c_str(), certs.keyFile.c_str());
  } else {
    m_server = std::make_unique<httplib::Server>();
  }
  // One request per connection: a kept-alive connection would hold the server's end for
  // seconds after the test is done.
  m_server->set_keep_alive_max_count(1);
}

LocalServer::~LocalServer() {
  // Not joinable when Start() never ran or could not bind.
  if (m_thread.joinable()) {
    m_server->stop();
    m_thread.join();
  }
}

void LocalServer::Start() {
  m_port = m_server->bind_to_any_port("127.0.0.1");
  if (m_port <= 0) return;
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  // stop() only reaches a server whose loop runs, so the loop is waited for (bounded).
  for (int i = 0; i < 5000 && !m_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LocalServer::BaseUrl() const {
  return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + "/";
}

bool Gate::Wait(double seconds) {
  std::unique_lock lock(m_mutex);
  return m_changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_open; });
}

void Gate::Open() {
  {
    // Set under the lock, so a waiter between its check and its sleep cannot miss the notify.
    std::lock_guard lock(m_mutex);
    m_open = true;
  }
  m_changed.notify_all();
}

bool PumpUntil(bt::Engine& engine, const std::function<bool()>& done, int maxFrames) {
  // At least one frame runs before `done` is first asked, even if it already holds.
  for (int i = 0; i < maxFrames; ++i) {
    engine.Frame(1.0f / 60.0f);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace nettest
