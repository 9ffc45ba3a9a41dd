/*
 * Checks the sound manager script through its own calls: sounds are played, stopped and looked up
 * by name, and the outcome is read from IsPlaying, from the audio sources and from the log. The
 * fixture fills a three-sound table before the manager's object is switched on, then hands the
 * tests a harness that advances in steps of 0.05 s. Sounds last one second, so the tests tell a
 * restarted sound from a continuing one by how much time has passed.
 */
#include <gtest/gtest.h>

#include "AudioManagerScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "support/TempAssets.h"
#include "support/TestWav.h"

namespace {

// A sound table of one theme and two effects (one second each), on the headless sound backend.
class AudioManagerTest : public ::testing::Test {
protected:
  AudioManagerTest() {
    for (const char* name : {"THEME-NR-0", "FX-A", "FX-B"}) assets.Write(std::string("Audio/") + name + ".wav", testsupport::TestWav(22050));
    auto* object = harness.GetScene().CreateObject("Audio Manager");
    // The object stays off until the table is filled, so that switching it on finds all three
    // entries; EverySoundGetsItsOwnSilentSource expects their sources without stepping a frame.
    object->SetActive(false);
    manager = object->AddComponent<AudioManagerScript>();
    manager->soundsArray = {Sound("THEME-NR-0", true), Sound("FX-A", false), Sound("FX-B", false)};
    object->SetActive(true);
  }
  ~AudioManagerTest() override { harness.GetTime().SetTimeScale(1.0f); }
  static SoundScript Sound(const std::string& name, bool theme) {
    SoundScript s;
    // The clip carries the folder, but lookups go by the bare name: "Audio/FX-A" is found as
    // "FX-A".
    s.clip = eng::SoundRef("Audio/" + name);
    s.isThemeType = theme;
    s.volume = 0.8f;
    return s;
  }
  // Reads the volume of the source itself, not the table entry's field. The name must be in the
  // table, since the result of Find is used unchecked.
  float VolumeOf(const std::string& name) { return manager->Find(name)->source->Volume(); }

  testsupport::TempAssets assets;
  eng::Harness harness{0.05f};
  AudioManagerScript* manager = nullptr;
};

TEST_F(AudioManagerTest, EverySoundGetsItsOwnSilentSource) {
  EXPECT_EQ(manager->Object().GetComponents<eng::AudioSource>().size(), 3u);
  for (auto& s : manager->soundsArray) EXPECT_FALSE(s.source->IsPlaying());
}

TEST_F(AudioManagerTest, APlayingSoundRestartsOnlyWhenOverlappingIsAllowed) {
  manager->PlaySound("FX-A", false);
  harness.StepSeconds(0.6);
  // 0.6 + 0.5 = 1.1 s after the first call the one-second sound is over; had this call restarted
  // it, it would be only 0.5 s in and still playing.
  manager->PlaySound("FX-A", false); // dropped: keeps playing from where it is
  harness.StepSeconds(0.5);
  EXPECT_FALSE(manager->IsPlaying("FX-A"));
  manager->PlaySound("FX-A", false);
  harness.StepSeconds(0.6);
  // Restarted at 0.6 s, the sound is 0.5 s in at the check below. Without the restart it would
  // have ended.
  manager->PlaySound("FX-A", true); // starts again
  harness.StepSeconds(0.5);
  EXPECT_TRUE(manager->IsPlaying("FX-A"));
}

TEST_F(AudioManagerTest, StoppingAllEffectsLeavesTheThemePlaying) {
  for (const char* n : {"THEME-NR-0", "FX-A", "FX-B"}) manager->PlaySound(n, false);
  manager->StopAllActiveSoundsOfType("SoundEffects");
  EXPECT_TRUE(manager->IsPlaying("THEME-NR-0"));
  EXPECT_FALSE(manager->IsPlaying("FX-A"));
  manager->StopAllActiveSoundsOfType("Music"); // only effects can be stopped this way
  EXPECT_TRUE(manager->IsPlaying("THEME-NR-0"));
  manager->StopSound("THEME-NR-0");
  EXPECT_FALSE(manager->IsPlaying("THEME-NR-0"));
}

TEST_F(AudioManagerTest, VolumesAreSetByTypeAndClamped) {
  const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f}};
  for (auto [given, expected] : cases) {
    manager->SetVolumeToAllActiveSoundsOfType("Music", given);
    EXPECT_FLOAT_EQ(VolumeOf("THEME-NR-0"), expected);
    // The effects keep the 0.8 they were given in Sound while the music's volume changes.
    EXPECT_FLOAT_EQ(VolumeOf("FX-A"), 0.8f);
  }
  manager->SetVolumeToAllActiveSoundsOfType("SoundEffects", 0.3f);
  EXPECT_FLOAT_EQ(VolumeOf("FX-B"), 0.3f);
  EXPECT_FLOAT_EQ(manager->Find("FX-B")->volume, 0.3f);
  // A type that is neither of the two known ones is logged and leaves the volumes alone, so FX-B
  // stays at 0.3.
  manager->SetVolumeToAllActiveSoundsOfType("Everything", 0.9f);
  EXPECT_TRUE(harness.Logs().Contains("Nie sprecyzowano co należy zmienić"));
  EXPECT_FLOAT_EQ(VolumeOf("FX-B"), 0.3f);
}

TEST_F(AudioManagerTest, UnknownNamesOnlyWarn) {
  manager->PlaySound("FX-Nope", false);
  manager->StopSound("FX-Nope");
  // One warning from each of the two calls.
  EXPECT_EQ(harness.Logs().Count("Sound: FX-Nope not found"), 2);
}

TEST_F(AudioManagerTest, ATableChangedAfterItWasSearchedIsSearchedAsItStandsNow) {
  // Searching before the table changes matters: whatever the manager keeps from this search is out
  // of date for the checks that follow.
  ASSERT_EQ(manager->Find("FX-A"), &manager->soundsArray[1]);
  // An entry given another clip in place answers to its new name only.
  manager->soundsArray[1].clip = eng::SoundRef("Audio/FX-C");
  EXPECT_EQ(manager->Find("FX-A"), nullptr);
  EXPECT_EQ(manager->Find("FX-C"), &manager->soundsArray[1]);
  // A table made anew (here longer, with a name twice) is searched afresh; the first of two entries
  // with one name is the one found.
  manager->soundsArray = {Sound("FX-D", false), Sound("FX-B", false), Sound("FX-D", false), Sound("FX-E", false)};
  EXPECT_EQ(manager->Find("FX-D"), &manager->soundsArray[0]);
  EXPECT_EQ(manager->Find("FX-E"), &manager->soundsArray[3]);
  // FX-B stood at index 2 in the old table and stands at 1 in this one, so a remembered position
  // would give the wrong entry.
  EXPECT_EQ(manager->Find("FX-B"), &manager->soundsArray[1]);
  EXPECT_EQ(manager->Find("FX-C"), nullptr);
  EXPECT_EQ(manager->Find("THEME-NR-0"), nullptr);
}

TEST_F(AudioManagerTest, DelayedSoundsWaitInRealOrGameTimeWhilePaused) {
  manager->StartRoutine(manager->PlaySoundAfterGivenDelayInRealtime("FX-A", 0.5f));
  manager->StartRoutine(manager->PlaySoundAfterGivenDelayExcludingPausedPeriod("FX-B", 0.5f));
  // Stops game time after both waits have begun. The 0.6 s that follow cover the real-time wait of
  // 0.5 s but add nothing to the other.
  harness.GetTime().SetTimeScale(0.0f);
  harness.StepSeconds(0.6);
  EXPECT_TRUE(manager->IsPlaying("FX-A"));
  EXPECT_FALSE(manager->IsPlaying("FX-B"));
  harness.GetTime().SetTimeScale(1.0f);
  // Only now does FX-B's wait gather its 0.5 s of game time.
  harness.StepSeconds(0.6);
  EXPECT_TRUE(manager->IsPlaying("FX-B"));
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItself) {
  auto* second = harness.GetScene().CreateObject("Second Audio Manager");
  second->AddComponent<AudioManagerScript>();
  // The extra manager is gone after one frame, and its going must leave currentInstance pointing
  // at the first.
  harness.Step();
  EXPECT_EQ(harness.GetScene().Find("Second Audio Manager"), nullptr);
  EXPECT_EQ(AudioManagerScript::currentInstance, manager);
}

} // namespace
