/*
 * Checks what the player sees and hears during a level: the energy bar with its glows, the cheese
 * counter, the result sounds, the tutorials and the voice button. The energy bar tests use a
 * fixture that creates a mouse, starts level 3 and then switches the mouse and the joystick off,
 * so the test alone sets the energy and the flags the bar reads. The other tests use the common
 * fixture and call the interface directly. Many checks sit just before and just after a moment in
 * time, so the step lengths matter.
 */
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerVoiceScript.h"
#include "UI_Scripts/PlayUISounds_Script.h"
#include "UI_Scripts/UI_CheeaeCounterScript.h"
#include "UI_Scripts/UI_EnergyBar.h"
#include "UiCoreFixture.h"
#include "engine/ui/Image.h"

namespace {

using uicoretest::UiCoreFixture;

class HeadsUpDisplayTest : public UiCoreFixture {
protected:
  // The energy may lie outside 0 to 100: tests pass values such as 150 and -20 to see the bar hold
  // its limits.
  void StartWithPlayer(float energy) {
    player = scene().CreateObject("Player")->AddComponent<PlayerControllerScript>();
    StartScene("3");
    // The mouse sets its own energy on its first frame; from then on the test decides it.
    player->SetEnabled(false);
    // The joystick withdraws the mouse's running flags every frame no finger runs; the bar is under test.
    if (auto* joystick = scene().FindObjectOfType<JoistickScript>()) joystick->SetEnabled(false);
    player->playerEnergy = energy;
    bar = Child("Level UI Panel/Energy Bar")->GetComponent<UI_EnergyBar>();
    // The picture's fill is what is on screen, and it trails behind the energy, so tests step time
    // before they read it.
    fill = bar->_energyBarContent;
  }
  // These stay null until StartWithPlayer has run. They point at components of the scene and are
  // not deleted here.
  PlayerControllerScript* player = nullptr;
  UI_EnergyBar* bar = nullptr;
  eng::Image* fill = nullptr;
};

TEST_F(HeadsUpDisplayTest, EnergyOutsideItsRangeShowsAFullOrAnEmptyBar) {
  StartWithPlayer(150.0f);
  // Long enough for the slow fill to settle. An energy of 150 is taken as 100 and shown as 1.0,
  // and -20 below is taken as 0.
  harness.StepSeconds(6.0);
  EXPECT_NEAR(fill->FillAmount(), 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(bar->_energyAmount, 100.0f);
  player->playerEnergy = -20.0f;
  harness.StepSeconds(6.0);
  EXPECT_NEAR(fill->FillAmount(), 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(bar->_energyAmount, 0.0f);
}

TEST_F(HeadsUpDisplayTest, TheBarApproachesANewEnergySlowlyAndStandsStillDuringAPause) {
  StartWithPlayer(100.0f);
  harness.StepSeconds(8.0);
  ASSERT_NEAR(fill->FillAmount(), 1.0f, 0.001f);
  player->playerEnergy = 50.0f;
  harness.StepSeconds(1.0);
  // The fill travels from 1.0 towards 0.5. After one second it must have left the start, below
  // 0.95, without having nearly arrived, above 0.55.
  EXPECT_GT(fill->FillAmount(), 0.55f) << "well over a second to get close to half";
  EXPECT_LT(fill->FillAmount(), 0.95f);
  const float before = fill->FillAmount();
  ui->ActivatePauseLevel(false);
  harness.StepSeconds(1.0);
  // Compared with the value read just before the pause, so any creep during the paused second
  // fails.
  EXPECT_FLOAT_EQ(fill->FillAmount(), before);
}

TEST_F(HeadsUpDisplayTest, TheWhiteGlowShowsWhileEnergyIsSpentAndTheCounterPulses) {
  StartWithPlayer(80.0f);
  EXPECT_FALSE(bar->imageEnergyBarGlowWhite->ActiveSelf());
  EXPECT_FALSE(bar->imageEnergyBarGlowRed->ActiveSelf());
  player->isPlayerEnergyConsumedByRunning = true;
  harness.Step();
  EXPECT_TRUE(bar->imageEnergyBarGlowWhite->ActiveSelf());
  auto* counter = Child("Level UI Panel/Cheese Counter")->GetComponent<UI_CheeaeCounterScript>();
  EXPECT_EQ(StateOf(&counter->Object()), "EnergyBarIndication01Animation");
  player->isPlayerEnergyConsumedByRunning = false;
  // Running is cleared and pushing set before the same frame, so pushing alone has to keep the
  // glow on.
  player->isPlayerEnergyConsumedByPushing = true;
  harness.Step();
  EXPECT_TRUE(bar->imageEnergyBarGlowWhite->ActiveSelf());
  player->isPlayerEnergyConsumedByPushing = false;
  harness.Step();
  EXPECT_FALSE(bar->imageEnergyBarGlowWhite->ActiveSelf());
}

TEST_F(UiCoreFixture, ACountedCheeseShowsOnTheCounterAndItsAnimationAsksForTheCounterSound) {
  StartScene("3");
  ui->SetCheeseScoreText("2");
  EXPECT_EQ(ui->cheaseScoreTMP->Text(), "2");
  auto* counter = Child("Level UI Panel/Cheese Counter")->GetComponent<UI_CheeaeCounterScript>();
  // Setting the text and playing the animation are separate calls. The sound is asked for by the
  // animation as it runs, so time has to pass before the check.
  counter->PlayAnimation("AddCheeseAnimation");
  EXPECT_EQ(StateOf(&counter->Object()), "AddCheeseAnimation");
  harness.StepSeconds(0.2);
  EXPECT_TRUE(SoundAsked("FX-UI-Cheese Updating"));
  harness.StepSeconds(0.6);
  EXPECT_EQ(StateOf(&counter->Object()), "Cheese Counter Idle");
}

TEST_F(UiCoreFixture, TheBestScoreSoundPlaysOnlyForAnImprovedResult) {
  StartScene("3", true);
  auto* sounds = Child("Succeded Menu Panel/Best Score Image")->GetComponent<PlayUISounds_Script>();
  // The refused case comes first, while this test has not yet had the sound asked for.
  gameManager->isResultImproved = false;
  sounds->PlayBestScoreSound();
  EXPECT_FALSE(SoundAsked("FX-UI-Best Score"));
  gameManager->isResultImproved = true;
  sounds->PlayBestScoreSound();
  EXPECT_TRUE(SoundAsked("FX-UI-Best Score"));
  sounds->PlayHappyPlayerSound();
  // The happy voice has two recordings and either may be picked.
  EXPECT_TRUE(SoundAsked("FX-PLAYER-Happy 1") || SoundAsked("FX-PLAYER-Happy 2"));
  sounds->PlaySadPlayerSound();
  EXPECT_TRUE(SoundAsked("FX-PLAYER-Sad"));
}

TEST_F(UiCoreFixture, TutorialOneShowsInLevelOneOnlyTheFirstTimeAndTutorialTwoAfterTheFirstCheese) {
  StartScene("1");
  eng::SceneObject* guide = ui->uiGuidePanel;
  // The tutorial appears between 3.9 s and 4.1 s after the start, and these two steps stand on
  // either side of that moment.
  harness.StepSeconds(3.9);
  EXPECT_FALSE(guide->ActiveSelf());
  harness.StepSeconds(0.2);
  EXPECT_TRUE(guide->ActiveSelf());
  EXPECT_EQ(StateOf(guide), "Guide Tutorial 1 Animation");
  EXPECT_TRUE(guide->FindChild("Tutorial 1 Text")->ActiveSelf());
  harness.StepSeconds(6.0);
  EXPECT_FALSE(guide->ActiveSelf());

  ui->ManageTutorials("Guide Tutorial 2 Animation");
  harness.Step();
  EXPECT_TRUE(guide->ActiveSelf());
  EXPECT_EQ(StateOf(guide), "Guide Tutorial 2 Animation");
  // Showing the tutorial takes its static flag down, which is why the second request below brings
  // nothing up.
  EXPECT_FALSE(CanvasUI_Script::static_shallDisplayTutorial_2);
  harness.StepSeconds(10.0);
  EXPECT_FALSE(guide->ActiveSelf());
  ui->ManageTutorials("Guide Tutorial 2 Animation");
  harness.StepSeconds(5.0);
  EXPECT_FALSE(guide->ActiveSelf()) << "once per run";
}

TEST_F(UiCoreFixture, TutorialsAreCountedInGameTime) {
  StartScene("2");
  harness.StepSeconds(2.1);
  ui->ActivatePauseLevel(false);
  harness.StepSeconds(5.0);
  EXPECT_FALSE(ui->uiGuidePanel->ActiveSelf()) << "a pause holds the tutorial back";
  // The flag is already down though nothing shows, so the tutorial has been started and is waiting
  // out its delay.
  EXPECT_FALSE(CanvasUI_Script::static_shallDisplayTutorial_3);
}

TEST_F(UiCoreFixture, AnotherLevelShowsNoTutorial) {
  StartScene("3");
  harness.StepSeconds(5.0);
  EXPECT_FALSE(ui->uiGuidePanel->ActiveSelf());
  // Level 3 must not use up the tutorial meant for level one.
  EXPECT_TRUE(CanvasUI_Script::static_shallDisplayTutorial_1);
}

TEST_F(UiCoreFixture, TheVoiceButtonIsConnectedToTheVoiceOfTheMouseInTheScene) {
  StartScene("3");
  ui->ConnectVoiceButtonWithPlayerVoice();
  EXPECT_EQ(ui->_playerVoiceScriptRef, nullptr) << "no mouse yet";
  auto* voice = scene().CreateObject("Player Voice Zone")->AddComponent<PlayerVoiceScript>();
  // The link is looked up at the moment of the call, so it has to be asked for again once the
  // mouse's voice exists.
  ui->ConnectVoiceButtonWithPlayerVoice();
  EXPECT_EQ(ui->_playerVoiceScriptRef, voice);
}

} // namespace
