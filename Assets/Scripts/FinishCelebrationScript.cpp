/*
 * Waits for the game manager's status to report the win, then starts the sparks once and plays a
 * timed series of flashes. _celebrated latches on that frame, so later status changes no longer
 * matter and only the elapsed time drives ShowFlash.
 */
#include "FinishCelebrationScript.h"

#include <cmath>

#include "GameManagerScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

ENG_REGISTER_COMPONENT(FinishCelebrationScript);

void FinishCelebrationScript::Fields(eng::FieldVisitor& f) {
  f.Field("sparks", sparks);
  f.Field("flash", flash);
  f.Field("flashSeconds", flashSeconds);
  f.Field("flashes", flashes);
  f.Field("flashEndScale", flashEndScale);
}

void FinishCelebrationScript::Start() {
  _gameManagerScriptRef = GetScene().FindObjectOfType<GameManagerScript>();
  if (flash) flash->Object().SetActive(false);
}

void FinishCelebrationScript::Update() {
  if (!_celebrated) {
    // The status is compared as text, so the spelling here must match the game manager's exactly.
    if (!_gameManagerScriptRef || _gameManagerScriptRef->gameStatus != "Succeded") return;
    _celebrated = true;
    if (sparks) sparks->Burst();
    if (flash) flash->Object().SetActive(true);
  }
  _elapsed += GetTime().DeltaTime();
  ShowFlash(_elapsed);
}

void FinishCelebrationScript::ShowFlash(float elapsed) {
  // A flash length of 0 would divide by zero in the phase below.
  if (!flash || flashSeconds <= 0.0f) return;
  if (elapsed >= flashSeconds * static_cast<float>(flashes)) {
    flash->Object().SetActive(false);
    return;
  }
  // Each flash: a ring of light that swells from the finish and fades as it goes.
  float t = std::fmod(elapsed, flashSeconds) / flashSeconds;
  // With the defaults, 1.05 seconds is halfway through the second flash: t is 0.5, the scale 1.6
  // and the alpha 0.75. At 1.4 seconds the flash is switched off.
  float s = 0.6f + (flashEndScale - 0.6f) * t;
  flash->GetTransform().SetLocalScale({s, s, 1.0f});
  eng::Color c = flash->GetColor();
  c.a = 1.0f - t * t;
  flash->SetColor(c);
}
