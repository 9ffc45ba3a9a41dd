/*
 * Checks which object a touch reaches and which events it then gets. Probes attached to boxes
 * append "name:event" to a shared journal, the harness plays touches, and the tests compare the
 * whole journal, so a missing, extra or reordered event fails. Positions are given in canvas units
 * from the centre and turned into pixels by the fixture's Screen helper.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"

namespace {

// Shared by the probes of a test and outliving each test, so SetUp has to empty it.
std::vector<std::string> journal;

// Writes each pointer event with its object's name; arms on down, as the joystick's touch field does.
class PointerProbe : public eng::Component, public eng::PointerHandler {
public:
  void OnPointerDown(const eng::PointerEvent&) override { Note("down"); armedFrame = GetTime().FrameCount(); }
  void OnPointerUp(const eng::PointerEvent&) override { Note("up"); }
  void OnPointerClick(const eng::PointerEvent&) override { Note("click"); }
  void OnPointerExit(const eng::PointerEvent&) override { Note("exit"); }
  void Update() override {
    // True only if the press was delivered before this Update ran within the same frame; a press
    // handled after Update would carry a frame number that the next Update no longer matches.
    if (armedFrame == GetTime().FrameCount()) sawArmingInSameFrame = true;
  }
  void Note(const char* what) { journal.push_back(Name() + ":" + what); }
  // Starts at -1 so that Update does not take an untouched probe for an armed one in frame 0.
  int64_t armedFrame = -1;
  bool sawArmingInSameFrame = false;
};

class PointerEventsTest : public uitest::UiFixture {
protected:
  void SetUp() override { journal.clear(); }
  PointerProbe* Probe(eng::SceneObject* o) { return o->AddComponent<PointerProbe>(); }
};

TEST_F(PointerEventsTest, TheTopmostTargetUnderThePointerGetsTheEvents) {
  // Later siblings, children over parents and higher canvases are on top.
  eng::SceneObject* low = MakeCanvas("Low", 0);
  eng::SceneObject* high = MakeCanvas("High", 5);
  // HighBox is created before UnderHigh, so only the canvas sort order, 5 against 0, can put it on
  // top.
  Probe(MakeBox(high, "HighBox", {-300, 0}, {200, 200}));
  Probe(MakeBox(low, "UnderHigh", {-300, 0}, {200, 200}));
  eng::SceneObject* first = MakeBox(low, "First", {300, 0}, {200, 200});
  Probe(first);
  Probe(MakeBox(low, "Second", {300, 0}, {200, 200}));
  eng::SceneObject* parent = MakeBox(low, "Parent", {0, 600}, {400, 400});
  Probe(parent);
  Probe(MakeBox(parent, "Child", {0, 0}, {100, 100}));

  struct Case { eng::Vector2 at; const char* expected; };
  // The child covers 50 units either side of its parent's centre and the parent 200, so a tap 150
  // to the right misses the child and lands on the parent.
  for (const Case& c : {Case{{-300, 0}, "HighBox"}, Case{{300, 0}, "Second"}, Case{{0, 600}, "Child"},
                        Case{{150, 600}, "Parent"}}) {
    journal.clear();
    harness.Tap(Screen(c.at));
    std::string name = c.expected;
    // A lifted touch no longer points at anything, which is why a complete tap ends with an exit
    // after the click.
    EXPECT_EQ(journal, (std::vector<std::string>{name + ":down", name + ":up", name + ":click", name + ":exit"}))
        << "at " << c.at.x << "," << c.at.y;
  }
}

// Hidden, Glass and NoGraphic are later siblings covering the same area as Under, so each would
// take the tap if it counted as a target. They drop out for different reasons: inactive,
// raycasting switched off, and no image at all.
TEST_F(PointerEventsTest, InactiveAndNonTargetObjectsLetPointersThrough) {
  eng::SceneObject* canvas = MakeCanvas("Canvas");
  Probe(MakeBox(canvas, "Under", {0, 0}, {300, 300}));
  eng::SceneObject* hidden = MakeBox(canvas, "Hidden", {0, 0}, {300, 300});
  Probe(hidden);
  hidden->SetActive(false);
  Probe(MakeBox(canvas, "Glass", {0, 0}, {300, 300}, /*raycastTarget=*/false));
  eng::SceneObject* plain = harness.GetScene().CreateObject("NoGraphic", &canvas->GetTransform());
  plain->AddComponent<eng::RectTransform>()->SetSizeDelta({300, 300});
  Probe(plain);

  harness.Tap(Screen({0, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"Under:down", "Under:up", "Under:click", "Under:exit"}));
  EXPECT_TRUE(ui->IsPointerOverTarget(Screen({0, 0})));
  EXPECT_FALSE(ui->IsPointerOverTarget(Screen({400, 400})));
}

TEST_F(PointerEventsTest, AFullScreenBlockerSwallowsEverythingUnderIt) {
  eng::SceneObject* canvas = MakeCanvas("Canvas");
  eng::SceneObject* button = MakeBox(canvas, "Button Pause", {0, 0}, {300, 300});
  int clicks = 0;
  button->AddComponent<eng::Button>()->AddClickHandler([&](eng::SceneObject&) { ++clicks; });
  // Anchors from 0 to 1 with no size delta make the rect exactly as large as the canvas. Its fully
  // transparent colour does not stop it from taking pointers.
  eng::RectTransform* blocker = MakeRect(canvas, "Inactive Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  blocker->Object().AddComponent<eng::Image>()->SetColor(eng::Color::Clear());

  harness.Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui->TargetAt(Screen({0, 0})), &blocker->Object());

  // Tapping the same spot again shows that the blocker alone held the button back.
  blocker->Object().SetActive(false);
  harness.Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, AComponentArmedOnPointerDownSeesItInTheSameFrame) {
  PointerProbe* probe = Probe(MakeBox(MakeCanvas("Canvas"), "Field", {0, 0}, {300, 300}));
  harness.PressTouch(Screen({0, 0}));
  harness.Step();
  EXPECT_TRUE(probe->sawArmingInSameFrame);
}

TEST_F(PointerEventsTest, ReleasingElsewhereIsNoClickAndLeavingIsAnExit) {
  eng::SceneObject* canvas = MakeCanvas("Canvas");
  Probe(MakeBox(canvas, "A", {-300, 0}, {200, 200}));
  Probe(MakeBox(canvas, "B", {300, 0}, {200, 200}));
  harness.Drag(Screen({-300, 0}), Screen({300, 0}), 4);
  // The up goes to A, where the press began, even though the touch is over B by then. B never saw
  // a down, so it gets no up or click, only the exit when the touch lifts.
  EXPECT_EQ(journal, (std::vector<std::string>{"A:down", "A:exit", "A:up", "B:exit"}));
}

TEST_F(PointerEventsTest, SwitchingTheTargetOffUnderAHeldPointerIsAnExitAndNoClick) {
  eng::SceneObject* field = MakeBox(MakeCanvas("Canvas"), "Field", {0, 0}, {300, 300});
  Probe(field);
  harness.PressTouch(Screen({0, 0}));
  harness.Step();
  field->SetActive(false);
  harness.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Field:down", "Field:exit"}));
  // The object is active and under the finger again when the touch lifts, yet nothing more is
  // written: switching it off ended the press for good.
  field->SetActive(true);
  harness.ReleaseTouch(Screen({0, 0}));
  harness.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Field:down", "Field:exit"}));
}

TEST_F(PointerEventsTest, EachFingerHasItsOwnTarget) {
  eng::SceneObject* canvas = MakeCanvas("Canvas");
  Probe(MakeBox(canvas, "Left", {-300, 0}, {200, 200}));
  Probe(MakeBox(canvas, "Right", {300, 0}, {200, 200}));
  // The last argument tells the fingers apart. They are lifted in the opposite order to the
  // presses, so a single shared press target would give the wrong names.
  harness.PressTouch(Screen({-300, 0}), 0);
  harness.PressTouch(Screen({300, 0}), 1);
  harness.Step();
  harness.ReleaseTouch(Screen({300, 0}), 1);
  harness.Step();
  harness.ReleaseTouch(Screen({-300, 0}), 0);
  harness.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Left:down", "Right:down", "Right:up", "Right:click", "Right:exit",
                                               "Left:up", "Left:click", "Left:exit"}));
}

} // namespace
