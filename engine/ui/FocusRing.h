#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace eng {

class Input;
class SceneObject;
class UiSystem;

// Pressing the interface's buttons without a pointer: while the game asks for it (a panel that
// stops play is up), the arrow keys, a controller's d-pad and Tab (Shift+Tab back) move a ring
// over the buttons a finger could press now, and Enter or a controller's A presses the one in the
// ring as a tap at its centre would. The ring shows from the first such key until a pointer goes
// down; a button covered by another panel or the click blocker cannot be reached.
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

  // Where a reachable button sits: its object and its rect on the screen.
  struct Target {
    SceneObject* object = nullptr;
    RectF screenRect;
    Vector2 Centre() const { return {screenRect.x + screenRect.w * 0.5f, screenRect.y + screenRect.h * 0.5f}; }
  };
  // Every button a tap could press now, in reading order (rows from the top, each from the left).
  static std::vector<Target> Reachable(const UiSystem& ui);
  // The target nearest from `from` in a direction (a unit axis), or none.
  static std::optional<size_t> Nearest(const std::vector<Target>& targets, Vector2 from, Vector2 direction);

private:
  std::optional<size_t> IndexOfFocused(const std::vector<Target>& targets, const UiSystem& ui) const;
  void Move(const std::vector<Target>& targets, std::optional<size_t> at, Vector2 direction);
  void Step(const std::vector<Target>& targets, std::optional<size_t> at, int by);

  bool enabled_ = false;
  bool shown_ = false;
  SceneObject* focused_ = nullptr;
  uint64_t focusedSerial_ = 0;
};

} // namespace eng
