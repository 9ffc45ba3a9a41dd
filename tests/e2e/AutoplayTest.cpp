#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "GameDataScript.h"
#include "engine/platform/AtomicFile.h"

namespace {

// Runs the program (under a launcher such as `timeout`, when given) and returns what it printed on
// standard output (and its log, when asked).
std::string RunProgram(const std::string& arguments, int& exitCode, bool withLog = false,
                       const std::string& launcher = "") {
  std::string command = launcher + std::string(CRUMBTRAIL_BINARY_DIR) + "/app/crumbtrail " + arguments +
                        (withLog ? " 2>&1" : " 2>/dev/null");
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  int status = pclose(pipe);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

TEST(Autoplay, TheBuiltInPlayerFinishesTheFirstFiveLevelsInTurnAndTheSaveHoldsThem) {
  auto dataDir = std::filesystem::temp_directory_path() / ("crumbtrail-e2e-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  const std::regex result(R"(result: level=(\d+) status=(\S+) cheese=(\d+) caught=(\d+) points=(\d+) total=(\d+) frames=(\d+) game_seconds=([\d.]+))");
  for (int level = 1; level <= 5; ++level) {
    int code = -1;
    std::string out = RunProgram("--headless --autoplay --level " + std::to_string(level) +
                              " --fixed-dt 0.0166667 --seconds 400 --data-dir " + dataDir.string(),
                          code);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, result)) << out;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(m[1].str(), std::to_string(level));
    EXPECT_EQ(m[2].str(), "Succeded") << "level " << level << ": " << out;
    int cheese = std::stoi(m[3].str());
    EXPECT_GE(cheese, 1);
    EXPECT_LE(cheese, 3);
  }
  auto file = eng::ReadWholeFile(dataDir / "GameData.dat");
  ASSERT_TRUE(file.ok);
  auto record = GameDataScript::Decode(file.bytes);
  ASSERT_TRUE(record && record->_levelsStatusArrayData);
  const auto& levels = *record->_levelsStatusArrayData;
  ASSERT_EQ(levels.size(), 30u) << "one entry per level of the build";
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_GE(levels[i], 1) << "every level played is completed";
    EXPECT_LE(levels[i], 3);
  }
  EXPECT_EQ(levels[5], 4) << "the next level is open";
  EXPECT_EQ(levels[6], 0) << "and nothing after it";
  std::filesystem::remove_all(dataDir);
}

TEST(Autoplay, ABadOptionIsOneLineAndExitCodeTwo) {
  int code = -1;
  RunProgram("--level nine", code);
  EXPECT_EQ(code, 2);
}

} // namespace

namespace {

TEST(Autoplay, TheBuiltInPlayerGetsPastTheCatsUnseenWhileABlindOneIsCaught) {
  const std::regex result(R"(status=(\S+) cheese=(\d+) caught=(\d+))");
  int blindCaught = 0;
  for (int level : {6, 7}) {
    for (int seed : {1, 2}) {
      for (bool blind : {false, true}) {
        auto dataDir = std::filesystem::temp_directory_path() /
                       ("crumbtrail-e2e-cats-" + std::to_string(::getpid()) + "-" + std::to_string(level) + std::to_string(seed));
        std::filesystem::remove_all(dataDir);
        int code = -1;
        std::string out = RunProgram(std::string("--headless ") + (blind ? "--autoplay-blind" : "--autoplay") +
                                         " --level " + std::to_string(level) + " --seed " + std::to_string(seed) +
                                         " --fixed-dt 0.0166667 --seconds 600 --data-dir " + dataDir.string(),
                                     code);
        std::filesystem::remove_all(dataDir);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(out, m, result)) << out;
        if (blind) {
          blindCaught += std::stoi(m[3].str()) > 0;
        } else {
          EXPECT_EQ(m[1].str(), "Succeded") << "level " << level << " seed " << seed << ": " << out;
          EXPECT_EQ(m[3].str(), "0") << "level " << level << " seed " << seed;
        }
      }
    }
  }
  EXPECT_GE(blindCaught, 2) << "a player that pays no heed to cats is caught";
}

} // namespace

namespace {

// One autoplayed run of a level from a fresh data folder: what the program printed, with its log.
std::string PlayLevel(int level, int seed, bool blind, const std::string& name) {
  auto dataDir = std::filesystem::temp_directory_path() /
                 ("crumbtrail-e2e-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
  std::filesystem::remove_all(dataDir);
  int code = -1;
  std::string out = RunProgram(std::string("--headless ") + (blind ? "--autoplay-blind" : "--autoplay") + " --level " +
                                   std::to_string(level) + " --seed " + std::to_string(seed) +
                                   " --fixed-dt 0.0166667 --seconds 600 --log-level info --data-dir " + dataDir.string(),
                               code, true);
  std::filesystem::remove_all(dataDir);
  return out;
}

// Level 8 walls its cat into the one room between the start and the finish: the built-in player
// gets by only by pushing the food or the ball of wool into the cat's way, and goes on once the
// cat eats or is tangled; a player that pays no heed to the cat walks into it.
TEST(Autoplay, WhereACatWatchesTheOnlyWayTheBuiltInPlayerPushesAThingIntoItsWayAndGoesOnWhileItIsBusy) {
  const std::regex result(R"(status=(\S+) cheese=(\d+) caught=(\d+))");
  int blindCaught = 0;
  for (int seed : {1, 2, 3}) {
    for (bool blind : {false, true}) {
      std::string out = PlayLevel(8, seed, blind, "bait");
      std::smatch m;
      ASSERT_TRUE(std::regex_search(out, m, result)) << out;
      if (blind) {
        blindCaught += std::stoi(m[3].str()) > 0;
        continue;
      }
      EXPECT_EQ(m[1].str(), "Succeded") << "seed " << seed << ": " << out;
      EXPECT_EQ(m[3].str(), "0") << "seed " << seed;
      size_t pushes = out.find("a cat watches the way on; it pushes a thing into the cat's way");
      size_t busy = out.find("Autoplay: the cat is busy (");
      size_t end = out.find("Autoplay: the level ended with status Succeded");
      ASSERT_NE(pushes, std::string::npos) << "seed " << seed << ": the way was never blocked";
      ASSERT_NE(busy, std::string::npos) << "seed " << seed << ": no cat took a thing";
      EXPECT_LT(pushes, busy);
      EXPECT_LT(busy, end) << "the mouse got past only once the cat was busy";
    }
  }
  EXPECT_GE(blindCaught, 2) << "the cat does block the way";
}

// On level 25 at seed 12 a push the built-in player planned ended at once, and planning afresh chose
// the same push again in the same frame, for ever: the run never ended. A push planned afresh that
// ends at once again waits for the next frame, so the run ends with its result line.
TEST(Autoplay, APushThatEndsAsSoonAsItIsPlannedAgainDoesNotHoldTheFrameForEver) {
  auto dataDir = std::filesystem::temp_directory_path() / ("crumbtrail-e2e-push-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  int code = -1;
  // The kill after two minutes of real time keeps a relapse from stalling the whole suite.
  std::string out = RunProgram("--headless --autoplay --level 25 --seed 12 --fixed-dt 0.0166667 --seconds 600"
                               " --log-level none --data-dir " + dataDir.string(),
                               code, false, "timeout -s KILL 120 ");
  std::filesystem::remove_all(dataDir);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("result: level=25"), std::string::npos) << out;
}

// The teaching levels past level 8, each played as shipped: level 9's only way up is a door a mouse
// trap shuts, so the built-in player shoves the box below it into the trap and walks over the
// snapped trap; on level 10 a cat watches the one room between start and finish, and the player
// pushes a dizzying thing or the battery into its way and slips by while the cat is dizzy. Each
// step shows in the log in this order, the level ends with no catch, and a player blind to the cats
// is caught now and then (how often is the sweep's to count).
TEST(Autoplay, TheBuiltInPlayerSpringsLevel9sTrapWithTheBoxAndMakesLevel10sCatDizzy) {
  struct Case {
    int level;
    std::vector<std::string> stepsInOrder;
  };
  const std::regex result(R"(status=(\S+) cheese=(\d+) caught=(\d+))");
  for (const Case& c : {Case{9,
                             {"Autoplay: an open trap shuts the way on; it pushes a box into the trap",
                              "Autoplay: the trap snapped on the box; it goes on over it",
                              "Autoplay: the level ended with status Succeded"}},
                        Case{10,
                             {"Autoplay: a cat watches the way on; it pushes a thing into the cat's way",
                              "Autoplay: the cat is busy (Dizzy)", "Autoplay: the level ended with status Succeded"}}}) {
    int blindCaught = 0;
    for (int seed : {1, 2, 3, 4, 5, 6}) {
      for (bool blind : {false, true}) {
        // Three runs show the way through; a blind player is given six to meet a cat.
        if (!blind && seed > 3) continue;
        SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(seed) + (blind ? " blind" : ""));
        std::string out = PlayLevel(c.level, seed, blind, "teach");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(out, m, result)) << out;
        if (blind) {
          blindCaught += std::stoi(m[3].str()) > 0;
          continue;
        }
        EXPECT_EQ(m[1].str(), "Succeded") << out;
        EXPECT_EQ(m[3].str(), "0");
        size_t after = 0;
        for (const std::string& step : c.stepsInOrder) {
          size_t at = out.find(step, after);
          ASSERT_NE(at, std::string::npos) << "missing or out of order: " << step << "\n" << out;
          after = at + step.size();
        }
      }
    }
    EXPECT_GE(blindCaught, 2) << "level " << c.level << ": the cats do guard the way";
  }
}

} // namespace

namespace {

// A saved game whose player has no stored life and whose first episode still lacks `missing`
// lockers: the shipped progress rules lock later episodes this way (episode 3 is one video short).
std::filesystem::path SaveWithLockedFirstEpisode(const std::string& name, int lockersOpened) {
  auto dataDir = std::filesystem::temp_directory_path() / ("crumbtrail-e2e-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  GameDataScript record;
  record._levelsStatusArrayData = std::vector<int32_t>(10, 0);
  (*record._levelsStatusArrayData)[0] = 4;
  record._episodesStatusArrayData = std::vector<int32_t>(GameDataScript::kEpisodesCount, 0);
  (*record._episodesStatusArrayData)[0] = lockersOpened;
  (*record._episodesStatusArrayData)[1] = -1;
  record._playerLivesCounter = 0;
  record._controlsRunningBuffor = 0.8f;
  record._musicVolume = 1.0f;
  record._soundEffectsVolume = 1.0f;
  EXPECT_EQ(record.WriteToFile(dataDir / "GameData.dat"), "");
  return dataDir;
}

// On a level of a locked episode the built-in player does what a person would: it taps the cover's
// way to the levels menu, watches the unlocking videos on the episode's access panel until the
// episode opens, goes back to the level from its button and plays it.
TEST(Autoplay, OnALockedLevelTheBuiltInPlayerWatchesTheUnlockingVideosThenPlaysTheLevel) {
  for (int lockersOpened : {5, 4}) {
    auto dataDir = SaveWithLockedFirstEpisode("locked", lockersOpened);
    int code = -1;
    std::string out = RunProgram("--headless --autoplay --level 1 --seed 1 --fixed-dt 0.0166667 --seconds 300 "
                                 "--log-level info --data-dir " + dataDir.string(),
                                 code, true);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(result: level=1 status=(\S+) cheese=\d+ caught=(\d+))"))) << out;
    EXPECT_EQ(m[1].str(), "Succeded") << out;
    size_t menu = out.find("Autoplay: the episode is locked; it opens the levels menu");
    size_t started = out.find("Autoplay: the episode is open; it goes back to level 1");
    ASSERT_NE(menu, std::string::npos) << out;
    ASSERT_NE(started, std::string::npos) << out;
    size_t videos = 0;
    for (size_t at = out.find("it watches a video to open a locker"); at != std::string::npos && at < started;
         at = out.find("it watches a video to open a locker", at + 1))
      ++videos;
    EXPECT_EQ(videos, static_cast<size_t>(6 - lockersOpened)) << "one video per locker still shut";
    EXPECT_LT(menu, started);
    EXPECT_NE(out.find("Autoplay: the level ended with status Succeded", started), std::string::npos)
        << "the level is played after it opened";
    auto file = eng::ReadWholeFile(dataDir / "GameData.dat");
    ASSERT_TRUE(file.ok);
    auto record = GameDataScript::Decode(file.bytes);
    ASSERT_TRUE(record && record->_episodesStatusArrayData);
    EXPECT_EQ((*record->_episodesStatusArrayData)[0], -1) << "the episode is open for good";
    EXPECT_GE((*record->_levelsStatusArrayData)[0], 1) << "and its level is completed";
    std::filesystem::remove_all(dataDir);
  }
}

// Caught with no stored life, the built-in player watches the video that saves the mouse; the run's
// closing line still counts that catch, so a rescued run is never counted as finished.
TEST(Autoplay, AVideoThatSavesTheMouseIsCountedAsACatch) {
  bool rescued = false;
  for (int seed = 1; seed <= 4 && !rescued; ++seed) {
    auto dataDir = SaveWithLockedFirstEpisode("rescue", -1);
    int code = -1;
    std::string out = RunProgram("--headless --autoplay-blind --level 6 --seed " + std::to_string(seed) +
                                     " --fixed-dt 0.0166667 --seconds 300 --log-level info --data-dir " + dataDir.string(),
                                 code, true);
    std::filesystem::remove_all(dataDir);
    size_t video = out.find("Autoplay: caught; it watches a video to save the mouse");
    if (video == std::string::npos) continue;
    rescued = true;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(result: level=6 status=(\S+) cheese=\d+ caught=(\d+))"))) << out;
    EXPECT_GE(std::stoi(m[2].str()), 1) << out;
    EXPECT_EQ(out.find("Autoplay: the level ended", video) == std::string::npos, false) << "it played on to the end";
  }
  EXPECT_TRUE(rescued) << "a blind mouse with no stored life is caught on level 6 and saved by a video";
}

size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Caught with no stored life where no video can be had, the built-in player asks for the video
// twice, then gives the mouse up with the panel's other button and the run ends with the game over.
TEST(Autoplay, WhenNoRescueVideoCanBeHadTheBuiltInPlayerAsksTwiceThenGivesTheMouseUp) {
  for (const std::string fault : {"--adverts-offline", "--adverts-show-failure INTERNAL_ERROR"}) {
    SCOPED_TRACE(fault);
    bool caught = false;
    for (int seed = 1; seed <= 4 && !caught; ++seed) {
      auto dataDir = SaveWithLockedFirstEpisode("no-video", -1);
      int code = -1;
      std::string out = RunProgram("--headless --autoplay-blind --level 6 --seed " + std::to_string(seed) + " " + fault +
                                       " --fixed-dt 0.0166667 --seconds 300 --log-level info --data-dir " + dataDir.string(),
                                   code, true);
      std::filesystem::remove_all(dataDir);
      if (out.find("Autoplay: caught; it watches a video to save the mouse") == std::string::npos) continue;
      caught = true;
      EXPECT_EQ(CountOf(out, "Autoplay: caught; it watches a video to save the mouse"), 2u) << out;
      EXPECT_EQ(CountOf(out, "Autoplay: no video can be had; it gives the mouse up"), 1u) << out;
      EXPECT_EQ(CountOf(out, "ALREADY_SHOWING"), 0u) << out;
      // Once as the level starts and once a press, never once a frame.
      EXPECT_LE(CountOf(out, "[Log Ads][AdsManager] Ads initialization failed"), 3u) << out;
      std::smatch m;
      ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(result: level=6 status=(\S+) cheese=\d+ caught=(\d+))"))) << out;
      EXPECT_EQ(m[1].str(), "GameOver") << out;
    }
    EXPECT_TRUE(caught) << "a blind mouse with no stored life is caught on level 6";
  }
}

} // namespace

namespace {

// The sweep's counts: a run that ends "Succeded" after the mouse was caught and saved is not a finish.
TEST(Autoplay, TheSweepCountsARescuedRunAsCaughtAndNotFinished) {
  auto dir = std::filesystem::temp_directory_path() / ("crumbtrail-sweep-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto game = dir / "game";
  {
    std::ofstream fake(game);
    // Seed 1 is saved by a video and goes on to the finish; seed 2 is never caught; seed 3 is caught for good.
    fake << "#!/bin/sh\nseed=0\nwhile [ $# -gt 0 ]; do [ \"$1\" = --seed ] && seed=$2; shift; done\n"
            "case $seed in\n"
            " 1) echo 'result: level=6 status=Succeded cheese=2 caught=1 points=256 total=0 frames=9 game_seconds=50.0';;\n"
            " 2) echo 'result: level=6 status=Succeded cheese=2 caught=0 points=256 total=0 frames=9 game_seconds=40.0';;\n"
            " *) echo 'result: level=6 status=Play cheese=0 caught=1 points=0 total=0 frames=9 game_seconds=20.0';;\n"
            "esac\n";
  }
  std::filesystem::permissions(game, std::filesystem::perms::owner_all);
  int code = -1;
  std::string command = "CRUMBTRAIL_GAME=" + game.string() + " SWEEP_JOBS=1 bash " + CRUMBTRAIL_TESTS_DIR +
                        "/../scripts/autoplay-sweep 6 3";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  code = pclose(pipe);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(code, 0) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(aware\s+6\s+1/3\s+2/3)"))) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(blind\s+6\s+1/3\s+2/3)"))) << out;
}

} // namespace

namespace {

// The whole game as a player meets it: every level in turn on one data folder, the third episode
// opened on the way by its unlocking videos, and the saved file at the end holding every level.
TEST(Autoplay, TheBuiltInPlayerPlaysTheWholeGameInOrderAndTheSaveHoldsEveryLevel) {
  constexpr int kLevels = 30;
  auto dataDir = std::filesystem::temp_directory_path() / ("crumbtrail-e2e-game-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  const std::regex result(R"(result: level=(\d+) status=(\S+) cheese=(\d+))");
  for (int level = 1; level <= kLevels; ++level) {
    int code = -1;
    std::string out = RunProgram("--headless --autoplay --level " + std::to_string(level) +
                                     " --seed 1 --fixed-dt 0.0166667 --seconds 600 --data-dir " + dataDir.string(),
                                 code);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, result)) << "level " << level << ": " << out;
    EXPECT_EQ(code, 0);
    ASSERT_EQ(m[2].str(), "Succeded") << "level " << level << ": " << out;
  }
  auto file = eng::ReadWholeFile(dataDir / "GameData.dat");
  ASSERT_TRUE(file.ok);
  auto record = GameDataScript::Decode(file.bytes);
  ASSERT_TRUE(record && record->_levelsStatusArrayData && record->_episodesStatusArrayData);
  const auto& levels = *record->_levelsStatusArrayData;
  ASSERT_EQ(levels.size(), static_cast<size_t>(kLevels));
  for (int i = 0; i < kLevels; ++i) {
    EXPECT_GE(levels[static_cast<size_t>(i)], 1) << "level " << i + 1 << " is completed";
    EXPECT_LE(levels[static_cast<size_t>(i)], 3) << "level " << i + 1;
  }
  const auto& episodes = *record->_episodesStatusArrayData;
  ASSERT_GE(episodes.size(), 4u);
  EXPECT_EQ(episodes[2], -1) << "the third episode was opened on the way";
  EXPECT_EQ(episodes[3], 4) << "the fourth is as a new player finds it";
  std::filesystem::remove_all(dataDir);
}

} // namespace

namespace {

// A new player's levels of the third episode are locked twice over: the episode behind its access
// panel, and the level itself not yet open. Started there out of turn, the built-in player opens
// the episode with the unlocking video, goes back from the levels menu and plays the level.
TEST(Autoplay, ALevelOfTheLockedEpisodeStartedOutOfTurnIsPlayedOnceTheEpisodeIsOpened) {
  auto dataDir = std::filesystem::temp_directory_path() / ("crumbtrail-e2e-locked-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  int code = -1;
  std::string out = RunProgram("--headless --autoplay --level 21 --seed 1 --fixed-dt 0.0166667 --seconds 600 --data-dir " +
                                   dataDir.string(),
                               code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("result: level=21 status=Succeded "), std::string::npos) << out;
  auto file = eng::ReadWholeFile(dataDir / "GameData.dat");
  ASSERT_TRUE(file.ok);
  auto record = GameDataScript::Decode(file.bytes);
  ASSERT_TRUE(record && record->_episodesStatusArrayData && record->_episodesStatusArrayData->size() > 2);
  EXPECT_EQ((*record->_episodesStatusArrayData)[2], -1);
  std::filesystem::remove_all(dataDir);
}

} // namespace
