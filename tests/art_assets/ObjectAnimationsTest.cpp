// The maze objects' animator files, played as the game plays them: the trap snaps once on its
// integer parameter and stays shut, food empties over the cat's meal, the balloon bursts and
// switches itself off, the battery crackles and stays spent, the explosion removes itself.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/AnimationLoader.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace {

// Stands in for the objects' components: counts the operations their animations call.
class ObjectOperationsCounter : public eng::Component {
public:
  // Each lambda keeps the name pointer by value. It points to a string literal, so it stays valid
  // after the loop and after this call. The operation's argument is ignored and only the call is
  // counted.
  void Fields(eng::FieldVisitor& f) override {
    for (const char* name : {"DestroyMe", "DeactivateParentContainer", "BatterySparksSound"})
      f.Operation(name, [this, name](std::string_view) { ++calls[name]; });
  }
  // Keyed by operation name. Reading a name that was not called yet inserts it with 0, so tests
  // can ask for a count of zero without a special case.
  std::map<std::string, int> calls;
};
ENG_REGISTER_COMPONENT(ObjectOperationsCounter);

constexpr float kFrame = 1.0f / 60.0f;

// Builds objects whose animators call operations on a counting component in place of the game's
// scripts. DestroyMe and the others therefore change nothing here, and the objects remain for the
// tests to question afterwards.
class ObjectAnimations : public ::testing::Test {
protected:
  void SetUp() override { harness.GetEngine().AddSystem(std::make_unique<eng::AnimationSystem>()); }

  // An object with a picture, the operations counter and an animator playing the given file.
  eng::SceneObject* Animated(const std::string& name, const std::string& file, eng::SceneObject* parent = nullptr) {
    auto* object = harness.GetScene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    object->AddComponent<eng::SpriteRenderer>();
    // The object owns the counter; the map holds a plain pointer to it, valid only as long as the
    // object lives.
    counters[object] = object->AddComponent<ObjectOperationsCounter>();
    if (!file.empty()) {
      auto* animator = new eng::Animator();
      // The path is set before the animator is attached, so the object receives a component that
      // already knows its file.
      animator->controller.path = "Animations/Objects/" + file;
      object->AttachComponent(std::unique_ptr<eng::Component>(animator));
    }
    return object;
  }

  // Truncates and then adds one, so a duration is not cut short: a quotient just under 15 becomes
  // 14 + 1 = 15 steps, an exact 15 becomes 16. Runs may thus last a frame longer than asked, and
  // the tests pick times that leave room for it.
  void Run(float seconds) { harness.Step(static_cast<int>(seconds / kFrame) + 1); }
  static const std::string& Picture(eng::SceneObject* o) { return o->GetComponent<eng::SpriteRenderer>()->Sprite().path; }
  // Meant for objects made by Animated. The map's operator[] would insert a null counter for
  // another object, and that pointer is used at once.
  int Calls(eng::SceneObject* o, const std::string& op) { return counters[o]->calls[op]; }

  eng::Harness harness{kFrame};
  std::map<eng::SceneObject*, ObjectOperationsCounter*> counters;
};

TEST_F(ObjectAnimations, TheTrapSnapsOnceWhenItsParameterTurnsOneAndStaysShut) {
  auto* trap = Animated("Mouse Trap", "Mouse Trap");
  auto* animator = trap->GetComponent<eng::Animator>();
  // A second without touching the parameter shows that the trap does not snap by itself.
  Run(1.0f);
  EXPECT_EQ(animator->CurrentStateName(), "Trap Open");
  EXPECT_EQ(Picture(trap), "Sprites/Objects/Mouse Trap Open");
  animator->SetInteger("trap_anim_nr", 1);
  // One frame is enough for the new parameter value to take the trap out of its open state.
  harness.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Trap Snap");
  EXPECT_EQ(Picture(trap).rfind("Sprites/Objects/Mouse Trap Snap ", 0), 0u) << Picture(trap);
  Run(0.5f);
  EXPECT_EQ(animator->CurrentStateName(), "Trap Closed");
  EXPECT_EQ(Picture(trap), "Sprites/Objects/Mouse Trap Closed");
  // The parameter goes back to 0 for one whole frame and then to 1 again, so the animator sees a
  // fresh change. A way from the closed state back to the open one would show up here as a second
  // snap.
  animator->SetInteger("trap_anim_nr", 0);
  harness.Step();
  animator->SetInteger("trap_anim_nr", 1);
  Run(1.0f);
  EXPECT_EQ(animator->CurrentStateName(), "Trap Closed") << "a shut trap does not snap again";
}

TEST_F(ObjectAnimations, FoodAndDrinkEmptyOverTheCatsMealThenShowTheEmptyDish) {
  // Pairs each dish with the picture left when it is empty. The three foods share one plate, while
  // each drink has a vessel of its own, so the name cannot be derived from the dish.
  const std::vector<std::pair<std::string, std::string>> dishes = {
      {"Food Sausage", "Plate Empty"}, {"Food Fish", "Plate Empty"}, {"Food Sandwich", "Plate Empty"},
      {"Liquid Milk", "Saucer Empty"}, {"Liquid Water", "Bowl Empty"}, {"Liquid Tea", "Cup Empty"}};
  for (const auto& [dish, empty] : dishes) {
    const auto controller = eng::AnimationLoader::Load("Animations/Objects/" + dish);
    EXPECT_EQ(controller->defaultState, "Anim_1 Full") << dish;
    const auto* consuming = controller->Find("Anim_2 Consuming");
    ASSERT_NE(consuming, nullptr) << dish;
    EXPECT_FALSE(consuming->loop) << dish;
    EXPECT_NEAR(consuming->length, 24.0f, 0.1f) << dish << ": the cat eats or drinks for 24 s";
    auto* object = Animated(dish, dish);
    auto* animator = object->GetComponent<eng::Animator>();
    harness.Step();
    EXPECT_EQ(Picture(object), "Sprites/Objects/" + dish) << dish;
    animator->Play("Anim_2 Consuming");
    // Six seconds beyond the 24 s state. As it does not loop, it must stand on its last picture
    // and not wrap round to the first or move on to the empty dish by itself.
    Run(30.0f);
    EXPECT_EQ(Picture(object), "Sprites/Objects/" + dish + " Consuming 7") << dish << ": the last bite holds";
    // The empty dish appears only when this state is played, since the run above ends with the
    // last bite still showing.
    animator->Play("Anim_3 Empty");
    harness.Step();
    EXPECT_EQ(Picture(object), "Sprites/Objects/" + empty) << dish;
  }
}

TEST_F(ObjectAnimations, TheBurstingBalloonHidesItsShadowsAndSwitchesItselfOffOnce) {
  auto* container = Animated("Type B -D- Baloon Container", "Baloon Container");
  // The balloon and both shadows have no animator. The container's file drives them as its
  // children, so their names and their place under the container are part of what is tested.
  auto* balloon = Animated("Type B -D- Baloon", "", container);
  auto* top = Animated("Shadow Top", "", container);
  auto* bottom = Animated("Shadow Bottom", "", container);
  harness.Step();
  EXPECT_EQ(Picture(balloon).rfind("Sprites/Objects/Baloon Idle ", 0), 0u) << Picture(balloon);
  container->GetComponent<eng::Animator>()->Play("BaloonExploding Animation");
  // Early in the burst the shadows must be gone while the balloon is still active and showing its
  // exploding pictures.
  Run(0.25f);
  EXPECT_TRUE(balloon->ActiveSelf());
  EXPECT_FALSE(top->ActiveSelf());
  EXPECT_FALSE(bottom->ActiveSelf());
  EXPECT_EQ(Picture(balloon).rfind("Sprites/Objects/Baloon Exploding ", 0), 0u) << Picture(balloon);
  // Running well past the end also shows that the operation is not called again on later frames,
  // as the count below must be exactly 1.
  Run(1.0f);
  EXPECT_FALSE(balloon->ActiveSelf());
  // The call goes to the balloon, whose script switches its container off.
  EXPECT_EQ(Calls(balloon, "DeactivateParentContainer"), 1);
  EXPECT_EQ(Calls(container, "DeactivateParentContainer"), 0);
}

TEST_F(ObjectAnimations, TheDrainedBatteryCracklesTwiceAndStaysSpent) {
  auto* battery = Animated("Type B -D- Battery", "Battery");
  auto* animator = battery->GetComponent<eng::Animator>();
  harness.Step();
  EXPECT_EQ(Picture(battery), "Sprites/Objects/Battery");
  animator->Play("BatteryEmpty Animation");
  Run(3.0f);
  // Counts add up over the test and are not reset, so the discharge below, which crackles once, is
  // expected to bring this 2 to 3.
  EXPECT_EQ(Calls(battery, "BatterySparksSound"), 2);
  EXPECT_EQ(animator->CurrentStateName(), "BatterySpent Animation");
  EXPECT_EQ(Picture(battery), "Sprites/Objects/Battery Spent");
  animator->Play("BatteryDischargeOnPlayer Animation");
  Run(1.0f);
  EXPECT_EQ(Calls(battery, "BatterySparksSound"), 3);
}

// Both objects share one scene and one clock, so the effect plays through while the spider is
// biting. The effect is still there to be asked because the counter records DestroyMe without
// removing anything.
TEST_F(ObjectAnimations, TheExplosionRemovesItselfAtItsEndAndTheSpiderBitesOnceAndWaitsAgain) {
  auto* effect = Animated("Effect Explossion Variant 1", "Effect Explossion");
  auto* spider = Animated("Stopper Body", "Stopper");
  harness.Step();
  EXPECT_EQ(effect->GetComponent<eng::Animator>()->CurrentStateName(), "EffectVariant_1 Animation");
  EXPECT_EQ(spider->GetComponent<eng::Animator>()->CurrentStateName(), "Spider_Idle");
  spider->GetComponent<eng::Animator>()->Play("Spider_Action");
  Run(0.3f);
  EXPECT_EQ(Picture(spider).rfind("Sprites/Objects/Spider Action ", 0), 0u) << Picture(spider);
  // Gives the spider time to return to idle unprompted and the effect time to finish. A looping
  // explosion could call DestroyMe more than once by then.
  Run(2.0f);
  EXPECT_EQ(Calls(effect, "DestroyMe"), 1);
  EXPECT_EQ(spider->GetComponent<eng::Animator>()->CurrentStateName(), "Spider_Idle");
}

// The objects roll, turn and are pushed about, so no picture may be cut off by its canvas.
TEST(ObjectPictures, EveryObjectPictureFitsInsideItsCanvas) {
  // Reads the pictures from the build folder, so they must have been generated before this test
  // runs. Subfolders are not entered.
  const auto folder = std::filesystem::path(CRUMBTRAIL_BINARY_DIR) / "assets" / "Sprites" / "Objects";
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".png") continue;
    ++pictures;
    // The deleter frees the surface on every way out, including the early return of the assertion
    // below when the load gave null.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(entry.path().c_str()), SDL_FreeSurface);
    ASSERT_TRUE(loaded) << entry.path();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    // In RGBA32 the bytes lie in memory as red, green, blue, alpha on any byte order, hence the +
    // 3. Rows are stepped by pitch, which may exceed 4 * w: with a pitch of 48, pixel (2, 1) has
    // its alpha at 48 + 8 + 3 = 59.
    auto alpha = [&s](int x, int y) { return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
    int edge = 0;
    // Takes the strongest alpha on the top and bottom rows; the next loop adds the left and right
    // columns. A picture touching its border at a single pixel is thus enough to raise the value.
    for (int x = 0; x < s->w; ++x) edge = std::max({edge, int(alpha(x, 0)), int(alpha(x, s->h - 1))});
    for (int y = 0; y < s->h; ++y) edge = std::max({edge, int(alpha(0, y)), int(alpha(s->w - 1, y))});
    // A faint rim is let through: alpha 8 of 255 passes, 9 fails.
    EXPECT_LE(edge, 8) << entry.path().filename() << " is cut off at its edge";
  }
  // Guards against a pass without work: with an empty folder the loop would check nothing and no
  // other expectation would fail.
  EXPECT_GT(pictures, 40);
}

}  // namespace
