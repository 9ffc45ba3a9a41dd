// At the program's end the scene's objects go without their memory being freed one by one; every
// deactivation and destruction hook must still run, once, in the order destroying the engine runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/testing/Harness.h"

namespace {

std::vector<std::string> hooks;

// Notes its hooks; a routine it runs notes being stopped (its frame going) as well.
class Witness : public eng::Component {
public:
  void Start() override { StartRoutine(Waiting()); }
  void OnDisable() override { hooks.push_back("off " + Object().Name()); }
  void OnDestroy() override { hooks.push_back("gone " + Object().Name()); }

private:
  struct Note {
    std::string what;
    ~Note() { hooks.push_back(what); }
  };
  eng::Routine Waiting() {
    Note note{"routine of " + Object().Name() + " stopped"};
    co_await eng::WaitSeconds{100.0f};
  }
};

// A level's worth of shapes: roots, children, an object switched off (it never was enabled, so it
// is only destroyed), one destroyed during play and one going at the frame's end.
std::vector<std::string> HooksAtTheEnd(bool leavingMemory) {
  hooks.clear();
  {
    eng::Harness harness;
    eng::Scene& scene = harness.GetScene();
    eng::SceneObject* den = scene.CreateObject("Den");
    den->AddComponent<Witness>();
    for (const char* name : {"Kitten", "Tom"}) scene.CreateObject(name, &den->GetTransform())->AddComponent<Witness>();
    eng::SceneObject* asleep = scene.CreateObject("Asleep");
    asleep->AddComponent<Witness>();
    asleep->SetActive(false);
    eng::SceneObject* early = scene.CreateObject("Early");
    early->AddComponent<Witness>();
    scene.CreateObject("Mouse")->AddComponent<Witness>();
    harness.Step();
    scene.DestroyImmediate(*early);
    scene.Destroy(scene.Find("Mouse"));
    hooks.push_back("-- end");
    if (leavingMemory) {
      harness.GetEngine().EndForProgramExit();
      hooks.push_back("-- engine destroyed");
    }
  }
  return hooks;
}

TEST(ProgramExitTest, EndingForTheProgramsExitRunsTheHooksOfDestroyingTheEngine) {
  std::vector<std::string> destroyed = HooksAtTheEnd(false);
  std::vector<std::string> left = HooksAtTheEnd(true);
  ASSERT_EQ(left.back(), "-- engine destroyed"); // nothing ran twice afterwards
  left.pop_back();
  EXPECT_EQ(left, destroyed);
  for (const char* name : {"Den", "Kitten", "Tom", "Mouse"}) {
    EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), std::string("off ") + name), 1) << name;
    EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), std::string("routine of ") + name + " stopped"), 1) << name;
  }
  EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), "gone Asleep"), 1);
}

} // namespace
