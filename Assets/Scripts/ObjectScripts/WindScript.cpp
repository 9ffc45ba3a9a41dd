/*
 * Steers the object towards a point offset sideways from the mouse, at the mouse's height, and
 * flips the side each time a countdown runs out. Start picks the delay between flips once, so it
 * stays the same afterwards.
 */
#include "ObjectScripts/WindScript.h"

#include "GameNames.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

ENG_REGISTER_COMPONENT(WindScript);

void WindScript::Start() {
  _playerRef = GetScene().FindWithTag(GameNames::kTagPlayer);
  _windDelay = GetRandom().Real(20.0f, 30.0f);
  _windOffsetX = kWindDistance;
  if (!_playerRef) {
    // Without a mouse to follow the wind stays where it is.
    eng::Log::Warning(Name() + ": no object tagged \"Player\" to follow; the wind stays still");
    return;
  }
  GetTransform().SetPosition({_playerRef->GetTransform().Position().x - kWindDistance, 0.0f, 0.0f});
}

void WindScript::Update() {
  if (!_playerRef) return;
  float dt = GetTime().DeltaTime();
  // The counter starts at zero, so the first running frame already flips the offset, back to the
  // side where Start put the wind.
  _windCounter -= dt;
  eng::Vector3 at = GetTransform().Position();
  eng::Vector3 mouse = _playerRef->GetTransform().Position();
  eng::Vector3 to = eng::Vector3{mouse.x + _windOffsetX, mouse.y, at.z} - at;
  float distance = to.Length();
  float step = kWindSpeed * dt;
  GetTransform().SetPosition(distance <= step ? at + to : at + to * (step / distance));
  if (_windCounter < 0.0f) {
    _windCounter = _windDelay;
    _windOffsetX = -_windOffsetX;
  }
}
