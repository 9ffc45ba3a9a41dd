/*
 * Runs the interface's frame: lays out the root canvases, turns touches into pointer events and
 * draws the graphics. Layout comes before dispatch because hits are tested against laid-out rects,
 * and drawing lays out again for the renderer's own output size. Each finger's state lasts from
 * its press until it lifts, is cancelled or goes missing. That state holds handles instead of bare
 * pointers, as an object may be gone by the next event. Hit tests walk the canvases and their
 * trees in the reverse of drawing order.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace eng {

namespace {

bool HasCanvasAbove(const SceneObject& o) {
  for (const Transform* t = o.GetTransform().Parent(); t; t = t->Parent())
    if (t->Object().GetComponent<Canvas>()) return true;
  return false;
}

// Walks on past the first canvas, so the outermost one wins; that is the canvas whose space
// Canvases lays out and TargetAt tests in.
Canvas* RootCanvasOf(const SceneObject& o) {
  Canvas* found = nullptr;
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (auto* c = t->Object().GetComponent<Canvas>()) found = c;
  return found;
}

bool HasHandler(const SceneObject& o) {
  for (auto& c : o.Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
  return false;
}

bool IsHitBy(const SceneObject& o, Vector2 canvasPoint) {
  for (auto& c : o.Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->Enabled() || !g->RaycastTarget()) continue;
    RectTransform* rect = g->Rect();
    if (rect && rect->IsLaidOut() && rect->ContainsPoint(canvasPoint)) return true;
  }
  return false;
}

// Later siblings and children are drawn over earlier ones, so the search runs backwards.
const SceneObject* TopmostHit(const SceneObject& o, Vector2 canvasPoint) {
  // An inactive object hides its whole subtree from the pointer, just as DrawTree skips it.
  if (!o.ActiveInHierarchy()) return nullptr;
  const auto& children = o.GetTransform().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (const SceneObject* hit = TopmostHit((*it)->Object(), canvasPoint)) return hit;
  return IsHitBy(o, canvasPoint) ? &o : nullptr;
}

void DrawTree(SceneObject& o, UiDrawContext& context) {
  if (!o.ActiveInHierarchy()) return;
  for (auto& c : o.Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled()) g->Draw(context);
  for (Transform* child : o.GetTransform().Children()) DrawTree(child->Object(), context);
}

} // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), screenSize_(Screen::Size()) { RenderSystem::AddLayer(*this); }

UiSystem::~UiSystem() { RenderSystem::RemoveLayer(*this); }

void UiSystem::JoinScene(SceneSystems& systems) { systems.ui = this; }

WorldView UiSystem::View() const {
  // Without a main camera the centre and the scale keep WorldView's defaults.
  WorldView view;
  view.screenSize = screenSize_;
  if (Camera* camera = Camera::Main(engine_.GetScene())) {
    Vector3 p = camera->GetTransform().Position();
    view.center = {p.x, p.y};
    view.pixelsPerUnit = camera->PixelsPerUnit();
  }
  return view;
}

// The list is rebuilt on each call, so a canvas that was switched off drops out at once. The
// strict < in the sort leaves equal orders alone: 1, 0, 1 becomes 0 and then the two 1s in their
// earlier order.
const std::vector<Canvas*>& UiSystem::Canvases() const {
  std::vector<Canvas*>& roots = canvases_;
  roots.clear();
  for (Canvas* c : Canvas::Enabled(engine_.GetScene()))
    if (c->Object().ActiveInHierarchy() && !HasCanvasAbove(c->Object())) roots.push_back(c);
  // By sort order, equal orders as enabled: an insertion sort needs no buffer (there are few).
  for (size_t i = 1; i < roots.size(); ++i)
    for (size_t j = i; j > 0 && roots[j]->SortOrder() < roots[j - 1]->SortOrder(); --j) std::swap(roots[j], roots[j - 1]);
  return roots;
}

void UiSystem::LayoutAll() {
  WorldView view = View();
  for (Canvas* c : Canvases()) c->Layout(screenSize_, view);
}

void UiSystem::BeginFrame() {
  screenSize_ = Screen::Size();
  LayoutAll();
  const Input& input = engine_.GetInput();
  DispatchPointers(input.Touches());
  bool pointerWentDown = std::any_of(input.Touches().begin(), input.Touches().end(),
                                     [](const Touch& t) { return t.phase == TouchPhase::Began; });
  // The ring updates after the touches, so it meets the scene as the pointer handlers left it.
  focusRing_.Update(*this, input, pointerWentDown);
}

Scene& UiSystem::GetScene() const { return engine_.GetScene(); }

void UiSystem::ClickAt(Vector2 screenPoint) {
  // Its own pointer, so a finger resting elsewhere is not disturbed.
  constexpr int kFocusPointerId = -2;
  // This state never enters pointers_, so DispatchPointers cannot take it for a vanished finger.
  // Press still changes the selected object, as a finger would.
  PointerState state;
  Press(Touch{kFocusPointerId, screenPoint, {}, TouchPhase::Began}, state);
  Release(Touch{kFocusPointerId, screenPoint, {}, TouchPhase::Ended}, state, true);
}

void UiSystem::SceneLoaded() {
  // Presses from the old scene are forgotten without up or exit events. A finger still down is
  // ignored until it goes down again, because DispatchPointers skips fingers it has no state for.
  pointers_.clear();
  selected_ = {};
  focusRing_.SetEnabled(false);
  LayoutAll();
}

void UiSystem::DrawLayerContents(Renderer& renderer) {
  // The output may differ in size from the screen; BeginFrame sets the screen's size again before
  // the next touches are tested.
  screenSize_ = renderer.OutputSize();
  LayoutAll();
  for (Canvas* c : Canvases()) {
    UiDrawContext context{renderer, c->Space(), PicturesFor(renderer)};
    DrawTree(c->Object(), context);
  }
  focusRing_.Draw(*this, renderer);
}

TextureCache& UiSystem::PicturesFor(Renderer& renderer) {
  // Pictures shared with the world's sprites when drawing through the render system.
  if (RenderSystem* render = engine_.GetScene().GetRenderer(); render && &render->GetRenderer() == &renderer)
    return render->Textures();
  // Only one such cache is kept, for the last renderer used, so drawing to another renderer
  // replaces it and its pictures are loaded anew.
  if (!ownPictures_ || ownPicturesRenderer_ != &renderer) {
    ownPictures_ = std::make_unique<TextureCache>(renderer);
    ownPicturesRenderer_ = &renderer;
  }
  return *ownPictures_;
}

SceneObject* UiSystem::TargetAt(Vector2 screenPoint) const {
  // A copy, since the next call to Canvases refills the shared list.
  std::vector<Canvas*> canvases = Canvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Vector2 canvasPoint = (*it)->Space().FromScreen(screenPoint);
    if (const SceneObject* hit = TopmostHit((*it)->Object(), canvasPoint)) return const_cast<SceneObject*>(hit);
  }
  return nullptr;
}

bool UiSystem::IsAnyPointerOverTarget() const {
  const auto& touches = engine_.GetInput().Touches();
  return std::any_of(touches.begin(), touches.end(),
                     [this](const Touch& t) { return IsPointerOverTarget(t.position); });
}

SceneObject* UiSystem::HandlerObjectAt(Vector2 screenPoint) const {
  // A target without a handler of its own or above it (a blocker panel) swallows the pointer.
  for (SceneObject* o = TargetAt(screenPoint); o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->Object() : nullptr)
    if (HasHandler(*o)) return o;
  return nullptr;
}

SceneObject* UiSystem::SelectedObject() const { return Live(selected_); }

UiSystem::Handle UiSystem::MakeHandle(SceneObject* object) const {
  return object ? Handle{object, object->Serial()} : Handle{};
}

// Compares the stored address with the scene's objects before reading anything through it, as it
// may dangle. The serial must match too, which turns down a different object that now sits at the
// same address. An object waiting to be destroyed counts as gone. The search is linear in the
// scene's objects.
SceneObject* UiSystem::Live(const Handle& h) const {
  if (!h.object) return nullptr;
  // The object may have been destroyed since: only a pointer still owned by the scene is used.
  for (auto& o : engine_.GetScene().Objects())
    if (o.get() == h.object) return o->Serial() == h.serial && !o->IsDestroyPending() ? o.get() : nullptr;
  return nullptr;
}

// With evenInactive, components on a switched-off object are reached as long as they are enabled
// themselves; exit events use this so that a hidden button can drop its hover look. A null object
// is ignored, which lets callers pass the result of Live unchecked.
void UiSystem::Send(SceneObject* object, Event event, const Touch& touch, bool evenInactive) const {
  if (!object) return;
  // The canvas position starts as the screen position and stays so for an object under no canvas.
  PointerEvent e{touch.fingerId, touch.position, touch.deltaPosition, touch.position};
  if (Canvas* canvas = RootCanvasOf(*object)) e.canvasPosition = canvas->Space().FromScreen(touch.position);
  // Gathered before the first call, so a handler that adds components does not disturb the loop
  // over them.
  std::vector<PointerHandler*> handlers;
  for (auto& c : object->Components()) {
    bool reachable = evenInactive ? c->Enabled() && !c->IsDestroyed() : c->IsActiveAndEnabled();
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && reachable) handlers.push_back(h);
  }
  for (PointerHandler* h : handlers) (h->*event)(e);
}

// Settles a pointer whose objects were switched off or destroyed since its last event. The entered
// object gets an exit if it still lives, while the pressed one is let go silently: it gets no up
// or click, even if it is switched on again before the finger lifts.
void UiSystem::DropSwitchedOff(int pointerId, PointerState& state) const {
  Touch still{pointerId, state.position, {}, TouchPhase::Stationary};
  SceneObject* entered = Live(state.entered);
  if (entered && !entered->ActiveInHierarchy()) {
    Send(entered, &PointerHandler::OnPointerExit, still, true);
    entered = nullptr;
  }
  if (!entered) state.entered = {};
  // Looked up after the exit was sent, because that handler may have removed the pressed object.
  SceneObject* pressed = Live(state.pressed);
  if (!pressed || !pressed->ActiveInHierarchy()) state.pressed = {};
}

// A press that reaches no handler stores empty handles, so pressing beside the buttons also clears
// the selection.
void UiSystem::Press(const Touch& touch, PointerState& state) {
  SceneObject* target = HandlerObjectAt(touch.position);
  state.entered = state.pressed = selected_ = MakeHandle(target);
  state.position = touch.position;
  Send(target, &PointerHandler::OnPointerEnter, touch);
  // Looked up again, since the enter handler may have destroyed the target.
  Send(Live(state.pressed), &PointerHandler::OnPointerDown, touch);
}

void UiSystem::Hover(const Touch& touch, PointerState& state) {
  SceneObject* now = HandlerObjectAt(touch.position);
  SceneObject* before = Live(state.entered);
  if (now != before) {
    Send(before, &PointerHandler::OnPointerExit, touch, true);
    state.entered = MakeHandle(now);
    Send(now, &PointerHandler::OnPointerEnter, touch);
  }
  // Drags go to the object that was pressed, wherever the finger is now, so a slider keeps
  // following a finger that has slid off it.
  if (touch.phase == TouchPhase::Moved) Send(Live(state.pressed), &PointerHandler::OnPointerDrag, touch);
}

// Sends up, then perhaps click, then exit. A click needs the pressed object to be the one a tap at
// the lifting point would reach, so sliding off cancels it and sliding back restores it.
void UiSystem::Release(const Touch& touch, PointerState& state, bool clicks) {
  SceneObject* pressed = Live(state.pressed);
  Send(pressed, &PointerHandler::OnPointerUp, touch);
  // Both sides are looked up after the up event, which may have hidden or destroyed the object.
  // The earlier pointer is only tested for null here; if both lookups give null, Send does
  // nothing.
  if (clicks && pressed && HandlerObjectAt(touch.position) == Live(state.pressed))
    Send(Live(state.pressed), &PointerHandler::OnPointerClick, touch);
  // A finger that lifts has left whatever it was on.
  Send(Live(state.entered), &PointerHandler::OnPointerExit, touch, true);
  state = {};
}

// Ends the vanished pointers first, then handles the touches in their given order. Switched-off
// objects are dropped before a touch is acted on, so a hidden button cannot be clicked by the
// finger that was holding it.
void UiSystem::DispatchPointers(const std::vector<Touch>& touches) {
  std::set<int> present;
  for (const Touch& t : touches) present.insert(t.fingerId);
  // Pointers that vanished without an end (input reset, focus lost) end without a click.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    Touch gone{it->first, it->second.position, {}, TouchPhase::Canceled};
    Release(gone, it->second, false);
    it = pointers_.erase(it);
  }
  for (const Touch& touch : touches) {
    auto existing = pointers_.find(touch.fingerId);
    if (existing != pointers_.end()) DropSwitchedOff(touch.fingerId, existing->second);
    if (touch.phase == TouchPhase::Began) {
      // A second press with no end in between closes the earlier one without a click.
      if (existing != pointers_.end()) Release(touch, existing->second, false);
      Press(touch, pointers_[touch.fingerId]);
      continue;
    }
    if (existing == pointers_.end()) continue; // went down before this interface was listening
    // Kept for the case where the finger vanishes later and its end has to be sent from here.
    existing->second.position = touch.position;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      // A cancelled touch still sends up and exit, but never a click.
      Release(touch, existing->second, touch.phase == TouchPhase::Ended);
      pointers_.erase(existing);
    } else {
      Hover(touch, existing->second);
    }
  }
}

} // namespace eng
