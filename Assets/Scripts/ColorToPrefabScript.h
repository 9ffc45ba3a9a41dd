#pragma once
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Color.h"

// One row of the colour-to-element mapping: the map pixel colour that selects it, the element kind
// (the level generator tests it for substrings) and the candidate templates of that kind.
struct ColorToPrefabScript {
  eng::Color color{0, 0, 0, 0};
  std::string prefabNameToInitiate;
  std::vector<eng::TemplateRef> prefabsArray;

  void Fields(eng::FieldVisitor& f) {
    f.Field("color", color);
    f.Field("prefabNameToInitiate", prefabNameToInitiate);
    f.Field("prefabsArray", prefabsArray);
  }
};
