// A level's map image read as the level generator and the built-in player read it: decoded with
// the map limits, every pixel looked at, and the player's path map built from it.
#include <cstddef>
#include <cstdint>

#include "ColorToPrefabScript.h"
#include "FuzzScratch.h"
#include "PlayerScripts/LevelPathMap.h"
#include "engine/render/PixelImage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<eng::PixelImage> map =
      eng::PixelImage::LoadFile(fuzz::WriteInput("Maps/1.png", data, size), error, eng::PixelImage::kMaxMapSide);
  if (!map) return 0;
  if (map->Width() <= 0 || map->Height() <= 0 || map->Width() > eng::PixelImage::kMaxMapSide ||
      map->Height() > eng::PixelImage::kMaxMapSide)
    __builtin_trap(); // the limits let it through
  float sum = 0;
  for (int x = 0; x < map->Width(); ++x)
    for (int y = 0; y < map->Height(); ++y) sum += map->GetPixel(x, y).a;
  std::vector<ColorToPrefabScript> rows(2);
  rows[0].color = eng::Color::FromBytes(0, 0, 0, 255);
  rows[0].prefabNameToInitiate = "Wall";
  rows[1].color = eng::Color::FromBytes(255, 0, 0, 255);
  rows[1].prefabNameToInitiate = "Cheese";
  LevelPathMap paths = LevelPathMap::FromImage(*map, rows);
  if (paths.Start() && paths.Finish()) paths.FindPath(*paths.Start(), *paths.Finish());
  return sum < -1.0f; // never: keeps the loop from being optimised away
}
