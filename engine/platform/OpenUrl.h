#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Opens a web address in the player's browser. Only http and https addresses open; anything else
// (files, other programs' schemes, text with spaces or control characters) is refused with a log
// line. Headless runs and tests replace the browser so nothing is launched.
class OpenUrl {
public:
  using Browser = std::function<bool(const std::string& url)>;

  // True when the address was handed to the browser.
  static bool Open(const std::string& url);
  static bool IsWebAddress(std::string_view url);

  // Replaces the browser (null restores the system's); returns the previous one.
  static Browser SetBrowser(Browser browser);
  // A browser that only writes the address to the log.
  static Browser LoggingBrowser();
};

} // namespace eng
