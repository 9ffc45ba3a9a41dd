#pragma once

// Attack, hold, decay to a sustain level, then release after the gate closes.
struct EnvelopeShape {
  double attack = 0.002;
  double hold = 0.0;
  double decay = 0.2;
  double sustain = 0.0;
  double release = 0.02;
  double curve = 3.0;  // bend of decay and release: 1 straight, larger falls faster at first
};

class Envelope {
 public:
  // gateSeconds < 0: a struck sound, the gate closes when the decay ends.
  Envelope(const EnvelopeShape& shape, double gateSeconds);

  double level(double t) const;
  double seconds() const { return gate_ + shape_.release; }
  double gate() const { return gate_; }

 private:
  double beforeRelease(double t) const;

  EnvelopeShape shape_;
  double gate_;
};
