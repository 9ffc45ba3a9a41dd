// Once a level is up and running, a frame of the engine (input, fixed steps with trigger events,
// logic, drawing the world and the interface) takes no memory from the heap: every list it fills
// keeps its room from the frame before. Counted with a replaced global allocator.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteIndex.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "render/TestPictures.h"

// Under AddressSanitizer the sanitizer owns the allocator: nothing is counted there.
#if defined(__SANITIZE_ADDRESS__)
#define CRUMBTRAIL_COUNTING_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CRUMBTRAIL_COUNTING_ALLOCATOR 0
#endif
#endif
#ifndef CRUMBTRAIL_COUNTING_ALLOCATOR
#define CRUMBTRAIL_COUNTING_ALLOCATOR 1
#endif

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

} // namespace

#if CRUMBTRAIL_COUNTING_ALLOCATOR

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

// Runs round a circle: a mouse on its way, moved by its transform each frame.
class Runner : public eng::Component {
public:
  void Update() override {
    angle += 0.05f;
    GetTransform().SetPosition({centre.x + 3.0f * std::cos(angle), centre.y + 3.0f * std::sin(angle), 0.0f});
  }
  eng::Vector2 centre;
  float angle = 0.0f;
};

// Hears every trigger event and does nothing with it.
class Listener : public eng::Component {
public:
  void OnTriggerEnter(eng::Collider&) override { ++heard; }
  void OnTriggerStay(eng::Collider&) override { ++heard; }
  void OnTriggerExit(eng::Collider&) override { ++heard; }
  static inline long heard = 0;
};

class SteadyFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    rendertest::WritePicture(assets, "Pics/Tile", 128, 128, {0.4f, 0.3f, 0.2f, 1});
    rendertest::WritePicture(assets, "Pics/Mouse", 64, 64, {0.8f, 0.8f, 0.8f, 1});
    eng::Engine& engine = harness.GetEngine();
    eng::Screen::SetSize(540, 960);
    engine.AddSystem(std::make_unique<eng::RenderSystem>(std::make_unique<eng::NullRenderer>(eng::Vector2{540, 960}),
                                                         nullptr, false));
    engine.AddSystem(std::make_unique<eng::UiSystem>(engine));
    engine.AddSystem(std::make_unique<eng::PhysicsSystem>());
    eng::Scene& scene = harness.GetScene();
    auto* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<eng::Camera>();
    // A floor of tiles larger than the view, walls round it and trigger tiles along a row.
    eng::SceneObject* level = scene.CreateObject("Level");
    for (int x = -20; x <= 20; ++x)
      for (int y = -20; y <= 20; ++y) {
        auto* tile = scene.CreateObject("Tile", &level->GetTransform());
        tile->GetTransform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 1.0f});
        tile->AddComponent<eng::SpriteRenderer>()->SetSprite("Pics/Tile");
        bool edge = std::abs(x) == 20 || std::abs(y) == 20;
        if (edge) tile->AddComponent<eng::BoxCollider>();
        if (y == 0 && !edge) tile->AddComponent<eng::BoxCollider>()->SetTrigger(true);
      }
    for (int i = 0; i < 4; ++i) {
      auto* mouse = scene.CreateObject("Mouse");
      auto* runner = mouse->AddComponent<Runner>();
      runner->centre = {static_cast<float>(i * 2 - 3), 0.0f};
      runner->angle = static_cast<float>(i);
      mouse->AddComponent<eng::SpriteRenderer>()->SetSprite("Pics/Mouse");
      mouse->AddComponent<eng::RigidBody>()->SetBodyType(eng::RigidBodyType::Kinematic);
      mouse->AddComponent<eng::CircleCollider>()->SetRadius(0.3f);
      mouse->AddComponent<Listener>();
    }
    // An interface: a canvas with a few boxes.
    auto* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    for (int i = 0; i < 5; ++i) {
      auto* box = scene.CreateObject("Box", &canvas->GetTransform());
      auto* rect = box->AddComponent<eng::RectTransform>();
      rect->SetSizeDelta({100, 50});
      rect->SetAnchoredPosition({0, static_cast<float>(i * 60)});
      box->AddComponent<eng::Image>();
    }
  }
  void TearDown() override { eng::Screen::Reset(); }

  long AllocationsOver(int frames) {
    allocations = 0;
    counting = true;
    harness.Step(frames);
    counting = false;
    return allocations.load();
  }

  testsupport::TempAssets assets;
  eng::Harness harness;
};

TEST_F(SteadyFrameTest, ARunningLevelsFramesTakeNothingFromTheHeap) {
  if (!CRUMBTRAIL_COUNTING_ALLOCATOR) GTEST_SKIP() << "the address sanitizer owns the allocator";
  harness.Step(240); // long enough for every list to have grown to its size
  Listener::heard = 0;
  EXPECT_EQ(AllocationsOver(120), 0);
  EXPECT_GT(Listener::heard, 0) << "the mice cross trigger tiles while counted";
  const eng::SpriteIndex& index = eng::SpriteRenderer::Index(harness.GetScene());
  EXPECT_EQ(index.Count(), 41u * 41u + 4u);
  EXPECT_EQ(index.MovingCount(), 4u) << "the floor has settled into the grid; the mice move";
  EXPECT_GT(index.Shown().size(), 4u);
  EXPECT_LT(index.Shown().size(), 41u * 41u) << "tiles out of view are not shown";
}

} // namespace
