/*
 * Shows the one grass picture that matches the level's theme and hides the rest. The theme is read
 * once, in Start, so the level generator must have chosen it by then.
 */
#include "ObjectScripts/GrassFreeSctipt.h"

#include <set>

#include "LevelGeneratorScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

ENG_REGISTER_COMPONENT(GrassFreeSctipt);

void GrassFreeSctipt::Fields(eng::FieldVisitor& f) { f.Field("themeGrassesArray", themeGrassesArray); }

void GrassFreeSctipt::Start() {
  levelGeneratorScriptRef = GetScene().FindObjectOfType<LevelGeneratorScript>();
  if (!levelGeneratorScriptRef) {
    eng::Log::Warning(Name() + ": no level generator tells the theme; the grass keeps its pictures");
    return;
  }
  currentThemeRef = levelGeneratorScriptRef->currentThemeNr;
  // Hides the lot first, so a picture left on in the template cannot stay beside the chosen one.
  for (eng::SceneObject* grass : themeGrassesArray)
    if (grass) grass->SetActive(false);
  // With four pictures, themes 0 to 3 pass; -1, 4 or an empty entry falls through to the report.
  if (currentThemeRef >= 0 && currentThemeRef < static_cast<int>(themeGrassesArray.size()) &&
      themeGrassesArray[static_cast<size_t>(currentThemeRef)]) {
    themeGrassesArray[static_cast<size_t>(currentThemeRef)]->SetActive(true);
    return;
  }
  // Many tufts share one template: a theme it lacks is told once, and those tufts stay bare.
  static std::set<int> reported;
  if (reported.insert(currentThemeRef).second)
    eng::Log::Error(Name() + ": no grass picture for theme " + std::to_string(currentThemeRef) + " (it has " +
                    std::to_string(themeGrassesArray.size()) + "); the grass shows none");
}
