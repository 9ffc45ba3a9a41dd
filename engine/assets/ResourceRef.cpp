/*
 * Maps each resource kind to its file extension and to the word that error messages use for it,
 * through switches without a default.
 */
#include "engine/assets/ResourceRef.h"

namespace eng {

const char* ResourceExtension(ResourceKind kind) {
  switch (kind) {
  case ResourceKind::Picture:
  case ResourceKind::Map: return ".png";
  case ResourceKind::Sound: return ".wav";
  // These four kinds share one extension, so the extension alone does not tell them apart.
  case ResourceKind::Template:
  case ResourceKind::Animation:
  case ResourceKind::Scene:
  case ResourceKind::Data: return ".json";
  }
  return "";
}

const char* ResourceKindName(ResourceKind kind) {
  switch (kind) {
  case ResourceKind::Template: return "template";
  case ResourceKind::Picture: return "picture";
  case ResourceKind::Animation: return "animation";
  case ResourceKind::Sound: return "sound";
  case ResourceKind::Map: return "map";
  case ResourceKind::Scene: return "scene";
  case ResourceKind::Data: return "data file";
  }
  return "resource";
}

} // namespace eng
