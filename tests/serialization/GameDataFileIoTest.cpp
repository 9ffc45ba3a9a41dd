/*
 * Takes save records through real files in a scratch folder and checks what writing and reading
 * report. WriteToFile returns an empty string on success and an error text otherwise. ReadFromFile
 * tells apart a file that could not be opened from one that opened but held no valid record.
 */
#include "SaveFileFixtures.h"
#include "ScratchFolder.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class GameDataFileIo : public ::testing::Test {
protected:
  fs::path SaveFile() const { return folder_ / "GameData.dat"; }
  ScratchFolder scratch_{"gamedata"};
  fs::path folder_ = scratch_.Path();
};

TEST_F(GameDataFileIo, ASavedRecordLoadsBackUnchanged) {
  GameDataScript record = RecordFromJson(ReadSaveFixtureJson("mid_game.json"));
  ASSERT_EQ(record.WriteToFile(SaveFile()), "");
  GameDataFileLoad load = GameDataScript::ReadFromFile(SaveFile());
  EXPECT_TRUE(load.fileOpened);
  EXPECT_EQ(load.record, record);
  EXPECT_EQ(load.error, "");
}

TEST_F(GameDataFileIo, AMissingFileIsNotOpened) {
  GameDataFileLoad load = GameDataScript::ReadFromFile(SaveFile());
  EXPECT_FALSE(load.fileOpened);
  EXPECT_FALSE(load.record.has_value());
  EXPECT_NE(load.error.find("GameData.dat"), std::string::npos) << load.error;
}

TEST_F(GameDataFileIo, ADamagedFileIsOpenedButHoldsNoRecord) {
  // The scratch folder holds no save yet, which matters because copy_file fails when its target
  // already exists.
  fs::copy_file(SaveFixturePath("truncated.dat"), SaveFile());
  GameDataFileLoad load = GameDataScript::ReadFromFile(SaveFile());
  EXPECT_TRUE(load.fileOpened);
  EXPECT_FALSE(load.record.has_value());
  EXPECT_EQ(load.error, SaveFile().string() + ": End of Stream encountered before parsing was completed.");
}

TEST_F(GameDataFileIo, ADamagedSaveIsReplacedByAValidOne) {
  fs::copy_file(SaveFixturePath("garbage.dat"), SaveFile());
  ASSERT_FALSE(GameDataScript::ReadFromFile(SaveFile()).record.has_value());
  ASSERT_EQ(NewPlayerRecord().WriteToFile(SaveFile()), "");
  // Compares raw bytes with the fixture, so the whole encoding must match and nothing of the
  // damaged file may remain.
  EXPECT_EQ(eng::ReadWholeFile(SaveFile()).bytes, ReadSaveFixture("new_player.dat"));
}

// Saving does not create the folder; the system's own reason has to reach the caller's text.
TEST_F(GameDataFileIo, ASaveIntoAMissingFolderReportsWhy) {
  std::string error = NewPlayerRecord().WriteToFile(folder_ / "gone" / "GameData.dat");
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

} // namespace
