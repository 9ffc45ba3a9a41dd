#include "engine/render/AnimationSystem.h"

#include "engine/render/Animator.h"

namespace eng {

void AnimationSystem::AfterLateUpdate() {
  // By index: an event may switch animators on or off while the list is walked.
  const auto& animators = Animator::Enabled();
  for (size_t i = 0; i < animators.size(); ++i) animators[i]->Advance();
}

} // namespace eng
