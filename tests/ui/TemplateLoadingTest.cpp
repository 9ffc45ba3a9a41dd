/*
 * Loads an interface from scene JSON and checks that layout, field values and button handlers
 * arrive as written. Each test writes the scene to a temporary asset folder and loads it by name;
 * the failing cases first replace one quoted word in the text. A probe component in the scene
 * offers the operation that the button names, and records which object was selected and which
 * argument came along.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "support/TempAssets.h"

namespace {

std::vector<std::string> pressed;

// Stands in for the game's interface controller: one operation that every button calls.
class DispatchProbe : public eng::Component {
public:
  void Fields(eng::FieldVisitor& f) override {
    // Offers the operation under the name that onClick uses in the scene. The selected object is
    // read at the time of the call, so the entry names the button just pressed, or "none" without
    // a selection.
    f.Operation("ExecutePressedButtonsAction", [this](std::string_view argument) {
      eng::SceneObject* selected = GetUi()->SelectedObject();
      pressed.push_back((selected ? selected->Name() : "none") + "|" + std::string(argument));
    });
  }
};
// Lets the loader create the probe from the type name "DispatchProbe" in the scene text.
ENG_REGISTER_COMPONENT(DispatchProbe);

// The slider names its fill by path although the fill appears later in the text, so object
// references can only be resolved once the objects exist. The fill starts with no width; the
// slider's value has to stretch it.
const char* kScene = R"({"objects": [
  {"name": "Canvas UI", "components": [
     {"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 2}, {"type": "DispatchProbe"}],
   "children": [
     {"name": "Button Info", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [40, 40], "sizeDelta": [200, 100]},
        {"type": "Image", "color": "FFCC00FF", "imageType": "Sliced", "border": {"left": 4, "right": 4, "top": 4, "bottom": 4}},
        {"type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1],
         "onClick": [{"target": "Canvas UI", "operation": "ExecutePressedButtonsAction", "argument": "info"}]}],
      "children": [
        {"name": "Caption", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "TextLabel", "text": "Info", "fontSize": 40, "alignment": "Center", "verticalAlignment": "Middle", "bold": true}]}]},
     {"name": "Volume", "components": [
        {"type": "RectTransform", "sizeDelta": [600, 60]},
        {"type": "Image"},
        {"type": "Slider", "minValue": 0, "maxValue": 4, "wholeNumbers": true, "value": 2.6, "fillRect": "Canvas UI/Volume/Fill"}],
      "children": [
        {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}]}]}
   ]}
]})";

class TemplateLoadingTest : public uitest::UiFixture {
protected:
  void SetUp() override { pressed.clear(); }
  testsupport::TempAssets assets;
};

TEST_F(TemplateLoadingTest, AnInterfaceLoadsFromAFileWithItsLayoutAndWiredHandlers) {
  assets.Write("Scenes/UiTest.json", kScene);
  ASSERT_TRUE(harness.LoadScene("UiTest"));
  harness.Step();
  eng::SceneObject* info = harness.GetScene().Find("Canvas UI/Button Info");
  ASSERT_NE(info, nullptr);
  eng::RectF r = info->GetComponent<eng::RectTransform>()->CanvasRect();
  // The lower left corner is the pivot and the scale is 0.5, so 40 units become 20 pixels and a
  // width of 200 becomes 100.
  EXPECT_FLOAT_EQ(r.x, 20.0f);
  EXPECT_FLOAT_EQ(r.w, 100.0f);
  EXPECT_EQ(info->FindChild("Caption")->GetComponent<eng::TextLabel>()->Alignment(), eng::TextAlignment::Center);

  // The middle of the button: it spans 20 to 120 pixels across and 20 to 70 up.
  harness.Tap({70, 45});
  EXPECT_EQ(pressed, (std::vector<std::string>{"Button Info|info"}));

  auto* slider = harness.GetScene().Find("Canvas UI/Volume")->GetComponent<eng::Slider>();
  // 2.6 is rounded to 3 because of wholeNumbers, and 3 of 4 puts the fill's right anchor at 0.75.
  EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
  EXPECT_NEAR(harness.GetScene().Find("Canvas UI/Volume/Fill")->GetComponent<eng::RectTransform>()->AnchorMax().x,
              0.75f, 1e-5f);
}

TEST_F(TemplateLoadingTest, AHandlerWiredToAMissingOperationIsOneErrorLine) {
  std::string scene = kScene;
  // 29 is the length of the name with its two quotes and must change with it. If the text were not
  // found, replace would throw std::out_of_range.
  scene.replace(scene.find("\"ExecutePressedButtonsAction\""), 29, "\"NoSuchOperation\"");
  assets.Write("Scenes/UiTest.json", scene);
  ASSERT_TRUE(harness.LoadScene("UiTest"));
  // The bad wiring is reported during loading, before any press. The scene still loads, and
  // tapping the button does nothing.
  EXPECT_EQ(harness.Logs().Count("Button \"Button Info\": object \"Canvas UI\" has no operation \"NoSuchOperation\""), 1);
  harness.Tap({70, 45});
  EXPECT_TRUE(pressed.empty());
}

TEST_F(TemplateLoadingTest, ABadFieldValueNamesTheFileAndTheField) {
  std::string scene = kScene;
  // "Middle" is accepted for verticalAlignment but not for alignment, so the error has to name the
  // exact field. Unlike a missing operation, a bad value makes the whole load fail.
  scene.replace(scene.find("\"Center\""), 8, "\"Middle\"");
  assets.Write("Scenes/UiTest.json", scene);
  std::string error;
  EXPECT_FALSE(harness.LoadScene("UiTest", &error));
  EXPECT_NE(error.find("TextLabel.alignment"), std::string::npos) << error;
}

} // namespace
