// The tutorial guide of the first level in the shipped playing scene: a tutorial asked for while an
// earlier one is pending or showing takes the guide over for its own full time.
#include "PlayingSceneFixture.h"

namespace {

using playingtest::PlayingSceneFixture;

class TutorialTest : public PlayingSceneFixture {
protected:
  eng::SceneObject* Guide() { return ui->uiGuidePanel; }
  std::string GuideState() {
    auto* animator = Guide()->GetComponent<eng::Animator>();
    return animator ? animator->CurrentStateName() : std::string();
  }
  void AskForTheSecondTutorial() { ui->ManageTutorials("Guide Tutorial 2 Animation"); }
};

TEST_F(TutorialTest, TheSecondTutorialAskedWhileTheFirstShowsStaysItsFullTenSeconds) {
  Play("1");
  harness.StepSeconds(5.9);
  ASSERT_TRUE(Showing(Guide()));
  ASSERT_EQ(GuideState(), "Guide Tutorial 1 Animation");
  AskForTheSecondTutorial();
  harness.StepSeconds(9.8); // well past the first one's switch-off at 10 s
  EXPECT_TRUE(Showing(Guide()));
  EXPECT_EQ(GuideState(), "Guide Tutorial 2 Animation");
  harness.StepSeconds(0.4);
  EXPECT_FALSE(Showing(Guide()));
}

TEST_F(TutorialTest, TheSecondTutorialAskedBeforeTheFirstAppearsIsNotReplacedByIt) {
  Play("1");
  harness.StepSeconds(2.5);
  AskForTheSecondTutorial();
  harness.StepSeconds(2.0); // past the first one's appearance at 4 s
  EXPECT_TRUE(Showing(Guide()));
  EXPECT_EQ(GuideState(), "Guide Tutorial 2 Animation");
  harness.StepSeconds(7.8);
  EXPECT_TRUE(Showing(Guide())) << "its own ten seconds, not the first one's";
  harness.StepSeconds(0.4);
  EXPECT_FALSE(Showing(Guide()));
}

} // namespace
