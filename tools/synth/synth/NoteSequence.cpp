/*
 * Parses a line of notes into timed events. parse splits the text at white space and hands each
 * token but the bar to addToken, which places events at the running beat count and moves it on.
 * The current length is held in parse and passed by reference, which is how it carries over to
 * later tokens.
 */
#include "NoteSequence.h"

#include "NoteName.h"

#include <sstream>
#include <stdexcept>

namespace {

double parseNumber(const std::string& text, const std::string& token) {
  std::size_t used = 0;
  double value = 0.0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // Rejects trailing text such as "1x", and the negated test also catches NaN. Empty text ends
  // here with value 0.
  if (used != text.size() || !(value > 0.0)) throw std::invalid_argument("bad length in '" + token + "'");
  return value;
}

std::vector<int> parsePitches(const std::string& item, const std::string& token) {
  if (item == "x") return {};
  // A rest needs its own marker because an empty list already means a hit.
  if (item == "r") return {NoteSequence::kRest};
  std::vector<int> pitches;
  std::stringstream parts(item);
  std::string part;
  while (std::getline(parts, part, '+')) {
    int midi = 0;
    if (!NoteName::toMidi(part, midi)) throw std::invalid_argument("bad note '" + part + "' in '" + token + "'");
    pitches.push_back(midi);
  }
  if (pitches.empty()) throw std::invalid_argument("empty note '" + token + "'");
  return pitches;
}

}  // namespace

void NoteSequence::addToken(const std::string& token, double& length) {
  std::string item = token;
  int times = 1;
  // The count stands last, so it comes off first: "c4/0.5*4" leaves "c4/0.5", then "c4".
  if (const auto star = item.find('*'); star != std::string::npos) {
    times = static_cast<int>(parseNumber(item.substr(star + 1), token));
    item.resize(star);
  }
  if (const auto slash = item.find('/'); slash != std::string::npos) {
    length = parseNumber(item.substr(slash + 1), token);
    item.resize(slash);
  }
  const std::vector<int> pitches = parsePitches(item, token);
  for (int n = 0; n < times; ++n) {
    // A rest adds no event but still takes up time: "c4/1 r e4" puts events at beats 0 and 2.
    if (pitches.empty() || pitches.front() != kRest) events_.push_back({beats_, length, pitches});
    beats_ += length;
  }
}

NoteSequence NoteSequence::parse(const std::string& text) {
  NoteSequence sequence;
  std::istringstream tokens(text);
  std::string token;
  double length = 1.0;
  while (tokens >> token) {
    if (token != "|") sequence.addToken(token, length);
  }
  return sequence;
}

void NoteSequence::append(const NoteSequence& other) {
  for (NoteEvent event : other.events_) {
    // beats_ changes only after the loop, so all copied events shift by the same amount.
    event.beat += beats_;
    events_.push_back(std::move(event));
  }
  beats_ += other.beats_;
}
