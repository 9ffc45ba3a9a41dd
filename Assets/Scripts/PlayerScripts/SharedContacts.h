#pragma once
#include <unordered_map>

namespace eng {
class Collider;
}

// The mouse's body and its mouth belong to one rigid body, so a thing that overlaps both reports
// its contact twice. Counting them per other collider makes the mouse meet a thing once: when the
// first of its colliders touches it, and leave it when the last one lets go.
class SharedContacts {
public:
  // True for the first of the mouse's colliders to touch the other one.
  bool Begin(const eng::Collider& other) { return ++counts_[&other] == 1; }
  // True when the last of them has let go.
  bool End(const eng::Collider& other) {
    auto it = counts_.find(&other);
    if (it == counts_.end()) return false;
    if (--it->second > 0) return false;
    counts_.erase(it);
    return true;
  }
  void Clear() { counts_.clear(); }

private:
  std::unordered_map<const eng::Collider*, int> counts_;
};
