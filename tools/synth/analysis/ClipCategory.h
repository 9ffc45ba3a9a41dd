#pragma once

#include <string>

// Kinds of game sound, each with its own length rule; loops and themes must also repeat seamlessly.
enum class ClipCategory { Click, Voice, Effect, Loop, Theme };

struct ClipLengthRange {
  double minSeconds;
  double maxSeconds;
};

ClipCategory clipCategoryOf(const std::string& clipName);
const char* clipCategoryName(ClipCategory category);
ClipLengthRange clipLengthRange(ClipCategory category);
bool clipRepeatsSeamlessly(ClipCategory category);
