/*
 * Drives the settings panels by taps and drags and compares three things: what the sliders show,
 * what the game manager holds, and what a second game manager reads back from the saved file. A
 * slider takes its value from the manager when its panel is shown and writes each move straight
 * into the manager; closing a sub-panel then saves the file. The tests start a scene first,
 * because the interface and manager pointers are set there, and open the settings panel before a
 * sub-panel. A table at the end checks which dispatcher row each button name falls to.
 */
#include "SettingsFixture.h"

namespace {

using uicoretest::SettingsFixture;

// These paths start below the interface's own object, because Child() looks them up from there.
// The slider paths build on the panel paths, and TapSlider adds "/Handle Area" to find the track.
const std::string kControls = "Settings Joystick Menu Panel";
const std::string kSound = "Settings Sounds Menu Panel";
const std::string kTypeSlider = kControls + "/Joystick Type Slider";
const std::string kSensitivitySlider = kControls + "/Joystick Sensitivity Slider";
const std::string kMusicSlider = kSound + "/Music Slider";
const std::string kEffectsSlider = kSound + "/Sound FX Slider";

// Follows one visit from the menu: settings, controls sub-panel, back, sound sub-panel, back, out.
// Pausing is forbidden from the first tap and allowed again at the last close.
TEST_F(SettingsFixture, TheSettingsButtonsOpenAndCloseEachPanelAndForbidPausingWhileSettingsAreUp) {
  StartMenu();
  OpenSettings();
  EXPECT_TRUE(ui->settingsMenuPanel->ActiveSelf());
  EXPECT_FALSE(ui->isAllowedToChangePauseStatus);
  EXPECT_TRUE(ui->AreClicksBlocked()) << "half a second's block after each settings button";
  TapWhenFree("Settings Menu Panel/Button Manage Joystick");
  EXPECT_TRUE(ui->settingsJoystickMenuPanel->ActiveSelf());
  TapWhenFree(kControls + "/Button Close JSMP");
  EXPECT_FALSE(ui->settingsJoystickMenuPanel->ActiveSelf());
  TapWhenFree("Settings Menu Panel/Button Open Settings Sound Menu Panel");
  EXPECT_TRUE(ui->settingsSoundsMenuPanel->ActiveSelf());
  TapWhenFree(kSound + "/Button Close SSMP");
  EXPECT_FALSE(ui->settingsSoundsMenuPanel->ActiveSelf());
  TapWhenFree("Settings Menu Panel/Button Close SMP");
  EXPECT_FALSE(ui->settingsMenuPanel->ActiveSelf());
  EXPECT_TRUE(ui->isAllowedToChangePauseStatus);
  // The log is not cleared in this test, so the count covers the whole run. Three lines in all
  // mean that closing the settings panel itself added no fourth save.
  EXPECT_EQ(CountLogged("Data was saved to: /GameData.dat"), 1 + 2) << "the start, then each sub-panel's close";
}

// The values are put into the manager after the interface has started, so sliders that had read
// their settings just once at creation would show the old ones here.
TEST_F(SettingsFixture, SlidersShowTheStoredSettingsWheneverTheyAreShown) {
  StartMenu();
  gameManager->joystickType = 1;
  gameManager->controlsRunningBuffor = 1.2f;
  gameManager->musicVolume = 0.25f;
  gameManager->soundEffectsVolume = 0.75f;
  OpenSettings();
  TapWhenFree("Settings Menu Panel/Button Manage Joystick");
  EXPECT_FLOAT_EQ(SliderAt(kTypeSlider)->Value(), 1.0f);
  EXPECT_FLOAT_EQ(SliderAt(kSensitivitySlider)->Value(), 1.2f);
  TapWhenFree(kControls + "/Button Close JSMP");
  // Changed elsewhere meanwhile: the next showing follows.
  gameManager->musicVolume = 0.5f;
  TapWhenFree("Settings Menu Panel/Button Open Settings Sound Menu Panel");
  EXPECT_FLOAT_EQ(SliderAt(kMusicSlider)->Value(), 0.5f);
  EXPECT_FLOAT_EQ(SliderAt(kEffectsSlider)->Value(), 0.75f);
}

// Checks the manager right after each tap, before a close button is pressed, and then the file
// after both sub-panels are closed. The two halves separate the immediate write from the save.
TEST_F(SettingsFixture, EveryMoveOfASliderWritesItsSettingAtOnceAndARestartKeepsThem) {
  StartMenu();
  OpenSettings();
  TapWhenFree("Settings Menu Panel/Button Manage Joystick");
  TapSlider(kTypeSlider, 1.0f);
  EXPECT_EQ(gameManager->joystickType, 1);
  TapSlider(kSensitivitySlider, 0.5f);
  // Half way along a track from 0.3 to 1.5 is 0.3 + 0.5 * 1.2 = 0.9. Taps between the ends are
  // compared with a tolerance, as the touch point need not give the exact fraction.
  EXPECT_NEAR(gameManager->controlsRunningBuffor, 0.9f, 0.02f);
  TapWhenFree(kControls + "/Button Close JSMP");
  TapWhenFree("Settings Menu Panel/Button Open Settings Sound Menu Panel");
  // Cleared once the sound panel is up, so a sound asked for on the way there cannot satisfy the
  // check for the sample below.
  harness.Logs().Clear();
  TapSlider(kMusicSlider, 0.25f);
  EXPECT_NEAR(gameManager->musicVolume, 0.25f, 0.02f);
  TapSlider(kEffectsSlider, 0.75f);
  EXPECT_NEAR(gameManager->soundEffectsVolume, 0.75f, 0.02f);
  EXPECT_TRUE(SoundAsked("FX-GAME-Suprise")) << "the effects slider plays a sample of its volume";
  TapWhenFree(kSound + "/Button Close SSMP");
  TapWhenFree("Settings Menu Panel/Button Close SMP");

  // A second manager in the same scene stands for the next start. Its values come from the file,
  // so they show what was saved and not what the first manager still holds in memory.
  GameManagerScript* next = ReadSavedGame();
  EXPECT_EQ(next->joystickType, 1);
  EXPECT_NEAR(next->controlsRunningBuffor, 0.9f, 0.02f);
  EXPECT_NEAR(next->musicVolume, 0.25f, 0.02f);
  EXPECT_NEAR(next->soundEffectsVolume, 0.75f, 0.02f);
}

TEST_F(SettingsFixture, DraggingTheMusicHandleChangesTheVolumeAllAlongTheWay) {
  StartMenu();
  OpenSettings();
  TapWhenFree("Settings Menu Panel/Button Open Settings Sound Menu Panel");
  // The raw touch calls below do not wait for free clicks as TapWhenFree does, so the half-second
  // block from the button that opened the panel has to run out here.
  harness.StepSeconds(0.6);
  eng::RectF area = Child(kMusicSlider + "/Handle Area")->GetComponent<eng::RectTransform>()->CanvasRect();
  const float y = area.y + area.h * 0.5f;
  // The finger goes down at the right end, then moves to 0.5 and 0.2 of the track. Each position
  // gets its own step, so the interface handles it before the next one replaces it.
  harness.PressTouch({area.x + area.w, y});
  harness.Step();
  harness.MoveTouch({area.x + area.w * 0.5f, y});
  harness.Step();
  EXPECT_NEAR(gameManager->musicVolume, 0.5f, 0.02f) << "written while the finger is still down";
  harness.MoveTouch({area.x + area.w * 0.2f, y});
  harness.Step();
  harness.ReleaseTouch({area.x + area.w * 0.2f, y});
  harness.Step();
  EXPECT_NEAR(gameManager->musicVolume, 0.2f, 0.02f);
}

// Taps both ends of the track. The ends are compared as exact floats, unlike points between them,
// because they are the limits of the setting.
TEST_F(SettingsFixture, TheRunningSensitivityGoesFromPointThreeToOnePointFive) {
  StartMenu();
  OpenSettings();
  TapWhenFree("Settings Menu Panel/Button Manage Joystick");
  TapSlider(kSensitivitySlider, 0.0f);
  EXPECT_FLOAT_EQ(gameManager->controlsRunningBuffor, 0.3f);
  TapSlider(kSensitivitySlider, 1.0f);
  EXPECT_FLOAT_EQ(gameManager->controlsRunningBuffor, 1.5f);
}

// Closing the settings panel used to run the controls sub-panel's close whatever was open, and its
// sliders, never shown in this scene, held the template's values.
TEST_F(SettingsFixture, ClosingTheSettingsPanelSavesOnlyThePanelThatWasOpen) {
  StartMenu();
  // These differ from what a controls slider that was never shown would hold, so an unwanted write
  // from that panel would show up below, both in the manager and in the file.
  gameManager->joystickType = 1;
  gameManager->controlsRunningBuffor = 1.2f;
  OpenSettings();
  TapWhenFree("Settings Menu Panel/Button Open Settings Sound Menu Panel");
  // A volume of 0 is far from the starting 1.0, so finding it in the file proves the sound panel's
  // close did save.
  TapSlider(kMusicSlider, 0.0f);
  // Drops the save line from the start of the game, which leaves just the closes to be counted.
  harness.Logs().Clear();
  TapWhenFree(kSound + "/Button Close SSMP");
  TapWhenFree("Settings Menu Panel/Button Close SMP");
  EXPECT_FALSE(ui->settingsMenuPanel->ActiveSelf());
  EXPECT_EQ(CountLogged("Data was saved to: /GameData.dat"), 1) << "the sound panel's close; the settings panel had no sliders up";
  EXPECT_EQ(gameManager->joystickType, 1);
  EXPECT_FLOAT_EQ(gameManager->controlsRunningBuffor, 1.2f);
  GameManagerScript* next = ReadSavedGame();
  EXPECT_EQ(next->joystickType, 1);
  EXPECT_FLOAT_EQ(next->controlsRunningBuffor, 1.2f);
  EXPECT_FLOAT_EQ(next->musicVolume, 0.0f);
}

// The change handler used to be added at every showing, so one move wrote and sounded once per showing.
TEST_F(SettingsFixture, OneMoveOfASliderShownManyTimesWritesAndSoundsOnce) {
  StartMenu();
  OpenSettings();
  // Three showings here and a fourth below. With a handler added at each showing, the single tap
  // would log the sound four times instead of once.
  for (int i = 0; i < 3; ++i) {
    TapWhenFree("Settings Menu Panel/Button Open Settings Sound Menu Panel");
    TapWhenFree(kSound + "/Button Close SSMP");
  }
  TapWhenFree("Settings Menu Panel/Button Open Settings Sound Menu Panel");
  harness.Logs().Clear();
  TapSlider(kEffectsSlider, 0.5f);
  // The fixture's audio manager has no sounds, so each request leaves one "not found" line and
  // counting those lines counts the requests.
  EXPECT_EQ(CountLogged("Sound: FX-GAME-Suprise not found"), 1);
}

TEST_F(SettingsFixture, ChoosingTheFixedJoystickFromThePauseMenuPutsTheJoystickBackInItsPlace) {
  StartScene("3", true);
  // Pause requests are refused during a level's first 2 s, so a tap on the pause button before
  // that would do nothing.
  harness.StepSeconds(2.1);
  TapOn("Level UI Panel/Button Pause");
  ASSERT_TRUE(ui->isGamePaused);
  TapWhenFree("Pause Menu Panel/Buttons Panel Pause/Button Settings");
  ASSERT_TRUE(ui->settingsMenuPanel->ActiveSelf());
  TapWhenFree("Settings Menu Panel/Button Manage Joystick");
  TapSlider(kTypeSlider, 0.0f);
  eng::SceneObject* stick = Child("Level UI Panel/Joystick Area/Joystick");
  eng::SceneObject* home = Child("Level UI Panel/Joystick Area/Joystick Default Position");
  // Moved 3 and 2 units off its default position, so the equal positions below can come only from
  // the joystick being put back when the panel closes.
  stick->GetTransform().SetPosition(home->GetTransform().Position() + eng::Vector2{3.0f, 2.0f});
  TapWhenFree(kControls + "/Button Close JSMP");
  EXPECT_EQ(gameManager->joystickType, 0);
  EXPECT_FLOAT_EQ(stick->GetTransform().Position().x, home->GetTransform().Position().x);
  EXPECT_FLOAT_EQ(stick->GetTransform().Position().y, home->GetTransform().Position().y);
  EXPECT_TRUE(ui->isGamePaused) << "the game stays paused behind the settings";
}

TEST_F(SettingsFixture, ASliderWithoutASettingSaysSoAtCreationShowingAndEveryMoveAndChangesNothing) {
  StartMenu();
  auto* o = scene().CreateObject("Loose Slider");
  auto* slider = o->AddComponent<eng::Slider>();
  auto* script = o->AddComponent<UI_SliderScript>();
  // Linked before the first step, so the script has its slider when it first runs; what it lacks
  // is the kind of setting to write to.
  script->_slider = slider;
  // The message ends with the object's name, so this text must match the name given to
  // CreateObject above.
  const std::string error = "Nie przypisano typu do Slidera w skrypcie = NONE! Nazwa obiektu: Loose Slider";
  harness.Step();
  o->SetActive(false);
  o->SetActive(true);
  slider->SetValue(0.4f);
  // One line each for the first frame, the switch off and on again, and SetValue. More than three
  // are accepted, since the test asks for a message at each occasion and not for an exact number.
  EXPECT_GE(CountLogged(error), 3);
  // Both volumes start at 1.0 on a fresh data folder, so a stray write of 0.4 would be seen here.
  EXPECT_FLOAT_EQ(gameManager->musicVolume, 1.0f);
  EXPECT_FLOAT_EQ(gameManager->soundEffectsVolume, 1.0f);
}

} // namespace

namespace {

struct RowCase {
  const char* objectName;
  int row;
};
// GoogleTest finds this by argument type and uses it to name the case in a failure, where it would
// otherwise print the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << "\"" << c.objectName << "\" is row " << c.row; }

class SettingsAndStoreRows : public ::testing::TestWithParam<RowCase> {};

// Needs no scene: the row is looked up from the name alone through a static call, so a plain
// parameterised test is enough.
TEST_P(SettingsAndStoreRows, EachSettingsShareRatingUpdateAndLinkButtonHasItsOwnRow) {
  LocalizationScript::GetUniversal();
  EXPECT_EQ(CanvasUI_Script::DispatcherRowFor(GetParam().objectName), GetParam().row);
}

// Names are matched by the text they contain, and where two known names occur the lower row wins.
// "Button Settings Button Share" holds both row 44 and row 5 and gets 5, and "Button Start Game
// Button star" gets 1 rather than 16. A change to the order or wording of the rows can therefore
// move a button to another row's action.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsAndStoreRows,
    ::testing::Values(RowCase{"Button Manage Joystick", 3}, RowCase{"Button Close JSMP", 4}, RowCase{"Button Share", 5},
                      RowCase{"Button Update PlayStore", 10}, RowCase{"Button Close UGMP", 11},
                      RowCase{"Button Rate Yes", 15}, RowCase{"Button star 4", 16}, RowCase{"Button GooglePlayStore", 17},
                      RowCase{"ButtonPlayOurGames", 18}, RowCase{"Button Rate Later", 19}, RowCase{"Button No Rating", 20},
                      RowCase{"Button Open Settings Sound Menu Panel", 21}, RowCase{"Button Close SSMP", 22},
                      RowCase{"Button Settings", 44}, RowCase{"Button Close SMP", 45}, RowCase{"Button Remove Data", 46},
                      RowCase{"Button Confirm RemoveDataMenyPanel (Yes)", 47},
                      RowCase{"Button Close RemoveDataMenyPanel", 48},
                      RowCase{"Button Cancel RemoveDataMenyPanel (No)", 49}, RowCase{"Button Link Web", 53},
                      RowCase{"Button Link LinkedIn", 54}, RowCase{"Button Link Facebook", 55},
                      RowCase{"Button Link Instagram", 56},
                      // Near names: the sound panel's close is not the settings close, a star is not a start.
                      RowCase{"Button Start Game Button star", 1}, RowCase{"Button star", 16},
                      RowCase{"Button Settings Button Share", 5}));

} // namespace
