#pragma once

struct ifaddrs;

namespace eng {

// Whether the game may reach the network: some interface other than loopback is up with an
// address, and the run is not set to be offline (--offline or "offline" in platform.json).
class NetworkReachability {
public:
  static bool IsReachable();
  // The interface test alone, over a list as getifaddrs gives it.
  static bool AnyInterfaceUp(const ifaddrs* interfaces);
};

} // namespace eng
