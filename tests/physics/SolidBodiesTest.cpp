// Solid bodies: walls block, the solver pushes out what game code moves into a wall, and frozen
// bodies block like walls.
#include <cmath>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace physicstest {
namespace {

// Moves its object by its transform every frame, as the mouse and the cats are moved.
class WalkByTransform : public eng::Component {
public:
  // Goes past the body's own velocity: the physics finds the object already moved, perhaps into a
  // wall, and has to push it out.
  void Update() override { GetTransform().Translate(eng::Vector3(velocity * GetTime().DeltaTime())); }
  eng::Vector2 velocity;
};

// Notes how high its object got, as the physics steps of each frame left it (before it moves on).
class HeightProbe : public eng::Component {
public:
  // A low order runs first, so the probe reads the height before WalkByTransform adds this frame's
  // move, which may reach into a wall for a moment.
  int ExecutionOrder() const override { return -1000; }
  void Update() override { highest = std::max(highest, GetTransform().Position().y); }
  // Starts far below any height used here, so the first reading replaces it.
  float highest = -1e9f;
};

class SolidBodiesTest : public PhysicsScene {};

TEST_F(SolidBodiesTest, ADynamicBodyMovedIntoAWallEndsOutsideIt) {
  Wall("W", {0, 0});
  eng::SceneObject* mouse = Object("Mouse", {-3, 0});
  AddBody(mouse, Body::Dynamic)->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
  Circle(mouse, 0.3f, false);
  // Lets the body join the world first, so that the change below is a move and not its starting
  // place.
  harness.Step();
  // Well into the wall's left half.
  mouse->GetTransform().SetPosition({-0.6f, 0.05f});
  harness.Step(10);
  float x = mouse->GetTransform().Position().x;
  // The wall's left side is at -0.5, so a circle of 0.3 just touching it has its centre at -0.8,
  // with 0.02 allowed.
  EXPECT_LT(x, -0.5f - 0.3f + 0.02f);
  // The mouse is pushed out, not flung away: it stays within 0.15 of the touching place.
  EXPECT_GT(x, -0.95f);
  EXPECT_TRUE(Has(Heard(), "Mouse: collision W"));
}

TEST_F(SolidBodiesTest, TheMouseAtTopSpeedInTheLongestFramesNeverPassesARowOfOneUnitWalls) {
  harness.SetFrameSeconds(eng::Time::kMaxFrameTime);
  for (int i = -3; i <= 3; ++i) Wall("Wall " + std::to_string(i), {static_cast<float>(i), 0});
  // The starts cover the middle of a wall (0.0), the seam between two walls (-0.5), a place just
  // beside a seam (0.49) and two others.
  for (float startX : {-2.3f, -0.5f, 0.0f, 0.49f, 1.7f}) {
    for (float radius : {0.15f, 0.3f}) {
      SCOPED_TRACE("start x " + std::to_string(startX) + ", radius " + std::to_string(radius));
      eng::SceneObject* mouse = Object("Mouse", {startX, -2});
      AddBody(mouse, Body::Dynamic)->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
      Circle(mouse, radius, false);
      auto* probe = mouse->AddComponent<HeightProbe>();
      // The order of adding doesn't matter here, as the probe's execution order puts it first.
      mouse->AddComponent<WalkByTransform>()->velocity = {0.0f, 5.8f};
      harness.Step(80);
      // The row's underside is at -0.5. For a radius of 0.3 the highest centre must lie between
      // -0.85 and -0.79, for 0.15 between -0.70 and -0.64.
      EXPECT_LT(probe->highest, -0.5f - radius + 0.01f);
      EXPECT_GT(probe->highest, -0.5f - radius - 0.05f) << "it reached the wall";
      // Removed at once, not at the end of a frame, so the next mouse, starting on the same line,
      // has no solid left over to bump into.
      GetScene().DestroyImmediate(*mouse);
    }
  }
}

// A row of walls, each changed on its own while the others stay: a mouse walking up at each
// wall's place is stopped only where a wall still is, and one pressed against a wall that moves
// on along it keeps its one contact.
TEST_F(SolidBodiesTest, EachWallOfARowIsSwitchedOffDestroyedOrMovedOnItsOwn) {
  std::vector<eng::SceneObject*> walls;
  // Walls stand 3 apart and are one unit wide, so each mouse meets its own wall and no other.
  for (int i = 0; i < 5; ++i) walls.push_back(Wall("Wall " + std::to_string(i), {3.0f * static_cast<float>(i), 0}));
  std::vector<eng::SceneObject*> mice;
  for (int i = 0; i < 5; ++i) {
    eng::SceneObject* mouse = Object("Mouse " + std::to_string(i), {3.0f * static_cast<float>(i), -2});
    AddBody(mouse, Body::Dynamic)->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
    Circle(mouse, 0.3f, false);
    mouse->AddComponent<WalkByTransform>()->velocity = {0.0f, 2.0f};
    mice.push_back(mouse);
  }
  // The walls join the world before any of them is changed.
  harness.Step();
  walls[1]->GetComponent<eng::BoxCollider>()->SetEnabled(false);
  GetScene().DestroyImmediate(*walls[2]);
  walls[3]->GetTransform().SetPosition({9, 6}); // out of its mouse's way, further up
  // Unhindered, a mouse gets from -2 to about 6. The moved wall's underside is at 5.5, which stops
  // its mouse at 5.2 after 7.2 units, or 3.6 s, so the time is enough.
  harness.Step(200); // 4 s at 2 units a second
  auto heightOf = [&](int i) { return mice[static_cast<size_t>(i)]->GetTransform().Position().y; };
  EXPECT_LT(heightOf(0), -0.6f) << "a wall left as it was still stops its mouse";
  EXPECT_GT(heightOf(1), 0.0f) << "the switched-off wall lets its mouse through";
  EXPECT_GT(heightOf(2), 0.0f) << "so does the destroyed one";
  EXPECT_LT(heightOf(3), 5.4f) << "the moved wall stops its mouse where it is now";
  EXPECT_GT(heightOf(3), 5.0f);
  EXPECT_LT(heightOf(4), -0.6f);
  auto heard = Heard();
  // The mouse walks into the wall on every frame, yet the collision is told only once, when it
  // begins.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Mouse 0: collision Wall 0"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Mouse 3: collision Wall 3"), 1);
  EXPECT_FALSE(Has(heard, "Mouse 1: collision Wall 1"));

  // The wall pressed on slides sideways under its mouse, which keeps touching it.
  mice[4]->GetComponent<WalkByTransform>()->velocity = {0.0f, 0.5f};
  for (int frame = 1; frame <= 20; ++frame) {
    // Over 20 frames the wall moves 0.2 in all and still covers x 11.7 to 12.7, so the mouse at 12
    // stays under it.
    walls[4]->GetTransform().SetPosition({12.0f + 0.01f * static_cast<float>(frame), 0});
    harness.Step();
  }
  EXPECT_LT(heightOf(4), -0.6f);
  // The journal was emptied by the earlier Heard, so a line here would mean that the contact had
  // ended and begun anew.
  EXPECT_FALSE(Has(Heard(), "Mouse 4: collision Wall 4")) << "a contact kept is not begun again";
  walls[1]->GetComponent<eng::BoxCollider>()->SetEnabled(true);
  eng::Physics queries(&physics->World());
  // The point lies inside the wall's old square (y up to 0.5), and its mouse has long walked past.
  EXPECT_EQ(queries.OverlapPoint({3, 0.4f})->Name(), "Wall 1") << "switched on again, it is back in its place";
}

TEST_F(SolidBodiesTest, WalkingSlantwiseIntoWallsSlidesAlongThemAndPushesLooseBoxes) {
  harness.SetFrameSeconds(eng::Time::kMaxFrameTime);
  for (int i = -3; i <= 6; ++i) Wall("Wall " + std::to_string(i), {static_cast<float>(i), 0});
  // The top of the mouse is at -0.6, only 0.1 below the row, so it is against the walls almost
  // from the start.
  eng::SceneObject* mouse = Object("Mouse", {-2, -0.8f});
  AddBody(mouse, Body::Dynamic)->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
  Circle(mouse, 0.2f, false);
  auto* probe = mouse->AddComponent<HeightProbe>();
  auto* walk = mouse->AddComponent<WalkByTransform>();
  walk->velocity = {4, 4};
  harness.Step(10);
  // One frame without walking, so the last move into the wall is pushed out before the place is
  // read.
  walk->velocity = {};
  harness.Step();
  eng::Vector3 at = mouse->GetTransform().Position();
  // The row must not catch the mouse at its seams: moving 4 a second sideways, it has to get from
  // x -2 to beyond -0.1.
  EXPECT_GT(at.x, -2.0f + 4.0f * 0.5f - 0.1f) << "slid along the row";
  EXPECT_LT(probe->highest, -0.5f - 0.2f + 0.01f);

  // Away from the walls, a loose crate in the way is pushed along.
  mouse->GetTransform().SetPosition({0, -3});
  // The crate's near side is at 1.25 and the mouse's front at 0.2, so there is a gap to cross
  // before the pushing begins.
  eng::SceneObject* crate = Object("Crate", {1.5f, -3});
  AddBody(crate, Body::Dynamic);
  Box(crate, {0.5f, 0.5f}, false);
  walk->velocity = {5.8f, 0};
  harness.Step(20);
  // The crate started at 1.5, so it has been carried at least 1.5 units.
  EXPECT_GT(crate->GetTransform().Position().x, 3.0f) << "pushed, not walled";
}

TEST_F(SolidBodiesTest, ALongMoveIsATeleportThatNoWallStops) {
  Wall("W", {0, 0});
  eng::SceneObject* mouse = Object("Mouse", {0, -2});
  AddBody(mouse, Body::Dynamic);
  Circle(mouse, 0.3f, false);
  harness.Step();
  // Straight from one side of the wall to the other: only the end of the move counts, and there
  // the mouse touches nothing.
  mouse->GetTransform().SetPosition({0, 2});
  harness.Step();
  EXPECT_NEAR(mouse->GetTransform().Position().y, 2.0f, 1e-4f);
}

TEST_F(SolidBodiesTest, ABodyFrozenCompletelyBlocksLikeAWallAndStillReports) {
  eng::SceneObject* box = Object("Box", {0, 0});
  auto* frozen = AddBody(box, Body::Dynamic);
  Box(box, {1, 1}, false);
  // The body stays of the dynamic kind; the constraints alone make it stand like a wall.
  frozen->SetConstraints(eng::RigidBodyConstraints::FreezeAll);
  eng::SceneObject* ball = Object("Ball", {-2, 0});
  auto* rolling = AddBody(ball, Body::Dynamic);
  Circle(ball, 0.3f, false);
  rolling->SetVelocity({4, 0});
  // The ball has 1.2 units to go before it touches the box, about 0.3 s at 4 a second, so 60 steps
  // leave plenty of time for the hit.
  harness.Step(60);
  EXPECT_NEAR(box->GetTransform().Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(box->GetTransform().Position().y, 0.0f, 1e-4f);
  EXPECT_LT(ball->GetTransform().Position().x, -0.5f - 0.3f + 0.02f);
  auto heard = Heard();
  EXPECT_TRUE(Has(heard, "Box: collision Ball"));
  EXPECT_TRUE(Has(heard, "Ball: collision Box"));
  // Unfrozen, the same push moves it.
  frozen->SetConstraints(eng::RigidBodyConstraints::None);
  // The ball goes back to its start and gets the same velocity, so the constraints are what
  // differs between the two runs.
  ball->GetTransform().SetPosition({-2, 0});
  rolling->SetVelocity({4, 0});
  harness.Step(60);
  EXPECT_GT(box->GetTransform().Position().x, 0.05f);
}

TEST_F(SolidBodiesTest, ACollisionTellsTheOtherSideWhereAndHowFastTheyMet) {
  eng::SceneObject* wall = Wall("W", {0, 0});
  eng::SceneObject* ball = Object("Ball", {-1.5f, 0});
  auto* rb = AddBody(ball, Body::Dynamic);
  Circle(ball, 0.25f, false);
  rb->SetVelocity({3, 0});
  // The gap is 0.75 units, 0.25 s at 3 a second, so the hit falls well within the 30 steps.
  harness.Step(30);
  // Each journal keeps the last collision its object heard, so these are the two sides of the same
  // meeting.
  const eng::Collision& ballSide = ball->GetComponent<ContactJournal>()->last;
  const eng::Collision& wallSide = wall->GetComponent<ContactJournal>()->last;
  ASSERT_EQ(ballSide.gameObject, wall);
  ASSERT_EQ(wallSide.gameObject, ball);
  // A wall has no rigid body, so the ball's side gets null here. Handlers have to expect that.
  EXPECT_EQ(ballSide.rigidbody, nullptr);
  EXPECT_EQ(wallSide.rigidbody, rb);
  // Despite its name, otherCollider is the receiver's own collider, here the ball's.
  EXPECT_EQ(ballSide.otherCollider, ball->GetComponent<eng::CircleCollider>());
  // The point lies on the wall's left side, at x -0.5.
  EXPECT_NEAR(ballSide.point.x, -0.5f, 0.05f);
  // Normals point from the other side towards the receiving one.
  EXPECT_NEAR(ballSide.normal.x, -1.0f, 1e-3f);
  // The same direction as on the ball's side, turned round.
  EXPECT_NEAR(wallSide.normal.x, 1.0f, 1e-3f);
  // The wall sees the ball coming at it at 3 units a second; the ball sees the wall coming back.
  EXPECT_NEAR(wallSide.relativeVelocity.x, 3.0f, 0.05f);
  EXPECT_NEAR(ballSide.relativeVelocity.x, -3.0f, 0.05f);
}

TEST_F(SolidBodiesTest, ForcesActOverTheNextStepAndImpulsesAtOnce) {
  eng::SceneObject* a = Object("A", {0, 0});
  auto* pushed = AddBody(a, Body::Dynamic);
  Circle(a, 0.25f, false);
  pushed->SetMass(2.0f);
  pushed->AddForce({10, 0});
  harness.Step();
  // 10 / 2 = 5 units a second squared over one step of 0.02 s gives 0.1.
  EXPECT_NEAR(pushed->Velocity().x, 10.0f / 2.0f * eng::Time::kFixedStep, 1e-4f);
  harness.Step();
  EXPECT_NEAR(pushed->Velocity().x, 10.0f / 2.0f * eng::Time::kFixedStep, 1e-4f) << "the force is spent";
  pushed->AddForce({0, 4}, eng::ForceMode::Impulse);
  // An impulse is divided by the mass alone, 4 / 2 = 2, and shows before any step is made.
  EXPECT_NEAR(pushed->Velocity().y, 2.0f, 1e-4f);
  pushed->SetLinearDamping(1.0f);
  harness.Step(10);
  // Ten steps are 0.2 s, and with a damping of 1 they must take off more than a tenth: below 1.8.
  EXPECT_LT(pushed->Velocity().y, 2.0f * 0.9f);
  pushed->AddTorque(1.0f, eng::ForceMode::Impulse);
  EXPECT_GT(pushed->AngularVelocity(), 0.0f);
  pushed->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
  // Freezing the rotation also stops the spin the impulse has just given, at once and without a
  // step.
  EXPECT_EQ(pushed->AngularVelocity(), 0.0f);
}

TEST_F(SolidBodiesTest, AKinematicBodyMovesByItsVelocityAndItsObjectFollows) {
  eng::SceneObject* ray = Object("Ray", {0, 0});
  auto* rb = AddBody(ray, Body::Kinematic);
  Circle(ray, 0.1f, true);
  rb->SetVelocity({7, 0});
  harness.Step(10);
  // 7 units a second over 10 steps of 0.02 s is 1.4. Nothing here moves the transform, so the
  // object has followed its body.
  EXPECT_NEAR(ray->GetTransform().Position().x, 7.0f * 10 * eng::Time::kFixedStep, 1e-3f);
}

TEST_F(SolidBodiesTest, AChildColliderTurnsWithItsObjectWhileItsBodyDoesNot) {
  eng::SceneObject* mouse = Object("Mouse", {0, 0});
  auto* rb = AddBody(mouse, Body::Dynamic);
  rb->SetConstraints(eng::RigidBodyConstraints::FreezeRotation);
  // The mouth hangs below the picture, and the picture below the mouse. The mouse has the only
  // body, so the mouth's collider belongs to that body.
  eng::SceneObject* picture = Object("Picture", {0, 0}, &mouse->GetTransform());
  eng::SceneObject* mouth = Object("Mouth", {0.6f, 0}, &picture->GetTransform());
  Box(mouth, {0.2f, 0.2f}, true);
  Object("Cheese", {0, 0.6f});
  Box(GetScene().Find("Cheese"), {0.2f, 0.2f}, true);
  harness.Step(2);
  // At first the mouth is at (0.6, 0) and the cheese at (0, 0.6). Their boxes reach only 0.1 from
  // their centres, so they don't touch.
  EXPECT_TRUE(Heard().empty());
  // A quarter turn takes the mouth from (0.6, 0) to (0, 0.6), right onto the cheese.
  picture->GetTransform().SetEulerZ(90.0f); // the mouse faces up
  harness.Step();
  auto heard = Heard();
  EXPECT_TRUE(Has(heard, "Mouth: enter Cheese"));
  // The event goes to the collider's own object and also to the one holding its body.
  EXPECT_TRUE(Has(heard, "Mouse: enter Cheese"));
  EXPECT_NEAR(mouse->GetTransform().EulerZ(), 0.0f, 1e-4f);
}

TEST_F(SolidBodiesTest, ObjectScaleMultipliesColliderSizes) {
  eng::SceneObject* box = Object("Box", {0, 0});
  Box(box, {1, 1}, false);
  eng::SceneObject* ball = Object("Ball", {5, 0});
  Circle(ball, 0.5f, false);
  // Unscaled, the box and the ball both reach 0.5 from their centres, so points 0.9 away lie
  // outside.
  EXPECT_EQ(eng::Physics(harness.GetScene().GetPhysicsWorld()).OverlapPoint({0.9f, 0}), nullptr);
  EXPECT_EQ(eng::Physics(harness.GetScene().GetPhysicsWorld()).OverlapPoint({5.9f, 0}), nullptr);
  box->GetTransform().SetLocalScale({2, 1, 1});
  ball->GetTransform().SetLocalScale({1, 2, 1});
  // Twice as wide, the box reaches x 1.0. No step is needed for the query to see it.
  EXPECT_EQ(eng::Physics(harness.GetScene().GetPhysicsWorld()).OverlapPoint({0.9f, 0}), box->GetComponent<eng::BoxCollider>());
  // The box's height is not scaled, so it still ends at 0.5.
  EXPECT_EQ(eng::Physics(harness.GetScene().GetPhysicsWorld()).OverlapPoint({0, 0.6f}), nullptr);
  // A circle can't be stretched one way: the larger scale counts for its whole radius, now 1.0, so
  // it also grows along x, where the scale is 1.
  EXPECT_EQ(eng::Physics(harness.GetScene().GetPhysicsWorld()).OverlapPoint({5.9f, 0}), ball->GetComponent<eng::CircleCollider>());
}

} // namespace
} // namespace physicstest
