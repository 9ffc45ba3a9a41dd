// Handlers change the world while contact events are being handed out: what they switch off
// hears nothing more, and what they create joins at the next step.
#include <functional>

#include "PhysicsScene.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefabs.h"
#include "support/TempAssets.h"

namespace physicstest {

// The prefab and scene texts below name this type as a string, so it has to be registered for them
// to create it.
ENG_REGISTER_COMPONENT(ContactJournal);

namespace {

// Runs an action on its object's first trigger enter.
class OnFirstEnter : public eng::Component {
public:
  void OnTriggerEnter(eng::Collider& other) override {
    if (done || !act) return;
    // Marked before the action runs, so an enter event raised from inside the action can't start
    // it a second time.
    done = true;
    act(other);
  }
  std::function<void(eng::Collider&)> act;
  bool done = false;
};

// Runs an action on its object's first trigger exit.
class OnFirstExit : public eng::Component {
public:
  void OnTriggerExit(eng::Collider&) override {
    if (done || !act) return;
    done = true;
    act();
  }
  std::function<void()> act;
  bool done = false;
};

class HandlerChangesTest : public PhysicsScene {
public:
  // A kinematic trigger (a sight ray) touching two walls at once.
  void BuildRayBetweenWalls() {
    // The ray's circle covers x -0.3 to 0.3. W1 ends at -0.2 and W2 begins at 0.2, so each
    // overlaps it by 0.1. W1 is made before W2, and the tests rely on its pair being handed out
    // first.
    ray = Object("Ray", {0, 0});
    AddBody(ray, Body::Kinematic);
    trigger = Circle(ray, 0.3f, true);
    first = Wall("W1", {-0.7f, 0});
    second = Wall("W2", {0.7f, 0});
  }
  eng::SceneObject* ray = nullptr;
  eng::CircleCollider* trigger = nullptr;
  eng::SceneObject* first = nullptr;
  eng::SceneObject* second = nullptr;
};

TEST_F(HandlerChangesTest, AColliderDisabledByAHandlerHearsNothingMoreOfThatDispatch) {
  BuildRayBetweenWalls();
  // The action sits on W1, which hears second in its pair: both enters of that pair are out before
  // the trigger goes off.
  first->AddComponent<OnFirstEnter>()->act = [this](eng::Collider&) { trigger->SetEnabled(false); };
  harness.Step(3);
  // Its pair with W2 had not been heard yet: it ends unheard.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Ray: enter W1", "W1: enter Ray", "Ray: exit W1", "W1: exit Ray"}));
}

TEST_F(HandlerChangesTest, ARayThatSwitchesItselfOffAtAWallStopsThere) {
  BuildRayBetweenWalls();
  // This time the action sits on the ray, which hears first. W1 therefore never gets its enter,
  // only the exit, and the inactive ray hears no exit at all.
  ray->AddComponent<OnFirstEnter>()->act = [this](eng::Collider&) { ray->SetActive(false); };
  harness.Step(3);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Ray: enter W1", "W1: exit Ray"}));
  // Switched on again, it meets both walls afresh (joining after them, it hears second).
  ray->SetActive(true);
  harness.Step();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"W1: enter Ray", "Ray: enter W1", "W2: enter Ray", "Ray: enter W2"}));
}

TEST_F(HandlerChangesTest, ADestroyAskedByAHandlerEndsTheContactAtTheEndOfTheFrame) {
  BuildRayBetweenWalls();
  // Unlike switching off, this destroy waits for the end of the frame, so both walls are still
  // left properly, with an exit each.
  ray->AddComponent<OnFirstEnter>()->act = [this](eng::Collider&) { GetScene().Destroy(ray); };
  harness.Step(3);
  auto heard = Heard();
  EXPECT_TRUE(Has(heard, "W1: exit Ray"));
  EXPECT_TRUE(Has(heard, "W2: exit Ray"));
  // The ray is gone before the second step, which is the first that could have brought a stay.
  EXPECT_FALSE(Has(heard, "W1: stay Ray"));
  EXPECT_EQ(GetScene().Find("Ray"), nullptr);
}

TEST_F(HandlerChangesTest, ATemplateInstantiatedByAHandlerMeetsItsNeighboursAtTheNextStep) {
  testsupport::TempAssets assets;
  assets.Write("Prefabs/Sound Wave.json", R"({"name": "Sound Wave", "components": [
      {"type": "RigidBody", "bodyType": "Kinematic"},
      {"type": "CircleCollider", "radius": 0.4, "isTrigger": true},
      {"type": "ContactJournal"}]})");
  BuildRayBetweenWalls();
  // The balloon reaches x 5.3 and the far wall begins at 5.0, so they touch in the first step,
  // well away from the ray and its walls.
  eng::SceneObject* balloon = Object("Balloon", {5, 0});
  AddBody(balloon, Body::Kinematic);
  Circle(balloon, 0.3f, true);
  Wall("Far", {5.5f, 0});
  balloon->AddComponent<OnFirstEnter>()->act = [this](eng::Collider&) {
    // The new circle reaches down to 0.8 - 0.4 = 0.4, just into W2, whose top is at 0.5. Its
    // centre is about 1.06 from the ray's, more than the two radii together (0.7), so it meets
    // only the wall.
    ASSERT_NE(eng::Prefabs::Instantiate(GetScene(), "Prefabs/Sound Wave", eng::Vector3{0.7f, 0.8f, 0}, {}), nullptr);
  };
  harness.Step();
  auto heard = Heard();
  EXPECT_TRUE(Has(heard, "Balloon: enter Far"));
  // Created in the middle of handing out events, the clone overlaps W2 already but is not told so
  // within the same step.
  EXPECT_FALSE(Has(heard, "Sound Wave(Clone): enter W2"));
  harness.Step();
  heard = Heard();
  EXPECT_TRUE(Has(heard, "Sound Wave(Clone): enter W2"));
  EXPECT_TRUE(Has(heard, "W2: enter Sound Wave(Clone)"));
}

TEST_F(HandlerChangesTest, AHandlerThatReplacesTheWholeSceneEndsTheDispatchSafely) {
  testsupport::TempAssets assets;
  // Neither object gives a position, so the two circles lie on each other. The mover has the body;
  // the other has only a collider.
  assets.Write("Scenes/Next.json", R"({"objects": [{"name": "Fresh", "components": [
      {"type": "CircleCollider", "radius": 0.5, "isTrigger": true}, {"type": "ContactJournal"}]},
      {"name": "Mover", "components": [{"type": "RigidBody", "bodyType": "Kinematic"},
      {"type": "CircleCollider", "radius": 0.5}, {"type": "ContactJournal"}]}]})");
  BuildRayBetweenWalls();
  // A failed ASSERT inside the lambda leaves the lambda only, not the test, so the test goes on to
  // its own checks.
  first->AddComponent<OnFirstEnter>()->act = [this](eng::Collider&) { ASSERT_TRUE(harness.LoadScene("Next")); };
  harness.Step();
  EXPECT_EQ(GetScene().Find("Ray"), nullptr);
  // Throws away what the old scene's objects wrote, so that the next check sees the new scene's
  // events alone.
  Heard();
  harness.Step();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Fresh: enter Mover", "Mover: enter Fresh"}));
}

TEST_F(HandlerChangesTest, AnExitHandlerThatReplacesTheSceneLeavesNoDanglingSide) {
  testsupport::TempAssets assets;
  assets.Write("Scenes/Empty.json", R"({"objects": []})");
  BuildRayBetweenWalls();
  // W2 outlives the load while the ray it touches does not, so its side of the contact loses its
  // partner.
  GetScene().MarkSurvivesSceneLoad(second);
  // The contacts have to be under way before the exit action is set, or there would be nothing to
  // end.
  harness.Step(2);
  first->AddComponent<OnFirstExit>()->act = [this] { ASSERT_TRUE(harness.LoadScene("Empty")); };
  // No step follows, so whatever the switching off sets going has to run inside this call.
  trigger->SetEnabled(false);
  auto heard = Heard();
  EXPECT_FALSE(Has(heard, "W2: exit Ray"));
  EXPECT_EQ(GetScene().Find("W2"), second);
}

TEST_F(HandlerChangesTest, AFailingHandlerIsLoggedAndTheOthersStillHear) {
  struct Throwing : eng::Component {
    void OnTriggerEnter(eng::Collider&) override { throw std::runtime_error("no cheese here"); }
  };
  BuildRayBetweenWalls();
  first->AddComponent<Throwing>();
  harness.Step();
  auto heard = Heard();
  // W1's pair comes first, so W2 hearing the ray shows that the dispatch went on after the
  // exception.
  EXPECT_TRUE(Has(heard, "W2: enter Ray"));
  EXPECT_TRUE(harness.Logs().Contains("Trigger enter of Component on \"W1\" failed: no cheese here"));
}

} // namespace
} // namespace physicstest
