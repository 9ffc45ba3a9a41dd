#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace eng {

class Input;
class SceneObject;
class Slider;
class UiSystem;

// Pressing the interface's buttons without a pointer: while the game asks for it (a panel that
// stops play is up), the arrow keys, a controller's d-pad and Tab (Shift+Tab back) move a ring
// over the buttons and sliders a finger could reach now, and Enter or a controller's A presses the
// button in the ring as a tap at its centre would; left and right move a slider in the ring by a
// tenth of its range (one step of a whole-number slider). The ring shows from the first such key
// until a pointer goes down; a control covered by another panel or the click blocker is out of reach.
class FocusRing {
public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // The button in the ring, or null when the ring is hidden.
  SceneObject* Focused(const UiSystem& ui) const;

  // Reads this frame's keys and acts; pointerWentDown hides the ring.
  void Update(UiSystem& ui, const Input& input, bool pointerWentDown);
  void Draw(const UiSystem& ui, Renderer& renderer) const;
  void Forget();

  // Where a reachable control sits: its object and its rect on the screen (and its slider, if one).
  struct Target {
    SceneObject* object = nullptr;
    RectF screenRect;
    Slider* slider = nullptr;
    Vector2 Centre() const { return {screenRect.x + screenRect.w * 0.5f, screenRect.y + screenRect.h * 0.5f}; }
  };
  // Every control a tap could reach now, in reading order (rows from the top, each from the left).
  static std::vector<Target> Reachable(const UiSystem& ui);
  // The target nearest from `from` in a direction (a unit axis), or none.
  static std::optional<size_t> Nearest(const std::vector<Target>& targets, Vector2 from, Vector2 direction);

private:
  std::optional<size_t> IndexOfFocused(const std::vector<Target>& targets, const UiSystem& ui) const;
  void Move(const std::vector<Target>& targets, std::optional<size_t> at, Vector2 direction);
  void Step(const std::vector<Target>& targets, std::optional<size_t> at, int by);
  static void Nudge(Slider& slider, int direction);

  bool enabled_ = false;
  bool shown_ = false;
  SceneObject* focused_ = nullptr;
  uint64_t focusedSerial_ = 0;
};

} // namespace eng
