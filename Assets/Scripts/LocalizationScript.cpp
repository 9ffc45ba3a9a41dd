/*
 * Fills the shared button-name strings declared in the header. Awake calls GetUniversal, which
 * assigns fixed literals to static members, so the names belong to the whole program and not to
 * one component. Code that compares an object's name with one of them needs this to have run
 * first.
 */
#include "LocalizationScript.h"

#include "engine/assets/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(LocalizationScript);

void LocalizationScript::Awake() { GetUniversal(); }

// The literals are matched against object names, so each must agree with its object letter for
// letter, including spaces and capitals. Renaming a button object means changing its literal here
// too.
void LocalizationScript::GetUniversal() {
  BUTTON_START_GAME = "Button Start Game";
  BUTTON_INFO = "Button Info";
  BUTTON_CLOSE_INFO_MENU_PANEL = "Button Close IMP";
  BUTTON_SHARE = "Button Share";
  BUTTON_SUPPORT = "Button Support";
  BUTTON_CLOSE_SUPPORT_MENU_PANEL = "Button Close SupportMP";
  BUTTON_REWARD_INFO_CONFIRM_OK = "Button Reward Info Confirm OK";
  BUTTON_UPDATE_PLAYSTORE = "Button Update PlayStore";
  BUTTON_CLOSE_UGMP = "Button Close UGMP";
  BUTTON_QUIT_GAME = "Button Quit Game";
  BUTTON_CLOSE_QMP = "Button Close QMP";
  BUTTON_CONFIRM_QUIT = "Button Confirm Quit";
  BUTTON_RATE_YES = "Button Rate Yes";
  // The literal does not follow the constant's name, so look up the object by the text on the
  // right.
  BUTTON_OPEN_PLAY_SOTRE = "Button GooglePlayStore";
  BUTTON_PLAY_OUR_GAMES = "ButtonPlayOurGames";
  BUTTON_STAR = "Button star";
  BUTTON_RATE_LATER = "Button Rate Later";
  BUTTON_NO_RATING = "Button No Rating";
  BUTTON_OPEN_SETTINGS_SOUND_MENU_PANEL = "Button Open Settings Sound Menu Panel";
  BUTTON_CLOSE_SSMP = "Button Close SSMP";
  BUTTON_NAVIGATE_NEXT_LEVEL_MENU = "Button Navigate Next Level Menu";
  BUTTON_NAVIGATE_PREVIOUS_LEVEL_MENU = "Button Navigate Previous Level Menu";
  BUTTON_NAVIGATE_BACK_FOM_LEVELS_MENU = "Button Navigate Back From Levels Menu";
  // The one name here that does not begin with Button, so that prefix cannot be used to recognise
  // the names in this list.
  BUTTON_LEVEL_ICON = "Level Icon";
  BUTTON_PAUSE = "Button Pause";
  BUTTON_UNPAUSE = "Button Unpause";
  BUTTON_VIDEO_BONUS_A = "Button Video Bonus A";
  BUTTON_VIDEO_BONUS_B = "Button Video Bonus B";
  BUTTON_VIDEO_BONUS_C = "Button Video Bonus C";
  BUTTON_VIDEO_BONUS_D_ADD_LIFE = "Button Video Bonus D AddLife";
  BUTTON_VIDEO_BONUS_E_PAUSE_ADS = "Button Video Bonus E PauseAds";
  BUTTON_VIDEO_BONUS_F_RECOVER_LIFE = "Button Video Bonus F RecoverLife";
  BUTTON_VIDEO_USE_COLLECTED_LIFE = "Button Video UseCollectedLife";
  BUTTON_OPEN_MANAGE_BONUS_PANEL = "Button Open Manage Bonus Panel";
  BUTTON_CLOSE_MANAGE_BONUS_PANEL = "Button Close MBMP Variant";
  BUTTON_VIDEO_SUPPORT = "Button Video Support";
  BUTTON_VIDEO_UNLOCK_EPISODE = "Button Video Unlock Episode";
  BUTTON_RESTART = "Button Restart";
  BUTTON_START_NEXT_LEVEL = "Button Start Next Level";
  BUTTON_OPEN_LEVELS_MENU = "Button Open Levels Menu";
  BUTTON_OPEN_AUTOMATICALY_LEVELS_MENU = "Button Open Automatically Levels Menu";
  BUTTON_SETTINGS = "Button Settings";
  BUTTON_ACTION_1 = "Button Action 1 Variant";
  BUTTON_ACTION_2 = "Button Action 2 Variant";
  BUTTON_CLOSE_SETTINGS_MENU_PANEL = "Button Close SMP";
  BUTTON_REMOVE_DATA_IN_SETTINGS_MENU_PANEL = "Button Remove Data";
  // The spelling Meny and the bracketed answer are part of the matched text; correcting them here
  // alone would break the match.
  BUTTON_CONFIRM_REMOVE_DATA_PROCESS = "Button Confirm RemoveDataMenyPanel (Yes)";
  BUTTON_CLOSE_REMOVE_DATA_MENU_PANEL = "Button Close RemoveDataMenyPanel";
  BUTTON_CANCEL_REMOVE_DATA_PROCESS = "Button Cancel RemoveDataMenyPanel (No)";
  BUTTON_CLOSE_RECOVER_LIFE_MENU_PANEL = "Button Close RLMP";
  BUTTON_MANAGE_JOYSTICK = "Button Manage Joystick";
  BUTTON_CLOSE_JOYSTICK_MENU_PANEL = "Button Close JSMP";
}
