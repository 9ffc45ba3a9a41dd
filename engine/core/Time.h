#pragma once
#include <cstdint>

namespace eng {

// The clocks of the game. Game time is frame time multiplied by the time scale; real time goes on
// while the game is paused. The engine advances them once a frame.
class Time {
public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrameTime = 0.05f;
  // Accumulated times are compared with this tolerance (1/60 summed sixty times is not 1.0).
  static constexpr double kTolerance = 1e-5;

  // Scaled frame time; inside fixed updates and contact events it reads as the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime() { return kFixedStep; }
  static float TimeScale();
  static void SetTimeScale(float scale);
  static double GameTime();
  static double RealTime();
  static int64_t FrameCount();
  static bool InFixedStep();

  // Engine side: starts a frame of the given real length (clamped), or resets every clock.
  static void BeginFrame(float realSeconds);
  static void SetInFixedStep(bool inFixed);
  static void Reset();
};

} // namespace eng
