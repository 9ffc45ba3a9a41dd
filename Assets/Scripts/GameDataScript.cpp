/*
 * Converts the saved record to and from a .NET binary object stream, moves it to and from disk,
 * and repairs values that are out of range. Encode and Decode share the member names, and the Read
 * helpers throw through WrongMember when a member is missing or has the wrong type. ReadFromFile
 * and WriteToFile turn such exceptions into error text. Decoding does not call Sanitize, so a
 * loaded record keeps its raw values until the caller runs it.
 */
#include "GameDataScript.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfObject.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

using eng::NrbfPrimitive;
using eng::NrbfPrimitiveType;
using eng::NrbfTypeInfo;

// Both ends are allowed values. A stored -1 is therefore kept for an episode but becomes 0 for a
// level.
constexpr int32_t kLevelStatusMin = 0, kLevelStatusMax = 4;
constexpr int32_t kEpisodeStatusMin = -1, kEpisodeStatusMax = 6;

// An absent array is written as null and an empty one as an array of length 0. ReadArray keeps the
// same distinction, so both survive a save and load.
eng::NrbfValue ArrayValue(const std::optional<std::vector<int32_t>>& array) {
  if (!array) return eng::NrbfNull{};
  return eng::NrbfPrimitiveArray::FromInt32(*array);
}

// Because this never returns, callers can use the value they have just tested without another
// branch.
[[noreturn]] void WrongMember(const char* name, const char* problem) {
  throw eng::NrbfError(eng::NrbfError::Kind::Mismatch, std::string("Member '") + name + "' " + problem);
}

// The reference points into the record, so it is valid only while the record lives and is not
// changed.
const eng::NrbfMember& FindMember(const eng::NrbfObject& record, const char* name) {
  const eng::NrbfMember* member = record.Find(name);
  if (member == nullptr) WrongMember(name, "was not found.");
  return *member;
}

std::optional<std::vector<int32_t>> ReadArray(const eng::NrbfObject& record, const char* name) {
  const eng::NrbfValue& value = FindMember(record, name).value;
  if (std::holds_alternative<eng::NrbfNull>(value)) return std::nullopt;
  const eng::NrbfPrimitiveArray* array = value.Primitives();
  std::optional<std::vector<int32_t>> values;
  // More than one length means a multi-dimensional array, which is refused. It leaves values
  // empty, as does a failed conversion, so both end in the same error below.
  if (array != nullptr && array->lengths.size() <= 1) values = array->AsInt32();
  if (!values) WrongMember(name, "is not an array of 32-bit integers.");
  return values;
}

const NrbfPrimitive& ReadPrimitive(const eng::NrbfObject& record, const char* name) {
  const auto* primitive = std::get_if<NrbfPrimitive>(&FindMember(record, name).value);
  if (primitive == nullptr) WrongMember(name, "is not a primitive value.");
  return *primitive;
}

int32_t ReadInt32(const eng::NrbfObject& record, const char* name) {
  auto value = ReadPrimitive(record, name).AsInt32();
  if (!value) WrongMember(name, "is not a 32-bit integer.");
  return *value;
}

bool ReadBoolean(const eng::NrbfObject& record, const char* name) {
  auto value = ReadPrimitive(record, name).AsBoolean();
  if (!value) WrongMember(name, "is not a boolean.");
  return *value;
}

float ReadSingle(const eng::NrbfObject& record, const char* name) {
  auto value = ReadPrimitive(record, name).AsSingle();
  if (!value) WrongMember(name, "is not a 32-bit float.");
  return *value;
}

// Sets every entry outside min..max to 0 and says how many there were, in one line per array.
void ZeroOutOfRange(std::vector<int32_t>& values, int32_t min, int32_t max, const char* name) {
  int count = 0;
  size_t first = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] >= min && values[i] <= max) continue;
    // Only the first bad entry sets the index. With 0..4, the values 0, 9, 2, -3 become 0, 0, 2,
    // 0, and the warning reports 2 values with the first at index 1.
    if (count++ == 0) first = i;
    values[i] = 0;
  }
  if (count == 0) return;
  eng::Log::Warning("Saved " + std::string(name) + " held " + std::to_string(count) + " values outside " +
                    std::to_string(min) + ".." + std::to_string(max) + " (first at index " + std::to_string(first) +
                    "); they are now 0");
}

void ZeroIfNegative(int32_t& value, const char* name) {
  if (value >= 0) return;
  eng::Log::Warning("Saved " + std::string(name) + " was " + std::to_string(value) + "; it is now 0");
  value = 0;
}

// The shortest text that reads back as the same float: "0.9", not "0.900000".
std::string FloatText(float value) {
  // The shortest form of a float fits well within 32 characters, so the call cannot run out of
  // room. It writes no terminating zero, which is why the string is built from two pointers.
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

bool IsUsableNumber(float value, const char* name) {
  if (std::isfinite(value)) return true;
  eng::Log::Warning("Saved " + std::string(name) + " is " + FloatText(value) +
                    ", not a finite number; the current value is kept");
  return false;
}

// A finite value outside min..max is brought to the nearer end, with a warning.
bool IsUsableWithin(float& value, float min, float max, const char* name) {
  // This test has to come first: NaN compares false with both limits and would otherwise pass as
  // being in range.
  if (!IsUsableNumber(value, name)) return false;
  if (value < min || value > max) {
    // For the running threshold, a stored 2.0 stays 2.0 after the lower limit and becomes 1.5 at
    // the upper one. The corrected value still counts as usable.
    float clamped = std::fmin(std::fmax(value, min), max);
    eng::Log::Warning("Saved " + std::string(name) + " " + FloatText(value) + " is outside " + FloatText(min) + ".." +
                      FloatText(max) + "; it is now " + FloatText(clamped));
    value = clamped;
  }
  return true;
}

} // namespace

// The member names are part of the file format. Changing one here and in Decode would make
// existing saves fail with a missing member. Decode finds members by name, so it does not depend
// on their order.
std::vector<uint8_t> GameDataScript::Encode() const {
  eng::NrbfObject record(kClassName, kLibraryName);
  auto intArray = NrbfTypeInfo::PrimitiveArray(NrbfPrimitiveType::Int32);
  record.Add("_levelsStatusArrayData", intArray, ArrayValue(_levelsStatusArrayData));
  record.Add("_episodesStatusArrayData", intArray, ArrayValue(_episodesStatusArrayData));
  record.Add("_playerLivesCounter", NrbfPrimitive::Int32(_playerLivesCounter));
  record.Add("_wasGameRatedInGooglePlayStore", NrbfPrimitive::Boolean(_wasGameRatedInGooglePlayStore));
  record.Add("_wasRemoveAdsPurchased", NrbfPrimitive::Boolean(_wasRemoveAdsPurchased));
  record.Add("_joystickType", NrbfPrimitive::Int32(_joystickType));
  record.Add("_controlsRunningBuffor", NrbfPrimitive::Single(_controlsRunningBuffor));
  record.Add("_musicVolume", NrbfPrimitive::Single(_musicVolume));
  record.Add("_soundEffectsVolume", NrbfPrimitive::Single(_soundEffectsVolume));
  record.Add("_interstitialAdPauseCounter", NrbfPrimitive::Int32(_interstitialAdPauseCounter));
  return eng::NrbfWriter::Write(record);
}

std::optional<GameDataScript> GameDataScript::Decode(std::span<const uint8_t> bytes) {
  eng::NrbfValue root = eng::NrbfReader::Read(bytes);
  const auto* object = std::get_if<std::shared_ptr<eng::NrbfObject>>(&root);
  // The root may be something other than an object, or a null object, so both are ruled out before
  // the class name is read. A different class is no error here, only an empty result.
  if (object == nullptr || *object == nullptr || (*object)->ClassName() != kClassName) return std::nullopt;
  const eng::NrbfObject& record = **object;
  GameDataScript data;
  data._levelsStatusArrayData = ReadArray(record, "_levelsStatusArrayData");
  // An array of 1000 levels is accepted and one of 1001 throws; an absent array passes. The
  // episode array has no such check, and a short one is padded later by Sanitize.
  if (data._levelsStatusArrayData && data._levelsStatusArrayData->size() > kMaxLevels)
    WrongMember("_levelsStatusArrayData", ("holds " + std::to_string(data._levelsStatusArrayData->size()) +
                                           " levels, more than the " + std::to_string(kMaxLevels) +
                                           " the game can have.").c_str());
  data._episodesStatusArrayData = ReadArray(record, "_episodesStatusArrayData");
  data._playerLivesCounter = ReadInt32(record, "_playerLivesCounter");
  data._wasGameRatedInGooglePlayStore = ReadBoolean(record, "_wasGameRatedInGooglePlayStore");
  data._wasRemoveAdsPurchased = ReadBoolean(record, "_wasRemoveAdsPurchased");
  data._joystickType = ReadInt32(record, "_joystickType");
  data._controlsRunningBuffor = ReadSingle(record, "_controlsRunningBuffor");
  data._musicVolume = ReadSingle(record, "_musicVolume");
  data._soundEffectsVolume = ReadSingle(record, "_soundEffectsVolume");
  data._interstitialAdPauseCounter = ReadInt32(record, "_interstitialAdPauseCounter");
  return data;
}

std::string GameDataScript::DecodeFailure(const std::exception& e) {
  std::string reason = e.what();
  const auto* nrbf = dynamic_cast<const eng::NrbfError*>(&e);
  // The detail is added only when it says more than the message itself, so the same text is not
  // printed twice. Exceptions of other types give just their message.
  if (nrbf && !nrbf->Detail().empty() && nrbf->Detail() != reason) reason += " (" + nrbf->Detail() + ")";
  return reason;
}

GameDataFileLoad GameDataScript::ReadFromFile(const std::filesystem::path& path) {
  GameDataFileLoad load;
  eng::FileReadResult file = eng::ReadWholeFile(path, kMaxFileBytes);
  if (!file.ok) {
    load.error = file.error;
    return load;
  }
  // Set before decoding, so a damaged file is reported as opened, with an error and no record,
  // while a file that could not be read leaves this false.
  load.fileOpened = true;
  try {
    load.record = Decode(file.bytes);
  } catch (const std::exception& e) { // NrbfError for the file's faults, bad_alloc for ours
    load.error = path.string() + ": " + e.what();
  }
  return load;
}

std::string GameDataScript::WriteToFile(const std::filesystem::path& path) const {
  // Encode runs inside the try block as well, so a failure while building the bytes also comes
  // back as text, before any file is written.
  try {
    return eng::WriteFileAtomically(path, Encode()).error;
  } catch (const std::exception& e) {
    return "Could not write " + path.string() + ": " + e.what();
  }
}

// Absent arrays stay absent; only arrays that were stored are repaired.
GameDataScript::SanitizeReport GameDataScript::Sanitize() {
  if (_levelsStatusArrayData) {
    ZeroOutOfRange(*_levelsStatusArrayData, kLevelStatusMin, kLevelStatusMax, "_levelsStatusArrayData");
  }
  if (_episodesStatusArrayData) {
    std::vector<int32_t>& episodes = *_episodesStatusArrayData;
    // Only short arrays change length: 900 entries gain 100 zeros, while a longer array keeps its
    // extra entries and has them range-checked too.
    if (episodes.size() < kEpisodesCount) {
      eng::Log::Warning("Saved _episodesStatusArrayData had " + std::to_string(episodes.size()) +
                        " entries; padded with 0 to " + std::to_string(kEpisodesCount));
      episodes.resize(kEpisodesCount, 0);
    }
    ZeroOutOfRange(episodes, kEpisodeStatusMin, kEpisodeStatusMax, "_episodesStatusArrayData");
  }
  ZeroIfNegative(_playerLivesCounter, "_playerLivesCounter");
  ZeroIfNegative(_interstitialAdPauseCounter, "_interstitialAdPauseCounter");
  // The flags turn false only for numbers that are not finite. Clamped values are reported as
  // usable, so the caller can apply them directly.
  SanitizeReport report;
  report.controlsRunningBufforUsable = IsUsableWithin(_controlsRunningBuffor, kRunningThresholdMin,
                                                      kRunningThresholdMax, "_controlsRunningBuffor");
  report.musicVolumeUsable = IsUsableWithin(_musicVolume, 0.0f, 1.0f, "_musicVolume");
  report.soundEffectsVolumeUsable = IsUsableWithin(_soundEffectsVolume, 0.0f, 1.0f, "_soundEffectsVolume");
  return report;
}
