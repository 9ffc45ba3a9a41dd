/*
 * Turns a command line into a list of problems, a printed summary and an exit code. Run parses the
 * arguments into the member paths, then checks either the maps named or the numbered ones it finds
 * in the assets folder, and adds what the extra check finds to the same list. Maps, legend path
 * and help flag stay set after a run, so an object is meant for one Run.
 */
#include "tools/check/CheckCommand.h"

#include <algorithm>
#include <ostream>

#include "tools/check/MapCheck.h"
#include "tools/levels/LevelLegend.h"
#include "tools/levels/MapFile.h"

namespace contentcheck {
namespace {

constexpr const char* kUsage =
    "usage: crumbtrail-check [--assets DIR] [--legend FILE] [MAP.png|LEVEL.txt ...]\n"
    "  Checks every level map in DIR/Maps (the built assets), every template and scene, or only the maps given\n"
    "  (map images or level sources). A map file that cannot be read at all ends the check with exit code 2.\n";

// Accepts "7.png" or "1000.png" but not "0.png", "007.png" or "legend.json". The limit of four
// digits also keeps std::stoi in RequireEveryLevelNumber within range.
bool IsLevelMapName(const std::filesystem::path& path) {
  const std::string stem = path.stem().string();
  // Level numbers run up to 1000.
  return path.extension() == ".png" && !stem.empty() && stem.size() <= 4 && stem[0] != '0' &&
         std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ComesBefore(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::string sa = a.stem().string(), sb = b.stem().string();
  // Comparing lengths first puts 9 before 10, which plain text order would not; it works because
  // no name has leading zeros.
  return sa.size() != sb.size() ? sa.size() < sb.size() : sa < sb;  // numeric order of level numbers
}

} // namespace

bool CheckCommand::ParseArguments(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help") {
      // Help ends parsing with success, so arguments after it are not looked at; Run tells the
      // case apart by helpShown_.
      out << kUsage;
      helpShown_ = true;
      return true;
    }
    if (argument == "--assets" || argument == "--legend") {
      if (i + 1 == arguments.size()) {
        err << "crumbtrail-check: " << argument << " needs a value\n";
        return false;
      }
      (argument == "--assets" ? assets_ : legend_) = arguments[++i];
    } else if (argument.starts_with("-")) {
      err << "crumbtrail-check: unknown option " << argument << "\n";
      return false;
    } else {
      maps_.emplace_back(argument);
    }
  }
  // Set after the loop so the default follows --assets wherever it stands on the line.
  if (legend_.empty()) legend_ = assets_ / "Maps" / "legend.json";
  return true;
}

bool CheckCommand::FindShippedMaps(std::ostream& err) {
  const auto folder = assets_ / "Maps";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && IsLevelMapName(entry.path())) maps_.push_back(entry.path());
  }
  // A folder that cannot be opened gives an empty range instead of an exception, so the error is
  // looked at after the loop.
  if (error) {
    err << "crumbtrail-check: cannot read the maps folder " << folder.string() << ": " << error.message() << "\n";
    return false;
  }
  // Directory order is unspecified, and RequireEveryLevelNumber counts on rising numbers.
  std::sort(maps_.begin(), maps_.end(), ComesBefore);
  return true;
}

void CheckCommand::RequireEveryLevelNumber(std::vector<Problem>& problems) const {
  // Shipped maps are numbered 1, 2, 3, ...: a gap is a level the game cannot build.
  int expected = 1;
  for (const auto& map : maps_) {
    const int number = std::stoi(map.stem().string());
    // With maps 1, 2 and 5, expected is 3 on reaching 5, so levels 3 and 4 are reported and
    // expected moves on to 6. Levels missing after the highest map go unnoticed.
    for (; expected < number; ++expected) {
      problems.push_back({Severity::Error, (assets_ / "Maps").string(), "", "no map for level " + std::to_string(expected)});
    }
    expected = number + 1;
  }
}

bool CheckCommand::CheckNamedMaps(const MapCheck& check, std::vector<Problem>& problems, std::ostream& err) const {
  // A file that is no map at all is a wrong command line, not a level with problems.
  bool allRead = true;
  for (const auto& path : maps_) {
    try {
      auto found = check.Check(levels::MapFile::Load(path, check.Legend()), path.string());
      problems.insert(problems.end(), found.begin(), found.end());
    } catch (const levels::MapFileError& error) {
      err << "crumbtrail-check: " << error.what() << "\n";
      // Goes on to the next file so that each unreadable one gets its line; Run then returns 2
      // without printing the problems collected.
      allRead = false;
    }
  }
  return allRead;
}

int CheckCommand::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (!ParseArguments(arguments, out, err)) return 2;
  if (helpShown_) return 0;
  // Must be decided before FindShippedMaps fills maps_, since an empty list is what marks a run
  // with no maps named.
  const bool shipped = maps_.empty();
  if (shipped && !FindShippedMaps(err)) return 2;

  std::vector<Problem> problems;
  try {
    const auto legend = levels::LevelLegend::Load(legend_);
    // MapCheck keeps a reference to the legend, so the legend has to outlive it.
    const MapCheck check(legend);
    if (!shipped) {
      if (!CheckNamedMaps(check, problems, err)) return 2;
    } else {
      // Without this an empty folder would pass, as RequireEveryLevelNumber finds no gap when
      // there are no maps.
      if (maps_.empty()) problems.push_back({Severity::Error, (assets_ / "Maps").string(), "", "no level maps found"});
      RequireEveryLevelNumber(problems);
      for (const auto& map : maps_) {
        auto found = check.CheckFile(map);
        problems.insert(problems.end(), found.begin(), found.end());
      }
    }
  } catch (const levels::LegendError& error) {
    // A bad legend counts as a content error (exit code 1), and the extra check below still runs.
    problems.push_back({Severity::Error, legend_.string(), "", error.what()});
  }

  size_t filesChecked = 0;
  if (shipped && extraCheck_) {
    auto found = extraCheck_(filesChecked);
    problems.insert(problems.end(), found.begin(), found.end());
  }

  const auto errors = std::count_if(problems.begin(), problems.end(), [](const Problem& p) { return p.IsError(); });
  for (const auto& problem : problems) out << problem.Format() << "\n";
  out << "crumbtrail-check: " << maps_.size() << " map(s)";
  if (shipped && extraCheck_) out << " and " << filesChecked << " template and scene file(s)";
  out << " checked, " << errors << " error(s), "
      << problems.size() - static_cast<std::size_t>(errors) << " warning(s)\n";
  // Warnings alone still give 0.
  return errors > 0 ? 1 : 0;
}

} // namespace contentcheck
