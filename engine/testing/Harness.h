#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/platform/OpenUrl.h"

namespace eng {

// Runs the engine headless for tests: frames of a fixed length (both clocks advance by exactly that
// much), the log captured line by line, a fixed seed, input injected at screen points and sound
// played to the null backend, default platform settings, and addresses opened only in the log.
class Harness {
public:
  explicit Harness(float frameSeconds = 1.0f / 60.0f, uint64_t seed = 1);
  ~Harness();

  Engine& GetEngine() { return *engine_; }
  Scene& GetScene() { return engine_->GetScene(); }
  Time& GetTime() { return engine_->GetTime(); }
  Input& GetInput() { return engine_->GetInput(); }
  Random& GetRandom() { return engine_->GetRandom(); }
  LogCapture& Logs() { return logs_; }

  void Step(int frames = 1);
  // Steps until at least this much real (unscaled) time has passed.
  void StepSeconds(double seconds);
  void SetFrameSeconds(float seconds) { frameSeconds_ = seconds; }
  float FrameSeconds() const { return frameSeconds_; }

  bool LoadScene(const std::string& name, std::string* error = nullptr);

  // Input at screen points (pixels, origin bottom left): queued now, seen from the next Step.
  // The finger defaults to the first real finger; pass Input::kMouseFingerId for the mouse.
  void PressTouch(Vector2 screenPoint, int fingerId = 0);
  void MoveTouch(Vector2 screenPoint, int fingerId = 0);
  void ReleaseTouch(Vector2 screenPoint, int fingerId = 0);
  // Press, one frame, release, one frame: a click the interface sees go down and up.
  void Tap(Vector2 screenPoint, int fingerId = 0);
  // Press at from, move in equal steps to arrive at to after the given frames, release there.
  void Drag(Vector2 from, Vector2 to, int frames, int fingerId = 0);
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void Back();
  void Focus(bool focused);

private:
  LogCapture logs_;
  std::unique_ptr<Engine> engine_;
  float frameSeconds_;
  OpenUrl::Browser previousBrowser_;
};

} // namespace eng
