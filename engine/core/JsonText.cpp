/*
 * Turns the JSON library's exceptions into an empty result with a reason, and narrows JSON numbers
 * to finite floats.
 */
#include "engine/core/JsonText.h"

#include <cmath>

namespace eng {
namespace {

// The parser's text without its "[json.exception.out_of_range.406] " prefix.
std::string Reason(const nlohmann::json::exception& e) {
  std::string text = e.what();
  if (auto end = text.find("] "); text.rfind("[json.exception", 0) == 0 && end != std::string::npos)
    text.erase(0, end + 2);
  return text;
}

} // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& problem) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    problem = "syntax error at byte " + std::to_string(e.byte);
  } catch (const nlohmann::json::out_of_range& e) {
    // "number overflow parsing '1e999'": a value no double holds.
    problem = "number out of range (" + Reason(e) + ")";
  } catch (const nlohmann::json::exception& e) {
    // The base class comes last; placed earlier it would catch the two kinds above before their
    // own handlers.
    problem = Reason(e);
  }
  return std::nullopt;
}

// Goes through double even for whole numbers, so 16777217 comes back as 16777216 once rounded to a
// float.
std::optional<float> JsonFloat(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  auto narrowed = static_cast<float>(value.get<double>());
  if (!std::isfinite(narrowed)) return std::nullopt;
  return narrowed;
}

} // namespace eng
