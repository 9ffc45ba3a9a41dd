#pragma once
#include <chrono>

struct ifaddrs;

namespace eng {

// Whether the game may reach the network: some interface other than loopback is up with an
// address, and the run is not set to be offline (--offline or "offline" in platform.json).
class NetworkReachability {
public:
  static bool IsReachable();
  // The interface test alone, over a list as getifaddrs gives it.
  static bool AnyInterfaceUp(const ifaddrs* interfaces);

  // The interfaces' answer is kept this long: the checks of one moment (a start asks several
  // times) read them once, and a network that comes or goes is seen by the first check after.
  static constexpr std::chrono::milliseconds kKeptFor{500};
  struct Kept {
    bool known = false;
    bool up = false;
    std::chrono::steady_clock::time_point at;
  };
  // The kept answer at `now`, reading the interfaces with `read` when it is older than kKeptFor.
  static bool Check(Kept& kept, std::chrono::steady_clock::time_point now, bool (*read)());
};

} // namespace eng
