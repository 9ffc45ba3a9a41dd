/*
 * Checks which addresses OpenUrl passes to the browser and when the network counts as reachable.
 * The address tests replace the browser with a lambda that records what arrives, so what got
 * through can be compared with what was refused. The reachability tests feed hand-made interface
 * lists, a counted reader and made-up clock times to the checks, so their results do not depend on
 * the machine's own network. The browser hook and the platform settings are set through static
 * calls and outlive a single statement, so a test that changes the settings puts them back.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>
#include <vector>

#include "engine/platform/NetworkReachability.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/testing/Harness.h"

using eng::OpenUrl;

namespace {

struct OpenUrlTest : ::testing::Test {
  eng::Harness harness;
  std::vector<std::string> opened;

  // The harness member is built before this body runs, so the hook set here is the one in force
  // during the test. It captures this and is usable only while the fixture lives.
  OpenUrlTest() {
    OpenUrl::SetBrowser([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
};

TEST_F(OpenUrlTest, OnlyWebAddressesReachTheBrowser) {
  for (const char* url : {"https://example.org/game?id=1", "http://example.org", "HTTPS://EXAMPLE.ORG"}) {
    EXPECT_TRUE(OpenUrl::Open(url)) << url;
  }
  // Refused here are other schemes, web addresses with no host, a space or line break inside the
  // address, a missing scheme and a leading space.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "market://details?id=x",
                          "https://", "http:///path", "ftp://example.org", "https://exa mple.org", "https://a.org\nrm",
                          "", "example.org", " https://example.org"}) {
    EXPECT_FALSE(OpenUrl::Open(url)) << url;
  }
  // Comparing the whole list shows that nothing refused slipped through and that accepted
  // addresses arrive in order and unchanged, capitals included.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/game?id=1", "http://example.org", "HTTPS://EXAMPLE.ORG"}));
}

TEST_F(OpenUrlTest, RefusalIsOneLogLineThatNamesTheAddress) {
  OpenUrl::Open("file:///tmp/x");
  OpenUrl::Open("https://a.org\nsecond line");
  // The line break in the second address is logged as a question mark, so an address cannot spread
  // its refusal over two log lines.
  EXPECT_EQ(harness.Logs().Texts(), (std::vector<std::string>{
                                        "Open URL: refused \"file:///tmp/x\": only http and https addresses open",
                                        "Open URL: refused \"https://a.org?second line\": only http and https addresses open"}));
}

TEST(HarnessBrowserTest, HarnessOnlyLogsAddresses) {
  eng::Harness harness;
  EXPECT_TRUE(OpenUrl::Open("https://example.org"));
  EXPECT_TRUE(harness.Logs().Contains("Open URL: https://example.org"));
}

// A hand-made interface list, as getifaddrs returns it.
struct Interfaces {
  std::vector<ifaddrs> entries;
  std::vector<sockaddr_in6> addresses;
  std::vector<std::string> names;

  void Add(const char* name, unsigned flags, int family) {
    names.emplace_back(name);
    sockaddr_in6 address{};
    address.sin6_family = static_cast<sa_family_t>(family);
    addresses.push_back(address);
    ifaddrs entry{};
    entry.ifa_flags = flags;
    entries.push_back(entry);
  }
  // Links the entries only now, because each Add may move the vectors' storage and leave earlier
  // pointers dangling. With two entries, the first points to the second and the second ends the
  // list with null. The result is valid until the next Add.
  const ifaddrs* List() {
    for (size_t i = 0; i < entries.size(); ++i) {
      entries[i].ifa_name = names[i].data();
      entries[i].ifa_addr = reinterpret_cast<sockaddr*>(&addresses[i]);
      entries[i].ifa_next = i + 1 < entries.size() ? &entries[i + 1] : nullptr;
    }
    return entries.empty() ? nullptr : entries.data();
  }
};

TEST(NetworkReachabilityTest, OnlyAnInterfaceOtherThanLoopbackThatIsUpCounts) {
  struct Case {
    const char* what;
    std::vector<std::pair<unsigned, int>> interfaces;
    bool reachable;
  };
  std::vector<Case> cases = {
      {"none", {}, false},
      {"loopback only", {{IFF_UP | IFF_LOOPBACK, AF_INET}, {IFF_UP | IFF_LOOPBACK, AF_INET6}}, false},
      {"ethernet down", {{IFF_UP | IFF_LOOPBACK, AF_INET}, {0, AF_INET}}, false},
      {"ethernet up, link-level entry only", {{IFF_UP, AF_PACKET}}, false},
      {"ethernet up", {{IFF_UP | IFF_LOOPBACK, AF_INET}, {IFF_UP | IFF_RUNNING, AF_INET}}, true},
      {"IPv6 only", {{IFF_UP, AF_INET6}}, true},
  };
  for (Case& c : cases) {
    Interfaces list;
    // Every entry gets the same name, so the verdict can only come from flags and family.
    for (auto [flags, family] : c.interfaces) list.Add("if", flags, family);
    EXPECT_EQ(eng::NetworkReachability::AnyInterfaceUp(list.List()), c.reachable) << c.what;
  }
}

// The checks of one moment read the interfaces once; a network that goes or comes is seen by the
// first check once the kept answer is older than kKeptFor (also if the clock seems to go back).
TEST(NetworkReachabilityTest, AChangeOfTheNetworkIsSeenByTheFirstCheckAfterTheKeptAnswerAges) {
  // Static so that the lambda can use them without capturing anything. They are set again below
  // because static values survive a repeated run in the same process.
  static int reads;
  static bool up;
  reads = 0;
  up = true;
  auto read = [] {
    ++reads;
    return up;
  };
  eng::NetworkReachability::Kept kept;
  auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  auto at = [&](std::chrono::milliseconds later) { return eng::NetworkReachability::Check(kept, start + later, read); };
  using std::chrono::milliseconds;
  const milliseconds keptFor = eng::NetworkReachability::kKeptFor;
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(at(milliseconds(i)));
  EXPECT_EQ(reads, 1);
  up = false;
  // The answer's age counts from the read at 0 ms, not from the last check at 6 ms. One
  // millisecond short of keptFor still gives the old true; at exactly keptFor the interfaces are
  // read again.
  EXPECT_TRUE(at(keptFor - milliseconds(1)));
  EXPECT_FALSE(at(keptFor));
  EXPECT_EQ(reads, 2);
  up = true;
  EXPECT_TRUE(at(milliseconds(0))); // the clock went back: read again
  EXPECT_EQ(reads, 3);
}

TEST(NetworkReachabilityTest, OfflineSettingMakesTheNetworkUnreachable) {
  eng::PlatformSettings offline;
  offline.offline = true;
  eng::PlatformSettings::SetCurrent(offline);
  EXPECT_FALSE(eng::NetworkReachability::IsReachable());
  // The current settings outlive this test, so the defaults go back in for the tests that follow.
  eng::PlatformSettings::SetCurrent({});
}

} // namespace
