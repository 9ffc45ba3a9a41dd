#pragma once
#include <map>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector2.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class Input;

// Game controllers through SDL's game controller interface, whether plugged in before the game
// starts or while it runs. The left stick becomes Input's stick (its dead zone taken off and the
// rest of the deflection kept), the d-pad and A and B become pad keys, Start and Back the back key.
// Several controllers act as one: the stick tilted furthest wins. Add it before the input system; it
// pumps SDL's controller events itself (the window leaves them queued), so it also works headless.
class GameControllers : public EngineSystem {
public:
  // A resting stick reads a little off centre: this much of its travel counts as no tilt.
  static constexpr float kStickDeadZone = 0.15f;

  explicit GameControllers(Input& input);
  ~GameControllers() override;
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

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

  Input& input_;
  bool started_ = false;
  std::map<int, Pad> pads_; // by SDL's joystick instance id
};

} // namespace eng
