#pragma once
#include <string>

class CanvasUI_Script;
class GameManagerScript;
class EpisodeAccessPanelScript;
namespace eng {
class Button;
class Scene;
class SceneObject;
} // namespace eng

// The built-in player's finger on the interface's panels, where a person would choose as it does:
// on a level of a locked episode it opens the levels menu from the cover, watches the unlocking
// videos on the episode's access panel and goes back to the level from its button; caught with no
// stored life, it watches the video that saves the mouse when one is offered. Each tap comes a
// moment after its button shows, in real time (the game stands still under these panels).
class AutoPlayerPanels {
public:
  // True while the level's episode is being unlocked (the game is not to be played meanwhile).
  bool UnlockEpisode(eng::Scene& scene, CanvasUI_Script& ui, const GameManagerScript& game, float realDt);
  // True while a rescue video is about to be asked for.
  bool WatchRescueVideo(CanvasUI_Script& ui, float realDt);

  // Whether the last call pressed its button.
  bool Pressed() const { return pressed_; }

  static constexpr float kReadSeconds = 1.0f;

private:
  // Presses the button once it has been shown for kReadSeconds; false when it cannot be pressed.
  bool PressWhenRead(eng::SceneObject* buttonObject, float realDt, const std::string& what);
  static eng::Button* Pressable(eng::SceneObject* buttonObject);
  static EpisodeAccessPanelScript* AccessPanelOf(const CanvasUI_Script& ui, int episode);
  static eng::SceneObject* LevelButton(eng::Scene& scene, int level);

  eng::SceneObject* waitingFor_ = nullptr;
  float readFor_ = 0.0f;
  bool unlocking_ = false;
  bool pressed_ = false;
};
