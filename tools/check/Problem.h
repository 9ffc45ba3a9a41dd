#pragma once
#include <string>
#include <string_view>

namespace contentcheck {

enum class Severity { Warning, Error };

// One fault found in the game's content: which file, where in it (a map tile, a field; may be
// empty for the file as a whole) and what is wrong.
struct Problem {
  Severity severity = Severity::Error;
  std::string file;
  std::string place;
  std::string text;

  bool IsError() const { return severity == Severity::Error; }
  // "file: place: error: text", one line.
  std::string Format() const;
};

std::string_view SeverityName(Severity severity);

} // namespace contentcheck
