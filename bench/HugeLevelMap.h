#pragma once
// A world of sixteen times level 5's area, built in code: level 5's map repeated four times across
// and four times up, with the mouse's start and the finish kept only in the first copy. Shipped
// maps stay within what the level tool draws; this one is larger on purpose.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LevelGeneratorScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/PixelImage.h"

namespace benchsupport {

constexpr int kHugeRepeats = 4;

inline const eng::PixelImage& HugeLevelMap() {
  static std::optional<eng::PixelImage> built;
  if (built) return *built;
  std::vector<eng::Color> once; // the colours of the mouse's start and of the finish
  {
    eng::Engine engine;
    auto* o = eng::Prefabs::Instantiate(engine.GetScene(), "Prefabs/_Mandatory Elements/Level Generator");
    if (auto* generator = o ? o->GetComponent<LevelGeneratorScript>() : nullptr)
      for (const ColorToPrefabScript& row : generator->colorToPrefabMappingArray)
        if (row.prefabNameToInitiate.find("Player") != std::string::npos ||
            row.prefabNameToInitiate.find("Finish Position") != std::string::npos)
          once.push_back(row.color);
  }
  std::string error;
  auto level5 = eng::PixelImage::LoadResource("Maps/5", error);
  int w = level5 ? level5->Width() : 1, h = level5 ? level5->Height() : 1;
  int width = w * kHugeRepeats, height = h * kHugeRepeats;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      eng::Color c = level5 ? level5->GetPixel(x % w, y % h) : eng::Color::Clear();
      bool firstCopy = x < w && y < h;
      bool single = false;
      for (const eng::Color& o : once) single = single || o == c;
      if (single && !firstCopy) continue;
      size_t at = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      auto byte = [](float v) { return static_cast<uint8_t>(v * 255.0f + 0.5f); };
      rgba[at] = byte(c.r);
      rgba[at + 1] = byte(c.g);
      rgba[at + 2] = byte(c.b);
      rgba[at + 3] = byte(c.a);
    }
  built.emplace(width, height, std::move(rgba));
  return *built;
}

} // namespace benchsupport
