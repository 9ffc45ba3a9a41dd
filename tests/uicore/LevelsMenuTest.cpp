// The levels menu on the real interface template: its pages made from the build settings, the level
// buttons' looks, leafing through the pages, the access panels of locked episodes, and leaving.
#include "AdsScripts/AdsManagerScript.h"
#include "AdsScripts/BannerAdsScript.h"
#include "AdsScripts/InterstitialAdsScript.h"
#include "AdsScripts/RewardedAdsScript.h"
#include "GameDataScript.h"
#include "UI_Scripts/EpisodeAccessPanelScript.h"
#include "UI_Scripts/LevelIconButtonScript.h"
#include "UI_Scripts/LevelsMenuScript.h"
#include "UiCoreFixture.h"
#include "engine/platform/AtomicFile.h"
#include "engine/ui/Image.h"

namespace {

using uicoretest::UiCoreFixture;

// The menu is reached from the start menu or from the pause menu, and the tests use both since the
// game's time runs in one and stands still in the other.
constexpr const char* kStartMenuLevels = "Start Menu Panel/Buttons Panel Start/Button Open Levels Menu";
constexpr const char* kPauseMenuLevels = "Pause Menu Panel/Buttons Panel Pause/Button Open Levels Menu";
constexpr const char* kNext = "Levels Menus Panel/Levels Menu Navigation/Button Navigate Next Level Menu";
constexpr const char* kPrevious = "Levels Menus Panel/Levels Menu Navigation/Button Navigate Previous Level Menu";
constexpr const char* kBack = "Levels Menus Panel/Levels Menu Navigation/Button Navigate Back From Levels Menu";

// Episodes and places are counted from 1 here, as in the object names, while the status arrays
// count from 0: episode 2 is episodesStatusArray[1] and level 2 is levelsStatusArray[1].
class LevelsMenuTest : public UiCoreFixture {
protected:
  // A build of the given number of levels, ten to an episode; the scene starts with a game manager.
  void StartWithLevels(int levels, const std::string& selection = "0") {
    // Must be set before the scene starts, because the pages are made from this number: 25 levels
    // give three pages.
    settings->levelsAmountInGame = levels;
    StartScene(selection, true);
    gameManager->CanvasUI_ScriptRef = ui;
  }
  // The number in brackets is more than a label: the game reads the episode out of the page's
  // name.
  static std::string PagePath(int episode) {
    return "Levels Menus Panel/Levels Menus Container/Levels Menu (" + std::to_string(episode) + ")";
  }
  // The place is the position on the page, not the level: episode 2, place 3 is level 13.
  static std::string ButtonPath(int episode, int place) {
    return PagePath(episode) + "/Level Buttons/Level Icon " + std::to_string(place);
  }
  // Null when the page has no such button, which lets a test check that a place is absent.
  LevelIconButtonScript* Button(int episode, int place) {
    eng::SceneObject* o = Child(ButtonPath(episode, place));
    return o ? o->GetComponent<LevelIconButtonScript>() : nullptr;
  }
  EpisodeAccessPanelScript* AccessPanel(int episode) {
    eng::SceneObject* o = Child(PagePath(episode) + "/Episode Access Panel");
    return o ? o->GetComponent<EpisodeAccessPanelScript>() : nullptr;
  }
  // Asks for the whole chain of parents, so a page counts as shown only while the container and
  // the panel above it are on as well. A page that does not exist counts as not shown.
  bool PageShown(int episode) {
    eng::SceneObject* o = Child(PagePath(episode));
    return o && o->ActiveInHierarchy();
  }
  // Taps a button and lets the half-second click block pass.
  void TapAndSettle(const std::string& path) {
    TapOn(path);
    harness.StepSeconds(0.6);
  }
  // Needs an object that carries an Image, as nothing is checked here.
  static eng::Color ColorOf(eng::SceneObject* o) { return o->GetComponent<eng::Image>()->GetColor(); }
  // Reads the object's own switch, whatever its parents are doing. A null object counts as off.
  static bool On(eng::SceneObject* o) { return o && o->ActiveSelf(); }
  // Reads the save file afresh, so it shows what reached the disk and not what the manager holds.
  // A file that cannot be read or decoded, or that has no episode statuses, gives an empty list;
  // callers use at(), so that ends the test with an exception instead of a read past the end.
  std::vector<int> SavedEpisodes() {
    auto file = eng::ReadWholeFile(dataDir / "GameData.dat");
    auto record = file.ok ? GameDataScript::Decode(file.bytes) : std::nullopt;
    if (!record || !record->_episodesStatusArrayData) return {};
    return {record->_episodesStatusArrayData->begin(), record->_episodesStatusArrayData->end()};
  }
};

// --- Pages and level numbers ---

TEST_F(LevelsMenuTest, OnePagePerEpisodeOfTheBuildWithOneButtonPerLevel) {
  StartWithLevels(25);
  ASSERT_EQ(ui->arrayOfLevelsMenu.size(), 3u);
  for (int episode = 1; episode <= 3; ++episode) {
    EXPECT_EQ(ui->arrayOfLevelsMenu[episode - 1], Child(PagePath(episode)));
    EXPECT_EQ(Child(PagePath(episode) + "/Page Frame/Title Ribbon/Episode Title")->GetComponent<eng::TextLabel>()->Text(),
              "Episode " + std::to_string(episode));
  }
  TapAndSettle(kStartMenuLevels);
  // Every button shows the level it plays: its place on the page, ten levels on for each page before.
  struct Case {
    int episode, place, level;
  };
  // In page order, because the loop leafs forward until the page is up. The level is ten for each
  // earlier page plus the place: episode 3, place 5 gives 20 + 5 = 25.
  for (Case c : {Case{1, 1, 1}, Case{1, 10, 10}, Case{2, 3, 13}, Case{3, 5, 25}}) {
    if (!PageShown(c.episode))
      while (!PageShown(c.episode)) TapAndSettle(kNext);
    LevelIconButtonScript* button = Button(c.episode, c.place);
    ASSERT_NE(button, nullptr) << c.episode << "/" << c.place;
    EXPECT_EQ(button->LevelNumber(), c.level);
    EXPECT_EQ(button->levelIconButtonTextMeshPro->Text(), std::to_string(c.level));
  }
  // Place 6 on the third page would be level 26, one more than the build has.
  EXPECT_EQ(Child(ButtonPath(3, 6)), nullptr) << "the last page holds only the build's levels";
}

TEST_F(LevelsMenuTest, TheMenuOpensOnThePageOfTheLevelBeingPlayed) {
  StartWithLevels(25, "13");
  // Pausing is refused during a level's first two seconds, so the tests that tap Pause wait a
  // little longer than that.
  harness.StepSeconds(2.1);
  TapOn("Level UI Panel/Button Pause");
  harness.StepSeconds(0.6);
  TapAndSettle(kPauseMenuLevels);
  EXPECT_TRUE(ui->levelsMenusContainer->ActiveSelf());
  EXPECT_FALSE(PageShown(1));
  // Level 13 lies in the second ten, so the menu opens on page 2.
  EXPECT_TRUE(PageShown(2));
}

// --- The level buttons ---

struct LookCase {
  // The level's status: 0 is locked, 1 to 3 is the cheese earned, 4 is open with none earned. The
  // table's 7 and -1 fall outside that range. This -1 is not the one in the episode statuses,
  // where it marks an open episode.
  int status;
  bool clicks, face, locker;
  int cheeseShown;  // 0 or 3
  int earned;       // cheese in the earned colour; -1: colours left as they were
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << "status " << c.status; }

class LevelButtonLook : public LevelsMenuTest, public ::testing::WithParamInterface<LookCase> {};

// Puts the status on level 2 and looks at its button from the start menu, where no level is being
// played, so the look comes from the status alone.
TEST_P(LevelButtonLook, TheButtonShowsItsLevelsState) {
  const LookCase& c = GetParam();
  StartWithLevels(5);
  gameManager->levelsStatusArray = {1, c.status, 0, 0, 0};
  // The status is written before the menu opens, so the buttons are shown with it already in
  // place.
  TapAndSettle(kStartMenuLevels);
  LevelIconButtonScript* button = Button(1, 2);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetComponent<eng::Button>()->Interactable(), c.clicks);
  EXPECT_EQ(On(button->iconPlayerFace), c.face);
  EXPECT_EQ(On(button->IconLocker), c.locker);
  EXPECT_TRUE(On(&button->levelIconButtonTextMeshPro->Object())) << "the number shows on every level not being played";
  eng::SceneObject* cheese[] = {button->IconCheese1, button->IconCheese2, button->IconCheese3};
  const eng::Color notEarned{60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 100 / 255.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(On(cheese[i]), c.cheeseShown > 0) << "cheese " << i + 1;
    // Hidden cheese has no colour worth checking.
    if (c.cheeseShown == 0) continue;
    if (c.earned < 0) {
      EXPECT_EQ(ColorOf(cheese[i]), eng::Color::White()) << "cheese " << i + 1;
      continue;
    }
    // The earned ones come first: with status 2, cheese 1 and 2 have the earned colour and cheese
    // 3 the grey one. Status 4 shows all three in grey.
    EXPECT_EQ(ColorOf(cheese[i]), i < c.earned ? LevelIconButtonScript::kEarnedCheeseColor : notEarned) << "cheese " << i + 1;
  }
}

// The last two rows pin down what a status out of range looks like: the button takes taps, the
// face and the locker both show, and the cheese keeps its white.
INSTANTIATE_TEST_SUITE_P(Table, LevelButtonLook,
                         ::testing::Values(LookCase{0, false, false, true, 0, 0}, LookCase{1, true, false, false, 3, 1},
                                           LookCase{2, true, false, false, 3, 2}, LookCase{3, true, false, false, 3, 3},
                                           LookCase{4, true, false, false, 3, 0}, LookCase{7, true, true, true, 3, -1},
                                           LookCase{-1, true, true, true, 3, -1}));

TEST_F(LevelsMenuTest, TheLevelBeingPlayedShowsTheMouseAndItsButtonOnlyClosesTheMenu) {
  StartWithLevels(5, "3");
  // Level 3, the one being played, is open with no cheese yet, and level 2 serves as the button to
  // compare it with.
  gameManager->levelsStatusArray = {2, 1, 4, 0, 0};
  harness.StepSeconds(2.1);
  TapOn("Level UI Panel/Button Pause");
  harness.StepSeconds(0.6);
  TapAndSettle(kPauseMenuLevels);
  LevelIconButtonScript* playing = Button(1, 3);
  EXPECT_TRUE(On(playing->iconPlayerFace));
  EXPECT_FALSE(On(&playing->levelIconButtonTextMeshPro->Object()));
  EXPECT_FALSE(On(Button(1, 2)->iconPlayerFace));

  TapOn(ButtonPath(1, 3));
  // Leaves time for the menu to close and for a level load to show itself, had the tap begun one.
  harness.StepSeconds(2.5);
  EXPECT_FALSE(ui->levelsMenusContainer->ActiveSelf()) << "the menu closed";
  EXPECT_FALSE(ui->levelsMenusPanel->ActiveSelf());
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "3") << "nothing loads";
  EXPECT_FALSE(ui->isSceneLoadingProcessOngoing);
  EXPECT_TRUE(ui->pauseMenuPanel->ActiveSelf()) << "the pause that was on stays on";
  EXPECT_TRUE(ui->isAllowedToChangePauseStatus);
}

TEST_F(LevelsMenuTest, ALockedLevelTakesNoTap) {
  StartWithLevels(5);
  // The second level is still unbeaten, so the third, tapped below, is locked.
  gameManager->levelsStatusArray = {1, 4, 0, 0, 0};
  TapAndSettle(kStartMenuLevels);
  TapOn(ButtonPath(1, 3));
  harness.StepSeconds(1.5);
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "0");
  EXPECT_FALSE(ui->uiCovePanel->ActiveSelf());
}

// --- Leafing through the pages ---

TEST_F(LevelsMenuTest, NextAndPreviousWrapAroundTheEpisodes) {
  StartWithLevels(25);
  TapAndSettle(kStartMenuLevels);
  ASSERT_TRUE(PageShown(1));
  // The walk over three pages is 1, back to 3, on to 1, on to 2, so both ends are crossed once.
  TapAndSettle(kPrevious);
  EXPECT_TRUE(PageShown(3)) << "previous on the first page shows the last";
  EXPECT_FALSE(PageShown(1));
  // The animation follows the button pressed, not the page numbers: page 3 comes in as a previous
  // page although its number is higher.
  EXPECT_EQ(StateOf(Child(PagePath(3))), "LevelsMenuPreviousIn_Animation");
  TapAndSettle(kNext);
  EXPECT_TRUE(PageShown(1)) << "next on the last page shows the first";
  EXPECT_FALSE(PageShown(3));
  EXPECT_EQ(StateOf(Child(PagePath(1))), "LevelsMenuNextIn_Animation");
  TapAndSettle(kNext);
  EXPECT_TRUE(PageShown(2));
  EXPECT_FALSE(PageShown(1));
}

TEST_F(LevelsMenuTest, ThePagesSlideOnRealTimeWhileTheGameIsPaused) {
  StartWithLevels(25, "3");
  harness.StepSeconds(2.1);
  TapOn("Level UI Panel/Button Pause");
  harness.StepSeconds(0.6);
  TapAndSettle(kPauseMenuLevels);
  // The premise of the test: with time scale 0, a slide or a wait on game time would never finish.
  ASSERT_EQ(harness.GetTime().TimeScale(), 0.0f);
  // Tapped without settling, so the next check sees the moment when the old page is still up.
  TapOn(kNext);
  EXPECT_TRUE(PageShown(1)) << "the old page slides out first";
  harness.StepSeconds(0.6);
  EXPECT_FALSE(PageShown(1));
  auto* slid = Child(PagePath(2))->GetComponent<eng::RectTransform>();
  EXPECT_NEAR(slid->AnchoredPosition().x, 0.0f, 1.0f) << "the new page has slid in";
}

TEST_F(LevelsMenuTest, AOneEpisodeBuildShowsItsPageWithNothingToLeafThrough) {
  StartWithLevels(5);
  TapAndSettle(kStartMenuLevels);
  EXPECT_TRUE(PageShown(1));
  EXPECT_FALSE(Child(kNext)->ActiveSelf());
  EXPECT_FALSE(Child(kPrevious)->ActiveSelf());
  // Back must stay when the other two are hidden, as it is the button that leaves the menu.
  EXPECT_TRUE(Child(kBack)->ActiveSelf());
  // Asked for all the same, the only page slides back in and stays.
  ui->LoadNextLevelMenu();
  harness.StepSeconds(1.0);
  EXPECT_TRUE(PageShown(1));
}

TEST_F(LevelsMenuTest, BackClosesTheMenuAfterASecondOfRealTime) {
  StartWithLevels(5);
  TapAndSettle(kStartMenuLevels);
  TapOn(kBack);
  // The page and the panel around it start their closing animations together, in the frame of the
  // tap.
  EXPECT_EQ(StateOf(Child(PagePath(1))), "LevelsMenuClose_Animation");
  EXPECT_EQ(StateOf(ui->levelsMenusPanel), "LevelsMenuPanelClose_Animation");
  // The checks at 0.8 s and 1.1 s stand on either side of the one second after which the panel is
  // switched off.
  harness.StepSeconds(0.8);
  EXPECT_TRUE(ui->levelsMenusPanel->ActiveSelf());
  harness.StepSeconds(0.3);
  EXPECT_FALSE(ui->levelsMenusPanel->ActiveSelf());
  EXPECT_FALSE(ui->levelsMenusContainer->ActiveSelf());
  EXPECT_FALSE(PageShown(1));
  EXPECT_TRUE(ui->startMenuPanel->ActiveSelf());
}

// --- The pause permission around the menu ---

TEST_F(LevelsMenuTest, TheBackKeyNeverResumesTheLevelUnderTheLevelEndPanel) {
  StartWithLevels(5, "2");
  harness.StepSeconds(2.1);
  // The counter is static, so it is set here instead of being taken as an earlier test left it.
  CanvasUI_Script::displaySupportMenuPanelCounter = 0;
  ui->ActivateSuccededLevelPanel(true, 2);
  harness.StepSeconds(1.0);
  TapAndSettle("Succeded Menu Panel/Buttons Panel Succeded/Button Open Levels Menu");
  EXPECT_TRUE(PageShown(1));
  TapOn(kBack);
  harness.StepSeconds(1.2);
  // Opening the menu took the pause permission away, and closing it must bring back what held
  // before. At the level end that was a refusal, so a plain grant on closing would let the back
  // key resume a finished level.
  EXPECT_FALSE(ui->isAllowedToChangePauseStatus) << "the level end panel's refusal is back";
  // The key must have no effect here: time stays stopped, the level stays paused and no resuming
  // sound is asked for.
  harness.Back();
  harness.StepSeconds(1.0);
  EXPECT_EQ(harness.GetTime().TimeScale(), 0.0f);
  EXPECT_TRUE(ui->isGamePaused);
  EXPECT_FALSE(SoundAsked("FX-GAME-Pause Deactivated"));
}

TEST_F(LevelsMenuTest, TheMenuOpenedInALevelsFirstSecondsStillLetsPauseInAfterwards) {
  StartWithLevels(5, "2");
  // One second in, pausing is still refused; the 1.5 s below then carry the level past the moment
  // when it would be allowed.
  harness.StepSeconds(1.0);
  ui->OpenLevelsMenu();  // as its buttons do, before pausing is allowed
  harness.StepSeconds(1.5);
  EXPECT_TRUE(PageShown(1));
  EXPECT_FALSE(ui->isAllowedToChangePauseStatus) << "not while the menu is up";
  TapOn(kBack);
  harness.StepSeconds(1.2);
  // The counterpart to the level end case. Putting back the refusal found on opening would leave
  // the level without a pause for good, so the grant that came due under the menu has to count on
  // closing.
  EXPECT_TRUE(ui->isAllowedToChangePauseStatus) << "the start-up delay ran out while the menu was up";
}

TEST_F(LevelsMenuTest, TheOpenAutomaticallyButtonPausesAndOpensTheMenu) {
  StartWithLevels(5, "2");
  harness.StepSeconds(2.1);
  // Switched on by hand, since level 2 has no restriction of its own in this build.
  ui->accessRestrictionPanel->SetActive(true);
  harness.Step();
  TapOn("Access Restriction Panel/Button Open Automatically Levels Menu");
  // No time is stepped after the tap, so the block, the pause and the open page all have to come
  // from the tap itself.
  EXPECT_TRUE(ui->AreClicksBlocked());
  EXPECT_TRUE(ui->isGamePaused);
  EXPECT_EQ(harness.GetTime().TimeScale(), 0.0f);
  EXPECT_TRUE(PageShown(1));
  // This block lasts a full second, twice the usual half, so it is checked at 0.9 s and again at
  // 1.1 s.
  harness.StepSeconds(0.9);
  EXPECT_TRUE(ui->AreClicksBlocked()) << "a whole second's block";
  harness.StepSeconds(0.2);
  EXPECT_FALSE(ui->AreClicksBlocked());
}

// --- Episode access ---

class EpisodeAccessTest : public LevelsMenuTest {
protected:
  // Adverts and rewarded videos on, 25 levels, the second page shown with the second episode at the
  // given status.
  void ShowEpisodeTwoAt(int status) {
    // Both switches are set before the scene starts. With adverts off every episode counts as open
    // and there would be no access panel to test.
    settings->isAdEnabled = true;
    settings->isRewardedAdsInUse = true;
    StartWithLevels(25);
    // Written before the menu opens, so the second page finds this status when it is first shown.
    gameManager->episodesStatusArray[1] = status;
    TapAndSettle(kStartMenuLevels);
    while (!PageShown(2)) TapAndSettle(kNext);
  }
  // Tells an open locker by its picture, in the order of the locker numbers, so the result can be
  // compared with FirstOpen as a whole.
  std::vector<bool> OpenLockers(EpisodeAccessPanelScript* panel) {
    std::vector<bool> open;
    for (eng::SceneObject* locker : {panel->episodeLocker_1, panel->episodeLocker_2, panel->episodeLocker_3,
                                     panel->episodeLocker_4, panel->episodeLocker_5, panel->episodeLocker_6})
      open.push_back(locker->GetComponent<eng::Image>()->Picture() == panel->sprite_lockerOpened);
    return open;
  }
  // The first n of six are open: 2 gives true, true and four times false. n must not be above 6,
  // the size of the list.
  static std::vector<bool> FirstOpen(int n) {
    std::vector<bool> v(6, false);
    for (int i = 0; i < n; ++i) v[i] = true;
    return v;
  }
};

class LockedEpisodeTest : public EpisodeAccessTest, public ::testing::WithParamInterface<int> {};

TEST_P(LockedEpisodeTest, ALockedEpisodeShowsItsOpenLockersOverItsPage) {
  const int status = GetParam();
  ShowEpisodeTwoAt(status);
  EpisodeAccessPanelScript* panel = AccessPanel(2);
  ASSERT_TRUE(panel->Object().ActiveInHierarchy());
  EXPECT_EQ(panel->episodeNr, 2);
  EXPECT_EQ(OpenLockers(panel), FirstOpen(status));
  EXPECT_TRUE(panel->buttonVideoUnlockEpisode->ActiveSelf());
  EXPECT_TRUE(panel->buttonVideoUnlockEpisodeExtra->ActiveSelf());
  // Longer than the second after which a fully unlocked episode opens, so an opening started by
  // mistake would show.
  harness.StepSeconds(1.5);
  EXPECT_EQ(gameManager->episodesStatusArray[1], status) << "nothing changes by itself";
}

// The statuses that are locked for good until a video is watched. Six is left out because it opens
// the episode after a second and has its own test.
INSTANTIATE_TEST_SUITE_P(Statuses, LockedEpisodeTest, ::testing::Values(0, 1, 2, 3, 4, 5));

TEST_F(EpisodeAccessTest, AnOpenEpisodeHasNoPanel) {
  ShowEpisodeTwoAt(-1);
  EXPECT_FALSE(AccessPanel(2)->Object().ActiveSelf());
}

TEST_F(EpisodeAccessTest, WithAdvertsOffEveryEpisodeIsOpen) {
  // Starts without ShowEpisodeTwoAt, which would switch adverts on.
  StartWithLevels(25);
  gameManager->episodesStatusArray[1] = 3;
  TapAndSettle(kStartMenuLevels);
  TapAndSettle(kNext);
  ASSERT_TRUE(PageShown(2));
  EXPECT_FALSE(AccessPanel(2)->Object().ActiveSelf());
  // The episode is open because of the settings. The three lockers stay in the progress and are
  // not turned into -1.
  EXPECT_EQ(gameManager->episodesStatusArray[1], 3);
}

TEST_F(EpisodeAccessTest, SixOpenLockersFoundOnShowingOpenTheEpisodeASecondLater) {
  ShowEpisodeTwoAt(6);
  EpisodeAccessPanelScript* panel = AccessPanel(2);
  EXPECT_EQ(OpenLockers(panel), FirstOpen(6));
  EXPECT_FALSE(panel->buttonVideoUnlockEpisode->ActiveSelf());
  EXPECT_FALSE(panel->buttonVideoUnlockEpisodeExtra->ActiveSelf());
  // The second runs from the showing of the page, and ShowEpisodeTwoAt has already let 0.6 s pass.
  // That makes 0.9 s here, with the panel still up, and 1.2 s after the next step, with the
  // episode open.
  harness.StepSeconds(0.3);
  EXPECT_TRUE(panel->Object().ActiveSelf());
  harness.StepSeconds(0.3);
  EXPECT_EQ(gameManager->episodesStatusArray[1], -1);
  EXPECT_FALSE(panel->Object().ActiveSelf());
  EXPECT_TRUE(SoundAsked("FX-GAME-Bonus Sound"));
  EXPECT_EQ(SavedEpisodes().at(1), -1);
}

class UnknownEpisodeStatusTest : public EpisodeAccessTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnknownEpisodeStatusTest, AnUnknownStatusHidesThePanelAndChangesNothing) {
  const int status = GetParam();
  ShowEpisodeTwoAt(status);
  EXPECT_TRUE(Logged("Nieznana wartosc episodeNr = 2"));
  EXPECT_FALSE(AccessPanel(2)->Object().ActiveSelf());
  // A value the game does not know is left as it is, neither repaired nor turned into an open
  // episode.
  harness.StepSeconds(1.5);
  EXPECT_EQ(gameManager->episodesStatusArray[1], status);
}

// 7 and -2 lie just outside the known range of -1 to 6, and 1000 lies far from it.
INSTANTIATE_TEST_SUITE_P(Statuses, UnknownEpisodeStatusTest, ::testing::Values(7, -2, 1000));

TEST_F(EpisodeAccessTest, SixUnlockingVideosOpenTheEpisodeForGoodAndSaveEachStep) {
  ShowEpisodeTwoAt(0);
  EpisodeAccessPanelScript* panel = AccessPanel(2);
  for (int video = 1; video <= 6; ++video) {
    if (video > 1) harness.StepSeconds(1.1);  // the grant blocks touches for a second
    TapOn(PagePath(2) + "/Episode Access Panel/Access Frame/Button Video Unlock Episode");
    // The tap notes which bonus the video is for. There is no advert manager in this test, so the
    // grant is called by hand on the next line.
    EXPECT_EQ(ui->bonusTypeUsed, "Episode_Unlocking");
    ui->GrantEpisodeUnlocking();  // the video has been watched to the end
    EXPECT_EQ(gameManager->episodesStatusArray[1], video);
    // Saved after each video, so a player who leaves half way keeps the lockers opened so far.
    EXPECT_EQ(SavedEpisodes().at(1), video);
    EXPECT_EQ(OpenLockers(panel), FirstOpen(video));
  }
  EXPECT_FALSE(panel->buttonVideoUnlockEpisode->ActiveSelf());
  // The sixth locker is counted and saved as 6 first. The panel stays up for about a second so the
  // open lockers can be seen, and then the status becomes -1.
  EXPECT_TRUE(panel->Object().ActiveSelf());
  harness.StepSeconds(1.1);
  EXPECT_EQ(gameManager->episodesStatusArray[1], -1);
  EXPECT_EQ(SavedEpisodes().at(1), -1);
  EXPECT_FALSE(panel->Object().ActiveSelf());
  // A later grant cannot lock it again.
  panel->OpenLocker();
  // Counting up from -1 would give 0, an episode with all its lockers closed.
  EXPECT_EQ(gameManager->episodesStatusArray[1], -1);
}

// The advert manager of the playing scene, joined to the interface as the scene joins them.
class UnlockingByVideoTest : public EpisodeAccessTest {
protected:
  void AddAdverts() {
    // Built whole before it comes to life, as a scene file's object is.
    eng::SceneObject* ads = scene().NewDormantObject("Ads Manager", nullptr);
    ui->_adsManagerScriptRef = ads->AddComponent<AdsManagerScript>();
    ads->AddComponent<InterstitialAdsScript>();
    ads->AddComponent<RewardedAdsScript>();
    ads->AddComponent<BannerAdsScript>();
    // The manager and its three kinds of advert are all on the object by now, so they wake
    // together.
    scene().BringToLife({ads});
    harness.Step(2); // the client answers its initialisation and the loads
  }
};

TEST_F(UnlockingByVideoTest, AWatchedUnlockingVideoOpensALockerByItself) {
  ShowEpisodeTwoAt(2);
  AddAdverts();
  TapOn(PagePath(2) + "/Episode Access Panel/Access Frame/Button Video Unlock Episode");
  // The grant is not called by hand here: the tap alone has to lead through the video to the third
  // locker.
  harness.StepSeconds(0.3);
  EXPECT_TRUE(Logged("[Log Ads][Rewarded Ad] Granting bonus type : Episode_Unlocking"));
  EXPECT_EQ(gameManager->episodesStatusArray[1], 3);
  // The noted bonus is cleared after the grant, so it cannot be given a second time.
  EXPECT_EQ(ui->bonusTypeUsed, "None");
}

TEST_F(UnlockingByVideoTest, OfflineEverySecondUnlockingAttemptOpensALockerAnyway) {
  eng::AdvertSettings offline;
  offline.offline = true;
  // Set before the adverts are added, so their client is offline from its very first request.
  eng::AdvertService::Current().SetFaults(offline);
  ShowEpisodeTwoAt(2);
  AddAdverts();
  const std::string unlock = PagePath(2) + "/Episode Access Panel/Access Frame/Button Video Unlock Episode";
  TapOn(unlock);
  harness.StepSeconds(0.3);
  EXPECT_TRUE(ui->networkInfoMenuPanel->ActiveSelf());
  harness.StepSeconds(2.5); // the advert-loading picture runs to its end
  EXPECT_FALSE(ui->networkInfoMenuPanel->ActiveSelf());
  // The first failed attempt is counted but gives nothing. The second raises 2 to 3 and sets the
  // counter back to 0, so the next attempt starts a new pair.
  EXPECT_EQ(gameManager->episodesStatusArray[1], 2);
  TapOn(unlock);
  harness.StepSeconds(2.8);
  EXPECT_EQ(gameManager->episodesStatusArray[1], 3);
  EXPECT_EQ(ui->episodeUnlockingAttemptCounter, 0);
}

TEST_F(EpisodeAccessTest, TheLockerGoesToTheEpisodeTheVideoWasAskedFor) {
  ShowEpisodeTwoAt(2);
  // Episode 3 gets a different count, so a locker given to the page on show would turn its 4 into
  // 5 and be noticed.
  gameManager->episodesStatusArray[2] = 4;
  TapOn(PagePath(2) + "/Episode Access Panel/Access Frame/Button Video Unlock Episode");
  harness.StepSeconds(0.6);
  ui->LoadNextLevelMenu();  // another page is up when the video ends
  harness.StepSeconds(0.6);
  ASSERT_TRUE(PageShown(3));
  ui->GrantEpisodeUnlocking();
  EXPECT_EQ(gameManager->episodesStatusArray[1], 3);
  EXPECT_EQ(gameManager->episodesStatusArray[2], 4);
}

TEST_F(EpisodeAccessTest, NoLockerOpensBeyondTheSixth) {
  ShowEpisodeTwoAt(6);
  // Called before the second is over, while the status is still 6 and has not yet become -1.
  AccessPanel(2)->OpenLocker();
  EXPECT_EQ(gameManager->episodesStatusArray[1], 6) << "a seventh locker does not exist";
}

struct CoverCase {
  const char* level;
  bool uncovered;
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << "level " << c.level; }

class UncoverTest : public EpisodeAccessTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(UncoverTest, OpeningAnEpisodeUncoversOnlyALevelOfThatEpisode) {
  const CoverCase& c = GetParam();
  // Set up by hand instead of through ShowEpisodeTwoAt, because this test starts inside a level
  // and not at the start menu.
  settings->isAdEnabled = true;
  settings->isRewardedAdsInUse = true;
  StartWithLevels(25, c.level);
  // Five lockers are open, so the single video below opens the sixth and with it the episode.
  gameManager->episodesStatusArray[1] = 5;
  harness.StepSeconds(2.1);
  TapOn("Level UI Panel/Button Pause");
  harness.StepSeconds(0.6);
  TapAndSettle(kPauseMenuLevels);
  ui->accessRestrictionPanel->SetActive(true);  // the level's cover, under the menu
  while (!PageShown(2)) TapAndSettle(kNext);
  TapOn(PagePath(2) + "/Episode Access Panel/Access Frame/Button Video Unlock Episode");
  ui->GrantEpisodeUnlocking();
  harness.StepSeconds(1.2);
  EXPECT_EQ(gameManager->episodesStatusArray[1], -1);
  // Level 13 belongs to episode 2 and loses its cover. Level 3 belongs to episode 1, so its cover
  // has to stay.
  EXPECT_EQ(ui->accessRestrictionPanel->ActiveSelf(), !c.uncovered);
}

INSTANTIATE_TEST_SUITE_P(Levels, UncoverTest, ::testing::Values(CoverCase{"3", false}, CoverCase{"13", true}));

// --- Names that do not fit ---

class MisnamedMenuPartsTest : public LevelsMenuTest {
protected:
  // A page of the given name under the container, with one level button of the given name.
  eng::SceneObject* AddPage(const std::string& pageName, const std::string& buttonName) {
    // Made under the switched-off container, so nothing is created before it has its name.
    ui->levelsMenusContainer->SetActive(false);
    eng::SceneObject* page =
        eng::Prefabs::Instantiate(scene(), "Prefabs/_Mandatory Elements/_UI Widgets/Levels Menu Page", &ui->levelsMenusContainer->GetTransform());
    page->SetName(pageName);
    // Kept off while the button is added and renamed, since a button takes its level from its
    // name.
    page->SetActive(false);
    eng::SceneObject* button = eng::Prefabs::Instantiate(scene(), "Prefabs/_Mandatory Elements/_UI Widgets/Level Icon Button",
                                                         &page->FindChild("Level Buttons")->GetTransform());
    button->SetName(buttonName);
    page->SetActive(false);
    ui->levelsMenusContainer->SetActive(true);
    // The page comes back switched off, so the caller decides when it is first shown, and the
    // caller also destroys it.
    return page;
  }
  // Counts over the whole log of the test, not just the latest lines, so two cases must not look
  // for texts that contain each other. The closing quote after the name keeps "Level Icon" apart
  // from "Level Icon 99".
  int ErrorsMentioning(const std::string& text) {
    int n = 0;
    for (const auto& line : harness.Logs().Lines())
      if (line.level == eng::LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(MisnamedMenuPartsTest, AButtonOrPanelWhoseNameGivesNoUsableNumberIsSwitchedOffWithOneLine) {
  settings->isAdEnabled = true;
  StartWithLevels(5);
  // The pages lie under this panel, so switching one on has no effect in the scene while the panel
  // is off.
  ui->levelsMenusPanel->SetActive(true);
  struct Case {
    std::string page, button, logged;
    bool panelOff;
  };
  // A button without a number, a level the build does not have, a page without a number, an
  // episode that does not exist, and a number too large for a 32-bit int. In the first two the
  // page's name is sound and just the button goes; in the others the access panel goes.
  const Case cases[] = {
      {"Levels Menu (1)", "Level Icon", "\"Level Icon\" is switched off", false},
      {"Levels Menu (1)", "Level Icon 99", "\"Level Icon 99\" is switched off", false},
      {"Levels Menu", "Level Icon 1", "panel under \"Levels Menu\" is switched off", true},
      {"Levels Menu (2000)", "Level Icon 1", "episode 2000 is not among", true},
      {"Levels Menu (99999999999)", "Level Icon 1", "panel under \"Levels Menu (99999999999)\" is switched off", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page + " / " + c.button);
    eng::SceneObject* page = AddPage(c.page, c.button);
    gameManager->episodesStatusArray[0] = 3;
    // Shown twice, because the fault must be reported the first time and not repeated on the
    // second showing.
    for (int shown = 0; shown < 2; ++shown) {
      page->SetActive(true);
      harness.Step();
      page->SetActive(false);
    }
    EXPECT_EQ(ErrorsMentioning(c.logged), 1) << "said once";
    if (c.panelOff) {
      EXPECT_FALSE(page->FindChild("Episode Access Panel")->ActiveSelf());
    }
    if (c.button != "Level Icon 1") {
      EXPECT_FALSE(page->FindChild("Level Buttons/" + c.button)->ActiveSelf());
    }
    // Removed before the next case, as two of them use the same page name. The frame after it lets
    // the removal take effect.
    scene().Destroy(page);
    harness.Step();
  }
}

} // namespace

namespace {

// The start button plays the frontier level even when its episode is locked: the level then starts
// under its access cover, whose levels button leads to the episode's lockers.
TEST_F(LevelsMenuTest, TheStartButtonPlaysTheFrontierEvenInALockedEpisode) {
  // With adverts off every episode counts as open, and the assertion below would not hold.
  settings->isAdEnabled = true;
  StartWithLevels(25);
  gameManager->levelsStatusArray.assign(25, 3);
  // Index 20 is level 21, open but not yet beaten, and index 21 is level 22, still locked. That
  // makes 21 the frontier, and it is the first level of episode 3.
  gameManager->levelsStatusArray[20] = 4;
  gameManager->levelsStatusArray[21] = 0;
  // Makes sure the episode really is locked, as the test would prove nothing with an open one.
  ASSERT_FALSE(gameManager->CheckIsLevelFromEpisodeWithAccess(gameManager->GetEpisodeNrForGivenLevel(21)));
  TapOn("Start Menu Panel/Buttons Panel Start/Button Start Game");
  EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "21");
}

} // namespace
