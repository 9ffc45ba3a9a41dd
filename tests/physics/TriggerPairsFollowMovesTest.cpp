// Trigger pairs follow what moves and what changes: a moving collider keeps the walls and floor
// triggers around it from step to step, and colliders on bodies meet each other in a sweep that
// keeps their order from the last step. Whatever is built, moved, resized, re-flagged or destroyed
// around them, the pairs each step must be exactly those whose shapes overlap.
#include <cmath>
#include <set>
#include <utility>

#include "PhysicsScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

namespace physicstest {
namespace {

struct Piece {
  eng::SceneObject* object;
  eng::CircleCollider* circle;
  bool onBody;
};

class TriggerPairsFollowMovesTest : public PhysicsScene {
public:
  Piece& Add(const std::string& name, eng::Vector2 at, float radius, bool trigger, bool onBody) {
    eng::SceneObject* o = Object(name, at);
    if (onBody) AddBody(o, Body::Kinematic);
    pieces.push_back({o, Circle(o, radius, trigger), onBody});
    return pieces.back();
  }

  // The pairs whose circles overlap, worked out here from the transforms: one of them a trigger,
  // one on a body, as the game's rules say.
  std::set<std::pair<std::string, std::string>> Overlapping() const {
    std::set<std::pair<std::string, std::string>> out;
    for (size_t i = 0; i < pieces.size(); ++i)
      for (size_t j = i + 1; j < pieces.size(); ++j) {
        const Piece& a = pieces[i];
        const Piece& b = pieces[j];
        if (!a.circle->IsTrigger() && !b.circle->IsTrigger()) continue;
        if (!a.onBody && !b.onBody) continue;
        if (!layers.Collide(a.object->Layer(), b.object->Layer())) continue;
        eng::Vector3 pa = a.object->GetTransform().Position(), pb = b.object->GetTransform().Position();
        float dx = pb.x - pa.x, dy = pb.y - pa.y, reach = a.circle->Radius() + b.circle->Radius();
        if (dx * dx + dy * dy <= reach * reach) out.insert(Ordered(a.object->Name(), b.object->Name()));
      }
    return out;
  }

  // The pairs that were in contact after the last step, as their enters and stays tell.
  std::set<std::pair<std::string, std::string>> Touching(const std::vector<std::string>& heard) const {
    std::set<std::pair<std::string, std::string>> out;
    for (const std::string& line : heard) {
      size_t colon = line.find(": ");
      std::string self = line.substr(0, colon), rest = line.substr(colon + 2);
      size_t space = rest.find(' ');
      std::string kind = rest.substr(0, space), other = rest.substr(space + 1);
      if (kind == "enter" || kind == "stay") out.insert(Ordered(self, other));
    }
    return out;
  }

  static std::pair<std::string, std::string> Ordered(const std::string& a, const std::string& b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
  }

  void StepAndCompare(int frame) {
    harness.Step();
    auto heard = Heard();
    ASSERT_EQ(Touching(heard), Overlapping()) << "at frame " << frame;
  }

  std::vector<Piece> pieces;
  eng::PhysicsLayers layers; // the world's, as the pairs above must follow them
};

// Sight rays and mice on kinematic bodies run criss-cross over a field of floor triggers and
// walls, some slowly (they keep what they gathered around them for many steps), some faster than
// their gathered stretch reaches in a step, some passing each other in x every few steps.
TEST_F(TriggerPairsFollowMovesTest, MovingCollidersMeetExactlyWhatTheyOverlapEveryStep) {
  for (int i = 0; i < 48; ++i) {
    eng::Vector2 at{static_cast<float>(i % 8) * 0.9f, static_cast<float>(i / 8) * 0.9f};
    if (i % 3 == 0) Add("Wall" + std::to_string(i), at, 0.35f, false, false);
    else Add("Tile" + std::to_string(i), at, 0.25f, true, false);
  }
  const size_t movers = 7;
  for (size_t i = 0; i < movers; ++i) Add("Mover" + std::to_string(i), {0, 0}, 0.2f + 0.05f * i, i % 3 != 2, true);
  auto place = [&](size_t i, int frame) {
    float t = static_cast<float>(frame), k = static_cast<float>(i);
    float speed = i < 3 ? 0.01f : (i < 5 ? 0.06f : 0.25f);
    return eng::Vector2{3.2f + 3.4f * std::sin(speed * t + k), 2.4f + 2.6f * std::cos(0.7f * speed * t + 2.0f * k)};
  };
  for (int frame = 0; frame < 240; ++frame) {
    for (size_t i = 0; i < movers; ++i) pieces[48 + i].object->GetTransform().SetPosition(place(i, frame));
    StepAndCompare(frame);
    if (HasFatalFailure()) return;
  }
}

// What changes around a collider that has already gathered its neighbours: each change is seen
// in the very next step.
TEST_F(TriggerPairsFollowMovesTest, ChangesAroundAWaitingColliderAreSeenAtTheNextStep) {
  struct Change {
    const char* what;
    void (*apply)(TriggerPairsFollowMovesTest&);
  };
  const Change changes[] = {
      {"a floor trigger built beside it",
       [](TriggerPairsFollowMovesTest& t) { t.Add("New", {0.3f, 0}, 0.2f, true, false); }},
      {"a floor trigger moved in from afar",
       [](TriggerPairsFollowMovesTest& t) { t.pieces[1].object->GetTransform().SetPosition({0.35f, 0.1f}); }},
      {"a floor trigger beside it grown over it", [](TriggerPairsFollowMovesTest& t) { t.pieces[2].circle->SetRadius(0.7f); }},
      {"the floor trigger it stands on destroyed",
       [](TriggerPairsFollowMovesTest& t) {
         t.GetScene().DestroyImmediate(*t.pieces[4].object);
         t.pieces.erase(t.pieces.begin() + 4);
       }},
      {"it turns from solid to trigger", [](TriggerPairsFollowMovesTest& t) { t.pieces[0].circle->SetTrigger(true); }},
      {"the floor trigger it stands on turns solid",
       [](TriggerPairsFollowMovesTest& t) { t.pieces[4].circle->SetTrigger(false); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Add("Mouse", {0, 0}, 0.2f, false, true);
    Add("FarTile", {6, 0}, 0.2f, true, false);
    Add("NearTile", {0, 0.8f}, 0.25f, true, false);
    Add("TouchedWall", {-0.35f, 0}, 0.2f, false, false);
    Add("UnderTile", {0, -0.1f}, 0.2f, true, false);
    // A few small steps so the mouse has gathered what is around it.
    for (int frame = 0; frame < 4; ++frame) {
      pieces[0].object->GetTransform().SetPosition({0.001f * frame, 0});
      StepAndCompare(frame);
    }
    change.apply(*this);
    // It goes on moving a little: what changed is met at once and still met after.
    for (int frame = 4; frame < 8; ++frame) {
      pieces[0].object->GetTransform().SetPosition({0.001f * frame, 0});
      StepAndCompare(frame);
      if (HasFatalFailure()) return;
    }
    for (Piece& p : pieces) GetScene().DestroyImmediate(*p.object);
    pieces.clear();
    Heard();
  }
}

// A cat's senses are kinematic bodies of triggers carried by the cat's own body: the cat walks and
// turns, stands still for seconds (long enough for anything left alone to fall asleep), then turns
// again. The senses meet exactly what they overlap at every step, before and after the rest.
TEST_F(TriggerPairsFollowMovesTest, SensesCarriedByATurningCatMeetWhatTheyOverlapAfterResting) {
  for (int i = 0; i < 40; ++i) Add("Tile" + std::to_string(i), {static_cast<float>(i % 8) * 0.8f, static_cast<float>(i / 8) * 0.8f}, 0.25f, true, false);
  eng::SceneObject* cat = Object("Cat", {2.8f, 1.6f});
  AddBody(cat, Body::Dynamic);
  for (int i = 0; i < 4; ++i) {
    eng::SceneObject* sense = Object("Sense" + std::to_string(i), {0, 0}, &cat->GetTransform());
    sense->GetTransform().SetLocalPosition({0.5f + 0.35f * static_cast<float>(i), 0.2f * static_cast<float>(i), 0});
    AddBody(sense, Body::Kinematic);
    pieces.push_back({sense, Circle(sense, 0.15f + 0.05f * static_cast<float>(i), true), true});
  }
  for (int frame = 0; frame < 300; ++frame) {
    bool resting = frame >= 60 && frame < 180;
    if (!resting) {
      float t = static_cast<float>(frame);
      cat->GetTransform().SetEulerZ(t * 7.0f);
      cat->GetTransform().SetPosition({2.8f + 0.8f * std::sin(0.05f * t), 1.6f + 0.5f * std::cos(0.03f * t)});
    }
    StepAndCompare(frame);
    if (HasFatalFailure()) return;
  }
}

// A crowd of cats' senses on several layers, some of which never meet (a layer may not meet
// itself), passing each other back and forth: pairs are looked for only between layers that meet,
// and every pair that should meet does, whichever of the two is further left.
TEST_F(TriggerPairsFollowMovesTest, BodiesOnManyLayersMeetExactlyTheLayersThatMeet) {
  layers.SetCollide(1, 1, false);
  layers.SetCollide(2, 3, false);
  for (int other = 0; other < eng::PhysicsLayers::kCount; ++other)
    if (other != 0 && other != 4) layers.SetCollide(4, other, false);
  physics->World().SetLayers(layers);
  const int count = 15;
  for (int i = 0; i < count; ++i) {
    Piece& p = Add("Sense" + std::to_string(i), {0, 0}, 0.2f + 0.04f * static_cast<float>(i % 4), i % 4 != 3, true);
    p.object->SetLayer(i % 5);
  }
  for (int i = 0; i < 12; ++i) Add("Tile" + std::to_string(i), {static_cast<float>(i % 4) * 0.7f, static_cast<float>(i / 4) * 0.7f}, 0.3f, true, false);
  for (int frame = 0; frame < 200; ++frame) {
    for (int i = 0; i < count; ++i) {
      float t = static_cast<float>(frame), k = static_cast<float>(i);
      pieces[i].object->GetTransform().SetPosition({1.2f + 1.4f * std::sin(0.04f * t * (1.0f + 0.1f * k) + k), 0.7f + 0.6f * std::cos(0.05f * t + 2.0f * k)});
    }
    StepAndCompare(frame);
    if (HasFatalFailure()) return;
  }
}

// A cat's mouth (a box) against walls and cats' bodies (boxes and capsules, all polygons): it meets
// each exactly when Box2D's own overlap test of the two shapes says they touch, at every distance
// across the line where they begin to, turned every way, and deep inside.
TEST_F(TriggerPairsFollowMovesTest, PolygonsMeetExactlyWhenBox2DSaysTheyTouch) {
  eng::SceneObject* wall = Object("Wall", {0, 0});
  Box(wall, {1, 1}, false);
  eng::SceneObject* cat = Object("Cat", {0, 4});
  AddBody(cat, Body::Dynamic);
  auto* capsule = cat->AddComponent<eng::CapsuleCollider>();
  capsule->SetDirection(eng::CapsuleDirection::Horizontal);
  capsule->SetSize({1.75f, 0.66f});
  eng::SceneObject* mouth = Object("Mouth", {0, 0});
  AddBody(mouth, Body::Kinematic);
  eng::BoxCollider* teeth = Box(mouth, {0.3f, 0.44f}, true);
  eng::PhysicsWorld& world = physics->World();
  auto touches = [&](eng::Collider& other) {
    b2Fixture* a = world.FixtureOf(teeth->Handle());
    b2Fixture* b = world.FixtureOf(other.Handle());
    return b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, a->GetBody()->GetTransform(), b->GetBody()->GetTransform());
  };
  int met = 0, apart = 0;
  for (int frame = 0; frame < 1200; ++frame) {
    float t = static_cast<float>(frame);
    bool atWall = frame < 600;
    float along = -0.45f + 0.4f * static_cast<float>(frame % 600) / 600.0f; // from deep inside to clear
    float angle = 37.0f * std::floor(t / 60.0f);
    eng::Vector2 toward{std::cos(angle * 0.0174533f), std::sin(angle * 0.0174533f)};
    eng::Vector2 centre = atWall ? eng::Vector2{0, 0} : eng::Vector2{0, 4};
    float reach = atWall ? 0.5f + 0.15f : 0.6f;
    mouth->GetTransform().SetPosition(centre + toward * (reach + along + 0.3f));
    mouth->GetTransform().SetEulerZ(angle * 0.5f + t * 0.01f);
    cat->GetTransform().SetPosition({0, 4});
    cat->GetTransform().SetEulerZ(0);
    harness.Step();
    auto heard = Heard();
    eng::Collider& other = atWall ? static_cast<eng::Collider&>(*wall->GetComponent<eng::BoxCollider>()) : *capsule;
    const std::string name = atWall ? "Wall" : "Cat";
    bool heardIt = Has(heard, "Mouth: enter " + name) || Has(heard, "Mouth: stay " + name);
    ASSERT_EQ(heardIt, touches(other)) << "at frame " << frame;
    (heardIt ? met : apart)++;
  }
  EXPECT_GT(met, 200);
  EXPECT_GT(apart, 200);
}

// A solid kinematic body carried by another body still pushes what it is carried into: a ball it
// was set down against and that has lain still long enough to fall asleep, or one it meets anew.
TEST_F(TriggerPairsFollowMovesTest, ASolidBodyCarriedIntoASleepingBallPushesIt) {
  struct Setup {
    eng::SceneObject* ball;
    eng::SceneObject* carrier;
    float y;
  };
  std::vector<Setup> setups;
  for (float ballAt : {0.6f, 2.0f}) {
    float y = 10.0f * static_cast<float>(setups.size());
    eng::SceneObject* ball = Object("Ball", {ballAt, y});
    AddBody(ball, Body::Dynamic);
    Circle(ball, 0.3f, false);
    eng::SceneObject* carrier = Object("Carrier", {0, y});
    AddBody(carrier, Body::Dynamic);
    eng::SceneObject* paw = Object("Paw", {0, 0}, &carrier->GetTransform());
    paw->GetTransform().SetLocalPosition({0, 0, 0});
    AddBody(paw, Body::Kinematic);
    Circle(paw, 0.3f, false);
    setups.push_back({ball, carrier, y});
  }
  for (int frame = 0; frame < 60; ++frame) harness.Step(); // the balls lie still and fall asleep
  std::vector<float> restedAt;
  for (const Setup& s : setups) restedAt.push_back(s.ball->GetTransform().Position().x);
  for (int frame = 1; frame <= 40; ++frame) {
    for (const Setup& s : setups) s.carrier->GetTransform().SetPosition({0.05f * static_cast<float>(frame), s.y});
    harness.Step();
  }
  for (size_t i = 0; i < setups.size(); ++i)
    EXPECT_GT(setups[i].ball->GetTransform().Position().x, restedAt[i] + 0.5f) << "ball " << i;
}

} // namespace
} // namespace physicstest
