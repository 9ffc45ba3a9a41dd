#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

// Runs the engine headless for tests: frames of a fixed length (both clocks advance by exactly that
// much), the log captured line by line, and a fixed seed.
class Harness {
public:
  explicit Harness(float frameSeconds = 1.0f / 60.0f, uint64_t seed = 1);
  ~Harness();

  Engine& GetEngine() { return *engine_; }
  Scene& GetScene() { return engine_->GetScene(); }
  LogCapture& Logs() { return logs_; }

  void Step(int frames = 1);
  // Steps until at least this much real (unscaled) time has passed.
  void StepSeconds(double seconds);
  void SetFrameSeconds(float seconds) { frameSeconds_ = seconds; }
  float FrameSeconds() const { return frameSeconds_; }

  bool LoadScene(const std::string& name, std::string* error = nullptr);

private:
  LogCapture logs_;
  std::unique_ptr<Engine> engine_;
  float frameSeconds_;
};

} // namespace eng
