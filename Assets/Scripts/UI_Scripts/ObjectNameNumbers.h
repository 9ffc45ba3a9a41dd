#pragma once
#include <charconv>
#include <optional>
#include <string_view>

// Numbers that interface objects carry in their names: a level button's place ("Level Icon 7"), a
// page's episode ("Levels Menu (2)"). A name without a number, or one too long for an int, gives none.
namespace objectnames {

inline std::optional<int> ParseWholeNumber(std::string_view digits) {
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return value;
}

// The first run of decimal digits in the name.
inline std::optional<int> FirstNumberIn(std::string_view name) {
  const size_t begin = name.find_first_of("0123456789");
  if (begin == std::string_view::npos) return std::nullopt;
  size_t end = name.find_first_not_of("0123456789", begin);
  if (end == std::string_view::npos) end = name.size();
  return ParseWholeNumber(name.substr(begin, end - begin));
}

// The whole number between the first "(" and the ")" that follows it.
inline std::optional<int> NumberInBrackets(std::string_view name) {
  const size_t open = name.find('(');
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = name.find(')', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return ParseWholeNumber(name.substr(open + 1, close - open - 1));
}

} // namespace objectnames
