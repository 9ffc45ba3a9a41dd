/*
 * Checks how the game manager loads and saves the player's file, from a first run through stored,
 * damaged, oversized and unopenable files. Creating a manager loads the file and saves at once, so
 * tests prepare the file first and then inspect the manager, the log and what is now on disk.
 * Files that cannot be used are moved aside and a new one is started; files that cannot be opened
 * or moved stay untouched, and play goes on from memory. Several values are static and outlive a
 * manager, so the fixtures reset them after each test.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AdsScripts/InterstitialAdsScript.h"
#include "GameDataScript.h"
#include "GameFixture.h"
#include "engine/platform/AtomicFile.h"

namespace {

using gametest::GameFixture;

// Reads a stored sample save. A missing sample is reported by name, but the test runs on with
// whatever bytes came back.
std::vector<uint8_t> Fixture(const std::string& name) {
  auto file = eng::ReadWholeFile(std::string(CRUMBTRAIL_SHARED_DIR) + "/fixtures/save-files/" + name);
  EXPECT_TRUE(file.ok) << name;
  return file.bytes;
}

// Creates the folder if needed, since a save may be written before any manager has run. The stream
// is a temporary that closes with the statement, so the file is complete when the next line reads
// it.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Decodes the file without going through a manager, so what was written is judged apart from what
// loading does with it. A failed decode is reported and gives a default record, which keeps the
// caller from reading an empty optional.
GameDataScript ReadSave(const std::filesystem::path& path) {
  auto file = eng::ReadWholeFile(path);
  EXPECT_TRUE(file.ok);
  auto record = GameDataScript::Decode(file.bytes);
  EXPECT_TRUE(record.has_value());
  return record.value_or(GameDataScript{});
}

class SavedGameTest : public GameFixture {
protected:
  // Both values are static: loading a save changes them for the whole process, and without this
  // the next test would start with them.
  void TearDown() override {
    InterstitialAdsScript::interstitialAdPauseCounter = 0;
    GameManagerScript::wasRemoveAdsPurchased = false;
    GameFixture::TearDown();
  }
};

TEST_F(SavedGameTest, FirstRunWritesANewPlayersFileAtOnce) {
  CreateManager("0");
  EXPECT_TRUE(harness.Logs().Contains("Data was not read from the disk"));
  EXPECT_TRUE(harness.Logs().Contains("NULL data gameData was read from /GameData.dat"));
  EXPECT_TRUE(harness.Logs().Contains("Data was saved to: /GameData.dat"));
  EXPECT_TRUE(harness.Logs().Contains("_dataFilePath is: " + dataDir.string() + "/GameData.dat"));
  GameDataScript saved = ReadSave(SavePath());
  // Level 1 is open and the rest are closed, as a reset leaves the array for the five levels of
  // the test settings.
  EXPECT_EQ(saved._levelsStatusArrayData, (std::vector<int32_t>{4, 0, 0, 0, 0}));
  // The array is optional in the record, because a save can hold a null there; it is asserted
  // before being dereferenced.
  ASSERT_TRUE(saved._episodesStatusArrayData);
  EXPECT_EQ(saved._episodesStatusArrayData->size(), 1000u);
  EXPECT_EQ((*saved._episodesStatusArrayData)[2], 5);
  EXPECT_EQ(saved._playerLivesCounter, 1);
  EXPECT_FLOAT_EQ(saved._controlsRunningBuffor, 0.9f);
  EXPECT_FLOAT_EQ(saved._musicVolume, 1.0f);
  EXPECT_FLOAT_EQ(saved._soundEffectsVolume, 1.0f);
  EXPECT_EQ(saved._joystickType, 0);
  EXPECT_FALSE(saved._wasGameRatedInGooglePlayStore);
  EXPECT_EQ(saved._interstitialAdPauseCounter, 0);
}

TEST_F(SavedGameTest, AFileWrittenByTheStockSerializerIsReadAndWrittenBackTheSame) {
  WriteBytes(SavePath(), Fixture("mid_game.dat"));
  // Set before creation, because loading grows a stored array that is shorter than the game's
  // level count. That would change the bytes compared at the end.
  settings->levelsAmountInGame = 30;
  auto* gm = CreateManager("0");
  EXPECT_TRUE(harness.Logs().Contains("gameData was succesfully read from /GameData.dat"));
  EXPECT_EQ(gm->playerLivesCounter, 3);
  EXPECT_TRUE(gm->wasGameRatedInGooglePlayStore);
  EXPECT_TRUE(GameManagerScript::wasRemoveAdsPurchased);
  EXPECT_EQ(gm->joystickType, 1);
  EXPECT_FLOAT_EQ(gm->controlsRunningBuffor, 0.75f);
  EXPECT_FLOAT_EQ(gm->musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(gm->soundEffectsVolume, 0.5f);
  // The counter belongs to another class, so loading also spreads values beyond the manager.
  EXPECT_EQ(InterstitialAdsScript::interstitialAdPauseCounter, 2);
  EXPECT_EQ(std::vector<int>(gm->levelsStatusArray.begin(), gm->levelsStatusArray.begin() + 12),
            (std::vector<int>{3, 2, 1, 3, 3, 2, 1, 1, 2, 3, 4, 0}));
  EXPECT_EQ(gm->episodesStatusArray[3], 6);
  // The save right after the load writes the same record back, byte for byte.
  auto written = eng::ReadWholeFile(SavePath());
  // Equality of bytes is stricter than equality of fields: it also fixes the order and form in
  // which the record is encoded.
  EXPECT_EQ(written.bytes, Fixture("mid_game.dat"));
}

TEST_F(SavedGameTest, ALongerStoredLevelArrayIsKeptAndAShorterOneGrows) {
  WriteBytes(SavePath(), Fixture("new_player.dat")); // 30 levels
  auto* gm = CreateManager("0");
  // The settings name only 5 levels, yet all 30 stored entries stay, so progress is not cut when
  // the game has fewer levels.
  EXPECT_EQ(gm->levelsStatusArray.size(), 30u);
  settings->levelsAmountInGame = 40;
  // Loads again into the same manager, now with room for 40. Index 30 is the first added level and
  // stays 0, because level 1 is still open and uncompleted.
  gm->LoadGameDataFromFile();
  EXPECT_EQ(gm->levelsStatusArray.size(), 40u);
  EXPECT_EQ(gm->levelsStatusArray[0], 4);
  EXPECT_EQ(gm->levelsStatusArray[30], 0);
}

// Pairs a bad file with whether the "not read" line is expected for it.
struct DamagedCase {
  const char* file;
  bool notReadLine;
};

TEST_F(SavedGameTest, ADamagedSaveKeepsTheDefaultsAndIsReplacedByAValidOne) {
  // other_class.dat can be parsed but holds something other than a saved game, so the "not read"
  // line is absent although the defaults apply just the same.
  const DamagedCase cases[] = {{"truncated.dat", true}, {"garbage.dat", true}, {"other_class.dat", false}};
  for (const auto& c : cases) {
    harness.Logs().Clear();
    WriteBytes(SavePath(), Fixture(c.file));
    auto* gm = CreateManager("0");
    EXPECT_EQ(harness.Logs().Contains("Data was not read from the disk"), c.notReadLine) << c.file;
    EXPECT_FALSE(harness.Logs().Contains("gameData was succesfully read from /GameData.dat")) << c.file;
    EXPECT_TRUE(harness.Logs().Contains("Variable 'playerLivesCounter' was not read from the disk, therefore = 1f as declared in class GameManagerScript")) << c.file;
    EXPECT_TRUE(harness.Logs().Contains("Variable 'interstitialAdPauseCounter' was not read from the disk, therefore = 0 as declared in class InterstitialAdsScript")) << c.file;
    EXPECT_EQ(gm->levelsStatusArray, (std::vector<int>{4, 0, 0, 0, 0})) << c.file;
    EXPECT_EQ(gm->playerLivesCounter, 1) << c.file;
    EXPECT_EQ(ReadSave(SavePath())._levelsStatusArrayData, (std::vector<int32_t>{4, 0, 0, 0, 0})) << c.file;
    // The manager is removed and a frame stepped before the next case creates its own, so no two
    // cases share one.
    harness.GetScene().Destroy(&gm->Object());
    harness.Step();
  }
}

TEST_F(SavedGameTest, ADamagedSaveLogsTheReaderReasonBesideTheNotReadLine) {
  // Each case gives the beginning of the reason; what follows the opening bracket varies with the
  // file, except in the last case, which spells it out in full.
  struct Case {
    std::vector<uint8_t> bytes;
    std::string reason;
  };
  const Case cases[] = {
      {Fixture("truncated.dat"), "End of Stream encountered before parsing was completed. ("},
      {Fixture("garbage.dat"), "The input stream is not a valid binary format. ("},
      {eng::ReadWholeFile(CRUMBTRAIL_TESTS_DIR "/serialization/data/one-class-copied-2000-times.dat").bytes,
       "The input stream is not a valid binary format. (the stream decodes to more than a stream of its size can hold)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    ASSERT_FALSE(c.bytes.empty());
    harness.Logs().Clear();
    WriteBytes(SavePath(), c.bytes);
    auto* gm = CreateManager("0");
    std::vector<std::string> lines = harness.Logs().Texts();
    auto notRead = std::find(lines.begin(), lines.end(), "Data was not read from the disk");
    // Both assertions guard the read of notRead[1]: the line must exist and must not be the last
    // one in the log.
    ASSERT_NE(notRead, lines.end());
    ASSERT_NE(notRead + 1, lines.end());
    EXPECT_EQ(notRead[1].rfind("The saved game could not be used (" + c.reason, 0), 0u) << notRead[1];
    // The reader's reason is put into one log entry, so a line break within it would split the
    // entry in two.
    EXPECT_EQ(notRead[1].find('\n'), std::string::npos);
    harness.GetScene().Destroy(&gm->Object());
    harness.Step();
  }
}

TEST_F(SavedGameTest, AFifoInPlaceOfTheSaveIsNotWaitedFor) {
  std::filesystem::create_directories(SavePath().parent_path());
  // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing does
  // so here, so a load that waited would hang the whole test run.
  ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0);
  auto* gm = CreateManager("0");
  EXPECT_TRUE(harness.Logs().Contains("Data was not read from the disk"));
  EXPECT_EQ(gm->levelsStatusArray, (std::vector<int>{4, 0, 0, 0, 0}));
  EXPECT_EQ(gm->playerLivesCounter, 1);
}

TEST_F(SavedGameTest, NullArraysAreResetAndTheRestApplied) {
  WriteBytes(SavePath(), Fixture("null_arrays.dat"));
  auto* gm = CreateManager("0");
  // Null arrays are replaced by a new player's arrays while the load as a whole still counts as
  // successful, as the log line below shows.
  EXPECT_EQ(gm->levelsStatusArray, (std::vector<int>{4, 0, 0, 0, 0}));
  EXPECT_EQ(gm->episodesStatusArray.size(), 1000u);
  EXPECT_FLOAT_EQ(gm->controlsRunningBuffor, 0.9f);
  EXPECT_TRUE(harness.Logs().Contains("gameData was succesfully read from /GameData.dat"));
}

TEST_F(SavedGameTest, ASaveIntoAnUnwritableFolderIsLoggedAndPlayGoesOn) {
  auto* gm = CreateManager("0");
  std::filesystem::path blocked = dataDir / "blocked";
  // A plain file where a folder is needed stops the save for any account, including a superuser
  // whom permission bits would not hold back.
  std::ofstream(blocked) << "a file, not a folder";
  gm->_dataFilePath = "/blocked/GameData.dat";
  harness.Logs().Clear();
  gm->SaveGameDataToFile();
  // The log was emptied just before, so this also rules out a success line beside the failure.
  ASSERT_EQ(harness.Logs().Lines().size(), 1u);
  EXPECT_EQ(harness.Logs().Lines()[0].text.rfind("Data was not saved on the disk because Exception e: ", 0), 0u);
  harness.Step(5);
  EXPECT_EQ(gm->levelsStatusArray.size(), 5u);
}

TEST_F(SavedGameTest, ASaveInterruptedBeforeItsRenameLeavesTheOldFileReadable) {
  auto* gm = CreateManager("0");
  gm->levelsStatusArray = {2, 4, 0, 0, 0};
  // Returning false ends the save after its temporary file is written and before the rename, so
  // the old file keeps its name and content.
  eng::SetBeforeRenameHookForTesting([](const std::filesystem::path&) { return false; });
  gm->SaveGameDataToFile();
  eng::SetBeforeRenameHookForTesting({});
  EXPECT_EQ(harness.Logs().Count("Data was saved to: /GameData.dat"), 1) << "only the save at creation succeeded";
  // The file still holds the record saved at creation, not the 2 and 4 set in memory.
  EXPECT_EQ(ReadSave(SavePath())._levelsStatusArrayData, (std::vector<int32_t>{4, 0, 0, 0, 0}));
}

TEST_F(SavedGameTest, AnUnchangedSaveLeavesTheFileAsItIsAndAChangedOneIsWritten) {
  auto* gm = CreateManager("0");
  int writes = 0;
  // Counts the writes that reach the rename and lets them through.
  eng::SetBeforeRenameHookForTesting([&writes](const std::filesystem::path&) { return ++writes, true; });
  harness.Logs().Clear();
  gm->SaveGameDataToFile();
  EXPECT_EQ(writes, 0) << "the file already holds this record";
  // The success line is logged even though nothing was written, so the log alone cannot tell
  // whether the file was touched.
  EXPECT_EQ(harness.Logs().Count("Data was saved to: /GameData.dat"), 1);
  gm->levelsStatusArray = {2, 4, 0, 0, 0};
  gm->SaveGameDataToFile();
  eng::SetBeforeRenameHookForTesting({});
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(harness.Logs().Count("Data was saved to: /GameData.dat"), 2);
  EXPECT_EQ(ReadSave(SavePath())._levelsStatusArrayData, (std::vector<int32_t>{2, 4, 0, 0, 0}));
}

TEST_F(SavedGameTest, UntrustedValuesAreBroughtIntoRange) {
  GameDataScript hostile;
  // Level statuses run from 0 to 4, so 9 and -3 become 0 while the 4 is kept.
  hostile._levelsStatusArrayData = std::vector<int32_t>{9, 4, -3, 0, 0};
  // Just two entries, one of them too large: the 7 becomes 0 and the array is filled up to 1000.
  hostile._episodesStatusArrayData = std::vector<int32_t>{-1, 7};
  hostile._playerLivesCounter = -4;
  // Comparisons with NaN are false, so plain clamping would let it through; the expected result is
  // the default 0.9 and not an end of the range.
  hostile._controlsRunningBuffor = std::numeric_limits<float>::quiet_NaN();
  hostile._musicVolume = 0.5f;
  hostile._soundEffectsVolume = 0.5f;
  auto bytes = hostile.Encode();
  WriteBytes(SavePath(), bytes);
  auto* gm = CreateManager("0");
  EXPECT_EQ(gm->levelsStatusArray, (std::vector<int>{0, 4, 0, 0, 0}));
  EXPECT_EQ(gm->episodesStatusArray.size(), 1000u);
  EXPECT_EQ(gm->episodesStatusArray[1], 0);
  EXPECT_EQ(gm->playerLivesCounter, 0);
  EXPECT_FLOAT_EQ(gm->controlsRunningBuffor, 0.9f);
  EXPECT_FLOAT_EQ(gm->musicVolume, 0.5f);
}

} // namespace

namespace {

using gametest::GameFixture;

// The set-aside copies beside the save, by name.
std::vector<std::filesystem::path> SetAsideCopies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> copies;
  // The name ends in eight digits, six digits and an optional further number. The pattern has to
  // match the whole file name, so the save itself and temporary files are not counted.
  const std::regex name(R"(GameData\.dat\.unreadable-\d{8}-\d{6}(-\d+)?)");
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (std::regex_match(entry.path().filename().string(), name)) copies.push_back(entry.path());
  return copies;
}

// Files are opened as an ordinary player's account would open them: the superuser, who may open
// anything, gives up that right for the file checks of this thread while this lives.
class AsOrdinaryUser {
public:
  AsOrdinaryUser() {
    // On Linux this changes the identity used for file checks of the calling thread alone. The
    // effective user stays 0, which is why the destructor can still see that it must change back.
    // For an ordinary account neither call is made.
    if (::geteuid() == 0) ::setfsuid(kNobody);
  }
  ~AsOrdinaryUser() {
    if (::geteuid() == 0) ::setfsuid(0);
  }
  // A copy would restore the superuser's rights when it died, while the first object still relied
  // on them being given up.
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
  static constexpr uid_t kNobody = 65534;
};

class UnreadableSaveTest : public GameFixture {
protected:
  // Finds a piece of text inside any line, for messages whose beginning or end varies; the harness
  // check used elsewhere is given whole lines.
  bool LoggedPart(const std::string& part) {
    for (const auto& line : harness.Logs().Lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  void TearDown() override {
    InterstitialAdsScript::interstitialAdPauseCounter = 0;
    GameManagerScript::wasRemoveAdsPurchased = false;
    // Progress that could not be saved is kept in a static for the next manager of the run, so it
    // must be dropped or the next test would play on with it.
    GameManagerScript::static_progressNotKept.reset();
    GameFixture::TearDown();
  }
};

// One way to spoil a save: make builds it at the given path, and the name becomes part of the
// test's name.
struct UnreadableSave {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  const char* reasonPart; // in the logged reason
};

// GoogleTest finds this by its name and argument types, and prints the case name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const UnreadableSave& save, std::ostream* os) { *os << save.name; }

class UnreadableSaves : public UnreadableSaveTest, public ::testing::WithParamInterface<UnreadableSave> {};

TEST_P(UnreadableSaves, AreMovedAsideBeforeANewPlayersFileIsWritten) {
  GetParam().make(SavePath());
  const bool wasFolder = std::filesystem::is_directory(SavePath());
  // Read before the manager exists, because its creation moves the file away. A folder has no
  // bytes to compare, so for that case just its kind is checked later.
  const auto before = wasFolder ? std::vector<uint8_t>{} : eng::ReadWholeFile(SavePath(), size_t{4} << 20).bytes;
  auto* gm = CreateManager("0");
  EXPECT_EQ(gm->levelsStatusArray, (std::vector<int>{4, 0, 0, 0, 0}));
  // The old one is beside the new one, whole, under the time it was found.
  auto copies = SetAsideCopies(dataDir);
  // Exactly one copy must exist; asserting it also protects the uses of copies[0] below.
  ASSERT_EQ(copies.size(), 1u);
  if (wasFolder) EXPECT_TRUE(std::filesystem::is_directory(copies[0]));
  else EXPECT_EQ(eng::ReadWholeFile(copies[0], size_t{4} << 20).bytes, before);
  const std::string moved = "it was moved to " + copies[0].filename().string() + " and a new one is started";
  bool logged = false;
  // Both parts must stand in the same line, so a reason logged apart from the move does not pass.
  for (const auto& line : harness.Logs().Lines())
    if (line.text.find(moved) != std::string::npos && line.text.find(GetParam().reasonPart) != std::string::npos) logged = true;
  EXPECT_TRUE(logged) << "the move and its reason are logged";
  // And the new file is a new player's.
  EXPECT_EQ(ReadSave(SavePath())._levelsStatusArrayData, (std::vector<int32_t>{4, 0, 0, 0, 0}));
}

// A valid record in which the number of levels is the one thing that varies, so a refusal can be
// put down to the count alone.
GameDataScript WithLevels(size_t count) {
  GameDataScript record;
  record._levelsStatusArrayData = std::vector<int32_t>(count, 3);
  record._episodesStatusArrayData = std::vector<int32_t>(1000, -1);
  record._playerLivesCounter = 4;
  record._wasRemoveAdsPurchased = true;
  record._controlsRunningBuffor = 0.9f;
  record._musicVolume = record._soundEffectsVolume = 1.0f;
  return record;
}

// The limits are tried one step past their ends: one byte over kMaxFileBytes, and 1001 levels
// where 1000 are allowed. The last lambda turns each name into a test name, so the names may use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, UnreadableSaves,
    ::testing::Values(
        UnreadableSave{"Damaged", [](const std::filesystem::path& p) { WriteBytes(p, Fixture("truncated.dat")); }, ""},
        UnreadableSave{"Garbage", [](const std::filesystem::path& p) { WriteBytes(p, Fixture("garbage.dat")); }, ""},
        UnreadableSave{"AnotherClass", [](const std::filesystem::path& p) { WriteBytes(p, Fixture("other_class.dat")); },
                       "something other than a saved game"},
        UnreadableSave{"TooLarge", [](const std::filesystem::path& p) { WriteBytes(p, std::vector<uint8_t>(GameDataScript::kMaxFileBytes + 1, 0)); },
                       "more than the"},
        UnreadableSave{"AFolder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); },
                       "not a regular file"},
        UnreadableSave{"MoreLevelsThanTheGameCanHave", [](const std::filesystem::path& p) { WriteBytes(p, WithLevels(1001).Encode()); },
                       "more than the 1000 the game can have"}),
    [](const ::testing::TestParamInfo<UnreadableSave>& info) { return std::string(info.param.name); });

// The accepted side of the limit that the 1001-level case crosses. No copy beside the save shows
// that it was not taken for unreadable, and the five levels in the settings do not shorten it.
TEST_F(UnreadableSaveTest, ALevelArrayOfAThousandEntriesIsKeptWhole) {
  WriteBytes(SavePath(), WithLevels(1000).Encode());
  auto* gm = CreateManager("0");
  EXPECT_EQ(gm->levelsStatusArray.size(), 1000u);
  EXPECT_TRUE(SetAsideCopies(dataDir).empty());
  EXPECT_EQ(ReadSave(SavePath())._levelsStatusArrayData->size(), 1000u);
}

TEST_F(UnreadableSaveTest, ASaveThatMayNotBeOpenedIsNeverReplacedAndPlayGoesOnFromMemory) {
  const auto progress = Fixture("mid_game.dat");
  WriteBytes(SavePath(), progress);
  // Done while the test still has its own rights. A superuser could open the file regardless, so
  // the steps that follow run as an ordinary user.
  std::filesystem::permissions(SavePath(), std::filesystem::perms::none);
  {
    AsOrdinaryUser player;
    settings->levelsAmountInGame = 30;
    auto* gm = CreateManager("0");
    EXPECT_TRUE(LoggedPart("The saved game cannot be opened (Could not open " + SavePath().string() +
                           ": Permission denied); it is left as it is, so progress will not be kept"));
    EXPECT_FALSE(harness.Logs().Contains("Data was saved to: /GameData.dat"));
    // A level completed in this run is played on with, though it cannot be saved.
    gm->levelsStatusArray[0] = 3;
    // The new frontier. Together with the 3 before it, this is progress that exists only in memory
    // once the save below is refused.
    gm->levelsStatusArray[1] = 4;
    gm->SaveGameDataToFile();
    EXPECT_TRUE(harness.Logs().Contains("Data was not saved on the disk: /GameData.dat is left as it is, so progress will not be kept"));
    // Ends the first manager as a scene change would, so the next one can learn of the progress
    // only from what the run remembers.
    harness.GetScene().Destroy(&gm->Object());
    harness.Step();
    auto* nextScene = CreateManager("2");
    EXPECT_EQ(nextScene->levelsStatusArray[0], 3);
    EXPECT_EQ(nextScene->levelsStatusArray[1], 4);
    EXPECT_TRUE(harness.Logs().Contains("Playing on with the progress of this run, which is not on the disk"));
  }
  // The block above has ended and given the rights back, so the file can be made readable again
  // for the comparison.
  std::filesystem::permissions(SavePath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(eng::ReadWholeFile(SavePath()).bytes, progress) << "the player's file is as it was";
  EXPECT_TRUE(SetAsideCopies(dataDir).empty());
}

TEST_F(UnreadableSaveTest, ADamagedSaveThatCannotBeMovedAsideIsLeftAsItIs) {
  const auto damaged = Fixture("truncated.dat");
  WriteBytes(SavePath(), damaged);
  namespace fs = std::filesystem;
  // Renaming needs write permission on the folder, while reading a file in it does not. Taking
  // that permission away lets the save be read and found damaged but not moved.
  fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  {
    // The narrow block ends the ordinary user's view before the folder's permissions are restored
    // below.
    AsOrdinaryUser player;
    CreateManager("0");
  }
  // Comes before the checks, and also lets the fixture remove the folder's content afterwards.
  fs::permissions(dataDir, fs::perms::owner_all);
  EXPECT_TRUE(LoggedPart("nor moved aside (Could not move " + SavePath().string() +
                         " aside: Permission denied); it is left as it is, so progress will not be kept"));
  EXPECT_TRUE(harness.Logs().Contains("Data was not saved on the disk: /GameData.dat is left as it is, so progress will not be kept"));
  // Starting a new file here would have destroyed the one remaining copy of the player's data, so
  // the damaged bytes must still be in place.
  EXPECT_EQ(eng::ReadWholeFile(SavePath()).bytes, damaged);
  EXPECT_TRUE(SetAsideCopies(dataDir).empty());
}

TEST_F(UnreadableSaveTest, ASavedRunningThresholdOutsideTheSlidersRangeIsBroughtToItsNearerEnd) {
  // The range is 0.3 to 1.5: 100 comes down to 1.5, -1 goes up to 0.3, and 0.75 passes unchanged.
  // This differs from NaN, which has no nearer end and gives the default.
  for (auto [saved, kept] : {std::pair{100.0f, 1.5f}, std::pair{-1.0f, 0.3f}, std::pair{0.75f, 0.75f}}) {
    GameDataScript record = WithLevels(5);
    record._controlsRunningBuffor = saved;
    WriteBytes(SavePath(), record.Encode());
    auto* gm = CreateManager("0");
    EXPECT_FLOAT_EQ(gm->controlsRunningBuffor, kept) << saved;
    // The save that follows the load writes the corrected value, so the file itself is put right
    // as well as the memory.
    EXPECT_FLOAT_EQ(ReadSave(SavePath())._controlsRunningBuffor, kept) << saved;
    harness.GetScene().Destroy(&gm->Object());
    harness.Step();
  }
}

} // namespace
