/*
 * Tests the slider's value rules and how dragging turns a pixel position into a value. The fixture
 * builds the slider with a fill and a handle beside it, and records each change notification in a
 * list. Tests that look at the fill or the handle must first connect them through
 * UseFillAndHandle, before any step runs.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

namespace {

// A slider 600 canvas units wide (300 pixels on the half-size screen) with a fill and a handle.
class SliderTest : public uitest::UiFixture {
protected:
  SliderTest() {
    eng::SceneObject* object = MakeBox(MakeCanvas("Canvas"), "Joystick Sensitivity", {0, 0}, {600, 60});
    fill = MakeRect(object, "Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0});
    handle = MakeRect(object, "Handle", {0, 0}, {0, 1}, {0, 0}, {40, 0});
    slider = object->AddComponent<eng::Slider>();
    // The value is set before the handler is added, so the list starts empty.
    slider->SetValueWithoutNotify(0.0f);
    slider->AddValueChangedHandler([this](float v) { notified.push_back(v); });
  }
  void UseFillAndHandle() {
    // Wired as a file would: the fields are read before the component wakes.
    struct Wire final : eng::FieldVisitor {
      eng::RectTransform* fill;
      eng::RectTransform* handle;
      void Visit(const char*, int&) override {}
      void Visit(const char*, float&) override {}
      void Visit(const char*, bool&) override {}
      void Visit(const char*, std::string&) override {}
      void Visit(const char*, eng::Vector2&) override {}
      void Visit(const char*, eng::Vector3&) override {}
      void Visit(const char*, eng::Color&) override {}
      void Visit(const char*, eng::ResourceRef&) override {}
      void VisitEnum(const char*, int&, std::span<const char* const>) override {}
      void VisitArray(const char*, eng::ArrayAccess&) override {}
      void VisitRecord(const char*, const std::function<void(eng::FieldVisitor&)>&) override {}
      // Fields offers each object reference by name, and assign stores the object in the slider. A
      // reference called anything but fillRect receives the handle. The empty overrides above
      // leave the other fields as they are.
      void VisitObjectRef(const char* name, eng::ObjectRefBinding b) override {
        b.assign(&(std::string(name) == "fillRect" ? fill : handle)->Object());
      }
    } wire;
    wire.fill = fill;
    wire.handle = handle;
    slider->Fields(wire);
  }
  eng::RectTransform* fill;
  eng::RectTransform* handle;
  eng::Slider* slider;
  std::vector<float> notified;
};

TEST_F(SliderTest, SettingNotifiesOnceAndSettingWithoutNotifyingIsSilent) {
  slider->SetValue(0.25f);
  // Setting the value it already has is no change, so the list still holds one entry.
  slider->SetValue(0.25f);
  slider->SetValueWithoutNotify(0.75f);
  EXPECT_EQ(notified, (std::vector<float>{0.25f}));
  EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
}

TEST_F(SliderTest, ValuesStayInRangeAndWholeNumbersRound) {
  slider->SetRange(0.0f, 2.0f);
  slider->SetWholeNumbers(true);
  struct Case { float set; float expected; };
  // Rounding goes to the nearest whole number and the range caps the rest: 1.6 becomes 2, -3
  // becomes 0 and 7 becomes 2.
  for (Case c : {Case{1.4f, 1.0f}, Case{1.6f, 2.0f}, Case{-3.0f, 0.0f}, Case{7.0f, 2.0f}}) {
    slider->SetValueWithoutNotify(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.set;
  }
}

TEST_F(SliderTest, DraggingMovesTheValueTheFillAndTheHandle) {
  UseFillAndHandle();
  slider->SetRange(0.0f, 10.0f);
  notified.clear();
  // The slider spans 120..420 pixels across; press at its quarter, drag to three quarters.
  harness.Drag({195, 480}, {345, 480}, 3);
  EXPECT_NEAR(slider->Value(), 7.5f, 1e-3f);
  ASSERT_FALSE(notified.empty());
  // The press alone already moves the value: (195 - 120) / 300 = 0.25 of a range of 10 gives 2.5,
  // before the drag goes on to 7.5.
  EXPECT_NEAR(notified.front(), 2.5f, 1e-3f);
  EXPECT_NEAR(fill->AnchorMax().x, 0.75f, 1e-4f);
  // The handle is centred on the value's position: 120 + 0.75 * 300 = 345 pixels.
  EXPECT_NEAR(handle->CanvasRect().x + handle->CanvasRect().w / 2, 345.0f, 0.01f);
}

TEST_F(SliderTest, WholeNumberSliderSnapsWhileDragged) {
  slider->SetRange(0.0f, 1.0f);
  slider->SetWholeNumbers(true);
  notified.clear();
  harness.Drag({150, 480}, {400, 480}, 5);
  // The press at 150 is a tenth of the way, which rounds to the 0 already set and notifies nobody.
  // The value flips to 1 once past the middle at 270 pixels and stays there, so there is one
  // notification.
  EXPECT_EQ(notified, (std::vector<float>{1.0f}));
}

} // namespace
