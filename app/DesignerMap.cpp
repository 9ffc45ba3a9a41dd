/*
 * Checks a designer's map and puts it in front of the game's own map of the same level. PlayInSlot
 * loads the file with the game's colour legend, refuses it on the first error, saves it as an
 * image in a temporary folder and makes that folder the first resource root. The destructor
 * deletes the folder, so the object must live as long as the map is in use.
 */
#include "DesignerMap.h"

#include <algorithm>
#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "tools/check/MapCheck.h"
#include "tools/levels/LevelLegend.h"
#include "tools/levels/MapFile.h"

namespace {

// The first error of the map's check, with how many more there are: the one line of a refused map.
std::optional<std::string> FirstError(const std::vector<contentcheck::Problem>& problems) {
  // Only errors are counted, not warnings. With three errors the line shows the first and says
  // "and 2 more".
  const auto errors = std::count_if(problems.begin(), problems.end(), [](const auto& p) { return p.IsError(); });
  for (const auto& problem : problems) {
    if (!problem.IsError()) continue;
    std::string line = (problem.place.empty() ? "" : problem.place + ": ") + problem.text;
    if (errors > 1) line += " (and " + std::to_string(errors - 1) + " more error(s); crumbtrail-check lists them)";
    return line;
  }
  return std::nullopt;
}

} // namespace

DesignerMap::~DesignerMap() {
  if (!folder_) return;
  // The overload with an error code reports a failed removal through it instead of throwing, which
  // a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(*folder_, ignored);
}

bool DesignerMap::PlayInSlot(const std::filesystem::path& file, int level, std::string& error) {
  auto& assets = eng::Assets::Instance();
  const std::string slot = "Maps/" + std::to_string(level);
  if (!assets.Exists(eng::ResourceKind::Map, slot)) {
    error = "--map plays in the place of a level of the game: there is no level " + std::to_string(level);
    return false;
  }
  const auto legendFile = assets.Locate(eng::ResourceKind::Data, "Maps/legend");
  if (!legendFile) {
    error = "--map: the game's resources hold no legend of map colours (Maps/legend.json)";
    return false;
  }
  try {
    const auto legend = levels::LevelLegend::Load(*legendFile);
    const auto map = levels::MapFile::Load(file, legend);
    const auto problems = contentcheck::MapCheck(legend).Check(map, file.string());
    if (auto first = FirstError(problems)) {
      error = file.string() + ": " + *first;
      return false;
    }
    // No errors are left at this point, so what remains is only logged and does not stop play.
    for (const auto& problem : problems) eng::Log::Warning(problem.Format());
    // Set before anything is written, so the destructor also clears up when a later step throws.
    // The process id keeps runs going at the same time apart.
    folder_ = std::filesystem::temp_directory_path() / ("crumbtrail-map-" + std::to_string(::getpid()));
    // A process id can be reused, so an earlier run's leftovers may be here.
    std::filesystem::remove_all(*folder_);
    std::filesystem::create_directories(*folder_ / "Maps");
    map.SavePng(*folder_ / (slot + ".png"));
  } catch (const std::exception& failure) {
    // A broken file, a legend that does not load, or a temporary folder that cannot be written.
    error = failure.what();
    return false;
  }
  auto roots = assets.Roots();
  // Done only after the image is saved, so a refused map leaves the roots as they were. First
  // place makes this copy win over the game's map.
  roots.insert(roots.begin(), *folder_);
  assets.SetRoots(std::move(roots));
  eng::Log::Info("Playing " + file.string() + " as level " + std::to_string(level));
  return true;
}
