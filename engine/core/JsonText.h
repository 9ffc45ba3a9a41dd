#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Parses JSON text that may come from anywhere (a data folder, a damaged install). Every failure of
// the parser, a syntax error or a number too large for a double alike, comes back as nothing and a
// one-line reason ("syntax error at byte 12", "number out of range: 1e999") for the caller to put
// after the file's name. Include only in sources: the JSON header is slow to compile.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& problem);

// A JSON number as the float the engine keeps it in, or nothing when it is not a number or does not
// fit one: 1e39 is a finite double but an infinite float.
std::optional<float> JsonFloat(const nlohmann::json& value);

} // namespace eng
