// crumbtrail-audio-list: every game clip with its length, peak, RMS and spectral centroid,
// the problems each has, and a summary.
#include "ClipCatalogue.h"
#include "ClipCategory.h"
#include "ClipCheck.h"
#include "ClipMetrics.h"
#include "WavFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Running totals for the closing line. The starting values lie far out so that an ordinary first
// clip replaces all three, and the strict comparisons keep the earlier clip on a tie.
struct Summary {
  int found = 0;
  int warnings = 0;
  std::string shortest, longest, loudest;
  double shortestSeconds = 1e9, longestSeconds = -1.0, loudestDb = -1e9;

  void add(const std::string& name, const ClipMetrics& m) {
    ++found;
    if (m.seconds < shortestSeconds) shortestSeconds = m.seconds, shortest = name;
    if (m.seconds > longestSeconds) longestSeconds = m.seconds, longest = name;
    if (m.peakDb > loudestDb) loudestDb = m.peakDb, loudest = name;
  }
};

// Counts as well as prints, because main takes the exit status from this count.
void warn(Summary& summary, const std::string& name, const std::string& problem) {
  ++summary.warnings;
  std::printf("  warning: %s: %s\n", name.c_str(), problem.c_str());
}

// Handles one clip without stopping the listing: a missing or unreadable file becomes a warning
// and the next name follows. Only clips that were read and measured are added to the summary.
void listClip(const std::filesystem::path& dir, const std::string& name, Summary& summary) {
  const std::filesystem::path file = dir / (name + ".wav");
  if (!std::filesystem::exists(file)) {
    warn(summary, name, "missing");
    return;
  }
  try {
    const ClipMetrics m = ClipMetrics::measure(WavFile::read(file));
    std::printf("%-36s %-6s %7.3f s %6.1f dB %6.1f dB %7.0f Hz\n", name.c_str(),
                clipCategoryName(clipCategoryOf(name)), m.seconds, m.peakDb, m.rmsDb, m.centroidHz);
    // The clip's row is already printed, so the warnings that follow appear beneath it.
    summary.add(name, m);
    for (const std::string& problem : ClipCheck::problems(name, m)) warn(summary, name, problem);
  } catch (const WavError& e) {
    warn(summary, name, e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The program has no options, so an argument that starts with two dashes gets the usage text
  // instead of being tried as a folder.
  if (argc != 2 || std::string(argv[1]).starts_with("--")) {
    std::fprintf(stderr, "usage: crumbtrail-audio-list AUDIO_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  if (!std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "crumbtrail-audio-list: '%s' is not a folder\n", argv[1]);
    return 2;
  }
  std::printf("%-36s %-6s %9s %9s %9s %10s\n", "clip", "kind", "length", "peak", "RMS", "centroid");
  Summary summary;
  const auto& names = ClipCatalogue::gameClipNames();
  for (const std::string& name : names) listClip(dir, name, summary);
  std::printf("\n%d of %zu clips; shortest %s (%.3f s); longest %s (%.1f s); loudest peak %s (%.1f dBFS); "
              "%d warnings\n",
              summary.found, names.size(), summary.shortest.c_str(), summary.shortestSeconds, summary.longest.c_str(),
              summary.longestSeconds, summary.loudest.c_str(), summary.loudestDb, summary.warnings);
  // Scripts can tell the outcomes apart: 0 for no warnings, 1 for at least one, and 2 from above
  // for a bad command line or folder.
  return summary.warnings == 0 ? 0 : 1;
}
