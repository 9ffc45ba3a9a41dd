/*
 * Checks sounds that are read from their file while they play: they must match the same clip
 * converted in one go, loop without a gap and last as long as pitch and device rate demand. The
 * fixture writes a mono clip to a temporary file and opens it. Tests then open a stream on that
 * clip and drain it through Fill, in pieces as a mixer would. The last test leaves streams aside
 * and gives whole, cut and foreign files to the WAV header reader that supplies a clip's layout
 * and length.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundResampler.h"
#include "engine/audio/SoundStream.h"
#include "engine/audio/WavHeader.h"
#include "support/TempAssets.h"
#include "support/TestWav.h"

namespace {

constexpr int kRate = 22050;
// The same rate in stereo: the stream only doubles the channels, so its output can be compared
// byte for byte with the whole clip converted at once.
constexpr eng::SampleLayout kStereo{AUDIO_S16SYS, 2, kRate};
// Two bytes per sample times two channels.
constexpr int kFrameBytes = 4;

struct SoundStreamTest : ::testing::Test {
  testsupport::TempAssets assets;

  // Writes to the same path on each call, so a test should work with one clip at a time.
  std::shared_ptr<const eng::SoundClip> Clip(int frames) {
    assets.Write("Audio/Clip.wav", testsupport::TestWav(frames, kRate));
    std::string error;
    auto clip = eng::SoundClip::OpenWav((assets.Root() / "Audio/Clip.wav").string(), "Clip", &error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }

  // Pulls `bytes` of output in the uneven pieces a mixer asks for.
  static std::vector<uint8_t> Pull(eng::SoundStream& stream, size_t bytes) {
    std::vector<uint8_t> out(bytes);
    size_t at = 0;
    for (int piece = 0; at < bytes; ++piece) {
      // Pieces of 300, 817 and 1334 frames in turn, or 1200, 3268 and 5336 bytes, the last one cut
      // to what remains. Uneven sizes make the stream stop and resume at odd places in its own
      // buffers, where a lost or doubled frame would show.
      size_t size = std::min(bytes - at, static_cast<size_t>(kFrameBytes * (300 + 517 * (piece % 3))));
      stream.Fill(out.data() + at, static_cast<int>(size));
      at += size;
    }
    return out;
  }
};

TEST_F(SoundStreamTest, StreamedClipSoundsExactlyAsTheWholeClipConvertedAtOnce) {
  auto clip = Clip(kRate / 2);
  std::string error;
  auto whole = eng::SoundResampler::Convert(*clip, 1.0f, kStereo, &error);
  ASSERT_FALSE(whole.empty()) << error;
  auto stream = eng::SoundStream::Open(*clip, 1.0f, kStereo, false, &error);
  ASSERT_TRUE(stream) << error;
  // Asks for 1000 frames, or 4000 bytes, more than the clip holds, so that the stream has to cross
  // its end.
  auto heard = Pull(*stream, whole.size() + 1000 * kFrameBytes);
  EXPECT_TRUE(stream->Finished());
  EXPECT_EQ(std::vector<uint8_t>(heard.begin(), heard.begin() + static_cast<long>(whole.size())), whole);
  // After its end a clip that does not loop is silence.
  EXPECT_TRUE(std::all_of(heard.begin() + static_cast<long>(whole.size()), heard.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(SoundStreamTest, LoopingStreamGoesRoundWithoutASeamAndNeverEnds) {
  const int frames = 3000;
  auto clip = Clip(frames);
  std::string error;
  auto stream = eng::SoundStream::Open(*clip, 1.0f, kStereo, true, &error);
  ASSERT_TRUE(stream) << error;
  // Three and a half rounds: 3000 * 4 * 7 / 2 = 42000 bytes, where one round is 12000. It stops in
  // mid-clip, having passed the seam three times.
  auto heard = Pull(*stream, static_cast<size_t>(frames) * kFrameBytes * 7 / 2);
  EXPECT_FALSE(stream->Finished());
  const size_t round = static_cast<size_t>(frames) * kFrameBytes;
  // Comparing with the byte one round earlier covers the seams too: a frame dropped or added there
  // would shift what follows.
  for (size_t i = round; i < heard.size(); ++i) ASSERT_EQ(heard[i], heard[i - round]) << "byte " << i;
  // Pure silence would also repeat perfectly, so the first round must contain some sound.
  EXPECT_FALSE(std::all_of(heard.begin(), heard.begin() + static_cast<long>(round), [](uint8_t b) { return b == 0; }));
}

TEST_F(SoundStreamTest, PitchAndDeviceRateSetTheStreamedLength) {
  auto clip = Clip(kRate);
  struct Case {
    float pitch;
    double seconds;
  };
  for (Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}}) {
    SCOPED_TRACE(c.pitch);
    std::string error;
    // The device rate is twice the file's, so the stream really resamples here, unlike in the
    // tests above.
    auto stream = eng::SoundStream::Open(*clip, c.pitch, {AUDIO_S16SYS, 2, 44100}, false, &error);
    ASSERT_TRUE(stream) << error;
    size_t bytes = 0;
    std::vector<uint8_t> piece(4096);
    // The cap of ten seconds' worth of bytes ends the loop if the stream never reports its end.
    while (!stream->Finished() && bytes < 10u * 44100 * kFrameBytes) {
      stream->Fill(piece.data(), static_cast<int>(piece.size()));
      bytes += piece.size();
    }
    // Whole pieces are counted, including the silence after the clip in the last one. A piece is
    // 1024 frames, about 23 ms, well within the tolerance.
    EXPECT_NEAR(static_cast<double>(bytes) / kFrameBytes / 44100, c.seconds, 0.1);
  }
}

TEST_F(SoundStreamTest, HeaderGivesLayoutLengthAndWhereTheSamplesLie) {
  struct Case {
    const char* what;
    std::string file;
    bool readable;
    int64_t frames;
  };
  std::string full = testsupport::TestWav(1000, kRate, 2);
  // 1000 stereo frames are 4000 bytes. Without 401 of them 3599 remain: 899 whole frames and three
  // bytes that must not count.
  std::string cut = full.substr(0, full.size() - 401); // the last frames lost, one of them halfway
  // Ends after the RIFF header (12 bytes) and the format chunk (24), just before the data chunk
  // starts.
  std::string noData = full.substr(0, 36);
  std::string notWave = "RIFF\x10\0\0\0AVI LIST";
  for (const Case& c : {Case{"whole", full, true, 1000}, Case{"cut short", cut, true, 899},
                        Case{"no samples", noData, false, 0}, Case{"not a wave", notWave, false, 0},
                        Case{"empty", "", false, 0}}) {
    SCOPED_TRACE(c.what);
    assets.Write("Audio/Header.wav", c.file);
    // A new header for each case, so no value left by an earlier file can make a later one pass.
    eng::WavHeader header;
    std::string error;
    bool read = eng::WavHeader::Read((assets.Root() / "Audio/Header.wav").string(), header, &error);
    EXPECT_EQ(read, c.readable) << error;
    if (!read) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(header.format, AUDIO_S16LSB);
    EXPECT_EQ(header.channels, 2);
    EXPECT_EQ(header.rate, kRate);
    // 12 bytes of RIFF header, 24 of format chunk and 8 for the data chunk's own name and size.
    EXPECT_EQ(header.dataOffset, 44u);
    EXPECT_EQ(header.FrameCount(), c.frames);
  }
}

} // namespace
