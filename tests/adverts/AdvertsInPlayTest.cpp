// Adverts in the shipped scene: when one comes before a load, what each rewarded video pays when the
// player presses its button, and what the player sees when a video is skipped or cannot be had.
#include <algorithm>
#include <string>
#include <vector>

#include "AdsScripts/AdsManagerScript.h"
#include "AdsScripts/InterstitialAdsScript.h"
#include "AdsScripts/RewardedAdsScript.h"
#include "ApplicationBuildSettingsScript.h"
#include "GameDataScript.h"
#include "GameManagerScript.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "engine/platform/DataFolders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/ScriptedAdvertService.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "playing/PlayingSceneFixture.h"

namespace {

using playingtest::PlayingSceneFixture;

// Plays the game's own scenes against a scripted advert service and checks what adverts do to
// counters, the saved file, panels and the log. The AdvertsInPlay fixture looks up the live
// scripts in the running scene and steers the service through its client pointer, which can hold a
// video open, choose how a show ends or inject the faults built here. A typical test plays a
// scene, sets the state it needs, taps a button, steps some frames and then looks at the outcome.
// The decision table drives the same fixture with rows that set the static counters anew before
// PlayAdsThenLoadScene runs.
eng::AdvertSettings Faults(bool offline, bool loadFailure, const std::string& showFailure) {
  eng::AdvertSettings faults;
  faults.offline = offline;
  faults.loadFailure = loadFailure;
  faults.showFailure = showFailure;
  return faults;
}

// Holds no scene objects of its own: the lookups search the current scene at every call, so they
// stay right after a test has played another scene.
class AdvertsInPlay : public PlayingSceneFixture {
protected:
  void SetUp() override {
    PlayingSceneFixture::SetUp();
    // The cast is unchecked, so the current service must already be the scripted one here; that is
    // why the base SetUp runs first.
    client = static_cast<eng::ScriptedAdvertService*>(&eng::AdvertService::Current());
  }
  AdsManagerScript* Ads() { return scene().FindObjectOfType<AdsManagerScript>(); }
  GameManagerScript* Manager() { return scene().FindObjectOfType<GameManagerScript>(); }
  PlayerControllerScript* Mouse() { return scene().FindObjectOfType<PlayerControllerScript>(); }
  void CatchTheMouse(int lives) {
    // Lives are set before the prompt because the panel picks its way out from them: none leads to
    // the video button, one or more to the stored life.
    Manager()->playerLivesCounter = lives;
    // The catcher is a plain object with only a name, so these tests need no real cat near the
    // mouse.
    Mouse()->PromptRecoveryLifeIfExists(scene().CreateObject("Cat Body"));
    harness.Step();
  }
  // The saved file as the next run reads it.
  GameDataScript Saved() {
    GameDataFileLoad load = GameDataScript::ReadFromFile(eng::DataFolders::DataDir() / "GameData.dat");
    // A failed read is reported here, yet the test goes on with a default record, so the caller's
    // own comparison still runs instead of reading an empty optional.
    EXPECT_TRUE(load.record.has_value()) << load.error;
    return load.record.value_or(GameDataScript{});
  }
  // Looks for a fragment inside the collected lines, so a test can rule out a grant of whatever
  // bonus type without naming one.
  bool LoggedPart(const std::string& part) {
    for (const std::string& t : harness.Logs().Texts())
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  // A press, and the half second in which the dispatcher lets no other press through.
  void Press(const eng::SceneObject* o) {
    TapOn(o);
    // 0.6 seconds leaves a tenth to spare over the dispatcher's half second; with a shorter wait
    // the next press in a row could be swallowed.
    harness.StepSeconds(0.6);
  }
  eng::ScriptedAdvertService* client = nullptr;
};

// --- When an advert comes before a load ---

struct DecisionRow {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // characters that GoogleTest accepts there.
  const char* name;
  const char* level;
  int patternEntry;    // the pattern's entry for the coming turn
  // A showing start menu rules the advert out even on a level and a turn that would have one.
  bool startMenuShown;
  int credit;          // skipped adverts still due
  // Handed to PlayAdsThenLoadScene. When false, a turn adds one to the counter instead of two and
  // the row expects an interstitial.
  bool rewardedAllowed;
  int counter;         // advert turns counted since the last video in place of an interstitial
  const char* shown;   // "none", "interstitial", "rewarded"
  int creditAfter;
  int counterAfter;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DecisionRow;
// without it a failing row would be printed as raw bytes.
void PrintTo(const DecisionRow& row, std::ostream* os) { *os << row.name; }

// Uses WithParamInterface rather than TestWithParam because the fixture already brings the test
// base class, and a second one would make it ambiguous.
class AdvertDecision : public AdvertsInPlay, public ::testing::WithParamInterface<DecisionRow> {};

TEST_P(AdvertDecision, TheTurnDecidesWhatComesBeforeTheLoad) {
  const DecisionRow& row = GetParam();
  PlayPastIntro("3");
  AdsManagerScript* ads = Ads();
  // Only the middle entry comes from the row. With the index at 0 the check moves on to entry 1,
  // so the ones on either side would give a "PatternSaysNo" row away if the wrong entry were read.
  ads->adsOccurancyArray = {1, row.patternEntry, 1};
  AdsManagerScript::adTurnCounterIndex = 0; // the check advances it to 1 first
  // These counters are static and outlive a scene, so every input is written here rather than
  // taken as left by an earlier row.
  InterstitialAdsScript::interstitialAdPauseCounter = row.credit;
  CanvasUI_Script::static_AdsCounter_NewLevelOened = row.counter;
  ui->startMenuPanel->SetActive(row.startMenuShown);
  GameManagerScript::staticSelectedCurrentScene = row.level;
  // Shows are compared with this count, because the name of the last shown unit alone cannot tell
  // a fresh advert from an old one.
  const int showsBefore = client->ShowsPresented();

  ui->PlayAdsThenLoadScene(row.rewardedAllowed);

  // Holds for every row, including those without an advert: the turn is used up whether or not the
  // level, the menu or the credit then stops it.
  EXPECT_EQ(AdsManagerScript::adTurnCounterIndex, 1);
  std::string shown = "none";
  if (client->ShowsPresented() > showsBefore) shown = client->LastShownUnit() == "Android_Rewarded" ? "rewarded" : "interstitial";
  EXPECT_EQ(shown, row.shown);
  EXPECT_EQ(InterstitialAdsScript::interstitialAdPauseCounter, row.creditAfter);
  // With videos allowed, an advert turn adds two in all: 6 becomes 8 and stays an interstitial,
  // while 8 reaches 10, brings the video and goes back to 0. A turn paid with credit adds only
  // one, so 8 becomes 9.
  EXPECT_EQ(CanvasUI_Script::static_AdsCounter_NewLevelOened, row.counterAfter);
  if (std::string(row.shown) == "rewarded") {
    // A video that merely stands in for an interstitial was not asked for by the player, so no
    // bonus may be left noted for it.
    EXPECT_EQ(ui->bonusTypeUsed, "None");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdvertDecision,
    ::testing::Values(
        DecisionRow{"Level3NeverHasOne", "3", 1, false, 0, true, 0, "none", 0, 0},
        DecisionRow{"Level4MayHaveOne", "4", 1, false, 0, true, 0, "interstitial", 0, 2},
        DecisionRow{"PatternSaysNo", "7", 0, false, 0, true, 0, "none", 0, 0},
        DecisionRow{"StartMenuShowing", "7", 1, true, 0, true, 0, "none", 0, 0},
        DecisionRow{"CreditIsSpentFirst", "7", 1, false, 2, true, 8, "none", 1, 9},
        DecisionRow{"WithoutVideosCountsOne", "7", 1, false, 0, false, 8, "interstitial", 0, 9},
        DecisionRow{"TenthCountBringsAVideo", "7", 1, false, 0, true, 8, "rewarded", 0, 0},
        DecisionRow{"NinthCountIsStillAnInterstitial", "7", 1, false, 0, true, 6, "interstitial", 0, 8}),
    [](const ::testing::TestParamInfo<DecisionRow>& info) { return std::string(info.param.name); });

// Each load adds two to the counter, so from 0 it runs 2, 4, 6, 8 with interstitials and reaches
// 10 on the fifth load, which shows the video and starts over; ten loads cover that cycle twice.
TEST_F(AdvertsInPlay, NextLevelLoadsShowFourInterstitialsThenAVideoAndTheIndexWraps) {
  PlayPastIntro("3");
  // All entries say yes, so the pattern never hides a turn and only the counter decides the kind
  // of advert.
  Ads()->adsOccurancyArray = {1, 1, 1};
  GameManagerScript::staticSelectedCurrentScene = "5";
  std::vector<std::string> shown;
  for (int turn = 0; turn < 10; ++turn) {
    ui->PlayAdsThenLoadScene(true);
    shown.push_back(client->LastShownUnit());
    harness.Step();
    // With three entries the index runs 1, 2, 0, 1 and so on: after the third load (turn 2) it is
    // 3 % 3 = 0.
    EXPECT_EQ(AdsManagerScript::adTurnCounterIndex, (turn + 1) % 3);
  }
  const std::string i = "Android_Interstitial", r = "Android_Rewarded";
  EXPECT_EQ(shown, (std::vector<std::string>{i, i, i, i, r, i, i, i, i, r}));
}

// With no entries there is nothing to read and no length to wrap by, so the check must answer no
// and leave the index where it was.
TEST_F(AdvertsInPlay, AnEmptyPatternNeverOffersATurn) {
  PlayPastIntro("3");
  Ads()->adsOccurancyArray.clear();
  GameManagerScript::staticSelectedCurrentScene = "9";
  EXPECT_FALSE(ui->DetermineIsAddDisplayed());
  EXPECT_EQ(AdsManagerScript::adTurnCounterIndex, 0);
}

TEST_F(AdvertsInPlay, SpentCreditIsSavedAtOnce) {
  PlayPastIntro("3");
  // Both entries are 1, so the turn is an advert turn whichever of them the index lands on, and
  // the credit is sure to be asked for.
  Ads()->adsOccurancyArray = {1, 1};
  InterstitialAdsScript::interstitialAdPauseCounter = 2;
  GameManagerScript::staticSelectedCurrentScene = "6";
  ui->PlayAdsThenLoadScene(true);
  EXPECT_TRUE(Logged("[Log Ads][Interstitial Ad] PauseAds counter is decreased and equals: 1"));
  // Reads the file back rather than the static counter: a credit of 2 must already stand as 1 on
  // disk, or quitting now would give the spent one back.
  EXPECT_EQ(Saved()._interstitialAdPauseCounter, 1);
}

// --- Rewarded videos asked for with the buttons ---

TEST_F(AdvertsInPlay, TheEnergyButtonsVideoRefillsTheMouseAndSaysSoFromRequestToGrant) {
  PlayPastIntro("3");
  // Well below the full 100, so that a refill can be told from energy the mouse already had.
  Mouse()->playerEnergy = 40.0f;
  TapOn(ui->bonusB_Button);
  harness.Step(2);
  const std::vector<std::string> inOrder = {
      "pressed button name = Button Video Bonus B", "[Log Ads][Rewarded Ad] Ad Unit is showing content: Android_Rewarded",
      "[Log Ads][Rewarded Ad] Ad Unit Android_Rewarded show completed with result: COMPLETED",
      "[Log Ads][Rewarded Ad] Granting bonus type : B"};
  const std::vector<std::string> texts = harness.Logs().Texts();
  auto at = texts.begin();
  for (const std::string& line : inOrder) {
    // The search goes on from the previous match instead of the start of the log, which is what
    // makes this a check of order and not just of presence.
    at = std::find_if(at, texts.end(), [&](const std::string& t) { return t.find(line) != std::string::npos; });
    ASSERT_NE(at, texts.end()) << line << " is missing or out of order";
  }
  EXPECT_EQ(ui->bonusTypeUsed, "None");
  EXPECT_TRUE(Showing(ui->rewardInfoMenuPanel));
  // Compares every picture in the panel, so it fails both when "Bonus B" is hidden and when
  // another picture is left showing beside it.
  for (eng::SceneObject* picture : ui->arrayOfBonusesInfoPanels) EXPECT_EQ(Showing(picture), picture->Name() == "Bonus B") << picture->Name();
  // The grant is logged within two frames, but the energy is only checked after this wait, once
  // the refill has had time to reach the mouse.
  harness.StepSeconds(1.6);
  EXPECT_FLOAT_EQ(Mouse()->playerEnergy, 100.0f);
  TapOn(ui->rewardInfoMenuPanel->FindChild("Button Reward Info Confirm OK"));
  harness.Step();
  EXPECT_FALSE(Showing(ui->rewardInfoMenuPanel));
}

// The wool and milk helps land where the mouse stands a second after the video, in a short glow
// that the game takes away again a second later; the thing itself stays.
TEST_F(AdvertsInPlay, AGrantedWoolOrMilkLandsAtTheMouseInAGlowThatIsGoneASecondLater) {
  struct Help {
    // A pointer to member instead of the button itself: each round plays the scene again, so the
    // button has to be read from the ui of that round.
    eng::SceneObject* CanvasUI_Script::*button;
    const char* object;
  };
  for (const Help& help : {Help{&CanvasUI_Script::bonusA_Button, "Type B -T- Ball Of Wool Container Blue(Clone)"},
                           Help{&CanvasUI_Script::bonusC_Button, "Type A - Liquid - Milk(Clone)"}}) {
    SCOPED_TRACE(help.object);
    PlayPastIntro("3");
    // Noted before the tap, so the landing place is measured against where the mouse stood when
    // the help was asked for; the mouse must stay within 0.05 of it.
    const eng::Vector2 mouseAt = Mouse()->Object().GetTransform().Position().xy();
    // Drops the lines of the start and of the previous round, so the error check at the end of the
    // loop speaks for this help alone.
    harness.Logs().Clear();
    TapOn(ui->*help.button);
    // One second until the help lands and a tenth more, which catches the glow early in its life.
    harness.StepSeconds(1.1);
    eng::SceneObject* thing = scene().Find(help.object);
    eng::SceneObject* glow = scene().Find("Effect Around The Granted Bonus(Clone)");
    ASSERT_NE(thing, nullptr);
    ASSERT_NE(glow, nullptr);
    EXPECT_LT(eng::Vector2::Distance(thing->GetTransform().Position().xy(), mouseAt), 0.05f);
    // Much tighter than the distance to the mouse, since thing and glow are meant to share one
    // spot.
    EXPECT_LT(eng::Vector2::Distance(glow->GetTransform().Position().xy(), thing->GetTransform().Position().xy()), 0.001f);
    auto* animator = glow->GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Effect Around The Granted Bonus");
    // rfind with position 0 tests for a prefix, so whichever picture of the glow is up at this
    // moment will do.
    EXPECT_EQ(glow->GetComponent<eng::SpriteRenderer>()->Sprite().path.rfind("Sprites/Effects/Granted Bonus ", 0), 0u);
    // Brings the time since the tap to about 2.1 seconds, just past the end of a glow that began
    // at about 1.
    harness.StepSeconds(1.0);
    EXPECT_EQ(scene().Find("Effect Around The Granted Bonus(Clone)"), nullptr) << "the glow lasts a second";
    EXPECT_NE(scene().Find(help.object), nullptr) << "the granted thing stays";
    for (const eng::Log::Line& line : harness.Logs().Lines())
      EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
  }
}

TEST_F(AdvertsInPlay, TheBonusPaidIsTheOneAskedForWhenTheVideoStarted) {
  PlayPastIntro("3");
  Mouse()->playerEnergy = 40.0f;
  // A held video stays open until EndShow, which gives the test a moment in the middle of the show
  // to change the note.
  client->SetHoldShows(true);
  TapOn(ui->bonusB_Button);
  harness.Step();
  ASSERT_EQ(client->LastShownUnit(), "Android_Rewarded");
  // If the grant read this note at the end of the video, the player would be paid C for a video
  // started for B.
  ui->bonusTypeUsed = "C"; // something else noted while the video plays
  client->EndShow(eng::AdvertShowCompletion::Completed);
  harness.Step();
  EXPECT_TRUE(Logged("[Log Ads][Rewarded Ad] Granting bonus type : B"));
  EXPECT_TRUE(Showing(ui->rewardInfoMenuPanel->FindChild("Bonus B")));
  EXPECT_FALSE(Showing(ui->rewardInfoMenuPanel->FindChild("Bonus C")));
  EXPECT_EQ(ui->bonusTypeUsed, "None");
}

TEST_F(AdvertsInPlay, ASkippedVideoPaysNothingAndLeavesTheNote) {
  PlayPastIntro("3");
  Mouse()->playerEnergy = 40.0f;
  // Scripted before the tap, because the show takes its ending from this list.
  client->ScriptEndings({eng::AdvertShowCompletion::Skipped});
  TapOn(ui->bonusB_Button);
  // Longer than the 1.6 seconds the refill test waits, so a bonus wrongly paid late would still be
  // seen.
  harness.StepSeconds(2.0);
  EXPECT_TRUE(Logged("[Log Ads][Rewarded Ad] Ad Unit Android_Rewarded show completed with result: SKIPPED"));
  EXPECT_FALSE(LoggedPart("Granting bonus type"));
  EXPECT_FALSE(Showing(ui->rewardInfoMenuPanel));
  EXPECT_EQ(ui->bonusTypeUsed, "B");
  // Leaves room for a small drift from 40 while play goes on, but not for the refill to 100.
  EXPECT_LT(Mouse()->playerEnergy, 41.0f);
}

TEST_F(AdvertsInPlay, ACaughtMouseWithoutLivesIsSavedByTheVideoEvenWhenItsCatcherHasNoCat) {
  PlayPastIntro("3");
  CatchTheMouse(0);
  ASSERT_TRUE(Showing(ui->buttonVideoBonusFRecoverLife));
  EXPECT_FALSE(Showing(ui->buttonUseCollectedLife));
  TapOn(ui->buttonVideoBonusFRecoverLife);
  harness.Step(2);
  EXPECT_TRUE(Logged("[Log Ads][Rewarded Ad] Granting bonus type : RecoveryLife"));
  EXPECT_FALSE(Showing(ui->recoverLifeMenuPanel));
  // Play must run at normal speed again after the rescue; a time scale left at another value would
  // outlast the closed panel.
  EXPECT_FLOAT_EQ(harness.GetTime().TimeScale(), 1.0f);
  EXPECT_EQ(ui->bonusTypeUsed, "None");
  // The catcher here is a bare cat body: it is named in the log and left alone.
  EXPECT_TRUE(Logged("The cat body \"Cat Body\" that caught the mouse has no cat to stun; it is skipped"));
}

// The caught panel's message names the way out its button offers, and sits midway between the
// title and that button.
TEST_F(AdvertsInPlay, TheCaughtPanelSaysWhatItsButtonOffers) {
  struct Case {
    int lives;
    bool videosOn;
    // Null stands for the case with no way out; both button checks below then compare with null
    // and expect the two buttons hidden.
    eng::SceneObject* CanvasUI_Script::*button;
    const char* message;
  };
  for (const Case& c : {Case{0, true, &CanvasUI_Script::buttonVideoBonusFRecoverLife, "Watch a video to get away and keep your cheese."},
                        Case{1, true, &CanvasUI_Script::buttonUseCollectedLife, "Use a life to get away and keep your cheese."},
                        Case{0, false, nullptr, "No life left to get away with this time."}}) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives, videos " + (c.videosOn ? "on" : "off"));
    PlayPastIntro("3");
    auto* build = scene().FindObjectOfType<ApplicationBuildSettingsScript>();
    ASSERT_NE(build, nullptr);
    // Both switches are set together and before the catch, since the panel chooses its message and
    // button when the mouse is caught.
    build->isAdEnabled = build->isRewardedAdsInUse = c.videosOn;
    CatchTheMouse(c.lives);
    ASSERT_TRUE(Showing(ui->recoverLifeMenuPanel));
    eng::SceneObject* message = ui->recoverLifeMenuPanel->FindChild("Frame/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<eng::TextLabel>()->Text(), c.message);
    EXPECT_EQ(Showing(ui->buttonVideoBonusFRecoverLife), c.button == &CanvasUI_Script::buttonVideoBonusFRecoverLife);
    EXPECT_EQ(Showing(ui->buttonUseCollectedLife), c.button == &CanvasUI_Script::buttonUseCollectedLife);
    // Without a button there is no lower edge to measure from, so the layout checks apply to the
    // first two cases only.
    if (!c.button) continue;
    const eng::RectF title = ui->recoverLifeMenuPanel->FindChild("Frame/Title")->GetComponent<eng::RectTransform>()->CanvasRect();
    const eng::RectF text = message->GetComponent<eng::RectTransform>()->CanvasRect();
    const eng::RectF button = (ui->*c.button)->GetComponent<eng::RectTransform>()->CanvasRect();
    // Canvas rectangles grow upwards: a rectangle's top is y + h.
    const float midway = (title.y + button.y + button.h) * 0.5f;
    // For example, a title whose lower edge is at 300 and a button from 100 to 160 give a midway
    // of 230, so the centre of the text may lie from 220 to 240.
    EXPECT_NEAR(text.y + text.h * 0.5f, midway, 10.0f) << "no wide empty band under the title";
    EXPECT_GE(text.y, button.y + button.h) << "the message stays clear of its button";
    EXPECT_LE(text.y + text.h, title.y) << "and of the title";
  }
}

TEST_F(AdvertsInPlay, LivesAndSkippedAdvertsFromTheBonusPanelArePaidOnceShownAndSaved) {
  Play("0");
  harness.StepSeconds(1.0);
  // Starts from unequal, non-zero stocks, so that the labels show which number each one reads and
  // a reward that overwrites instead of adding is caught.
  Manager()->playerLivesCounter = 1;
  InterstitialAdsScript::interstitialAdPauseCounter = 2;
  Press(ui->startMenuPanel->FindChild("Buttons Panel Start")->FindChild("Button Support"));
  harness.Step();
  Press(ui->supportMenuPanel->FindChild("Support Gifts")->FindChild("Button Open Manage Bonus Panel"));
  harness.Step();
  ASSERT_TRUE(Showing(ui->manageBonusMenuPanel));
  EXPECT_EQ(ui->lifeTotalNumberTextMeshPro->Text(), "1");
  EXPECT_EQ(ui->adsBlockedNumberTextMeshPro->Text(), "2");
  Press(ui->manageBonusMenuPanel->FindChild("Button Video Bonus E PauseAds"));
  harness.Step(2);
  // The video adds five skipped adverts to the two in stock; the counter, the label and the saved
  // file must all agree on 7.
  EXPECT_EQ(InterstitialAdsScript::interstitialAdPauseCounter, 7);
  EXPECT_EQ(ui->adsBlockedNumberTextMeshPro->Text(), "7");
  EXPECT_EQ(Saved()._interstitialAdPauseCounter, 7);
  EXPECT_TRUE(Showing(ui->rewardInfoMenuPanel->FindChild("Bonus PauseAds")));
  Press(ui->rewardInfoMenuPanel->FindChild("Button Reward Info Confirm OK"));
  harness.StepSeconds(1.2);
  Press(ui->manageBonusMenuPanel->FindChild("Button Video Bonus D AddLife"));
  harness.Step(2);
  // Three lives on top of the one in stock, checked in the same three places as the skipped
  // adverts.
  EXPECT_EQ(Manager()->playerLivesCounter, 4);
  EXPECT_EQ(ui->lifeTotalNumberTextMeshPro->Text(), "4");
  EXPECT_EQ(Saved()._playerLivesCounter, 4);
  // The exact picture: "Bonus A" is not a part of "Bonus AddLife".
  EXPECT_TRUE(Showing(ui->rewardInfoMenuPanel->FindChild("Bonus AddLife")));
  EXPECT_FALSE(Showing(ui->rewardInfoMenuPanel->FindChild("Bonus A")));
  // Counts the grants, because a reward paid twice might go unnoticed if only the panel were
  // looked at.
  EXPECT_EQ(CountLogged("[Log Ads][Rewarded Ad] Granting bonus type : AddLife"), 1);
  Press(ui->rewardInfoMenuPanel->FindChild("Button Reward Info Confirm OK"));
  harness.StepSeconds(1.2);
  Press(ui->manageBonusMenuPanel->FindChild("Button Close MBMP Variant"));
  harness.Step();
  EXPECT_FALSE(Showing(ui->manageBonusMenuPanel));
}

TEST_F(AdvertsInPlay, EachSupportVideoReddensOneMoreHeartAndPaysThreeLives) {
  Play("0");
  harness.StepSeconds(1.0);
  Manager()->playerLivesCounter = 0;
  Press(ui->startMenuPanel->FindChild("Buttons Panel Start")->FindChild("Button Support"));
  harness.Step();
  eng::SceneObject* video = ui->supportMenuPanel->FindChild("Support Gifts")->FindChild("Button Video Support");
  // Compares the exact colour, so a heart that is only tinted or partly faded does not count as
  // red.
  auto red = [&](int i) { return ui->arrayOfHearts[i]->GetComponent<eng::Image>()->GetColor() == eng::Color{1, 0, 0, 1}; };
  Press(video);
  harness.Step(2);
  EXPECT_TRUE(red(0));
  // The next heart must still be plain: one video may redden one heart, not the whole row.
  EXPECT_FALSE(red(1));
  EXPECT_EQ(Manager()->playerLivesCounter, 3);
  EXPECT_EQ(ui->bonusTypeUsed, "None");
  Press(ui->rewardInfoMenuPanel->FindChild("Button Reward Info Confirm OK"));
  harness.StepSeconds(1.2);
  Press(video);
  harness.Step(2);
  EXPECT_TRUE(red(0));
  EXPECT_TRUE(red(1));
  EXPECT_FALSE(red(2));
  // The second video adds to the first, 0 to 3 to 6, and the first heart stays red while the
  // second joins it.
  EXPECT_EQ(Manager()->playerLivesCounter, 6);
  EXPECT_EQ(Saved()._playerLivesCounter, 6);
}

// --- When a video cannot be had ---

TEST_F(AdvertsInPlay, WithoutNetworkTheVideoButtonShowsTheLoadingPanel) {
  // Set before the scene is played, so the advert scripts already find no network when they start.
  client->SetFaults(Faults(true, false, ""));
  PlayPastIntro("3");
  TapOn(ui->bonusA_Button);
  harness.Step();
  EXPECT_TRUE(Showing(ui->networkInfoMenuPanel));
  EXPECT_FALSE(LoggedPart("Granting bonus type"));
  harness.StepSeconds(3.0);
  EXPECT_FALSE(Showing(ui->networkInfoMenuPanel)); // its animation ends by itself
}

TEST_F(AdvertsInPlay, AFailedShowTellsTheDebugLabelAndShowsTheLoadingPanel) {
  PlayPastIntro("3");
  // Set only after the scene is up, so the fault strikes the show itself and not the start of the
  // advert scripts.
  client->SetFaults(Faults(false, false, "INTERNAL_ERROR"));
  TapOn(ui->bonusA_Button);
  harness.Step(2);
  EXPECT_TRUE(Logged("[Log Ads][Rewarded Ad] Error showing Ad Unit Android_Rewarded: INTERNAL_ERROR - Showing the advert failed"));
  EXPECT_TRUE(Showing(ui->networkInfoMenuPanel));
  // As with a skipped video, the note of what was asked for stays, since only a grant clears it.
  EXPECT_EQ(ui->bonusTypeUsed, "A");
}

TEST_F(AdvertsInPlay, AVideoAskedForWhileAnotherShowsOnlyClosesTheLoadingPanel) {
  PlayPastIntro("3");
  client->SetHoldShows(true);
  TapOn(ui->bonusA_Button);
  harness.Step();
  // The panel is opened by hand so that its closing can be observed; here the first video is
  // running well and nothing else would have shown it.
  ui->networkInfoMenuPanel->SetActive(true);
  ui->bonusTypeUsed = "B";
  // Calls the script directly, which gets past the button and its pause between presses and makes
  // the second request reach the service while the first video is up.
  scene().FindObjectOfType<RewardedAdsScript>()->ShowAd();
  harness.Step();
  EXPECT_TRUE(Logged("[Log Ads][Rewarded Ad] Error showing Ad Unit Android_Rewarded: ALREADY_SHOWING - Another advert is showing"));
  EXPECT_FALSE(Showing(ui->networkInfoMenuPanel));
  client->EndShow(eng::AdvertShowCompletion::Completed);
}

TEST_F(AdvertsInPlay, FailedVideoLoadsAreRetriedThreeTimesThenOnlyWhenAVideoIsAskedFor) {
  // Must come before the scene is played, because the first loads start along with it and would
  // otherwise succeed.
  client->SetFaults(Faults(false, true, ""));
  PlayPastIntro("3");
  // One first try and three retries make four; the interstitials follow the same limit.
  EXPECT_EQ(CountLogged("[Log Ads][Rewarded Ad] Ad Unit is loading content: Android_Rewarded"), 4);
  EXPECT_EQ(CountLogged("[Log Ads][Interstitial Ad] Ad Unit is loading content: Android_Interstitial"), 4);
  harness.StepSeconds(2.0);
  // Still four after two more seconds, which shows that the retries have really stopped and are
  // not just spaced out.
  EXPECT_EQ(CountLogged("[Log Ads][Rewarded Ad] Ad Unit is loading content: Android_Rewarded"), 4);
  TapOn(ui->bonusA_Button);
  harness.Step(3);
  // Asks for more than four rather than exactly five, as the number of new tries after a press is
  // not what matters here.
  EXPECT_GT(CountLogged("[Log Ads][Rewarded Ad] Ad Unit is loading content: Android_Rewarded"), 4);
}

TEST_F(AdvertsInPlay, AnAdvertEndingAfterItsSceneWasReplacedIsDropped) {
  PlayPastIntro("3");
  client->SetHoldShows(true);
  TapOn(ui->bonusA_Button);
  harness.Step();
  Play("3"); // a new scene while the video is up
  // The ending is a completed one, which would pay a bonus if the old scene's listener were still
  // there to hear it.
  client->EndShow(eng::AdvertShowCompletion::Completed);
  harness.Step();
  EXPECT_TRUE(Logged("[Advert client] show end of Android_Rewarded dropped: its listener is gone"));
  EXPECT_FALSE(LoggedPart("Granting bonus type"));
}

} // namespace
