/*
 * Checks the order in which component hooks run while objects are made, switched, destroyed and
 * replaced by a scene load. Probe components append entries such as "A:awake" to one shared
 * journal, the harness steps whole frames, and all tests but the last compare or search that
 * journal. Probes are registered so that templates and scenes written as JSON can name them. The
 * last test instead checks which finds pass over inactive objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Component.h"
#include "engine/testing/Harness.h"
#include "support/TempAssets.h"

namespace {

// Lives outside the fixture because probes built from JSON are made out of the tests' reach, and
// because hooks may still write here while the harness is being torn down.
std::vector<std::string> journal;

// Writes every hook it receives, with its object's name, to the journal.
class HookProbe : public eng::Component {
public:
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void Note(const std::string& what) { journal.push_back(Name() + ":" + what); }
};
ENG_REGISTER_COMPONENT(HookProbe);

// Instantiates a template when it starts (as a level builder does).
class SpawnOnStart : public eng::Component {
public:
  void Start() override { eng::Prefabs::Instantiate(GetScene(), "Prefabs/Child", nullptr); }
};
ENG_REGISTER_COMPONENT(SpawnOnStart);

// Runs before ordinary components in every phase.
class EarlyProbe : public HookProbe {
public:
  // Lower numbers go first; HookProbe leaves the base class's value alone.
  int ExecutionOrder() const override { return -100; }
};
ENG_REGISTER_COMPONENT(EarlyProbe);

class LifecycleTest : public ::testing::Test {
protected:
  // Clearing before each test, not after it, also drops what the previous harness wrote as it was
  // destroyed.
  void SetUp() override { journal.clear(); }
  eng::Harness harness;
};

// Awake and enable run inside AddComponent, before any frame. Start waits for the first step and
// runs once, so two steps give one start and two updates.
TEST_F(LifecycleTest, ActiveObjectIsCreatedEnabledThenStartsBeforeItsFirstUpdate) {
  auto* o = harness.GetScene().CreateObject("A");
  o->AddComponent<HookProbe>();
  EXPECT_EQ(journal, (std::vector<std::string>{"A:awake", "A:enable"}));
  harness.Step(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:awake", "A:enable", "A:start", "A:update", "A:update"}));
}

// The object is switched off before the probe is added, so even awake is held back. The second
// switching on happens without a step and adds only an enable: awake is not repeated.
TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenActivated) {
  auto* o = harness.GetScene().CreateObject("B");
  o->SetActive(false);
  o->AddComponent<HookProbe>();
  harness.Step();
  EXPECT_TRUE(journal.empty());
  o->SetActive(true);
  harness.Step();
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"B:awake", "B:enable", "B:start", "B:update", "B:disable", "B:enable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentQuietsItsChildren) {
  auto* parent = harness.GetScene().CreateObject("P");
  auto* child = harness.GetScene().CreateObject("C", &parent->GetTransform());
  child->AddComponent<HookProbe>();
  harness.Step();
  journal.clear();
  parent->SetActive(false);
  harness.Step();
  EXPECT_FALSE(child->ActiveInHierarchy());
  // Switching the parent off leaves the child's own flag set; only its state in the hierarchy
  // changes.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"C:disable"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateHappensAtTheEndOfTheFrame) {
  struct SelfDestroyer : HookProbe {
    void Update() override {
      HookProbe::Update();
      // The object must outlive this call: the hook is still running, and the Note below reads the
      // object's name.
      GetScene().Destroy(&Object());
      Note("after-destroy-call");
    }
  };
  auto* o = harness.GetScene().CreateObject("D");
  o->AddComponent<SelfDestroyer>();
  harness.Step(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"D:awake", "D:enable", "D:start", "D:update", "D:after-destroy-call",
                                               "D:disable", "D:destroy"}));
  EXPECT_EQ(harness.GetScene().ObjectCount(), 0u);
}

// The spawner writes nothing itself, so the journal holds only the child. A single step covers the
// spawner's start and all four of the child's hooks, which means an object made during the start
// phase still joins that frame's updates.
TEST_F(LifecycleTest, TemplateInstantiatedDuringStartIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
  testsupport::TempAssets assets;
  assets.Write("Prefabs/Child.json", R"({"name": "Child", "components": [{"type": "HookProbe"}]})");
  auto* spawner = harness.GetScene().CreateObject("S");
  spawner->AddComponent<SpawnOnStart>();
  harness.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Child(Clone):awake", "Child(Clone):enable", "Child(Clone):start",
                                               "Child(Clone):update"}));
}

// Late comes first in the scene file, so only the declared order can put Early ahead. Awake and
// enable run as a pair per object, while start and update each go through all objects before the
// next phase.
TEST_F(LifecycleTest, DeclaredOrderRunsFirstWithinEachPhase) {
  testsupport::TempAssets assets;
  assets.Write("Scenes/Order.json", R"({"objects": [
      {"name": "Late", "components": [{"type": "HookProbe"}]},
      {"name": "Early", "components": [{"type": "EarlyProbe"}]}]})");
  ASSERT_TRUE(harness.LoadScene("Order"));
  harness.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Early:awake", "Early:enable", "Late:awake", "Late:enable",
                                               "Early:start", "Late:start", "Early:update", "Late:update"}));
}

TEST_F(LifecycleTest, SceneLoadDestroysOldObjectsBeforeCreatingNewOnesButKeepsSurvivors) {
  testsupport::TempAssets assets;
  assets.Write("Scenes/Next.json", R"({"objects": [{"name": "New", "components": [{"type": "HookProbe"}]}]})");
  auto* old = harness.GetScene().CreateObject("Old");
  old->AddComponent<HookProbe>();
  auto* keeper = harness.GetScene().CreateObject("Keeper");
  keeper->AddComponent<HookProbe>();
  harness.GetScene().MarkSurvivesSceneLoad(keeper);
  harness.Step();
  journal.clear();
  auto load = harness.GetEngine().LoadSceneAsync("Next");
  // The load takes an unknown number of frames; the limit turns one that never finishes into a
  // failed assertion instead of a hang.
  for (int i = 0; i < 1000 && !load.IsDone(); ++i) harness.Step();
  ASSERT_TRUE(load.IsDone());
  EXPECT_FALSE(load.Failed());
  auto first = std::find(journal.begin(), journal.end(), "New:awake");
  auto destroyed = std::find(journal.begin(), journal.end(), "Old:destroy");
  // Both entries must exist before their positions are compared: a missing "New:awake" would give
  // the end of the journal, and the order check would then pass for nothing.
  ASSERT_NE(first, journal.end());
  ASSERT_NE(destroyed, journal.end());
  EXPECT_LT(destroyed, first);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Keeper:destroy"), 0);
  EXPECT_NE(harness.GetScene().Find("Keeper"), nullptr);
}

TEST_F(LifecycleTest, FindsSkipInactiveObjectsWhereTheyShould) {
  auto& scene = harness.GetScene();
  auto* a = scene.CreateObject("Twin");
  a->SetTag("Cat");
  a->AddComponent<HookProbe>();
  auto* b = scene.CreateObject("Twin");
  b->SetTag("Cat");
  auto* child = scene.CreateObject("Kid", &b->GetTransform());
  a->SetActive(false);
  EXPECT_EQ(scene.Find("Twin"), b);
  EXPECT_EQ(scene.Find("Twin/Kid"), child);
  EXPECT_EQ(scene.FindAllWithTag("Cat").size(), 1u);
  // The only probe sits on the first twin, which is off; passing true below includes inactive
  // objects.
  EXPECT_EQ(scene.FindObjectOfType<HookProbe>(), nullptr);
  EXPECT_NE(scene.FindObjectOfType<HookProbe>(true), nullptr);
  EXPECT_EQ(b->FindChild("Kid"), child);
  b->SetActive(false);
  // Kid itself was never switched off; its parent being off is enough to hide it from the scene's
  // find.
  EXPECT_EQ(scene.Find("Kid"), nullptr);
  EXPECT_EQ(b->FindChild("Kid"), child); // children are found by name whatever their state
}

} // namespace
