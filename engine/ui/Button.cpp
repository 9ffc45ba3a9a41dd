/*
 * Turns pointer events into a pressed look and a click that runs the button's handlers. The
 * pointer methods change two flags, pressed_ for the look and held_ for a press still going on,
 * and then call ApplyLook, which picks the tint from the current state. Click runs the bindings
 * from the file through OperationFinder and then the handlers added in code.
 */
#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/render/OperationFinder.h"

namespace eng {

ENG_REGISTER_COMPONENT(Button);

void Button::Fields(FieldVisitor& f) {
  f.Field("interactable", interactable_);
  f.Field("targetGraphic", targetGraphic_);
  f.Field("normalColor", normalColor_);
  f.Field("pressedColor", pressedColor_);
  f.Field("disabledColor", disabledColor_);
  f.Field("onClick", onClick_);
}

Graphic* Button::TargetGraphic() const { return targetGraphic_ ? targetGraphic_ : GetComponent<Graphic>(); }

void Button::Awake() {
  // Broken bindings are reported once here, because CallBinding passes over them without a word.
  for (const ClickBinding& b : onClick_) {
    if (!b.target) {
      Log::Error("Button \"" + Name() + "\": a click handler has no target object");
    } else if (!OperationFinder::Find(*b.target, b.operation)) {
      Log::Error("Button \"" + Name() + "\": object \"" + b.target->Name() + "\" has no operation \"" + b.operation + "\"");
    }
  }
  ApplyLook();
}

void Button::OnEnable() { ApplyLook(); }

void Button::OnDisable() {
  // The pointer may be released while the button is off, so both flags are cleared or it could
  // come back looking pressed.
  pressed_ = held_ = false;
  ApplyLook();
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = held_ = false;
  ApplyLook();
}

void Button::ApplyLook() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  g->SetStateTint(!interactable_ ? disabledColor_ : pressed_ ? pressedColor_ : normalColor_);
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable_) return;
  pressed_ = held_ = true;
  ApplyLook();
}

void Button::OnPointerUp(const PointerEvent&) {
  pressed_ = held_ = false;
  ApplyLook();
}

void Button::OnPointerExit(const PointerEvent&) {
  // held_ stays set, so sliding back onto the button presses it again.
  pressed_ = false;
  ApplyLook();
}

void Button::OnPointerEnter(const PointerEvent&) {
  if (!held_ || !interactable_) return;
  pressed_ = true;
  ApplyLook();
}

void Button::OnPointerClick(const PointerEvent&) {
  // Checked again because the button may have been turned off since the press. Click itself makes
  // no such check, so code can call it on a disabled button.
  if (interactable_ && IsActiveAndEnabled()) Click();
}

void Button::CallBinding(const ClickBinding& binding) {
  if (!binding.target) return;
  if (auto op = OperationFinder::Find(*binding.target, binding.operation)) op(binding.argument);
}

void Button::Click() {
  SceneObject& pressed = Object();
  // Bindings run before handlers_ is copied: a handler added by a binding is called in this same
  // click, one added by a handler waits for the next.
  for (const ClickBinding& b : onClick_) CallBinding(b);
  // A copy: a handler may add or clear handlers (a menu rebuilding its buttons).
  std::vector<ClickHandler> handlers = handlers_;
  for (auto& h : handlers) h(pressed);
}

} // namespace eng
