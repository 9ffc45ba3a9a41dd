/*
 * Builds the one-line report form of a problem, leaving out the place and its colon when the
 * problem concerns the whole file.
 */
#include "tools/check/Problem.h"

namespace contentcheck {

std::string_view SeverityName(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

std::string Problem::Format() const {
  std::string line = file + ": ";
  if (!place.empty()) line += place + ": ";
  line += std::string(SeverityName(severity)) + ": " + text;
  return line;
}

} // namespace contentcheck
