#pragma once
#include <string>

namespace eng {

// At a time of a state, the animator calls an operation that a component on its object (or on one
// of its children) registers in its fields (f.Operation("Name", ...)), with an optional text argument.
struct AnimationEvent {
  float time = 0;
  std::string operation;
  std::string argument;
  // The child (a path below the animator's object) whose components receive the call; empty for
  // the animator's own object.
  std::string target;
};

} // namespace eng
