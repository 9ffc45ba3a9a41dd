/*
 * Turns each analytics event into one line of JSON appended to a file, and holds the process-wide
 * analytics service. An event goes from CustomEvent through FormatLine, stamped with the current
 * UTC time. The desktop form is built on the first call to Current unless SetCurrent has installed
 * another service.
 */
#include "engine/services/DesktopAnalytics.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"

namespace eng {
namespace {

std::string IsoNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::unique_ptr<AnalyticsService>& Slot() {
  static std::unique_ptr<AnalyticsService> service;
  return service;
}

} // namespace

AnalyticsService& AnalyticsService::Current() {
  if (!Slot()) Slot() = std::make_unique<DesktopAnalytics>(DataFolders::DataDir() / "analytics.jsonl");
  return *Slot();
}

// The service replaced here is destroyed, so a reference from Current must not be kept across this
// call.
void AnalyticsService::SetCurrent(std::unique_ptr<AnalyticsService> service) { Slot() = std::move(service); }

DesktopAnalytics::DesktopAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

std::string DesktopAnalytics::FormatLine(const std::string& isoTime, const std::string& name,
                                         const AnalyticsParams& params) {
  // ordered_json keeps the parameters in the order they were sent.
  nlohmann::ordered_json line;
  line["time"] = isoTime;
  line["event"] = name;
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  // The visit keeps each value's own type, so true and 3 are written unquoted. A key sent twice
  // keeps its first place but takes the last value.
  for (const auto& param : params) // not a structured binding: clang 14 cannot capture one
    std::visit([&p, &key = param.first](const auto& v) { p[key] = v; }, param.second);
  line["params"] = p;
  return line.dump();
}

void DesktopAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
  // Opened and closed for each event, so no line waits in a buffer between events.
  std::ofstream out(file_, std::ios::app);
  if (!out) {
    if (!reportedFailure_) Log::Warning("Analytics: cannot write " + file_.string());
    reportedFailure_ = true;
    return;
  }
  out << FormatLine(IsoNow(), name, params) << '\n';
}

} // namespace eng
