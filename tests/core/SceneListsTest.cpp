// The scene keeps lists of what runs each frame and of objects by tag, so a large level costs
// only for what has per-frame work; these cases change the scene under those lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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

namespace {

std::vector<std::string> switcherUpdates;

// Notes its updates; once armed, its update changes the scene around it (as a trap springing or
// a door opening does).
class Switcher : public eng::Component {
public:
  void Update() override {
    switcherUpdates.push_back(Object().Name());
    if (action) std::exchange(action, nullptr)();
  }
  std::function<void()> action;
};

struct SwitchCase {
  const char* what;
  // Done before the frame in which B's update runs the action (after a frame where all five ran).
  std::function<void(std::vector<eng::SceneObject*>&)> before;
  std::function<void(eng::Scene&, std::vector<eng::SceneObject*>&)> action;
  std::vector<std::string> thatFrame, nextFrame;
};

} // namespace

// Components switched on later in the order than the one running join the same frame's walk,
// earlier ones the next frame; those switched off or destroyed stop at once, and the order holds.
TEST(SceneListsTest, TheUpdateWalkFollowsWhatIsSwitchedAddedAndDestroyedDuringIt) {
  using Row = std::vector<eng::SceneObject*>;
  const std::vector<std::string> all{"A", "B", "C", "D", "E"};
  const std::vector<SwitchCase> cases{
      {"a later object goes inactive", nullptr, [](eng::Scene&, Row& r) { r[3]->SetActive(false); },
       {"A", "B", "C", "E"}, {"A", "B", "C", "E"}},
      {"a later object comes back", [](Row& r) { r[3]->SetActive(false); },
       [](eng::Scene&, Row& r) { r[3]->SetActive(true); }, all, all},
      {"an earlier object comes back", [](Row& r) { r[0]->SetActive(false); },
       [](eng::Scene&, Row& r) { r[0]->SetActive(true); }, {"B", "C", "D", "E"}, all},
      {"a later component is disabled", nullptr,
       [](eng::Scene&, Row& r) { r[3]->GetComponent<Switcher>()->SetEnabled(false); }, {"A", "B", "C", "E"},
       {"A", "B", "C", "E"}},
      {"an earlier component is enabled", [](Row& r) { r[0]->GetComponent<Switcher>()->SetEnabled(false); },
       [](eng::Scene&, Row& r) { r[0]->GetComponent<Switcher>()->SetEnabled(true); }, {"B", "C", "D", "E"}, all},
      {"the running object goes inactive", nullptr, [](eng::Scene&, Row& r) { r[1]->SetActive(false); }, all,
       {"A", "C", "D", "E"}},
      {"a later object is destroyed at the end of the frame", nullptr,
       [](eng::Scene& s, Row& r) { s.Destroy(r[2]); }, all, {"A", "B", "D", "E"}},
      {"a later object is destroyed at once", nullptr, [](eng::Scene& s, Row& r) { s.DestroyImmediate(*r[2]); },
       {"A", "B", "D", "E"}, {"A", "B", "D", "E"}},
      {"an earlier object is destroyed at once", nullptr, [](eng::Scene& s, Row& r) { s.DestroyImmediate(*r[0]); },
       {"A", "B", "C", "D", "E"}, {"B", "C", "D", "E"}},
      {"an object is added", nullptr,
       [](eng::Scene& s, Row&) { s.CreateObject("F")->AddComponent<Switcher>(); }, all,
       {"A", "B", "C", "D", "E", "F"}},
      {"a component is added to an earlier object", nullptr,
       [](eng::Scene&, Row& r) { r[0]->AddComponent<Switcher>(); }, all, {"A", "B", "C", "D", "E", "A"}},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Harness harness;
    eng::Scene& scene = harness.GetScene();
    Row row;
    for (const std::string& name : all) {
      row.push_back(scene.CreateObject(name));
      row.back()->AddComponent<Still>();
      row.back()->AddComponent<Switcher>();
    }
    harness.Step();
    if (c.before) {
      c.before(row);
      harness.Step();
    }
    row[1]->GetComponent<Switcher>()->action = [&] { c.action(scene, row); };
    switcherUpdates.clear();
    harness.Step();
    EXPECT_EQ(switcherUpdates, c.thatFrame);
    switcherUpdates.clear();
    harness.Step();
    EXPECT_EQ(switcherUpdates, c.nextFrame);
  }
}

namespace {

// What a find of T that looks at inactive objects too must answer: every T in scene order, on
// (live) objects not going.
template <class T> std::vector<T*> WalkForAll(const eng::Scene& scene) {
  std::vector<T*> out;
  for (auto& o : scene.Objects())
    if (!o->IsDestroyPending())
      for (auto& c : o->Components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// The kept finds by type take components joining at the end of the scene in place, and their stamp
// moves exactly when the list of a type changes (a script keeping its own list keys on it); a new
// name, tag, empty object or a component of another type leaves both as they were.
TEST(SceneListsTest, KeptFindsByTypeTakeNewComponentsAndTheirStampMovesOnlyWhenTheTypeDoes) {
  eng::Harness harness;
  eng::Scene& scene = harness.GetScene();
  eng::SceneObject* cat = scene.CreateObject("Cat");
  cat->AddComponent<Paw>();
  struct Change {
    const char* what;
    bool pawsChange;
    std::function<void()> make;
  };
  eng::SceneObject* last = nullptr;
  const Change changes[] = {
      {"an empty object made", false, [&] { last = scene.CreateObject("Pool"); }},
      {"a paw on the newest object", true, [&] { last->AddComponent<Paw>(); }},
      {"a tail on the newest object", false, [&] { last->AddComponent<Tail>(); }},
      {"a paw on an older object", true, [&] { cat->AddComponent<Paw>(); }},
      {"a child made with a paw", true, [&] { scene.CreateObject("Kitten", &cat->GetTransform())->AddComponent<Paw>(); }},
      {"renamed and retagged", false, [&] { cat->SetName("Old Cat"); cat->SetTag("Finish"); }},
      {"switched off", false, [&] { cat->SetActive(false); }},
      {"a paw on an object made switched off", true, [&] {
         last = scene.CreateObject("Off");
         last->SetActive(false);
         last->AddComponent<Paw>();
       }},
      {"the cat gone at the frame's end", true, [&] { scene.Destroy(cat); harness.Step(); }},
  };
  for (const Change& change : changes) {
    uint64_t before = scene.TypeFindStamp<Paw>();
    scene.FindObjectsOfType<Limb>(true); // a kept find of another type alongside
    change.make();
    EXPECT_EQ(scene.TypeFindStamp<Paw>() != before, change.pawsChange) << change.what;
    EXPECT_EQ(scene.FindObjectsOfType<Paw>(true), WalkForAll<Paw>(scene)) << change.what;
    EXPECT_EQ(scene.FindObjectsOfType<Limb>(true), WalkForAll<Limb>(scene)) << change.what;
  }
}

// A level's scripts look for many types one after another once the level is built; every first
// find must give what a walk gives, in scene order, also when the type's components are of several
// classes spread over the objects, one class derives from another, or a class joined at the end.
class HindPaw : public Paw {};
TEST(SceneListsTest, FirstFindsOfManyTypesAfterABuildAnswerAsAWalk) {
  eng::Harness harness;
  eng::Scene& scene = harness.GetScene();
  eng::SceneObject* den = scene.CreateObject("Den");
  for (int i = 0; i < 6; ++i) {
    eng::SceneObject* cat = scene.CreateObject("Cat " + std::to_string(i), i % 2 ? &den->GetTransform() : nullptr);
    if (i % 3 == 0) cat->AddComponent<Tail>();
    cat->AddComponent<Paw>();
    if (i % 2) cat->AddComponent<HindPaw>();
    if (i == 4) cat->SetActive(false);
    cat->AddComponent<Still>();
  }
  auto check = [&](const char* when) {
    EXPECT_EQ(scene.FindObjectsOfType<Limb>(true), WalkForAll<Limb>(scene)) << when;
    EXPECT_EQ(scene.FindObjectsOfType<Paw>(true), WalkForAll<Paw>(scene)) << when;
    EXPECT_EQ(scene.FindObjectsOfType<HindPaw>(true), WalkForAll<HindPaw>(scene)) << when;
    EXPECT_EQ(scene.FindObjectsOfType<Tail>(true), WalkForAll<Tail>(scene)) << when;
    EXPECT_EQ(scene.FindObjectsOfType<Marker<1>>(true), WalkForAll<Marker<1>>(scene)) << when;
    EXPECT_EQ(scene.FindObjectsOfType<eng::Component>(true), WalkForAll<eng::Component>(scene)) << when;
  };
  check("after the build");
  EXPECT_EQ(scene.FindObjectsOfType<Limb>().size(), WalkForAll<Limb>(scene).size() - 1); // the paw of Cat 4, which is off
  eng::SceneObject* last = scene.CreateObject("Last");
  last->AddComponent<Marker<1>>();
  last->AddComponent<HindPaw>();
  scene.FindObjectOfType<Marker<2>>(); // a type first asked for after the scene grew at its end
  check("after components joined at the end");
  den->AddComponent<Tail>();
  check("after a component joined an older object");
  scene.DestroyImmediate(*den);
  check("after a part of the scene went");
}

} // namespace
