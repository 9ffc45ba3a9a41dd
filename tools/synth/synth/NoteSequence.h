#pragma once

#include <string>
#include <vector>

// A line of music in beats: "c4/1 e4/0.5 g4+c5/2 r/1 x/0.5*4 |". A token is a note, a chord joined
// by '+', 'r' (rest) or 'x' (a hit at the instrument's own pitch); "/beats" sets its length
// (kept for the next tokens), "*n" plays it n times, '|' marks a bar for the reader only.
struct NoteEvent {
  double beat;
  double beats;
  std::vector<int> midi;  // empty: a hit at the instrument's pitch
};

class NoteSequence {
 public:
  static constexpr int kRest = -1;

  // Throws std::invalid_argument naming the bad token.
  static NoteSequence parse(const std::string& text);

  const std::vector<NoteEvent>& events() const { return events_; }
  double beats() const { return beats_; }
  void append(const NoteSequence& other);

 private:
  void addToken(const std::string& token, double& length);

  std::vector<NoteEvent> events_;
  double beats_ = 0.0;
};
