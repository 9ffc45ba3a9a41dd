#pragma once

#include <string>

// Note names as musicians write them: "c4", "f#3", "bb5" (middle C is c4, a4 is 440 Hz).
class NoteName {
 public:
  // false for text that is no note name.
  static bool toMidi(const std::string& name, int& midi);
  static double frequency(int midi);
};
