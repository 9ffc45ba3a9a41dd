#pragma once
#include <optional>
#include <vector>

#include "CachedFinds.h"
#include "PlayerScripts/AutoPlayerPanels.h"
#include "PlayerScripts/AutoPlayerSight.h"
#include "PlayerScripts/CatDistraction.h"
#include "PlayerScripts/LevelPathMap.h"
#include "PlayerScripts/TrapSpringing.h"
#include "StartOrder.h"
#include "engine/core/Component.h"

class CanvasUI_Script;
class GameManagerScript;
class JoistickScript;
class LevelGeneratorScript;
class TheCatScript;

// The built-in player of --autoplay: it plays the level through the joystick, as a finger would.
// It finds its way on the level's map to each cheese in turn, waits while the mouse eats, then goes
// to the finish; it pushes a box aside where one blocks the way, and plans again after a pipe. It
// keeps out of the sight of cats on screen: it takes a way no cat watches, waits while every way is
// watched, and backs off to the nearest unwatched tile when a cat could see it where it stands.
// Where a cat watches the only way on, it pushes food or a ball of wool into the cat's way and goes
// on while the cat is busy with it.
// Caught with a stored life, it uses the life and plays on; without one it watches the video that
// saves the mouse, when one is offered (a few times a level). On a level of a locked episode it
// watches the unlocking videos first.
class AutoPlayerScript : public eng::Component {
public:
  // After the level builder and the game manager have set the level up.
  int ExecutionOrder() const override { return OrderOf(StartOrder::AutoPlayer); }
  void Awake() override;
  void Start() override;
  void Update() override;

  // Seconds between plans while walking; a teleport or a blocked step plans at once.
  static constexpr float kReplanSeconds = 0.5f;
  static constexpr float kWaypointReach = 0.3f;

private:
  // The target, and the unwatched way there (empty when there is none) where the search for the
  // target found it.
  std::optional<LevelPathMap::Cell> NextTarget(LevelPathMap::Cell from, std::optional<std::vector<LevelPathMap::Cell>>& wayThere);
  void Plan(LevelPathMap::Cell from);
  void SteerAlongPath(eng::Vector2 position);
  void ReportWhenOver();
  // On the recover-life panel with a stored life: uses it (true while it is about to).
  bool UseStoredLife(CanvasUI_Script& ui);
  // Caught with no stored life: a rescue video while the run still allows one, its outcome awaited,
  // or the mouse given up when none can be had (true while busy on the panel).
  bool WatchRescueVideo(CanvasUI_Script& ui);
  // On a level of a locked episode: true while it unlocks the episode.
  bool UnlockingEpisode();
  std::set<LevelPathMap::Cell> BoxesNow() const;
  // The active cats and boxes among the scene's objects (the level is searched again only when its
  // objects changed; which are active is read at each ask).
  void RefreshFinds() const;
  // The interface, looked at every frame.
  CanvasUI_Script* Canvas();
  // Tiles a dangerous cat on screen would see the mouse on now (wider around a hunting cat).
  std::set<LevelPathMap::Cell> WatchedTiles();
  // Whether no cat watches the tiles of a way from the waypoint before `next` on.
  bool RestOfWayUnwatched(const std::vector<LevelPathMap::Cell>& way, size_t next) const;
  // How long every way on has been watched; past a while the player keeps a smaller berth for a time.
  void CountHeldStill(float dt);
  float DistanceToNearestCat(LevelPathMap::Cell c) const;
  // The way to the next target as if no cat were there (empty when there is none at all).
  std::vector<LevelPathMap::Cell> WayIgnoringCats(LevelPathMap::Cell from, std::optional<LevelPathMap::Cell> target) const;
  // The cheese left and the finish: the places the way on may lead to.
  std::vector<LevelPathMap::Cell> Goals() const;
  // While a thing is being pushed to a cat or a box into a trap: steers this frame (false once that is over).
  // A push that ends is planned afresh once a frame at most: a fresh plan may pick the same push,
  // which ends again at once, and the frame would never end.
  bool SteerDistraction(eng::Vector2 position, float dt, bool replanned = false);
  bool SteerSpringing(eng::Vector2 position, float dt, bool replanned = false);

  GameManagerScript* gameManager_ = nullptr;
  JoistickScript* joystick_ = nullptr;
  eng::SceneObject* player_ = nullptr;
  std::optional<LevelPathMap> map_;
  std::vector<LevelPathMap::Cell> path_;
  size_t nextWaypoint_ = 0;
  float sincePlan_ = 0.0f;
  eng::Vector2 lastPosition_;
  float stillFor_ = 0.0f;
  float unstickFor_ = 0.0f;
  eng::Vector2 unstickDirection_;
  bool reported_ = false;
  bool blind_ = false;
  std::set<LevelPathMap::Cell> watched_;
  std::vector<eng::Vector2> dangerousCats_;
  std::vector<TheCatScript*> watchingCats_;
  mutable CachedFinds<TheCatScript> catFinds_;
  mutable uint64_t boxesFoundAt_ = 0; // the scene's find version of the box candidates
  mutable std::vector<eng::SceneObject*> boxCandidates_;
  mutable std::vector<TheCatScript*> cats_;
  mutable std::vector<eng::SceneObject*> boxes_;
  CachedFinds<CanvasUI_Script> canvasFinds_;
  AutoPlayerSight sight_;
  CatDistraction distraction_;
  TrapSpringing springing_;
  AutoPlayerPanels panels_;

public:
  bool running_ = false;
  float caughtFor_ = 0.0f;
  float heldStillFor_ = 0.0f;
  float boldFor_ = 0.0f;
};
