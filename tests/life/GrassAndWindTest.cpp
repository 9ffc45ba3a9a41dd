/*
 * Checks how tufts of grass and the wind react to their surroundings, driving a simulated scene
 * frame by frame and reading the scripts' state back. Tufts are created from templates under a
 * ground object, because the parent and the current theme decide what a tuft becomes; sway is read
 * as the speed of its animator. The wind is tested against the same tufts, since it brushes them
 * as it passes. The theme, time scale and player tag are shared state, so they are set before the
 * object that reads them is created.
 */
#include "life/LifeFixture.h"

#include "ObjectScripts/GrassFreeSctipt.h"
#include "ObjectScripts/WindScript.h"

namespace {

using lifetest::LifeFixture;

class GrassAndWindTest : public LifeFixture {
protected:
  // A tuft on a tunnel tile, where it is never taken away.
  GrassAllScript* TunnelTuft(eng::Vector2 at, const std::string& which = "Grass") {
    auto* tunnel = scene().CreateObject("Wall Tunnel");
    tunnel->GetTransform().SetPosition({at.x - 0.2f, at.y, 0});
    // The tuft hangs under the tunnel, so destroying the tunnel later takes the tuft with it.
    auto* tuft = eng::Prefabs::Instantiate(scene(), std::string(kElements) + "_Grass/" + which, &tunnel->GetTransform());
    harness.Step();
    return tuft->GetComponent<GrassAllScript>();
  }
  static float Speed(GrassAllScript* tuft) { return tuft->grassAnimator->Speed(); }
};

TEST_F(GrassAndWindTest, WhatBrushesATuftMakesItSwayFast) {
  struct Case {
    const char* name;
    const char* tag;
    bool brushes;
  };
  // The tag settles it for the cat, the player and the usable objects, but the wind and the cat's
  // teeth are both untagged: there the name has to tell them apart.
  for (const Case& c : {Case{"Player", "Player", true}, Case{"Cat Body", "Cat", true},
                        Case{"Type B -T- Ball Of Wool Blue", "UsableObject", true}, Case{"Type A - Liquid - Milk", "UsedObject", true},
                        Case{"Wind", "Untagged", true}, Case{"Cat Teeth", "Untagged", false}, Case{"Wall Wood", "StillWall", false}}) {
    SCOPED_TRACE(c.name);
    GrassAllScript* tuft = TunnelTuft({4, 4});
    EXPECT_FLOAT_EQ(Speed(tuft), 1.0f);
    eng::SceneObject* other = Body(c.name, c.tag, {4, 4});
    harness.Step();
    EXPECT_FLOAT_EQ(Speed(tuft), c.brushes ? GrassAllScript::kBrushedSpeed : 1.0f);
    scene().Destroy(other);
    scene().Destroy(&tuft->GetTransform().Parent()->Object());
    // All cases use the same spot, so the old tuft and body must be gone before the next pair
    // arrives. The wait also outlasts the 1.2 s sway.
    StepSeconds(1.4);
  }
}

TEST_F(GrassAndWindTest, ABrushedTuftCalmsDownAfterOnePointTwoSecondsOfRealTimeEvenWhilePausedAndABrushAgainPutsNothingOff) {
  GrassAllScript* tuft = TunnelTuft({4, 4});
  eng::SceneObject* cat = Body("Cat Body", "Cat", {4, 4});
  harness.Step();
  // Only game time stops here. The harness goes on stepping, so a calm-down timed by game time
  // would never come during this wait.
  harness.GetTime().SetTimeScale(0.0f); // paused
  StepSeconds(0.6);
  harness.GetTime().SetTimeScale(1.0f);
  cat->GetTransform().SetPosition({8, 8, 0});
  // This frame lets the contact end. Without it the cat would never have left the tuft, and its
  // return would not count as a second brush.
  harness.Step();
  cat->GetTransform().SetPosition({4, 4, 0}); // brushed again, 0.64 s after the first
  harness.Step();
  harness.GetTime().SetTimeScale(0.0f);
  StepSeconds(0.5); // 1.16 s after the first brush
  EXPECT_FLOAT_EQ(Speed(tuft), GrassAllScript::kBrushedSpeed);
  StepSeconds(0.1); // 1.26 s: the first brush's calm comes on time, the second does not put it off
  // If the second brush had restarted the 1.2 s wait, the tuft would still sway until about 1.84 s
  // (0.64 + 1.2), so normal speed here proves that the first timer was kept.
  EXPECT_FLOAT_EQ(Speed(tuft), 1.0f);
  harness.GetTime().SetTimeScale(1.0f);
}

TEST_F(GrassAndWindTest, WhenTheLevelIsBuiltAThirdOfTheTuftsGoTheRestMayMirrorAndFlowerButTunnelsKeepTheirsUnmirrored) {
  struct Ground {
    const char* parent;
    const char* tuft;
    bool keepsAll, mayMirror;
  };
  for (const Ground& g : {Ground{"Wall Only", "Grass", false, true}, Ground{"Wall Tunnel", "Grass", true, false},
                          Ground{"Background", "Grass Free", false, false}}) {
    SCOPED_TRACE(std::string(g.tuft) + " on " + g.parent);
    auto* ground = scene().CreateObject(g.parent);
    constexpr int kTufts = 300;
    int on = 0, mirrored = 0;
    std::map<std::string, int> flowerSets;
    // No frame is stepped between creating a tuft and looking at it: its removal, mirroring and
    // flowers must be settled by the time Instantiate returns.
    for (int i = 0; i < kTufts; ++i) {
      auto* tuft = eng::Prefabs::Instantiate(scene(), std::string(kElements) + "_Grass/" + g.tuft, &ground->GetTransform());
      if (!tuft->ActiveSelf()) continue;
      ++on;
      eng::Transform& t = tuft->GetTransform();
      if (t.LocalScale().x < 0) {
        ++mirrored;
        EXPECT_FLOAT_EQ(t.LocalPosition().x, GrassAllScript::kMirroredX);
      }
      std::string set;
      auto* script = tuft->GetComponent<GrassAllScript>();
      // Flower fields may be null, hence the check. Names are joined in this fixed order, so a
      // given combination always yields the same key, such as "White Flower 1;White Flower 2;" for
      // the white pair.
      for (eng::SceneObject* f : {script->whiteFlower1, script->whiteFlower2, script->yellowFlower2, script->redFlower2})
        if (f && f->ActiveSelf()) set += f->Name() + ";";
      ++flowerSets[set];
    }
    // Chance decides, so the bounds are wide: of 300 tufts 200 should stay, give or take 30, and
    // about 100 of those 200 be mirrored, give or take 25. Ground that keeps all its tufts, or
    // never mirrors them, gets no tolerance.
    EXPECT_NEAR(on, g.keepsAll ? kTufts : kTufts * 2 / 3, g.keepsAll ? 0 : kTufts / 10);
    EXPECT_NEAR(mirrored, g.mayMirror ? on / 2 : 0, g.mayMirror ? on / 8 : 0);
    if (std::string(g.tuft) == "Grass") {
      // One chance in six each for the two white flowers, the red one and the yellow one; none else.
      EXPECT_EQ(flowerSets.size(), 4u);
      // The number of sets has to be checked before these lookups, because operator[] adds an
      // empty entry for a missing key. With 200 tufts left, about 100 have no flower and about 33
      // have each of the three sets.
      EXPECT_NEAR(flowerSets[""], on / 2, on / 8);
      for (const char* set : {"White Flower 1;White Flower 2;", "Red Flower 2;", "Yellow Flower 2;"})
        EXPECT_NEAR(flowerSets[set], on / 6, on / 12) << set;
    }
    scene().Destroy(ground);
    harness.Step();
  }
}

TEST_F(GrassAndWindTest, FreeGrassShowsItsThemesPictureAndATuftOfAnUnknownThemeSaysSoOnceAndShowsNone) {
  for (int theme = 0; theme < 4; ++theme) {
    SCOPED_TRACE(theme);
    // Set before the tuft is created, which picks its picture from this number.
    generator->currentThemeNr = theme;
    GrassAllScript* grass = TunnelTuft({2, 2}, "Grass Free");
    for (int t = 0; t < 4; ++t)
      EXPECT_EQ(grass->Object().FindChild("Grass Theme " + std::to_string(t))->ActiveSelf(), t == theme) << t;
    scene().Destroy(&grass->GetTransform().Parent()->Object());
  }
  generator->currentThemeNr = 7;
  for (int i = 0; i < 2; ++i) {
    GrassAllScript* grass = TunnelTuft({2, 2}, "Grass Free");
    for (int t = 0; t < 4; ++t) EXPECT_FALSE(grass->Object().FindChild("Grass Theme " + std::to_string(t))->ActiveSelf());
  }
  StepSeconds(0.5);
  // Two tufts met the unknown theme, yet one warning is expected: it is given once for the theme,
  // not once for each tuft.
  EXPECT_EQ(Warnings("no grass picture for theme 7"), 1);
}

TEST_F(GrassAndWindTest, TheWindKeepsTenUnitsToOneSideOfTheMouseThenDriftsToTheOtherAndStopsWhilePaused) {
  PlaceMouse({0, 3});
  // The tuft stands in the wind's way: ten units left of the mouse at x 0, and at a height of 1.5
  // that the wind passes while climbing from 0 to 2 in the first second.
  GrassAllScript* tuft = TunnelTuft({-10, 1.5f});
  auto* windObject = eng::Prefabs::Instantiate(scene(), "Prefabs/_Mandatory Elements/Wind");
  auto* wind = windObject->GetComponent<WindScript>();
  harness.Step();
  EXPECT_GE(wind->_windDelay, 20.0f);
  EXPECT_LE(wind->_windDelay, 30.0f);
  EXPECT_FLOAT_EQ(wind->_windOffsetX, -WindScript::kWindDistance) << "the side flips on the first frame";
  StepSeconds(1.0);
  eng::Vector3 at = windObject->GetTransform().Position();
  EXPECT_NEAR(at.x, PlayerXY().x - 10.0f, 0.05f);
  EXPECT_NEAR(at.y, 2.0f, 0.05f) << "it drifts up to the mouse's height at two units a second";
  EXPECT_FLOAT_EQ(Speed(tuft), GrassAllScript::kBrushedSpeed) << "the tuft it passed sways";
  harness.GetTime().SetTimeScale(0.0f);
  StepSeconds(1.0);
  EXPECT_EQ(windObject->GetTransform().Position(), at) << "paused, the wind stands still";
  harness.GetTime().SetTimeScale(1.0f);
  // One second of the delay ran before the pause, and the pause itself must not count. What is
  // left of the delay brings the change of side, and two more seconds at two units a second carry
  // the wind 4 units, from x -10 to -6.
  StepSeconds(wind->_windDelay - 1.0 + 2.0);
  EXPECT_FLOAT_EQ(wind->_windOffsetX, WindScript::kWindDistance);
  EXPECT_NEAR(windObject->GetTransform().Position().x, PlayerXY().x - 10.0f + 4.0f, 0.1f) << "two seconds into its drift across";
  EXPECT_NEAR(windObject->GetTransform().Position().y, PlayerXY().y, 1e-3);
}

TEST_F(GrassAndWindTest, AWindWithNoMouseToFollowSaysSoOnceAndStaysStill) {
  // The mouse itself stays in the scene; without its tag the wind can't find it.
  playerObject->SetTag("Untagged");
  auto* windObject = eng::Prefabs::Instantiate(scene(), "Prefabs/_Mandatory Elements/Wind", nullptr);
  windObject->GetTransform().SetPosition({5, 5, 0});
  StepSeconds(2.0);
  EXPECT_EQ(windObject->GetTransform().Position(), (eng::Vector3{5, 5, 0}));
  EXPECT_EQ(Warnings("no object tagged \"Player\""), 1);
  playerObject->SetTag("Player");
}

} // namespace
