/*
 * Derives a level number from object names, draws that level's progress, and starts the level on a
 * click. Awake must run before the first OnEnable, because it finds the game manager and sets the
 * number that the status lookup needs. The progress is read again each time the button is enabled.
 * A button with no valid level or no progress entry is switched off, and nothing here switches it
 * back on.
 */
#include "UI_Scripts/LevelIconButtonScript.h"

#include "ApplicationBuildSettingsScript.h"
#include "GameManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "UI_Scripts/ObjectNameNumbers.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

ENG_REGISTER_COMPONENT(LevelIconButtonScript);

void LevelIconButtonScript::Fields(eng::FieldVisitor& f) {
  f.Field("levelconButton", levelconButton);
  f.Field("levelIconButtonTextMeshPro", levelIconButtonTextMeshPro);
  f.Field("IconCheese1", IconCheese1);
  f.Field("IconCheese2", IconCheese2);
  f.Field("IconCheese3", IconCheese3);
  f.Field("IconLocker", IconLocker);
  f.Field("iconPlayerFace", iconPlayerFace);
}

eng::Color LevelIconButtonScript::NotEarnedCheeseColor() const {
  // Turns the 0 to 255 bytes into the 0 to 1 range of a colour: grey 60 becomes about 0.24 and
  // alpha 100 about 0.39.
  const float grey = static_cast<float>(gc) / 255.0f;
  return {grey, grey, grey, static_cast<float>(ha) / 255.0f};
}

void LevelIconButtonScript::Awake() {
  SetButtonTextBasedOnButtonNumber();
  // The handler holds a bare pointer to this component, so it must not be called after the
  // component is gone.
  if (auto* button = GetComponent<eng::Button>())
    button->AddClickHandler([this](eng::SceneObject&) { LoadLevelIconButtonScene(); });
}

void LevelIconButtonScript::SetButtonTextBasedOnButtonNumber() {
  gameManagerScriptRef = GetScene().FindObjectOfType<GameManagerScript>(true);
  CanvasUI_ScriptRef = CanvasUI_Script::InterfaceOf(Object());

  const std::optional<int> place = objectnames::FirstNumberIn(Name());
  // The page is the button's grandparent, so putting another object between them in the hierarchy
  // breaks the episode lookup.
  const eng::Transform* parent = GetTransform().Parent();
  const eng::Transform* page = parent ? parent->Parent() : nullptr;
  const std::optional<int> episode = page ? objectnames::FirstNumberIn(page->Object().Name()) : std::nullopt;
  if (!place || !episode) {
    SwitchOff(!place ? "its name holds no place number" : "its page's name holds no episode number");
    return;
  }
  const auto* settings = GetScene().FindObjectOfType<ApplicationBuildSettingsScript>(true);
  const long long perEpisode = settings ? settings->levelsPerEpisode : 0;
  // Place 7 on the page of episode 3, with 20 levels per episode, gives 7 + 20 * 2 = 47. Episode 1
  // uses the place as it is, and without settings every episode does. The sum is done in long
  // long, so large numbers from names do not overflow before the range check.
  const long long level = *episode > 1 ? *place + perEpisode * (*episode - 1) : *place;
  if (level < 1 || level > 1000000) {
    SwitchOff("its place and page give level " + std::to_string(level));
    return;
  }
  _levelNumber = static_cast<int>(level);
  if (levelIconButtonTextMeshPro) levelIconButtonTextMeshPro->SetText(std::to_string(_levelNumber));
}

void LevelIconButtonScript::OnEnable() { UpdateLevelIconButtonStatus(); }

void LevelIconButtonScript::UpdateLevelIconButtonStatus() {
  // Keeps a button that Awake already gave up on from logging a second error.
  if (_isSwitchedOff) return;
  const std::vector<int>* levels = gameManagerScriptRef ? &gameManagerScriptRef->levelsStatusArray : nullptr;
  // Levels count from 1 and the array from 0, so 30 entries allow levels 1 to 30. The progress
  // must be filled before the button is enabled, as an empty array switches it off.
  if (!levels || _levelNumber < 1 || static_cast<size_t>(_levelNumber) > levels->size()) {
    SwitchOff("level " + std::to_string(_levelNumber) + " is not among the " +
              std::to_string(levels ? levels->size() : 0) + " levels of the progress");
    return;
  }
  // Everything is turned on first, because an earlier showing may have hidden parts or locked the
  // button, and the cases below only take things away.
  for (eng::SceneObject* part : {iconPlayerFace, IconLocker, IconCheese1, IconCheese2, IconCheese3}) SetActive(part, true);
  if (levelIconButtonTextMeshPro) SetActive(&levelIconButtonTextMeshPro->Object(), true);
  auto* button = GetComponent<eng::Button>();
  if (button) button->SetInteractable(true);

  // 0 is locked, 1 to 3 is the number of cheeses earned, and 4 shows all three cheeses as not
  // earned.
  const int status = (*levels)[static_cast<size_t>(_levelNumber - 1)];
  if (status >= 0 && status <= 4) {
    SetActive(iconPlayerFace, false);
    SetActive(IconLocker, status == 0);
  }
  if (status == 0) {
    if (button) button->SetInteractable(false);
    for (eng::SceneObject* cheese : {IconCheese1, IconCheese2, IconCheese3}) SetActive(cheese, false);
  } else if (status >= 1 && status <= 3) {
    ShowCheese(status);
  } else if (status == 4) {
    ShowCheese(0);
  }
  // Any other value keeps everything on, as it is: a sign that the progress holds something odd.

  if (gameManagerScriptRef->currentLevelName == std::to_string(_levelNumber)) {
    // The face takes the number's place on the current level, whatever its status. The hidden
    // label keeps its text, which the click still reads.
    if (levelIconButtonTextMeshPro) SetActive(&levelIconButtonTextMeshPro->Object(), false);
    SetActive(iconPlayerFace, true);
  }
}

void LevelIconButtonScript::ShowCheese(int earned) {
  eng::SceneObject* cheese[] = {IconCheese1, IconCheese2, IconCheese3};
  for (int i = 0; i < 3; ++i) {
    eng::Image* image = cheese[i] ? cheese[i]->GetComponent<eng::Image>() : nullptr;
    // With two earned, the first two cheeses get the light colour and the third the grey one.
    if (image) image->SetColor(i < earned ? kEarnedCheeseColor : NotEarnedCheeseColor());
  }
}

void LevelIconButtonScript::LoadLevelIconButtonScene() {
  if (_isSwitchedOff || !CanvasUI_ScriptRef || !levelIconButtonTextMeshPro) return;
  // The level comes from the label's text, so a button without a label does nothing when clicked.
  const std::string level = levelIconButtonTextMeshPro->Text();
  // The current level is already loaded, so its button only leaves the menu and does not restart
  // it.
  if (gameManagerScriptRef && level == gameManagerScriptRef->currentLevelName) CanvasUI_ScriptRef->BackFromLevelsMenu();
  else CanvasUI_ScriptRef->SetStaticVariableThenLoadScene(level, true, true);
  CanvasUI_ScriptRef->PreventUserClicksTemporarly(2.0f);
}

void LevelIconButtonScript::SwitchOff(const std::string& why) {
  // The flag is set first and stays set, so if other code activates the object again, the button
  // neither refreshes nor loads a level.
  _isSwitchedOff = true;
  eng::Log::Error("Level button \"" + Name() + "\" is switched off: " + why);
  Object().SetActive(false);
}

void LevelIconButtonScript::SetActive(eng::SceneObject* object, bool active) {
  // Accepts null, so parts left unassigned in the scene are simply skipped.
  if (object) object->SetActive(active);
}
