#pragma once
#include <filesystem>
#include <vector>

#include "engine/core/Vector2.h"

namespace eng {

// The output the game is shown on: its size in pixels, and captures of what it shows.
class Screen {
public:
  static int Width();
  static int Height();
  static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }

  // Writes the picture of this frame, as drawn, to a PNG file at the end of the frame.
  static void Capture(const std::filesystem::path& file);

  // Render system side.
  static void SetSize(int width, int height);
  static bool CapturePending();
  static std::vector<std::filesystem::path> TakeCaptures();
  static void Reset();
};

} // namespace eng
