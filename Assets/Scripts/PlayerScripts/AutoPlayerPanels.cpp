/*
 * Presses interface buttons for the built-in player, on two separate paths: unlocking an episode
 * and rescuing a caught mouse. The caller runs these every frame with real elapsed time, and both
 * go through one delayed press that shares a single timer. Their result says whether the panels
 * still occupy the player, not whether a tap happened; pressed_ tells that. Rescue state has two
 * lifetimes: some is cleared when the panel goes, while the total of videos lasts for the whole
 * run.
 */
#include "PlayerScripts/AutoPlayerPanels.h"

#include "AdsScripts/AdsManagerScript.h"
#include "GameManagerScript.h"
#include "LocalizationScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "UI_Scripts/EpisodeAccessPanelScript.h"
#include "UI_Scripts/LevelIconButtonScript.h"
#include "UI_Scripts/LevelsMenuScript.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

eng::Button* AutoPlayerPanels::Pressable(eng::SceneObject* buttonObject) {
  auto* button = buttonObject ? buttonObject->GetComponent<eng::Button>() : nullptr;
  if (!button || !buttonObject->ActiveInHierarchy() || !button->Interactable()) return nullptr;
  return button;
}

// Returns true during the reading delay as well as on the press itself, so callers needing the
// moment of the click must check pressed_.
bool AutoPlayerPanels::PressWhenRead(eng::SceneObject* buttonObject, float realDt, const std::string& what) {
  pressed_ = false;
  eng::Button* button = Pressable(buttonObject);
  if (!button) return false;
  // A different button restarts the delay, so time spent on one never counts towards another.
  if (waitingFor_ != buttonObject) {
    waitingFor_ = buttonObject;
    readFor_ = 0.0f;
  }
  readFor_ += realDt;
  if (readFor_ < kReadSeconds) return true;
  // Forgetting the button makes a second press on it wait the full delay again.
  waitingFor_ = nullptr;
  eng::Log::Info("Autoplay: " + what);
  button->Click();
  pressed_ = true;
  return true;
}

EpisodeAccessPanelScript* AutoPlayerPanels::AccessPanelOf(const CanvasUI_Script& ui, int episode) {
  // Episodes count from 1 and the array from 0, so episode 3 reads index 2; 0 or a number past the
  // end gives null.
  if (episode < 1 || static_cast<size_t>(episode) > ui.arrayOfLevelsMenu.size()) return nullptr;
  eng::SceneObject* page = ui.arrayOfLevelsMenu[static_cast<size_t>(episode - 1)];
  auto* menu = page ? page->GetComponent<LevelsMenuScript>() : nullptr;
  eng::SceneObject* panel = menu ? menu->episodeAccessPanel : nullptr;
  return panel ? panel->GetComponent<EpisodeAccessPanelScript>() : nullptr;
}

eng::SceneObject* AutoPlayerPanels::LevelButton(eng::Scene& scene, int level) {
  levelIcons_.All(scene, iconsNow_);
  for (LevelIconButtonScript* icon : iconsNow_)
    if (icon->LevelNumber() == level && icon->Object().ActiveInHierarchy())
      return icon->levelconButton ? icon->levelconButton : &icon->Object();
  return nullptr;
}

// The cover starts the unlocking, but unlocking_ keeps it going after the cover has gone, until
// the levels menu closes. Each call takes at most one step, chosen from what is on screen now.
bool AutoPlayerPanels::UnlockEpisode(eng::Scene& scene, CanvasUI_Script& ui, const GameManagerScript& game, float realDt) {
  bool covered = ui.accessRestrictionPanel && ui.accessRestrictionPanel->ActiveInHierarchy();
  if (!covered && !unlocking_) return false;
  bool menuOpen = ui.levelsMenusPanel && ui.levelsMenusPanel->ActiveInHierarchy();
  if (covered && !menuOpen) {
    // The cover's own way to the lockers: the levels menu at the locked episode's page.
    unlocking_ = true;
    PressWhenRead(ui.accessRestrictionPanel->FindChild(LocalizationScript::BUTTON_OPEN_AUTOMATICALY_LEVELS_MENU), realDt,
                  "the episode is locked; it opens the levels menu");
    return true;
  }
  if (EpisodeAccessPanelScript* panel = AccessPanelOf(ui, game.currentEpisodeNr);
      panel && panel->Object().ActiveInHierarchy()) {
    PressWhenRead(panel->buttonVideoUnlockEpisode, realDt, "it watches a video to open a locker");
    return true; // the last locker opens the episode a second later
  }
  // Still locked with no access panel showing: hold the game and press nothing.
  if (covered) return true;
  if (!menuOpen) {
    unlocking_ = false; // back in the level: play it
    return false;
  }
  // Open now: the level from its button, as a person would go back to it.
  eng::SceneObject* levelButton = LevelButton(scene, std::atoi(game.currentLevelName.c_str()));
  // Tested before pressing, so that a locked or hidden level button falls through to the back
  // button below.
  if (Pressable(levelButton)) {
    PressWhenRead(levelButton, realDt, "the episode is open; it goes back to level " + game.currentLevelName);
    return true;
  }
  // A level started out of turn is not open in the progress yet, so its button is locked: the
  // menu's back button returns to the level under it.
  PressWhenRead(scene.Find(LocalizationScript::BUTTON_NAVIGATE_BACK_FOM_LEVELS_MENU), realDt,
                "the episode is open; it goes back from the levels menu to level " + game.currentLevelName);
  return true;
}

bool AutoPlayerPanels::VideoUnderWay(const CanvasUI_Script& ui) {
  if (AdsManagerScript::Client().IsShowing()) return true;
  return ui.networkInfoMenuPanel && ui.networkInfoMenuPanel->ActiveInHierarchy();
}

bool AutoPlayerPanels::AwaitingVideo(const CanvasUI_Script& ui, float realDt) {
  if (!awaitingVideo_) return false;
  if (VideoUnderWay(ui)) {
    // Time with the video or the network panel up does not count; the wait for an outcome restarts
    // from zero when they go.
    settledFor_ = 0.0f;
    return true;
  }
  // A watched video closes the panel within a frame or two; a moment longer means it did not pay.
  settledFor_ += realDt;
  if (settledFor_ < kReadSeconds) return true;
  awaitingVideo_ = false;
  eng::Log::Info("Autoplay: the video did not save the mouse");
  return false;
}

// The order matters: a pending video is waited out first, then the limit for this catch leads to
// giving up, and the limit for the run is checked last. Two failed tries therefore still reach the
// close button even when the run's videos are used up.
bool AutoPlayerPanels::WatchRescueVideo(CanvasUI_Script& ui, float realDt) {
  pressed_ = false;
  if (AwaitingVideo(ui, realDt)) return true;
  if (triesThisCatch_ >= kRescueTriesPerCatch) {
    eng::SceneObject* giveUp = ui.recoverLifeMenuPanel
                                   ? ui.recoverLifeMenuPanel->FindChild(LocalizationScript::BUTTON_CLOSE_RECOVER_LIFE_MENU_PANEL)
                                   : nullptr;
    return PressWhenRead(giveUp, realDt, "no video can be had; it gives the mouse up");
  }
  // With limits of 2 a catch and 3 a run, two videos on one catch leave one for the next; after
  // that this returns false.
  if (rescueVideos_ >= kMostRescueVideos) return false;
  if (!PressWhenRead(ui.buttonVideoBonusFRecoverLife, realDt, "caught; it watches a video to save the mouse")) return false;
  // The call above also returns true while waiting, so counting without this test would use up the
  // tries in a few frames.
  if (pressed_) {
    ++triesThisCatch_;
    ++rescueVideos_;
    awaitingVideo_ = true;
    settledFor_ = 0.0f;
  }
  return true;
}

// Safe to call every frame without a rescue panel; rescueVideos_ is left alone because its limit
// spans catches.
void AutoPlayerPanels::LeftRescuePanel() {
  awaitingVideo_ = false;
  settledFor_ = 0.0f;
  triesThisCatch_ = 0;
}
