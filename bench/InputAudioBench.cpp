// Costs of the input frame, of converting a sound clip for a pitch (done once per clip and pitch,
// when it first plays), and of playing music from its file (on the sound device's thread).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundResampler.h"
#include "engine/audio/SoundStream.h"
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

// A 16-bit mono WAV file of a rising saw, as the music themes are made.
std::filesystem::path WriteMusicFile(int seconds) {
  constexpr int kRate = 44100;
  auto file = std::filesystem::temp_directory_path() / ("crumbtrail-bench-music-" + std::to_string(::getpid()) + ".wav");
  uint32_t dataBytes = static_cast<uint32_t>(seconds) * kRate * 2;
  std::ofstream out(file, std::ios::binary);
  auto put = [&out](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  out << "RIFF";
  put(36 + dataBytes, 4);
  out << "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
  out << "data";
  put(dataBytes, 4);
  for (uint32_t i = 0; i < dataBytes / 2; ++i) put((i % 300) * 100, 2);
  return file;
}

// One second of a looping theme as the device asks for it: 1024 frames of 16-bit stereo at a time.
void BM_StreamOneSecondOfMusic(benchmark::State& state) {
  auto file = WriteMusicFile(12);
  std::string error;
  auto clip = eng::SoundClip::OpenWav(file.string(), "Theme", &error);
  auto stream = clip ? eng::SoundStream::Open(*clip, static_cast<float>(state.range(0)) / 100.0f, {AUDIO_S16SYS, 2, 44100}, true, &error) : nullptr;
  if (!stream) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<uint8_t> buffer(1024 * 4);
  for (auto _ : state) {
    for (int piece = 0; piece < 44100 / 1024; ++piece) stream->Fill(buffer.data(), static_cast<int>(buffer.size()));
    benchmark::DoNotOptimize(buffer.data());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_StreamOneSecondOfMusic)->Arg(100)->Arg(130)->Unit(benchmark::kMicrosecond);

// What a sound costs before it first plays: its header.
void BM_OpenClipFromItsHeader(benchmark::State& state) {
  auto file = WriteMusicFile(2);
  for (auto _ : state) {
    auto clip = eng::SoundClip::OpenWav(file.string(), "Clip", nullptr);
    benchmark::DoNotOptimize(clip.get());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_OpenClipFromItsHeader)->Unit(benchmark::kMicrosecond);

} // namespace
