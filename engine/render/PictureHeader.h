#pragma once
#include <filesystem>
#include <string>

namespace eng {

// A picture's size read from its PNG header, without decoding its pixels: what a run that never
// draws a picture needs of it (sprites still know their bounds).
struct PictureHeader {
  enum class Result { Read, NotPng, Broken };
  // NotPng leaves the file to a full decoder; Broken gives a one-line reason in *error.
  static Result Read(const std::filesystem::path& file, PictureHeader& header, std::string* error);

  int width = 0;
  int height = 0;
};

} // namespace eng
