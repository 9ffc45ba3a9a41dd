#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

class CanvasUI_Script;
class GameManagerScript;

namespace eng {
class TextLabel;
} // namespace eng

// A level button of the levels menu: works out its level from its place on the page and the page's
// episode, shows the level's state (locked, open, completed with one to three cheese, the mouse's
// face on the level being played) each time it is shown, and plays the level when pressed.
class LevelIconButtonScript : public eng::Component {
public:
  eng::SceneObject* levelconButton = nullptr;
  eng::TextLabel* levelIconButtonTextMeshPro = nullptr;
  CanvasUI_Script* CanvasUI_ScriptRef = nullptr;
  GameManagerScript* gameManagerScriptRef = nullptr;
  std::vector<int> levelsStatusArrayRef;
  std::uint8_t ha = 100; // alpha of a cheese not earned
  std::uint8_t gc = 60;  // grey of a cheese not earned
  eng::SceneObject* IconCheese1 = nullptr;
  eng::SceneObject* IconCheese2 = nullptr;
  eng::SceneObject* IconCheese3 = nullptr;
  eng::SceneObject* IconLocker = nullptr;
  eng::SceneObject* iconPlayerFace = nullptr;

  static constexpr eng::Color kEarnedCheeseColor{1.0f, 1.0f, 225.0f / 255.0f, 1.0f};
  eng::Color NotEarnedCheeseColor() const;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;

  void SetButtonTextBasedOnButtonNumber();
  void UpdateLevelIconButtonStatus();
  void LoadLevelIconButtonScene();

  // The level this button plays; 0 when its name or page gives none.
  int LevelNumber() const { return _levelNumber; }

private:
  void ShowCheese(int earned);
  void SwitchOff(const std::string& why);
  static void SetActive(eng::SceneObject* object, bool active);

  int _levelNumber = 0;
  bool _isSwitchedOff = false;
};
