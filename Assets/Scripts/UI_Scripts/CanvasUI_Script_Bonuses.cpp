// Bonuses paid by rewarded videos: the in-level helps, lives, skipped adverts, the support gift, and
// the panels that say what was granted and what is in stock.
#include "AdsScripts/AdsManagerScript.h"
#include "AdsScripts/InterstitialAdsScript.h"
#include "AudioManagerScript.h"
#include "GameManagerScript.h"
#include "LocalizationScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace {
constexpr int kLivesPerBonus = 3;
constexpr int kSkippedAdvertsPerBonus = 5;
constexpr float kHelpDelay = 1.0f;
} // namespace

// Three tests must agree before a button shows: the caller's wish, rewarded videos being on, and a
// dispatcher row for the button's name. With givenStatus false all three buttons are hidden
// whatever the build allows.
void CanvasUI_Script::InitializeBonusButtons(bool givenStatus) {
  // A bonus button that cannot bring a video is not offered.
  const bool shown = givenStatus && AreRewardedVideosOn();
  for (eng::SceneObject* button : {bonusA_Button, bonusB_Button, bonusC_Button}) SetActive(button, shown && CanButtonAct(button));
}

// Only notes which bonus is wanted and asks for the video; the payment is made later by
// GrantBonus, which reads bonusTypeUsed. The kind has to be stored before the video is asked for.
// There is one slot, so a second request made before the grant replaces the first.
void CanvasUI_Script::RequestRewardedBonus(const std::string& bonusType) {
  bonusTypeUsed = bonusType;
  if (_adsManagerScriptRef) _adsManagerScriptRef->ShowRewardedAd();
  else eng::Log::Warning("No advert manager to show a rewarded video for bonus " + bonusType);
}

void CanvasUI_Script::SetBonusTypeToNone() { bonusTypeUsed = "None"; }

void CanvasUI_Script::GrantBonus() {
  // The kind is copied and the slot cleared before anything is paid, so a second call for the same
  // video finds "None" and pays nothing.
  const std::string bonus = bonusTypeUsed;
  bonusTypeUsed = "None";
  if (bonus == "None") {
    eng::Log::Info("Wnioskowano o brak bonusu bo bonusTypeUsed = None");
  } else if (bonus == "RecoveryLife") {
    RecoverLife(false);
  } else if (bonus == "Episode_Unlocking") {
    GrantEpisodeUnlocking();
  } else if (bonus == "Support") {
    // Hearts 0 up to the current count turn red, and the count grows afterwards: with
    // _supportCounter at 0 the first heart is painted, at 1 the first two. Gifts beyond the number
    // of hearts just repaint them all.
    for (size_t i = 0; i < arrayOfHearts.size() && static_cast<int>(i) <= _supportCounter; ++i)
      if (auto* image = arrayOfHearts[i] ? arrayOfHearts[i]->GetComponent<eng::Image>() : nullptr) image->SetColor({1, 0, 0, 1});
    ++_supportCounter;
    PlaySound("FX-GAME-Bonus Sound");
    // A support gift also pays lives. The slot was cleared above, so it is filled again for this
    // nested call, which clears it once more and goes no deeper, as the AddLife branch does not
    // call back.
    bonusTypeUsed = "AddLife";
    GrantBonus();
  } else if (bonus == "PauseAds") {
    // The credit adds up: 2 skipped adverts left become 7. PlayAdsThenLoadScene takes one off per
    // advert turn and saves then too.
    InterstitialAdsScript::interstitialAdPauseCounter += kSkippedAdvertsPerBonus;
    DisplayOnlyRequestedBonusInfo("Bonus PauseAds");
    PlaySound("FX-GAME-Bonus Sound");
    if (adsBlockedNumberTextMeshPro) adsBlockedNumberTextMeshPro->SetText(std::to_string(InterstitialAdsScript::interstitialAdPauseCounter));
    if (gameManagerScriptRef) gameManagerScriptRef->SaveGameDataToFile();
  } else if (bonus == "AddLife") {
    if (gameManagerScriptRef) gameManagerScriptRef->playerLivesCounter += kLivesPerBonus;
    DisplayOnlyRequestedBonusInfo("Bonus AddLife");
    PlaySound("FX-GAME-Bonus Sound");
    if (lifeTotalNumberTextMeshPro && gameManagerScriptRef)
      lifeTotalNumberTextMeshPro->SetText(std::to_string(gameManagerScriptRef->playerLivesCounter));
    if (gameManagerScriptRef) gameManagerScriptRef->SaveGameDataToFile();
  } else if (bonus == "A" || bonus == "B" || bonus == "C") {
    // The short kind becomes the picture's name, "A" giving "Bonus A". The info panel appears at
    // once, while the help itself arrives kHelpDelay later from its own routine.
    DisplayOnlyRequestedBonusInfo("Bonus " + bonus);
    if (bonus == "A") StartRoutine(ProvideBonusA(kHelpDelay));
    if (bonus == "B") StartRoutine(ProvideBonusB(kHelpDelay));
    if (bonus == "C") StartRoutine(ProvideBonusC(kHelpDelay));
    if (gameManagerScriptRef) gameManagerScriptRef->AnalyticsBonus(bonus);
  } else {
    eng::Log::Error("Wnioskowano przyznanie nieznanego rodzaju bonusu. bonusTypeUsed = " + bonus);
  }
}

void CanvasUI_Script::PlaceInLevelBonus(const std::string& templatePath) {
  eng::Scene& scene = GetScene();
  eng::SceneObject* player = scene.Find("Player");
  if (!player) {
    eng::Log::Warning("No mouse in the level to place the bonus \"" + templatePath + "\" at; it is skipped");
    return;
  }
  // The position is read after the caller's delay, so the bonus lands where the mouse is at that
  // moment, not where it was when the video paid. Depth is forced to 0, whatever the mouse's own z
  // is.
  eng::Vector3 at = player->GetTransform().Position();
  at.z = 0.0f;
  eng::Prefabs::Instantiate(scene, templatePath, at, eng::Quaternion::Identity());
  // The effect is only decoration: if it cannot be created the bonus still stands, and if it is
  // created it is removed again after one second.
  if (eng::SceneObject* effect = eng::Prefabs::Instantiate(scene, LocalizationScript::PATH_EFFECTS + "Effect Around The Granted Bonus",
                                                           at, eng::Quaternion::Identity()))
    StartRoutine(DestroyObjectByWaitForSeconds(effect, 1.0f));
  PlaySound("FX-GAME-Bonus Sound");
}

eng::Routine CanvasUI_Script::ProvideBonusA(float delay) {
  co_await eng::WaitSeconds{delay};
  PlaceInLevelBonus(LocalizationScript::PATH_USABLE_OBJECTS_TYPE_B + "Type B -T- Ball Of Wool Container Blue");
}

eng::Routine CanvasUI_Script::ProvideBonusB(float delay) {
  co_await eng::WaitSeconds{delay};
  // The mouse is looked up after the wait, because it may have left the level in the meantime.
  eng::SceneObject* player = GetScene().FindWithTag("Player");
  auto* controller = player ? player->GetComponent<PlayerControllerScript>() : nullptr;
  if (!controller) {
    eng::Log::Warning("No mouse in the level to refill the energy of; the bonus is skipped");
    co_return;
  }
  StartRoutine(controller->AddPlayerEnergy(100.0f, 0.5f));
}

eng::Routine CanvasUI_Script::ProvideBonusC(float delay) {
  co_await eng::WaitSeconds{delay};
  PlaceInLevelBonus(LocalizationScript::PATH_USABLE_OBJECTS_TYPE_A + "Type A - Liquid - Milk");
}

// One name drives two things: the object name of the picture to show and the animation state, so
// "Bonus PauseAds" plays "Rewarded Bonus PauseAds Anim". Renaming a picture or a state means
// changing the callers' text as well.
void CanvasUI_Script::DisplayOnlyRequestedBonusInfo(const std::string& givenBonusName) {
  SetActive(rewardInfoMenuPanel, true);
  // The picture named for the bonus and no other ("Bonus A" is not "Bonus AddLife").
  for (eng::SceneObject* picture : arrayOfBonusesInfoPanels)
    if (picture) picture->SetActive(picture->Name() == givenBonusName);
  PlayAnimation(rewardInfoMenuPanel, "Rewarded " + givenBonusName + " Anim");
  PlaySound("FX-UI-Bonus Info");
}

void CanvasUI_Script::NavigateManageBonusPanel(bool isOpened) {
  SetActive(manageBonusMenuPanel, isOpened);
  // Closing needs no numbers. Opening reads both again, since adverts skipped or lives used while
  // the panel was closed have changed them.
  if (!isOpened) return;
  if (adsBlockedNumberTextMeshPro) adsBlockedNumberTextMeshPro->SetText(std::to_string(InterstitialAdsScript::interstitialAdPauseCounter));
  if (lifeTotalNumberTextMeshPro && gameManagerScriptRef)
    lifeTotalNumberTextMeshPro->SetText(std::to_string(gameManagerScriptRef->playerLivesCounter));
}
