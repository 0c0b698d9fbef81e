// Sends HTTP requests and keeps every one that has not yet succeeded in a pending queue stored
// under "storage", so that it survives a restart and ResendAll() sends it again once online.
// GET carries the parameters as its (percent-encoded) query; POST as a URL-encoded form, or,
// with the parameter "__json__", as that JSON text alone. An HTTP error status or a transport
// failure keeps the request pending; with automatic retries it is sent three more times, 5 s
// of game time apart. The queue is saved at every change and holds at most
// MAX_PENDING_REQUESTS (the oldest goes first); a stored queue that does not parse is kept
// under "storage_unreadable", reported, and the queue starts empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/PrefKeys.h"
#include "core/Singleton.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpClient.h"
#include "remote/HTTPRequestContainer.h"

namespace Ravelin {

class HTTPSender : public Singleton<HTTPSender> {
 public:
  static constexpr int32_t REQUEST_TIMEOUT = 60;
  static constexpr int AUTO_TRIES = 3;
  static constexpr float AUTO_TRY_DELAY = 5.0f;
  static constexpr size_t MAX_PENDING_REQUESTS = 500;
  static inline const std::string STORAGE_KEY = PrefKeys::Storage.Name;
  static inline const std::string SET_ASIDE_KEY = PrefKeys::StorageUnreadable.Name;

  /// Queues the request unless it is a resend, starts it and saves the queue.
  void Send(HTTPRequest request, bool isResend = false, bool isWithAutoTries = false);
  /// Spends one attempt of the pending request and resends it; drops it when none is left.
  void TryResend(const HTTPRequest& request, bool withAutoTries = false);
  /// Online only: reloads the queue from "storage" and resends each request once, with retries.
  void ResendAll();
  void Clear();

  std::string Storage() const;
  void SetStorage(const std::string& text);
  /// The pending queue, loaded from "storage" on first use.
  const HTTPRequestContainer& Container() { return Pending(); }

 private:
  HTTPRequestContainer& Pending();
  HTTPRequestContainer Load();
  void Save();
  void Append(HTTPRequest& request);
  static bt::HttpRequest Build(const HTTPRequest& request);
  bt::Routine RequestRoutine(uint64_t id, bt::HttpRequest web, bool withAutoTries);

  std::optional<HTTPRequestContainer> _container;
  uint64_t m_nextId = 1;
};

}  // namespace Ravelin
