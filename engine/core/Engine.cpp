/*
 * Drives the game frame by frame and swaps scenes. Frame sets the clock, applies finished loads
 * and runs posted work, then takes the systems, fixed steps, scene updates and routines through a
 * fixed order, flushing destroyed objects last. LoadSceneAsync parses on another thread and queues
 * the load in pendingLoads_, which ApplyFinishedLoads polls; LoadSceneNow parses on the spot. Both
 * end in SwitchScene, where the new objects replace the old.
 */
#include "engine/core/Engine.h"

#include <chrono>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateFile.h"
#include "engine/assets/TemplateInstantiator.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ModalHold.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
// Summed frame times can land a hair under a whole step; this lets such a sum still count, so the
// step is not put off by a frame.
constexpr double kStepTolerance = 1e-6;
} // namespace

Engine::Engine() : routines_(time_), scene_(std::make_unique<Scene>(routines_)) {
  MainThreadQueue::Clear();
  SceneSystems& systems = scene_->Systems();
  systems.engine = this;
  systems.time = &time_;
  systems.input = &input_;
  systems.random = &random_;
}

// Objects go first, while the systems and routines_ still exist for their teardown to reach; the
// emptied scene itself outlasts the systems.
Engine::~Engine() {
  scene_->DestroyEverything();
  routines_.StopAll();
  // The last added goes first: a system may rest on one added before it (the window under all).
  while (!systems_.empty()) systems_.pop_back();
  scene_.reset();
}

void Engine::EndForProgramExit() { scene_->DestroyEverythingLeavingMemory(); }

void Engine::Frame(float realSeconds) {
  time_.SetHeld(ModalHold::IsHeld());
  time_.BeginFrame(realSeconds);
  ApplyFinishedLoads();
  MainThreadQueue::RunPending();
  for (auto& s : systems_) s->BeginFrame();
  FixedSteps();
  scene_->RunStart();
  scene_->RunUpdate();
  routines_.ResumeDue();
  scene_->RunLateUpdate();
  for (auto& s : systems_) s->AfterLateUpdate();
  for (auto& s : systems_) s->Draw();
  routines_.ResumeEndOfFrame();
  for (auto& s : systems_) s->EndOfFrame();
  scene_->FlushDestroyed();
}

// Spends the frame's time in whole steps and carries the rest over: if the step were 0.02, a sum
// of 0.05 would run two and keep 0.01.
void Engine::FixedSteps() {
  fixedAccumulator_ += time_.DeltaTime();
  while (fixedAccumulator_ + kStepTolerance >= Time::kFixedStep) {
    fixedAccumulator_ -= Time::kFixedStep;
    time_.SetInFixedStep(true);
    scene_->RunFixedUpdate();
    for (auto& s : systems_) s->FixedStep(Time::kFixedStep);
    time_.SetInFixedStep(false);
  }
  // The tolerance can start a step up to a millionth early, which leaves a tiny negative rest.
  if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

SceneLoad Engine::LoadSceneAsync(const std::string& name) {
  auto state = std::make_shared<SceneLoad::State>();
  state->name = name;
  std::string path = "Scenes/" + name;
  state->parsed = std::async(std::launch::async, [path] { return Assets::Instance().ParseFile(path, ResourceKind::Scene); });
  pendingLoads_.emplace_back(state);
  return SceneLoad(state);
}

void Engine::ApplyFinishedLoads() {
  for (auto it = pendingLoads_.begin(); it != pendingLoads_.end();) {
    SceneLoad::State& state = it->GetState();
    if (loadsCompleteNextFrame_) state.parsed.wait();
    if (state.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    try {
      // get() rethrows what ParseFile threw on the other thread; an AssetError while building is
      // caught inside SwitchScene and comes back as false.
      auto file = state.parsed.get();
      state.failed = !SwitchScene(file, state.name, &state.error);
    } catch (const std::exception& e) {
      state.failed = true;
      state.error = e.what();
      Log::Error(state.error);
    }
    state.done = true;
    it = pendingLoads_.erase(it);
  }
}

bool Engine::LoadSceneNow(const std::string& name, std::string* error) {
  try {
    auto file = Assets::Instance().ParseFile("Scenes/" + name, ResourceKind::Scene);
    return SwitchScene(file, name, error);
  } catch (const AssetError& e) {
    Log::Error(e.what());
    if (error) *error = e.what();
    return false;
  }
}

bool Engine::SwitchScene(const std::shared_ptr<const TemplateFile>& file, const std::string& name, std::string* error) {
  // Built dormant first, so a broken file leaves the running scene as it was.
  TemplateInstantiator builder(*scene_);
  std::vector<SceneObject*> tops;
  try {
    tops = builder.BuildScene(*file);
    builder.ResolveReferences();
  } catch (const AssetError& e) {
    builder.Abandon();
    Log::Error(e.what());
    if (error) *error = e.what();
    return false;
  }
  scene_->UnloadAllButSurvivors();
  // Set before BringToLife, so that code run by it already reads the new name from
  // CurrentSceneName.
  sceneName_ = name;
  scene_->BringToLife(tops);
  for (auto& s : systems_) s->SceneLoaded();
  return true;
}

} // namespace eng
