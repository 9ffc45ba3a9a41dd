#pragma once
#include <memory>
#include <string_view>

#include "engine/render/AnimatorController.h"

namespace eng {

// Reads animator files (Animations/...) once and shares them; the format is described in the .cpp.
class AnimationLoader {
public:
  // Throws AssetError naming the file and the field when the file is missing or wrong.
  static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath);
  // Parses a file's text (for tests and the content check); `where` names it in errors.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& where);
  static void ClearCache();
};

} // namespace eng
