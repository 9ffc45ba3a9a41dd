// A watched unlocking video opens one locker of the episode whose levels menu page is showing.
#include "UI_Scripts/CanvasUI_Script.h"
#if __has_include("UI_Scripts/LevelsMenuScript.h")
#include "UI_Scripts/LevelsMenuScript.h"
#define HAS_LEVELS_MENU 1
#endif
#include "engine/core/Log.h"

void CanvasUI_Script::OpenOneLockerOfShownEpisode() {
#ifdef HAS_LEVELS_MENU
  for (eng::SceneObject* page : arrayOfLevelsMenu) {
    if (!page || !page->ActiveInHierarchy()) continue;
    if (auto* menu = page->GetComponent<LevelsMenuScript>()) {
      menu->OpenOneLockerInMyAccessPanel();
      return;
    }
  }
#endif
  eng::Log::Warning("An unlocking video was watched, but no levels menu page is showing; no locker opens");
}
