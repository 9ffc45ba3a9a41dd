/*
 * Derives a sound's name from its clip path and lists the entry's stored fields for the field
 * visitor.
 */
#include "SoundScript.h"

// The view points into clip.path, so it is good only while that path is unchanged; a path without
// a slash is returned whole.
std::string_view SoundScript::Name() const {
  std::string_view path = clip.path;
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void SoundScript::Fields(eng::FieldVisitor& f) {
  f.Field("clip", clip);
  f.Field("isThemeType", isThemeType);
  f.Field("volume", volume);
  f.Field("pitch", pitch);
  f.Field("loop", loop);
}
