/*
 * Checks how JSON templates turn into scene objects through eng::Prefabs::Instantiate: a good file
 * gives the components their values, and a bad one gives nullptr and a single error line that
 * names the file and the place. The components registered here are the targets, filled by key
 * through their Fields methods. A test writes its files with the fixture's TempAssets,
 * instantiates into the harness scene, then reads the components or the captured log. Fickle and
 * Spawner hold static state that outlives a test, so a test that uses it has to reset or clear it.
 * The last test does the same for a broken scene file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Component.h"
#include "engine/testing/Harness.h"
#include "support/TempAssets.h"

namespace {

enum class Mood { Calm, Hungry, Angry };

} // namespace
// The names stand in the order of the enumerators. Files use these strings: "Angry" gives
// Mood::Angry, while "Sleepy" or the number 3 is refused.
ENG_ENUM_NAMES(Mood, "Calm", "Hungry", "Angry");

namespace {

// An element of a record list. It is no component, yet it has its own Fields, so an unknown key
// inside it is reported with its index, as in rows[1].clip.
struct SoundRow {
  std::string clipName;
  float volume = 1.0f;
  void Fields(eng::FieldVisitor& f) {
    f.Field("clipName", clipName);
    f.Field("volume", volume);
  }
};

// A component with one field of every kind a file can set.
class Wired : public eng::Component {
public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  eng::Vector3 offset;
  eng::Color tint;
  Mood mood = Mood::Calm;
  // A file gives this as a path that starts with the template's own root name, such as
  // "Tree/Branch/Twig".
  eng::SceneObject* target = nullptr;
  // Also given as a path, but the object found must carry a Wired; one without it is refused with
  // "has no such component".
  Wired* peer = nullptr;
  std::vector<int> numbers;
  std::vector<SoundRow> rows;
  // Holds a template's path, not an object. A path with no template behind it is refused when the
  // file that names it is loaded.
  eng::TemplateRef spawn;
  // These strings are both the keys a file may use and the names that error lines show after
  // "Wired.", so renaming one means changing the JSON and the expected texts below.
  void Fields(eng::FieldVisitor& f) override {
    f.Field("count", count);
    f.Field("speed", speed);
    f.Field("flag", flag);
    f.Field("label", label);
    f.Field("offset", offset);
    f.Field("tint", tint);
    f.Field("mood", mood);
    f.Field("target", target);
    f.Field("peer", peer);
    f.Field("numbers", numbers);
    f.Field("rows", rows);
    f.Field("spawn", spawn);
  }
};
ENG_REGISTER_COMPONENT(Wired);

// A component whose class visits its fields in an order, or a number, that can change between two copies.
class Fickle : public eng::Component {
public:
  // Static because Instantiate creates the component and visits its fields within one call, which
  // leaves a test no instance to configure beforehand.
  static inline bool backwards = false;
  // Takes effect in forward order only; the backwards branch visits third regardless.
  static inline bool withoutThird = false;
  int first = 0;
  int second = 0;
  // Not zero, so a default that was kept can be told from a field overwritten with zero.
  int third = 7;
  void Fields(eng::FieldVisitor& f) override {
    if (backwards) {
      f.Field("third", third);
      f.Field("second", second);
      f.Field("first", first);
      return;
    }
    f.Field("first", first);
    f.Field("second", second);
    if (!withoutThird) f.Field("third", third);
  }
};
ENG_REGISTER_COMPONENT(Fickle);

// Notes its creation; a spawner places its template while it is being created.
class Spawner : public eng::Component {
public:
  // Names in the order the objects came to life, gathered from all Spawners together. It grows
  // until a test clears it.
  static inline std::vector<std::string> awoken;
  eng::TemplateRef spawn;
  eng::SceneObject* partner = nullptr;
  // Set by Awake and left out of Fields, so a file cannot set it. It stays null when spawn is
  // empty.
  eng::SceneObject* placed = nullptr;
  void Fields(eng::FieldVisitor& f) override {
    f.Field("spawn", spawn);
    f.Field("partner", partner);
  }
  // Notes its own name before placing anything, so a spawner comes ahead of the objects it places.
  // The Instantiate call here runs while the outer one is still waking its objects, which is how
  // one copy gets placed inside another.
  void Awake() override {
    awoken.push_back(Object().Name());
    // An empty path means there is nothing to place. Egg, Yolk and Chick leave spawn out, so the
    // nesting ends after one inner copy.
    if (!spawn.path.empty()) placed = eng::Prefabs::Instantiate(GetScene(), spawn.path, {}, {});
  }
};
ENG_REGISTER_COMPONENT(Spawner);

// GoogleTest builds a new fixture object for each test, so the harness with its scene and log
// starts afresh. The static members of the components above do not.
class TemplateTest : public ::testing::Test {
protected:
  eng::Harness harness;
  testsupport::TempAssets assets;
};

TEST_F(TemplateTest, EveryKindOfFieldIsReadAndReferencesResolveWithinTheFile) {
  // Leaf's own count is 1, so the 9 read through peer further down shows that the override in Tree
  // won.
  assets.Write("Prefabs/Leaf.json", R"({"name": "Leaf", "components": [{"type": "Wired", "count": 1}]})");
  assets.Write("Prefabs/Tree.json", R"({
    "name": "Tree", "tag": "Cat", "layer": 3, "position": [1, 2, 3],
    "components": [{"type": "Wired", "count": 7, "speed": 2.5, "flag": true, "label": "hi",
                    "offset": [1, 2], "tint": "FF000080", "mood": "Angry", "target": "Tree/Branch/Twig",
                    "peer": "Tree/Branch/Leaf", "numbers": [1, 2, 3],
                    "rows": [{"clipName": "FX-A", "volume": 0.5}, {"clipName": "FX-B"}],
                    "spawn": "Prefabs/Leaf"}],
    "children": [{"name": "Branch", "children": [{"name": "Twig"},
                  {"template": "Prefabs/Leaf", "overrides": [{"components": [{"type": "Wired", "count": 9}]}]}]}]})");
  // Templates are named without the extension: "Prefabs/Tree" loads the file written as
  // Prefabs/Tree.json.
  auto* root = eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/Tree", {5, 5, 0}, {});
  ASSERT_NE(root, nullptr);
  // The placed root gains a suffix, yet references in the file still begin with the plain "Tree".
  EXPECT_EQ(root->Name(), "Tree(Clone)");
  EXPECT_EQ(root->Tag(), "Cat");
  EXPECT_EQ(root->Layer(), 3);
  auto* w = root->GetComponent<Wired>();
  EXPECT_EQ(w->count, 7);
  EXPECT_FLOAT_EQ(w->speed, 2.5f);
  EXPECT_TRUE(w->flag);
  EXPECT_EQ(w->label, "hi");
  // The file gives two numbers for a three-part vector, and z is 0.
  EXPECT_EQ(w->offset, eng::Vector3(1, 2, 0));
  EXPECT_FLOAT_EQ(w->tint.r, 1.0f);
  // The colour is written as hex pairs with alpha last: in "FF000080" the first pair is 255, so
  // red is 255/255 = 1, and the last is 0x80 = 128, so alpha is 128/255, about 0.502.
  EXPECT_FLOAT_EQ(w->tint.a, 128 / 255.0f);
  EXPECT_EQ(w->mood, Mood::Angry);
  // FindChild takes a path below the root, so the file's "Tree/Branch/Twig" is "Branch/Twig" here.
  EXPECT_EQ(w->target, root->FindChild("Branch/Twig"));
  ASSERT_NE(w->peer, nullptr);
  EXPECT_EQ(w->peer->count, 9);
  EXPECT_EQ(w->peer->Name(), "Leaf"); // children keep their exact names
  EXPECT_EQ(w->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(w->rows.size(), 2u);
  EXPECT_EQ(w->rows[1].clipName, "FX-B");
  EXPECT_FLOAT_EQ(w->rows[0].volume, 0.5f);
  EXPECT_EQ(w->spawn.path, "Prefabs/Leaf");
}

// One faulty file and the error it must cause. The name becomes part of the test's name, so it
// must be unique in the table and hold only letters, digits and underscores.
struct BrokenCase {
  const char* name;
  const char* json;
  const char* expected; // the error line must contain this
};

// GoogleTest prints a parameter with this operator; without it a failing case would be shown as
// the raw bytes of the struct. It has to stay in the namespace of BrokenCase to be found.
std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.name; }

// Joins the fixture to the table, so each row runs with a harness of its own and starts with an
// empty log.
class BrokenTemplate : public TemplateTest, public ::testing::WithParamInterface<BrokenCase> {};

// The file has the same name for each row, which the SelfInclusion row depends on: its child asks
// for "Prefabs/Broken", the very file it is in.
TEST_P(BrokenTemplate, IsRefusedWithOneLineNamingTheFileAndTheField) {
  assets.Write("Prefabs/Broken.json", GetParam().json);
  // Counted before the load, so an object that was made and not taken away again would show.
  size_t before = harness.GetScene().ObjectCount();
  EXPECT_EQ(eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/Broken", {}, {}), nullptr);
  // One line exactly, so a fault may not be reported a second time on its way out. It is an ASSERT
  // because the checks below read Lines()[0].
  ASSERT_EQ(harness.Logs().Lines().size(), 1u);
  const std::string& line = harness.Logs().Lines()[0].text;
  EXPECT_EQ(harness.Logs().Lines()[0].level, eng::LogLevel::Error);
  EXPECT_NE(line.find("Prefabs/Broken.json"), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().expected), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(harness.GetScene().ObjectCount(), before) << "a refused template leaves nothing behind";
}

// The number rows probe separate limits with separate messages. 1e999 is beyond a double, whose
// largest value is about 1.8e308. 1e39 fits a double but not a float, which ends near 3.4e38. 1e38
// fits a float but is far over the scale limit of 10000. When changing a limit, change the text
// expected here too, in the form the message prints it: a million appears as 1e+06.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenTemplate,
    ::testing::Values(
        BrokenCase{"SyntaxError", R"({"name": "X", )", "syntax error"},
        BrokenCase{"UnknownComponent", R"({"name": "X", "components": [{"type": "Nope"}]})", "unknown component \"Nope\""},
        BrokenCase{"UnknownField", R"({"name": "X", "components": [{"type": "Wired", "cuont": 1}]})", "Wired.cuont: unknown field"},
        BrokenCase{"WrongType", R"({"name": "X", "components": [{"type": "Wired", "count": "seven"}]})", "Wired.count: expected a whole number"},
        BrokenCase{"BadEnumMember", R"({"name": "X", "components": [{"type": "Wired", "mood": "Sleepy"}]})", "Wired.mood: \"Sleepy\" is not a member"},
        BrokenCase{"MissingReference", R"({"name": "X", "components": [{"type": "Wired", "target": "X/Nobody"}]})", "Wired.target: no object \"X/Nobody\""},
        BrokenCase{"ReferenceWithoutComponent", R"({"name": "X", "components": [{"type": "Wired", "peer": "X/Bare"}], "children": [{"name": "Bare"}]})", "has no such component"},
        BrokenCase{"MissingTemplate", R"({"name": "X", "components": [{"type": "Wired", "spawn": "Prefabs/Ghost"}]})", "template \"Prefabs/Ghost\" not found"},
        BrokenCase{"BadRecordField", R"({"name": "X", "components": [{"type": "Wired", "rows": [{"clip": "A"}]}]})", "rows[0].clip: unknown field"},
        BrokenCase{"BadLaterRecordField", R"({"name": "X", "components": [{"type": "Wired", "rows": [{"volume": 1}, {"clip": "A"}]}]})", "Wired.rows[1].clip: unknown field"},
        BrokenCase{"BadArrayElement", R"({"name": "X", "components": [{"type": "Wired", "numbers": [1, 2, "three"]}]})", "Wired.numbers[2]: expected a whole number"},
        BrokenCase{"MissingChildTemplate", R"({"name": "X", "children": [{"template": "Prefabs/Ghost"}]})", "Ghost.json: template not found"},
        BrokenCase{"SelfInclusion", R"({"name": "X", "children": [{"template": "Prefabs/Broken"}]})", "nested too deep"},
        // Numbers no double holds, and finite doubles that no float holds.
        BrokenCase{"RotationBeyondADouble", R"({"name": "X", "rotation": 1e999})", "number out of range"},
        BrokenCase{"FieldBeyondADouble", R"({"name": "X", "components": [{"type": "Wired", "speed": -1e999}]})", "number out of range"},
        BrokenCase{"FieldBeyondAFloat", R"({"name": "X", "components": [{"type": "Wired", "speed": 1e39}]})", "Wired.speed: expected a number that fits a float"},
        BrokenCase{"ScaleBeyondAFloat", R"({"name": "X", "scale": [1e39, 1]})", "X.scale: expected a number that fits a float"},
        BrokenCase{"RotationBeyondAFloat", R"({"name": "X", "rotation": 1e39})", "X.rotation: expected a number that fits a float"},
        // Values the physics engine cannot use.
        BrokenCase{"HugeScale", R"({"name": "X", "scale": [1, 1e38]})", "X.scale: expected a number from -10000 to 10000"},
        BrokenCase{"FarPosition", R"({"name": "X", "position": [3e7, 0]})", "X.position: expected a number from -1e+06 to 1e+06"},
        BrokenCase{"NegativeDamping", R"({"name": "X", "components": [{"type": "RigidBody", "linearDamping": -1}]})", "RigidBody.linearDamping: expected a number from 0 to 1e+06"},
        BrokenCase{"HugeDamping", R"({"name": "X", "components": [{"type": "RigidBody", "angularDamping": 1e30}]})", "RigidBody.angularDamping: expected a number from 0"},
        BrokenCase{"NoMass", R"({"name": "X", "components": [{"type": "RigidBody", "mass": 0}]})", "RigidBody.mass: expected a number above 0"},
        BrokenCase{"NegativeRadius", R"({"name": "X", "components": [{"type": "CircleCollider", "radius": -1}]})", "CircleCollider.radius: expected a number above 0 and at most 10000"},
        BrokenCase{"HugeRadius", R"({"name": "X", "components": [{"type": "CircleCollider", "radius": 1e38}]})", "CircleCollider.radius: expected a number above 0"},
        BrokenCase{"FlatBox", R"({"name": "X", "components": [{"type": "BoxCollider", "size": [1, 0]}]})", "BoxCollider.size: expected a number above 0"},
        BrokenCase{"HugeCapsule", R"({"name": "X", "components": [{"type": "CapsuleCollider", "size": [1, 1e20]}]})", "CapsuleCollider.size: expected a number above 0"},
        BrokenCase{"FarOffset", R"({"name": "X", "components": [{"type": "BoxCollider", "offset": [0, -1e30]}]})", "BoxCollider.offset: expected a number from -1e+06 to 1e+06"}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected texts spell out how a place is written: the file, the object's path from the root,
// an index into overrides or components where one applies, then the component's field. A renamed
// copy goes by its new name, X/Twig and not X/Leaf. A child whose name is itself faulty is
// reported under its parent, as X.name.
TEST_F(TemplateTest, AFaultDeepInACopyNamesItsWholePlace) {
  // Leaf is sound by itself, so the line must blame Prefabs/Broken.json, where the override is
  // written.
  assets.Write("Prefabs/Leaf.json", R"({"name": "Leaf", "components": [{"type": "Wired", "count": 1}]})");
  const BrokenCase cases[] = {
      {"OverrideField", R"({"name": "X", "children": [{"template": "Prefabs/Leaf", "overrides": [{"components": [{"type": "Wired", "count": "many"}]}]}]})",
       "Prefabs/Broken.json: X/Leaf.overrides[0]: Wired.count: expected a whole number"},
      {"OverrideKey", R"({"name": "X", "children": [{"template": "Prefabs/Leaf", "overrides": [{}, {"children": []}]}]})",
       "Prefabs/Broken.json: X/Leaf.overrides[1]: unknown key \"children\""},
      {"RenamedCopy", R"({"name": "X", "children": [{"template": "Prefabs/Leaf", "name": "Twig", "components": [{"type": "Wired", "mood": 3}]}]})",
       "Prefabs/Broken.json: X/Twig: Wired.mood: expected a member name"},
      {"SecondComponent", R"({"name": "X", "children": [{"name": "Y", "components": [{"type": "Wired"}, {"kind": "Wired"}]}]})",
       "Prefabs/Broken.json: X/Y.components[1]: expected {\"type\": ...}"},
      {"ObjectKey", R"({"name": "X", "children": [{"name": "Y", "colour": 1}]})", "Prefabs/Broken.json: X/Y: unknown key \"colour\""},
      {"RecordField", R"({"name": "X", "components": [{"type": "Wired", "rows": [{"clip": "A"}]}]})",
       "Prefabs/Broken.json: X: Wired.rows[0].clip: unknown field"},
      {"ChildName", R"({"name": "X", "children": [{"name": 7}]})", "Prefabs/Broken.json: X.name: expected a string"},
  };
  for (const BrokenCase& c : cases) {
    // The rows share one harness, so without this the count of one line would fail from the second
    // row on.
    harness.Logs().Clear();
    assets.Write("Prefabs/Broken.json", c.json);
    // Each row rewrites the same path. The cache must be dropped, or the loader could go on with
    // the contents of the row before.
    eng::Assets::Instance().ClearCache();
    EXPECT_EQ(eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/Broken", {}, {}), nullptr) << c.name;
    ASSERT_EQ(harness.Logs().Lines().size(), 1u) << c.name;
    EXPECT_NE(harness.Logs().Lines()[0].text.find(c.expected), std::string::npos) << c.name << ": " << harness.Logs().Lines()[0].text;
  }
}

// Values must follow their keys, not the place of a field in an earlier copy's visit. Matched by
// place, the backwards copy would put the file's 1 into third, its 2 into second, and leave first
// at 0.
TEST_F(TemplateTest, EveryCopyGetsTheFileValuesEvenWhenItsFieldsAreVisitedOtherwise) {
  assets.Write("Prefabs/Fickle.json", R"({"name": "F", "components": [{"type": "Fickle", "first": 1, "second": 2}]})");
  // Two copies in the same order, one in reverse, then the first order again, so a change is met
  // in both directions.
  for (bool backwards : {false, false, true, false}) {
    Fickle::backwards = backwards;
    eng::SceneObject* copy = eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/Fickle", {}, {});
    ASSERT_NE(copy, nullptr);
    auto* fickle = copy->GetComponent<Fickle>();
    EXPECT_EQ(fickle->first, 1) << (backwards ? "backwards" : "forwards");
    EXPECT_EQ(fickle->second, 2);
    EXPECT_EQ(fickle->third, 7) << "a field the file leaves out keeps its default";
  }
  // The flag is static and would carry over into later tests in the same process.
  Fickle::backwards = false;
}

// The log is cleared between copies but the asset cache is not, so a file that is already loaded
// must still be refused for its unknown key.
TEST_F(TemplateTest, AFaultyEntryIsRefusedAtEveryCopyNotOnlyTheFirst) {
  assets.Write("Prefabs/Fickle.json", R"({"name": "F", "components": [{"type": "Fickle", "first": 1, "fourth": 4}]})");
  for (int copy = 0; copy < 3; ++copy) {
    harness.Logs().Clear();
    EXPECT_EQ(eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/Fickle", {}, {}), nullptr);
    ASSERT_EQ(harness.Logs().Lines().size(), 1u);
    EXPECT_NE(harness.Logs().Lines()[0].text.find("Fickle.fourth: unknown field"), std::string::npos);
  }
}

// A later copy whose class reads fewer fields than the first leaves a key of the file untaken: it is
// refused as unknown, though the copies before took it.
TEST_F(TemplateTest, AKeyALaterCopyLeavesUnreadIsRefusedThen) {
  assets.Write("Prefabs/Fickle.json", R"({"name": "F", "components": [{"type": "Fickle", "first": 1, "third": 3}]})");
  // One step of the sequence: how to set the switch, and whether a copy should come of it.
  struct Copy {
    bool withoutThird;
    bool built;
  };
  // Two good copies, a refused one, then a good one again: the refusal must not spoil the copies
  // that follow.
  for (Copy copy : {Copy{false, true}, Copy{false, true}, Copy{true, false}, Copy{false, true}}) {
    harness.Logs().Clear();
    Fickle::withoutThird = copy.withoutThird;
    eng::SceneObject* built = eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/Fickle", {}, {});
    EXPECT_EQ(built != nullptr, copy.built);
    if (copy.built) {
      EXPECT_EQ(built->GetComponent<Fickle>()->third, 3);
      continue;
    }
    ASSERT_EQ(harness.Logs().Lines().size(), 1u);
    EXPECT_NE(harness.Logs().Lines()[0].text.find("Fickle.third: unknown field"), std::string::npos)
        << harness.Logs().Lines()[0].text;
  }
  Fickle::withoutThird = false;
}

// Each copy's references name its own objects and its objects come to life in order, whether the
// copy before it was refused half built or is still coming to life itself (a creation that places
// a copy in turn).
TEST_F(TemplateTest, CopiesPlacedOneAfterAnotherOrOneInsideAnotherKeepToTheirOwnObjects) {
  // The unknown key "wings" sits in the child, so in file order the fault comes after the root and
  // its partner reference. Nothing of that reference may reach the Nest placed next.
  assets.Write("Prefabs/Broken Nest.json", R"({"name": "Nest", "components": [{"type": "Spawner", "partner": "Nest/Chick"}],
      "children": [{"name": "Chick", "components": [{"type": "Spawner", "wings": 2}]}]})");
  assets.Write("Prefabs/Nest.json", R"({"name": "Nest", "components": [{"type": "Spawner", "spawn": "Prefabs/Egg", "partner": "Nest/Chick"}],
      "children": [{"name": "Chick", "components": [{"type": "Spawner"}]}]})");
  assets.Write("Prefabs/Egg.json", R"({"name": "Egg", "components": [{"type": "Spawner", "partner": "Egg/Yolk"}],
      "children": [{"name": "Yolk", "components": [{"type": "Spawner"}]}]})");
  // From the second round on, a refused copy also follows a finished one.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/Broken Nest", {}, {}), nullptr);
    // Cleared after the refused load, so the list holds just what the Nest copy wakes.
    Spawner::awoken.clear();
    eng::SceneObject* nest = eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/Nest", {}, {});
    ASSERT_NE(nest, nullptr);
    // Nest wakes first and places Egg from inside its Awake. Egg and its child Yolk come to life
    // before that call returns, and only then is it the turn of Nest's own child Chick.
    EXPECT_EQ(Spawner::awoken, (std::vector<std::string>{"Nest(Clone)", "Egg(Clone)", "Yolk", "Chick"}));
    auto* spawner = nest->GetComponent<Spawner>();
    EXPECT_EQ(spawner->partner, nest->FindChild("Chick")) << "round " << round;
    ASSERT_NE(spawner->placed, nullptr);
    // The inner copy resolved its partner while the outer one was still waking, and must have
    // found its own Yolk.
    EXPECT_EQ(spawner->placed->GetComponent<Spawner>()->partner, spawner->placed->FindChild("Yolk"));
  }
}

// Objects nested n deep, each the only child of the one above.
std::string NestedObjects(int depth) {
  // The text holds depth + 1 objects, as "Bottom" lies beneath the others: a depth of 1 gives
  // {"name": "N", "children": [{"name": "Bottom"}]}. So 99 makes a hundred levels and 100 makes
  // one too many.
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Bottom"})";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

TEST_F(TemplateTest, ObjectsNestedWithoutEndAreOneLineAndNoCrash) {
  // A hundred levels build; one more is refused. Two hundred thousand must not exhaust the stack
  // of the loader, of the file parser or of tearing the parsed file down.
  assets.Write("Prefabs/Deep.json", NestedObjects(99));
  auto* deep = eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/Deep", {}, {});
  ASSERT_NE(deep, nullptr);
  for (int depth : {100, 200000}) {
    harness.Logs().Clear();
    assets.Write("Prefabs/TooDeep.json", NestedObjects(depth));
    size_t before = harness.GetScene().ObjectCount();
    EXPECT_EQ(eng::Prefabs::Instantiate(harness.GetScene(), "Prefabs/TooDeep", {}, {}), nullptr);
    ASSERT_EQ(harness.Logs().Lines().size(), 1u);
    const std::string& line = harness.Logs().Lines()[0].text;
    // A failure prints just the first 200 characters, since a line that spelled out a path of such
    // depth would flood the output.
    EXPECT_NE(line.find("Prefabs/TooDeep.json"), std::string::npos) << line.substr(0, 200);
    EXPECT_NE(line.find("objects nested more than 100 deep"), std::string::npos) << line.substr(0, 200);
    EXPECT_EQ(harness.GetScene().ObjectCount(), before);
  }
}

TEST_F(TemplateTest, BrokenSceneLeavesTheRunningSceneAlone) {
  assets.Write("Scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  harness.GetScene().CreateObject("Running");
  // LoadScene hands its reason back through this string, so the test reads it here and not from
  // the log.
  std::string error;
  EXPECT_FALSE(harness.LoadScene("Bad", &error));
  EXPECT_NE(error.find("Scenes/Bad.json"), std::string::npos);
  EXPECT_NE(harness.GetScene().Find("Running"), nullptr);
  // The one object is "Running"; an "A" left over from the bad file would make it two.
  EXPECT_EQ(harness.GetScene().ObjectCount(), 1u);
}

} // namespace
