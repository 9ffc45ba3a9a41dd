/*
 * Sorts a clip name into a category and gives the rules that go with it. The name alone decides:
 * prefixes are tried first, then the two exact lists, and whatever is left is an Effect. ClipCheck
 * uses the category for the length limits and to decide whether the loop seam is checked.
 */
#include "ClipCategory.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 5> kClicks = {
    "FX-UI-Button Default", "FX-UI-Cheese Updating", "FX-UI-Points Collected",
    "FX-GAME-Pause Activated", "FX-GAME-Pause Deactivated"};

// The movement sounds play until stopped, so they are made as loops.
constexpr std::array<std::string_view, 4> kLoops = {
    "FX-GAME-Walking", "FX-PLAYER-Running", "FX-GAME-Object Moving", "FX-PLAYER-Pushing"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, const std::string& name) {
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

}  // namespace

ClipCategory clipCategoryOf(const std::string& clipName) {
  if (clipName.starts_with("THEME-NR-")) return ClipCategory::Theme;
  // The space at the end ties the match to the numbered voices, such as "FX-PLAYER-Voice 7".
  if (clipName.starts_with("FX-PLAYER-Voice ")) return ClipCategory::Voice;
  if (contains(kClicks, clipName)) return ClipCategory::Click;
  if (contains(kLoops, clipName)) return ClipCategory::Loop;
  return ClipCategory::Effect;
}

const char* clipCategoryName(ClipCategory category) {
  switch (category) {
    case ClipCategory::Click: return "click";
    case ClipCategory::Voice: return "voice";
    case ClipCategory::Effect: return "effect";
    case ClipCategory::Loop: return "loop";
    case ClipCategory::Theme: return "theme";
  }
  // Reached only for a value outside the enumerators; it answers as for Effect, as clipLengthRange
  // does.
  return "effect";
}

ClipLengthRange clipLengthRange(ClipCategory category) {
  switch (category) {
    case ClipCategory::Click: return {0.02, 0.3};
    case ClipCategory::Voice: return {0.1, 1.5};
    case ClipCategory::Effect: return {0.05, 5.0};
    case ClipCategory::Loop: return {0.5, 4.0};
    case ClipCategory::Theme: return {30.0, 60.0};
  }
  return {0.05, 5.0};
}

bool clipRepeatsSeamlessly(ClipCategory category) {
  return category == ClipCategory::Loop || category == ClipCategory::Theme;
}
