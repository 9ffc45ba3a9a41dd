#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/platform/PlatformSettings.h"

namespace eng {

bool NetworkReachability::IsReachable() {
  if (PlatformSettings::Current().offline) return false;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  bool up = AnyInterfaceUp(interfaces);
  freeifaddrs(interfaces);
  return up;
}

bool NetworkReachability::AnyInterfaceUp(const ifaddrs* interfaces) {
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)) continue;
    int family = i->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) return true;
  }
  return false;
}

} // namespace eng
