// The scene keeps lists of what runs each frame and of objects by tag, so a large level costs
// only for what has per-frame work; these cases change the scene under those lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/testing/Harness.h"

namespace {

std::vector<std::string> updates;

// Notes its updates; a bomb destroys its victim at once, memory and all, during its own update.
class Ticker : public eng::Component {
public:
  void Update() override {
    updates.push_back(Object().Name());
    if (victim) {
      GetScene().DestroyImmediate(*victim);
      victim = nullptr;
    }
  }
  eng::SceneObject* victim = nullptr;
};

// Has no per-frame hooks at all (as most of a level's walls and tiles).
class Still : public eng::Component {};

TEST(SceneListsTest, AnObjectDestroyedAtOnceDuringUpdateLeavesTheRestUpdatingInOrder) {
  eng::Harness harness;
  eng::Scene& scene = harness.GetScene();
  std::vector<eng::SceneObject*> row;
  for (const char* name : {"A", "Bomb", "C", "D", "E"}) {
    row.push_back(scene.CreateObject(name));
    row.back()->AddComponent<Still>();
    row.back()->AddComponent<Ticker>();
  }
  harness.Step();
  row[1]->GetComponent<Ticker>()->victim = row[2];
  updates.clear();
  harness.Step();
  EXPECT_EQ(updates, (std::vector<std::string>{"A", "Bomb", "D", "E"}));
  updates.clear();
  harness.Step();
  EXPECT_EQ(updates, (std::vector<std::string>{"A", "Bomb", "D", "E"}));
}

TEST(SceneListsTest, FindsByTagFollowRetaggingAndDestructionInSceneOrder) {
  eng::Harness harness;
  eng::Scene& scene = harness.GetScene();
  auto names = [&](std::string_view tag) {
    std::vector<std::string> out;
    for (eng::SceneObject* o : scene.FindAllWithTag(tag)) out.push_back(o->Name());
    return out;
  };
  eng::SceneObject* first = scene.CreateObject("First");
  eng::SceneObject* second = scene.CreateObject("Second");
  eng::SceneObject* third = scene.CreateObject("Third");
  third->SetTag("Cheese");
  first->SetTag("Cheese"); // tagged later, found first: the scene's order counts
  EXPECT_EQ(names("Cheese"), (std::vector<std::string>{"First", "Third"}));
  EXPECT_EQ(scene.FindWithTag("Cheese"), first);
  first->SetTag("Player");
  EXPECT_EQ(names("Cheese"), (std::vector<std::string>{"Third"}));
  EXPECT_EQ(scene.FindWithTag("Player"), first);
  EXPECT_EQ(names("Untagged"), (std::vector<std::string>{"Second"}));
  third->SetActive(false);
  EXPECT_TRUE(names("Cheese").empty()) << "inactive objects are not found";
  third->SetActive(true);
  scene.Destroy(third);
  harness.Step();
  EXPECT_TRUE(names("Cheese").empty());
  EXPECT_EQ(scene.FindWithTag("Cheese"), nullptr);
  second->SetTag("Cheese");
  EXPECT_EQ(names("Cheese"), (std::vector<std::string>{"Second"}));
}

} // namespace

namespace {

// A find kept by game code stays good while the scene's structure version reads the same: every
// change that could alter a find moves it on.
TEST(SceneListsTest, EveryChangeAFindCouldSeeMovesTheStructureVersionOn) {
  eng::Harness harness;
  eng::Scene& scene = harness.GetScene();
  eng::SceneObject* box = scene.CreateObject("Box");
  harness.Step();
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool seenByInactiveFinds = true; // a find that looks at inactive objects too
  };
  const std::vector<Change> changes = {
      {"an object made", [&] { scene.CreateObject("Other"); }},
      {"a component added", [&] { box->AddComponent<Still>(); }},
      {"renamed", [&] { box->SetName("Wall Wood 3"); }},
      {"retagged", [&] { box->SetTag("Cheese"); }},
      {"switched off", [&] { box->SetActive(false); }, false},
      {"switched on", [&] { box->SetActive(true); }, false},
      {"destroyed", [&] { scene.Destroy(box); harness.Step(); }},
  };
  for (const Change& change : changes) {
    uint64_t before = scene.StructureVersion(), findBefore = scene.FindVersion();
    change.apply();
    EXPECT_GT(scene.StructureVersion(), before) << change.what;
    EXPECT_EQ(scene.FindVersion() > findBefore, change.seenByInactiveFinds) << change.what;
  }
  uint64_t still = scene.StructureVersion(), findStill = scene.FindVersion();
  harness.Step(3);
  EXPECT_EQ(scene.StructureVersion(), still) << "frames where nothing is made or goes leave it alone";
  EXPECT_EQ(scene.FindVersion(), findStill);
}

} // namespace

namespace {

// Components to look up: a base and two kinds of it, and a few others.
class Limb : public eng::Component {};
class Paw : public Limb {};
class Tail : public Limb {};
template <int N> class Marker : public eng::Component {};

// An object keeps the answers of its last few component lookups; each must still be what a walk
// over its components finds, whatever was added or removed since.
TEST(SceneListsTest, ComponentLookupsFollowComponentsAddedAndRemoved) {
  eng::Harness harness;
  eng::SceneObject* cat = harness.GetScene().CreateObject("Cat");
  EXPECT_EQ(cat->GetComponent<Paw>(), nullptr);
  EXPECT_EQ(cat->GetComponent<Limb>(), nullptr);
  auto* tail = cat->AddComponent<Tail>();
  EXPECT_EQ(cat->GetComponent<Paw>(), nullptr) << "a miss is not kept past an addition";
  EXPECT_EQ(cat->GetComponent<Limb>(), tail);
  auto* paw = cat->AddComponent<Paw>();
  EXPECT_EQ(cat->GetComponent<Paw>(), paw);
  EXPECT_EQ(cat->GetComponent<Limb>(), tail) << "the first of the kind, in the object's order";
  // More types than the object keeps answers for, asked in turn.
  cat->AddComponent<Marker<1>>();
  for (int round = 0; round < 3; ++round) {
    EXPECT_NE(cat->GetComponent<Marker<1>>(), nullptr);
    EXPECT_EQ(cat->GetComponent<Marker<2>>(), nullptr);
    EXPECT_EQ(cat->GetComponent<Marker<3>>(), nullptr);
    EXPECT_EQ(cat->GetComponent<Paw>(), paw);
    EXPECT_EQ(cat->GetComponent<Limb>(), tail);
    EXPECT_EQ(cat->GetComponent<const Tail>(), tail);
  }
  // Destroyed at the end of the frame: found until then, gone after.
  harness.GetScene().DestroyComponent(tail);
  EXPECT_EQ(cat->GetComponent<Limb>(), tail);
  harness.Step();
  EXPECT_EQ(cat->GetComponent<Tail>(), nullptr);
  EXPECT_EQ(cat->GetComponent<Limb>(), paw);
}

} // namespace

namespace {

// Finds by type keep the components of each type asked for; the answers must follow every change
// of what is live, active or going, as a walk over the scene would.
TEST(SceneListsTest, FindsByTypeFollowActivationDestructionAndAdditions) {
  eng::Harness harness;
  eng::Scene& scene = harness.GetScene();
  eng::SceneObject* den = scene.CreateObject("Den");
  eng::SceneObject* cat = scene.CreateObject("Cat", &den->GetTransform());
  auto* paw = cat->AddComponent<Paw>();
  auto* tail = cat->AddComponent<Tail>();
  EXPECT_EQ(scene.FindObjectsOfType<Limb>(), (std::vector<Limb*>{paw, tail}));
  den->SetActive(false); // the parent switched off hides the child
  EXPECT_EQ(scene.FindObjectOfType<Paw>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Paw>(true), paw);
  den->SetActive(true);
  EXPECT_EQ(scene.FindObjectOfType<Paw>(), paw);
  eng::SceneObject* second = scene.CreateObject("Second Cat");
  auto* secondPaw = second->AddComponent<Paw>();
  EXPECT_EQ(scene.FindObjectsOfType<Paw>(), (std::vector<Paw*>{paw, secondPaw}));
  scene.Destroy(cat); // marked to go: no longer found, though its memory lasts to the frame's end
  EXPECT_EQ(scene.FindObjectOfType<Paw>(), secondPaw);
  EXPECT_EQ(scene.FindObjectsOfType<Tail>(true), std::vector<Tail*>{});
  harness.Step();
  EXPECT_EQ(scene.FindObjectsOfType<Paw>(true), (std::vector<Paw*>{secondPaw}));
  scene.DestroyImmediate(*second);
  EXPECT_EQ(scene.FindObjectOfType<Limb>(true), nullptr);
}

} // namespace
