// The levels menu of the interface controller: its pages (one per episode of the build, made from
// the build settings when the interface is created), opening, leafing through and leaving it, and
// the unlocking video asked for on an episode's access panel.
#include <algorithm>

#include "ApplicationBuildSettingsScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "UI_Scripts/LevelsMenuScript.h"
#include "UI_Scripts/NavigateLevelButtonScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "GameManagerScript.h"

namespace {

constexpr const char* kPageTemplate = "Prefabs/_Mandatory Elements/_UI Widgets/Levels Menu Page";
constexpr const char* kLevelButtonTemplate = "Prefabs/_Mandatory Elements/_UI Widgets/Level Icon Button";
constexpr const char* kLevelButtonName = "Level Icon"; // with its place: "Level Icon 3"
constexpr const char* kPageButtonsPath = "Level Buttons";
constexpr const char* kPageTitlePath = "Page Frame/Title Ribbon/Episode Title";
constexpr const char* kPageBackdropPath = "Page Frame/Backdrop";
constexpr int kThemes = 4;              // each episode's page takes the next level theme's backdrop
constexpr int kButtonColumns = 3;
constexpr float kButtonPitchX = 280.0f; // reference pixels between button centres
constexpr float kButtonPitchY = 290.0f;
constexpr float kPageSlideSeconds = 0.5f;
constexpr float kMenuCloseSeconds = 1.0f;

// Lays a page's buttons out in rows of three from the top, a shorter last row centred.
eng::Vector2 ButtonPlace(int index, int count) {
  const int row = index / kButtonColumns;
  const int inRow = std::min(kButtonColumns, count - row * kButtonColumns);
  const int column = index % kButtonColumns;
  return {(static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * kButtonPitchX,
          -kButtonPitchY * (static_cast<float>(row) + 0.5f)};
}

} // namespace

CanvasUI_Script* CanvasUI_Script::InterfaceOf(const eng::SceneObject& object) {
  if (auto* above = object.GetComponentInParent<CanvasUI_Script>()) return above;
  eng::SceneObject* canvas = object.GetScene().Find("Canvas UI");
  return canvas ? canvas->GetComponent<CanvasUI_Script>() : nullptr;
}

void CanvasUI_Script::BuildLevelsMenuPages() {
  // Pages wired in the scene by hand are kept as they are.
  if (!levelsMenusContainer || !arrayOfLevelsMenu.empty()) return;
  const auto* settings = GetScene().FindObjectOfType<ApplicationBuildSettingsScript>(true);
  if (!settings) return;
  const int levels = settings->levelsAmountInGame;
  const int perEpisode = settings->levelsPerEpisode;
  if (levels < 1 || perEpisode < 1) {
    eng::Log::Error("No levels menu: the build has " + std::to_string(levels) + " levels and " +
                    std::to_string(perEpisode) + " levels per episode");
    return;
  }
  const int episodes = (levels + perEpisode - 1) / perEpisode;
  for (int episode = 1; episode <= episodes; ++episode) {
    eng::SceneObject* page = eng::Prefabs::Instantiate(GetScene(), kPageTemplate, &levelsMenusContainer->GetTransform());
    if (!page) return;
    page->SetName("Levels Menu (" + std::to_string(episode) + ")");
    page->SetActive(false);
    if (eng::SceneObject* title = page->FindChild(kPageTitlePath))
      if (auto* label = title->GetComponent<eng::TextLabel>()) label->SetText("Episode " + std::to_string(episode));
    if (eng::SceneObject* backdrop = page->FindChild(kPageBackdropPath))
      if (auto* image = backdrop->GetComponent<eng::Image>())
        image->SetPicture(eng::PictureRef("Sprites/Theme" + std::to_string((episode - 1) % kThemes) + "/Levels Menu Backdrop"));
    eng::SceneObject* grid = page->FindChild(kPageButtonsPath);
    const int count = std::min(perEpisode, levels - (episode - 1) * perEpisode);
    for (int place = 1; grid && place <= count; ++place) {
      eng::SceneObject* button = eng::Prefabs::Instantiate(GetScene(), kLevelButtonTemplate, &grid->GetTransform());
      if (!button) return;
      button->SetName(std::string(kLevelButtonName) + " " + std::to_string(place));
      if (auto* rect = button->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition(ButtonPlace(place - 1, count));
    }
    arrayOfLevelsMenu.push_back(page);
  }
}

int CanvasUI_Script::ShownLevelsMenuPage() const {
  for (size_t i = 0; i < arrayOfLevelsMenu.size(); ++i)
    if (arrayOfLevelsMenu[i] && arrayOfLevelsMenu[i]->ActiveInHierarchy()) return static_cast<int>(i);
  return -1;
}

void CanvasUI_Script::OpenLevelsMenu() {
  // Over the pause menu or a level end panel: leaving gives back the permission in force now.
  if (!_pauseAllowedBeforeLevelsMenu) _pauseAllowedBeforeLevelsMenu = isAllowedToChangePauseStatus;
  isAllowedToChangePauseStatus = false;
  SetActive(levelsMenusContainer, true);
  SetActive(levelsMenusPanel, true);
  PlayAnimation(levelsMenusPanel, "LevelsMenuPanelOpen_Animation");
  ShowPageButtonsForPageCount();
  if (arrayOfLevelsMenu.empty()) return;
  const int episode = gameManagerScriptRef ? gameManagerScriptRef->currentEpisodeNr : 1;
  int page = episode - 1;
  if (episode < 1 || static_cast<size_t>(episode) > arrayOfLevelsMenu.size()) {
    page = 0;
    eng::Log::Error("Wnioskowano otwarcie Episode " + std::to_string(episode) + " nie istniejący w arrayOfLevelsMenu");
  }
  // Off and on again, so its buttons and access panel show the progress as it is now.
  for (eng::SceneObject* shown : arrayOfLevelsMenu) SetActive(shown, false);
  ShowLevelsMenuPage(page, "LevelsMenuOpen_Animation");
}

void CanvasUI_Script::ShowPageButtonsForPageCount() {
  // With one page there is nothing to leaf through.
  std::vector<NavigateLevelButtonScript*> navigation;
  Object().GetComponentsInChildren(navigation, true);
  for (NavigateLevelButtonScript* button : navigation) {
    const int row = DispatcherRowFor(button->Name());
    if (row == 23 || row == 24) button->Object().SetActive(arrayOfLevelsMenu.size() > 1);
  }
}

void CanvasUI_Script::LoadNextLevelMenu() {
  const int shown = ShownLevelsMenuPage();
  if (shown < 0) return;
  const int next = (shown + 1) % static_cast<int>(arrayOfLevelsMenu.size());
  LeaveLevelsMenuPage(shown, "LevelsMenuNextOut_Animation");
  ShowLevelsMenuPage(next, "LevelsMenuNextIn_Animation");
}

void CanvasUI_Script::LoadPreviouLevelMenu() {
  const int shown = ShownLevelsMenuPage();
  if (shown < 0) return;
  const int count = static_cast<int>(arrayOfLevelsMenu.size());
  const int previous = (shown + count - 1) % count;
  LeaveLevelsMenuPage(shown, "LevelsMenuPreviousOut_Animation");
  ShowLevelsMenuPage(previous, "LevelsMenuPreviousIn_Animation");
}

void CanvasUI_Script::LeaveLevelsMenuPage(int index, const char* animation) {
  StartRoutine(InactivateLevelsMenuAfterDelay(index));
  PlayAnimation(arrayOfLevelsMenu[static_cast<size_t>(index)], animation);
}

void CanvasUI_Script::ShowLevelsMenuPage(int index, const char* animation) {
  eng::SceneObject* page = arrayOfLevelsMenu[static_cast<size_t>(index)];
  _levelsMenuPageComing = index;
  SetActive(page, true);
  PlayAnimation(page, animation);
}

eng::Routine CanvasUI_Script::InactivateLevelsMenuAfterDelay(int givenIndex) {
  co_await eng::WaitRealSeconds{kPageSlideSeconds};
  // The page that slid out may have been asked back since (the only page of a one-episode build).
  if (givenIndex == _levelsMenuPageComing) co_return;
  if (givenIndex >= 0 && static_cast<size_t>(givenIndex) < arrayOfLevelsMenu.size())
    SetActive(arrayOfLevelsMenu[static_cast<size_t>(givenIndex)], false);
}

void CanvasUI_Script::BackFromLevelsMenu() {
  isAllowedToChangePauseStatus = _pauseAllowedBeforeLevelsMenu.value_or(true);
  _pauseAllowedBeforeLevelsMenu.reset();
  for (eng::SceneObject* page : arrayOfLevelsMenu)
    if (page && page->ActiveInHierarchy()) PlayAnimation(page, "LevelsMenuClose_Animation");
  PlayAnimation(levelsMenusPanel, "LevelsMenuPanelClose_Animation");
  StartRoutine(InactivateLevelsMenuContainerAfterDelay(kMenuCloseSeconds));
}

eng::Routine CanvasUI_Script::InactivateLevelsMenuContainerAfterDelay(float givenDelay) {
  co_await eng::WaitRealSeconds{givenDelay};
  // Opened again while it was closing: it stays.
  if (_pauseAllowedBeforeLevelsMenu) co_return;
  DeactivateAllLevelMenus();
  SetActive(levelsMenusPanel, false);
  SetActive(levelsMenusContainer, false);
}

void CanvasUI_Script::DeactivateAllLevelMenus() {
  for (eng::SceneObject* page : arrayOfLevelsMenu) SetActive(page, false);
  SetActive(levelsMenusContainer, false);
  _levelsMenuPageComing = -1;
}

void CanvasUI_Script::AllowPauseChangesAfterStartUp() {
  // While the levels menu is up the permission comes back when it is left.
  if (_pauseAllowedBeforeLevelsMenu) *_pauseAllowedBeforeLevelsMenu = true;
  else isAllowedToChangePauseStatus = true;
}

void CanvasUI_Script::AskForEpisodeUnlockingVideo() {
  const int shown = ShownLevelsMenuPage();
  _episodeAskedToUnlock = shown + 1;
  bonusTypeUsed = "Episode_Unlocking";
  eng::Log::Info("Unlocking video asked for episode " + std::to_string(_episodeAskedToUnlock));
  // The rewarded video itself is shown by the advert component, which calls GrantEpisodeUnlocking
  // when it has been watched to the end.
}

void CanvasUI_Script::GrantEpisodeUnlocking() {
  PreventUserClicksTemporarly(1.0f);
  const int episode = _episodeAskedToUnlock;
  _episodeAskedToUnlock = 0;
  if (episode < 1 || static_cast<size_t>(episode) > arrayOfLevelsMenu.size() || !arrayOfLevelsMenu[episode - 1]) {
    eng::Log::Warning("An unlocking video was watched but no episode was asked for");
    return;
  }
  if (auto* page = arrayOfLevelsMenu[static_cast<size_t>(episode - 1)]->GetComponent<LevelsMenuScript>())
    page->OpenOneLockerInMyAccessPanel();
}
