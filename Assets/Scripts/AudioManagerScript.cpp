/*
 * Plays, stops and sets the volume of sounds looked up by name in the scene's table. Awake makes
 * one manager the current instance and gives each table entry its own audio source, which the
 * other methods then drive. Lookups go through a name index that is rebuilt when the table's
 * storage or size changes, with a plain search behind it. Volumes are kept both in the entry and
 * in its source, so the two are written together.
 */
#include "AudioManagerScript.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

ENG_REGISTER_COMPONENT(AudioManagerScript);

void AudioManagerScript::Fields(eng::FieldVisitor& f) { f.Field("soundsArray", soundsArray); }

void AudioManagerScript::Awake() {
  if (currentInstance && currentInstance != this) {
    // A second manager removes its whole object and returns before making sources, so the first
    // one goes on as the only instance.
    GetScene().Destroy(&Object());
    return;
  }
  currentInstance = this;
  for (SoundScript& sound : soundsArray) {
    // Configured before it is attached, so a new source never starts playing by itself.
    auto source = std::make_unique<eng::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(sound.clip);
    source->SetVolume(sound.volume);
    source->SetPitch(sound.pitch);
    source->SetLoop(sound.loop);
    // The object owns the source from here on; the entry holds a plain pointer to it. Entries that
    // never passed through this loop may have none, hence the null tests elsewhere.
    sound.source = static_cast<eng::AudioSource*>(Object().AttachComponent(std::move(source)));
  }
}

void AudioManagerScript::OnDestroy() {
  // A surplus manager being destroyed must not clear the pointer to the one in use.
  if (currentInstance == this) currentInstance = nullptr;
}

void AudioManagerScript::IndexNames() {
  byName_.clear();
  // The first of two entries with one name is the one played, as a search of the table finds.
  for (size_t i = 0; i < soundsArray.size(); ++i) byName_.emplace(soundsArray[i].Name(), i);
  indexedData_ = soundsArray.data();
  indexedSize_ = soundsArray.size();
}

SoundScript* AudioManagerScript::Find(std::string_view name) {
  // Address and size show that the table was replaced or resized, but not that an entry was edited
  // in place; the IsNamed check below catches that.
  if (indexedData_ != soundsArray.data() || indexedSize_ != soundsArray.size()) IndexNames();
  if (auto it = byName_.find(name); it != byName_.end() && soundsArray[it->second].IsNamed(name)) return &soundsArray[it->second];
  // Not indexed under that name: an entry whose clip was changed in place still answers.
  for (SoundScript& sound : soundsArray)
    if (sound.IsNamed(name)) return &sound;
  return nullptr;
}

bool AudioManagerScript::IsPlaying(std::string_view name) {
  SoundScript* sound = Find(name);
  return sound && sound->source && sound->source->IsPlaying();
}

void AudioManagerScript::PlaySound(std::string_view givenName, bool isOverloapingAllowed) {
  SoundScript* sound = Find(givenName);
  if (!sound) {
    eng::Log::Warning("Sound: " + std::string(givenName) + " not found");
    return;
  }
  if (!sound->source) return;
  // Without overlapping, a sound already playing is left to run on, so calling this every frame
  // does not restart it.
  if (!sound->source->IsPlaying() || isOverloapingAllowed) sound->source->Play();
}

void AudioManagerScript::StopSound(std::string_view givenName) {
  SoundScript* sound = Find(givenName);
  if (!sound) {
    eng::Log::Warning("Sound: " + std::string(givenName) + " not found");
    return;
  }
  if (sound->source && sound->source->IsPlaying()) sound->source->Stop();
}

void AudioManagerScript::StopAllActiveSoundsOfType(const std::string& typeOfSound) {
  // Music is not stopped here: any type other than "SoundEffects" returns without doing anything.
  if (typeOfSound != "SoundEffects") return;
  for (SoundScript& sound : soundsArray)
    if (!sound.isThemeType && sound.source) sound.source->Stop();
}

bool AudioManagerScript::IsThemeType(const std::string& typeOfSound, bool& known) {
  // The result alone cannot tell an unrecognised type from effects, as both give false; the caller
  // must look at known first.
  known = typeOfSound == "SoundEffects" || typeOfSound == "Music";
  return typeOfSound == "Music";
}

void AudioManagerScript::SetVolumeToAllActiveSoundsOfType(const std::string& typeOfSound, float givenVolume) {
  // Limited to the range 0 to 1: 1.4 becomes 1 and -0.2 becomes 0.
  float volume = givenVolume > 1.0f ? 1.0f : (givenVolume <= 0.0f ? 0.0f : givenVolume);
  bool known = false;
  bool theme = IsThemeType(typeOfSound, known);
  if (!known) {
    eng::Log::Error("Nie sprecyzowano co należy zmienić");
    return;
  }
  for (SoundScript& sound : soundsArray) {
    if (sound.isThemeType != theme) continue;
    sound.volume = volume;
    if (sound.source) sound.source->SetVolume(volume);
  }
}

void AudioManagerScript::ModifyVolumeByPercentage(const std::string& soundName, float givenVolume) {
  SoundScript* sound = Find(soundName);
  if (!sound) return;
  // The percentage is a change relative to the current volume, so calls compound: 0.5 with -20
  // gives 0.4, and +20 after that gives 0.48, not 0.5.
  sound->volume = sound->volume + sound->volume * givenVolume / 100.0f;
  if (sound->source) sound->source->SetVolume(sound->volume);
}

// The name is taken by value because the routine outlives the call; a view or reference could
// point at a dead string after the wait.
eng::Routine AudioManagerScript::PlaySoundAfterGivenDelayInRealtime(std::string soundName, float givenDelay) {
  co_await eng::WaitRealSeconds{givenDelay};
  PlaySound(soundName, false);
}

eng::Routine AudioManagerScript::PlaySoundAfterGivenDelayExcludingPausedPeriod(std::string soundName, float givenDelay) {
  // Waits in game time, which stands still while the game is paused. The name is looked up after
  // the wait, not before.
  co_await eng::WaitSeconds{givenDelay};
  PlaySound(soundName, false);
}
