// crumbtrail-mapping: writes the level generator's template from its frame, the level legend and
// the list of map images.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mapping/MappingRows.h"

namespace {

constexpr const char* kUsage =
    "usage: crumbtrail-mapping --legend LEGEND.json --frame FRAME.json --out TEMPLATE.json [--map Maps/N ...]\n";

struct Options {
  std::string legend, frame, out;
  std::vector<std::string> maps;
};

// Every option takes a value; --map may be given again for each map.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  // The values point at fields of the local options, so one lookup both recognises an option and
  // says where its value goes. --map is left out because it appends to a list.
  const std::map<std::string_view, std::string*> single = {
      {"--legend", &options.legend}, {"--frame", &options.frame}, {"--out", &options.out}};
  for (int i = 1; i < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    auto target = single.find(option);
    if (target == single.end() && option != "--map") {
      std::fprintf(stderr, "crumbtrail-mapping: unknown option %s\n", argv[i]);
      return std::nullopt;
    }
    // Checked after the name, so an unknown last option is reported as unknown rather than as
    // lacking a value.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "crumbtrail-mapping: %s needs a value\n", argv[i]);
      return std::nullopt;
    }
    if (target != single.end()) *target->second = argv[i + 1];
    else options.maps.emplace_back(argv[i + 1]);
  }
  if (options.legend.empty() || options.frame.empty() || options.out.empty()) {
    std::fputs("crumbtrail-mapping: --legend, --frame and --out are required\n", stderr);
    return std::nullopt;
  }
  return options;
}

// Both failures here name the path, so main calls this outside the inner try that puts the frame
// path in front of messages.
nlohmann::ordered_json ReadFrame(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw mapping::MappingError("cannot read " + path);
  try {
    return nlohmann::ordered_json::parse(in);
  } catch (const nlohmann::ordered_json::exception& e) {
    throw mapping::MappingError(path + ": not valid JSON (" + e.what() + ")");
  }
}

// Writes the text to a neighbouring .tmp file and then renames it over path, so a failed write
// leaves the old template as it was.
void WriteTemplate(const std::string& path, const nlohmann::ordered_json& content) {
  std::string tmp = path + ".tmp";
  {
    // The stream lives in its own block so that the file is closed before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << content.dump(2) << '\n';
    // flush pushes out buffered bytes, so a stream that failed to open, write or flush is caught
    // here, before the rename.
    if (!out.flush()) throw mapping::MappingError("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) throw mapping::MappingError("cannot replace " + path);
}

} // namespace

// Returns 2 for bad arguments, 1 when loading, completing or writing fails, and 0 on success.
int main(int argc, char** argv) {
  const auto options = ParseOptions(argc, argv);
  if (!options) return 2;
  try {
    const auto legend = levels::LevelLegend::Load(options->legend);
    nlohmann::ordered_json frame = ReadFrame(options->frame);
    try {
      WriteTemplate(options->out, mapping::MappingRows::Complete(frame, legend, options->maps));
    } catch (const mapping::MappingError& e) {
      throw mapping::MappingError(options->frame + ": " + e.what());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "crumbtrail-mapping: %s\n", error.what());
    return 1;
  }
  return 0;
}
