#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestPictures.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"

namespace rendertest {

// A scene drawn through a null renderer that keeps each frame's draw calls, seen by a main camera
// at the origin on a 540 x 960 screen, with pictures written to temp assets.
class NullDrawingFixture : public ::testing::Test {
protected:
  void SetUp() override {
    auto renderer = std::make_unique<eng::NullRenderer>(eng::Vector2{540, 960});
    null = renderer.get();
    render = harness.GetEngine().AddSystem(std::make_unique<eng::RenderSystem>(std::move(renderer), nullptr, false));
    auto* cameraObject = harness.GetScene().CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<eng::Camera>();
  }

  eng::SpriteRenderer* AddSprite(const std::string& name, const std::string& picture, eng::Vector3 position = {}) {
    auto* o = harness.GetScene().CreateObject(name);
    o->GetTransform().SetPosition(position);
    auto* s = o->AddComponent<eng::SpriteRenderer>();
    s->SetSprite(picture);
    return s;
  }

  testsupport::TempAssets assets;
  eng::Harness harness;
  eng::NullRenderer* null = nullptr;
  eng::RenderSystem* render = nullptr;
  eng::Camera* camera = nullptr;
};

} // namespace rendertest
