#pragma once
#include <string>

namespace eng {

// Advert faults to try every fallback path: no network for adverts, adverts that fail to load,
// and a show that fails with the named error (empty: shows succeed).
struct AdvertSettings {
  bool offline = false;
  bool loadFailure = false;
  std::string showFailure;
};

} // namespace eng
