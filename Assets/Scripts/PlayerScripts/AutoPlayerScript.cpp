#include "GameNames.h"
#include "PlayerScripts/AutoPlayerScript.h"

#include <cmath>
#include <limits>

#include "GameManagerScript.h"
#include "LevelGeneratorScript.h"
#include "PlayerScripts/ElementName.h"
#include "TheCatScripts/TheCatScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "UI_Scripts/JoystickScripts/JoistickScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/ProgramOptions.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Button.h"

ENG_REGISTER_COMPONENT(AutoPlayerScript);

namespace {
using Cell = LevelPathMap::Cell;

Cell CellOf(eng::Vector2 p) { return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))}; }
eng::Vector2 CentreOf(Cell c) { return {static_cast<float>(c.first), static_cast<float>(c.second)}; }
// A jump this long in one frame is a pipe, not a step.
constexpr float kTeleportJump = 1.5f;
constexpr float kStuckSeconds = 1.2f;
// How far off the line of a push the mouse may be before it lines up again.
constexpr float kPushAlignment = 0.12f;
constexpr float kCornerAlignment = 0.2f;
} // namespace

// How far beyond its sight area the player keeps from a cat, and from a hunting one.
constexpr float kCatMargin = 1.3f;
constexpr float kHuntingCatMargin = 2.5f;
// A cat that runs faster than the running mouse is never outrun: keep farther from it.
constexpr float kFastCatSpeed = 2.9f;
constexpr float kFastCatMargin = 1.5f;
// A person who has held still this long with every way watched grows bolder: it keeps only out of
// the cats' sight itself (a step's margin), not out of the wide berth it gives them at first.
constexpr float kBoldAfterSeconds = 20.0f;
constexpr float kBoldForSeconds = 15.0f;
constexpr float kBoldMargin = 0.5f;
constexpr int kBackOffSteps = 10;
constexpr float kReadPanelSeconds = 1.0f;
constexpr float kCatSightRadius = 3.375f;

void AutoPlayerScript::Awake() {
  if (!eng::ProgramOptions::Current().autoplay) SetEnabled(false);
  blind_ = eng::ProgramOptions::Current().autoplayBlind;
}

void AutoPlayerScript::Start() {
  eng::Scene& scene = GetScene();
  gameManager_ = scene.FindObjectOfType<GameManagerScript>();
  joystick_ = scene.FindObjectOfType<JoistickScript>();
  player_ = scene.Find(GameNames::kPlayer);
  auto* generator = scene.FindObjectOfType<LevelGeneratorScript>();
  if (!gameManager_ || !gameManager_->isPlayablelevel || !generator) return;
  std::string error;
  auto image = eng::PixelImage::LoadResource("Maps/" + gameManager_->currentLevelName, error);
  if (!image) {
    eng::Log::Error("Autoplay: " + error);
    return;
  }
  map_ = LevelPathMap::FromImage(*image, generator->colorToPrefabMappingArray);
  if (player_) lastPosition_ = player_->GetTransform().Position().xy();
  eng::Log::Info("Autoplay: playing level " + gameManager_->currentLevelName);
}

void AutoPlayerScript::RefreshFinds() const {
  const eng::Scene& scene = GetScene();
  catFinds_.All(scene, cats_);
  if (boxesFoundAt_ != scene.FindVersion()) {
    boxesFoundAt_ = scene.FindVersion();
    boxCandidates_.clear();
    for (auto& object : scene.Objects())
      if (ElementName::IsBox(object->Name())) boxCandidates_.push_back(object.get());
  }
  boxes_.clear();
  for (eng::SceneObject* box : boxCandidates_)
    if (box->ActiveInHierarchy()) boxes_.push_back(box);
}

CanvasUI_Script* AutoPlayerScript::Canvas() { return canvasFinds_.First(GetScene()); }

std::set<Cell> AutoPlayerScript::BoxesNow() const {
  RefreshFinds();
  std::set<Cell> boxes;
  for (eng::SceneObject* box : boxes_) boxes.insert(CellOf(box->GetTransform().Position().xy()));
  return boxes;
}

std::set<Cell> AutoPlayerScript::WatchedTiles() {
  std::set<Cell> watched;
  dangerousCats_.clear();
  watchingCats_.clear();
  if (blind_) return watched;
  RefreshFinds();
  for (TheCatScript* cat : cats_) {
    if (!cat->isCatVisible || !cat->isCatActive) continue;
    bool hunting = cat->catMode == "Hunt";
    float reach = kCatSightRadius + (hunting ? kHuntingCatMargin : kCatMargin) +
                  (cat->catRunSpeedNormal > kFastCatSpeed ? kFastCatMargin : 0.0f);
    if (boldFor_ > 0.0f) reach = kCatSightRadius + kBoldMargin;
    eng::Vector2 at = cat->GetTransform().Position().xy();
    dangerousCats_.push_back(at);
    watchingCats_.push_back(cat);
    sight_.AddWatched(*map_, {at, cat->GetTransform().Right().xy().Normalized(), hunting, reach}, watched);
  }
  return watched;
}

float AutoPlayerScript::DistanceToNearestCat(Cell c) const {
  float nearest = std::numeric_limits<float>::max();
  for (eng::Vector2 cat : dangerousCats_) nearest = std::min(nearest, eng::Vector2::Distance(CentreOf(c), cat));
  return nearest;
}

std::optional<Cell> AutoPlayerScript::NextTarget(Cell from, std::optional<std::vector<Cell>>& wayThere) {
  // The nearest uneaten cheese by an unwatched way there, then the finish.
  wayThere.reset();
  std::vector<Cell> targets;
  for (eng::SceneObject* piece : GetScene().FindAllWithTag(GameNames::kTagCheese))
    targets.push_back(CellOf(piece->GetTransform().Position().xy()));
  // All cheese eaten: the way to the finish is looked for only if the way taken no longer does.
  if (targets.empty()) return map_->Finish();
  // Cheese left that no safe way leads to: wait for one, unless a cheese is eaten already. Where the
  // finish may be the target, the one search finds the way there too.
  const bool finishAllowed = gameManager_->collectedCheases >= 1;
  std::optional<Cell> finish = finishAllowed ? map_->Finish() : std::nullopt;
  std::vector<Cell> way;
  std::optional<size_t> nearest = map_->FindNearest(from, targets, finish, watched_, way);
  wayThere = std::move(way);
  if (!nearest) return finish;
  return *nearest < targets.size() ? targets[*nearest] : *finish;
}

bool AutoPlayerScript::RestOfWayUnwatched(const std::vector<Cell>& way, size_t next) const {
  for (size_t i = next > 0 ? next - 1 : 0; i < way.size(); ++i)
    if (watched_.count(way[i])) return false;
  return true;
}

void AutoPlayerScript::Plan(Cell from) {
  sincePlan_ = 0.0f;
  map_->SetBoxes(BoxesNow());
  map_->SetShutTraps(TrapSpringing::ShutTraps(GetScene()));
  std::vector<Cell> previous = std::move(path_);
  size_t previousNext = nextWaypoint_;
  path_.clear();
  nextWaypoint_ = 1;
  watched_ = WatchedTiles();
  running_ = watched_.count(from) != 0;
  if (running_) {
    // Seen where it stands: run off to the unwatched tile nearby that lies farthest from the cats.
    path_ = map_->PathToSafest(from, watched_, [this](Cell c) { return DistanceToNearestCat(c); }, kBackOffSteps);
    return;
  }
  std::optional<std::vector<Cell>> wayToTarget;
  std::optional<Cell> target = NextTarget(from, wayToTarget);
  if (target && previous.size() > 1 && previous.back() == *target && previousNext < previous.size() &&
      RestOfWayUnwatched(previous, previousNext)) {
    // The way taken is still out of sight: keep to it rather than turn for another that is as good
    // now (the mouse would go to and fro between two ways as the cats move).
    path_ = std::move(previous);
    nextWaypoint_ = previousNext;
    return;
  }
  if (target) path_ = wayToTarget ? std::move(*wayToTarget) : map_->FindPath(from, *target, watched_);
  if (!path_.empty() || distraction_.Active() || springing_.Active()) return;
  std::vector<Cell> wayIgnoringCats = WayIgnoringCats(from, target);
  // Every way on is watched: a thing pushed into the watching cat's way may keep it busy.
  if (!blind_ && !wayIgnoringCats.empty() &&
      distraction_.Begin(GetScene(), *map_, from, wayIgnoringCats, watched_, watchingCats_))
    eng::Log::Info("Autoplay: a cat watches the way on; it pushes a thing into the cat's way");
  // No way on at all: an open trap may be what shuts it.
  if (wayIgnoringCats.empty() && springing_.Begin(GetScene(), *map_, from, Goals(), watched_))
    eng::Log::Info("Autoplay: an open trap shuts the way on; it pushes a box into the trap");
}

std::vector<Cell> AutoPlayerScript::Goals() const {
  std::vector<Cell> goals;
  for (eng::SceneObject* cheese : GetScene().FindAllWithTag(GameNames::kTagCheese))
    goals.push_back(CellOf(cheese->GetTransform().Position().xy()));
  if (map_->Finish()) goals.push_back(*map_->Finish());
  return goals;
}

std::vector<Cell> AutoPlayerScript::WayIgnoringCats(Cell from, std::optional<Cell> target) const {
  if (target) return map_->FindPath(from, *target);
  std::vector<Cell> nearest;
  for (eng::SceneObject* cheese : GetScene().FindAllWithTag(GameNames::kTagCheese)) {
    auto way = map_->FindPath(from, CellOf(cheese->GetTransform().Position().xy()));
    if (!way.empty() && (nearest.empty() || way.size() < nearest.size())) nearest = std::move(way);
  }
  return nearest;
}

bool AutoPlayerScript::SteerDistraction(eng::Vector2 position, float dt, bool replanned) {
  if (!distraction_.Active()) return false;
  if (auto steer = distraction_.Next(GetScene(), *map_, position, dt, watched_)) {
    joystick_->SetVirtualDeflection(joystick_->KeyboardDeflection(steer->aim - position, steer->run));
    return true;
  }
  // Over: the cat took the thing, or the thing is no use; plan afresh from here.
  path_.clear();
  Plan(CellOf(position));
  return !replanned && distraction_.Active() && SteerDistraction(position, 0.0f, true);
}

bool AutoPlayerScript::SteerSpringing(eng::Vector2 position, float dt, bool replanned) {
  if (!springing_.Active()) return false;
  if (auto aim = springing_.Next(GetScene(), *map_, position, dt, watched_)) {
    joystick_->SetVirtualDeflection(joystick_->KeyboardDeflection(*aim - position, false));
    return true;
  }
  // The trap snapped (or the box is no use): plan afresh over the flat trap.
  path_.clear();
  Plan(CellOf(position));
  return !replanned && springing_.Active() && SteerSpringing(position, 0.0f, true);
}

void AutoPlayerScript::Update() {
  if (!map_ || !joystick_ || !player_ || !gameManager_) return;
  if (UnlockingEpisode()) return;
  ReportWhenOver();
  if (gameManager_->gameStatus != GameNames::kStatusPlay) {
    joystick_->ReleaseVirtual();
    ReportWhenOver();
    return;
  }
  eng::Vector2 position = player_->GetTransform().Position().xy();
  float dt = GetTime().DeltaTime();
  bool teleported = eng::Vector2::Distance(position, lastPosition_) > kTeleportJump;
  stillFor_ = eng::Vector2::Distance(position, lastPosition_) < 0.01f ? stillFor_ + dt : 0.0f;
  lastPosition_ = position;
  sincePlan_ += dt;

  if (unstickFor_ > 0.0f) {
    unstickFor_ -= dt;
    joystick_->SetVirtualDeflection(joystick_->KeyboardDeflection(unstickDirection_, false));
    return;
  }
  if (stillFor_ > kStuckSeconds && (!path_.empty() || distraction_.Active() || springing_.Active())) {
    // Held on a corner (or waiting out a bite): a short sidestep, then a fresh plan.
    stillFor_ = 0.0f;
    eng::Vector2 ahead = nextWaypoint_ < path_.size() ? CentreOf(path_[nextWaypoint_]) - position : eng::Vector2{1, 0};
    unstickDirection_ = GetRandom().Value() < 0.5f ? eng::Vector2{-ahead.y, ahead.x} : eng::Vector2{ahead.y, -ahead.x};
    unstickFor_ = 0.25f;
    path_.clear();
    return;
  }
  bool pushing = distraction_.Active() || springing_.Active();
  if (teleported || (path_.empty() && !pushing) || sincePlan_ > kReplanSeconds) Plan(CellOf(position));
  CountHeldStill(dt);
  if (SteerDistraction(position, dt) || SteerSpringing(position, dt)) return;
  SteerAlongPath(position);
}

void AutoPlayerScript::CountHeldStill(float dt) {
  boldFor_ = std::max(0.0f, boldFor_ - dt);
  // A way of one tile is no way: the mouse stands on the safest tile there is and waits.
  const bool goingSomewhere = path_.size() > 1 || distraction_.Active() || springing_.Active();
  heldStillFor_ = goingSomewhere ? 0.0f : heldStillFor_ + dt;
  if (heldStillFor_ <= kBoldAfterSeconds) return;
  heldStillFor_ = 0.0f;
  boldFor_ = kBoldForSeconds;
  eng::Log::Info("Autoplay: every way has been watched for a while; for a time it keeps only out of the cats' sight");
}

void AutoPlayerScript::SteerAlongPath(eng::Vector2 position) {
  while (nextWaypoint_ < path_.size() && eng::Vector2::Distance(position, CentreOf(path_[nextWaypoint_])) < kWaypointReach)
    ++nextWaypoint_;
  if (path_.empty()) {
    // No way that no cat watches: stand still and hold the breath.
    joystick_->ReleaseVirtual();
    return;
  }
  if (nextWaypoint_ >= path_.size()) {
    // At the target: keep pressing towards it (a cheese is eaten by touching it).
    if (!path_.empty()) {
      eng::Vector2 to = CentreOf(path_.back()) - position;
      joystick_->SetVirtualDeflection(to.Length() > 0.05f ? joystick_->KeyboardDeflection(to, running_) : eng::Vector2{});
    }
    return;
  }
  Cell next = path_[nextWaypoint_];
  Cell here = path_[nextWaypoint_ - 1];
  eng::Vector2 aim = CentreOf(next);
  // A hop of more than one tile is a pipe: walk into the pipe whose mouth this is.
  if (std::abs(next.first - here.first) + std::abs(next.second - here.second) > 1) {
    if (auto pipe = map_->PipeAtMouth(here)) aim = CentreOf(*pipe);
  } else {
    // How far the mouse stands off the line of this one-tile step.
    eng::Vector2 axis = CentreOf(next) - CentreOf(here);
    eng::Vector2 offset = position - CentreOf(here);
    float lateral = std::fabs(axis.x != 0.0f ? offset.y : offset.x);
    if (map_->At(next.first, next.second) == LevelPathMap::Tile::Box) {
      // A box is pushed straight: first line up behind it, then walk through its tile.
      aim = lateral > kPushAlignment ? CentreOf(here) : CentreOf(next) + axis * 0.5f;
    } else if (lateral > kCornerAlignment) {
      // Turning a corner off the line of the step would catch on the wall: get onto it first.
      aim = CentreOf(here) + axis * 0.3f;
    }
  }
  joystick_->SetVirtualDeflection(joystick_->KeyboardDeflection(aim - position, running_));
}

bool AutoPlayerScript::UseStoredLife(CanvasUI_Script& ui) {
  eng::SceneObject* useLife = ui.buttonUseCollectedLife;
  auto* button = useLife ? useLife->GetComponent<eng::Button>() : nullptr;
  if (!button || !useLife->ActiveInHierarchy() || !button->Interactable()) {
    caughtFor_ = 0.0f;
    return false;
  }
  // A moment to read the panel, as a finger would take (the game stands still meanwhile).
  caughtFor_ += GetTime().UnscaledDeltaTime();
  if (caughtFor_ < kReadPanelSeconds) return true;
  caughtFor_ = 0.0f;
  eng::Log::Info("Autoplay: caught; it uses a stored life");
  button->Click();
  path_.clear();
  return true;
}

bool AutoPlayerScript::WatchRescueVideo(CanvasUI_Script& ui) {
  if (!panels_.WatchRescueVideo(ui, GetTime().UnscaledDeltaTime())) return false;
  path_.clear();
  distraction_.Stop();
  springing_.Stop();
  return true;
}

bool AutoPlayerScript::UnlockingEpisode() {
  auto* ui = Canvas();
  if (!ui || !panels_.UnlockEpisode(GetScene(), *ui, *gameManager_, GetTime().UnscaledDeltaTime())) return false;
  joystick_->ReleaseVirtual();
  return true;
}

void AutoPlayerScript::ReportWhenOver() {
  if (reported_) return;
  auto* ui = Canvas();
  bool caught = ui && ui->recoverLifeMenuPanel && ui->recoverLifeMenuPanel->ActiveInHierarchy();
  if (!caught) panels_.LeftRescuePanel();
  if (caught && (UseStoredLife(*ui) || WatchRescueVideo(*ui))) return;
  // Without a stored life or a video to watch, the caught mouse waits for a choice the built-in player does not make.
  bool panelUp = ui && (ui->IsLevelEndOrGameOverPanelUp() || caught);
  if (!panelUp) return;
  reported_ = true;
  eng::Log::Info("Autoplay: the level ended with status " + gameManager_->gameStatus);
  // The run is over: the program reads its result from the game and ends (with taps still to make on
  // the panels, it goes on to its --frames or --seconds limit).
  if (eng::ProgramOptions::Current().taps.empty()) GetEngine().RequestQuit();
}
