#include "SoundScript.h"

std::string SoundScript::Name() const {
  size_t slash = clip.path.rfind('/');
  return slash == std::string::npos ? clip.path : clip.path.substr(slash + 1);
}

void SoundScript::Fields(eng::FieldVisitor& f) {
  f.Field("clip", clip);
  f.Field("isThemeType", isThemeType);
  f.Field("volume", volume);
  f.Field("pitch", pitch);
  f.Field("loop", loop);
}
