#pragma once

#include <complex>
#include <vector>

// In-place radix-2 FFT; the size must be a power of two.
class Fft {
 public:
  static void transform(std::vector<std::complex<float>>& data);
};
