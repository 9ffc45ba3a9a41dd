#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

// A headless engine with the interface system on a 540 x 960 screen (half the reference size),
// and helpers that build canvases and rects in code.
class UiFixture : public ::testing::Test {
protected:
  UiFixture() {
    harness.GetInput().Reset();
    eng::Screen::SetSize(540, 960);
    ui = harness.GetEngine().AddSystem(std::make_unique<eng::UiSystem>(harness.GetEngine()));
  }
  ~UiFixture() override {
    harness.GetInput().Reset();
    eng::Screen::Reset();
  }

  eng::SceneObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
    eng::SceneObject* o = harness.GetScene().CreateObject(name);
    o->AddComponent<eng::RectTransform>();
    o->AddComponent<eng::Canvas>()->SetSortOrder(sortOrder);
    ui->LayoutAll();
    return o;
  }
  // A rect under a parent, anchored at anchor (min = max) or stretched between anchorMin and anchorMax.
  eng::RectTransform* MakeRect(eng::SceneObject* parent, const std::string& name, eng::Vector2 anchorMin,
                               eng::Vector2 anchorMax, eng::Vector2 position, eng::Vector2 sizeDelta) {
    eng::SceneObject* o = harness.GetScene().CreateObject(name, &parent->GetTransform());
    auto* rect = o->AddComponent<eng::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
    return rect;
  }
  // A picture-less image (a coloured box) that receives pointers unless told otherwise.
  eng::SceneObject* MakeBox(eng::SceneObject* parent, const std::string& name, eng::Vector2 centre,
                            eng::Vector2 size, bool raycastTarget = true) {
    eng::RectTransform* rect = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    rect->Object().AddComponent<eng::Image>()->SetRaycastTarget(raycastTarget);
    return &rect->Object();
  }
  // A screen point from a point in canvas units measured from the canvas centre (scale 0.5).
  static eng::Vector2 Screen(eng::Vector2 canvasFromCentre) { return {270 + canvasFromCentre.x * 0.5f, 480 + canvasFromCentre.y * 0.5f}; }

  eng::Harness harness;
  eng::UiSystem* ui = nullptr;
};

} // namespace uitest
