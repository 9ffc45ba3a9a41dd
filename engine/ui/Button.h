#pragma once
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Graphic;

// A pressable control. A click (pointer down and up on it) calls its handlers in order, each with
// the pressed object, so one dispatcher can serve every button by the object's name. A button that
// is not interactable ignores pointers and looks dimmed; a held one looks pressed.
class Button : public Component, public PointerHandler {
public:
  using ClickHandler = std::function<void(SceneObject&)>;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  void AddClickHandler(ClickHandler handler) { handlers_.push_back(std::move(handler)); }
  void ClearClickHandlers() { handlers_.clear(); }
  // Calls every handler as a click would: the ones wired in the file first, then the added ones.
  void Click();
  bool IsPressed() const { return pressed_; }
  Graphic* TargetGraphic() const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void ApplyLook();
  void CallBinding(const ClickBinding& binding);

  bool interactable_ = true;
  Graphic* targetGraphic_ = nullptr;
  Color normalColor_ = Color::White();
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor_{0.6f, 0.6f, 0.6f, 0.5f};
  std::vector<ClickBinding> onClick_;

  std::vector<ClickHandler> handlers_;
  bool pressed_ = false;
  bool held_ = false; // a pointer went down on it and is not up yet
};

} // namespace eng
