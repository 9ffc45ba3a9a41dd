#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class RectTransform;

// A value between a minimum and a maximum (optionally whole numbers), shown by a fill rect that
// grows from the left and a handle that stands at the value, and dragged by the pointer. Changes
// notify the value-changed handlers, unless set without notifying (a settings panel showing the
// stored value).
class Slider : public Component, public PointerHandler {
public:
  using ChangeHandler = std::function<void(float)>;

  float Value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  float NormalizedValue() const;
  void SetNormalizedValue(float n);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }

  // Returns an id for RemoveValueChangedHandler.
  int AddValueChangedHandler(ChangeHandler handler);
  void RemoveValueChangedHandler(int id);

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;

  void Fields(FieldVisitor& f) override;
  void Awake() override;

private:
  float Constrained(float v) const;
  void Set(float v, bool notify);
  void ShowValue();
  void FollowPointer(const PointerEvent& e);
  RectTransform* TrackRect() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  bool interactable_ = true;
  RectTransform* fillRect_ = nullptr;
  RectTransform* handleRect_ = nullptr;

  struct Entry {
    int id;
    ChangeHandler handler;
  };
  std::vector<Entry> handlers_;
  int nextId_ = 1;
};

} // namespace eng
