#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/WorldView.h"

namespace eng {

class Canvas;
class Engine;
class Scene;
class SceneObject;

// The interface's part of the frame. At the start of a frame (after the input system) it lays the
// canvases out for the screen and turns this frame's touches into pointer events for the topmost
// active raycast target under each pointer, so components see them before they update. After the
// world it draws the canvases, lower sort order first.
class UiSystem : public EngineSystem, public DrawLayer {
public:
  static constexpr int kLayerOrder = 100;

  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  void JoinScene(SceneSystems& systems) override;
  void BeginFrame() override;
  void SceneLoaded() override;
  int LayerOrder() const override { return kLayerOrder; }
  void DrawLayerContents(Renderer& renderer) override;

  // The screen the canvases are laid out for (the renderer's output when drawing).
  Vector2 ScreenSize() const { return screenSize_; }
  // The main camera's view, for world-space canvases and objects over world points.
  WorldView View() const;

  // Lays out every canvas for the current screen.
  void LayoutAll();
  // Root canvases, in drawing order (sort order, then scene order).
  // Filled into a list kept from call to call (no allocation per frame); copy it to keep it.
  const std::vector<Canvas*>& Canvases() const;
  // The topmost active raycast target under a screen point, or null.
  SceneObject* TargetAt(Vector2 screenPoint) const;
  bool IsPointerOverTarget(Vector2 screenPoint) const { return TargetAt(screenPoint) != nullptr; }
  // Whether any finger on the screen is over an interface target (the camera drag leaves those).
  bool IsAnyPointerOverTarget() const;
  // The object that received the last pointer down (the pressed button), or null.
  SceneObject* SelectedObject() const;
  // The nearest object with a pointer handler at or above the topmost target at a screen point:
  // what a tap there would reach (null when a blocker without a handler swallows it).
  SceneObject* HandlerObjectAt(Vector2 screenPoint) const;
  // A tap at a screen point, down and up in this frame, through the same path as a finger's.
  void ClickAt(Vector2 screenPoint);
  Scene& GetScene() const;

  // The game turns this on while a panel that stops play is up: the keys and a controller's d-pad
  // then move a focus ring over its buttons and Enter or A presses the focused one.
  void SetKeyboardNavigation(bool on) { focusRing_.SetEnabled(on); }
  bool KeyboardNavigation() const { return focusRing_.Enabled(); }
  // The button in the focus ring, or null while the ring is hidden.
  SceneObject* FocusedObject() const { return focusRing_.Focused(*this); }

  // Pointer events for a frame's touches; BeginFrame passes the input's.
  void DispatchPointers(const std::vector<Touch>& touches);

private:
  struct Handle {
    SceneObject* object = nullptr;
    uint64_t serial = 0;
  };
  struct PointerState {
    Handle pressed;
    Handle entered;
    Vector2 position; // where the finger was last seen
  };
  using Event = void (PointerHandler::*)(const PointerEvent&);

  Handle MakeHandle(SceneObject* object) const;
  SceneObject* Live(const Handle& h) const;
  void Send(SceneObject* object, Event event, const Touch& touch, bool evenInactive = false) const;
  void DropSwitchedOff(int pointerId, PointerState& state) const;
  void Press(const Touch& touch, PointerState& state);
  void Hover(const Touch& touch, PointerState& state);
  void Release(const Touch& touch, PointerState& state, bool clicks);

  TextureCache& PicturesFor(Renderer& renderer);

  Engine& engine_;
  Vector2 screenSize_{540.0f, 960.0f};
  std::map<int, PointerState> pointers_;
  Handle selected_;
  FocusRing focusRing_;
  std::unique_ptr<TextureCache> ownPictures_; // when drawing to a renderer of no render system
  Renderer* ownPicturesRenderer_ = nullptr;
  mutable std::vector<Canvas*> canvases_;
};

} // namespace eng
