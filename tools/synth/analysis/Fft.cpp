/*
 * Computes an unscaled forward FFT in place: samples are first put in bit-reversed order, then
 * merged in blocks of doubling length.
 */
#include "Fft.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

void Fft::transform(std::vector<std::complex<float>>& data) {
  const std::size_t n = data.size();
  // n & (n - 1) clears the lowest set bit: 8 & 7 is 0, but 6 & 5 is 4.
  if (n == 0 || (n & (n - 1)) != 0) {
    throw std::invalid_argument("FFT size must be a power of two");
  }
  // j counts in reversed bits: for n = 8 it runs 4, 2, 6, 1, 5, 3, 7, and i < j swaps each pair
  // once.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<float> step(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
    for (std::size_t start = 0; start < n; start += len) {
      std::complex<float> w(1.0f, 0.0f);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<float> even = data[start + k];
        const std::complex<float> odd = data[start + k + len / 2] * w;
        data[start + k] = even + odd;
        data[start + k + len / 2] = even - odd;
        w *= step;
      }
    }
  }
}
