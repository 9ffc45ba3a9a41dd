#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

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
  testsupport::TempAssets assets;
  eng::SoundLibrary library;
  std::shared_ptr<const eng::SoundClip> clip;

  MixerBackendTest() {
    assets.Write("Audio/Second.wav", testsupport::TestWav(kRate, kRate));
    clip = library.Get("Audio/Second");
  }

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
  backend->Play(channel, clip, 2.0f, 1.0f, false);
  const auto* normal = backend->CachedSamples(*clip, 1.0f);
  const auto* high = backend->CachedSamples(*clip, 2.0f);
  ASSERT_TRUE(normal && high);
  EXPECT_NEAR(SecondsOf(*normal, backend->DeviceLayout()), 1.0, 0.01);
  EXPECT_NEAR(SecondsOf(*high, backend->DeviceLayout()), 0.5, 0.01);
  backend->Play(channel, clip, 2.0f, 1.0f, false);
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
  EXPECT_EQ(backend->CachedSamples(*clip, 1.0f), nullptr);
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
  backend->ReleaseChannel(a);
  EXPECT_FALSE(backend->IsPlaying(a));
  EXPECT_TRUE(backend->IsPlaying(b));
  EXPECT_EQ(backend->AcquireChannel(), a);
}

TEST_F(MixerBackendTest, PausedChannelsStayPlayingAndNewSoundsWait) {
  std::string error;
  auto backend = eng::MixerAudioBackend::Open("dummy", &error);
  ASSERT_TRUE(backend) << error;
  int channel = backend->AcquireChannel();
  backend->SetPaused(true);
  backend->Play(channel, clip, 1.0f, 1.0f, false);
  EXPECT_TRUE(backend->IsPlaying(channel));
  backend->SetPaused(false);
  EXPECT_TRUE(backend->IsPlaying(channel));
}

TEST(AudioSystemTest, WithoutASoundDeviceTheDummyDriverPlaysAndTheLogSaysSoOnce) {
  eng::LogCapture logs;
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1);
  auto system = eng::AudioSystem::CreateForDevice();
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  EXPECT_STREQ(system->Backend().Name(), "SDL_mixer");
  ASSERT_EQ(logs.Lines().size(), 1u);
  EXPECT_EQ(logs.Lines()[0].text.rfind("Sound: no sound device (", 0), 0u);
  EXPECT_NE(logs.Lines()[0].text.find("playing to SDL's dummy audio driver"), std::string::npos);
}

} // namespace
