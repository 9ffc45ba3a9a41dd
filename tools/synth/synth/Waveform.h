#pragma once

#include <string>

enum class Waveform { Sine, Triangle, Square, Saw, Noise, Brown, Pluck };

// "sine", "triangle", ...; false for an unknown name.
bool waveformFromName(const std::string& name, Waveform& out);
