/*
 * Converts note names to MIDI numbers and those to equal-tempered frequencies.
 */
#include "NoteName.h"

#include <cctype>
#include <cmath>

bool NoteName::toMidi(const std::string& name, int& midi) {
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (name.size() < 2) return false;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  if (letter < 'a' || letter > 'g') return false;
  int semitone = kSteps[letter - 'a'];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b' && at + 1 < name.size()) {
    --semitone;
    ++at;
  }
  // Exactly one digit must remain, so "c10" and "c" both fail.
  if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return false;
  const int octave = name[at] - '0';
  // a4 gives 12 * 5 + 9 = 69. A flat on c simply goes below the octave: "cb4" is 59.
  midi = 12 * (octave + 1) + semitone;
  return true;
}

double NoteName::frequency(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}
