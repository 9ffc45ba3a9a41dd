/*
 * Checks a number only after Visit has run, so a value just read and one left as it was are held
 * to the same range.
 */
#include "engine/assets/FieldVisitor.h"

#include <charconv>

namespace eng {
namespace {

std::string NumberText(float value) {
  char text[32];
  // Shortest digits that read back as the same float: 0.1f gives "0.1", where std::to_string gives
  // "0.100000".
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

} // namespace

std::string FieldRange::Text() const {
  if (lowIncluded) return "a number from " + NumberText(low) + " to " + NumberText(high);
  return "a number above " + NumberText(low) + " and at most " + NumberText(high);
}

void FieldVisitor::Field(const char* name, float& value, FieldRange range) {
  Visit(name, value);
  // NaN fails the comparisons in Holds, so it is reported too.
  if (!range.Holds(value)) OutOfRange(name, range);
}

void FieldVisitor::Field(const char* name, Vector2& value, FieldRange range) {
  Visit(name, value);
  if (!range.Holds(value.x) || !range.Holds(value.y)) OutOfRange(name, range);
}

} // namespace eng
