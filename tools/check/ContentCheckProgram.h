#pragma once
#include <string>
#include <vector>

namespace contentcheck {

// The whole content check (maps, templates, scenes) as crumbtrail-check and crumbtrail
// --check-content run it; "--assets DIR" reads the game's resources from DIR.
int RunContentCheck(const std::vector<std::string>& arguments);

} // namespace contentcheck
