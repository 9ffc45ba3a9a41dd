/*
 * Plays the states of a shared controller on one object. AnimationSystem walks Enabled() and,
 * unless an animator stays parked, calls Advance, which leads to Step. A step applies transitions,
 * moves time_ on while firing the events it passes, and poses the targets last, so the pose
 * belongs to the state the step ended in. state_ and the bound tracks point into the controller,
 * and starts_ counts every start so that event loops and bindings notice one. An animator whose
 * pose was culled and that has nothing but time to follow parks, watching its pictures until
 * Unpark.
 */
#include "engine/render/Animator.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/AnimatableProperties.h"
#include "engine/render/AnimationLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/OperationFinder.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

std::vector<Animator*>& EnabledAnimators() {
  static std::vector<Animator*> animators;
  return animators;
}

bool Overlaps(const RectF& a, const RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whether the object and everything under it only draw pictures (moving them moves nothing else).
bool OnlyPictures(const SceneObject& object) {
  for (const auto& c : object.Components())
    if (!dynamic_cast<const SpriteRenderer*>(c.get())) return false;
  // A single component of another type anywhere below is enough to answer false, because moving
  // the parent would move that too.
  for (const Transform* child : object.GetTransform().Children())
    if (!OnlyPictures(child->Object())) return false;
  return true;
}

} // namespace

ENG_REGISTER_COMPONENT(Animator);

Animator::~Animator() {
  Unpark();
  std::erase(EnabledAnimators(), this);
}

void Animator::Fields(FieldVisitor& f) {
  f.Field("controller", controller);
  f.Field("speed", speed);
  f.Field("updateMode", updateMode);
  f.Field("cullingMode", cullingMode);
}

const std::vector<Animator*>& Animator::Enabled() { return EnabledAnimators(); }

// Loads on first need, so queries work before Awake. A failure is remembered and not tried again
// until SetController clears it.
bool Animator::EnsureController() const {
  if (controller_) return true;
  if (loadFailed_ || controller.Empty()) return false;
  try {
    controller_ = AnimationLoader::Load(controller.path);
  } catch (const AssetError& e) {
    loadFailed_ = true;
    // Many objects share one file: its fault is told once.
    static std::set<std::string> reported;
    if (reported.insert(e.what()).second) Log::Error(std::string("Animator on \"") + Name() + "\": " + e.what());
    return false;
  }
  return true;
}

void Animator::Awake() {
  if (!EnsureController()) return;
  // Values given through SetInteger before Awake are kept, as the map is then no longer empty.
  if (parameters_.empty()) parameters_ = controller_->parameters;
}

void Animator::SetController(const std::string& animationPath) {
  controller.path = animationPath;
  controller_.reset();
  loadFailed_ = false;
  // state_ and leavesState_ point into the controller just released, so both are dropped before
  // another one is loaded.
  state_ = nullptr;
  leavesState_ = nullptr;
  leaves_ = false;
  parameters_.clear();
  if (!EnsureController()) return;
  parameters_ = controller_->parameters;
  if (const auto* initial = controller_->Find(controller_->defaultState)) StartState(*initial, 0);
}

void Animator::OnEnable() {
  if (std::find(EnabledAnimators().begin(), EnabledAnimators().end(), this) == EnabledAnimators().end())
    EnabledAnimators().push_back(this);
  enabledNow_ = true;
  Unpark();
  // Switched on, an animator starts over in its default state, unless it was told what to play
  // while it was off.
  if (!playedWhileOff_ && EnsureController())
    if (const auto* initial = controller_->Find(controller_->defaultState)) StartState(*initial, 0);
  playedWhileOff_ = false;
}

void Animator::OnDisable() {
  Unpark();
  std::erase(EnabledAnimators(), this);
  enabledNow_ = false;
}

// Before any state has started, this names the default state, the one OnEnable would start.
const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  if (state_) return state_->name;
  if (EnsureController())
    if (const auto* initial = controller_->Find(controller_->defaultState)) return initial->name;
  return none;
}

float Animator::NormalizedTime() const { return state_ ? time_ / state_->length : 0.0f; }

bool Animator::HasState(const std::string& state) const { return EnsureController() && controller_->Find(state); }

// Asking for the state already playing changes nothing; the overload with a time starts it again.
void Animator::Play(const std::string& state) {
  if (state_ && state_->name == state) return;
  Play(state, 0.0f);
}

void Animator::Play(const std::string& state, float normalizedTime) {
  const AnimationState* found = EnsureController() ? controller_->Find(state) : nullptr;
  if (!found) {
    Log::Warning("Animator on \"" + Name() + "\" has no state \"" + state + "\"");
    return;
  }
  if (!enabledNow_) playedWhileOff_ = true;
  float t = std::clamp(normalizedTime, 0.0f, 1.0f);
  // In a looping state the end is the same moment as the start: 1.0 becomes 0, while a state that
  // doesn't loop stays at 1.0 and shows its held end.
  if (found->loop) t -= std::floor(t);
  StartState(*found, t * found->length);
}

void Animator::SetInteger(const std::string& parameter, int value) {
  if (!EnsureController() || !controller_->parameters.contains(parameter)) {
    WarnOnce("Animator on \"" + Name() + "\" has no parameter \"" + parameter + "\"");
    return;
  }
  // Copied first, so that the new value is compared with the file's starting value and not with
  // the 0 that operator[] would create.
  if (parameters_.empty()) parameters_ = controller_->parameters;
  Unpark();
  int& current = parameters_[parameter];
  if (current != value) changedParameters_.insert(parameter);
  current = value;
}

int Animator::GetInteger(const std::string& parameter) const {
  auto it = parameters_.find(parameter);
  if (it != parameters_.end()) return it->second;
  if (EnsureController())
    if (auto p = controller_->parameters.find(parameter); p != controller_->parameters.end()) return p->second;
  return 0;
}

// Every state change goes through here. includeStart_ lets an event lying exactly at the starting
// time fire, and the new starts_ makes FireEvents stop and ApplyPose bind again, even when the
// same state is restarted.
void Animator::StartState(const AnimationState& state, float seconds) {
  Unpark();
  state_ = &state;
  time_ = seconds;
  includeStart_ = true;
  ++starts_;
}

void Animator::ApplyTransitions() {
  if (controller_->transitions.empty()) {
    if (!changedParameters_.empty()) changedParameters_.clear();
    return;
  }
  // A transition from any state fires when its parameter takes the value; one from a named state
  // fires whenever that state plays with the value set. With no parameter changed and none leaving
  // the state playing, nothing can fire.
  if (changedParameters_.empty() && !LeavesByValue(state_)) return;
  // Taking the set empties it, so a change counts for one step only. The first match in file order
  // wins and the rest are not looked at. A parameter set from 0 to 1 and back to 0 between steps
  // still counts as changed, with the value 0.
  std::set<std::string, std::less<>> changed;
  changed.swap(changedParameters_);
  for (const auto& t : controller_->transitions) {
    bool fromHere = !t.from.empty() && state_ && state_->name == t.from;
    bool anyState = t.from.empty() && changed.contains(t.parameter);
    if ((fromHere || anyState) && GetInteger(t.parameter) == t.value) {
      Play(t.to);
      return;
    }
  }
}

// The answer is kept for one state and recognised by its address, so the transitions are searched
// only when the state changes.
bool Animator::LeavesByValue(const AnimationState* state) {
  if (state != leavesState_) {
    leavesState_ = state;
    leaves_ = state && std::any_of(controller_->transitions.begin(), controller_->transitions.end(),
                                   [&](const AnimatorController::Transition& t) { return t.from == state->name; });
  }
  return leaves_;
}

Animator::CullingView Animator::ViewOf(const Scene& scene) {
  // Nothing is drawn without a renderer and a camera: poses are kept up for whoever reads them.
  if (!scene.GetRenderer()) return {};
  const Camera* camera = Camera::Main(scene);
  if (!camera) return {};
  return {true, camera->ViewRect()};
}

void Animator::Advance(const CullingView& view) {
  Step(updateMode == AnimatorUpdateMode::RealTime ? GetTime().UnscaledDeltaTime() : GetTime().DeltaTime(), view);
}

void Animator::AdvanceBy(float seconds) {
  // An animator that always animates has no use for the view, so the camera isn't looked up.
  CullingView view = cullingMode == AnimatorCullingMode::AlwaysAnimate ? CullingView{} : ViewOf(GetScene());
  Step(seconds, view);
}

void Animator::Step(float seconds, const CullingView& view) {
  Unpark();
  if (!EnsureController()) return;
  ApplyTransitions();
  if (!state_) return;
  // The three factors multiply: 0.5 seconds at animator speed 2 and state speed 0.25 move the
  // state on by 0.25 seconds.
  float step = seconds * speed * state_->speed;
  // A step of 0 or less leaves the time alone, but a state just started still fires the events at
  // its starting time.
  if (step > 0) Run(step);
  else if (includeStart_) FireEvents(time_, time_);
  ApplyPose(view);
  if (poseSkipped_) ParkIfSettled();
}

void Animator::ParkIfSettled() {
  // Parking skips whole steps, so it is only for a state that loops or holds its end, with no
  // events, transitions or changed parameters waiting.
  if (!enabledNow_ || !(state_->loop || state_->next.empty()) || !state_->events.empty() || !controller_->transitions.empty() || !changedParameters_.empty()) return;
  // Settled pictures keep their bounds until they tell of a change; a moving one may not.
  for (const SpriteRenderer* sprite : drawnTargets_)
    if (sprite->InIndex() && !sprite->Settled()) return;
  // The box starts inside out, so the first picture sets all four sides; with none in the index it
  // stays that way.
  wakeLeft_ = wakeBottom_ = std::numeric_limits<float>::infinity();
  wakeRight_ = wakeTop_ = -std::numeric_limits<float>::infinity();
  for (const SpriteRenderer* sprite : drawnTargets_) {
    if (!sprite->InIndex()) continue;
    // The same sums as OutOfView's, so the view reaching any one picture's margin reaches these.
    const RectF& b = sprite->KeptBounds();
    // A picture at (10, 0), 2 wide and 1 high, has margin 3 and widens the box to x 7 to 15 and y
    // -3 to 4.
    float margin = b.w + b.h;
    RectF near{b.x - margin, b.y - margin, b.w + 2 * margin, b.h + 2 * margin};
    wakeLeft_ = std::min(wakeLeft_, near.x);
    wakeRight_ = std::max(wakeRight_, near.x + near.w);
    wakeBottom_ = std::min(wakeBottom_, near.y);
    wakeTop_ = std::max(wakeTop_, near.y + near.h);
  }
  // All targets are watched, including those outside the index that the box left out. A sprite
  // driven by two tracks is listed twice, and Unpark walks the same list, so adds and removes
  // match; the list must not change while parked.
  for (SpriteRenderer* sprite : drawnTargets_) sprite->AddWatcher(*this);
  parkedScene_ = &GetScene();
  parked_ = true;
}

void Animator::Unpark() {
  if (!parked_) return;
  // Cleared first, so a nested Unpark during the loop returns at once.
  parked_ = false;
  for (SpriteRenderer* sprite : drawnTargets_) sprite->RemoveWatcher(*this);
}

void Animator::SpriteChanged(SpriteRenderer&) { Unpark(); }

void Animator::Run(float step) {
  if (state_->loop) return RunLooping(step);
  // A state that ends goes on to its following state with the time left over.
  for (int hop = 0; hop < kMaxPassesPerFrame; ++hop) {
    // With length 0.5, time 0.4 and step 0.3, the events up to 0.5 fire and the next state starts
    // with 0.2 left over. Once the pass limit is reached, time still left is dropped.
    float end = state_->length;
    float to = time_ + step;
    if (to < end || state_->next.empty()) {
      to = std::min(to, end);
      // When an event started another state, StartState has already set time_, which must not be
      // overwritten.
      if (FireEvents(time_, to)) time_ = to;
      return;
    }
    if (!FireEvents(time_, end)) return;
    step = to - end;
    // The loader refuses a "next" that names no state, so Find has a result here.
    StartState(*controller_->Find(state_->next), 0);
  }
}

// With length 0.5, time 0.4 and step 0.7, this fires the events after 0.4 up to 0.5, then a full
// pass, then those from 0 to 0.1, and ends at 0.1. Setting includeStart_ on each wrap lets an
// event at 0 fire in every pass.
void Animator::RunLooping(float step) {
  float to = time_ + step;
  for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
    if (to < state_->length) {
      if (FireEvents(time_, to)) time_ = to;
      return;
    }
    if (!FireEvents(time_, state_->length)) return;
    to -= state_->length;
    time_ = 0;
    includeStart_ = true;
  }
  // Past the pass limit only the position is kept; the events of the remaining passes don't fire.
  time_ = std::fmod(to, state_->length);
}

// Fires the events after from and up to and including to, so one at 0.25 fires once when one step
// ends there and the next begins there. Returns false when an event started a state or switched
// the animator off, which tells the caller to leave time_ alone and stop.
bool Animator::FireEvents(float from, float to) {
  bool includeFrom = includeStart_;
  includeStart_ = false;
  const AnimationState* state = state_;
  if (state->events.empty()) return true;
  uint64_t before = starts_;
  for (const auto& e : state->events) {
    bool due = includeFrom ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
    if (!due) continue;
    // A missing child is warned about once by Target.
    if (SceneObject* receiver = Target(e.target, "event " + e.operation)) {
      if (auto op = OperationFinder::Find(*receiver, e.operation)) op(e.argument);
      else WarnOnce("Animation event \"" + e.operation + "\" of state \"" + state->name + "\" on \"" +
                    receiver->Name() + "\": no component here has this operation");
    }
    if (starts_ != before || !IsActiveAndEnabled()) return false;
  }
  return true;
}

SceneObject* Animator::Target(const std::string& path, const std::string& what) {
  if (path.empty()) return &Object();
  SceneObject* target = Object().FindChild(path);
  if (!target) WarnOnce("Animator on \"" + Name() + "\": no child \"" + path + "\" for " + what);
  return target;
}

// Resolves paths and components once per start and structure version, so posing needs no lookups.
// The setters hold plain component pointers, which is why ApplyPose compares both numbers before
// using them.
void Animator::BindTargets(const AnimationState& state) {
  boundStart_ = starts_;
  boundStructure_ = GetScene().FindVersion();
  bound_.clear();
  framesSprite_ = nullptr;
  framesShown_ = nullptr;
  drawnTargets_.clear();
  onlyDrawnTargets_ = true;
  if (!state.frames.empty()) {
    SceneObject* target = Target(state.framesTarget, "picture frames");
    framesSprite_ = target ? target->GetComponent<SpriteRenderer>() : nullptr;
    if (target && !framesSprite_)
      WarnOnce("Animator on \"" + Name() + "\": \"" + target->Name() + "\" has no SpriteRenderer for picture frames");
    if (framesSprite_) drawnTargets_.push_back(framesSprite_);
  }
  for (const auto& track : state.tracks) {
    SceneObject* target = Target(track.target, track.property);
    if (!target) continue;
    const auto* property = AnimatableProperties::Instance().Find(track.component, track.property);
    auto setter = property ? property->bind(*target) : AnimatableProperties::Setter{};
    if (!setter) {
      WarnOnce("Animator on \"" + Name() + "\": \"" + target->Name() + "\" has no " + track.component + " for " + track.property);
      continue;
    }
    bound_.push_back({&track, std::move(setter)});
    NoteDrawnTargets(track, *target);
  }
}

// Collects the pictures a track can alter. A track that reaches anything else, such as "active",
// clears onlyDrawnTargets_, and the pose is then applied even out of view.
void Animator::NoteDrawnTargets(const AnimationTrack& track, SceneObject& target) {
  if (track.component == "SpriteRenderer") {
    drawnTargets_.push_back(target.GetComponent<SpriteRenderer>());
  } else if (track.component == "Transform" && OnlyPictures(target)) {
    target.GetComponentsInChildren(drawnTargets_, true);
  } else {
    onlyDrawnTargets_ = false;
  }
}

// One picture within reach of the view is enough to pose everything. With no targets in the index
// the answer is true, as nothing would be seen.
bool Animator::OutOfView(const CullingView& view) const {
  if (cullingMode != AnimatorCullingMode::PoseInViewOnly || !onlyDrawnTargets_ || !view.known) return false;
  for (const SpriteRenderer* sprite : drawnTargets_) {
    if (!sprite->InIndex()) continue; // switched off: not drawn, and placed afresh when it comes on
    const RectF& b = sprite->KeptBounds();
    float margin = b.w + b.h; // no less than the diagonal
    if (Overlaps({b.x - margin, b.y - margin, b.w + 2 * margin, b.h + 2 * margin}, view.rect)) return false;
    // Where it lies is known only from a placement that is still current (asked second: kept
    // bounds near the view pose it either way).
    if (!sprite->Settled() && !sprite->PlacementCurrent()) return false;
  }
  return true;
}

void Animator::ApplyPose(const CullingView& view) {
  const AnimationState& state = *state_;
  if (boundStart_ != starts_ || boundStructure_ != GetScene().FindVersion()) BindTargets(state);
  // Step reads poseSkipped_ afterwards, since only an animator whose pose was skipped may park.
  poseSkipped_ = OutOfView(view);
  if (poseSkipped_) return;
  if (!state.frames.empty()) ApplyFrames(state);
  for (const BoundTrack& bound : bound_) {
    bound.track->Sample(time_, sample_);
    bound.setter(sample_.data());
  }
}

void Animator::ApplyFrames(const AnimationState& state) {
  SpriteRenderer* sprite = framesSprite_;
  if (!sprite) return;
  auto count = static_cast<long>(state.frames.size());
  long index = static_cast<long>(std::floor(time_ * state.frameRate));
  // At 12 pictures a second, 0.2 seconds gives index 2. With two pictures a looping state wraps to
  // 0, and one that doesn't loop stays on the last, 1.
  index = state.loop ? index % count : std::min(index, count - 1);
  const std::string* picture = &state.frames[static_cast<size_t>(std::max(index, 0L))];
  // The picture this animator set last is still the one shown: nothing to compare.
  if (picture == framesShown_ && sprite->PictureChanges() == framesShownChange_) return;
  if (sprite->Sprite().path != *picture) sprite->SetSprite(*picture);
  framesShown_ = picture;
  // Remembering the sprite's change count reveals when something else has set its picture, so the
  // next step compares paths again.
  framesShownChange_ = sprite->PictureChanges();
}

void Animator::WarnOnce(const std::string& text) {
  if (warned_.insert(text).second) Log::Warning(text);
}

} // namespace eng
