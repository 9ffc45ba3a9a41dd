#include "engine/render/AnimationSystem.h"

#include "engine/render/Animator.h"

#include "engine/core/Scene.h"

namespace eng {

void AnimationSystem::AfterLateUpdate() {
  // By index: an event may switch animators on or off while the list is walked.
  const auto& animators = Animator::Enabled();
  // The view is looked up once per scene (tests may run several engines side by side).
  const Scene* scene = animators.empty() ? nullptr : &animators.front()->Object().GetScene();
  Animator::CullingView view = scene ? Animator::ViewOf(*scene) : Animator::CullingView{};
  for (size_t i = 0; i < animators.size(); ++i) {
    Animator* animator = animators[i];
    if (animator->StaysParked(scene, view)) {
      animator->AdvanceParked();
      continue;
    }
    if (&animator->Object().GetScene() != scene) {
      scene = &animator->Object().GetScene();
      view = Animator::ViewOf(*scene);
    }
    animator->Advance(view);
  }
}

} // namespace eng
