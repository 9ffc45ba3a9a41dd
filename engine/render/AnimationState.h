#pragma once
#include <string>
#include <vector>

#include "engine/render/AnimationEvent.h"
#include "engine/render/AnimationTrack.h"

namespace eng {

// One named state of an animator: picture frames at a rate, property tracks and events over a
// length in seconds; at its end it loops, goes on to a following state, or holds its last pose.
struct AnimationState {
  std::string name;
  float length = 0;  // seconds, > 0
  bool loop = true;
  std::string next;  // the following state when not looping ("" holds the end)
  float speed = 1;
  // Picture frames, shown one after another on the SpriteRenderer of the frames' target.
  std::vector<std::string> frames;
  float frameRate = 12;
  std::string framesTarget;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events; // by time
};

} // namespace eng
