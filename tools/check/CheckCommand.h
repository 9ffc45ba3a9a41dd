#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/check/Problem.h"

namespace contentcheck {

// The content check as a command: with no map paths it checks every shipped level map in the
// assets folder, otherwise the maps named. Prints one line per problem and a summary; returns 0
// when nothing is wrong, 1 when there is any error, 2 for a bad command line or assets folder.
class CheckCommand {
public:
  explicit CheckCommand(std::filesystem::path defaultAssets) : assets_(std::move(defaultAssets)) {}

  int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

private:
  bool ParseArguments(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
  bool FindShippedMaps(std::ostream& err);
  void RequireEveryLevelNumber(std::vector<Problem>& problems) const;

  std::filesystem::path assets_;
  std::filesystem::path legend_;
  std::vector<std::filesystem::path> maps_;
  bool helpShown_ = false;
};

} // namespace contentcheck
