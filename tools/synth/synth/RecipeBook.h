#pragma once

#include "ClipRecipe.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The sound recipes: shared instruments (named lists of layers) and files of clips that use them.
// A clip file is {"instruments": {...}, "clips": [...]}; its own instruments add to the shared ones.
// A clip is made of "layers", or is a set of "variants" (name + " 1".."n", each with its own pitch
// and speed drawn from "vary", and its own pick of "choices"), or is a theme: "tracks" playing
// "patterns" of notes at "bpm", looping over the longest track. The README beside the recipes lists
// every field.
class RecipeBook {
 public:
  RecipeBook();
  ~RecipeBook();

  void addInstruments(const std::string& jsonText, const std::string& sourceName);
  void addInstrumentsFile(const std::filesystem::path& file);
  std::vector<ClipRecipe> clips(const std::string& jsonText, const std::string& sourceName) const;
  std::vector<ClipRecipe> clipsFile(const std::filesystem::path& file) const;

 private:
  struct Instruments;
  std::unique_ptr<Instruments> instruments_;
};
