/*
 * Guards the link between the state names used by the game and the animators of the interface
 * template. A table lists object, state and whether the state must run on real time; for each row
 * the test looks up the object and its animator and checks the name and, where asked, the clock.
 * No state is played there. A separate test plays the pause menu's animation at time scale 0 to
 * show that it does move.
 */
#include "UiCoreFixture.h"

namespace {

using uicoretest::UiCoreFixture;

// Every state the game plays on the interface's pictures, by the object it plays it on.
struct StateCase {
  const char* object;
  const char* state;
  bool realTime; // must run while the game is paused
};

// Lets the test framework print a failing row as its state and object instead of as raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << "\"" << c.state << "\" on " << c.object; }

class InterfaceStates : public UiCoreFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(InterfaceStates, EveryStateTheGamePlaysExistsOnItsPictureAndRunsOnTheRightClock) {
  StartScene("0");
  eng::SceneObject* o = Child(GetParam().object);
  // The assertions stop the row before a missing object or animator is dereferenced, and name the
  // path that was not found.
  ASSERT_NE(o, nullptr) << GetParam().object;
  auto* animator = o->GetComponent<eng::Animator>();
  ASSERT_NE(animator, nullptr) << GetParam().object;
  EXPECT_TRUE(animator->HasState(GetParam().state));
  // A row with false makes no demand on the clock: it passes in either update mode.
  if (GetParam().realTime) {
    EXPECT_EQ(animator->UpdateMode(), eng::AnimatorUpdateMode::RealTime);
  }
}

// Paths as Child takes them, named here because most of them occur in several rows. A renamed
// object in the template shows up as a failed lookup.
constexpr const char* kPause = "Pause Menu Panel";
constexpr const char* kPauseButtons = "Pause Menu Panel/Buttons Panel Pause";
constexpr const char* kLevelEnd = "Succeded Menu Panel";
constexpr const char* kLevelEndButtons = "Succeded Menu Panel/Buttons Panel Succeded";
constexpr const char* kLevelEndMouse = "Succeded Menu Panel/Mause UI Image On Succeded Menu";
constexpr const char* kGameOver = "Failed Menu Panel";
constexpr const char* kGameOverButtons = "Failed Menu Panel/Buttons Panel Failed";
constexpr const char* kGuide = "UI Guide Panel";
constexpr const char* kLevelsMenu = "Levels Menus Panel";
// The pages are made from the build's level count, so the first one stands for them here.
constexpr const char* kLevelsMenuPage = "Levels Menus Panel/Levels Menus Container/Levels Menu (1)";

// The rows marked true belong to the pause, game over, level end and levels menus, which can be up
// while time scale is 0. A state is looked for on its own object, so a name used on two, such as
// "Buttons Panel In Animation", needs a row for each. A new state played by the game needs a row
// here to be covered.
INSTANTIATE_TEST_SUITE_P(
    Table, InterfaceStates,
    ::testing::Values(
        StateCase{kPause, "Pause_In_Animation", true}, StateCase{kPause, "Pause_Out_Animation", true},
        StateCase{kPauseButtons, "Buttons Panel In Animation", true},
        StateCase{kPauseButtons, "Buttons Panel Out Animation", true},
        StateCase{"UI Cove Panel", "UI_Cover_FadeIn_Animation", false},
        StateCase{"UI Cove Panel", "UI_Cover_FadeOut_Animation", false},
        StateCase{"Start Menu Panel/Mause UI Image On Start Menu", "Mause_Intro_Animation", false},
        StateCase{kGuide, "Guide Tutorial 1 Animation", false}, StateCase{kGuide, "Guide Tutorial 2 Animation", false},
        StateCase{kGuide, "Guide Tutorial 3 Animation", false}, StateCase{kGuide, "Guide Tutorial 4 Animation", false},
        StateCase{"Level UI Panel/Cheese Counter", "AddCheeseAnimation", false},
        StateCase{"Level UI Panel/Cheese Counter", "EnergyBarIndication01Animation", false},
        StateCase{kGameOver, "Failed_In_Animation", true},
        StateCase{kGameOverButtons, "Buttons Panel Buzz Restart Animation", true},
        StateCase{kLevelEnd, "Succeded_0_In_Animation", true}, StateCase{kLevelEnd, "Succeded_1_In_Animation", true},
        StateCase{kLevelEnd, "Succeded_2_In_Animation", true}, StateCase{kLevelEnd, "Succeded_3_In_Animation", true},
        StateCase{kLevelEndMouse, "Mause_0_Animation", true}, StateCase{kLevelEndMouse, "Mause_1_Animation", true},
        StateCase{kLevelEndMouse, "Mause_2_Animation", true}, StateCase{kLevelEndMouse, "Mause_3_Animation", true},
        StateCase{kLevelEndButtons, "Buttons Panel In Animation", true},
        StateCase{kLevelEndButtons, "Buttons Panel Buzz Restart Animation", true},
        StateCase{kLevelEndButtons, "Buttons Panel Buzz Start Next Level Animation", true},
        StateCase{kLevelsMenu, "LevelsMenuPanelOpen_Animation", true},
        StateCase{kLevelsMenu, "LevelsMenuPanelClose_Animation", true},
        StateCase{kLevelsMenuPage, "LevelsMenuOpen_Animation", true}, StateCase{kLevelsMenuPage, "LevelsMenuClose_Animation", true},
        StateCase{kLevelsMenuPage, "LevelsMenuNextIn_Animation", true},
        StateCase{kLevelsMenuPage, "LevelsMenuNextOut_Animation", true},
        StateCase{kLevelsMenuPage, "LevelsMenuPreviousIn_Animation", true},
        StateCase{kLevelsMenuPage, "LevelsMenuPreviousOut_Animation", true}));

TEST_F(UiCoreFixture, ThePauseMenuAnimatesWhileTheGameIsPaused) {
  StartScene("3");
  // Lets the level's first two seconds pass before the pause.
  harness.StepSeconds(2.1);
  ui->ActivatePauseLevel(false);
  eng::SceneObject* frame = Child("Pause Menu Panel/Pause Frame");
  // One frame lets the animation set its first pose. Without it the scale read next could be the
  // frame's resting size.
  harness.Step();
  const float start = frame->GetTransform().LocalScale().x;
  harness.StepSeconds(0.4);
  // A small start matters as much as the full size at the end: a frame that never moved from 1.0
  // would otherwise pass.
  EXPECT_LT(start, 0.9f);
  EXPECT_NEAR(frame->GetTransform().LocalScale().x, 1.0f, 1e-3f) << "grown to full size at time scale 0";
}

} // namespace
