#pragma once
#include <string>
#include <vector>

namespace eng {

// Values of one animatable property over a state's time: keys at seconds, linear in between, or
// held until the next key for stepped properties (such as "active").
struct AnimationTrack {
  struct Key {
    float time = 0;
    std::vector<float> values;
  };
  std::string target;    // path of the object below the animator's ("" is the animator's own)
  std::string component; // registered component type of the property ("Transform", "SpriteRenderer")
  std::string property;
  bool stepped = false;
  std::vector<Key> keys; // by time

  // The values at a time (before the first key, the first key's; after the last, the last's).
  void Sample(float time, std::vector<float>& out) const;
  float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

} // namespace eng
