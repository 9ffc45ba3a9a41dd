/*
 * Judges a clip's measurements against the rules for its kind and returns one line per broken
 * rule, so an empty list means it passed. Level and length are checked for each clip, the seam
 * only for categories that repeat. The checks append to one list without stopping at the first
 * fault, so a clip can collect several lines.
 */
#include "ClipCheck.h"

#include "ClipCategory.h"

#include <cmath>
#include <cstdio>

namespace {

// A pattern with one conversion works too: printf functions ignore surplus arguments, so b is left
// unread.
std::string format(const char* pattern, double a, double b = 0.0) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

void checkLevel(const ClipMetrics& m, std::vector<std::string>& out) {
  if (m.rmsDb < ClipCheck::kSilentRmsDb) {
    out.push_back(format("silent: RMS %.1f dBFS is below %.0f dBFS", m.rmsDb, ClipCheck::kSilentRmsDb));
  }
  if (m.peak >= ClipCheck::kFullScale) {
    out.push_back("clipping: peak at full scale");
  }
}

void checkLength(ClipCategory category, const ClipMetrics& m, std::vector<std::string>& out) {
  const ClipLengthRange range = clipLengthRange(category);
  // Both limits are allowed: a click of exactly 0.3 s passes.
  if (m.seconds < range.minSeconds || m.seconds > range.maxSeconds) {
    out.push_back(std::string("length ") + format("%.3f s", m.seconds) + " outside " +
                  format("%.2f..%.2f s", range.minSeconds, range.maxSeconds) + " for a " +
                  clipCategoryName(category));
  }
}

void checkSeam(const ClipMetrics& m, std::vector<std::string>& out) {
  // Half a 16-bit step of slack: equal steps may round apart when written to the file.
  if (m.seamStep > m.tailLargestStep + 0.5 / 32768.0) {
    out.push_back(format("loop seam jumps: step %.4f across the loop point, at most %.4f in the last 10 ms",
                         m.seamStep, m.tailLargestStep));
  }
  // Edges at -20 and -24 dBFS differ by 4 and are reported; a difference of exactly 3 passes.
  if (std::fabs(m.headRmsDb - m.tailRmsDb) > ClipCheck::kLoopEdgeRmsToleranceDb) {
    out.push_back(format("loop edges differ: first 50 ms %.1f dBFS, last 50 ms %.1f dBFS", m.headRmsDb,
                         m.tailRmsDb));
  }
}

}  // namespace

std::vector<std::string> ClipCheck::problems(const std::string& clipName, const ClipMetrics& metrics) {
  std::vector<std::string> out;
  const ClipCategory category = clipCategoryOf(clipName);
  checkLevel(metrics, out);
  checkLength(category, metrics, out);
  if (clipRepeatsSeamlessly(category)) {
    checkSeam(metrics, out);
  }
  return out;
}
