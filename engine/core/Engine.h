#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eng {

// Owns the world and its systems and runs frames in the order every component relies on:
// events, fixed steps, start and update, delayed routines, late update, animation, drawing,
// end-of-frame routines, deferred destroys.
class Engine {
public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // The program is ending: the scene's objects go with every hook, as when the engine is
  // destroyed, but their memory is left to the process's end.
  void EndForProgramExit();

  Scene& GetScene() { return *scene_; }
  RoutineScheduler& Routines() { return routines_; }
  Time& GetTime() { return time_; }
  Input& GetInput() { return input_; }
  Random& GetRandom() { return random_; }

  // Systems join the frame in the order they are added; those components reach are handed to the
  // scene (see SceneSystems).
  template <class T> T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    raw->JoinScene(scene_->Systems());
    return raw;
  }
  template <class T> T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Runs one frame that lasted the given real time (clamped by Time).
  void Frame(float realSeconds);

  // Replaces the scene's objects by the scene file "Scenes/<name>" (those marked to survive stay).
  // The file is read in the background; the switch happens at the start of a later frame.
  SceneLoad LoadSceneAsync(const std::string& name);
  // The same at once; false and an error line (also in *error) when the file cannot load.
  bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
  const std::string& CurrentSceneName() const { return sceneName_; }
  // Tests: a background load always completes at the start of the next frame.
  void SetLoadsCompleteNextFrame(bool on) { loadsCompleteNextFrame_ = on; }

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

private:
  void FixedSteps();
  void ApplyFinishedLoads();
  bool SwitchScene(const std::shared_ptr<const struct TemplateFile>& file, const std::string& name, std::string* error);

  Time time_;
  Input input_;
  Random random_;
  RoutineScheduler routines_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<SceneLoad> pendingLoads_;
  std::string sceneName_;
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;
  bool loadsCompleteNextFrame_ = false;
};

} // namespace eng
