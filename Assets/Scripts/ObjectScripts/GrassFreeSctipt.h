#pragma once
#include <vector>

#include "engine/core/Component.h"

class LevelGeneratorScript;

// Grass that grows the level theme's own kind: kitchen crumbs, cellar moss, garden clover or attic
// dust. Entry t of the array is the picture of theme t; only the level's one is shown.
class GrassFreeSctipt : public eng::Component {
public:
  LevelGeneratorScript* levelGeneratorScriptRef = nullptr;
  int currentThemeRef = 0;
  std::vector<eng::SceneObject*> themeGrassesArray;

  void Fields(eng::FieldVisitor& f) override;
  void Start() override;
};
