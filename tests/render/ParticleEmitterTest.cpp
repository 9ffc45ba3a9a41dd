/*
 * Checks how a particle emitter throws, ages, draws and drops its particles. A test sets the
 * emitter's fields, throws particles by a call, by continuous emission or by a burst on enable,
 * and steps the harness. It then reads the living particles from the emitter and the draw calls
 * from the null renderer. The draw calls belong to the last frame drawn, so a test must step
 * before it counts them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NullDrawingFixture.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"

namespace {

// One emitter at the origin, seen through the null renderer, on a harness of 1/60 s frames.
class ParticleEmitterTest : public rendertest::NullDrawingFixture {
protected:
  // The base SetUp comes first because it adds the render system and the camera. Without jitter
  // the particles of one burst share a lifetime of 0.5 s, so they end together and the frame
  // counts below are exact.
  void SetUp() override {
    NullDrawingFixture::SetUp();
    rendertest::WritePicture(assets, "Sprites/Crumb", 8, 8, eng::Color::White());
    auto* o = harness.GetScene().CreateObject("Crumbs");
    emitter = o->AddComponent<eng::ParticleEmitter>();
    emitter->picture.path = "Sprites/Crumb";
    emitter->lifetime = 0.5f;
    emitter->lifetimeJitter = 0.0f;
    emitter->maxParticles = 16;
  }
  // One test stops game time, and this sets it running again.
  void TearDown() override { harness.GetTime().SetTimeScale(1.0f); }
  size_t Drawn() { return null->Calls().size(); }

  eng::ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleEmitterTest, ABurstLivesItsLifetimeOnTheGameClockThenIsGone) {
  emitter->Emit(6);
  EXPECT_EQ(emitter->AliveCount(), 6);
  harness.Step();
  EXPECT_EQ(Drawn(), 6u) << "every living particle is drawn";
  // One frame has passed, and 28 more make 29, or about 0.483 s, just under the lifetime of 0.5 s.
  // The two steps that follow bring it to 31 frames, about 0.517 s.
  harness.StepSeconds(0.5 - 2.0 / 60.0);
  EXPECT_EQ(emitter->AliveCount(), 6) << "still in the air just before its lifetime ends";
  harness.Step(2);
  EXPECT_EQ(emitter->AliveCount(), 0);
  harness.Step();
  EXPECT_EQ(Drawn(), 0u);
}

TEST_F(ParticleEmitterTest, ContinuousEmissionThrowsItsRateASecondAndThePoolCapsIt) {
  emitter->rate = 12.0f;
  emitter->lifetime = 10.0f;
  emitter->SetEmitting(true);
  harness.StepSeconds(1.0);
  EXPECT_NEAR(emitter->AliveCount(), 12, 1);
  harness.StepSeconds(2.0);
  // At 12 a second, 3 s would give 36, and none has died with a lifetime of 10 s, so the pool of
  // 16 is what stops the count.
  EXPECT_EQ(emitter->AliveCount(), 16) << "never more than maxParticles";
  emitter->Emit(5);
  EXPECT_EQ(emitter->AliveCount(), 16);
}

TEST_F(ParticleEmitterTest, PausedGameTimeFreezesParticlesUnlessTheyRunOnTheRealClock) {
  emitter->Emit(4);
  harness.GetTime().SetTimeScale(0.0f);
  harness.StepSeconds(2.0);
  EXPECT_EQ(emitter->AliveCount(), 4) << "a paused game keeps its crumbs in the air";
  ASSERT_FALSE(emitter->Particles().empty());
  EXPECT_FLOAT_EQ(emitter->Particles().front().age, 0.0f);

  emitter->realTime = true;
  harness.StepSeconds(0.6);
  EXPECT_EQ(emitter->AliveCount(), 0) << "interface sparks run on while the game is paused";
}

TEST_F(ParticleEmitterTest, ParticlesFlyOutSlowDownAndFadeFromStartToEndLook) {
  emitter->speedMin = emitter->speedMax = 2.0f;
  emitter->drag = 1.0f;
  emitter->startScale = 1.0f;
  emitter->endScale = 0.0f;
  emitter->Emit(8);
  harness.Step();
  ASSERT_EQ(null->Calls().size(), 8u);
  float firstAlpha = null->Calls().front().tint.a;
  float firstWidth = null->Calls().front().destination.w;
  harness.StepSeconds(0.25);
  for (const auto& p : emitter->Particles()) {
    float distance = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y);
    // At 2 units a second, 0.25 s of undamped flight covers 0.5. The lower bound shows that drag
    // slows the particles without stopping them at once.
    EXPECT_GT(distance, 0.3f);
    EXPECT_LT(distance, 0.5f) << "drag holds them back from the 0.5 a steady flight would reach";
  }
  EXPECT_LT(null->Calls().front().tint.a, firstAlpha);
  EXPECT_LT(null->Calls().front().destination.w, firstWidth);
  EXPECT_NEAR(emitter->ColorAt(0.5f).a, 0.5f, 1e-5f);
  // The argument is a fraction of the lifetime, not seconds: a quarter of the way from scale 1 to
  // 0 is 0.75.
  EXPECT_NEAR(emitter->ScaleAt(0.25f), 0.75f, 1e-5f);
}

TEST_F(ParticleEmitterTest, ParticlesStayWhereTheyWereThrownWhenTheEmitterMovesAndVanishWhenItIsSwitchedOff) {
  // With no speed, a particle's position can change only if it follows the emitter.
  emitter->speedMin = emitter->speedMax = 0.0f;
  emitter->lifetime = 5.0f;
  emitter->Emit(3);
  emitter->GetTransform().SetPosition({4.0f, 1.0f, 0.0f});
  harness.Step();
  for (const auto& p : emitter->Particles()) EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
  emitter->Object().SetActive(false);
  harness.Step();
  EXPECT_EQ(Drawn(), 0u);
  emitter->Object().SetActive(true);
  EXPECT_EQ(emitter->AliveCount(), 0);
}

TEST_F(ParticleEmitterTest, ABurstOnEnableIsThrownOnItsFirstFrameEachTimeItIsSwitchedOn) {
  emitter->burstOnEnable = true;
  emitter->burstCount = 5;
  // The emitter was already active when the burst was asked for, so it has to be switched off and
  // on to be enabled anew.
  emitter->Object().SetActive(false);
  emitter->Object().SetActive(true);
  EXPECT_EQ(emitter->AliveCount(), 0) << "not yet: it waits for its first frame, once it stands where it was put";
  harness.Step();
  EXPECT_EQ(emitter->AliveCount(), 5);
  harness.StepSeconds(0.6);
  EXPECT_EQ(emitter->AliveCount(), 0);
  emitter->Object().SetActive(false);
  emitter->Object().SetActive(true);
  harness.Step();
  EXPECT_EQ(emitter->AliveCount(), 5);
}

TEST_F(ParticleEmitterTest, ParticlesCanBeThrownFromAnotherPlace) {
  emitter->speedMin = emitter->speedMax = 0.0f;
  emitter->EmitAt({3.0f, -2.0f}, 2);
  ASSERT_EQ(emitter->AliveCount(), 2);
  for (const auto& p : emitter->Particles()) {
    EXPECT_NEAR(p.position.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.position.y, -2.0f, 1e-5f);
  }
}

} // namespace
