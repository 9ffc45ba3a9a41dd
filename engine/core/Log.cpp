/*
 * Sends log lines to standard error, the log file and registered sinks, with all settings held in
 * one process-wide LogState behind a mutex. Info, Warning and Error go through Write, which
 * applies the minimum level to the first two outputs but not to the sinks. LogCapture is such a
 * sink: it registers in its constructor, gathers lines in memory and unregisters in its
 * destructor.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel minimum = LogLevel::Info;
  bool toStandardError = true;
  std::ofstream file;
  std::map<int, Log::Sink> sinks;
  int nextSinkId = 1;
};

// Built on first use, so logging from another file's static initialiser works too.
LogState& State() {
  static LogState state;
  return state;
}

} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
  case LogLevel::Info: return "info";
  case LogLevel::Warning: return "warning";
  case LogLevel::Error: return "error";
  case LogLevel::None: return "none";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (level >= s.minimum) {
      if (s.toStandardError) {
        // The length is passed because a string_view need not end in a zero byte; LevelName
        // returns views of literals, which do.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level).data(), static_cast<int>(text.size()), text.data());
      }
      if (s.file.is_open()) {
        s.file << '[' << LevelName(level) << "] " << text << '\n';
        s.file.flush();
      }
    }
    // Copied under the lock and called after its release, so a sink may add or remove sinks
    // without locking the same mutex twice.
    sinks = s.sinks;
  }
  Line line{level, std::string(text)};
  for (auto& [id, sink] : sinks) sink(line);
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().minimum = level;
}

LogLevel Log::MinimumLevel() {
  std::lock_guard lock(State().mutex);
  return State().minimum;
}

// Names match exactly, in lower case; out keeps its value when none does.
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
  static const std::pair<std::string_view, LogLevel> names[] = {
      {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}, {"none", LogLevel::None}};
  for (auto& [n, l] : names) {
    if (n == name) {
      out = l;
      return true;
    }
  }
  return false;
}

// The inner scope frees the mutex before Error, which locks it again in Write. The old file is
// closed first because opening an already open stream fails, and clear() drops the error flag that
// closing an unopened one sets.
bool Log::OpenFile(const std::filesystem::path& path) {
  {
    std::lock_guard lock(State().mutex);
    State().file.close();
    State().file.clear();
    State().file.open(path, std::ios::app);
    if (State().file.is_open()) return true;
  }
  Error("Cannot write the log file " + path.string() + "; logging to standard error only");
  return false;
}

void Log::CloseFile() {
  std::lock_guard lock(State().mutex);
  State().file.close();
}

void Log::SetStandardErrorEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().toStandardError = enabled;
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  int id = State().nextSinkId++;
  State().sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}

LogCapture::LogCapture() : sinkId_(Log::AddSink([this](const Log::Line& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  for (auto& l : lines_) texts.push_back(l.text);
  return texts;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Compares whole texts: "load" does not count "load failed".
int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text == text) ++n;
  return n;
}

} // namespace eng
