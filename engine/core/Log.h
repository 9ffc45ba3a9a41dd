#pragma once
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

// The game's log: information, warnings and errors, written to standard error and to a log file,
// and captured line by line where a test asks for it.
class Log {
public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  using Sink = std::function<void(const Line&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Lines below this level are dropped everywhere but in captures.
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  static bool ParseLevel(std::string_view name, LogLevel& out);

  // Opens (appends to) the log file; an unwritable place is one error line and logging goes on.
  static bool OpenFile(const std::filesystem::path& path);
  static void CloseFile();
  static void SetStandardErrorEnabled(bool enabled);

  // Adds a sink that sees every line; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static std::string_view LevelName(LogLevel level);
};

// Collects every log line while it lives: what a test reads back.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Log::Line>& Lines() const { return lines_; }
  std::vector<std::string> Texts() const;
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

private:
  std::vector<Log::Line> lines_;
  int sinkId_;
};

} // namespace eng
