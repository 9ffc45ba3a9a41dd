// Costs of the input frame and of converting a sound clip for a pitch (done once per clip and pitch).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundResampler.h"
#include "engine/input/Input.h"

namespace {

void BM_InputFrameWithFiveMovingFingers(benchmark::State& state) {
  eng::Input input;
  for (int f = 0; f < 5; ++f) input.PressPointer(f, {10.0f * f, 10.0f});
  input.BeginFrame();
  float x = 0.0f;
  for (auto _ : state) {
    x += 1.0f;
    for (int f = 0; f < 5; ++f) input.MovePointer(f, {x, 10.0f * f});
    input.BeginFrame();
    benchmark::DoNotOptimize(input.Touches().data());
  }
}
BENCHMARK(BM_InputFrameWithFiveMovingFingers);

void BM_ConvertTwoSecondClipAtPitch(benchmark::State& state) {
  constexpr int kRate = 22050;
  std::vector<uint8_t> samples(static_cast<size_t>(kRate) * 2 * 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 7);
  eng::SoundClip clip("bench", samples, AUDIO_S16SYS, 1, kRate);
  float pitch = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) {
    auto out = eng::SoundResampler::Convert(clip, pitch, {AUDIO_S16SYS, 2, 44100}, nullptr);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ConvertTwoSecondClipAtPitch)->Arg(100)->Arg(130)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
