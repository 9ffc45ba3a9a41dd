// Every way a trigger contact ends gives one exit on each side still there, and every way one
// begins gives an enter; switching constraints gives neither.
#include <functional>

#include "PhysicsScene.h"

namespace physicstest {
namespace {

constexpr int kQuietLayer = 7; // meets nothing but itself in these tests

// Builds one touching pair that the tests then part or join. Members are public because the
// lambdas in the tables reach them through a reference to this class, which C++ does not allow for
// protected members from inside a derived test class.
class ContactLifetimeTest : public PhysicsScene {
public:
  // Switches off each pairing of the quiet layer except the one with itself, so an object moved
  // there loses its contact with a wall on another layer.
  ContactLifetimeTest() {
    eng::PhysicsLayers layers;
    for (int other = 0; other < eng::PhysicsLayers::kCount; ++other)
      if (other != kQuietLayer) layers.SetCollide(kQuietLayer, other, false);
    physics->World().SetLayers(layers);
  }

  // A kinematic trigger on a child (as a sight ray or a mouth) touching a wall without a body.
  void BuildTouching() {
    // The ray's circle of 0.3 reaches the wall at 0.7, but one of 0.1 does not, nor one scaled to
    // 0.3 * 0.3 = 0.09. The wall has no body, so the contact exists only through the kinematic
    // body on the ray.
    parent = Object("Parent", {0, 0});
    ray = Object("Ray", {0, 0}, &parent->GetTransform());
    body = AddBody(ray, Body::Kinematic);
    trigger = Circle(ray, 0.3f, true);
    wall = Wall("W", {0.7f, 0});
  }

  // Filled anew by BuildTouching for each case; after the clean-up at the end of a case they point
  // to destroyed objects.
  eng::SceneObject* parent = nullptr;
  eng::SceneObject* ray = nullptr;
  eng::RigidBody* body = nullptr;
  eng::CircleCollider* trigger = nullptr;
  eng::SceneObject* wall = nullptr;
};

struct Ending {
  const char* what;
  // Receives the fixture as an argument, so the table can be written before the objects exist: the
  // pointers are read when the action runs.
  std::function<void(ContactLifetimeTest&)> act;
  bool atOnce; // the exit comes during the call, not at the next step or the end of the frame
};

TEST_F(ContactLifetimeTest, EveryWayAContactEndsGivesOneExit) {
  const std::vector<Ending> endings = {
      {"collider disabled", [](ContactLifetimeTest& t) { t.trigger->SetEnabled(false); }, true},
      {"object deactivated", [](ContactLifetimeTest& t) { t.ray->SetActive(false); }, true},
      {"parent deactivated", [](ContactLifetimeTest& t) { t.parent->SetActive(false); }, true},
      {"object destroyed", [](ContactLifetimeTest& t) { t.GetScene().Destroy(t.ray); }, false},
      {"collider destroyed", [](ContactLifetimeTest& t) { t.GetScene().DestroyComponent(t.trigger); }, false},
      {"moved to a layer that meets nothing", [](ContactLifetimeTest& t) { t.ray->SetLayer(kQuietLayer); }, false},
      {"moved away", [](ContactLifetimeTest& t) { t.parent->GetTransform().SetPosition({-3, 0}); }, false},
      {"shrunk", [](ContactLifetimeTest& t) { t.trigger->SetRadius(0.1f); }, false},
      {"scaled down", [](ContactLifetimeTest& t) { t.ray->GetTransform().SetLocalScale({0.3f, 0.3f, 1}); }, false},
      {"made solid", [](ContactLifetimeTest& t) { t.trigger->SetTrigger(false); }, false},
      {"its body removed", [](ContactLifetimeTest& t) { t.GetScene().DestroyComponent(t.body); }, false},
      {"the wall disabled", [](ContactLifetimeTest& t) { t.wall->GetComponent<eng::BoxCollider>()->SetEnabled(false); }, true},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.what);
    BuildTouching();
    // The first step reports the enter and the second the stay, so the contact is fully under way
    // before it is ended.
    harness.Step(2);
    // Heard hands over the journal and empties it, while Journal only reads. What is read from
    // here on was therefore caused by the ending.
    ASSERT_TRUE(Has(Heard(), "W: stay Ray"));
    ending.act(*this);
    // Either side's exit is enough here. For the other endings nothing is checked at this point,
    // since theirs comes later.
    if (ending.atOnce) {
      EXPECT_TRUE(Has(Journal(), "W: exit Ray") || Has(Journal(), "Ray: exit W"));
    }
    harness.Step(3);
    std::vector<std::string> all = Journal();
    // Counts both sides together, because a ray that was destroyed or switched off may not be
    // there to hear its own exit. The wall's side is held to one at most.
    int exits = static_cast<int>(std::count(all.begin(), all.end(), "W: exit Ray")) +
                static_cast<int>(std::count(all.begin(), all.end(), "Ray: exit W"));
    EXPECT_GE(exits, 1);
    EXPECT_LE(std::count(all.begin(), all.end(), "W: exit Ray"), 1);
    // A destroy waits for the end of the frame, so that frame's step may still see the pair.
    auto exit = std::find(all.begin(), all.end(), "W: exit Ray");
    // Searched from the wall's exit onwards: once the contact has ended, no stay may follow.
    EXPECT_EQ(std::count(exit, all.end(), "W: stay Ray"), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), "W: enter Ray"), 0);
    // Removes the pair at once, the ray going with its parent, and the Heard after it throws away
    // the exits this causes, so the next case starts with an empty journal.
    GetScene().DestroyImmediate({parent, wall});
    Heard();
  }
}

struct Beginning {
  const char* what;
  std::function<void(ContactLifetimeTest&)> before; // makes the pair apart
  std::function<void(ContactLifetimeTest&)> act;    // brings it together
};

TEST_F(ContactLifetimeTest, EveryWayAContactBeginsGivesAnEnterAtTheNextStep) {
  // Each entry undoes in its second action what the first one did. The last is different: the new
  // body goes on the parent and not back on the ray, and the ray's collider has to work through
  // it.
  const std::vector<Beginning> beginnings = {
      {"collider enabled", [](auto& t) { t.trigger->SetEnabled(false); }, [](auto& t) { t.trigger->SetEnabled(true); }},
      {"object activated", [](auto& t) { t.ray->SetActive(false); }, [](auto& t) { t.ray->SetActive(true); }},
      {"parent activated", [](auto& t) { t.parent->SetActive(false); }, [](auto& t) { t.parent->SetActive(true); }},
      {"moved to a layer that meets the wall", [](auto& t) { t.ray->SetLayer(kQuietLayer); },
       [](auto& t) { t.ray->SetLayer(0); }},
      {"moved in", [](auto& t) { t.parent->GetTransform().SetPosition({-3, 0}); },
       [](auto& t) { t.parent->GetTransform().SetPosition({0, 0}); }},
      {"grown", [](auto& t) { t.trigger->SetRadius(0.1f); }, [](auto& t) { t.trigger->SetRadius(0.3f); }},
      {"made a trigger", [](auto& t) { t.trigger->SetTrigger(false); }, [](auto& t) { t.trigger->SetTrigger(true); }},
      {"given a body", [](auto& t) { t.GetScene().DestroyComponent(t.body); },
       [](auto& t) { t.body = t.AddBody(t.parent, Body::Kinematic); }},
  };
  for (const Beginning& b : beginnings) {
    SCOPED_TRACE(b.what);
    BuildTouching();
    // Runs before any step, so the physics has not yet seen the pair touching and the later enter
    // is a first one.
    b.before(*this);
    harness.Step(2);
    EXPECT_FALSE(Has(Heard(), "W: stay Ray"));
    b.act(*this);
    // Bringing the pair together must not report anything by itself; the enter belongs to the
    // physics step.
    EXPECT_TRUE(Heard().empty()) << "nothing before the step";
    harness.Step();
    auto heard = Heard();
    EXPECT_TRUE(Has(heard, "W: enter Ray"));
    EXPECT_TRUE(Has(heard, "Ray: enter W"));
    harness.Step();
    EXPECT_TRUE(Has(Heard(), "W: stay Ray"));
    GetScene().DestroyImmediate({parent, wall});
    Heard();
  }
}

TEST_F(ContactLifetimeTest, SwitchingConstraintsNeitherEndsNorStartsContacts) {
  // The mouse pushes right against the wall while its mouth, a child without a body of its own,
  // overlaps the cheese. That gives one solid and one trigger contact on the same body.
  eng::SceneObject* mouse = Object("Mouse", {0, 0});
  auto* rb = AddBody(mouse, Body::Dynamic);
  rb->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
  Circle(mouse, 0.3f, false);
  eng::SceneObject* mouth = Object("Mouth", {0.3f, 0}, &mouse->GetTransform());
  Box(mouth, {0.2f, 0.2f}, true);
  Wall("W", {0.8f, 0});
  eng::SceneObject* cheese = Object("Cheese", {0.35f, 0.1f});
  Box(cheese, {0.3f, 0.3f}, true);
  // Pushed against the wall, eating.
  rb->SetVelocity({1, 0});
  // Reading the journal here also empties it, so the enters and the first collision are not
  // mistaken for results of the switches below.
  harness.Step(10);
  auto first = Heard();
  ASSERT_TRUE(Has(first, "Mouse: collision W"));
  ASSERT_TRUE(Has(first, "Mouth: stay Cheese"));
  for (auto constraints : {eng::RigidBodyConstraints::FreezeAll, eng::RigidBodyConstraints::None,
                           eng::RigidBodyConstraints::FreezeRotation, eng::RigidBodyConstraints::FreezeAll,
                           eng::RigidBodyConstraints::FreezeRotation}) {
    rb->SetConstraints(constraints);
    // Gives the push again after each switch, so the mouse keeps pressing on the wall whenever the
    // constraints let it move.
    rb->SetVelocity({1, 0});
    harness.Step(3);
    for (const std::string& line : Heard()) {
      EXPECT_EQ(line.find("enter"), std::string::npos) << line;
      EXPECT_EQ(line.find("exit"), std::string::npos) << line;
      // A collision is reported when a solid contact begins, so a second one would mean that the
      // switch had rebuilt the contact.
      EXPECT_EQ(line.find("collision"), std::string::npos) << line;
    }
  }
}

} // namespace
} // namespace physicstest
