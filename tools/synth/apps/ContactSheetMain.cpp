// crumbtrail-audio-sheet: one PNG showing every game clip's waveform and spectrogram, to look at.
#include "ClipCatalogue.h"
#include "ClipCategory.h"
#include "ClipMetrics.h"
#include "ContactSheet.h"
#include "WavFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kColumns = 6;

// A long name is cut to fit: snprintf writes at most 199 characters here and ends the text with a
// null.
std::string labelOf(const std::string& name, const ClipMetrics& m) {
  char text[200];
  std::snprintf(text, sizeof text, "%s  %.2f s  %.0f dB", name.c_str(), m.seconds, m.rmsDb);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: crumbtrail-audio-sheet AUDIO_DIR OUT.png [FONT.ttf]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  if (!std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "crumbtrail-audio-sheet: '%s' is not a folder\n", argv[1]);
    return 2;
  }
  try {
    const auto& names = ClipCatalogue::gameClipNames();
    std::vector<int> spans;
    // One span per name, in the same order as the loop below, which adds exactly one tile per
    // name. A theme takes all 6 columns.
    for (const std::string& name : names) spans.push_back(clipCategoryOf(name) == ClipCategory::Theme ? kColumns : 1);
    ContactSheet sheet(spans, kColumns, argc == 4 ? argv[3] : kDefaultFont);
    for (const std::string& name : names) {
      const auto file = dir / (name + ".wav");
      // Skipping the tile altogether would shift the later clips into positions laid out for other
      // names.
      if (!std::filesystem::exists(file)) {
        sheet.addMissingTile(name);
        continue;
      }
      // Unlike a missing file, one that cannot be read throws out of the loop, so no picture is
      // saved and the exit status is 1.
      const AudioClip clip = WavFile::read(file);
      sheet.addTile(labelOf(name, ClipMetrics::measure(clip)), clip);
    }
    sheet.save(argv[2]);
    std::printf("crumbtrail-audio-sheet: %zu clips drawn to %s\n", names.size(), argv[2]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "crumbtrail-audio-sheet: %s\n", e.what());
    return 1;
  }
}
