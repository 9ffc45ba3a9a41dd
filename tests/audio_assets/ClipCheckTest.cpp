// The rules that flag a broken game sound, tried on clips made to break each one.
#include "ClipCheck.h"
#include "ClipCategory.h"
#include "ClipMetrics.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

constexpr int kRate = 44100;

// Loops use 441 Hz, which repeats every 100 samples: a one-second clip ends where it began.
AudioClip tone(double seconds, double amplitude, double hz = 441.0) {
  AudioClip clip;
  clip.sampleRate = kRate;
  // Rounded, because a length such as 1 + 25 / 44100 seconds may come out a hair below 44125
  // samples and would lose one if truncated.
  const auto n = static_cast<std::size_t>(std::llround(seconds * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    // A cosine starts at its peak, so a loop cut off mid-cycle makes a large step back to the
    // first sample.
    clip.samples.push_back(static_cast<float>(amplitude * std::cos(2.0 * std::numbers::pi * hz * i / kRate)));
  }
  return clip;
}

// Joins what the rules report into one text; an empty text means the clip passed.
std::string problemsOf(const std::string& name, const AudioClip& clip) {
  std::string text;
  for (const std::string& p : ClipCheck::problems(name, ClipMetrics::measure(clip))) text += p + "; ";
  return text;
}

struct BrokenClip {
  const char* what;
  const char* name;
  // A function rather than a clip, so the samples are made when the test runs and not while the
  // table is set up.
  std::function<AudioClip()> make;
  const char* expected;  // empty: the clip is fine
};

class ClipRules : public ::testing::TestWithParam<BrokenClip> {};

TEST_P(ClipRules, FlagTheFaultTheClipHas) {
  const BrokenClip& c = GetParam();
  const std::string problems = problemsOf(c.name, c.make());
  // A fine clip must raise no problem at all. A broken one only has to raise the expected one,
  // since a single fault may break several rules.
  if (std::string(c.expected).empty()) {
    EXPECT_EQ(problems, "") << c.what;
  } else {
    EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ": " << problems;
  }
}

INSTANTIATE_TEST_SUITE_P(Game, ClipRules, ::testing::Values(
    BrokenClip{"a healthy effect", "FX-GAME-Punch", [] { return tone(0.4, 0.5); }, ""},
    BrokenClip{"a whisper", "FX-GAME-Punch", [] { return tone(0.4, 0.005); }, "silent"},
    BrokenClip{"a clip at full scale", "FX-GAME-Punch", [] {
      AudioClip c = tone(0.4, 0.5);
      // One sample at full scale is enough to count as clipping.
      c.samples[100] = 1.0f;
      return c;
    }, "clipping"},
    BrokenClip{"a long button click", "FX-UI-Button Default", [] { return tone(0.35, 0.5); }, "for a click"},
    BrokenClip{"a long squeak", "FX-PLAYER-Voice 7", [] { return tone(1.6, 0.5); }, "for a voice"},
    BrokenClip{"a short theme", "THEME-NR-1", [] { return tone(20.0, 0.3); }, "for a theme"},
    BrokenClip{"a seamless loop", "FX-GAME-Walking", [] { return tone(1.0, 0.5); }, ""},
    BrokenClip{"a loop cut mid-cycle", "FX-GAME-Walking", [] { return tone(1.0 + 25.0 / kRate, 0.5); },
               "seam jumps"},
    BrokenClip{"a loop that fades out", "FX-PLAYER-Running", [] {
      AudioClip c = tone(1.0, 0.5);
      // The gain falls evenly from 1 to about 0.1, leaving the end some 20 dB quieter than the
      // start.
      for (std::size_t i = 0; i < c.samples.size(); ++i) c.samples[i] *= 1.0f - 0.9f * i / c.samples.size();
      return c;
    }, "loop edges differ"}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest accepts only letters, digits and underscores here: "a whisper" becomes
      // "a_whisper". The cast is needed because isalnum is undefined for negative characters.
      for (char& ch : name) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(ClipCategories, NamesDecideTheKindOfSound) {
  EXPECT_EQ(clipCategoryOf("THEME-NR-3"), ClipCategory::Theme);
  EXPECT_EQ(clipCategoryOf("FX-PLAYER-Voice 20"), ClipCategory::Voice);
  EXPECT_EQ(clipCategoryOf("FX-UI-Button Default"), ClipCategory::Click);
  EXPECT_EQ(clipCategoryOf("FX-PLAYER-Pushing"), ClipCategory::Loop);
  // The prefix alone does not settle the kind: this is a plain effect, while "FX-GAME-Walking" has
  // to pass the loop rules above.
  EXPECT_EQ(clipCategoryOf("FX-GAME-Trap Closing"), ClipCategory::Effect);
  EXPECT_TRUE(clipRepeatsSeamlessly(ClipCategory::Theme));
  EXPECT_FALSE(clipRepeatsSeamlessly(ClipCategory::Voice));
}

}  // namespace
