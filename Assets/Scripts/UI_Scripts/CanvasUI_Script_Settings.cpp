// The settings panel with its controls and sound sub-panels, and the two-step data removal.
#include "GameManagerScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "engine/core/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace {

// Channels run from 0 to 1, so the red is 255, 40, 10 written as fractions. Both colours tint the
// picture behind the question, not the question's text.
const eng::Color kQuestionWhite{1.0f, 1.0f, 1.0f, 1.0f};
const eng::Color kQuestionRed{1.0f, 40.0f / 255.0f, 10.0f / 255.0f, 1.0f};

// A panel that is not assigned counts as closed, so the callers need no null check of their own.
bool IsOn(const eng::SceneObject* panel) { return panel && panel->ActiveSelf(); }

} // namespace

void CanvasUI_Script::OpenSettingsMenuPanel() {
  SetActive(settingsMenuPanel, true);
  isAllowedToChangePauseStatus = false;
}

// Only a sub-panel that is open has sliders showing the player's settings: closing one that was
// never shown would write its stale slider values over what the player just set.
void CanvasUI_Script::CloseSettingsMenuPanel() {
  // The sub-panels go through their own close methods, because that is where their settings are
  // stored and saved; hiding the parent alone would skip this.
  if (IsOn(settingsJoystickMenuPanel)) CloseSettingsJoystickMenuPanel();
  if (IsOn(settingsSoundsMenuPanel)) CloseSoundSettingsMenuPanel();
  SetActive(settingsMenuPanel, false);
  isAllowedToChangePauseStatus = true;
}

void CanvasUI_Script::OpenSettingsJoystickMenuPanel() { SetActive(settingsJoystickMenuPanel, true); }

// Closing is the moment the controls take effect: the slider values are copied to the game manager
// and then saved, in that order, so the file holds the new values.
void CanvasUI_Script::CloseSettingsJoystickMenuPanel() {
  if (gameManagerScriptRef) {
    // The cast drops the fraction, so a slider at 1.9 gives type 1.
    if (settingsJoystickTypeSlider) gameManagerScriptRef->joystickType = static_cast<int>(settingsJoystickTypeSlider->Value());
    // Tested after the slider's value is stored, so the stick goes back to its default place
    // according to the type just chosen, not the one before.
    if (gameManagerScriptRef->joystickType == 0 && joystick)
      if (auto* stick = joystick->GetComponent<JoistickScript>()) stick->SetToDefaultJoystickPosition();
    if (settingsJoystickSensitivitySlider) gameManagerScriptRef->controlsRunningBuffor = settingsJoystickSensitivitySlider->Value();
    gameManagerScriptRef->SaveGameDataToFile();
  }
  SetActive(settingsJoystickMenuPanel, false);
}

void CanvasUI_Script::OpenSoundSettingsMenuPanel() { SetActive(settingsSoundsMenuPanel, true); }

void CanvasUI_Script::CloseSoundSettingsMenuPanel() {
  // No slider is read here; what gets saved is whatever the game manager already holds.
  if (gameManagerScriptRef) gameManagerScriptRef->SaveGameDataToFile();
  SetActive(settingsSoundsMenuPanel, false);
}

// --- Data removal: asked twice, the second time in red ---

void CanvasUI_Script::ManageDataRemoval() {
  SetActive(removeDataMenuPanel, true);
  // Both questions are hidden first, so whichever step follows leaves just its own question
  // showing.
  if (RemoveDataMenyPanelQuestion_1_TMP) SetActive(&RemoveDataMenyPanelQuestion_1_TMP->Object(), false);
  if (RemoveDataMenyPanelQuestion_2_TMP) SetActive(&RemoveDataMenyPanelQuestion_2_TMP->Object(), false);
  auto showQuestion = [this](eng::TextLabel* question, const eng::Color& background) {
    if (question) SetActive(&question->Object(), true);
    if (auto* image = RemoveDataMenyPanelImageInfoBack ? RemoveDataMenyPanelImageInfoBack->GetComponent<eng::Image>() : nullptr)
      image->SetColor(background);
  };
  // Each call moves one step on: 0 shows the first question, 1 shows the second, 2 removes the
  // data. An unexpected count cancels the whole process.
  switch (_removeDataConfirmationCounter) {
  case 0:
    showQuestion(RemoveDataMenyPanelQuestion_1_TMP, kQuestionWhite);
    _removeDataConfirmationCounter = 1;
    break;
  case 1:
    showQuestion(RemoveDataMenyPanelQuestion_2_TMP, kQuestionRed);
    PreventUserClicksTemporarly(3.0f);
    _removeDataConfirmationCounter = 2;
    break;
  case 2:
    // Back to 0 before the removal, so a later call starts again from the first question.
    _removeDataConfirmationCounter = 0;
    showQuestion(RemoveDataMenyPanelQuestion_2_TMP, kQuestionRed);
    ConfirmDataRemoval();
    break;
  default: CancelDataRemovalProcess(); break;
  }
}

void CanvasUI_Script::CancelDataRemovalProcess() {
  // Without this reset, a player who cancelled after the first question would next be shown the
  // second one straight away.
  _removeDataConfirmationCounter = 0;
  SetActive(removeDataMenuPanel, false);
}

void CanvasUI_Script::ConfirmDataRemoval() {
  if (gameManagerScriptRef) {
    gameManagerScriptRef->ResetLevelsStatusArray();
    gameManagerScriptRef->SaveGameDataToFile();
    gameManagerScriptRef->currentSceneNumber = 1;
  }
  // Set directly as well, because the call below returns before storing the selection when another
  // scene change is already under way.
  GameManagerScript::staticSelectedCurrentScene = "1";
  SetStaticVariableThenLoadScene("1", false, false);
}
