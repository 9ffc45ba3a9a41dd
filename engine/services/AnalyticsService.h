#pragma once
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

using AnalyticsValue = std::variant<std::string, int, float, bool>;
// Parameters in the order they were added.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// Takes named custom events with their parameters.
class AnalyticsService {
public:
  virtual ~AnalyticsService() = default;
  virtual void CustomEvent(const std::string& name, const AnalyticsParams& params) = 0;

  // The service of this run; by default the desktop form, writing to the data folder.
  static AnalyticsService& Current();
  static void SetCurrent(std::unique_ptr<AnalyticsService> service);
};

} // namespace eng
