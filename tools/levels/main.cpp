// crumbtrail-map: turns a level source into the map image the game reads, and optionally into an
// enlarged preview picture for people.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tools/levels/LevelLegend.h"
#include "tools/levels/LevelSource.h"
#include "tools/levels/MapPreview.h"

namespace {

constexpr const char* kUsage =
    "usage: crumbtrail-map --legend LEGEND.json --source LEVEL.txt --map OUT.png [--preview OUT.png] [--scale N]\n";

struct Options {
  std::string legend, source, map, preview;
  int scale = 16;
};

// Accepts the text only if from_chars uses all of it, so "16px" and an empty value give nothing;
// the range is left to the caller.
std::optional<int> ParseScale(std::string_view text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Returns the options, or nothing after printing a one-line error.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    // Tested before the value check so that --help works as the last argument.
    if (option == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "crumbtrail-map: %s needs a value\n", argv[i]);
      return std::nullopt;
    }
    // Steps past the value, so the next round starts at an option and the unknown-option message
    // reaches back with argv[i - 1]. An option given twice keeps its last value.
    const std::string value = argv[++i];
    if (option == "--legend") options.legend = value;
    else if (option == "--source") options.source = value;
    else if (option == "--map") options.map = value;
    else if (option == "--preview") options.preview = value;
    else if (option == "--scale") {
      const auto scale = ParseScale(value);
      // Same limits as MapPreview::Draw, checked here so a bad scale stops the run before any file
      // is written.
      if (!scale || *scale < 2 || *scale > 64) {
        std::fprintf(stderr, "crumbtrail-map: --scale must be a whole number from 2 to 64, not \"%s\"\n", value.c_str());
        return std::nullopt;
      }
      options.scale = *scale;
    } else {
      std::fprintf(stderr, "crumbtrail-map: unknown option %s\n", argv[i - 1]);
      return std::nullopt;
    }
  }
  if (options.legend.empty() || options.source.empty() || options.map.empty()) {
    std::fputs("crumbtrail-map: --legend, --source and --map are required\n", stderr);
    return std::nullopt;
  }
  return options;
}

} // namespace

// Exit codes are 2 for bad arguments, 1 for a failure while loading, drawing or saving, and 0 for
// success.
int main(int argc, char** argv) {
  const auto options = ParseOptions(argc, argv);
  if (!options) return 2;
  try {
    const auto legend = levels::LevelLegend::Load(options->legend);
    const auto map = levels::LevelSource::LoadAsImage(options->source, legend);
    // The map is saved before the preview is drawn, so a preview failure gives code 1 with the new
    // map already in place.
    map.SavePng(options->map);
    if (!options->preview.empty()) levels::MapPreview::Draw(map, legend, options->scale).SavePng(options->preview);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "crumbtrail-map: %s\n", error.what());
    return 1;
  }
  return 0;
}
