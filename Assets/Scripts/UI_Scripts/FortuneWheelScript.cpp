/*
 * Turns its object by 50 degrees per second of game time, whatever the frame rate.
 */
#include "UI_Scripts/FortuneWheelScript.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

ENG_REGISTER_COMPONENT(FortuneWheelScript);

void FortuneWheelScript::Update() {
  Object().GetTransform().Rotate(kDegreesPerSecond * GetTime().DeltaTime());
}
