#pragma once

#include "Envelope.h"
#include "StateVariableFilter.h"
#include "Waveform.h"

#include <cstdint>
#include <utility>
#include <vector>

// One sounding part of a clip: a tone or noise with its pitch path, filter, envelope and repeats.
struct LayerSpec {
  Waveform wave = Waveform::Sine;
  double duty = 0.5;
  double frequency = 440.0;
  double slideSemitones = 0.0;  // pitch change over the glide time
  double glideSeconds = -1.0;   // < 0: over the whole layer
  std::vector<std::pair<double, double>> pitchPoints;  // (seconds, factor), bent between points
  double vibratoRate = 0.0, vibratoDepth = 0.0, vibratoDelay = 0.0, vibratoDecay = 0.0;  // depth in semitones
  double fmRatio = 0.0, fmIndex = 0.0, fmIndexEnd = -1.0;
  double tremoloRate = 0.0, tremoloDepth = 0.0;
  FilterType filter = FilterType::None;
  double cutoff = 1000.0, cutoffEnd = -1.0, resonance = 0.707;
  double drive = 0.0;           // soft saturation, 0 = clean
  double pluckDamping = 0.996;  // how long a plucked string rings
  EnvelopeShape envelope;
  double gateSeconds = -1.0;  // held length; < 0 = struck
  bool coversLoop = false;    // sounds through the whole loop, cross-faded over the loop point
  double startSeconds = 0.0;
  double gain = 1.0;
  int repeatCount = 1;
  double repeatEvery = 0.0, repeatJitter = 0.0, repeatGainStep = 1.0, repeatPitchStep = 1.0, repeatGainJitter = 0.0;
  std::uint64_t seed = 1;

  void scaleTime(double factor);
  void scalePitch(double factor);
};
