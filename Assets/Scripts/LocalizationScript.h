/*
 * Holds text constants as static members, so other code reads them through the class name without
 * finding a component. The strings are ready at different times: the file name, links and folder
 * paths have their values from static initialization, while the button names stay empty until
 * GetUniversal runs, which Awake sees to. The strings are not const, so an assignment anywhere
 * changes the value for every reader.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"

// The game's fixed names: the saved file's name, the links, the resource folders of element
// templates, and the object names of every interface button (the interface tells which button was
// pressed by these). The button names are assigned when the component is created.
class LocalizationScript : public eng::Component {
public:
  // The leading slash lets this be appended directly to a folder path that does not end in one.
  static inline std::string GAME_DATA_FILE_NAME = "/GameData.dat";
  // Links; the addresses are our own placeholders until the store pages exist.
  static inline std::string LINK_TO_GAME_IN_GOOGLE_PLAY_STORE = "https://play.example.com/store/apps/details?id=com.crumbtrail.game";
  static inline std::string LINK_TO_ORGANIZATION_IN_GOOGLE_PLAY_STORE = "https://play.example.com/store/apps/dev?id=crumbtrail";
  static inline std::string LINK_TO_QUILLFEN_WEB = "https://crumbtrail.example.com/";
  static inline std::string LINK_TO_QUILLFEN_LINKEDIN = "https://linkedin.example.com/company/crumbtrail";
  static inline std::string LINK_TO_QUILLFEN_FACEBOOK = "https://facebook.example.com/crumbtrail";
  static inline std::string LINK_TO_QUILLFEN_INSTAGRAM = "https://instagram.example.com/crumbtrail";
  // The folder paths end in a slash, so a template's name is joined on directly: the name Boom
  // would give "Prefabs/_Mandatory Elements/_Effects/Boom".
  static inline std::string PATH_EFFECTS = "Prefabs/_Mandatory Elements/_Effects/";
  // Both type folders lie below PATH_SCENE_ELEMENTS, but the common front part is written out in
  // each string, so moving that folder means editing all three.
  static inline std::string PATH_USABLE_OBJECTS_TYPE_A = "Prefabs/_Scene Elements/_Usable Objects/Type A/";
  static inline std::string PATH_USABLE_OBJECTS_TYPE_B = "Prefabs/_Scene Elements/_Usable Objects/Type B/";
  static inline std::string PATH_SCENE_ELEMENTS = "Prefabs/_Scene Elements/";

  // Being inline, these can be defined in the header and still be one shared object each, however
  // many sources include it. The texts are in the .cpp, so a new button needs a line in both
  // places; with only the declaration its name stays empty.
  static inline std::string BUTTON_START_GAME;
  static inline std::string BUTTON_INFO;
  static inline std::string BUTTON_CLOSE_INFO_MENU_PANEL;
  static inline std::string BUTTON_SHARE;
  static inline std::string BUTTON_SUPPORT;
  static inline std::string BUTTON_CLOSE_SUPPORT_MENU_PANEL;
  static inline std::string BUTTON_REWARD_INFO_CONFIRM_OK;
  static inline std::string BUTTON_UPDATE_PLAYSTORE;
  static inline std::string BUTTON_CLOSE_UGMP;
  static inline std::string BUTTON_QUIT_GAME;
  static inline std::string BUTTON_CLOSE_QMP;
  static inline std::string BUTTON_CONFIRM_QUIT;
  static inline std::string BUTTON_RATE_YES;
  // The identifier is used with this spelling in GetUniversal, so a rename has to cover the .cpp
  // as well.
  static inline std::string BUTTON_OPEN_PLAY_SOTRE;
  static inline std::string BUTTON_PLAY_OUR_GAMES;
  static inline std::string BUTTON_STAR;
  static inline std::string BUTTON_RATE_LATER;
  static inline std::string BUTTON_NO_RATING;
  static inline std::string BUTTON_OPEN_SETTINGS_SOUND_MENU_PANEL;
  static inline std::string BUTTON_CLOSE_SSMP;
  static inline std::string BUTTON_NAVIGATE_NEXT_LEVEL_MENU;
  static inline std::string BUTTON_NAVIGATE_PREVIOUS_LEVEL_MENU;
  static inline std::string BUTTON_NAVIGATE_BACK_FOM_LEVELS_MENU;
  static inline std::string BUTTON_LEVEL_ICON;
  static inline std::string BUTTON_PAUSE;
  static inline std::string BUTTON_UNPAUSE;
  static inline std::string BUTTON_VIDEO_BONUS_A;
  static inline std::string BUTTON_VIDEO_BONUS_B;
  static inline std::string BUTTON_VIDEO_BONUS_C;
  static inline std::string BUTTON_VIDEO_BONUS_D_ADD_LIFE;
  static inline std::string BUTTON_VIDEO_BONUS_E_PAUSE_ADS;
  static inline std::string BUTTON_VIDEO_BONUS_F_RECOVER_LIFE;
  static inline std::string BUTTON_VIDEO_USE_COLLECTED_LIFE;
  static inline std::string BUTTON_OPEN_MANAGE_BONUS_PANEL;
  static inline std::string BUTTON_CLOSE_MANAGE_BONUS_PANEL;
  static inline std::string BUTTON_VIDEO_SUPPORT;
  static inline std::string BUTTON_VIDEO_UNLOCK_EPISODE;
  static inline std::string BUTTON_RESTART;
  static inline std::string BUTTON_START_NEXT_LEVEL;
  static inline std::string BUTTON_OPEN_LEVELS_MENU;
  static inline std::string BUTTON_OPEN_AUTOMATICALY_LEVELS_MENU;
  static inline std::string BUTTON_SETTINGS;
  static inline std::string BUTTON_ACTION_1;
  static inline std::string BUTTON_ACTION_2;
  static inline std::string BUTTON_CLOSE_SETTINGS_MENU_PANEL;
  static inline std::string BUTTON_REMOVE_DATA_IN_SETTINGS_MENU_PANEL;
  static inline std::string BUTTON_CONFIRM_REMOVE_DATA_PROCESS;
  static inline std::string BUTTON_CLOSE_REMOVE_DATA_MENU_PANEL;
  static inline std::string BUTTON_CANCEL_REMOVE_DATA_PROCESS;
  static inline std::string BUTTON_CLOSE_RECOVER_LIFE_MENU_PANEL;
  static inline std::string BUTTON_MANAGE_JOYSTICK;
  static inline std::string BUTTON_CLOSE_JOYSTICK_MENU_PANEL;
  // Never set: stays null.
  static inline std::optional<std::string> X;

  void Awake() override;
  // Static, so the names can also be filled without a component. Repeated calls write the same
  // values again and do no harm.
  static void GetUniversal();
  static void GetTranslatable() {}
};
