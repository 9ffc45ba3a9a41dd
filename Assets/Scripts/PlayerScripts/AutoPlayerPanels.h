#pragma once
#include <string>
#include <vector>

#include "CachedFinds.h"

class CanvasUI_Script;
class GameManagerScript;
class EpisodeAccessPanelScript;
class LevelIconButtonScript;
namespace eng {
class Button;
class Scene;
class SceneObject;
} // namespace eng

// The built-in player's finger on the interface's panels, where a person would choose as it does:
// on a level of a locked episode it opens the levels menu from the cover, watches the unlocking
// videos on the episode's access panel and goes back to the level from its button; caught with no
// stored life, it watches the video that saves the mouse when one is offered: one press, then it
// waits for the video's outcome; a video that cannot be had is asked for again a few times, then
// it gives the mouse up with the panel's other button. Each tap comes a moment after its button
// shows, in real time (the game stands still under these panels).
class AutoPlayerPanels {
public:
  // True while the level's episode is being unlocked (the game is not to be played meanwhile).
  bool UnlockEpisode(eng::Scene& scene, CanvasUI_Script& ui, const GameManagerScript& game, float realDt);
  // On the recover-life panel with the video offered: true while it asks for a video, waits for
  // one or gives up. False when it has no video left to ask for in this run and nothing to wait for.
  bool WatchRescueVideo(CanvasUI_Script& ui, float realDt);
  // The recover-life panel is gone (the mouse saved or given up): the next catch starts afresh.
  void LeftRescuePanel();

  // Whether the last call pressed its button.
  bool Pressed() const { return pressed_; }
  int RescueVideosAskedFor() const { return rescueVideos_; }

  static constexpr float kReadSeconds = 1.0f;
  // Videos asked for on one panel before it gives up; and in a run (a person watches a video or
  // two to save the mouse, not one after every catch).
  static constexpr int kRescueTriesPerCatch = 2;
  static constexpr int kMostRescueVideos = 3;

private:
  // Presses the button once it has been shown for kReadSeconds; false when it cannot be pressed.
  bool PressWhenRead(eng::SceneObject* buttonObject, float realDt, const std::string& what);
  static eng::Button* Pressable(eng::SceneObject* buttonObject);
  static EpisodeAccessPanelScript* AccessPanelOf(const CanvasUI_Script& ui, int episode);
  eng::SceneObject* LevelButton(eng::Scene& scene, int level);
  // A video on screen, or the advert-loading panel telling that one could not be had.
  static bool VideoUnderWay(const CanvasUI_Script& ui);
  // After a press: true while the video's outcome is not yet known.
  bool AwaitingVideo(const CanvasUI_Script& ui, float realDt);

  eng::SceneObject* waitingFor_ = nullptr;
  float readFor_ = 0.0f;
  bool unlocking_ = false;
  bool pressed_ = false;
  bool awaitingVideo_ = false;
  float settledFor_ = 0.0f;
  int triesThisCatch_ = 0;
  int rescueVideos_ = 0;
  CachedFinds<LevelIconButtonScript> levelIcons_;
  std::vector<LevelIconButtonScript*> iconsNow_;
};
