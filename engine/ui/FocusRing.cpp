/*
 * Lets keys and gamepad buttons move a focus ring over the buttons and sliders of screen canvases
 * and operate them. Update gathers the reachable controls afresh, finds the focused one among
 * them, and then clicks, nudges a slider or moves the focus through Step or Move. The focus is
 * held as an object pointer plus its serial, and it counts only while that object is still in the
 * reachable list. Draw goes through the same check, so a control that was closed or covered gets
 * no ring.
 */
#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

// Buttons whose centres differ by less than this many pixels in height share a row.
constexpr float kRowTolerance = 4.0f;
// Sideways distance counts this much more than distance along the way asked for, so Down picks
// the button below rather than a nearer one off to the side.
constexpr float kSidewaysWeight = 2.0f;

// The walk goes on to the top, so with nested canvases the outermost one decides. Null means no
// canvas or one standing in the world.
const Canvas* ScreenCanvasOf(const SceneObject& o) {
  const Canvas* found = nullptr;
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (const auto* c = t->Object().GetComponent<Canvas>()) found = c;
  return found && found->RenderMode() == CanvasRenderMode::ScreenSpace ? found : nullptr;
}

// Top to bottom, then left to right, with y growing upwards: centres at heights 500 and 498 share
// a row and go by x, while 500 comes before 490.
bool ReadingOrder(const FocusRing::Target& a, const FocusRing::Target& b) {
  Vector2 ca = a.Centre(), cb = b.Centre();
  if (std::fabs(ca.y - cb.y) >= kRowTolerance) return ca.y > cb.y;
  return ca.x < cb.x;
}

bool AnyKeyDown(const Input& input, std::initializer_list<Key> keys) {
  return std::any_of(keys.begin(), keys.end(), [&](Key k) { return input.GetKeyDown(k); });
}

} // namespace

void FocusRing::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // shown_ is left as it was, so a ring that was up returns on the first target at an Update after
  // enabling, unless a pointer press hides it.
  if (!on) focused_ = nullptr;
}

void FocusRing::Forget() {
  shown_ = false;
  focused_ = nullptr;
}

std::vector<FocusRing::Target> FocusRing::Reachable(const UiSystem& ui) {
  std::vector<Target> targets;
  auto consider = [&](Component& control, bool interactable, Slider* slider) {
    SceneObject& o = control.Object();
    RectTransform* rect = o.GetComponent<RectTransform>();
    if (!control.IsActiveAndEnabled() || !interactable || !rect || !rect->IsLaidOut() || !ScreenCanvasOf(o)) return;
    Target target{&o, rect->CanvasRect(), slider};
    if (target.screenRect.w <= 0.0f || target.screenRect.h <= 0.0f) return;
    // Only what a tap at the centre would reach: not a control under another panel or the blocker.
    if (ui.HandlerObjectAt(target.Centre()) != &o) return;
    targets.push_back(target);
  };
  const Scene& scene = ui.GetScene();
  for (Button* button : scene.FindObjectsOfType<Button>()) consider(*button, button->Interactable(), nullptr);
  for (Slider* slider : scene.FindObjectsOfType<Slider>()) consider(*slider, slider->Interactable(), slider);
  // This order is the Tab order, and its first entry is where the ring starts.
  std::stable_sort(targets.begin(), targets.end(), ReadingOrder);
  return targets;
}

void FocusRing::Nudge(Slider& slider, int direction) {
  // Sliders with fractions move by a tenth of their range: 0 to 5 goes in steps of 0.5.
  float step = slider.WholeNumbers() ? 1.0f : (slider.MaxValue() - slider.MinValue()) / 10.0f;
  slider.SetValue(slider.Value() + step * static_cast<float>(direction));
}

// Scores each target by distance along the direction plus twice the distance to the side, lowest
// wins. Going down from (0, 0), a button at (0, -100) scores 100 and beats a nearer one at (60,
// -50), which scores 50 + 2 * 60 = 170.
std::optional<size_t> FocusRing::Nearest(const std::vector<Target>& targets, Vector2 from, Vector2 direction) {
  std::optional<size_t> best;
  float bestScore = 0.0f;
  for (size_t i = 0; i < targets.size(); ++i) {
    Vector2 delta = targets[i].Centre() - from;
    float along = delta.x * direction.x + delta.y * direction.y;
    // Drops targets behind or level with the start, which includes the focused control itself.
    if (along < 1.0f) continue;
    float sideways = std::fabs(delta.x * direction.y - delta.y * direction.x);
    float score = along + kSidewaysWeight * sideways;
    if (!best || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

// The address is compared with live targets before focused_ is followed, so a pointer to a
// destroyed object is not read. The serial then tells apart a new object that took the same
// address.
std::optional<size_t> FocusRing::IndexOfFocused(const std::vector<Target>& targets, const UiSystem&) const {
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i].object == focused_ && focused_->Serial() == focusedSerial_) return i;
  return std::nullopt;
}

SceneObject* FocusRing::Focused(const UiSystem& ui) const {
  if (!enabled_ || !shown_ || !focused_) return nullptr;
  std::vector<Target> targets = Reachable(ui);
  std::optional<size_t> at = IndexOfFocused(targets, ui);
  return at ? targets[*at].object : nullptr;
}

void FocusRing::Update(UiSystem& ui, const Input& input, bool pointerWentDown) {
  if (!enabled_) return;
  // Using the pointer hides the ring until the next key, and keys pressed in this same frame are
  // ignored.
  if (pointerWentDown) {
    Forget();
    return;
  }
  bool up = AnyKeyDown(input, {Key::Up, Key::PadUp}), down = AnyKeyDown(input, {Key::Down, Key::PadDown});
  bool left = AnyKeyDown(input, {Key::Left, Key::PadLeft}), right = AnyKeyDown(input, {Key::Right, Key::PadRight});
  bool tab = input.GetKeyDown(Key::Tab), press = AnyKeyDown(input, {Key::Enter, Key::PadA});
  bool anyKey = up || down || left || right || tab || press;
  // With the ring hidden and no key down, the search through the scene is skipped.
  if (!shown_ && !anyKey) return;

  std::vector<Target> targets = Reachable(ui);
  std::optional<size_t> at = IndexOfFocused(targets, ui);
  if (!at) focused_ = nullptr;
  if (!anyKey) {
    // The panel under the ring changed (closed, or another one opened over it): the ring moves
    // to the first button of what is up now, so the keys never act on nothing.
    if (!focused_ && !targets.empty()) Step(targets, std::nullopt, 1);
    return;
  }
  bool firstKey = !shown_ || !at;
  // Set even when there is nothing to focus, so the ring appears by itself once a panel with
  // targets opens.
  shown_ = true;
  if (targets.empty()) return;
  if (firstKey) {
    // The first key only shows where the ring is.
    Step(targets, std::nullopt, 1);
    return;
  }
  const Target& current = targets[*at];
  // Pressing is handled before any movement, so it wins when both arrive in one frame. On a slider
  // it does nothing.
  if (press) {
    if (!current.slider) ui.ClickAt(current.Centre());
    return;
  }
  // Left and right change the slider's value, so only up, down and Tab lead away from it.
  if (current.slider && (left || right)) {
    Nudge(*current.slider, right ? 1 : -1);
    return;
  }
  bool back = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
  if (tab) Step(targets, at, back ? -1 : 1);
  else if (up) Move(targets, at, {0, 1});
  else if (down) Move(targets, at, {0, -1});
  else if (left) Move(targets, at, {-1, 0});
  else Move(targets, at, {1, 0});
}

// Needs a valid index in at. With no target that way, the focus stays where it is.
void FocusRing::Move(const std::vector<Target>& targets, std::optional<size_t> at, Vector2 direction) {
  if (std::optional<size_t> next = Nearest(targets, targets[*at].Centre(), direction)) {
    focused_ = targets[*next].object;
    focusedSerial_ = focused_->Serial();
  }
}

void FocusRing::Step(const std::vector<Target>& targets, std::optional<size_t> at, int by) {
  long n = static_cast<long>(targets.size());
  // Adding n keeps the remainder from going negative: with 5 targets, stepping back from 0 gives
  // (0 - 1 + 5) % 5 = 4. Without a start the first target is taken. The list must not be empty,
  // which the callers check.
  long index = at ? (static_cast<long>(*at) + by + n) % n : 0;
  focused_ = targets[static_cast<size_t>(index)].object;
  focusedSerial_ = focused_->Serial();
}

void FocusRing::Draw(const UiSystem& ui, Renderer& renderer) const {
  SceneObject* focused = Focused(ui);
  if (!focused) return;
  // Reachable admits only objects with a RectTransform, so the pointer is not null here.
  RectF r = focused->GetComponent<RectTransform>()->CanvasRect();
  // A dark edge under a bright one reads on the orange, cream and dark panels alike.
  float scale = Canvas::ScaleFor(renderer.OutputSize(), {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
  // Widths follow the window: 10 and 3 pixels at scale 1, 5 and 2 at scale 0.5. The lower limits
  // keep both bands visible in a tiny window.
  float bright = std::max(2.0f, std::round(10.0f * scale));
  float dark = std::max(1.0f, std::round(3.0f * scale));
  // Draws a hollow frame that starts gap pixels outside the control. The side bars stop short of
  // the top and bottom ones, so corners are not painted twice.
  auto frame = [&](float gap, float width, Color color) {
    RectF o{r.x - gap - width, r.y - gap - width, r.w + 2 * (gap + width), r.h + 2 * (gap + width)};
    renderer.FillRect({o.x, o.y, o.w, width}, color);
    renderer.FillRect({o.x, o.y + o.h - width, o.w, width}, color);
    renderer.FillRect({o.x, o.y + width, width, o.h - 2 * width}, color);
    renderer.FillRect({o.x + o.w - width, o.y + width, width, o.h - 2 * width}, color);
  };
  // At scale 1 the bright band covers 3 to 13 pixels out from the control, with dark bands at 0 to
  // 3 and 13 to 16.
  frame(dark, bright, {1.0f, 0.84f, 0.2f, 1.0f});
  frame(0.0f, dark, {0.23f, 0.13f, 0.05f, 1.0f});
  frame(dark + bright, dark, {0.23f, 0.13f, 0.05f, 1.0f});
}

} // namespace eng
