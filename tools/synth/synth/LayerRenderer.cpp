/*
 * Turns a layer description into samples and adds them to a shared buffer. mix walks the repeats
 * and works out the start, gain, pitch and seed of each; mixStrike then runs oscillator, filter,
 * saturation and level sample by sample. Samples are added rather than assigned, so strikes and
 * layers may overlap. Random values come from the layer's seed, and nothing is kept between calls.
 */
#include "LayerRenderer.h"

#include "NoiseSource.h"
#include "Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Exponential bend between pitch points, so slides sound even to the ear.
double pitchFactorAt(const std::vector<std::pair<double, double>>& points, double t) {
  // Points must be in ascending time order; the first and last factors hold outside their range.
  if (points.empty()) return 1.0;
  if (t <= points.front().first) return points.front().second;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto& [t1, f1] = points[i];
    if (t < t1) {
      const auto& [t0, f0] = points[i - 1];
      const double x = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
      // Halfway from factor 1 to factor 4 this gives 4^0.5 = 2, one octave of the two. Factors
      // must be above zero.
      return f0 * std::pow(f1 / f0, x);
    }
  }
  return points.back().second;
}

}  // namespace

double LayerRenderer::seconds(const LayerSpec& layer) const {
  // The envelope plays no part here: a 2 s loop renders 2.05 s, the excess being the fade-out
  // tail.
  if (layer.coversLoop) return loopSeconds_ + kLoopCrossfadeSeconds;
  return Envelope(layer.envelope, layer.gateSeconds).seconds();
}

double LayerRenderer::levelAt(const LayerSpec& layer, const Envelope& envelope, double t) const {
  if (!layer.coversLoop) return envelope.level(t);
  // Equal-power fades: the tail beyond the loop is folded onto the fading-in start.
  const double fade = kLoopCrossfadeSeconds;
  // Sine here and cosine in the tail have squares that sum to 1, which holds the power level where
  // they overlap.
  if (t < fade) return std::sin(0.5 * std::numbers::pi * t / fade);
  if (t < loopSeconds_) return 1.0;
  return std::cos(0.5 * std::numbers::pi * std::min(1.0, (t - loopSeconds_) / fade));
}

double LayerRenderer::frequencyAt(const LayerSpec& layer, double t, double layerSeconds) const {
  double f = layer.frequency * pitchFactorAt(layer.pitchPoints, t);
  if (layer.slideSemitones != 0.0) {
    const double glide = layer.glideSeconds > 0.0 ? layer.glideSeconds : layerSeconds;
    // A slide of 12 with a glide of 0.5 s gives 2^0.5 = 1.414 at 0.25 s, and stays at 2 once the
    // glide is over.
    f *= std::pow(2.0, layer.slideSemitones / 12.0 * std::min(1.0, t / glide));
  }
  if (layer.vibratoDepth != 0.0 && t > layer.vibratoDelay) {
    const double age = t - layer.vibratoDelay;
    // Depth grows over 0.1 s and the sine runs on age, so vibrato enters without a pitch jump.
    double depth = layer.vibratoDepth * std::min(1.0, age / 0.1);
    if (layer.vibratoDecay > 0.0) depth *= std::exp(-age / layer.vibratoDecay);
    f *= std::pow(2.0, depth / 12.0 * std::sin(kTwoPi * layer.vibratoRate * age));
  }
  return f;
}

void LayerRenderer::mixStrike(const LayerSpec& layer, const Strike& strike, std::vector<float>& out) const {
  const double layerSeconds = seconds(layer);
  const auto first = static_cast<std::size_t>(std::max(0.0, std::round(strike.start * sampleRate_)));
  const auto count = static_cast<std::size_t>(std::ceil(layerSeconds * sampleRate_));
  // Only ever grow the buffer: it may already hold longer layers.
  if (out.size() < first + count) out.resize(first + count, 0.0f);

  // A pluck's string length is fixed here from the starting frequency; the per-sample frequency
  // below does not alter it.
  Oscillator tone(layer.wave, layer.duty, strike.seed, sampleRate_, layer.frequency * strike.pitch, layer.pluckDamping);
  StateVariableFilter filter(layer.filter, sampleRate_);
  filter.tune(layer.cutoff, layer.resonance);
  const Envelope envelope(layer.envelope, layer.gateSeconds);
  const bool sweeping = layer.filter != FilterType::None && layer.cutoffEnd > 0.0;
  const double fmEnd = layer.fmIndexEnd >= 0.0 ? layer.fmIndexEnd : layer.fmIndex;
  double modulatorPhase = 0.0;

  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    const double progress = std::min(1.0, t / layerSeconds);
    const double f = frequencyAt(layer, t, layerSeconds) * strike.pitch;
    double phaseOffset = 0.0;
    if (layer.fmRatio > 0.0) {
      // The phase is summed step by step, so it stays continuous while the frequency moves.
      modulatorPhase += f * layer.fmRatio / sampleRate_;
      const double index = layer.fmIndex + (fmEnd - layer.fmIndex) * progress;
      // The index is in radians, while the oscillator takes its offset in cycles.
      phaseOffset = index / kTwoPi * std::sin(kTwoPi * modulatorPhase);
    }
    // Retuning every 16th sample spares a power and a filter update on the others. A sweep from
    // 200 to 3200 passes 800 halfway.
    if (sweeping && (i & 15) == 0) {
      filter.tune(layer.cutoff * std::pow(layer.cutoffEnd / layer.cutoff, progress), layer.resonance);
    }
    double v = filter.process(tone.next(f, phaseOffset));
    // Dividing by the curve's value at 1 keeps a full-scale input at full scale whatever the
    // drive.
    if (layer.drive > 0.0) v = std::tanh(v * (1.0 + layer.drive)) / std::tanh(1.0 + layer.drive);
    double level = levelAt(layer, envelope, t) * strike.gain;
    if (layer.tremoloDepth > 0.0) {
      // A depth of 0.4 swings the level between 1 and 0.6, starting at 1.
      level *= 1.0 - layer.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * layer.tremoloRate * t));
    }
    out[first + i] += static_cast<float>(v * level);
  }
}

void LayerRenderer::mix(const LayerSpec& layer, std::vector<float>& out) const {
  // The first strike uses the plain seed, so the scatter gets a changed one to draw a different
  // sequence.
  NoiseSource scatter(layer.seed ^ 0xA5A5A5A5ull);
  double gain = layer.gain;
  double pitch = 1.0;
  for (int n = 0; n < layer.repeatCount; ++n) {
    // Jitter is added to the grid position, so it does not pile up over the repeats.
    double start = layer.startSeconds + n * layer.repeatEvery;
    if (layer.repeatJitter > 0.0) start += scatter.between(0.0, layer.repeatJitter);
    double strikeGain = gain;
    if (layer.repeatGainJitter > 0.0) strikeGain *= 1.0 - scatter.between(0.0, layer.repeatGainJitter);
    mixStrike(layer, {start, strikeGain, pitch, layer.seed + static_cast<std::uint64_t>(n) * 7919u}, out);
    // Steps compound: a gain step of 0.5 gives 1, 0.5, 0.25. The jittered gain is a separate value
    // and does not feed into this.
    gain *= layer.repeatGainStep;
    pitch *= layer.repeatPitchStep;
  }
}
