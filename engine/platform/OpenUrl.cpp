/*
 * Checks an address and hands it to a replaceable browser function. Open applies IsWebAddress
 * before it calls the function held in CurrentBrowser, so a replacement set through SetBrowser
 * receives only addresses that passed.
 */
#include "engine/platform/OpenUrl.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/SdlFunctions.h"

namespace eng {
namespace {

bool SystemBrowser(const std::string& url) {
  if (!SdlFunctions::Get()) return false; // the loader has said why
  if (Sdl().OpenURL(url.c_str()) == 0) return true;
  Log::Warning("Open URL: the browser did not open " + url + " (" + Sdl().GetError() + ")");
  return false;
}

OpenUrl::Browser& CurrentBrowser() {
  static OpenUrl::Browser browser = SystemBrowser;
  return browser;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

bool IsControlOrSpace(char c) {
  // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the <= 0x20 test
  // without this cast.
  auto u = static_cast<unsigned char>(c);
  return u <= 0x20 || u == 0x7f;
}

// The address as a log line may show it: one line, whatever it holds.
std::string Printable(std::string url) {
  std::replace_if(url.begin(), url.end(), [](char c) { return IsControlOrSpace(c) && c != ' '; }, '?');
  return url;
}

} // namespace

bool OpenUrl::IsWebAddress(std::string_view url) {
  size_t schemeLength = StartsWithIgnoringCase(url, "https://") ? 8 : StartsWithIgnoringCase(url, "http://") ? 7 : 0;
  if (schemeLength == 0 || url.size() == schemeLength) return false;
  return std::none_of(url.begin(), url.end(), IsControlOrSpace) && url[schemeLength] != '/';
}

bool OpenUrl::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Open URL: refused \"" + Printable(url) + "\": only http and https addresses open");
    return false;
  }
  return CurrentBrowser()(url);
}

OpenUrl::Browser OpenUrl::SetBrowser(Browser browser) {
  // Taken out before the new one goes in, so the caller can hand it back later to restore it.
  Browser previous = std::move(CurrentBrowser());
  CurrentBrowser() = browser ? std::move(browser) : Browser(SystemBrowser);
  return previous;
}

OpenUrl::Browser OpenUrl::LoggingBrowser() {
  return [](const std::string& url) {
    Log::Info("Open URL: " + url);
    return true;
  };
}

} // namespace eng
