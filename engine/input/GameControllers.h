#pragma once
#include <map>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector2.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

// Game controllers through SDL's game controller interface, whether plugged in before the game
// starts or while it runs. The left stick becomes Input's stick (its dead zone taken off and the
// rest of the deflection kept), the d-pad and A and B become pad keys, Start and Back the back key.
// Several controllers act as one: the stick tilted furthest wins. Add it after the window system and
// before the input system; it pumps SDL's controller events itself, so it also works headless.
class GameControllers : public EngineSystem {
public:
  // A resting stick reads a little off centre: this much of its travel counts as no tilt.
  static constexpr float kStickDeadZone = 0.15f;

  GameControllers();
  ~GameControllers() override;
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  // The controllers of the running engine, or null (the window's event pump hands them theirs).
  static GameControllers* Current();

  void BeginFrame() override;
  // A controller event (added, removed, button, axis); other events are ignored.
  void Handle(const SDL_Event& event);
  int Count() const { return static_cast<int>(pads_.size()); }

  // A stick's raw axes (-1..1, y down as SDL reports it) as a deflection: y up, the dead zone cut
  // out radially and the rest scaled back to 0..1, so full tilt still reads 1.
  static Vector2 StickDeflection(float rawX, float rawY);

private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    std::string name;
    Vector2 raw; // axes as SDL reports them
  };

  void Open(int deviceIndex);
  void Close(int instanceId);
  void Button(int button, bool down);
  void PublishStick() const;

  bool started_ = false;
  std::map<int, Pad> pads_; // by SDL's joystick instance id
};

} // namespace eng
