// The button dispatcher: every interface button ends up here with itself, and its object name picks
// what happens. Rows are tried in order and the first whose button name the object's name contains
// acts, so a name that holds two button names acts as the earlier row.
#include <span>
#include <vector>

#include "LocalizationScript.h"
#include "UI_Scripts/InfoMenuHyperlinksScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerVoiceScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace {

// One button's behaviour as data. The action is a plain function pointer, so the lambdas in the
// table capture nothing and reach everything through the interface passed to them. blockFirst
// matters only when block is above 0.
struct DispatcherRow {
  int number;                  // the row's place among all the game's buttons
  const std::string* name;     // a fixed name, read when pressed (the names are assigned at start-up)
  void (*action)(CanvasUI_Script&);
  float block = 0.0f;          // seconds of blocked clicks, 0 for none
  bool blockFirst = false;     // the block comes before the action
};

using L = LocalizationScript;
using UI = CanvasUI_Script;

// The info panel's link buttons, answered by the panel's own links component.
const std::string kLinkWeb = "Button Link Web";
const std::string kLinkLinkedIn = "Button Link LinkedIn";
const std::string kLinkFacebook = "Button Link Facebook";
const std::string kLinkInstagram = "Button Link Instagram";

// Takes the link as a member function pointer so that the four link rows share one lookup. The
// component is fetched at each press; a missing panel or component ends in a warning and opens
// nothing.
void WithLinks(UI& ui, void (InfoMenuHyperlinksScript::*link)()) {
  InfoMenuHyperlinksScript* links = ui.infoMenuPanel ? ui.infoMenuPanel->GetComponent<InfoMenuHyperlinksScript>() : nullptr;
  if (links) (links->*link)();
  else eng::Log::Warning("The info panel has no links component");
}

// Rows whose panels come with later work (levels menus, bonuses) join this table with them, in their
// place. The info panel's four links to the maker's pages come last, after every fixed button name.
const DispatcherRow kRows[] = {
    {1, &L::BUTTON_START_GAME, [](UI& ui) { ui.LoadLastPlayableLevel(); }, 0.5f},
    {2, &L::BUTTON_INFO, [](UI& ui) { ui.OpenInfoMenuPanel(); }},
    {3, &L::BUTTON_MANAGE_JOYSTICK, [](UI& ui) { ui.OpenSettingsJoystickMenuPanel(); }, 0.5f},
    {4, &L::BUTTON_CLOSE_JOYSTICK_MENU_PANEL, [](UI& ui) { ui.CloseSettingsJoystickMenuPanel(); }, 0.5f},
    {5, &L::BUTTON_SHARE, [](UI& ui) { ui.StartRoutine(ui.ShareToSocialMedia()); }, 0.5f},
    {6, &L::BUTTON_SUPPORT, [](UI& ui) { ui.OpenSupportMenuPanel(); }},
    {7, &L::BUTTON_CLOSE_SUPPORT_MENU_PANEL, [](UI& ui) { ui.CloseSupportMenuPanel(); }},
    {8, &L::BUTTON_REWARD_INFO_CONFIRM_OK, [](UI& ui) { ui.CloseRewardInfoMenuPanel(); }},
    {9, &L::BUTTON_CLOSE_INFO_MENU_PANEL, [](UI& ui) { ui.CloseInfoMenuPanel(); }},
    {10, &L::BUTTON_UPDATE_PLAYSTORE, [](UI& ui) { ui.OpenStoreToUpdate(); }},
    {11, &L::BUTTON_CLOSE_UGMP, [](UI& ui) { ui.CloseGameUpdateMenuPanel(); }},
    {12, &L::BUTTON_QUIT_GAME, [](UI& ui) { ui.OpenQuitMenuPanel(); }},
    {13, &L::BUTTON_CLOSE_QMP, [](UI& ui) { ui.CloseQuitMenuPanel(); }},
    {14, &L::BUTTON_CONFIRM_QUIT, [](UI& ui) { ui.QuitGame(); }, 2.0f},
    {15, &L::BUTTON_RATE_YES, [](UI& ui) { ui.AcceptRating(); }},
    {16, &L::BUTTON_STAR, [](UI& ui) { ui.AcceptRating(); }},
    {17, &L::BUTTON_OPEN_PLAY_SOTRE, [](UI& ui) { ui.OpenGameStorePage(); }},
    {18, &L::BUTTON_PLAY_OUR_GAMES, [](UI& ui) { ui.OpenDeveloperStorePage(); }},
    {19, &L::BUTTON_RATE_LATER, [](UI& ui) { ui.PostponeRating(); }},
    {20, &L::BUTTON_NO_RATING, [](UI& ui) { ui.RefuseRating(); }},
    {21, &L::BUTTON_OPEN_SETTINGS_SOUND_MENU_PANEL, [](UI& ui) { ui.OpenSoundSettingsMenuPanel(); }, 0.5f},
    {22, &L::BUTTON_CLOSE_SSMP, [](UI& ui) { ui.CloseSoundSettingsMenuPanel(); }, 0.5f},
    {23, &L::BUTTON_NAVIGATE_NEXT_LEVEL_MENU, [](UI& ui) { ui.LoadNextLevelMenu(); }, 0.5f},
    {24, &L::BUTTON_NAVIGATE_PREVIOUS_LEVEL_MENU, [](UI& ui) { ui.LoadPreviouLevelMenu(); }, 0.5f},
    {25, &L::BUTTON_NAVIGATE_BACK_FOM_LEVELS_MENU, [](UI& ui) { ui.BackFromLevelsMenu(); }, 0.5f},
    // A level button acts through its own operation; here it only sounds.
    {26, &L::BUTTON_LEVEL_ICON, [](UI&) {}},
    {27, &L::BUTTON_PAUSE, [](UI& ui) { ui.ActivatePauseLevel(true); }, 0.5f},
    {28, &L::BUTTON_UNPAUSE, [](UI& ui) { ui.DectivatePauseLevel(true); }, 0.5f},
    {29, &L::BUTTON_VIDEO_BONUS_A, [](UI& ui) { ui.RequestRewardedBonus("A"); }, 0.5f},
    {30, &L::BUTTON_VIDEO_BONUS_B, [](UI& ui) { ui.RequestRewardedBonus("B"); }, 0.5f},
    {31, &L::BUTTON_VIDEO_BONUS_C, [](UI& ui) { ui.RequestRewardedBonus("C"); }, 0.5f},
    {32, &L::BUTTON_VIDEO_SUPPORT, [](UI& ui) { ui.RequestRewardedBonus("Support"); }, 0.5f},
    {33, &L::BUTTON_VIDEO_BONUS_F_RECOVER_LIFE, [](UI& ui) { ui.RequestRewardedBonus("RecoveryLife"); }, 0.5f},
    {34, &L::BUTTON_VIDEO_USE_COLLECTED_LIFE, [](UI& ui) { ui.RecoverLife(true); }, 0.5f},
    {35, &L::BUTTON_VIDEO_BONUS_E_PAUSE_ADS, [](UI& ui) { ui.RequestRewardedBonus("PauseAds"); }, 0.5f},
    {36, &L::BUTTON_VIDEO_BONUS_D_ADD_LIFE, [](UI& ui) { ui.RequestRewardedBonus("AddLife"); }, 0.5f},
    {37, &L::BUTTON_VIDEO_UNLOCK_EPISODE,
     [](UI& ui) {
       // The episode is noted before the video is requested, because the grant comes later through
       // GrantBonus and must go to the page that was showing at the press, even if the player has
       // turned the page since.
       ui.AskForEpisodeUnlockingVideo();
       ui.RequestRewardedBonus("Episode_Unlocking");
     },
     0.5f},
    {38, &L::BUTTON_OPEN_MANAGE_BONUS_PANEL, [](UI& ui) { ui.NavigateManageBonusPanel(true); }, 0.5f},
    {39, &L::BUTTON_CLOSE_MANAGE_BONUS_PANEL, [](UI& ui) { ui.NavigateManageBonusPanel(false); }, 0.5f},
    {40, &L::BUTTON_RESTART, [](UI& ui) { ui.RestartCurrentLevel(); }, 0.5f},
    {41, &L::BUTTON_START_NEXT_LEVEL, [](UI& ui) { ui.StartNextLevelOrAskForRating(); }, 0.5f},
    {42, &L::BUTTON_OPEN_LEVELS_MENU, [](UI& ui) { ui.OpenLevelsMenu(); }, 0.5f},
    {43, &L::BUTTON_OPEN_AUTOMATICALY_LEVELS_MENU,
     [](UI& ui) {
       // Unlike row 42, this row pauses the level before it opens the menu, and its one second
       // block is already up when both steps run.
       ui.ActivatePauseLevel(true);
       ui.OpenLevelsMenu();
     },
     1.0f, true},
    {44, &L::BUTTON_SETTINGS, [](UI& ui) { ui.OpenSettingsMenuPanel(); }, 0.5f},
    {45, &L::BUTTON_CLOSE_SETTINGS_MENU_PANEL, [](UI& ui) { ui.CloseSettingsMenuPanel(); }, 0.5f},
    {46, &L::BUTTON_REMOVE_DATA_IN_SETTINGS_MENU_PANEL, [](UI& ui) { ui.ManageDataRemoval(); }, 1.5f, true},
    {47, &L::BUTTON_CONFIRM_REMOVE_DATA_PROCESS, [](UI& ui) { ui.ManageDataRemoval(); }, 1.5f, true},
    {48, &L::BUTTON_CLOSE_REMOVE_DATA_MENU_PANEL, [](UI& ui) { ui.CancelDataRemovalProcess(); }, 0.5f, true},
    {49, &L::BUTTON_CANCEL_REMOVE_DATA_PROCESS, [](UI& ui) { ui.CancelDataRemovalProcess(); }, 0.5f, true},
    {50, &L::BUTTON_CLOSE_RECOVER_LIFE_MENU_PANEL, [](UI& ui) { ui.CancelRecoveryLife(); }, 0.5f, true},
    {51, &L::BUTTON_ACTION_1, [](UI& ui) { ui.PlayerVoiceAction(); }},
    {52, &L::BUTTON_ACTION_2, [](UI& ui) { ui.PlayerStepBackAction(); }},
    {53, &kLinkWeb, [](UI& ui) { WithLinks(ui, &InfoMenuHyperlinksScript::LinkToWeb); }},
    {54, &kLinkLinkedIn, [](UI& ui) { WithLinks(ui, &InfoMenuHyperlinksScript::LinkToLinkedIn); }},
    {55, &kLinkFacebook, [](UI& ui) { WithLinks(ui, &InfoMenuHyperlinksScript::LinkToFacebook); }},
    {56, &kLinkInstagram, [](UI& ui) { WithLinks(ui, &InfoMenuHyperlinksScript::LinkToInstagram); }},
};

// The name is searched for the row's text, case included, so extra words around a button name do
// no harm: "Button Link Web (1)" still selects row 53, unless an earlier row's text is in it as
// well. Moving a row can therefore change what a button does. The result points into the constant
// table and stays valid for the whole run; null means no row fits.
const DispatcherRow* RowFor(std::string_view objectName) {
  // An empty text is found in every string, so a row whose name has not been assigned yet would
  // catch every button that reaches it. Such rows are passed over.
  for (const DispatcherRow& row : kRows)
    if (!row.name->empty() && objectName.find(*row.name) != std::string_view::npos) return &row;
  return nullptr;
}

} // namespace

int CanvasUI_Script::DispatcherRowFor(std::string_view objectName) {
  const DispatcherRow* row = RowFor(objectName);
  // Row numbers start at 1, which leaves 0 free to mean that nothing matched.
  return row ? row->number : 0;
}

// Having a row is enough, even one with an empty action. Row 26 does nothing here, yet level
// buttons count as able to act and so stay visible.
bool CanvasUI_Script::CanButtonAct(const eng::SceneObject* button) { return button && RowFor(button->Name()); }

bool CanvasUI_Script::AsksForRewardedVideo(const eng::SceneObject* button) {
  const DispatcherRow* row = button ? RowFor(button->Name()) : nullptr;
  if (!row) return false;
  // These are the rows whose action calls RequestRewardedBonus. Row 34 is left out because it
  // spends a life already collected and needs no video. A new video row has to be added here too,
  // or its button would stay visible in a build without rewarded videos.
  for (int videoRow : {29, 30, 31, 32, 33, 35, 36, 37})
    if (row->number == videoRow) return true;
  return false;
}

// This only ever hides. Code that later activates one of these buttons brings it back, which is
// why InitializeBonusButtons repeats both tests for its three buttons.
void CanvasUI_Script::HideButtonsThatCannotAct() {
  // A button the dispatcher has nothing for would do nothing when pressed, and a video offer in a
  // build without rewarded videos could never pay: neither is shown at all.
  const bool videosOn = AreRewardedVideosOn();
  std::vector<eng::Button*> buttons;
  Object().GetComponentsInChildren(buttons, true);
  for (eng::Button* button : buttons) {
    eng::SceneObject& object = button->Object();
    // A missing row is checked first, so the log names that as the reason whether videos are on or
    // off. With videos off, row 33 is hidden while row 34 beside it stays.
    if (!CanButtonAct(&object)) {
      eng::Log::Info("Button \"" + object.Name() + "\" has no action; it is not shown");
      object.SetActive(false);
    } else if (!videosOn && AsksForRewardedVideo(&object)) {
      eng::Log::Info("Button \"" + object.Name() + "\" offers a video, but rewarded videos are off; it is not shown");
      object.SetActive(false);
    }
  }
}

// For callers that cannot say which button was pressed: the interface system's selected object
// stands in for it. Without an interface system or a selection nothing is run, not even the click
// sound.
void CanvasUI_Script::ExecutePressedButtonsAction() {
  eng::UiSystem* ui = GetUi();
  eng::SceneObject* pressed = ui ? ui->SelectedObject() : nullptr;
  if (!pressed) {
    eng::Log::Warning("A button was pressed but the interface reports no pressed object");
    return;
  }
  ExecutePressedButtonsAction(*pressed);
}

void CanvasUI_Script::ExecutePressedButtonsAction(eng::SceneObject& pressedButton) {
  eng::Log::Info("pressed button name = " + pressedButton.Name());
  // The sound comes before the lookup, so a button without a row still clicks, and for row 26 this
  // is all the dispatcher adds.
  PlaySound("FX-UI-Button Default");
  // The row is looked up once and kept. After the action only the row is read, not the button, so
  // the last step does not depend on what the action did to the pressed object.
  const DispatcherRow* row = RowFor(pressedButton.Name());
  if (!row) {
    eng::Log::Info("Nie rozpoznalem przycisku!");
    return;
  }
  // Row 46 blocks clicks for 1.5 seconds and then acts, so the block is already up while the
  // action changes panels. Row 1 acts first and blocks for 0.5 seconds afterwards. Row 2 has a
  // block of 0 and takes neither path, so it can be pressed again at once.
  if (row->block > 0.0f && row->blockFirst) PreventUserClicksTemporarly(row->block);
  row->action(*this);
  if (row->block > 0.0f && !row->blockFirst) PreventUserClicksTemporarly(row->block);
}

// The interface does not end the recovery itself; the mouse's controller does. Without a
// controller the press has no effect beyond the sound and the half second block of row 50.
void CanvasUI_Script::CancelRecoveryLife() {
  if (_playerControllerScriptRef) _playerControllerScriptRef->CancelRecoveryLifeProcess();
}

// Row 51 sets no block, so each press is passed straight to the voice component; a scene without
// one ignores it.
void CanvasUI_Script::PlayerVoiceAction() {
  if (_playerVoiceScriptRef) _playerVoiceScriptRef->ActivatePlayerVoice();
}

// Like the voice button this runs without a click block, so quick repeated presses all reach the
// controller.
void CanvasUI_Script::PlayerStepBackAction() {
  if (_playerControllerScriptRef) _playerControllerScriptRef->StepBackFromTouchedObject();
}
