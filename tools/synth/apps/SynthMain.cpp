// crumbtrail-synth: renders the sound recipes into the WAV files the game loads.
#include "ClipRenderer.h"
#include "RecipeBook.h"
#include "RecipeError.h"
#include "WavFile.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

// With listOnly set, names are printed and nothing is written, so outDir may be empty. An empty
// stamp path means that old clips are not looked for.
struct Options {
  std::vector<std::filesystem::path> instruments;
  std::vector<std::filesystem::path> recipes;
  std::filesystem::path outDir;
  std::filesystem::path stamp;
  bool listOnly = false;
};

constexpr const char* kUsage =
    "usage: crumbtrail-synth [--instruments FILE]... --out DIR [--stamp FILE] [--list] RECIPE...";

// Sorts the arguments into options and recipe files, in any order. Returns false once it has
// printed a message, and main then exits with 2.
bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but comes last fails its own test and ends up in the bad option
    // branch.
    const bool hasValue = i + 1 < argc;
    if (arg == "--instruments" && hasValue) options.instruments.emplace_back(argv[++i]);
    else if (arg == "--out" && hasValue) options.outDir = argv[++i];
    else if (arg == "--stamp" && hasValue) options.stamp = argv[++i];
    else if (arg == "--list") options.listOnly = true;
    else if (arg.starts_with("--")) {
      std::cerr << "crumbtrail-synth: bad option '" << arg << "'\n" << kUsage << "\n";
      return false;
    } else options.recipes.emplace_back(arg);
  }
  if (options.recipes.empty() || (options.outDir.empty() && !options.listOnly)) {
    std::cerr << kUsage << "\n";
    return false;
  }
  return true;
}

// The stamp lists the clips the last run wrote, so a clip renamed or dropped from a recipe does not
// leave its old file behind.
std::set<std::string> readStamp(const std::filesystem::path& stamp) {
  // On a first run the stamp does not exist, the stream fails to open and the set stays empty, so
  // nothing is removed.
  std::set<std::string> names;
  std::ifstream in(stamp);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.insert(line);
  }
  return names;
}

// The old stamp has to be read before it is truncated. If it lists a and b and this run wrote b
// and c, a.wav is removed and the new stamp lists b and c. A file that is already gone is no error
// for remove.
void writeStamp(const Options& options, const std::set<std::string>& written) {
  for (const std::string& old : readStamp(options.stamp)) {
    if (!written.count(old)) std::filesystem::remove(options.outDir / (old + ".wav"));
  }
  std::ofstream out(options.stamp, std::ios::trunc);
  for (const std::string& name : written) out << name << "\n";
}

// Loads every instruments file before the first recipe file, wherever they stood on the command
// line.
int render(const Options& options) {
  RecipeBook book;
  for (const auto& file : options.instruments) book.addInstrumentsFile(file);
  const ClipRenderer renderer;
  if (!options.listOnly) std::filesystem::create_directories(options.outDir);
  // Collected over all recipe files, so a clip moved from one recipe file to another does not
  // count as dropped.
  std::set<std::string> written;
  for (const auto& recipeFile : options.recipes) {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<ClipRecipe> clips = book.clipsFile(recipeFile);
    for (const ClipRecipe& clip : clips) {
      if (options.listOnly) {
        std::cout << clip.name << "\n";
        continue;
      }
      WavFile::write(options.outDir / (clip.name + ".wav"), renderer.render(clip));
      written.insert(clip.name);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    if (!options.listOnly) {
      std::cout << "crumbtrail-synth: " << clips.size() << " clips from " << recipeFile.filename().string() << " in "
                << ms.count() << " ms\n";
    }
  }
  // Comes after all the rendering: if a recipe throws, the old stamp stays and no clip is removed.
  if (!options.stamp.empty() && !options.listOnly) writeStamp(options, written);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) return 2;
  try {
    return render(options);
  } catch (const std::exception& e) {
    std::cerr << "crumbtrail-synth: " << e.what() << "\n";
    return 1;
  }
}
