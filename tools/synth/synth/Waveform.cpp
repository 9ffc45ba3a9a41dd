/*
 * Looks up a waveform by its exact, case-sensitive name in a table built on the first call.
 */
#include "Waveform.h"

#include <map>

bool waveformFromName(const std::string& name, Waveform& out) {
  static const std::map<std::string, Waveform> names = {
      {"sine", Waveform::Sine}, {"triangle", Waveform::Triangle}, {"square", Waveform::Square},
      {"saw", Waveform::Saw},   {"noise", Waveform::Noise},       {"brown", Waveform::Brown},
      {"pluck", Waveform::Pluck}};
  const auto found = names.find(name);
  // An unknown name leaves out unchanged.
  if (found == names.end()) return false;
  out = found->second;
  return true;
}
