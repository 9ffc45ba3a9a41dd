/*
 * Plays named animation states on the counter's animator and remembers the last one asked for.
 * Start looks the references up, but PlayAnimation can also find the animator itself, so callers
 * need not wait for Start.
 */
#include "UI_Scripts/UI_CheeaeCounterScript.h"

#include "AudioManagerScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"

ENG_REGISTER_COMPONENT(UI_CheeaeCounterScript);

void UI_CheeaeCounterScript::Start() { FindReferences(); }

void UI_CheeaeCounterScript::FindReferences() {
  cheeaeCounterAnimator = GetComponent<eng::Animator>();
  _audioManagerScriptRef = GetScene().FindObjectOfType<AudioManagerScript>();
}

void UI_CheeaeCounterScript::PlayAnimation(const std::string& state) {
  // Stored before the animator is looked for, so LastAnimation tells what was requested even when
  // nothing could play it.
  lastAnimation_ = state;
  // The game manager may count a cheese before this counter's first frame.
  if (!cheeaeCounterAnimator) cheeaeCounterAnimator = GetComponent<eng::Animator>();
  if (cheeaeCounterAnimator) cheeaeCounterAnimator->Play(state);
}
