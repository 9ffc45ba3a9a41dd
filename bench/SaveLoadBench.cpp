// Cost of one save (record to bytes, atomic write with flush and rename) and one load (whole-file
// read and decode) of a first-run GameData.dat.
#include "GameDataScript.h"
#include "engine/platform/AtomicFile.h"
#include "tests/serialization/NewPlayerRecord.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder of its own in the system's temp folder, removed afterwards.
class BenchFolder {
public:
  BenchFolder() : path_(fs::temp_directory_path() / ("crumbtrail-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~BenchFolder() { fs::remove_all(path_); }
  fs::path File() const { return path_ / "GameData.dat"; }

private:
  fs::path path_;
};

void BM_SaveGameData(benchmark::State& state) {
  BenchFolder folder;
  GameDataScript record = NewPlayerRecord();
  for (auto _ : state) {
    eng::FileWriteResult result = eng::WriteFileAtomically(folder.File(), record.Encode());
    if (!result.ok) state.SkipWithError(result.error.c_str());
  }
}
BENCHMARK(BM_SaveGameData)->Unit(benchmark::kMicrosecond);

void BM_LoadGameData(benchmark::State& state) {
  BenchFolder folder;
  eng::FileWriteResult saved = eng::WriteFileAtomically(folder.File(), NewPlayerRecord().Encode());
  if (!saved.ok) state.SkipWithError(saved.error.c_str());
  for (auto _ : state) {
    eng::FileReadResult file = eng::ReadWholeFile(folder.File(), GameDataScript::kMaxFileBytes);
    std::optional<GameDataScript> record = GameDataScript::Decode(file.bytes);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMicrosecond);

} // namespace
