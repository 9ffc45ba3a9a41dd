#pragma once
#include <filesystem>

#include "engine/services/AnalyticsService.h"

namespace eng {

// Appends one JSON object per event to analytics.jsonl in the data folder:
// {"time": ISO-8601, "event": name, "params": {key: value, ...}} with keys in the order sent.
class DesktopAnalytics final : public AnalyticsService {
public:
  explicit DesktopAnalytics(std::filesystem::path file);
  void CustomEvent(const std::string& name, const AnalyticsParams& params) override;
  static std::string FormatLine(const std::string& isoTime, const std::string& name, const AnalyticsParams& params);

private:
  std::filesystem::path file_;
  bool reportedFailure_ = false;
};

} // namespace eng
