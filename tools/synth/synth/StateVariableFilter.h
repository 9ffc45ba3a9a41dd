#pragma once

enum class FilterType { None, LowPass, HighPass, BandPass };

// A two-pole state-variable filter (trapezoidal form), stable while its cutoff sweeps.
class StateVariableFilter {
 public:
  StateVariableFilter(FilterType type, double sampleRate) : type_(type), sampleRate_(sampleRate) {}

  void tune(double cutoffHz, double resonance);
  float process(float x);

 private:
  FilterType type_;
  double sampleRate_;
  double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, k_ = 1.4;
  double ic1_ = 0.0, ic2_ = 0.0;
};
