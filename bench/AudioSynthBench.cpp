// How long the synthesizer takes to render the game's recipes (the audio build step).
#include "ClipRenderer.h"
#include "RecipeBook.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

const std::filesystem::path kAudioSource = CRUMBTRAIL_AUDIO_SOURCE;

// Both recipe files are read before the timed loop, so only rendering counts. One iteration
// renders every clip in the file, so the reported time is for the whole file, not for one clip.
void renderRecipeFile(benchmark::State& state, const std::string& file) {
  RecipeBook book;
  book.addInstrumentsFile(kAudioSource / "instruments.json");
  const auto clips = book.clipsFile(kAudioSource / "clips" / file);
  const ClipRenderer renderer;
  double seconds = 0.0;
  for (auto _ : state) {
    for (const ClipRecipe& clip : clips) {
      const AudioClip rendered = renderer.render(clip);
      // Each clip overwrites this, so last_clip_s ends as the length of the file's final clip, or
      // stays 0 when the file holds none.
      seconds = rendered.seconds();
      benchmark::DoNotOptimize(rendered.samples.data());
    }
  }
  state.counters["clips"] = static_cast<double>(clips.size());
  state.counters["last_clip_s"] = seconds;
}

void BM_RenderKitchenTheme(benchmark::State& state) { renderRecipeFile(state, "theme-kitchen.json"); }
void BM_RenderGameEffects(benchmark::State& state) { renderRecipeFile(state, "game.json"); }
void BM_RenderPlayerSounds(benchmark::State& state) { renderRecipeFile(state, "player.json"); }

BENCHMARK(BM_RenderKitchenTheme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderGameEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPlayerSounds)->Unit(benchmark::kMillisecond);

}  // namespace
