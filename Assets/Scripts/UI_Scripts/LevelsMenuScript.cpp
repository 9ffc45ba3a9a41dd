/*
 * Passes a request to open one locker on to the access panel assigned to this page.
 */
#include "UI_Scripts/LevelsMenuScript.h"

#include "UI_Scripts/EpisodeAccessPanelScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"

ENG_REGISTER_COMPONENT(LevelsMenuScript);

void LevelsMenuScript::Fields(eng::FieldVisitor& f) { f.Field("episodeAccessPanel", episodeAccessPanel); }

void LevelsMenuScript::OpenOneLockerInMyAccessPanel() {
  auto* panel = episodeAccessPanel ? episodeAccessPanel->GetComponent<EpisodeAccessPanelScript>() : nullptr;
  // An unassigned panel object and one without the panel script end here alike, with an error
  // logged and no locker opened.
  if (!panel) {
    eng::Log::Error("Levels menu \"" + Name() + "\" has no access panel to open a locker in");
    return;
  }
  panel->OpenLocker();
}
