/*
 * Offers named operations to animations: hiding the picture, asking for a rewarded advert, playing
 * a sound and closing an unlocking attempt. Those that need the interface reach it through
 * Interface, which looks the canvas up when it is not yet known, and each copes with a missing
 * canvas.
 */
#include "UI_Scripts/AnimationsEventsScript.h"

#include "AdsScripts/AdsManagerScript.h"
#include "AudioManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

ENG_REGISTER_COMPONENT(AnimationsEventsScript);

// What the pictures' animations may call at their key frames.
void AnimationsEventsScript::Fields(eng::FieldVisitor& f) {
  f.Operation("SetMeInactive", [this] { SetMeInactive(); });
  f.Operation("ShowRewardedAd", [this] { ShowRewardedAd(); });
  f.Operation("PlayNoInternetSound", [this] { PlayNoInternetSound(); });
  f.Operation("ReactAtTheEndAndSetMeInactive", [this] { ReactAtTheEndAndSetMeInactive(); });
}

void AnimationsEventsScript::Start() { _canvasUIScriptRef = GetScene().FindObjectOfType<CanvasUI_Script>(true); }

// Looks up once and keeps the result; a failed search is repeated at the next call.
CanvasUI_Script* AnimationsEventsScript::Interface() {
  // An event may come before the first frame of the picture's component.
  if (!_canvasUIScriptRef) _canvasUIScriptRef = GetScene().FindObjectOfType<CanvasUI_Script>(true);
  return _canvasUIScriptRef;
}

void AnimationsEventsScript::SetMeInactive() { Object().SetActive(false); }

void AnimationsEventsScript::ShowRewardedAd() {
  CanvasUI_Script* ui = Interface();
  if (ui && ui->_adsManagerScriptRef) ui->_adsManagerScriptRef->ShowRewardedAd();
  else eng::Log::Warning("AnimationsEventsScript: no advert manager to show a rewarded video");
}

void AnimationsEventsScript::PlayNoInternetSound() {
  CanvasUI_Script* ui = Interface();
  if (ui && ui->audioManagerScriptRef) ui->audioManagerScriptRef->PlaySound("FX-UI-No Internet", false);
}

void AnimationsEventsScript::ReactAtTheEndAndSetMeInactive() {
  CanvasUI_Script* ui = Interface();
  if (ui && ui->bonusTypeUsed == "Episode_Unlocking") {
    // The counter lives on the canvas, so it outlasts this picture being switched off. With a
    // limit of 2, the first attempt raises it to 1 and grants nothing; the second reaches 2,
    // resets it to 0 and grants the bonus.
    if (++ui->episodeUnlockingAttemptCounter >= kUnlockingAttemptsPerLocker) {
      ui->episodeUnlockingAttemptCounter = 0;
      ui->GrantBonus();
    }
  }
  // Runs in every case, even without a canvas, so the picture does not stay on screen.
  Object().SetActive(false);
}
