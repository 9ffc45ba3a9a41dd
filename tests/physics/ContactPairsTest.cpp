// Which pairs of colliders report: every kind of body on either side, trigger or solid.
#include "PhysicsScene.h"

namespace physicstest {
namespace {

// One half of a tested pair: what body it has, if any, and whether its circle is a trigger.
struct Side {
  Body body;
  bool trigger;
};

class ContactPairsTest : public PhysicsScene {};

// Goes through all 4 * 2 * 4 * 2 = 64 combinations, with circles of 0.5 placed 0.6 apart so that
// they overlap every time.
TEST_F(ContactPairsTest, TriggersNeedABodyOnOneSideAndCollisionsADynamicBody) {
  const Body bodies[] = {Body::Dynamic, Body::Kinematic, Body::Static, Body::None};
  for (Body ab : bodies)
    for (bool at : {false, true})
      for (Body bb : bodies)
        for (bool bt : {false, true}) {
          Side a{ab, at}, b{bb, bt};
          SCOPED_TRACE(std::string("A ") + BodyName(a.body) + (a.trigger ? " trigger" : " solid") + ", B " +
                       BodyName(b.body) + (b.trigger ? " trigger" : " solid"));
          eng::SceneObject* oa = Object("A", {0, 0});
          AddBody(oa, a.body);
          Circle(oa, 0.5f, a.trigger);
          eng::SceneObject* ob = Object("B", {0.6f, 0});
          AddBody(ob, b.body);
          Circle(ob, 0.5f, b.trigger);
          harness.Step();
          auto heard = Heard();

          // The two rules exclude each other, since a solid pair has no trigger in it. A static
          // trigger and a bodiless solid do report, as one body is enough; a kinematic solid
          // against a static one does not, as neither is dynamic, and the expected list stays
          // empty.
          bool triggerPair = (a.trigger || b.trigger) && (a.body != Body::None || b.body != Body::None);
          bool solidPair = !a.trigger && !b.trigger && (a.body == Body::Dynamic || b.body == Body::Dynamic);
          std::vector<std::string> expected;
          if (triggerPair) expected = {"A: enter B", "B: enter A"};
          if (solidPair) expected = {"A: collision B", "B: collision A"};
          EXPECT_EQ(heard, expected);

          // Both objects go before the next combination, and the journal is emptied of whatever
          // their removal reports.
          GetScene().DestroyImmediate({oa, ob});
          Heard();
        }
}

// Solid contacts go out in the order their colliders joined, the first to join hearing first, with
// normals the right way round, whatever was built and taken down before them (which decides the
// order Box2D finds its pairs in).
TEST_F(ContactPairsTest, CollisionsGoOutInJoiningOrderWhateverCameBefore) {
  for (int history = 0; history < 8; ++history)
    for (bool firstMoves : {false, true}) {
      SCOPED_TRACE("history " + std::to_string(history) + (firstMoves ? ", the first one moves" : ", the second one moves"));
      std::vector<eng::SceneObject*> old;
      for (int i = 0; i < history; ++i) {
        // Placed from x = 10 onwards, 2 apart, so the old circles of 0.5 touch neither each other
        // nor the pair under test.
        old.push_back(Object("Old" + std::to_string(i), {10.0f + 2.0f * static_cast<float>(i), 0}));
        AddBody(old.back(), i % 3 == 0 ? Body::Kinematic : Body::Dynamic);
        Circle(old.back(), 0.5f, i % 4 == 1);
      }
      // Lets the old objects take part in a step before they are removed.
      harness.Step();
      // Removes every second object from the end, then the rest: for a history of 5 the order is
      // 4, 2, 0, 3, 1. Taking them down out of order varies what the physics world has to reuse
      // for the new pair.
      for (int i = history - 1; i >= 0; i -= 2) GetScene().DestroyImmediate(*old[i]);
      for (int i = history - 2; i >= 0; i -= 2) GetScene().DestroyImmediate(*old[i]);
      eng::SceneObject* a = Object("A", {0, 0});
      // Either the first or the second object is the dynamic one, and the order of the reports
      // must not depend on which.
      AddBody(a, firstMoves ? Body::Dynamic : Body::Static);
      Circle(a, 0.5f, false);
      eng::SceneObject* b = Object("B", {0.9f, 0});
      AddBody(b, firstMoves ? Body::Static : Body::Dynamic);
      Circle(b, 0.5f, false);
      harness.Step();
      EXPECT_EQ(Heard(), (std::vector<std::string>{"A: collision B", "B: collision A"}));
      // Each side's normal points from the other side towards it.
      EXPECT_LT(a->GetComponent<ContactJournal>()->last.normal.x, 0.0f);
      // B lies to the right of A, so its normal has a positive x and A's a negative one.
      EXPECT_GT(b->GetComponent<ContactJournal>()->last.normal.x, 0.0f);
      GetScene().DestroyImmediate({a, b});
      Heard();
    }
}

TEST_F(ContactPairsTest, CollidersOfOneBodyNeverMeetEachOther) {
  for (Body kind : {Body::Dynamic, Body::Kinematic, Body::Static}) {
    SCOPED_TRACE(BodyName(kind));
    eng::SceneObject* cat = Object("Cat", {0, 0});
    AddBody(cat, kind);
    Circle(cat, 0.5f, false);
    Circle(cat, 0.4f, true);
    eng::SceneObject* sight = Object("Sight", {0.2f, 0}, &cat->GetTransform());
    // The child has no body of its own, so its circle belongs to the cat's body like the other
    // two. All three overlap, and with separate bodies the triggers among them would report.
    Circle(sight, 1.0f, true);
    harness.Step(2);
    EXPECT_TRUE(Heard().empty());
    GetScene().DestroyImmediate(*cat);
    Heard();
  }
}

TEST_F(ContactPairsTest, EventsReachTheCollidersObjectAndItsBodysObjectOnceEach) {
  eng::SceneObject* mouse = Object("Mouse", {0, 0});
  AddBody(mouse, Body::Dynamic);
  Circle(mouse, 0.3f, false);
  // The mouth covers x from 0.3 to 0.5 and the cheese from 0.45 to 0.65, so they overlap by 0.05,
  // while the mouse's own circle ends at 0.3.
  eng::SceneObject* mouth = Object("Mouth", {0.4f, 0}, &mouse->GetTransform());
  Box(mouth, {0.2f, 0.2f}, true);
  eng::SceneObject* cheese = Object("Cheese", {0.55f, 0});
  Box(cheese, {0.2f, 0.2f}, true);
  harness.Step();
  auto heard = Heard();
  // Sorted because this test is about who hears the contact, not about the order.
  std::sort(heard.begin(), heard.end());
  // The mouse's body collider does not reach the cheese; the mouth does, and its body hears it too.
  EXPECT_EQ(heard, (std::vector<std::string>{"Cheese: enter Mouth", "Mouse: enter Cheese", "Mouth: enter Cheese"}));
}

TEST_F(ContactPairsTest, AColliderMovedUnderAnotherBodyBelongsToThatBody) {
  eng::SceneObject* first = Object("First", {0, 0});
  AddBody(first, Body::Kinematic);
  // Both bodies stand at the same point, so changing the parent does not move the mouth and its
  // contact with the wall has no reason to end.
  eng::SceneObject* second = Object("Second", {0, 0});
  AddBody(second, Body::Kinematic);
  eng::SceneObject* mouth = Object("Mouth", {0, 0}, &first->GetTransform());
  Circle(mouth, 0.3f, true);
  Wall("W", {0.7f, 0});
  harness.Step(2);
  EXPECT_TRUE(Has(Heard(), "First: stay W"));
  mouth->GetTransform().SetParent(&second->GetTransform());
  // One step after the change the new body hears a stay, not an enter: the contact carries on and
  // only its receiver is different.
  harness.Step();
  auto heard = Heard();
  EXPECT_TRUE(Has(heard, "Second: stay W"));
  EXPECT_TRUE(Has(heard, "Mouth: stay W")) << "the contact goes on";
  EXPECT_FALSE(Has(heard, "First: stay W"));
  EXPECT_EQ(mouth->GetComponent<eng::CircleCollider>()->AttachedRigidBody(), second->GetComponent<eng::RigidBody>());
}

TEST_F(ContactPairsTest, PerStepExitsComeBeforeEntersWhichComeBeforeStays) {
  eng::SceneObject* ray = Object("Ray", {0, 0});
  AddBody(ray, Body::Kinematic);
  Circle(ray, 0.2f, true);
  Wall("Left", {0.5f, 0});
  Wall("Right", {2.0f, 0});
  Wall("Far", {5.0f, 0});
  eng::SceneObject* near = Object("Near", {-0.3f, 0});
  Box(near, {0.5f, 0.5f}, true);
  // The first step brings the enters of Left and Near, which are thrown away so that only the move
  // counts.
  harness.Step();
  Heard();
  // Leave Left, meet Right, stay in nothing else: in that order for the ray.
  ray->GetTransform().SetPosition({1.6f, 0});
  harness.Step();
  std::vector<std::string> rayHeard;
  // Keeps the lines that begin with the ray's name; rfind from position 0 matches only at the
  // start. The walls' own lines are left out of the order check.
  for (auto& line : Heard())
    if (line.rfind("Ray:", 0) == 0) rayHeard.push_back(line);
  EXPECT_EQ(rayHeard, (std::vector<std::string>{"Ray: exit Left", "Ray: exit Near", "Ray: enter Right"}));
  // With the exits and enters done, the next step holds nothing but the stay of the one pair still
  // touching, heard from both sides.
  harness.Step();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Ray: stay Right", "Right: stay Ray"}));
}

TEST_F(ContactPairsTest, HandlersReadTheFixedStepAsFrameTime) {
  struct TimeProbe : eng::Component {
    void OnTriggerEnter(eng::Collider&) override { seen = GetTime().DeltaTime(); }
    // Starts at -1, which no step length can be, so a handler that was not called cannot pass the
    // check.
    float seen = -1.0f;
  };
  // Gives the frame a length of its own, so a handler that read the frame's time would report
  // 0.05.
  harness.SetFrameSeconds(0.05f);
  eng::SceneObject* a = Object("A", {0, 0});
  AddBody(a, Body::Kinematic);
  Circle(a, 0.5f, true);
  auto* probe = a->AddComponent<TimeProbe>();
  Wall("W", {0.5f, 0});
  harness.Step();
  EXPECT_FLOAT_EQ(probe->seen, eng::Time::kFixedStep);
}

TEST_F(ContactPairsTest, NoStepsAndNoEventsWhileTimeStandsStill) {
  eng::SceneObject* a = Object("A", {0, 0});
  AddBody(a, Body::Kinematic);
  Circle(a, 0.5f, true);
  Wall("W", {0.5f, 0});
  harness.GetTime().SetTimeScale(0.0f);
  harness.Step(5);
  EXPECT_TRUE(Heard().empty());
  // The pair has overlapped since before the pause, yet its first event is an enter: the paused
  // frames did not even register the contact.
  harness.GetTime().SetTimeScale(1.0f);
  harness.Step();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A: enter W", "W: enter A"}));
}

TEST_F(ContactPairsTest, EachComponentHearsTheKindsItHandlesEveryTimeBesideOnesThatHandleNone) {
  // Each handles one kind only; the engine passes over the hooks they leave empty, never theirs.
  struct EnterCounter : eng::Component {
    void OnTriggerEnter(eng::Collider&) override { ++count; }
    int count = 0;
  };
  struct StayCounter : eng::Component {
    void OnTriggerStay(eng::Collider&) override { ++count; }
    int count = 0;
  };
  struct ExitCounter : eng::Component {
    void OnTriggerExit(eng::Collider&) override { ++count; }
    int count = 0;
  };
  // Handles nothing and is added ahead of the counters, so an engine that stopped at a component
  // without handlers would miss the ones behind it.
  struct Deaf : eng::Component {};
  eng::SceneObject* ray = Object("Ray", {0, 0});
  AddBody(ray, Body::Kinematic);
  Circle(ray, 0.2f, true);
  ray->AddComponent<Deaf>();
  auto* enters = ray->AddComponent<EnterCounter>();
  auto* stays = ray->AddComponent<StayCounter>();
  auto* exits = ray->AddComponent<ExitCounter>();
  Wall("W", {0.5f, 0});
  // In and out of the wall three times, staying two steps each time.
  for (int pass = 0; pass < 3; ++pass) {
    // Of the three steps after each return, the first gives the enter and the other two a stay;
    // the step after leaving gives the exit. Three passes make 3 enters, 3 * 2 = 6 stays and 3
    // exits.
    ray->GetTransform().SetPosition({0, 0});
    harness.Step(3);
    ray->GetTransform().SetPosition({-3, 0});
    harness.Step();
  }
  EXPECT_EQ(enters->count, 3);
  EXPECT_EQ(stays->count, 6);
  EXPECT_EQ(exits->count, 3);
}

} // namespace
} // namespace physicstest
