/*
 * Answers with the forced value when there is one, otherwise with a cached look at the network
 * interfaces or, in a page, at the browser's own flag.
 */
#include "platform/net/Reachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

#include "platform/config/Config.h"

namespace bt {

void Reachability::Configure(const Config& config) {
  const std::string forced = config.Get("internet_reachable");
  // Other texts, including none, leave the override as it was.
  if (forced == "yes") m_override = true;
  else if (forced == "no") m_override = false;
}

bool Reachability::IsInternetReachable() {
  if (m_override) return *m_override;
  const double now = GetEngine().GetTime().RealSinceStart();
  // A check made at 10 s serves until just before 15 s. A clock that reads earlier than the last
  // check also forces a new look.
  if (!m_checkedAt || now - *m_checkedAt >= kCacheSeconds || now < *m_checkedAt) {
    m_cached = InterfaceUp();
    m_checkedAt = now;
  }
  return m_cached;
}

#ifdef __EMSCRIPTEN__

// The browser's own answer: false only when it knows it has no network.
bool Reachability::InterfaceUp() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

#else

bool Reachability::InterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
    // An interface can be listed without an address, so the pointer is tested before its family is
    // read.
    if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP) ||
        !(entry->ifa_flags & IFF_RUNNING))
      continue;
    const int family = entry->ifa_addr->sa_family;
    up = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return up;
}

#endif

}  // namespace bt
