#pragma once
#include <string>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"

class GameManagerScript;

namespace eng {
class Slider;
}

// Which stored setting a settings slider edits.
enum class sliderTypeEnum { NONE = 0, JOYSTICK_SENSITIVITY = 1, JOYSTICK_TYPE = 2, SOUND_FX = 3, MUSIC = 4 };
ENG_ENUM_NAMES(sliderTypeEnum, "NONE", "JOYSTICK_SENSITIVITY", "JOYSTICK_TYPE", "SOUND_FX", "MUSIC");

// Binds one settings slider to one stored setting of the game manager: the slider shows the stored
// value whenever it is shown, and every move writes the setting at once (volumes are heard at once).
// Saving is left to the panels when they close.
class UI_SliderScript : public eng::Component {
public:
  sliderTypeEnum usedSliderType = sliderTypeEnum::NONE;
  eng::Slider* _slider = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Shows the stored value of the setting on the slider, without counting as a move.
  void ManageSlider();
  // A move of the slider to the value v.
  void OnSliderValueChanged(float v);

private:
  void LogMissingType() const;
  GameManagerScript* FindGameManager();

  GameManagerScript* _gameManagerScriptRef = nullptr;
  int _handlerId = 0; // the change handler, registered once for the slider's whole life
};
