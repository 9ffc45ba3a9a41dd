/*
 * Holds GameDataScript's codec to stored fixtures. For three reference records the .dat is decoded
 * and compared with the JSON beside it, then the record built from that JSON is encoded and
 * compared with the .dat byte for byte. The other tests give Decode streams that are foreign, cut,
 * bit-flipped or renamed, and tell its two refusals apart: an empty optional for another class, an
 * NrbfError for a stream it cannot read as the record.
 */
#include "SaveFileFixtures.h"

#include "engine/serialization/NrbfError.h"

namespace {

class ReferenceSaveFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceSaveFile, ReadsEveryFieldAsTheStockReaderDoes) {
  nlohmann::json expected = ReadSaveFixtureJson(GetParam() + ".json");
  std::optional<GameDataScript> read = GameDataScript::Decode(ReadSaveFixture(GetParam() + ".dat"));
  // Must stop the test here, since the lines below dereference the optional.
  ASSERT_TRUE(read.has_value());
  GameDataScript want = RecordFromJson(expected);
  EXPECT_EQ(read->_levelsStatusArrayData, want._levelsStatusArrayData);
  EXPECT_EQ(read->_episodesStatusArrayData, want._episodesStatusArrayData);
  EXPECT_EQ(read->_playerLivesCounter, want._playerLivesCounter);
  EXPECT_EQ(read->_wasGameRatedInGooglePlayStore, want._wasGameRatedInGooglePlayStore);
  EXPECT_EQ(read->_wasRemoveAdsPurchased, want._wasRemoveAdsPurchased);
  EXPECT_EQ(read->_joystickType, want._joystickType);
  EXPECT_EQ(read->_controlsRunningBuffor, want._controlsRunningBuffor);
  EXPECT_EQ(read->_musicVolume, want._musicVolume);
  EXPECT_EQ(read->_soundEffectsVolume, want._soundEffectsVolume);
  EXPECT_EQ(read->_interstitialAdPauseCounter, want._interstitialAdPauseCounter);
}

TEST_P(ReferenceSaveFile, WritingTheSameRecordGivesTheSameBytes) {
  GameDataScript record = RecordFromJson(ReadSaveFixtureJson(GetParam() + ".json"));
  EXPECT_EQ(record.Encode(), ReadSaveFixture(GetParam() + ".dat"));
}

// Each name stands for a .dat and .json pair, so a new case needs both files; the two tests above
// run once per name.
INSTANTIATE_TEST_SUITE_P(StockSerializer, ReferenceSaveFile, ::testing::Values("new_player", "mid_game", "null_arrays"));

TEST(SaveFile, AFirstRunRecordMatchesTheReferenceNewPlayerFile) {
  EXPECT_EQ(NewPlayerRecord().Encode(), ReadSaveFixture("new_player.dat"));
}

TEST(SaveFile, AStreamOfAnotherClassHoldsNoRecord) {
  EXPECT_EQ(GameDataScript::Decode(ReadSaveFixture("other_class.dat")), std::nullopt);
}

TEST(SaveFile, DamagedFilesFailWithTheStockReadersTexts) {
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"truncated.dat", eng::NrbfError::kTruncatedText},
      {"garbage.dat", eng::NrbfError::kInvalidText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      GameDataScript::Decode(ReadSaveFixture(c.file));
      ADD_FAILURE() << "decoded a damaged file";
    } catch (const eng::NrbfError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // The loop compares messages only with these constants, so their wording is pinned here;
  // otherwise a changed constant would still pass.
  EXPECT_STREQ(eng::NrbfError::kTruncatedText, "End of Stream encountered before parsing was completed.");
  EXPECT_STREQ(eng::NrbfError::kInvalidText, "The input stream is not a valid binary format.");
}

TEST(SaveFile, EveryCutOfAValidFileIsReportedAsTruncated) {
  std::vector<uint8_t> whole = ReadSaveFixture("mid_game.dat");
  // Sizes run from 0, the empty stream, to one byte short of the whole file, so the complete
  // stream is never among the cuts.
  for (size_t size = 0; size < whole.size(); ++size) {
    std::span<const uint8_t> cut(whole.data(), size);
    try {
      GameDataScript::Decode(cut);
      ADD_FAILURE() << "a cut at " << size << " bytes decoded";
      return;
    } catch (const eng::NrbfError& e) {
      ASSERT_EQ(e.ErrorKind(), eng::NrbfError::Kind::Truncated) << "cut at " << size << ": " << e.Detail();
    }
  }
}

TEST(SaveFile, FlippedBytesNeverCrashTheReader) {
  std::vector<uint8_t> original = ReadSaveFixture("mid_game.dat");
  uint32_t state = 12345; // fixed seed: the same damage every run
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  int decoded = 0, refused = 0;
  // Each round starts from a fresh copy and flips three single bits within the first 0x1A0 (416)
  // bytes. The index is unchecked, so the fixture must be at least that long.
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> damaged = original;
    // Damage lands mostly in the header, library and class record, where the structure is.
    for (int flips = 0; flips < 3; ++flips) damaged[next() % 0x1A0] ^= static_cast<uint8_t>(1u << (next() % 8));
    try {
      // The result is dropped because either outcome is accepted: a flip may only change a value
      // and still decode.
      GameDataScript::Decode(damaged);
      ++decoded;
    } catch (const eng::NrbfError&) {
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
  // Reached only if each round ended in a record or an NrbfError; any other exception would have
  // left the test earlier.
  EXPECT_EQ(decoded + refused, 2000);
}

TEST(SaveFile, AMissingMemberIsNamedInTheError) {
  std::vector<uint8_t> bytes = NewPlayerRecord().Encode();
  // Rename the member in place: same length, so the stream stays well formed.
  std::string from = "_joystickType", to = "_joystickTypo";
  auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  ASSERT_NE(at, bytes.end());
  // The name's length prefix stays right, so the fault surfaces when the member is looked up, not
  // while parsing.
  std::copy(to.begin(), to.end(), at);
  try {
    GameDataScript::Decode(bytes);
    ADD_FAILURE() << "decoded a record without _joystickType";
  } catch (const eng::NrbfError& e) {
    EXPECT_STREQ(e.what(), "Member '_joystickType' was not found.");
  }
}

} // namespace
