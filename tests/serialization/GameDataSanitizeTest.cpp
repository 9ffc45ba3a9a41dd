/*
 * Runs GameDataScript::Sanitize on fixture and hand-altered records and checks up to three things:
 * the fields it changes in place, the flags in the report it returns, and the lines it logs.
 * Finite values outside their range are repaired with a warning, floats that are not finite clear
 * their usable flag, and null arrays stay null. Where lines are checked, the LogCapture is created
 * before the Sanitize call.
 */
#include "SaveFileFixtures.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace {

TEST(SanitizeSavedRecord, AValidRecordIsLeftAsItIsWithoutWarnings) {
  eng::LogCapture log;
  GameDataScript record = RecordFromJson(ReadSaveFixtureJson("mid_game.json"));
  // Copied first, because Sanitize works on the record itself.
  GameDataScript original = record;
  GameDataScript::SanitizeReport report = record.Sanitize();
  EXPECT_EQ(record, original);
  EXPECT_TRUE(report.controlsRunningBufforUsable && report.musicVolumeUsable && report.soundEffectsVolumeUsable);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SanitizeSavedRecord, ValuesOutsideTheirRangesAreRepairedWithWarnings) {
  eng::LogCapture log;
  GameDataScript record = NewPlayerRecord();
  (*record._levelsStatusArrayData)[3] = 5;
  (*record._levelsStatusArrayData)[4] = -1;
  // Covers both ends of -1..6 and one step past each: -1 and 6 stay, -2 and 7 become 0. With only
  // five entries the array is also padded to 1000.
  record._episodesStatusArrayData = std::vector<int32_t>{-1, -2, 7, 6, 0};
  record._playerLivesCounter = -4;
  record._interstitialAdPauseCounter = -1;
  record._musicVolume = 1.5f;
  record._soundEffectsVolume = -0.25f;
  record.Sanitize();

  std::vector<int32_t> levels(30, 0);
  // The 4 in the first level is the top of 0..4 and survives; only the 5 and -1 at indexes 3 and 4
  // turn to 0.
  levels[0] = 4;
  EXPECT_EQ(record._levelsStatusArrayData, levels);
  std::vector<int32_t> episodes(1000, 0);
  episodes[0] = -1;
  episodes[3] = 6;
  EXPECT_EQ(record._episodesStatusArrayData, episodes);
  EXPECT_EQ(record._playerLivesCounter, 0);
  EXPECT_EQ(record._interstitialAdPauseCounter, 0);
  // Volumes go to the nearer bound, 1.5 to 1 and -0.25 to 0, whereas bad array entries become 0
  // whichever side they were on.
  EXPECT_EQ(record._musicVolume, 1.0f);
  EXPECT_EQ(record._soundEffectsVolume, 0.0f);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.level, eng::LogLevel::Warning) << line.text;
  EXPECT_TRUE(log.Contains("Saved _levelsStatusArrayData held 2 values outside 0..4 (first at index 3); they are now 0"));
  EXPECT_TRUE(log.Contains("Saved _episodesStatusArrayData had 5 entries; padded with 0 to 1000"));
  EXPECT_TRUE(log.Contains("Saved _episodesStatusArrayData held 2 values outside -1..6 (first at index 1); they are now 0"));
  EXPECT_TRUE(log.Contains("Saved _playerLivesCounter was -4; it is now 0"));
  EXPECT_TRUE(log.Contains("Saved _interstitialAdPauseCounter was -1; it is now 0"));
  EXPECT_TRUE(log.Contains("Saved _musicVolume 1.5 is outside 0..1; it is now 1"));
  EXPECT_TRUE(log.Contains("Saved _soundEffectsVolume -0.25 is outside 0..1; it is now 0"));
  // Two lines for the episodes (padding and values) and one for each of the other five fields. The
  // exact count also rules out extra warnings.
  EXPECT_EQ(log.Lines().size(), 7u);
}

TEST(SanitizeSavedRecord, NumbersThatAreNotFiniteAreReportedUnusable) {
  struct Case {
    float running, music, effects;
    bool runningUsable, musicUsable, effectsUsable;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {nan, 1.0f, 1.0f, false, true, true},
      {0.9f, inf, 0.5f, true, false, true},
      {0.9f, 0.5f, -inf, true, true, false},
      {inf, nan, nan, false, false, false},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps its line count apart from the others.
    eng::LogCapture log;
    GameDataScript record = NewPlayerRecord();
    record._controlsRunningBuffor = c.running;
    record._musicVolume = c.music;
    record._soundEffectsVolume = c.effects;
    GameDataScript::SanitizeReport report = record.Sanitize();
    EXPECT_EQ(report.controlsRunningBufforUsable, c.runningUsable);
    EXPECT_EQ(report.musicVolumeUsable, c.musicUsable);
    EXPECT_EQ(report.soundEffectsVolumeUsable, c.effectsUsable);
    // Each negated flag adds 0 or 1, so {inf, nan, nan} expects three lines, one per unusable
    // number.
    int unusable = !c.runningUsable + !c.musicUsable + !c.effectsUsable;
    EXPECT_EQ(static_cast<int>(log.Lines().size()), unusable);
  }
  eng::LogCapture log;
  GameDataScript record = NewPlayerRecord();
  record._musicVolume = -inf;
  record.Sanitize();
  EXPECT_TRUE(log.Contains("Saved _musicVolume is -inf, not a finite number; the current value is kept"));
}

// Null is not treated like a short array: five episodes are padded to 1000, but an absent array
// gets no entries, so a caller can still tell it was null.
TEST(SanitizeSavedRecord, NullArraysStayNullForTheCallerToReset) {
  GameDataScript record = *GameDataScript::Decode(ReadSaveFixture("null_arrays.dat"));
  record.Sanitize();
  EXPECT_FALSE(record._levelsStatusArrayData.has_value());
  EXPECT_FALSE(record._episodesStatusArrayData.has_value());
}

} // namespace

namespace {

TEST(SanitizeSavedRecord, TheRunningThresholdKeepsWithinTheSensitivitySlidersRange) {
  struct Case {
    float saved, kept;
    bool warned;
  };
  // The bounds themselves count as inside: 0.3 and 1.5 pass silently, while 0.29 and 1.51 are
  // moved to them with a warning.
  const Case cases[] = {{100.0f, 1.5f, true}, {-2.0f, 0.3f, true}, {0.29f, 0.3f, true}, {1.51f, 1.5f, true},
                        {0.3f, 0.3f, false}, {0.9f, 0.9f, false}, {1.5f, 1.5f, false}};
  for (const Case& c : cases) {
    eng::LogCapture log;
    GameDataScript record = NewPlayerRecord();
    record._controlsRunningBuffor = c.saved;
    GameDataScript::SanitizeReport report = record.Sanitize();
    // A finite number stays usable even when it had to be clamped; only nan and the infinities
    // clear this flag.
    EXPECT_TRUE(report.controlsRunningBufforUsable) << c.saved;
    EXPECT_FLOAT_EQ(record._controlsRunningBuffor, c.kept) << c.saved;
    EXPECT_EQ(log.Lines().size(), c.warned ? 1u : 0u) << c.saved;
  }
  eng::LogCapture log;
  GameDataScript record = NewPlayerRecord();
  record._controlsRunningBuffor = 100.0f;
  record.Sanitize();
  EXPECT_TRUE(log.Contains("Saved _controlsRunningBuffor 100 is outside 0.3..1.5; it is now 1.5"));
}

} // namespace
