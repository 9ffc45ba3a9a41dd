#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationState.h"

namespace eng {

// The states of an animator, read from one file in Animations/: the state it starts in, its
// integer parameters and the transitions they select.
struct AnimatorController {
  // When the parameter has the value, the animator goes to the state (from any state, or only from
  // the one named in "from").
  struct Transition {
    std::string from;
    std::string parameter;
    int value = 0;
    std::string to;
  };

  std::string path;
  std::vector<AnimationState> states;
  std::string defaultState;
  std::map<std::string, int, std::less<>> parameters; // with their starting values
  std::vector<Transition> transitions;

  const AnimationState* Find(std::string_view name) const {
    for (const auto& s : states)
      if (s.name == name) return &s;
    return nullptr;
  }
};

} // namespace eng
