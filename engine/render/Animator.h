#pragma once
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/AnimatableProperties.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteWatcher.h"

namespace eng {

class SpriteRenderer;

// Which clock an animator runs on: game time stands still at time scale 0, real time does not.
enum class AnimatorUpdateMode { GameTime, RealTime };

// Whether an animator poses its targets while none of them is in view. PoseInViewOnly is for
// animators that only dress what is drawn (grass swaying, a picture's frames): their clock, states,
// transitions and events run as always, but the targets are not written while every picture they
// drive lies well out of the main camera's view; coming back, they take the pose of the current
// time. An animator whose tracks reach anything but pictures (an object's active flag, a transform
// carrying more than pictures, the interface) always poses. A picture counts as near the view within
// its bounds' width plus height (no less than their diagonal), which holds whatever turn about its
// own pivot it takes and any frame of its size; poses that carry a picture further (a long slide, a growing scale) need AlwaysAnimate.
enum class AnimatorCullingMode { AlwaysAnimate, PoseInViewOnly };

// Plays the states of its controller file (Animations/...) on its object and its children:
// picture frames, property tracks and events. Switched on, it starts its default state; every frame
// (after late update) it advances by the frame time of its clock times its speed.
class Animator : public Component, private SpriteWatcher {
public:
  ~Animator() override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Goes to a state from its start; a state already playing is left alone. An unknown state logs a
  // warning and changes nothing.
  void Play(const std::string& state);
  // Restarts a state (also the one playing) at a normalized time (0 start, 1 end).
  void Play(const std::string& state, float normalizedTime);

  void SetInteger(const std::string& parameter, int value);
  int GetInteger(const std::string& parameter) const;
  float Speed() const { return speed; }
  void SetSpeed(float s) { speed = s; }
  AnimatorUpdateMode UpdateMode() const { return updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode = mode; }
  AnimatorCullingMode CullingMode() const { return cullingMode; }
  void SetCullingMode(AnimatorCullingMode mode) { cullingMode = mode; }
  // Whether the last advance left the targets unposed (culled out of view).
  bool PoseSkipped() const { return poseSkipped_; }
  // Replaces the controller file (the states start over with its default).
  void SetController(const std::string& animationPath);

  const std::string& CurrentStateName() const;
  bool IsPlaying(const std::string& state) const { return CurrentStateName() == state; }
  // Time within the current pass of the state, 0..1.
  float NormalizedTime() const;
  bool HasState(const std::string& state) const;

  // The main camera's view of a scene, where culled animators look for their pictures; unknown
  // when the scene draws nothing (no renderer or no camera), and nothing is culled then.
  struct CullingView {
    bool known = false;
    RectF rect;
  };
  static CullingView ViewOf(const Scene& scene);
  // Advances by this frame's time of the animator's clock (the animation system calls it, with the
  // view as it stands after late update).
  void Advance(const CullingView& view);
  // Parked: a culled animator whose state can only run its clock on (a state without events that
  // loops or has none to follow, no transitions) and whose pictures have settled out of view. The animation system then
  // only moves its clock on, for as long as the view stays clear of its pictures and nothing about
  // them or the scene's objects changed; anything else wakes it to its ordinary advance.
  bool Parked() const { return parked_; }
  bool StaysParked(const Scene* scene, const CullingView& view) const;
  void AdvanceParked();
  void AdvanceBy(float seconds);
  static const std::vector<Animator*>& Enabled();

  AnimationRef controller;
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::GameTime;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

private:
  // However long a stalled frame is, a looping state runs through at most this many passes in it.
  static constexpr int kMaxPassesPerFrame = 64;
  bool EnsureController() const;
  void StartState(const AnimationState& state, float seconds);
  void ApplyTransitions();
  // Whether a transition leaves this state whenever its parameter holds a value (worked out once
  // per state played).
  bool LeavesByValue(const AnimationState* state);
  void Run(float step);
  void RunLooping(float step);
  // Calls the events in the pass's time range; false when one of them changed the state.
  bool FireEvents(float from, float to);
  void Step(float seconds, const CullingView& view);
  void ApplyPose(const CullingView& view);
  void ApplyFrames(const AnimationState& state);
  SceneObject* Target(const std::string& path, const std::string& what);
  // Finds the state's targets and their setters, again only when another state started or the
  // scene's objects changed (what a target path names may have changed then).
  void BindTargets(const AnimationState& state);
  // Notes what a track drives for culling: the pictures it may move, or that it reaches beyond them.
  void NoteDrawnTargets(const AnimationTrack& track, SceneObject& target);
  // True when culling applies and every picture the state drives is placed and out of view.
  bool OutOfView(const CullingView& view) const;
  void WarnOnce(const std::string& text);
  void ParkIfSettled();
  void Unpark();
  void SpriteChanged(SpriteRenderer& sprite) override;

  mutable std::shared_ptr<const AnimatorController> controller_;
  mutable bool loadFailed_ = false;
  const AnimationState* state_ = nullptr;
  float time_ = 0;               // seconds into the current pass
  bool includeStart_ = false;    // events at the start time still due (a state just started)
  uint64_t starts_ = 0;          // counts state starts, to notice a Play from inside an event
  bool enabledNow_ = false;
  bool playedWhileOff_ = false;
  std::map<std::string, int, std::less<>> parameters_;
  std::set<std::string, std::less<>> changedParameters_; // since the last advance
  std::set<std::string> warned_;
  std::vector<float> sample_;
  struct BoundTrack {
    const AnimationTrack* track;
    AnimatableProperties::Setter setter;
  };
  std::vector<BoundTrack> bound_;
  SpriteRenderer* framesSprite_ = nullptr; // the picture frames' sprite
  const std::string* framesShown_ = nullptr; // the frame it was last given
  uint64_t framesShownChange_ = 0;           // and its picture change count then
  std::vector<SpriteRenderer*> drawnTargets_; // every picture the bound state may change
  bool onlyDrawnTargets_ = false;             // and it changes nothing else
  bool poseSkipped_ = false;
  uint64_t boundStart_ = 0;                // the state start the bindings were made for
  uint64_t boundStructure_ = 0;            // and the scene's find version then
  const AnimationState* leavesState_ = nullptr; // the state LeavesByValue last looked at
  bool leaves_ = false;                         // and its answer
  bool parked_ = false;
  const Scene* parkedScene_ = nullptr;
  // Where the view must reach for a picture to count as near it (every picture's margin taken in).
  float wakeLeft_ = 0, wakeRight_ = 0, wakeBottom_ = 0, wakeTop_ = 0;
};

// The parked animators' part of every frame, inlined into the animation system's walk.
inline bool Animator::StaysParked(const Scene* scene, const CullingView& view) const {
  if (!parked_ || scene != parkedScene_ || !view.known || cullingMode != AnimatorCullingMode::PoseInViewOnly ||
      boundStructure_ != scene->FindVersion())
    return false;
  const RectF& v = view.rect;
  return !(wakeLeft_ < v.x + v.w && v.x < wakeRight_ && wakeBottom_ < v.y + v.h && v.y < wakeTop_);
}

// What Step does for a parked animator: no transition can fire, no event is due, no state follows
// and the pose would be skipped.
inline void Animator::AdvanceParked() {
  const Time& time = parkedScene_->GetTime();
  float seconds = updateMode == AnimatorUpdateMode::RealTime ? time.UnscaledDeltaTime() : time.DeltaTime();
  float step = seconds * speed * state_->speed;
  includeStart_ = false;
  if (step <= 0) return;
  // Run with no event to call and no state to go on to: the clock stops at the end.
  if (!state_->loop) {
    time_ = std::min(time_ + step, state_->length);
    return;
  }
  // RunLooping with no event to call.
  float length = state_->length;
  float to = time_ + step;
  for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
    if (to < length) {
      time_ = to;
      return;
    }
    to -= length;
    time_ = 0;
  }
  time_ = std::fmod(to, length);
  includeStart_ = true;
}

} // namespace eng

ENG_ENUM_NAMES(eng::AnimatorUpdateMode, "GameTime", "RealTime");
ENG_ENUM_NAMES(eng::AnimatorCullingMode, "AlwaysAnimate", "PoseInViewOnly");
