/*
 * Turns one JSON layer of a recipe into a LayerSpec. The keys are checked first, then each helper
 * reads one group of them into its own fields of the same LayerSpec, and parse reads the start,
 * gain and seed itself. An optional block that is absent leaves its fields at LayerSpec's
 * defaults. Bad values are reported through the RecipeObject they were read from, either the
 * layer's or a nested block's.
 */
#include "LayerParser.h"

#include "NoteName.h"
#include "RecipeObject.h"

namespace {

// The first match wins: freq, then note, then the base frequency. A ratio scales the last two but
// not freq, so a base of 220 with a ratio of 1.5 gives 330.
double frequencyOf(const RecipeObject& o, double baseFrequency) {
  if (o.has("freq")) return o.positive("freq", 440.0);
  if (o.has("note")) {
    int midi = 0;
    if (!NoteName::toMidi(o.text("note", ""), midi)) o.fail("bad note '" + o.text("note", "") + "'");
    return NoteName::frequency(midi) * o.positive("ratio", 1.0);
  }
  if (baseFrequency > 0.0) return baseFrequency * o.positive("ratio", 1.0);
  // Without a note or a base frequency there is nothing to scale, so the ratio is reported instead
  // of being dropped.
  if (o.has("ratio")) o.fail("'ratio' needs a note to play from");
  return 440.0;  // noise layers need no pitch
}

void readWave(const RecipeObject& o, LayerSpec& l) {
  const std::string name = o.text("wave", "sine");
  if (!waveformFromName(name, l.wave)) o.fail("unknown wave '" + name + "'");
  l.duty = o.number("duty", 0.5);
  // The field is its own fallback here, so LayerSpec's default survives when the key is absent.
  l.pluckDamping = o.number("ring", l.pluckDamping);
  l.drive = o.number("drive", 0.0);
}

void readPitch(const RecipeObject& o, LayerSpec& l) {
  l.slideSemitones = o.number("slide", 0.0);
  l.glideSeconds = o.number("glide", -1.0);
  if (o.has("pitch")) {
    const auto& points = o.raw("pitch");
    if (!points.is_array()) o.fail("'pitch' must be a list of [seconds, factor]");
    for (const auto& p : points) {
      // The tests stop at the first one that fails, so p[0] and p[1] are reached only once p is
      // known to be an array of two. The factor must be above 0.
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() || p[1].get<double>() <= 0.0) {
        o.fail("'pitch' must be a list of [seconds, factor] with factors above 0");
      }
      l.pitchPoints.emplace_back(p[0].get<double>(), p[1].get<double>());
    }
  }
  if (o.has("vibrato")) {
    const RecipeObject v = o.child("vibrato");
    // The check in parse covers only the layer's own keys, so each nested block has to check its
    // own.
    v.allowOnly({"rate", "depth", "delay", "decay"});
    l.vibratoRate = v.positive("rate", 5.0);
    l.vibratoDepth = v.number("depth", 0.3);
    l.vibratoDelay = v.number("delay", 0.0);
    l.vibratoDecay = v.number("decay", 0.0);
  }
  if (o.has("fm")) {
    const RecipeObject fm = o.child("fm");
    fm.allowOnly({"ratio", "index", "end"});
    l.fmRatio = fm.positive("ratio", 2.0);
    l.fmIndex = fm.number("index", 1.0);
    l.fmIndexEnd = fm.number("end", -1.0);
  }
}

void readFilter(const RecipeObject& o, LayerSpec& l) {
  if (!o.has("filter")) return;
  const RecipeObject f = o.child("filter");
  f.allowOnly({"type", "cutoff", "to", "q"});
  const std::string type = f.text("type", "lowpass");
  if (type == "lowpass") l.filter = FilterType::LowPass;
  else if (type == "highpass") l.filter = FilterType::HighPass;
  else if (type == "bandpass") l.filter = FilterType::BandPass;
  else f.fail("unknown filter type '" + type + "'");
  l.cutoff = f.positive("cutoff", 1000.0);
  // An absent end cutoff is stored as -1 and not as the 1000 fallback, which keeps it distinct
  // from one that was given.
  l.cutoffEnd = f.has("to") ? f.positive("to", 1000.0) : -1.0;
  l.resonance = f.positive("q", 0.707);
}

void readEnvelope(const RecipeObject& o, LayerSpec& l) {
  if (o.has("env")) {
    const RecipeObject e = o.child("env");
    e.allowOnly({"attack", "hold", "decay", "sustain", "release", "curve"});
    // Refers to the layer's own envelope, and each current value is its fallback: a block with
    // only a decay leaves the other five as they were.
    EnvelopeShape& s = l.envelope;
    s.attack = e.positive("attack", s.attack);
    s.hold = e.number("hold", s.hold);
    s.decay = e.positive("decay", s.decay);
    s.sustain = e.number("sustain", s.sustain);
    s.release = e.number("release", s.release);
    s.curve = e.positive("curve", s.curve);
  }
  if (o.has("length")) {
    const auto& length = o.raw("length");
    // The word has to be tested for first, as any other value is read as a number of seconds. A
    // looping layer leaves gateSeconds untouched.
    if (length == "loop") l.coversLoop = true;
    else l.gateSeconds = o.positive("length", 1.0);
  }
}

void readModulation(const RecipeObject& o, LayerSpec& l) {
  // No block and an empty block differ: the first keeps LayerSpec's values, the second sets a rate
  // of 6 and a depth of 0.5.
  if (!o.has("tremolo")) return;
  const RecipeObject t = o.child("tremolo");
  t.allowOnly({"rate", "depth"});
  l.tremoloRate = t.positive("rate", 6.0);
  l.tremoloDepth = t.number("depth", 0.5);
}

void readRepeat(const RecipeObject& o, LayerSpec& l) {
  if (!o.has("repeat")) return;
  const RecipeObject r = o.child("repeat");
  r.allowOnly({"count", "every", "jitter", "gain", "pitch", "gain_jitter"});
  // These fallbacks apply only when the block exists: one with just a count of 3 gets a spacing of
  // 0.1, no jitter, and gain and pitch steps of 1.
  l.repeatCount = r.count("count", 1);
  l.repeatEvery = r.number("every", 0.1);
  l.repeatJitter = r.number("jitter", 0.0);
  l.repeatGainStep = r.number("gain", 1.0);
  l.repeatPitchStep = r.positive("pitch", 1.0);
  l.repeatGainJitter = r.number("gain_jitter", 0.0);
}

}  // namespace

LayerSpec LayerParser::parse(const nlohmann::json& value, const std::string& where, double baseFrequency) {
  const RecipeObject o(value, where);
  // Checked before any value is read, so a misspelt key is reported instead of quietly giving the
  // fallback.
  o.allowOnly({"wave", "duty", "ring", "drive", "freq", "note", "ratio", "slide", "glide", "pitch", "vibrato", "fm",
               "filter", "env", "length", "tremolo", "at", "gain", "repeat", "seed"});
  LayerSpec l;
  readWave(o, l);
  l.frequency = frequencyOf(o, baseFrequency);
  readPitch(o, l);
  readFilter(o, l);
  readEnvelope(o, l);
  readModulation(o, l);
  readRepeat(o, l);
  l.startSeconds = o.number("at", 0.0);
  l.gain = o.number("gain", 1.0);
  // The cast drops a fraction, so a seed of 7.9 becomes 7.
  l.seed = static_cast<std::uint64_t>(o.number("seed", 1.0));
  return l;
}
