/*
 * Answers from the offline setting first, then from the system's interface list, whose result is
 * kept in one static record behind a mutex. Check takes the time and the reader as arguments, so
 * its expiry rule can run without real interfaces.
 */
#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/platform/PlatformSettings.h"

namespace eng {
namespace {

bool ReadInterfaces() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  bool up = NetworkReachability::AnyInterfaceUp(interfaces);
  freeifaddrs(interfaces);
  return up;
}

} // namespace

bool NetworkReachability::IsReachable() {
  if (PlatformSettings::Current().offline) return false;
  static std::mutex mutex;
  static Kept kept;
  std::lock_guard lock(mutex);
  return Check(kept, std::chrono::steady_clock::now(), ReadInterfaces);
}

bool NetworkReachability::Check(Kept& kept, std::chrono::steady_clock::time_point now, bool (*read)()) {
  // An answer read at 1000 ms serves until 1499 and is read again at 1500; a time before the kept
  // one also forces a read.
  if (!kept.known || now < kept.at || now - kept.at >= kKeptFor) {
    kept.up = read();
    kept.at = now;
    kept.known = true;
  }
  return kept.up;
}

bool NetworkReachability::AnyInterfaceUp(const ifaddrs* interfaces) {
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    // An entry may carry no address, so ifa_addr is tested before its family is read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)) continue;
    int family = i->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) return true;
  }
  return false;
}

} // namespace eng
