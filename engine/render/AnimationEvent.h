#pragma once
#include <string>

namespace eng {

// At a time of a state, the animator calls an operation that a component on its object registers
// in its fields (f.Operation("Name", ...)), with an optional text argument.
struct AnimationEvent {
  float time = 0;
  std::string operation;
  std::string argument;
};

} // namespace eng
