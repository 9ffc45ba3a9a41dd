#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/check/Problem.h"

namespace contentcheck {

class MapCheck;

// The content check as a command: with no map paths it checks every shipped level map in the
// assets folder, otherwise the maps named. Prints one line per problem and a summary; returns 0
// when nothing is wrong, 1 when there is any error, 2 for a bad command line or assets folder.
class CheckCommand {
public:
  explicit CheckCommand(std::filesystem::path defaultAssets) : assets_(std::move(defaultAssets)) {}
  // Checks run besides the maps when no map is named (the templates and scenes); returns their
  // problems and how many files they read.
  using ExtraCheck = std::function<std::vector<Problem>(size_t& filesChecked)>;
  void SetExtraCheck(ExtraCheck check) { extraCheck_ = std::move(check); }

  int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

private:
  bool ParseArguments(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
  bool FindShippedMaps(std::ostream& err);
  void RequireEveryLevelNumber(std::vector<Problem>& problems) const;
  // Checks the maps named on the command line; false after a line per file that cannot be read.
  bool CheckNamedMaps(const MapCheck& check, std::vector<Problem>& problems, std::ostream& err) const;

  std::filesystem::path assets_;
  std::filesystem::path legend_;
  std::vector<std::filesystem::path> maps_;
  bool helpShown_ = false;
  ExtraCheck extraCheck_;
};

} // namespace contentcheck
