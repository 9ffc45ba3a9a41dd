// The sounds the build renders: every clip the game asks for, each within its kind's rules.
#include "ClipCatalogue.h"
#include "ClipCategory.h"
#include "ClipCheck.h"
#include "ClipMetrics.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

namespace {

// The clips lie in the build folder, so they have to be rendered before these tests run.
const std::filesystem::path kAudioDir = std::filesystem::path(CRUMBTRAIL_BINARY_DIR) / "assets" / "Audio";

// Loads the rendered clips once and shares them, since decoding them again for each test would be
// slow. The tests only read the map, so their order does not matter.
class RenderedClips : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const std::string& name : ClipCatalogue::gameClipNames()) {
      const auto file = kAudioDir / (name + ".wav");
      // A missing file is passed over here, and the first test then lists what is absent. A file
      // that exists but can't be parsed throws and fails the whole suite.
      if (std::filesystem::exists(file)) clips_[name] = WavFile::read(file);
    }
  }

  // Clips by the name the game uses, without folder or extension.
  static std::map<std::string, AudioClip> clips_;
};

std::map<std::string, AudioClip> RenderedClips::clips_;

// Puts each entry on an indented line of its own under the failure message.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

TEST_F(RenderedClips, EveryClipTheGameAsksForHasBeenRendered) {
  std::vector<std::string> missing;
  for (const std::string& name : ClipCatalogue::gameClipNames()) {
    // Collects the names instead of stopping at the first, so a single run shows everything that
    // is still to be rendered.
    if (!clips_.count(name)) missing.push_back(name);
  }
  EXPECT_TRUE(missing.empty()) << "not in " << kAudioDir << " (build the audio_clips target):" << joined(missing);
}

TEST_F(RenderedClips, NoRenderedFileIsAnUnknownClipName) {
  std::vector<std::string> unknown;
  const auto& names = ClipCatalogue::gameClipNames();
  // Throws if the folder does not exist, which also fails the test.
  for (const auto& entry : std::filesystem::directory_iterator(kAudioDir)) {
    const std::string stem = entry.path().stem().string();
    // The stem drops ".wav", as the catalogue's names carry no extension. Files of other types are
    // ignored.
    if (entry.path().extension() == ".wav" && std::find(names.begin(), names.end(), stem) == names.end()) {
      unknown.push_back(stem);
    }
  }
  EXPECT_TRUE(unknown.empty()) << "the game never asks for:" << joined(unknown);
}

TEST_F(RenderedClips, EveryClipIsAudibleUnclippedAndAsLongAsItsKindAllows) {
  std::vector<std::string> problems;
  // Covers only clips that were found; absent ones are reported by the first test and not again
  // here.
  for (const auto& [name, clip] : clips_) {
    for (const std::string& problem : ClipCheck::problems(name, ClipMetrics::measure(clip))) {
      problems.push_back(name + ": " + problem);
    }
  }
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(RenderedClips, ClipsAreMono16BitAt44100Hz) {
  // The 16 bits need no check of their own: WavFile refuses any other depth while the clips are
  // loaded.
  for (const auto& [name, clip] : clips_) {
    EXPECT_EQ(clip.sampleRate, 44100) << name;
    EXPECT_EQ(clip.channels, 1) << name;
  }
}

TEST_F(RenderedClips, SoundsThatAreStoppedByTheGameLoopOrLastLongEnough) {
  // The game stops these itself; a loop or a long sound keeps them going until it does.
  for (const char* name : {"FX-GAME-Walking", "FX-PLAYER-Running", "FX-GAME-Object Moving", "FX-PLAYER-Pushing"}) {
    EXPECT_EQ(clipCategoryOf(name), ClipCategory::Loop) << name;
  }
  // Checked first, because at() below throws for a clip that was not rendered.
  ASSERT_TRUE(clips_.count("FX-ENEMY-Dizzy Countdown"));
  // Played three seconds before the dizziness ends.
  EXPECT_GE(clips_.at("FX-ENEMY-Dizzy Countdown").seconds(), 3.0);
}

TEST_F(RenderedClips, EachLevelThemeIsItsOwnMusic) {
  std::vector<ClipMetrics> themes;
  // Themes are numbered from 0 to 3, and a missing one ends the test, so the indices below match
  // the theme numbers.
  for (int n = 0; n <= 3; ++n) {
    const std::string name = "THEME-NR-" + std::to_string(n);
    ASSERT_TRUE(clips_.count(name)) << name;
    themes.push_back(ClipMetrics::measure(clips_.at(name)));
  }
  for (std::size_t a = 0; a < themes.size(); ++a) {
    // Starting at a + 1 compares each pair once, six pairs for four themes, and never a theme with
    // itself.
    for (std::size_t b = a + 1; b < themes.size(); ++b) {
      const bool sameLength = std::abs(themes[a].seconds - themes[b].seconds) < 0.01;
      const bool sameColour = std::abs(themes[a].centroidHz - themes[b].centroidHz) < 1.0;
      // Only both together count as a copy. Themes of 32.000 and 32.005 seconds pass if their
      // centroids are 900 and 905 Hz, but fail at 900.0 and 900.4.
      EXPECT_FALSE(sameLength && sameColour) << "themes " << a << " and " << b << " look like one piece";
    }
  }
}

}  // namespace
