/*
 * Turns SDL game controller events into the engine's own input: buttons become keys or a back
 * press, and left sticks become one shared direction. Each frame drains SDL's queue of controller
 * events into Handle, which opens and closes controllers and keeps the last raw tilt of each. Open
 * controllers are kept by SDL instance id, and any change to a tilt or to the set of controllers
 * publishes the stick anew. When SDL or its controller subsystem did not start, events are
 * ignored.
 */
#include "engine/input/GameControllers.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlFunctions.h"

namespace eng {
namespace {

// The negative side reaches -32768, which would come out just below -1 without the clamp.
float AxisValue(int16_t value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

// Relies on SDL numbering its controller events in one run, from axis motion to device remapped.
bool IsControllerEvent(uint32_t type) { return type >= SDL_CONTROLLERAXISMOTION && type <= SDL_CONTROLLERDEVICEREMAPPED; }

Key KeyForButton(int button) {
  switch (button) {
  case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
  case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
  case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
  case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
  case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
  case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
  default: return Key::Unknown;
  }
}

} // namespace

GameControllers::GameControllers(Input& input) : input_(input) {
  if (!SdlFunctions::Get()) return; // the loader has said why
  // SDL returns 0 on success. The flag also tells the destructor whether there is a subsystem to
  // quit.
  started_ = Sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) Log::Warning(std::string("Game controllers are not available: ") + Sdl().GetError());
}

GameControllers::~GameControllers() {
  // Controllers are closed while the subsystem is still running.
  for (auto& [id, pad] : pads_) Sdl().GameControllerClose(pad.controller);
  pads_.clear();
  if (started_) Sdl().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllers::BeginFrame() {
  if (!started_) return;
  // Controllers already plugged in when the game starts are announced as added too.
  Sdl().PumpEvents();
  SDL_Event events[32];
  int n;
  // Takes up to 32 events at a time until none are left; an error is negative and ends the loop
  // too.
  while ((n = Sdl().PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED)) > 0)
    for (int i = 0; i < n; ++i) Handle(events[i]);
}

void GameControllers::Handle(const SDL_Event& event) {
  if (!started_ || !IsControllerEvent(event.type)) return;
  switch (event.type) {
  // For an added device "which" is a device index, while in the other events it is the instance id
  // that pads_ is keyed by.
  case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); break;
  case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); break;
  case SDL_CONTROLLERBUTTONDOWN:
  case SDL_CONTROLLERBUTTONUP:
    if (pads_.contains(event.cbutton.which)) Button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
    break;
  case SDL_CONTROLLERAXISMOTION: {
    auto it = pads_.find(event.caxis.which);
    if (it == pads_.end()) break;
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.raw.x = AxisValue(event.caxis.value);
    else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.raw.y = AxisValue(event.caxis.value);
    else break;
    PublishStick();
    break;
  }
  default: break;
  }
}

void GameControllers::Open(int deviceIndex) {
  SDL_GameController* controller = Sdl().GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("A game controller could not be opened: ") + Sdl().GetError());
    return;
  }
  int id = Sdl().JoystickInstanceID(Sdl().GameControllerGetJoystick(controller));
  if (pads_.contains(id)) {
    Sdl().GameControllerClose(controller); // opened once already; SDL counts the openings
    return;
  }
  const char* name = Sdl().GameControllerName(controller);
  // A stick already tilted when the controller is plugged in steers at once.
  Vector2 raw{AxisValue(Sdl().GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
              AxisValue(Sdl().GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY))};
  pads_[id] = Pad{controller, name ? name : "unnamed", raw};
  Log::Info("Game controller connected: " + pads_[id].name);
  PublishStick();
}

void GameControllers::Close(int instanceId) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  Log::Info("Game controller disconnected: " + it->second.name);
  // What the controller held must not stay held once it is gone.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (Sdl().GameControllerGetButton(it->second.controller, static_cast<SDL_GameControllerButton>(b))) Button(b, false);
  Sdl().GameControllerClose(it->second.controller);
  // The controller leaves the map before the stick is published, so its last tilt no longer
  // counts.
  pads_.erase(it);
  PublishStick();
}

void GameControllers::Button(int button, bool down) {
  if (button == SDL_CONTROLLER_BUTTON_START || button == SDL_CONTROLLER_BUTTON_BACK) {
    // Start and Back act on the press alone; their release sends nothing.
    if (down) input_.PressBack();
    return;
  }
  Key key = KeyForButton(button);
  if (key == Key::Unknown) return;
  if (down) input_.PressKey(key);
  else input_.ReleaseKey(key);
}

void GameControllers::PublishStick() const {
  // With several controllers the strongest deflection wins and nothing is added up. With none left
  // this stays zero, which centres the stick.
  Vector2 furthest;
  for (const auto& [id, pad] : pads_) {
    Vector2 d = StickDeflection(pad.raw.x, pad.raw.y);
    if (d.SquaredLength() > furthest.SquaredLength()) furthest = d;
  }
  input_.SetStick(furthest);
}

Vector2 GameControllers::StickDeflection(float rawX, float rawY) {
  // SDL's stick y grows downwards, so it is negated to make up positive.
  Vector2 v{rawX, -rawY};
  float length = std::sqrt(v.SquaredLength());
  if (length <= kStickDeadZone) return {};
  // Rescales what lies beyond the dead zone so that movement starts from 0 and not with a jump. If
  // the dead zone were 0.2, a length of 0.6 would give 0.4 / 0.8 = 0.5. The cap handles corners:
  // (1, 1) has length 1.41 and comes out with length 1.
  float kept = std::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
  return v * (kept / length);
}

} // namespace eng
