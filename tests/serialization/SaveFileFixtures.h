/*
 * Loads reference save files from the shared fixtures folder, as raw bytes or as parsed JSON.
 * RecordFromJson turns that JSON into a GameDataScript, so a test can compare a record read from
 * the bytes with the one the JSON describes. A missing JSON file makes the parse throw.
 */
#pragma once
#include "GameDataScript.h"
#include "NewPlayerRecord.h"
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

// The reference saved files written by .NET's own serializer, and their contents as JSON.
inline std::string SaveFixturePath(const std::string& name) {
  return std::string(CRUMBTRAIL_SHARED_DIR "/fixtures/save-files/") + name;
}

inline std::vector<uint8_t> ReadSaveFixture(const std::string& name) {
  eng::FileReadResult file = eng::ReadWholeFile(SaveFixturePath(name));
  // Reports a failed read without stopping, because gtest's ASSERT macros cannot be used in a
  // function that returns a value; the caller still gets whatever bytes there are.
  EXPECT_TRUE(file.ok) << file.error;
  return file.bytes;
}

inline nlohmann::json ReadSaveFixtureJson(const std::string& name) {
  std::ifstream in(SaveFixturePath(name));
  return nlohmann::json::parse(in);
}

// Keeps JSON null apart from an empty list: null gives nullopt, [] gives a vector of length zero.
inline std::optional<std::vector<int32_t>> ArrayFromJson(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  return value.get<std::vector<int32_t>>();
}

// The record the JSON describes; floats narrowed to 32 bits as the record holds them.
inline GameDataScript RecordFromJson(const nlohmann::json& j) {
  GameDataScript data;
  // at() throws when a key is missing, so an incomplete fixture cannot pass with default values.
  data._levelsStatusArrayData = ArrayFromJson(j.at("_levelsStatusArrayData"));
  data._episodesStatusArrayData = ArrayFromJson(j.at("_episodesStatusArrayData"));
  data._playerLivesCounter = j.at("_playerLivesCounter").get<int32_t>();
  data._wasGameRatedInGooglePlayStore = j.at("_wasGameRatedInGooglePlayStore").get<bool>();
  data._wasRemoveAdsPurchased = j.at("_wasRemoveAdsPurchased").get<bool>();
  data._joystickType = j.at("_joystickType").get<int32_t>();
  data._controlsRunningBuffor = static_cast<float>(j.at("_controlsRunningBuffor").get<double>());
  data._musicVolume = static_cast<float>(j.at("_musicVolume").get<double>());
  data._soundEffectsVolume = static_cast<float>(j.at("_soundEffectsVolume").get<double>());
  data._interstitialAdPauseCounter = j.at("_interstitialAdPauseCounter").get<int32_t>();
  return data;
}
