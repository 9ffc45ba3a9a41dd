/*
 * Checks how a save file that cannot be used is moved aside and how a failed read is classified.
 * The fixture gives the tests a scratch folder with a save path inside it and fixes the time zone
 * to UTC. The tests put a file, a folder or nothing at that path, call the engine function and
 * then look at what the folder holds. A fixed moment is passed in, so the names with a time in
 * them can be compared exactly.
 */
#include "ScratchFolder.h"
#include "engine/platform/UnreadableFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

// 25 December 2026, 08:15:30 in the time zone the test sets (UTC).
std::chrono::system_clock::time_point ChristmasMorning() {
  return std::chrono::system_clock::from_time_t(1798186530);
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UnreadableFileTest : public ::testing::Test {
protected:
  // Copies TZ into a string before setenv, which may invalidate the pointer getenv returned.
  // hadTz_ tells an unset variable from one set to an empty text, so TearDown can restore either.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    if (tz) savedTz_ = tz;
    hadTz_ = tz != nullptr;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  void TearDown() override {
    if (hadTz_) ::setenv("TZ", savedTz_.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
  std::set<std::string> FolderContents() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename().string());
    return names;
  }
  // These three members are initialised in the order they are declared, each from the one before
  // it, so their order must stay.
  ScratchFolder scratch_{"unreadable"};
  fs::path folder_ = scratch_.Path();
  fs::path save_ = folder_ / "GameData.dat";
  std::string savedTz_;
  bool hadTz_ = false;
};

TEST_F(UnreadableFileTest, AnUnusableFileIsMovedAsideUnderItsTimeAndNothingSetAsideIsEverOverwritten) {
  const char* const expected[] = {"GameData.dat.unreadable-20261225-081530", "GameData.dat.unreadable-20261225-081530-2",
                                  "GameData.dat.unreadable-20261225-081530-3"};
  for (int round = 0; round < 3; ++round) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is moved.
    std::ofstream(save_) << "damaged save " << round;
    eng::SetAsideResult moved = eng::SetAsideUnreadableFile(save_, ChristmasMorning());
    ASSERT_TRUE(moved.ok) << moved.error;
    // All three rounds use the same second: the first takes the plain name, the next two get -2
    // and -3.
    EXPECT_EQ(moved.movedTo, folder_ / expected[round]);
    EXPECT_FALSE(fs::exists(save_));
  }
  // Comparing the whole set also catches stray files left beside the three expected ones.
  EXPECT_EQ(FolderContents(), (std::set<std::string>{expected[0], expected[1], expected[2]}));
  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(ReadText(folder_ / expected[round]), "damaged save " + std::to_string(round));
}

TEST_F(UnreadableFileTest, AFolderStandingWhereTheFileShouldBeIsMovedAsideWhole) {
  fs::create_directory(save_);
  std::ofstream(save_ / "inside") << "kept";
  eng::SetAsideResult moved = eng::SetAsideUnreadableFile(save_, ChristmasMorning());
  ASSERT_TRUE(moved.ok) << moved.error;
  EXPECT_TRUE(fs::is_directory(moved.movedTo));
  EXPECT_EQ(ReadText(moved.movedTo / "inside"), "kept");
  EXPECT_FALSE(fs::exists(save_));
}

TEST_F(UnreadableFileTest, NothingToMoveIsAOneLineError) {
  eng::SetAsideResult moved = eng::SetAsideUnreadableFile(save_, ChristmasMorning());
  EXPECT_FALSE(moved.ok);
  EXPECT_EQ(moved.error, "Could not move " + save_.string() + " aside: No such file or directory");
  EXPECT_TRUE(FolderContents().empty());
}

TEST_F(UnreadableFileTest, AFailedReadIsAbsentDeniedOrUnreadable) {
  eng::FileReadResult absent = eng::ReadWholeFile(save_);
  EXPECT_EQ(eng::ClassifyFailedRead(absent), eng::FailedFileKind::Absent);
  fs::create_directory(save_);
  EXPECT_EQ(eng::ClassifyFailedRead(eng::ReadWholeFile(save_)), eng::FailedFileKind::Unreadable);
  // Clears the empty folder away so that a plain file can be created under the same name.
  fs::remove(save_);
  std::ofstream(save_) << "far too long for its limit";
  EXPECT_EQ(eng::ClassifyFailedRead(eng::ReadWholeFile(save_, 4)), eng::FailedFileKind::Unreadable);
  eng::FileReadResult denied;
  // Sets the flag by hand, since a real refusal depends on the user running the test: root can
  // read files whatever their mode.
  denied.denied = true;
  EXPECT_EQ(eng::ClassifyFailedRead(denied), eng::FailedFileKind::Denied);
}

} // namespace
