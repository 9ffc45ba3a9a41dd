#pragma once
#include <span>
#include <string>
#include <vector>

#include "GameNames.h"
#include "tools/check/Problem.h"

namespace contentcheck {

// Holds the names the game's code looks up (object names, tags, parts of element names) against
// every template and scene: each must exist in some file wherever the content has its kind. A
// name whose kind has no template at all (a thing not built yet) is listed in the notes instead.
class NameCheck {
public:
  explicit NameCheck(std::span<const GameNames::LookedUp> names = GameNames::LookedUpNames()) : names_(names) {}

  std::vector<Problem> CheckAll();
  // One line per name whose kind the content does not have yet.
  const std::vector<std::string>& Notes() const { return notes_; }

private:
  std::span<const GameNames::LookedUp> names_;
  std::vector<std::string> notes_;
};

} // namespace contentcheck
