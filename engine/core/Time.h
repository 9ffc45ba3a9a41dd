#pragma once
#include <cstdint>

namespace eng {

// The clocks of one engine. Game time is frame time multiplied by the time scale; real time goes on
// while the game is paused. The engine advances them once a frame; components read them through
// their scene (GetTime()).
class Time {
public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrameTime = 0.05f;
  // Accumulated times are compared with this tolerance (1/60 summed sixty times is not 1.0).
  static constexpr double kTolerance = 1e-5;

  // Scaled frame time; inside fixed updates and contact events it reads as the fixed step.
  float DeltaTime() const { return inFixed_ ? kFixedStep : delta_; }
  float UnscaledDeltaTime() const { return unscaledDelta_; }
  static float FixedDeltaTime() { return kFixedStep; }
  float TimeScale() const { return scale_; }
  void SetTimeScale(float scale);
  // While held (a modal service page is up) frames pass in real time only, whatever the scale.
  void SetHeld(bool held) { held_ = held; }
  bool Held() const { return held_; }
  double GameTime() const { return gameTime_; }
  double RealTime() const { return realTime_; }
  int64_t FrameCount() const { return frame_; }
  bool InFixedStep() const { return inFixed_; }

  // Engine side: starts a frame of the given real length (clamped), or resets every clock.
  void BeginFrame(float realSeconds);
  void SetInFixedStep(bool inFixed) { inFixed_ = inFixed; }
  void Reset() { *this = Time{}; }

private:
  float delta_ = 0.0f;
  float unscaledDelta_ = 0.0f;
  float scale_ = 1.0f;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  int64_t frame_ = 0;
  bool inFixed_ = false;
  bool held_ = false;
};

} // namespace eng
