#pragma once
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ResourceRef.h"

#include <string_view>

namespace eng {
class AudioSource;
}

// One entry of the sound table: the clip (whose name is the sound's name), whether it is theme
// music, and how it plays. The source is made by the audio manager when it is created.
struct SoundScript {
  eng::SoundRef clip;
  bool isThemeType = false;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  eng::AudioSource* source = nullptr;

  // Whether this is the sound of that name: the clip's file name ("Audio/FX-GAME-Walking" is
  // "FX-GAME-Walking"). No copy of the path is made: the table is searched often.
  bool IsNamed(std::string_view name) const { return Name() == name; }
  std::string_view Name() const;
  void Fields(eng::FieldVisitor& f);
};
