/*
 * Checks what happens between the mouse and the cats, traps and other dangers of a level. Cats and
 * traps are small recording classes behind the interfaces that the mouse talks to, so a test can
 * read what the mouse asked of them. A catch begins with PromptRecoveryLifeIfExists and ends
 * either in RecoverLife, which saves the mouse, or in CancelRecoveryLifeProcess, which lets it
 * die. The hazard tests instead lay named trigger colliders next to the mouse and let a few
 * physics frames find the contact.
 */
#include "PlayerFixture.h"

#include "PlayerScripts/CatReactionsToMouse.h"
#include "PlayerScripts/MouseTrapReactionsToMouse.h"
#include "PlayerScripts/PlayerVoiceScript.h"

namespace {

using playertest::PlayerFixture;

// A cat as far as the mouse sees one: it records what the mouse asks of it.
class RecordingCat : public eng::Component, public CatReactionsToMouse {
public:
  const std::string& CatMode() const override { return catMode; }
  void StartSuccededMode() override { catMode = "Succeded"; }
  void SetCatToBeDangerous(bool isDangerous) override { dangerous = isDangerous; }
  void StartIdleMode() override { catMode = "Idle"; }
  void StartHuntMode(float givenSpeed) override {
    catMode = "Hunt";
    huntSpeed = givenSpeed;
  }
  eng::SceneObject* HuntDestination() const override { return huntDestination; }
  void StunAfterMouseRescue() override { ++stuns; }

  std::string catMode = "Idle";
  // Starts true, so that false after the mouse's death proves that SetCatToBeDangerous was called.
  bool dangerous = true;
  float huntSpeed = 0.0f;
  // A count and not a flag, so that a second, unwanted stun would show.
  int stuns = 0;
  eng::SceneObject* huntDestination = nullptr;
};

class RecordingTrap : public eng::Component, public MouseTrapReactionsToMouse {
public:
  eng::SceneObject* DeadMausePlace() const override { return place; }
  // Null unless a test sets it, so a trap without a place of its own is covered too.
  eng::SceneObject* place = nullptr;
};

class CatsAndTrapsTest : public PlayerFixture {
protected:
  // Puts tag, collider and script on the child body, not on the container, and the tests hand this
  // body to the mouse as its killer. The kinematic body keeps the cat where it was placed when the
  // mouse runs into it. The scene owns everything made here.
  RecordingCat* Cat(const std::string& mode, eng::Vector2 at) {
    auto* container = scene().CreateObject("Cat A");
    auto* body = scene().CreateObject("Cat Body", &container->GetTransform());
    body->SetTag("Cat");
    body->GetTransform().SetPosition({at.x, at.y, 0});
    body->AddComponent<eng::RigidBody>()->SetBodyType(eng::RigidBodyType::Kinematic);
    body->AddComponent<eng::CircleCollider>()->SetRadius(0.4f);
    auto* cat = body->AddComponent<RecordingCat>();
    cat->catMode = mode;
    // Made without the cat as its parent, so the destination is a place in the level that does not
    // move along with the cat.
    cat->huntDestination = scene().CreateObject("Hunt Destination");
    return cat;
  }
};

TEST_F(CatsAndTrapsTest, WhenTheMouseDiesItsCatWinsAndHuntingCatsCalmDown) {
  BuildLevel();
  RecordingCat* killer = Cat("Hunt", {3, 0});
  RecordingCat* hunter = Cat("Hunt", {-6, 0});
  // A cat that does not hunt keeps its mode when the mouse dies, but like the others it stops
  // being dangerous.
  RecordingCat* sniffer = Cat("Sniff", {-6, 6});
  player->PromptRecoveryLifeIfExists(&killer->Object());
  harness.Step();
  player->CancelRecoveryLifeProcess();
  EXPECT_EQ(killer->catMode, "Succeded");
  EXPECT_EQ(hunter->catMode, "Idle");
  EXPECT_EQ(sniffer->catMode, "Sniff");
  for (RecordingCat* cat : {killer, hunter, sniffer}) EXPECT_FALSE(cat->dangerous);
  StepSeconds(1.0);
  // The dead mouse is drawn from the origin towards its killer at x = 3 and has covered 0.2 after
  // one second.
  EXPECT_NEAR(PlayerXY().x, 0.2f, 0.01);
}

TEST_F(CatsAndTrapsTest, ASavedMouseStunsTheCatThatCaughtItButNotForATrap) {
  BuildLevel();
  RecordingCat* cat = Cat("Hunt", {3, 0});
  player->PromptRecoveryLifeIfExists(&cat->Object());
  harness.Step();
  ui->RecoverLife(false);
  EXPECT_EQ(cat->stuns, 1);

  StepSeconds(0.5);
  auto* trap = scene().CreateObject("Mouse Trap");
  trap->AddComponent<RecordingTrap>();
  player->PromptRecoveryLifeIfExists(trap);
  harness.Step();
  ui->RecoverLife(false);
  // Still one: being saved from the trap must not stun the cat that caught the mouse earlier.
  EXPECT_EQ(cat->stuns, 1);
}

TEST_F(CatsAndTrapsTest, ACaughtMouseDiesOnTheTrapsOwnPlace) {
  BuildLevel();
  auto* trap = scene().CreateObject("Mouse Trap");
  auto* place = scene().CreateObject("Dead Mause Place", &trap->GetTransform());
  // The place lies one unit below the mouse. At 0.1 a second the mouse is a tenth of the way there
  // after one second, so the test sees the movement while it is still going on.
  place->GetTransform().SetPosition({0, -1, 0});
  trap->AddComponent<RecordingTrap>()->place = place;
  player->PromptRecoveryLifeIfExists(trap);
  harness.Step();
  player->CancelRecoveryLifeProcess();
  StepSeconds(1.0);
  EXPECT_NEAR(PlayerXY().y, -0.1f, 0.01) << "drawn to the trap's place at 0.1 a second";
  EXPECT_TRUE(player->playerDizzyStars->ActiveSelf());
}

TEST_F(CatsAndTrapsTest, AnEatingCatCannotBeTeasedButAnIdleOneCan) {
  BuildLevel();
  // The cat's circle has radius 0.4, so with its centre at 0.75 its near edge is 0.35 from the
  // mouse's centre, within reach of the mouth.
  RecordingCat* eating = Cat("Consume", {0.75f, 0});
  harness.Step(3);
  EXPECT_FALSE(teeth->isHandUsed);
  EXPECT_FALSE(ui->buttonAction_2->ActiveSelf());
  // The eating cat leaves and two frames pass before the idle one takes the same spot. Otherwise
  // both would touch the mouth at once and the result could come from either.
  eating->Object().GetTransform().SetPosition({20, 20, 0});
  harness.Step(2);
  RecordingCat* idle = Cat("Idle", {0.75f, 0});
  harness.Step(3);
  EXPECT_TRUE(teeth->isHandUsed);
  EXPECT_TRUE(ui->buttonAction_2->ActiveSelf());
  EXPECT_EQ(player->touchedObject, &idle->Object());
}

TEST_F(CatsAndTrapsTest, ACatHearingTheSqueakRunsToWhereTheMouseSqueaked) {
  BuildLevel();
  RecordingCat* cat = Cat("Idle", {2.5f, 0});
  player->playerEnergy = 50.0f;
  scene().FindObjectOfType<PlayerVoiceScript>(true)->ActivatePlayerVoice();
  // The mouse walks on after the squeak. It ends above y = 0.5 while the destination stays near 0,
  // which tells a remembered place from one that follows the mouse.
  Steer({0, 1});
  StepSeconds(0.5);
  EXPECT_EQ(cat->catMode, "Hunt");
  EXPECT_FLOAT_EQ(cat->huntSpeed, 5.0f);
  EXPECT_NEAR(cat->huntDestination->GetTransform().Position().x, 0.0f, 1e-4);
  EXPECT_NEAR(cat->huntDestination->GetTransform().Position().y, 0.0f, 0.05) << "where the mouse was, not where it went";
  EXPECT_GT(PlayerXY().y, 0.5f);
}

} // namespace

namespace {

using playertest::PlayerFixture;

class HazardsTest : public PlayerFixture {};

TEST_F(HazardsTest, ABatteryShocksEvenAnEatingMouseWhichKeepsEating) {
  BuildLevel();
  player->StartConsumeMode();
  auto* battery = scene().CreateObject("Battery");
  battery->GetTransform().SetPosition({1.2f, 0, 0});
  battery->AddComponent<eng::RigidBody>();
  auto* flash = scene().CreateObject("Flash", &battery->GetTransform());
  // The zone sits on the child while the rigid body is on the battery itself. Centred at 1.2 with
  // radius 1.0 it reaches to x = 0.2 and so overlaps the mouse's body at the origin.
  auto* zone = flash->AddComponent<eng::CircleCollider>();
  zone->SetRadius(1.0f);
  zone->SetTrigger(true);
  harness.Step(3);
  EXPECT_EQ(player->playerMode, playerModesEnum::CONSUME);
  // 180 degrees is the direction from the battery at x = 1.2 back to the mouse at the origin.
  EXPECT_NEAR(battery->GetTransform().EulerZ(), 180.0f, 1.0);
  EXPECT_GT(battery->GetComponent<eng::RigidBody>()->Velocity().x, 0.5f) << "thrown away from the mouse";
  EXPECT_TRUE(Playing("FX-GAME-Electric Discharge"));
}

TEST_F(HazardsTest, ASpiderBitesOnceAndLeavesTheMouseDizzyForTwentySeconds) {
  BuildLevel();
  auto* spider = scene().CreateObject("Stopper");
  auto* bodyObject = scene().CreateObject("Stopper Body", &spider->GetTransform());
  bodyObject->GetTransform().SetPosition({0.8f, 0, 0});
  auto* bite = bodyObject->AddComponent<eng::BoxCollider>();
  bite->SetTrigger(true);
  auto* buffer = scene().CreateObject("Stopper Buffor Area", &spider->GetTransform());
  harness.Step(3);
  EXPECT_EQ(player->playerMode, playerModesEnum::DIZZY);
  EXPECT_FLOAT_EQ(player->dizzyTime, 20.0f);
  // With the bite collider disabled and the buffer area switched off, the same spider cannot bite
  // again.
  EXPECT_FALSE(bite->Enabled());
  EXPECT_FALSE(buffer->ActiveSelf());
  EXPECT_TRUE(player->playerDizzyStars->ActiveSelf());
  EXPECT_EQ(Animation(), "Animation_Player_KineticShock");
}

TEST_F(HazardsTest, ASoundWaveMakesTheMouseDizzyButARecoveryWaveDoesNot) {
  BuildLevel();
  // The recovery wave has to come first: once the sound wave has made the mouse dizzy, a harmless
  // wave could no longer be told from a harmful one.
  Trigger("Recovery Wave", {0, 0}, {3, 3});
  harness.Step(3);
  EXPECT_EQ(player->playerMode, playerModesEnum::ACTIVE);
  Trigger("Sound Wave", {0, 0}, {3, 3});
  harness.Step(3);
  EXPECT_EQ(player->playerMode, playerModesEnum::DIZZY);
}

} // namespace
