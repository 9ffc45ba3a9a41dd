/*
 * Sets up the asset roots and logging, then hands the arguments to a CheckCommand whose extra
 * check covers templates and names.
 */
#include "tools/check/ContentCheckProgram.h"

#include <iostream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "tools/check/CheckCommand.h"
#include "tools/check/NameCheck.h"
#include "tools/check/TemplateCheck.h"

namespace contentcheck {

int RunContentCheck(const std::vector<std::string>& arguments) {
  std::filesystem::path assets = CRUMBTRAIL_GENERATED_ASSETS;
  // Looks ahead for --assets because the loader's roots are set here, outside the command's own
  // parsing. A trailing --assets without a value is passed over and left for ParseArguments to
  // report.
  for (size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "--assets") {
      assets = arguments[i + 1];
      eng::Assets::Instance().SetRoots({assets});
    }
  // Load errors become problems; the loader's own log lines would only repeat them.
  eng::Log::SetMinimumLevel(eng::LogLevel::None);
  CheckCommand command(assets);
  command.SetExtraCheck([](size_t& filesChecked) {
    TemplateCheck check;
    auto problems = check.CheckAll();
    // Only the files TemplateCheck read are counted; NameCheck adds problems and notes.
    filesChecked = check.CheckedCount();
    NameCheck names;
    auto missing = names.CheckAll();
    problems.insert(problems.end(), missing.begin(), missing.end());
    for (const std::string& note : names.Notes()) std::cout << "note: " << note << "\n";
    return problems;
  });
  return command.Run(arguments, std::cout, std::cerr);
}

} // namespace contentcheck
