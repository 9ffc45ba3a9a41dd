// Every component class that registers itself in its own file is in the registry, however the
// game and the engine are linked: a file nothing calls into cannot drop out unnoticed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"

namespace {

std::filesystem::path SourceRoot() {
  // The source resources folder is <root>/Assets/Resources.
  return std::filesystem::path(CRUMBTRAIL_SOURCE_RESOURCES).parent_path().parent_path();
}

// The class names registered in the .cpp files below a folder.
std::vector<std::string> RegisteredIn(const std::filesystem::path& folder) {
  const std::regex registration(R"(^ENG_REGISTER_COMPONENT\((\w+)\);)");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, registration)) names.push_back(m[1]);
  }
  return names;
}

TEST(ComponentRegistry, EveryComponentFileOfTheEngineAndTheGameIsRegistered) {
  for (const char* folder : {"engine", "Assets/Scripts"}) {
    std::vector<std::string> names = RegisteredIn(SourceRoot() / folder);
    EXPECT_GT(names.size(), 10u) << folder;
    for (const std::string& name : names)
      EXPECT_TRUE(eng::ComponentRegistry::Instance().Has(name)) << name << " (in " << folder << ") is not registered";
  }
}

} // namespace
