/*
 * Builds the platform settings from a JSON file and the program's options, and writes the full
 * screen choice back to a file. Load reads the file and Parse fills an object that starts with its
 * defaults, so an absent or mistyped key leaves the default standing; ApplyOptions lays the
 * options over whatever the object holds. Current and SetCurrent share one static copy, which
 * neither Load nor RememberFullScreen changes.
 */
#include "engine/platform/PlatformSettings.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/ProgramOptions.h"

namespace eng {
namespace {

using Json = nlohmann::json;

PlatformSettings& CurrentSettings() {
  static PlatformSettings settings;
  return settings;
}

// Reads one key into out when present; a value of the wrong type is one warning and out keeps its
// value. Unknown keys are warned about too, since a misspelt setting would silently do nothing.
class SettingsReader {
public:
  // Keeps a reference to the object, so the parsed JSON must outlive the reader.
  SettingsReader(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}

  void Read(const char* key, bool& out) { Take(key, out, &Json::is_boolean, "true or false"); }
  void Read(const char* key, std::string& out) { Take(key, out, &Json::is_string, "a string"); }
  const Json* Object(const char* key) {
    const Json* value = Find(key);
    // The comma expression logs the warning and then yields nullptr, so a caller treats a wrong
    // type like an absent key.
    if (value && !value->is_object()) return Wrong(key, "an object"), nullptr;
    return value;
  }
  // Call this after the last read: a key counts as known only once Find has looked for it.
  void WarnAboutUnknownKeys() const {
    for (auto& [key, value] : object_.items())
      if (!known_.contains(key)) Log::Warning(where_ + ": unknown key \"" + key + "\" ignored");
  }

private:
  const Json* Find(const char* key) {
    // Recorded whatever the lookup finds, so a key with a wrong type gets the type warning alone
    // and not the unknown-key one as well.
    known_.insert(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  // The type test comes in as a member pointer and must pass before get<T>, which throws on a
  // value of another type.
  template <class T> void Take(const char* key, T& out, bool (Json::*is)() const noexcept, const char* expected) {
    const Json* value = Find(key);
    if (!value) return;
    if (((*value).*is)()) out = value->get<T>();
    else Wrong(key, expected);
  }
  void Wrong(const char* key, const char* expected) const {
    Log::Warning(where_ + ": \"" + key + "\" must be " + expected + "; using the default");
  }

  const Json& object_;
  std::string where_;
  std::set<std::string> known_;
};

} // namespace

PlatformSettings PlatformSettings::Load(const std::filesystem::path& file) {
  FileReadResult read = ReadWholeFile(file, kMaxFileBytes);
  // A missing file gives the defaults without a warning; other read failures are logged first.
  if (read.missing) return {};
  if (!read.ok) {
    Log::Warning("Platform settings: " + file.string() + " cannot be read; using the defaults");
    return {};
  }
  return Parse(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()), file.string());
}

PlatformSettings PlatformSettings::Parse(std::string_view text, const std::string& shownName) {
  PlatformSettings settings;
  std::string where = "Platform settings: " + shownName;
  std::string problem;
  std::optional<Json> parsed = ParseJsonText(text, problem);
  if (!parsed) {
    Log::Warning(where + ": " + problem + "; using the defaults");
    return settings;
  }
  const Json& json = *parsed;
  if (!json.is_object()) {
    Log::Warning(where + ": expected an object at the top; using the defaults");
    return settings;
  }
  SettingsReader top(json, where);
  top.Read("offline", settings.offline);
  top.Read("remoteConfigFile", settings.remoteConfigFile);
  top.Read("fullScreen", settings.fullScreen);
  // The nested object has its own reader, so its "offline" is tracked apart from the top one, and
  // Object marks "adverts" as known to the top reader.
  if (const Json* adverts = top.Object("adverts")) {
    SettingsReader reader(*adverts, where + " adverts");
    reader.Read("offline", settings.adverts.offline);
    reader.Read("loadFailure", settings.adverts.loadFailure);
    reader.Read("showFailure", settings.adverts.showFailure);
    reader.WarnAboutUnknownKeys();
  }
  top.WarnAboutUnknownKeys();
  return settings;
}

void PlatformSettings::ApplyOptions(const ProgramOptions& options) {
  // A plain flag can only switch a setting on, so an unset one leaves a true from the file alone.
  // Options that carry a value replace the file's, which lets fullScreen be turned off too.
  if (options.offline) offline = true;
  if (options.remoteConfigFile) remoteConfigFile = *options.remoteConfigFile;
  if (options.advertsOffline) adverts.offline = true;
  if (options.advertsLoadFailure) adverts.loadFailure = true;
  if (options.advertsShowFailure) adverts.showFailure = *options.advertsShowFailure;
  if (options.fullScreen) fullScreen = *options.fullScreen;
}

bool PlatformSettings::RememberFullScreen(const std::filesystem::path& file, bool on) {
  std::string shown = "Platform settings: " + file.string();
  FileReadResult read = ReadWholeFile(file, size_t{1} << 20);
  // Stays an empty object when the file is missing, so the new file holds just this one key.
  Json json = Json::object();
  if (!read.ok && !read.missing) {
    Log::Warning(shown + " cannot be read (" + read.error + "); full screen is not remembered");
    return false;
  }
  if (read.ok) {
    // With no callback and exceptions off, malformed text gives a discarded value. That is not an
    // object, so the test below returns before anything is written over the file.
    json = Json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    if (!json.is_object()) {
      Log::Warning(shown + " is not a settings object; full screen is not remembered, the file is left as it is");
      return false;
    }
  }
  // Only this key changes in the parsed document, so the others, even those Parse would call
  // unknown, are written back with it.
  json["fullScreen"] = on;
  std::string text = json.dump(2) + "\n";
  FileWriteResult written = WriteFileAtomically(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (!written.ok) Log::Warning(shown + ": full screen is not remembered: " + written.error);
  return written.ok;
}

std::filesystem::path PlatformSettings::RemoteConfigPath() const {
  std::filesystem::path file(remoteConfigFile);
  // Joined at each call, so a relative name follows a later change of the data folder.
  return file.is_absolute() ? file : DataFolders::DataDir() / file;
}

const PlatformSettings& PlatformSettings::Current() { return CurrentSettings(); }
void PlatformSettings::SetCurrent(const PlatformSettings& settings) { CurrentSettings() = settings; }

} // namespace eng
