// The advert client as the game sees it: every answer between frames, faults that reach the right
// callback, listeners that may go away, and the world standing still under a page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ModalHold.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/services/ScriptedAdvertService.h"
#include "engine/testing/Harness.h"
#include "support/InterfaceRun.h"

namespace {

// Writes down every callback it hears, in order.
struct Recorder : eng::AdvertListener {
  // One list for every callback, so a single comparison checks the order of the answers and also
  // that no extra one came.
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("init complete"); }
  // Only the first string is written down. The second is ignored, so expectations do not depend on
  // it.
  void OnInitializationFailed(const std::string& e, const std::string&) override { heard.push_back("init failed " + e); }
  void OnAdLoaded(const std::string& u) override { heard.push_back("loaded " + u); }
  void OnAdFailedToLoad(const std::string& u, const std::string& e, const std::string&) override {
    heard.push_back("load failed " + u + " " + e);
  }
  void OnShowStart(const std::string& u) override { heard.push_back("show start " + u); }
  void OnShowComplete(const std::string& u, eng::AdvertShowCompletion c) override {
    heard.push_back("show complete " + u + " " + eng::ToString(c));
  }
  void OnShowFailure(const std::string& u, const std::string& e, const std::string&) override {
    heard.push_back("show failed " + u + " " + e);
  }
  void OnBannerLoaded() override { heard.push_back("banner loaded"); }
  void OnBannerError(const std::string& m) override { heard.push_back("banner error " + m); }
  void OnBannerShown() override { heard.push_back("banner shown"); }
  void OnBannerHidden() override { heard.push_back("banner hidden"); }
};

class AdvertClientTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The pointer is for use within one test only: TearDown takes the current service away again.
    client = &testsupport::ResetAdverts();
    eng::PlatformSettings settings;
    settings.offline = false;
    eng::PlatformSettings::SetCurrent(settings);
  }
  void TearDown() override { eng::AdvertService::SetCurrent(nullptr); }
  // Initialises and lets the answer arrive.
  void Ready() {
    client->Initialize("game", true, rec.ListenerRef());
    harness.Step();
    // Forgets "init complete", so the list a test expects begins with the answers to its own
    // calls.
    rec.heard.clear();
  }

  eng::Harness harness{1.0f / 60.0f};
  eng::ScriptedAdvertService* client = nullptr;
  Recorder rec;
};

TEST_F(AdvertClientTest, AnswersComeOnTheNextFrameNeverFromInsideTheCall) {
  client->Initialize("game", true, rec.ListenerRef());
  EXPECT_TRUE(rec.heard.empty());
  EXPECT_FALSE(client->IsInitialized());
  harness.Step();
  EXPECT_EQ(rec.heard, std::vector<std::string>{"init complete"});
  EXPECT_TRUE(client->IsInitialized());
  client->Load("Android_Rewarded", rec.ListenerRef());
  client->Show("Android_Rewarded", rec.ListenerRef());
  // Still just "init complete": neither Load nor Show has answered from inside its call.
  EXPECT_EQ(rec.heard.size(), 1u);
  // Both requests are waiting when this frame runs. They are answered in the order they were made,
  // so the show already finds its advert loaded and goes from start to completion in the same
  // step.
  harness.Step();
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"init complete", "loaded Android_Rewarded", "show start Android_Rewarded",
                                                 "show complete Android_Rewarded COMPLETED"}));
}

// Each fault, and each misuse a real client refuses, reaches the callback the game handles.
struct FaultRow {
  const char* name;
  bool offline;
  bool loadFailure;
  // The error code a show is made to fail with, handed on to the listener as it stands: see the
  // ShowFailure row.
  const char* showFailure;
  // Also holds the first show open, so that the second has something to collide with.
  bool showTwice;
  // When false, the show is asked for with nothing loaded, which must end in NOT_READY.
  bool loadFirst;
  std::vector<std::string> expected; // after initialise, load (when asked) and show
};

class AdvertFaults : public AdvertClientTest, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(AdvertFaults, EachOutcomeReachesItsCallback) {
  const FaultRow& row = GetParam();
  // The faults go in before Initialize because the NoNetwork row expects the initialisation itself
  // to fail.
  eng::AdvertSettings faults;
  faults.offline = row.offline;
  faults.loadFailure = row.loadFailure;
  faults.showFailure = row.showFailure;
  client->SetFaults(faults);
  client->SetHoldShows(row.showTwice);
  client->Initialize("game", true, rec.ListenerRef());
  harness.Step();
  if (row.loadFirst) client->Load("Android_Interstitial", rec.ListenerRef());
  // Lets the load answer arrive before the show is asked for. Without a load this frame adds
  // nothing to the list.
  harness.Step();
  client->Show("Android_Interstitial", rec.ListenerRef());
  // Asked for before the next frame, so one step answers both: the first show starts and the
  // second is refused. The held first show never completes, which is why that row has no "show
  // complete".
  if (row.showTwice) client->Show("Android_Interstitial", rec.ListenerRef());
  harness.Step();
  EXPECT_EQ(rec.heard, row.expected);
}

// One fault can be heard several times. Without a network, initialise, load and show each fail
// with a code of their own. A failed load gives NO_FILL, and the show after it gives NOT_READY,
// just as if no load had been asked for.
INSTANTIATE_TEST_SUITE_P(
    Table, AdvertFaults,
    ::testing::Values(
        FaultRow{"Completed", false, false, "", false, true, {"init complete", "loaded Android_Interstitial", "show start Android_Interstitial", "show complete Android_Interstitial COMPLETED"}},
        FaultRow{"NoNetwork", true, false, "", false, true, {"init failed INTERNAL_ERROR", "load failed Android_Interstitial INITIALIZE_FAILED", "show failed Android_Interstitial NOT_INITIALIZED"}},
        FaultRow{"LoadFailure", false, true, "", false, true, {"init complete", "load failed Android_Interstitial NO_FILL", "show failed Android_Interstitial NOT_READY"}},
        FaultRow{"ShowFailure", false, false, "INTERNAL_ERROR", false, true, {"init complete", "loaded Android_Interstitial", "show failed Android_Interstitial INTERNAL_ERROR"}},
        FaultRow{"NotLoaded", false, false, "", false, false, {"init complete", "show failed Android_Interstitial NOT_READY"}},
        FaultRow{"AnotherShowing", false, false, "", true, true, {"init complete", "loaded Android_Interstitial", "show start Android_Interstitial", "show failed Android_Interstitial ALREADY_SHOWING"}}),
    [](const ::testing::TestParamInfo<FaultRow>& info) { return std::string(info.param.name); });

TEST_F(AdvertClientTest, AnAnswerForAListenerThatIsGoneIsLoggedAndDropped) {
  Ready();
  auto gone = std::make_unique<Recorder>();
  client->Load("Android_Rewarded", gone->ListenerRef());
  // The listener dies while its answer is still waiting for the next frame. The reference given to
  // Load must notice this, since the client would otherwise call a destroyed object.
  gone.reset();
  harness.Step();
  EXPECT_TRUE(harness.Logs().Contains("[Advert client] load of Android_Rewarded dropped: its listener is gone"));
}

TEST_F(AdvertClientTest, ACopyOfAListenerDoesNotKeepTheOriginalsAnswersComingAfterItIsGone) {
  Ready();
  auto original = std::make_unique<Recorder>();
  client->Load("Android_Rewarded", original->ListenerRef());
  // Copied while the load is still unanswered, so the copy starts with an empty list. Had the copy
  // taken over the original's link to the client, the answer would turn up in that list.
  Recorder copy = *original;
  original.reset();
  harness.Step();
  EXPECT_TRUE(harness.Logs().Contains("[Advert client] load of Android_Rewarded dropped: its listener is gone"));
  EXPECT_TRUE(copy.heard.empty());
}

TEST_F(AdvertClientTest, ASkippedOrUndeterminedEndingIsReportedAsSuch) {
  Ready();
  // One ending for each show, used in order: the first round is skipped, the second is
  // undetermined.
  client->ScriptEndings({eng::AdvertShowCompletion::Skipped, eng::AdvertShowCompletion::Unknown});
  for (int i = 0; i < 2; ++i) {
    client->Load("Android_Rewarded", rec.ListenerRef());
    harness.Step();
    client->Show("Android_Rewarded", rec.ListenerRef());
    harness.Step();
  }
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"loaded Android_Rewarded", "show start Android_Rewarded",
                                                 "show complete Android_Rewarded SKIPPED", "loaded Android_Rewarded",
                                                 "show start Android_Rewarded", "show complete Android_Rewarded UNKNOWN"}));
}

TEST_F(AdvertClientTest, GameTimeAndSoundStandStillWhileAnAdvertIsUp) {
  // The test adds the audio system itself so that it can ask whether sound is paused.
  harness.GetEngine().AddSystem(eng::AudioSystem::CreateHeadless());
  auto* audio = harness.GetEngine().GetSystem<eng::AudioSystem>();
  Ready();
  // Without the hold the show would start and complete within one frame, leaving no time in which
  // to watch the clocks.
  client->SetHoldShows(true);
  client->Load("Android_Interstitial", rec.ListenerRef());
  harness.Step();
  client->Show("Android_Interstitial", rec.ListenerRef());
  // Read after Show but before the frame that presents the advert. The exact comparison below
  // therefore demands that this frame, too, adds no game time.
  const double gameBefore = harness.GetTime().GameTime();
  const double realBefore = harness.GetTime().RealTime();
  harness.StepSeconds(2.0);
  EXPECT_DOUBLE_EQ(harness.GetTime().GameTime(), gameBefore);
  // Real time must keep running under the advert. The bound is 1.9 and not 2.0 to leave room for
  // frame rounding.
  EXPECT_GT(harness.GetTime().RealTime(), realBefore + 1.9);
  EXPECT_TRUE(audio->Paused());
  client->EndShow(eng::AdvertShowCompletion::Completed);
  harness.StepSeconds(1.0);
  // Leaves a tenth of a second for the frames in which the ending is delivered and the clock
  // starts again.
  EXPECT_GT(harness.GetTime().GameTime(), gameBefore + 0.9);
  EXPECT_FALSE(audio->Paused());
  // The hold is asked for through the class and not through this harness, so one left behind could
  // reach beyond this test.
  EXPECT_FALSE(eng::ModalHold::IsHeld());
}

TEST_F(AdvertClientTest, ABannerShowsOnlyOnceLoadedAndHidesWithoutBeingLost) {
  Ready();
  // Asked for too early on purpose: this gives the "banner error" that opens the expected list.
  client->ShowBanner("Android_Banner", rec.ListenerRef());
  harness.Step();
  client->LoadBanner("Android_Banner", rec.ListenerRef());
  harness.Step();
  client->ShowBanner("Android_Banner", rec.ListenerRef());
  harness.Step();
  EXPECT_TRUE(client->IsBannerShown());
  client->HideBanner();
  harness.Step();
  // Shown again without a second LoadBanner, which proves that hiding keeps the loaded banner.
  client->ShowBanner("Android_Banner", rec.ListenerRef());
  harness.Step();
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"banner error The banner is not loaded", "banner loaded", "banner shown",
                                                 "banner hidden", "banner shown"}));
  // The test sets no position, so this is the one the client uses when none is chosen.
  EXPECT_EQ(client->GetBannerPosition(), eng::BannerPosition::BottomCenter);
}

} // namespace
