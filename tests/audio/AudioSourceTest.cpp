/*
 * Drives audio sources through a headless engine and checks when they play, stop, warn and share
 * channels, with simulated time in place of real sound. Clips are small files written into a
 * temporary asset folder, and the harness moves the clock in steps of 0.05 s, so each end of
 * playback can be pinned to a single frame. Most tests create a silent source through the
 * fixture's helper, start it by hand, step the harness and then ask the source, the captured log
 * or the null backend for the result. Files have to be written before a source is given their
 * clip, because a missing one is reported at set-up.
 */
#include <gtest/gtest.h>

#include "support/TestWav.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/assets/Prefabs.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/testing/Harness.h"
#include "support/TempAssets.h"

using eng::AudioSource;

namespace {

constexpr int kRate = 22050;

// Sources in a headless harness with a 0.5 s clip "Audio/Half" (frames of 1/20 s, so lengths
// fall on whole frames).
struct AudioSourceTest : ::testing::Test {
  // Declared before the harness, so the temporary assets exist when the engine is built and are
  // removed only after it is gone.
  testsupport::TempAssets assets;
  eng::Harness harness{0.05f};

  // kRate / 2 = 11025 samples at 22050 a second make the half second.
  AudioSourceTest() { assets.Write("Audio/Half.wav", testsupport::TestWav(kRate / 2, kRate)); }

  AudioSource* Source(const std::string& clip, float pitch = 1.0f, bool loop = false) {
    auto* object = harness.GetScene().CreateObject("Speaker");
    // The object is inactive while the component is added, so that play on awake can be turned off
    // before the source wakes. Activating it afterwards starts nothing, and each test decides when
    // to call Play.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    object->SetActive(true);
    source->SetClip(eng::SoundRef(clip));
    source->SetPitch(pitch);
    source->SetLoop(loop);
    return source;
  }
  eng::NullAudioBackend& Backend() {
    // The cast is unchecked and holds only while the harness runs its audio on the null backend.
    return static_cast<eng::NullAudioBackend&>(harness.GetScene().GetAudio()->Backend());
  }
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthDividedByPitch) {
  struct Case {
    float pitch;
    double seconds;
  };
  // At pitch 2 the clip lasts 0.5 / 2 = 0.25 s, or five frames: after 0.20 s it must still play,
  // and the fifth frame must end it. The same pair of checks pins the other two to 10 and 20
  // frames.
  for (Case c : {Case{1.0f, 0.5}, Case{2.0f, 0.25}, Case{0.5f, 1.0}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource* source = Source("Audio/Half", c.pitch);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    harness.StepSeconds(c.seconds - 0.05);
    EXPECT_TRUE(source->IsPlaying());
    harness.Step();
    EXPECT_FALSE(source->IsPlaying());
  }
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStopped) {
  AudioSource* source = Source("Audio/Half", 1.0f, true);
  source->Play();
  // Ten times the clip's length, so a source that ignored the loop flag would long have ended.
  harness.StepSeconds(5.0);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheBeginning) {
  AudioSource* source = Source("Audio/Half");
  source->Play();
  harness.StepSeconds(0.4);
  source->Play();
  // 0.8 s have passed since the first Play, more than the clip lasts, so only a restart explains
  // that it still plays. Of the second run 0.1 s is left, which the next step uses up.
  harness.StepSeconds(0.4);
  EXPECT_TRUE(source->IsPlaying());
  harness.StepSeconds(0.1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PausedSoundStandsStillAndGoesOnAfterwards) {
  AudioSource* source = Source("Audio/Half");
  source->Play();
  harness.StepSeconds(0.25);
  harness.GetScene().GetAudio()->SetPaused(true);
  // The paused 3 s must not count: 0.25 + 0.2 = 0.45 s is still playing, and another 0.05 s
  // reaches the clip's 0.5 s. A paused source goes on reporting that it plays.
  harness.StepSeconds(3.0);
  EXPECT_TRUE(source->IsPlaying());
  harness.GetScene().GetAudio()->SetPaused(false);
  harness.StepSeconds(0.2);
  EXPECT_TRUE(source->IsPlaying());
  harness.StepSeconds(0.05);
  EXPECT_FALSE(source->IsPlaying());
}

// Headless play keeps every rule from the clip's header: a scene of sources reads no samples.
TEST_F(AudioSourceTest, SourcesThatStartAndPlayHeadlessNeverReadTheirSamples) {
  AudioSource* idle = Source("Audio/Half");
  AudioSource* playing = Source("Audio/Half", 1.0f, true);
  harness.Step();
  playing->Play();
  harness.Step();
  EXPECT_FALSE(idle->IsPlaying());
  EXPECT_TRUE(playing->IsPlaying());
  // Checked after one source was set up and another was played in a loop, so neither step may
  // decode the clip they share.
  EXPECT_FALSE(harness.GetScene().GetAudio()->Clips().Get("Audio/Half")->IsDecoded());
}

TEST_F(AudioSourceTest, MissingClipWarnsOnceAndStaysSilent) {
  AudioSource* first = Source("Audio/Nothing Here");
  AudioSource* second = Source("Audio/Nothing Here");
  first->Play();
  second->Play();
  first->Play();
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_FALSE(second->IsPlaying());
  // Two sources and three Play calls share one line, so the warning belongs to the clip and not to
  // the source or the attempt.
  EXPECT_EQ(harness.Logs().Count("Sound: Audio/Nothing Here.wav not found; its sources stay silent"), 1);
}

TEST_F(AudioSourceTest, BrokenClipWarnsAndStaysSilent) {
  assets.Write("Audio/Broken.wav", "RIFF but not really a wave");
  AudioSource* source = Source("Audio/Broken");
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  ASSERT_EQ(harness.Logs().Lines().size(), 1u);
  EXPECT_EQ(harness.Logs().Lines()[0].level, eng::LogLevel::Warning);
  // Only the start is compared, leaving the reason given in the brackets free to change.
  EXPECT_EQ(harness.Logs().Lines()[0].text.rfind("Sound: Audio/Broken.wav cannot be read (", 0), 0u);
}

// A file is read when its clip first plays: a missing one is still said as its source is set up,
// and one broken by then is said once when first played, however many sources share it.
TEST_F(AudioSourceTest, AMissingClipIsSaidAtSetUpAndABrokenOneOnceAtItsFirstPlay) {
  Source("Audio/Nothing Here");
  EXPECT_EQ(harness.Logs().Count("Sound: Audio/Nothing Here.wav not found; its sources stay silent"), 1);
  assets.Write("Audio/Soon Broken.wav", testsupport::TestWav(kRate / 2, kRate));
  AudioSource* first = Source("Audio/Soon Broken");
  AudioSource* second = Source("Audio/Soon Broken");
  harness.Step();
  // The one line is the missing clip's. Setting up two sources on a sound file and running a frame
  // adds nothing.
  EXPECT_EQ(harness.Logs().Lines().size(), 1u);
  // Replaced after set-up but before the first Play, so the fault can be noticed only if the
  // contents are read at that later moment.
  assets.Write("Audio/Soon Broken.wav", "RIFF but not really a wave");
  first->Play();
  second->Play();
  first->Play();
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_FALSE(second->IsPlaying());
  ASSERT_EQ(harness.Logs().Lines().size(), 2u);
  EXPECT_EQ(harness.Logs().Lines()[1].text.rfind("Sound: Audio/Soon Broken.wav cannot be read (", 0), 0u);
}

TEST_F(AudioSourceTest, VolumeAndPitchAreKeptInRange) {
  AudioSource* source = Source("Audio/Half");
  struct Case {
    float given, volume;
  };
  // NaN needs a case of its own: comparisons with it are false, so an ordinary clamp would pass it
  // through. Here it must become silence, while for the pitch below it must become the normal 1.
  for (Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.3f, 0.3f}, Case{NAN, 0.0f}}) {
    source->SetVolume(c.given);
    EXPECT_FLOAT_EQ(source->Volume(), c.volume);
  }
  source->SetVolume(0.6f);
  source->Play();
  source->SetVolume(7.0f); // reaches a playing channel at once
  // Channel 0 belongs to the only source in this test. The backend is asked because the source's
  // own value would not show whether the change reached the channel.
  EXPECT_FLOAT_EQ(Backend().Volume(0), 1.0f);
  source->SetPitch(0.0f);
  EXPECT_FLOAT_EQ(source->Pitch(), AudioSource::kMinPitch);
  source->SetPitch(NAN);
  EXPECT_FLOAT_EQ(source->Pitch(), 1.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
  auto* object = harness.GetScene().CreateObject("Music");
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  // The clip must be in place before the object is activated, since that is the moment playback
  // starts. Play on awake is not set here, so the test relies on it being on by default.
  source->SetClip(eng::SoundRef("Audio/Half"));
  object->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  object->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, EverySourceHasItsOwnChannelAndDestroyedOnesAreReused) {
  AudioSource* a = Source("Audio/Half");
  AudioSource* b = Source("Audio/Half");
  a->Play();
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());
  // The second source holds a channel although it never played.
  EXPECT_EQ(Backend().ChannelCount(), 2);
  harness.GetScene().Destroy(&a->Object());
  // A frame runs between the destruction and the new source, which must then take over the freed
  // channel and leave the count at 2.
  harness.Step();
  Source("Audio/Half");
  EXPECT_EQ(Backend().ChannelCount(), 2);
}

TEST_F(AudioSourceTest, SourceFromATemplateKeepsItsFieldsInRangeAndPlaysOnAwake) {
  assets.Write("Prefabs/Speaker.json", R"({"name": "Speaker", "components": [
    {"type": "AudioSource", "clip": "Audio/Half", "volume": 1.5, "pitch": 2, "loop": false, "playOnAwake": true}]})");
  auto* object = eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/Speaker");
  ASSERT_NE(object, nullptr);
  auto* source = object->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  // The template's 1.5 must be limited just as SetVolume would do it, so loading fields is no way
  // round the range. Its pitch of 2 shortens the clip to 0.25 s, the time stepped below.
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  EXPECT_TRUE(source->IsPlaying());
  harness.StepSeconds(0.25);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ClipNameIsTheLastPartOfItsPath) {
  EXPECT_EQ(Source("Audio/Half")->ClipName(), "Half");
}

} // namespace
