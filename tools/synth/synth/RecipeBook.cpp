/*
 * Turns recipe JSON into clips whose layers are expanded, placed in time and seeded. Instruments
 * are gathered first as raw JSON; then a ClipBuilder handles each clip entry, expanding its layer
 * list, its tracks, or both, and optionally making variants. Instrument layers are parsed anew for
 * every note, because the note's frequency and overrides shape the result. Random choices are
 * seeded from clip and track names, so the same recipe gives the same clips.
 */
#include "RecipeBook.h"

#include "LayerParser.h"
#include "NoiseSource.h"
#include "NoteName.h"
#include "NoteSequence.h"
#include "RecipeError.h"
#include "RecipeObject.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

using nlohmann::json;

struct RecipeBook::Instruments {
  std::map<std::string, json> byName;
};

namespace {

using InstrumentMap = std::map<std::string, json>;

// Written out rather than using std::hash, whose values may differ between library versions.
// Changing this changes the noise and variation of every clip.
std::uint64_t hashName(const std::string& name) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

json parseJson(const std::string& text, const std::string& sourceName) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // Callers then see one error type for bad syntax and bad content, with the source named.
    throw RecipeError(sourceName + ": not valid JSON (" + e.what() + ")");
  }
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RecipeError(file.string() + ": cannot open");
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void addInstrumentsTo(InstrumentMap& map, const json& instruments, const std::string& where) {
  const RecipeObject all(instruments, where);
  for (const auto& [name, layers] : all.raw().items()) {
    if (!layers.is_array() || layers.empty()) throw RecipeError(where + "." + name + ": an instrument is a list of layers");
    // Assignment replaces an instrument of the same name, so the last definition wins.
    map[name] = layers;
  }
}

// Builds the clips of one entry. It keeps only a reference to the instrument map, which must
// outlive it.
class ClipBuilder {
 public:
  ClipBuilder(const InstrumentMap& instruments, std::string sourceName, std::size_t index)
      : instruments_(instruments), sourceName_(std::move(sourceName)), index_(index) {}

  std::vector<ClipRecipe> build(const json& entry) const;

 private:
  std::vector<LayerSpec> expandList(const json& list, const std::string& where) const;
  std::vector<LayerSpec> expandEntry(const json& entry, const std::string& where) const;
  std::vector<LayerSpec> playInstrument(const std::string& name, double frequency, double at, double length,
                                        double gain, const json* overrides, const std::string& where) const;
  std::vector<ClipRecipe> buildVariants(const RecipeObject& o, const ClipRecipe& common) const;
  void buildTheme(const RecipeObject& o, ClipRecipe& clip) const;
  // trackName seeds the track's humanised feel, so it must not depend on where the file lies.
  std::vector<LayerSpec> playTrack(const RecipeObject& track, const std::string& trackName,
                                   const std::map<std::string, NoteSequence>& patterns, double loopBeats,
                                   double secondsPerBeat) const;
  static void seedLayers(ClipRecipe& clip);

  const InstrumentMap& instruments_;
  std::string sourceName_;
  // Counts from 0 and serves the error message for an entry whose name is not known yet.
  std::size_t index_;
};

std::vector<LayerSpec> ClipBuilder::playInstrument(const std::string& name, double frequency, double at,
                                                   double length, double gain, const json* overrides,
                                                   const std::string& where) const {
  const auto found = instruments_.find(name);
  if (found == instruments_.end()) throw RecipeError(where + ": unknown instrument '" + name + "'");
  std::vector<LayerSpec> layers;
  for (std::size_t i = 0; i < found->second.size(); ++i) {
    // A copy, because the patch below must not reach the shared instrument.
    json layer = found->second[i];
    // The patch goes onto every layer: nested objects merge, arrays are replaced whole, and a null
    // removes the field.
    if (overrides) layer.merge_patch(*overrides);
    LayerSpec spec = LayerParser::parse(layer, where + " (" + name + " layer " + std::to_string(i + 1) + ")", frequency);
    // Start and gain build on the layer's own values, so an instrument can have a delayed or
    // quieter layer.
    spec.startSeconds += at;
    spec.gain *= gain;
    // A length of zero or less leaves the gate the layer was parsed with.
    if (length > 0.0) spec.gateSeconds = length;
    layers.push_back(spec);
  }
  return layers;
}

std::vector<LayerSpec> ClipBuilder::expandEntry(const json& entry, const std::string& where) const {
  // An entry without an instrument is itself a layer; the 0.0 says that no note sets its
  // frequency.
  if (!entry.is_object() || !entry.contains("instrument")) return {LayerParser::parse(entry, where, 0.0)};
  const RecipeObject o(entry, where);
  o.allowOnly({"instrument", "note", "freq", "at", "length", "gain", "set", "repeat"});
  double frequency = o.number("freq", 0.0);
  if (o.has("note")) {
    int midi = 0;
    if (!NoteName::toMidi(o.text("note", ""), midi)) o.fail("bad note '" + o.text("note", "") + "'");
    // A note wins over "freq" when both are given.
    frequency = NoteName::frequency(midi);
  }
  // "repeat" on the entry repeats every layer of the instrument together.
  json overrides = o.has("set") ? o.raw("set") : json::object();
  // This replaces a "repeat" that came in through "set".
  if (o.has("repeat")) overrides["repeat"] = o.raw("repeat");
  // The length is passed as -1 because it may also be the word "loop", which is dealt with below.
  std::vector<LayerSpec> layers = playInstrument(o.text("instrument", ""), frequency, o.number("at", 0.0),
                                                 -1.0, o.number("gain", 1.0), &overrides, where);
  if (o.has("length")) {
    for (LayerSpec& l : layers) {
      if (o.raw("length") == "loop") l.coversLoop = true;
      else l.gateSeconds = o.positive("length", 1.0);
    }
  }
  return layers;
}

std::vector<LayerSpec> ClipBuilder::expandList(const json& list, const std::string& where) const {
  if (!list.is_array()) throw RecipeError(where + ": expected a list of layers");
  std::vector<LayerSpec> layers;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Positions in messages count from 1.
    const auto more = expandEntry(list[i], where + " layer " + std::to_string(i + 1));
    layers.insert(layers.end(), more.begin(), more.end());
  }
  return layers;
}

void ClipBuilder::seedLayers(ClipRecipe& clip) {
  const std::uint64_t base = hashName(clip.name);
  for (std::size_t i = 0; i < clip.layers.size(); ++i) {
    // The position is mixed in so that identical layers get different noise, and a layer's own
    // seed still counts. Renaming the clip or reordering its layers therefore changes the sound.
    clip.layers[i].seed = base + (i + 1) * 1000003ull + clip.layers[i].seed * 7777ull;
  }
}

// Makes numbered copies of the common clip, each with its choice of extra layers and its own pitch
// and speed factors. The common layers arrive unseeded and are seeded here under the variant's
// name.
std::vector<ClipRecipe> ClipBuilder::buildVariants(const RecipeObject& o, const ClipRecipe& common) const {
  const int count = o.count("variants", 1);
  double pitchLow = 1.0, pitchHigh = 1.0, speedLow = 1.0, speedHigh = 1.0;
  if (o.has("vary")) {
    const RecipeObject vary = o.child("vary");
    vary.allowOnly({"pitch", "speed"});
    const auto range = [&](const char* field, double& low, double& high) {
      // A field left out keeps the range 1 to 1, which changes nothing.
      if (!vary.has(field)) return;
      const auto& r = vary.raw(field);
      if (!r.is_array() || r.size() != 2 || !r[0].is_number() || !r[1].is_number() || r[0].get<double>() <= 0.0) {
        vary.fail(std::string("'") + field + "' must be [low, high] above 0");
      }
      low = r[0].get<double>();
      high = r[1].get<double>();
    };
    range("pitch", pitchLow, pitchHigh);
    range("speed", speedLow, speedHigh);
  }
  // Named so that the reference below has an empty array to bind to for the whole loop.
  const json noChoices = json::array();
  const json& choices = o.has("choices") ? o.raw("choices") : noChoices;
  if (!choices.is_array()) o.fail("'choices' must be a list of layer lists");
  std::vector<ClipRecipe> clips;
  for (int n = 1; n <= count; ++n) {
    ClipRecipe clip = common;
    clip.name = common.name + " " + std::to_string(n);
    if (!choices.empty()) {
      // Variants take the choices in turn: five variants over three choices use 1, 2, 3, 1, 2.
      const std::size_t pick = static_cast<std::size_t>(n - 1) % choices.size();
      const auto more = expandList(choices[pick], o.where() + " choice " + std::to_string(pick + 1));
      clip.layers.insert(clip.layers.end(), more.begin(), more.end());
    }
    // The draws depend only on the variant's name, so raising the count leaves the earlier
    // variants' factors as they were. Pitch is drawn before speed; swapping the two would alter
    // every clip.
    NoiseSource draw(hashName(clip.name));
    const double pitch = draw.between(pitchLow, pitchHigh);
    const double speed = draw.between(speedLow, speedHigh);
    for (LayerSpec& l : clip.layers) {
      // All layers share the same two factors, which keeps their intervals and relative timing.
      // The speed factor multiplies times, so 1.1 makes them longer.
      l.scalePitch(pitch);
      l.scaleTime(speed);
    }
    // Seeding comes after the renaming and the added choice, since it depends on the name and on
    // layer positions.
    seedLayers(clip);
    clips.push_back(std::move(clip));
  }
  return clips;
}

// Joins the track's patterns into one line and plays that line as often as needed to fill the
// loop, making a set of layers for each note.
std::vector<LayerSpec> ClipBuilder::playTrack(const RecipeObject& track, const std::string& trackName,
                                              const std::map<std::string, NoteSequence>& patterns,
                                              double loopBeats, double secondsPerBeat) const {
  track.allowOnly({"instrument", "play", "gain", "transpose", "gate", "humanize", "set"});
  std::istringstream names(track.text("play", ""));
  NoteSequence line;
  for (std::string name; names >> name;) {
    const auto found = patterns.find(name);
    if (found == patterns.end()) track.fail("unknown pattern '" + name + "'");
    line.append(found->second);
  }
  if (line.beats() <= 0.0) track.fail("plays nothing");
  const double repeats = loopBeats / line.beats();
  // In a 16-beat loop a 4-beat line plays 4 times, while a 6-beat line gives 2.67 and fails. The
  // tolerance absorbs rounding in summed beat lengths.
  if (std::fabs(repeats - std::round(repeats)) > 1e-6) track.fail("its length does not divide the theme's length");

  const std::string instrument = track.text("instrument", "");
  const int transpose = static_cast<int>(track.number("transpose", 0.0));
  const double gain = track.number("gain", 1.0);
  const double gate = track.positive("gate", 1.0);
  const double humanize = track.number("humanize", 0.0);
  const json* overrides = track.has("set") ? &track.raw("set") : nullptr;
  // One stream runs through the whole track, so repeats of a pattern differ slightly from each
  // other.
  NoiseSource feel(hashName(trackName));
  std::vector<LayerSpec> layers;
  for (int r = 0; r < static_cast<int>(std::round(repeats)); ++r) {
    for (const NoteEvent& event : line.events()) {
      // With a 4-beat line at 0.5 s per beat, beat 2 of the second pass starts at (4 + 2) * 0.5 =
      // 3 s.
      const double at = (r * line.beats() + event.beat) * secondsPerBeat;
      // Drawn once per event, so the notes of a chord share one gain. The draw happens even at
      // humanize 0, and a larger value only scales the same pattern of deviations.
      const double noteGain = gain * (1.0 - feel.between(0.0, humanize));
      // A hit has no pitch, so one dummy entry makes the loop run once. Its 0 is never turned into
      // a frequency, and transpose does not touch it.
      const std::vector<int> pitches = event.midi.empty() ? std::vector<int>{0} : event.midi;
      for (int midi : pitches) {
        const double frequency = event.midi.empty() ? 0.0 : NoteName::frequency(midi + transpose);
        // The gate is a fraction of the written length: one beat of 0.6 s at gate 0.5 is held for
        // 0.3 s.
        const auto notes = playInstrument(instrument, frequency, at, event.beats * secondsPerBeat * gate, noteGain,
                                          overrides, track.where());
        layers.insert(layers.end(), notes.begin(), notes.end());
      }
    }
  }
  return layers;
}

// Works in two passes: the first measures every track to find the longest, which sets the loop
// length, and the second plays each track to fill it.
void ClipBuilder::buildTheme(const RecipeObject& o, ClipRecipe& clip) const {
  const double secondsPerBeat = 60.0 / o.positive("bpm", 100.0);
  std::map<std::string, NoteSequence> patterns;
  const RecipeObject patternList = o.child("patterns");
  for (const auto& [name, text] : patternList.raw().items()) {
    if (!text.is_string()) patternList.fail("pattern '" + name + "' must be a string of notes");
    try {
      patterns[name] = NoteSequence::parse(text.get<std::string>());
    } catch (const std::invalid_argument& e) {
      // The parser knows only the bad token; the pattern's name is added here.
      patternList.fail("pattern '" + name + "': " + e.what());
    }
  }
  const json& tracks = o.raw("tracks");
  if (!tracks.is_array() || tracks.empty()) o.fail("'tracks' must be a list of tracks");
  double loopBeats = 0.0;
  std::vector<RecipeObject> trackObjects;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    trackObjects.emplace_back(tracks[i], o.where() + " track " + std::to_string(i + 1));
    std::istringstream names(trackObjects.back().text("play", ""));
    double beats = 0.0;
    for (std::string name; names >> name;) {
      // Unknown names are passed over while measuring; playTrack reports them.
      if (patterns.count(name)) beats += patterns.at(name).beats();
    }
    loopBeats = std::max(loopBeats, beats);
  }
  for (std::size_t i = 0; i < trackObjects.size(); ++i) {
    // Built from the clip's name and the track's position, so moving a track changes its feel.
    const std::string trackName = clip.name + " track " + std::to_string(i + 1);
    const auto notes = playTrack(trackObjects[i], trackName, patterns, loopBeats, secondsPerBeat);
    clip.layers.insert(clip.layers.end(), notes.begin(), notes.end());
  }
  // Replaces a "loop" value given in the entry, since the tracks decide the length.
  clip.loopSeconds = loopBeats * secondsPerBeat;
}

std::vector<ClipRecipe> ClipBuilder::build(const json& entry) const {
  // Until the name is read, errors can only point to the clip by number; clipObject below uses the
  // name.
  const RecipeObject o(entry, sourceName_ + ": clip " + std::to_string(index_ + 1));
  const std::string name = o.text("name", "");
  if (name.empty()) o.fail("a clip needs a 'name'");
  const RecipeObject clipObject(entry, sourceName_ + ": clip '" + name + "'");
  clipObject.allowOnly({"name", "peak", "loop", "layers", "variants", "vary", "choices", "bpm", "patterns", "tracks", "seam"});
  ClipRecipe clip;
  clip.name = name;
  clip.peakDb = clipObject.number("peak", -3.0);
  if (clip.peakDb >= 0.0) clipObject.fail("'peak' must be below 0 dBFS");
  clip.loopSeconds = clipObject.has("loop") ? clipObject.positive("loop", 1.0) : 0.0;
  if (clipObject.has("seam") && clipObject.raw("seam") == "auto") clip.seamSeconds = ClipRecipe::kSeamAuto;
  else clip.seamSeconds = clipObject.number("seam", 0.0);
  // Plain layers come before the tracks, and this order enters into their seeds.
  if (clipObject.has("layers")) clip.layers = expandList(clipObject.raw("layers"), clipObject.where());
  if (clipObject.has("tracks")) buildTheme(clipObject, clip);
  // Leaves before seeding, because each variant seeds its layers under its own name.
  if (clipObject.has("variants")) return buildVariants(clipObject, clip);
  if (clip.layers.empty()) clipObject.fail("has no layers");
  seedLayers(clip);
  return {clip};
}

}  // namespace

RecipeBook::RecipeBook() : instruments_(std::make_unique<Instruments>()) {}
// Defined here because destroying the unique_ptr needs the complete Instruments type.
RecipeBook::~RecipeBook() = default;

void RecipeBook::addInstruments(const std::string& jsonText, const std::string& sourceName) {
  const json document = parseJson(jsonText, sourceName);
  const RecipeObject root(document, sourceName);
  root.allowOnly({"instruments"});
  // These stay in the book and are available to every later clips call.
  addInstrumentsTo(instruments_->byName, root.raw("instruments"), sourceName + ": instruments");
}

void RecipeBook::addInstrumentsFile(const std::filesystem::path& file) {
  addInstruments(readFile(file), file.string());
}

std::vector<ClipRecipe> RecipeBook::clips(const std::string& jsonText, const std::string& sourceName) const {
  const json document = parseJson(jsonText, sourceName);
  const RecipeObject root(document, sourceName);
  root.allowOnly({"instruments", "clips"});
  // Works on a copy, so instruments defined beside the clips can replace shared ones without
  // outlasting this call.
  InstrumentMap instruments = instruments_->byName;
  if (root.has("instruments")) addInstrumentsTo(instruments, root.raw("instruments"), sourceName + ": instruments");
  const json& list = root.raw("clips");
  if (!list.is_array()) root.fail("'clips' must be a list");
  std::vector<ClipRecipe> clips;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The map is complete by now, so clips may use its instruments wherever they stand in the
    // file.
    const ClipBuilder builder(instruments, sourceName, i);
    auto built = builder.build(list[i]);
    clips.insert(clips.end(), built.begin(), built.end());
  }
  return clips;
}

std::vector<ClipRecipe> RecipeBook::clipsFile(const std::filesystem::path& file) const {
  return clips(readFile(file), file.string());
}
