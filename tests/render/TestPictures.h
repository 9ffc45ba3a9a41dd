#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Color.h"
#include "engine/render/PngFile.h"
#include "support/TempAssets.h"

namespace rendertest {

// Writes a picture resource (PNG) below the temp assets: the left half in one colour, the right
// half in another (one colour when both are the same), so flips show.
inline void WritePicture(const testsupport::TempAssets& assets, const std::string& resourcePath, int width, int height,
                         eng::Color left, eng::Color right) {
  auto byte = [](float c) { return static_cast<uint8_t>(c * 255.0f + 0.5f); };
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t pixel = 0; pixel < rgba.size() / 4; ++pixel) {
    const eng::Color& c = static_cast<int>(pixel % static_cast<size_t>(width)) < width / 2 ? left : right;
    for (size_t channel = 0; channel < 4; ++channel)
      rgba[pixel * 4 + channel] = byte(channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a);
  }
  std::string error;
  if (!eng::PngFile::Write(assets.Root() / (resourcePath + ".png"), rgba, width, height, error))
    ADD_FAILURE() << error;
  eng::Assets::Instance().ClearCache();
}

inline void WritePicture(const testsupport::TempAssets& assets, const std::string& resourcePath, int width, int height,
                         eng::Color color) {
  WritePicture(assets, resourcePath, width, height, color, color);
}

} // namespace rendertest
