/*
 * Checks the obstacle that punches into the tile in front of it. Walking in sets it off; it waits
 * a second, hits whoever stands in the tile during the next one, cools down for a third and is
 * armed again. The tests move the mouse, a cat or a dish in and out at chosen times and read the
 * obstacle's mode, the victims' modes, and the effects and sounds of a hit. The timing rests on
 * the order of moving first and stepping afterwards.
 */
#include "life/LifeFixture.h"

#include "engine/physics/BoxCollider.h"

namespace {

using lifetest::LifeFixture;

constexpr eng::Vector2 kArea{0, 0};         // the corridor tile in front of an obstacle at (-1, 0)
constexpr eng::Vector2 kMouseAside{0, -8};  // out of the area and out of the cats' sight
constexpr eng::Vector2 kCatAside{6, 8};
constexpr eng::Vector2 kCatInArea{0.5f, 0}; // its long body well inside the tile

class ObstacleTest : public LifeFixture {};

TEST_F(ObstacleTest, OnceSetOffItHitsFromTheFirstToTheSecondSecondCoolsToTheThirdAndIsArmedAgain) {
  ObstacleScript* obstacle = Obstacle({-1, 0});
  auto* area = obstacle->GetComponent<eng::BoxCollider>();
  EXPECT_EQ(obstacle->obstacleMode, obstacleModeEnum::IDLE);
  harness.Step(); // the mouse, standing in the tile, sets it off
  EXPECT_EQ(obstacle->obstacleMode, obstacleModeEnum::NON_RESPONSIVE);
  EXPECT_EQ(obstacle->obstacleAnimator->CurrentStateName(), "Anim_2 Active");
  EXPECT_TRUE(Playing("FX-GAME-Obstacle"));
  PlaceMouse(kMouseAside);
  struct Moment {
    double seconds;
    obstacleModeEnum mode;
    bool areaOn;
  };
  // The frame that set the obstacle off has already run, so the first wait is 0.9 - 0.04 = 0.86 s.
  double now = 0.04;
  // NON_RESPONSIVE stands for both the wait before the hit and the cooling down after it; the
  // collider tells them apart. It is off during the wait and comes back on with the hit, so that
  // whoever is still in the tile is met afresh.
  for (const Moment& m : {Moment{0.9, obstacleModeEnum::NON_RESPONSIVE, false}, Moment{1.1, obstacleModeEnum::ACTIVE, true},
                          Moment{1.9, obstacleModeEnum::ACTIVE, true}, Moment{2.1, obstacleModeEnum::NON_RESPONSIVE, true},
                          Moment{2.9, obstacleModeEnum::NON_RESPONSIVE, true}, Moment{3.1, obstacleModeEnum::IDLE, true}}) {
    StepSeconds(m.seconds - now);
    now = m.seconds;
    SCOPED_TRACE(m.seconds);
    EXPECT_EQ(obstacle->obstacleMode, m.mode);
    EXPECT_EQ(area->Enabled(), m.areaOn);
  }
  EXPECT_EQ(player->playerMode, playerModesEnum::ACTIVE) << "the mouse left before the hit";
  // Armed again, it goes off for the next one to walk in.
  PlaceMouse(kArea);
  harness.Step();
  EXPECT_EQ(obstacle->obstacleMode, obstacleModeEnum::NON_RESPONSIVE);
}

// Who walks in sets the obstacle off, who stands in the tile a second later is hit.
TEST_F(ObstacleTest, TheHitLandsOnTheMouseOrTheCatStandingInTheTileWhenTheGloveComesOut) {
  enum class Who { Mouse, Cat, Dish, Nobody };
  struct Case {
    const char* what;
    Who setsOff;
    Who standsAtTheHit;
    bool mouseHit, catHit;
  };
  // Each case separates the one who triggers the obstacle from the one who gets hit. The dish can
  // do neither: alone it leaves the obstacle idle, and standing there at the hit it causes no
  // effect and no sound.
  for (const Case& c : {Case{"the mouse lingers", Who::Mouse, Who::Mouse, true, false},
                        Case{"a cat one second behind the mouse", Who::Mouse, Who::Cat, false, true},
                        Case{"the mouse walks into a cat's blow", Who::Cat, Who::Mouse, true, false},
                        Case{"a dish in the tile", Who::Mouse, Who::Dish, false, false},
                        Case{"a dish alone", Who::Dish, Who::Nobody, false, false}}) {
    SCOPED_TRACE(c.what);
    PlaceMouse(kMouseAside);
    TheCatScript* cat = Cat(kCatAside);
    HoldStill(cat);
    eng::SceneObject* dish = Place("_Usable Objects/Type A/Type A - Food - Fish", {-6, -3});
    // Moves only the one named, so Nobody leaves everything where it is.
    auto put = [&](Who who, eng::Vector2 at) {
      if (who == Who::Mouse) PlaceMouse(at);
      if (who == Who::Cat) {
        eng::Vector2 p = at.x == kArea.x && at.y == kArea.y ? kCatInArea : at;
        cat->GetTransform().SetPosition({p.x, p.y, 0});
      }
      if (who == Who::Dish) dish->GetTransform().SetPosition({at.x, at.y, 0});
    };
    auto away = [&](Who who) { put(who, who == Who::Mouse ? kMouseAside : who == Who::Cat ? kCatAside : eng::Vector2{-6, -3}); };
    ObstacleScript* obstacle = Obstacle({-1, 0});
    playertest::SoundStarts punches(*audio, {"FX-GAME-Punch"});
    auto stepAndListen = [&](double seconds) {
      // Adding a half rounds to whole frames instead of cutting off: 0.6 s in frames of 0.04 s
      // gives 15.5, hence 15 frames. Sampling after each one keeps a short sound from slipping
      // through between two looks.
      for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
        harness.Step();
        punches.Sample();
      }
    };
    put(c.setsOff, kArea);
    stepAndListen(0.3);
    EXPECT_EQ(obstacle->obstacleMode, c.setsOff == Who::Dish ? obstacleModeEnum::IDLE : obstacleModeEnum::NON_RESPONSIVE);
    if (c.setsOff != c.standsAtTheHit) away(c.setsOff);
    stepAndListen(0.3);
    // The newcomer enters about 0.6 s after the trigger, while the obstacle is still waiting, so
    // this entry doesn't set it off. The next 0.6 s run past the one-second mark, where the blow
    // falls.
    put(c.standsAtTheHit, kArea);
    stepAndListen(0.6);
    EXPECT_EQ(player->playerMode == playerModesEnum::DIZZY, c.mouseHit);
    EXPECT_EQ(cat->catMode == "Dizzy", c.catHit);
    if (c.catHit) {
      EXPECT_FALSE(cat->isEnemyKeenToRetunr) << "a punched cat skips its way back";
    }
    const bool hit = c.mouseHit || c.catHit;
    // Exactly one of each, which also rules out a second hit on a victim who stays in the tile
    // while the blow lasts.
    EXPECT_EQ(CountNamed("Effect Explossion Variant 1"), hit ? 1 : 0);
    EXPECT_EQ(CountNamed("Push Variant 2"), hit ? 1 : 0);
    EXPECT_EQ(punches.Total(), hit ? 1 : 0);
    // Clean up for the next case: the level's things go, the mouse gets over it.
    for (eng::SceneObject* o : {&obstacle->Object(), dish, &cat->GetTransform().Root()->Object()}) scene().Destroy(o);
    // Effects of this hit must be gone before the next case, which counts them from zero.
    StepSeconds(0.7);
    if (player->playerMode == playerModesEnum::DIZZY) {
      player->StopDizzyMode(true);
      player->StartActiveMode();
    }
    StepSeconds(0.1);
  }
}

TEST_F(ObstacleTest, WhatEntersWhileItCoolsDownNeitherSetsItOffNorIsHit) {
  ObstacleScript* obstacle = Obstacle({-1, 0});
  harness.Step();
  PlaceMouse(kMouseAside);
  // At about 2.2 s the blow is over and the collider is on, so the mouse's entry is spent while
  // the obstacle can't respond. A further 0.9 s goes past the three-second mark, when it is idle
  // again.
  StepSeconds(2.2); // cooling down
  PlaceMouse(kArea);
  StepSeconds(0.9);
  // Armed again with the mouse already inside: only walking in sets it off.
  EXPECT_EQ(obstacle->obstacleMode, obstacleModeEnum::IDLE);
  EXPECT_EQ(player->playerMode, playerModesEnum::ACTIVE);
  EXPECT_EQ(CountNamed("Effect Explossion Variant 1"), 0);
}

TEST_F(ObstacleTest, EachDirectionPunchesIntoTheTileOnItsOpenSide) {
  struct Case {
    const char* direction;
    eng::Vector2 open;
  };
  for (const Case& c : {Case{"Right", {1, 0}}, Case{"Up", {0, 1}}, Case{"Left", {-1, 0}}, Case{"Down", {0, -1}}}) {
    SCOPED_TRACE(c.direction);
    PlaceMouse(kMouseAside);
    ObstacleScript* obstacle = Obstacle({-1, 0}, c.direction);
    // The open tile lies one unit from the obstacle at (-1, 0): "Left" puts the mouse at (-2, 0),
    // "Up" at (-1, 1).
    PlaceMouse({-1 + c.open.x, c.open.y});
    harness.Step();
    EXPECT_EQ(obstacle->obstacleMode, obstacleModeEnum::NON_RESPONSIVE);
    float angle = obstacle->obstacleAnimator->GetTransform().EulerZ();
    // Dividing by 57.29578 turns degrees into radians. Comparing cosine and sine instead of the
    // angle itself accepts 270 and -90 alike: for "Down" both give 0 and -1.
    EXPECT_NEAR(std::cos(angle / 57.29578f), c.open.x, 1e-3);
    EXPECT_NEAR(std::sin(angle / 57.29578f), c.open.y, 1e-3);
    scene().Destroy(&obstacle->Object());
    StepSeconds(0.1);
  }
}

} // namespace
