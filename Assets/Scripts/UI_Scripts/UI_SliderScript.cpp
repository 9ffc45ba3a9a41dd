/*
 * Carries one setting between a slider and the game manager, in both directions. Awake finds the
 * slider and registers the change handler, OnEnable copies the stored value to the slider, and
 * later moves go through OnSliderValueChanged into the game manager. The usedSliderType field
 * selects the setting in both switches, so a new type needs a case in each.
 */
#include "UI_Scripts/UI_SliderScript.h"

#include <algorithm>

#include "GameManagerScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"

ENG_REGISTER_COMPONENT(UI_SliderScript);

void UI_SliderScript::Fields(eng::FieldVisitor& f) {
  f.Field("usedSliderType", usedSliderType);
  f.Field("_slider", _slider);
}

void UI_SliderScript::Awake() {
  if (usedSliderType == sliderTypeEnum::NONE) LogMissingType();
  if (!_slider) _slider = Object().GetComponent<eng::Slider>();
  // Registered here, once: a handler added at every showing would write and sound once per showing.
  if (_slider && _handlerId == 0) _handlerId = _slider->AddValueChangedHandler([this](float v) { OnSliderValueChanged(v); });
}

void UI_SliderScript::OnEnable() { ManageSlider(); }

void UI_SliderScript::OnDestroy() {
  // The handler captures this component, so it must not stay on a slider that outlives it. An id
  // of 0 means that none is registered.
  if (_slider && _handlerId != 0) _slider->RemoveValueChangedHandler(_handlerId);
  _handlerId = 0;
}

GameManagerScript* UI_SliderScript::FindGameManager() {
  // Looked up again on each call until one is found, so a game manager created later is still
  // picked up.
  if (!_gameManagerScriptRef) _gameManagerScriptRef = GetScene().FindObjectOfType<GameManagerScript>();
  return _gameManagerScriptRef;
}

void UI_SliderScript::LogMissingType() const {
  // The enum value is used as an index into the names, so they must stay in the enum's order, from
  // 0 and without gaps.
  eng::Log::Error(std::string("Nie przypisano typu do Slidera w skrypcie = ") + eng::EnumNames<sliderTypeEnum>::names[static_cast<int>(usedSliderType)] +
                  "! Nazwa obiektu: " + Object().Name());
}

void UI_SliderScript::ManageSlider() {
  GameManagerScript* gm = FindGameManager();
  if (!_slider || !gm) return;
  switch (usedSliderType) {
  // Set without notifying, or showing a value would run OnSliderValueChanged and write it straight
  // back.
  case sliderTypeEnum::JOYSTICK_SENSITIVITY: _slider->SetValueWithoutNotify(gm->controlsRunningBuffor); break;
  case sliderTypeEnum::JOYSTICK_TYPE: _slider->SetValueWithoutNotify(static_cast<float>(gm->joystickType)); break;
  case sliderTypeEnum::SOUND_FX: _slider->SetValueWithoutNotify(gm->soundEffectsVolume); break;
  case sliderTypeEnum::MUSIC: _slider->SetValueWithoutNotify(gm->musicVolume); break;
  case sliderTypeEnum::NONE: LogMissingType(); break;
  }
}

void UI_SliderScript::OnSliderValueChanged(float v) {
  GameManagerScript* gm = FindGameManager();
  if (usedSliderType == sliderTypeEnum::NONE) {
    LogMissingType();
    return;
  }
  if (!gm) return;
  switch (usedSliderType) {
  case sliderTypeEnum::JOYSTICK_SENSITIVITY: gm->controlsRunningBuffor = v; break;
  // The cast drops the fraction: 1.9 is stored as 1.
  case sliderTypeEnum::JOYSTICK_TYPE: gm->joystickType = static_cast<int>(v); break;
  case sliderTypeEnum::SOUND_FX:
    // The volume is stored before the update call, which is given no value of its own.
    gm->soundEffectsVolume = std::clamp(v, 0.0f, 1.0f);
    gm->UpdateVolume_SoundFX(true);
    break;
  case sliderTypeEnum::MUSIC:
    gm->musicVolume = std::clamp(v, 0.0f, 1.0f);
    gm->UpdateVolume_Music();
    break;
  case sliderTypeEnum::NONE: break;
  }
}
