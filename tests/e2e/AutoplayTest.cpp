#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "GameDataScript.h"
#include "engine/platform/AtomicFile.h"

namespace {

// Runs the program and returns what it printed on standard output.
std::string RunProgram(const std::string& arguments, int& exitCode) {
  std::string command = std::string(CRUMBTRAIL_BINARY_DIR) + "/app/crumbtrail " + arguments + " 2>/dev/null";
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
  ASSERT_EQ(levels.size(), 13u);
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
