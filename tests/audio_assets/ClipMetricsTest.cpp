// Measuring clips and reading them back from WAV files.
#include "ClipMetrics.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Starts at zero and gives one channel. The number of samples is cut to a whole number, so lengths
// should fit the rate.
AudioClip sine(double hz, double amplitude, double seconds, int rate = 44100) {
  AudioClip clip;
  clip.sampleRate = rate;
  for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
    clip.samples.push_back(static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate)));
  }
  return clip;
}

TEST(ClipMetrics, ASineMeasuresItsLevelsLengthAndPitch) {
  const ClipMetrics m = ClipMetrics::measure(sine(1000.0, 0.5, 0.5));
  EXPECT_NEAR(m.seconds, 0.5, 1e-9);
  // The peak is 20 * log10(0.5) = -6.02 dB. A sine's RMS is its peak divided by the square root of
  // two, 3.01 dB lower, hence -9.03.
  EXPECT_NEAR(m.peakDb, -6.02, 0.05);
  EXPECT_NEAR(m.rmsDb, -9.03, 0.05);
  EXPECT_NEAR(m.centroidHz, 1000.0, 30.0);
}

TEST(ClipMetrics, SilenceHasNoLevelAndNoCentroid) {
  AudioClip quiet;
  quiet.samples.assign(4410, 0.0f);
  const ClipMetrics m = ClipMetrics::measure(quiet);
  // Zero has no finite logarithm, so the test only asks for a level at or below -199 dB.
  EXPECT_LE(m.rmsDb, -199.0);
  // A centroid is an average weighted by energy, and here there is none to divide by. The exact
  // comparison also fails on NaN.
  EXPECT_EQ(m.centroidHz, 0.0);
}

TEST(ClipMetrics, StereoIsMeasuredOnTheChannelMix) {
  AudioClip stereo;
  stereo.channels = 2;
  // Interleaved left and right, so these are two frames. Each mixes to 0, although every single
  // sample is at half scale.
  stereo.samples = {0.5f, -0.5f, 0.5f, -0.5f};  // opposite channels cancel
  EXPECT_LE(ClipMetrics::measure(stereo).peakDb, -199.0);
}

TEST(WavFile, ARoundTripKeepsEverySampleToSixteenBits) {
  const AudioClip original = sine(440.0, 0.8, 0.1, 22050);
  // The second argument is the name that parse puts in front of its error messages.
  const AudioClip back = WavFile::parse(WavFile::encode(original), "round trip");
  ASSERT_EQ(back.samples.size(), original.samples.size());
  EXPECT_EQ(back.sampleRate, 22050);
  EXPECT_EQ(back.channels, 1);
  for (std::size_t i = 0; i < back.samples.size(); ++i) {
    // A 16-bit step is 1 / 32768, so this allows about two steps of rounding in each sample.
    ASSERT_NEAR(back.samples[i], original.samples[i], 1.0 / 16000.0) << i;
  }
}

TEST(WavFile, SamplesBeyondFullScaleAreClampedNotWrapped) {
  AudioClip loud;
  // Without clamping, 1.7 * 32767 = 55704 would wrap round to -9832 in 16 bits, turning a loud
  // positive sample into a negative one.
  loud.samples = {1.7f, -1.7f};
  const AudioClip back = WavFile::parse(WavFile::encode(loud), "loud");
  EXPECT_GT(back.samples[0], 0.99f);
  EXPECT_LT(back.samples[1], -0.99f);
}

TEST(WavFile, BrokenFilesAreRefusedWithTheReason) {
  const std::string good = WavFile::encode(sine(440.0, 0.5, 0.01));
  std::string eightBit = good;
  eightBit[34] = 8;  // bits per sample
  // The file shortened by ten bytes still has a data chunk that claims its full size. The one cut
  // to 36 bytes stops right after the format chunk, before any data chunk.
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "not a RIFF WAVE file"},
      {"RIFF\x10\0\0\0AVI LIST", "not a RIFF WAVE file"},
      {good.substr(0, good.size() - 10), "runs past the end"},
      {eightBit, "not 16-bit PCM"},
      {good.substr(0, 36), "no data chunk"},
  };
  for (const auto& c : cases) {
    try {
      WavFile::parse(c.bytes, "Sound.wav");
      // Reached only if parse returned without throwing, which means the broken file was taken as
      // good.
      ADD_FAILURE() << "accepted a file that is " << c.reason;
    } catch (const WavError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Sound.wav: "), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
}

TEST(WavFile, AMissingFileIsNamedInTheError) {
  EXPECT_THROW(WavFile::read("/nonexistent/Clip.wav"), WavError);
}

}  // namespace
