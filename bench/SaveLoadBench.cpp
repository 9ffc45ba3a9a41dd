// Cost of one save (record to bytes, atomic write with flush and rename) and one load (whole-file
// read and decode) of a first-run GameData.dat.
#include "GameDataScript.h"
#include "engine/platform/AtomicFile.h"
#include "tests/serialization/NewPlayerRecord.h"
#include "tests/serialization/ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

void BM_SaveGameData(benchmark::State& state) {
  ScratchFolder folder("bench");
  const fs::path file = folder.Path() / "GameData.dat";
  GameDataScript record = NewPlayerRecord();
  // Encoding is inside the loop and counts together with the write; the record is built once,
  // untimed.
  for (auto _ : state) {
    // The path stays the same, so from the second pass on the write replaces an existing file.
    eng::FileWriteResult result = eng::WriteFileAtomically(file, record.Encode());
    if (!result.ok) state.SkipWithError(result.error.c_str());
  }
}
BENCHMARK(BM_SaveGameData)->Unit(benchmark::kMicrosecond);

void BM_LoadGameData(benchmark::State& state) {
  ScratchFolder folder("bench");
  const fs::path file = folder.Path() / "GameData.dat";
  eng::FileWriteResult saved = eng::WriteFileAtomically(file, NewPlayerRecord().Encode());
  // An error reported before the loop makes it run zero times, so decoding is not timed on a file
  // that failed to be written.
  if (!saved.ok) state.SkipWithError(saved.error.c_str());
  for (auto _ : state) {
    eng::FileReadResult read = eng::ReadWholeFile(file, GameDataScript::kMaxFileBytes);
    std::optional<GameDataScript> record = GameDataScript::Decode(read.bytes);
    // Nothing else uses the record; without this the compiler could drop decoding work.
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMicrosecond);

} // namespace
