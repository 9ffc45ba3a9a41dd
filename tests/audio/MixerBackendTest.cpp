/*
 * Runs the SDL_mixer backend, and the audio system that picks a backend, with no sound card, by
 * opening SDL's dummy driver. The fixture writes a one-second WAV into a temporary asset folder
 * and gets it as a clip through the library. Its tests then open a backend of their own, take a
 * channel, play on it and read back what the backend reports as playing, streaming or cached. The
 * last two tests go through the audio system instead, which finds its driver in the
 * SDL_AUDIODRIVER environment variable. They set that variable before creating the system and put
 * it back only once opening has finished.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>

#include "support/TestWav.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "support/TempAssets.h"

namespace {

constexpr int kRate = 22050;

// The SDL_mixer output on SDL's dummy driver, with a one-second mono clip.
struct MixerBackendTest : ::testing::Test {
  // Declared first, so it is destroyed last: the files outlast the library and the clip that were
  // made from them.
  testsupport::TempAssets assets;
  eng::SoundLibrary library;
  std::shared_ptr<const eng::SoundClip> clip;

  // The file has to exist before the library is asked for it, because getting the clip already
  // reads its header. As many frames as the rate make exactly one second.
  MixerBackendTest() {
    assets.Write("Audio/Second.wav", testsupport::TestWav(kRate, kRate));
    clip = library.Get("Audio/Second");
  }

  // Turns a byte count back into playing time, so that a test can check a conversion without
  // knowing which format the device chose. With 16-bit stereo at 44100 Hz a frame is 16 / 8 * 2 =
  // 4 bytes, and 176400 bytes come to 1 second.
  static double SecondsOf(const std::vector<uint8_t>& samples, eng::SampleLayout layout) {
    double frameBytes = SDL_AUDIO_BITSIZE(layout.format) / 8.0 * layout.channels;
    return static_cast<double>(samples.size()) / frameBytes / layout.rate;
  }
};

TEST_F(MixerBackendTest, ClipIsConvertedOncePerPitchAndAPitchOfTwoHalvesIt) {
  std::string error;
  auto backend = eng::MixerAudioBackend::Open("dummy", &error);
  ASSERT_TRUE(backend) << error;
  int channel = backend->AcquireChannel();
  backend->Play(channel, clip, 1.0f, 1.0f, false);
  EXPECT_TRUE(backend->IsPlaying(channel));
  // The same channel and clip at another pitch. This adds a second conversion next to the first,
  // which has to stay: both are looked up below.
  backend->Play(channel, clip, 2.0f, 1.0f, false);
  const auto* normal = backend->CachedSamples(*clip, 1.0f);
  const auto* high = backend->CachedSamples(*clip, 2.0f);
  ASSERT_TRUE(normal && high);
  // Converting to the device's rate may gain or lose a few frames, hence a tolerance of 10 ms
  // rather than an exact length.
  EXPECT_NEAR(SecondsOf(*normal, backend->DeviceLayout()), 1.0, 0.01);
  EXPECT_NEAR(SecondsOf(*high, backend->DeviceLayout()), 0.5, 0.01);
  backend->Play(channel, clip, 2.0f, 1.0f, false);
  // Compares addresses, not contents: the third Play must find the entry the second one made, not
  // put a new buffer in its place.
  EXPECT_EQ(backend->CachedSamples(*clip, 2.0f), high);
  backend->Stop(channel);
  EXPECT_FALSE(backend->IsPlaying(channel));
}

TEST_F(MixerBackendTest, PreparedClipIsConvertedBeforeItFirstPlays) {
  std::string error;
  auto backend = eng::MixerAudioBackend::Open("dummy", &error);
  ASSERT_TRUE(backend) << error;
  backend->Prepare(clip, 1.5f);
  EXPECT_NE(backend->CachedSamples(*clip, 1.5f), nullptr);
  // The pitch is part of what a conversion is looked up by, so preparing 1.5 leaves nothing behind
  // for 1.0.
  EXPECT_EQ(backend->CachedSamples(*clip, 1.0f), nullptr);
}

TEST_F(MixerBackendTest, ClipIsReadAndConvertedWhenItFirstPlaysNotWhenOpened) {
  std::string error;
  auto backend = eng::MixerAudioBackend::Open("dummy", &error);
  ASSERT_TRUE(backend) << error;
  // Neither getting the clip in the fixture nor opening the backend may load the samples.
  EXPECT_FALSE(clip->IsDecoded());
  EXPECT_NEAR(clip->LengthSeconds(), 1.0, 1e-9); // from the header alone
  int channel = backend->AcquireChannel();
  // Taking a channel converts nothing either; the Play below is what triggers both the read and
  // the conversion.
  EXPECT_EQ(backend->CachedSamples(*clip, 1.0f), nullptr);
  backend->Play(channel, clip, 1.0f, 1.0f, false);
  EXPECT_TRUE(clip->IsDecoded());
  EXPECT_NE(backend->CachedSamples(*clip, 1.0f), nullptr);
  EXPECT_TRUE(backend->IsPlaying(channel));
}

TEST_F(MixerBackendTest, LongClipPlaysFromItsFileAndIsNeverHeldWhole) {
  // One second past the length from which clips are streamed. Were that threshold 10 seconds, this
  // would give 220500 + 22050 = 242550 frames, or 11 seconds.
  const int frames = static_cast<int>(eng::MixerAudioBackend::kStreamFromSeconds * kRate) + kRate;
  assets.Write("Audio/Theme.wav", testsupport::TestWav(frames, kRate));
  auto theme = library.Get("Audio/Theme");
  ASSERT_TRUE(theme);
  std::string error;
  auto backend = eng::MixerAudioBackend::Open("dummy", &error);
  ASSERT_TRUE(backend) << error;
  int channel = backend->AcquireChannel();
  // A second channel with the short clip shows that streaming is settled per channel, and that
  // stopping one leaves the other alone.
  int other = backend->AcquireChannel();
  backend->Play(channel, theme, 1.0f, 0.8f, true);
  backend->Play(other, clip, 1.0f, 1.0f, false);
  EXPECT_TRUE(backend->IsPlaying(channel));
  EXPECT_TRUE(backend->IsStreaming(channel));
  EXPECT_FALSE(backend->IsStreaming(other));
  // Playing has begun, yet the clip is not decoded and has no cached conversion: its samples come
  // from the file piece by piece.
  EXPECT_FALSE(theme->IsDecoded());
  EXPECT_EQ(backend->CachedSamples(*theme, 1.0f), nullptr);
  backend->SetPaused(true);
  // Paused still counts as playing, for a stream as for a cached clip, so a caller can't mistake a
  // pause for the end of a sound.
  EXPECT_TRUE(backend->IsPlaying(channel));
  backend->SetPaused(false);
  backend->Stop(channel);
  EXPECT_FALSE(backend->IsPlaying(channel));
  EXPECT_FALSE(backend->IsStreaming(channel));
  EXPECT_TRUE(backend->IsPlaying(other));
}

TEST_F(MixerBackendTest, ClipWhoseFileWentAwayBeforeItFirstPlaysWarnsOnceAndStaysSilent) {
  // The fixture has already opened the clip, so its header is known and only the samples are out
  // of reach. The failure therefore shows up at the first Play, not when the clip is requested.
  std::filesystem::remove(assets.Root() / "Audio/Second.wav");
  std::string error;
  auto backend = eng::MixerAudioBackend::Open("dummy", &error);
  ASSERT_TRUE(backend) << error;
  // Starts after the backend has opened, so the single line expected below comes from the two Play
  // calls.
  eng::LogCapture logs;
  int channel = backend->AcquireChannel();
  backend->Play(channel, clip, 1.0f, 1.0f, false);
  // The second attempt must fail quietly, or a sound that is triggered often would flood the log.
  backend->Play(channel, clip, 1.0f, 1.0f, false);
  EXPECT_FALSE(backend->IsPlaying(channel));
  ASSERT_EQ(logs.Lines().size(), 1u);
  EXPECT_EQ(logs.Lines()[0].level, eng::LogLevel::Warning);
  EXPECT_NE(logs.Lines()[0].text.find("\"Second\" stays silent"), std::string::npos) << logs.Lines()[0].text;
}

TEST_F(MixerBackendTest, ChannelsFollowTheNumberOfSources) {
  std::string error;
  auto backend = eng::MixerAudioBackend::Open("dummy", &error);
  ASSERT_TRUE(backend) << error;
  int a = backend->AcquireChannel();
  int b = backend->AcquireChannel();
  backend->Play(a, clip, 1.0f, 0.5f, true);
  backend->Play(b, clip, 1.0f, 0.5f, false);
  EXPECT_EQ(backend->ChannelCount(), 2);
  // Channel a is looping and would not end by itself, so it is the release that stops it. Channel
  // b must play on.
  backend->ReleaseChannel(a);
  EXPECT_FALSE(backend->IsPlaying(a));
  EXPECT_TRUE(backend->IsPlaying(b));
  // A released number is handed out again before the backend grows, which keeps the channel count
  // in step with the sources in use.
  EXPECT_EQ(backend->AcquireChannel(), a);
}

TEST_F(MixerBackendTest, PausedChannelsStayPlayingAndNewSoundsWait) {
  std::string error;
  auto backend = eng::MixerAudioBackend::Open("dummy", &error);
  ASSERT_TRUE(backend) << error;
  int channel = backend->AcquireChannel();
  // The pause comes before the sound starts. A Play made meanwhile has to be kept and must already
  // count as playing, although nothing is heard yet.
  backend->SetPaused(true);
  backend->Play(channel, clip, 1.0f, 1.0f, false);
  EXPECT_TRUE(backend->IsPlaying(channel));
  backend->SetPaused(false);
  EXPECT_TRUE(backend->IsPlaying(channel));
}

TEST(AudioSystemTest, WithoutASoundDeviceTheDummyDriverPlaysAndTheLogSaysSoOnce) {
  eng::LogCapture logs;
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the pointer getenv returned. From here on `before`
  // only tells whether the variable was set at all.
  std::string saved = before ? before : "";
  // SDL knows no driver by this name, so opening fails just as on a machine without a sound
  // device.
  setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1);
  auto system = eng::AudioSystem::CreateForDevice();
  system->FinishOpening();
  // Restored only after FinishOpening, since opening still reads the variable. One that was absent
  // is removed rather than set to an empty text, which would be a different state for later tests.
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  EXPECT_STREQ(system->Backend().Name(), "SDL_mixer");
  ASSERT_EQ(logs.Lines().size(), 1u);
  // Searching backwards from position 0 can only match at the very start, so this means "begins
  // with". The reason in the brackets varies by machine and is left unchecked.
  EXPECT_EQ(logs.Lines()[0].text.rfind("Sound: no sound device (", 0), 0u);
  EXPECT_NE(logs.Lines()[0].text.find("playing to SDL's dummy audio driver"), std::string::npos);
}

// Sources that start before the device is open play to the null backend; the device takes over
// their channels and what is still playing.
TEST(AudioSystemTest, DeviceOpensBesideTheFirstFramesAndTakesOverWhatPlays) {
  testsupport::TempAssets assets;
  assets.Write("Audio/Loop.wav", testsupport::TestWav(kRate, kRate));
  eng::LogCapture logs;
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto system = eng::AudioSystem::CreateForDevice();
  // The null backend stays in place until FinishOpening swaps it, however quickly the device
  // opens.
  EXPECT_STREQ(system->Backend().Name(), "null");
  EXPECT_TRUE(system->Opening());
  auto clip = system->Clips().Get("Audio/Loop");
  int quiet = system->Backend().AcquireChannel();
  int looping = system->Backend().AcquireChannel();
  // This channel gets a volume but no sound, so the test can tell whether a channel's settings
  // move over even when nothing plays on it.
  system->Backend().SetVolume(quiet, 0.25f);
  system->Backend().Play(looping, clip, 1.0f, 0.5f, true);
  // Paused while the null backend is still in use; the pause has to reach the device together with
  // the channels.
  system->SetPaused(true);
  system->FinishOpening();
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(system->Opening());
  ASSERT_STREQ(system->Backend().Name(), "SDL_mixer");
  EXPECT_EQ(system->Backend().ChannelCount(), 2);
  EXPECT_FALSE(system->Backend().IsPlaying(quiet));
  EXPECT_TRUE(system->Backend().IsPlaying(looping));
  // Asks SDL_mixer itself, using the same channel number. A volume of -1 only queries, and 0.25 of
  // the maximum 128 is 32.
  EXPECT_EQ(Mix_Volume(quiet, -1), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(Mix_Paused(looping), 1);
  // A channel taken after the hand-over is a new one.
  EXPECT_EQ(system->Backend().AcquireChannel(), 2);
  // Opening the requested driver is the normal case and logs nothing.
  EXPECT_TRUE(logs.Lines().empty());
}

} // namespace
