/*
 * Keeps the values of the last successful fetch and answers typed lookups from them, falling back
 * when a key is absent or holds another type. A derived service ends its fetch in Complete, which
 * swaps in the values first and then posts a notice to the main thread queue, so handlers that
 * read keys already see the new ones. The running service sits in one static slot that Current
 * fills on demand.
 */
#include "engine/services/RemoteConfigService.h"

#include <cmath>
#include <limits>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/services/DesktopRemoteConfig.h"

namespace eng {
namespace {
std::unique_ptr<RemoteConfigService>& Slot() {
  static std::unique_ptr<RemoteConfigService> service;
  return service;
}
} // namespace

RemoteConfigService& RemoteConfigService::Current() {
  // Built on first use, so the config path is read from the platform settings in force at that
  // moment.
  if (!Slot()) Slot() = std::make_unique<DesktopRemoteConfig>(PlatformSettings::Current().RemoteConfigPath());
  return *Slot();
}

// Destroys the former service together with its handlers, so references taken from Current must
// not be kept across this. After a null, the next Current builds the default again.
void RemoteConfigService::SetCurrent(std::unique_ptr<RemoteConfigService> service) { Slot() = std::move(service); }

void RemoteConfigService::AddFetchCompleted(const void* owner, Handler handler) { handlers_[owner] = std::move(handler); }

void RemoteConfigService::RemoveFetchCompleted(const void* owner) { handlers_.erase(owner); }

void RemoteConfigService::Complete(FetchResponse response, const std::map<std::string, Value>* newValues) {
  // The map is replaced whole: a key missing from the new values goes back to its fallback. Null
  // keeps the old values.
  if (newValues) values_ = *newValues;
  // Delivered between frames, and only to handlers still registered then, while this service is
  // still the one that fetched (a handler may replace it).
  MainThreadQueue::Post([this, response, alive = std::weak_ptr<char>(alive_)] {
    if (alive.expired()) return;
    // Handlers may add or remove registrations while this runs, so the owners are listed first and
    // each is looked up again before its call.
    std::vector<const void*> owners;
    for (auto& [owner, handler] : handlers_) owners.push_back(owner);
    for (const void* owner : owners) {
      if (alive.expired()) return;
      auto it = handlers_.find(owner);
      if (it != handlers_.end()) {
        // The copy keeps the callable alive if the handler removes or replaces itself.
        Handler handler = it->second;
        handler(response);
      }
    }
  });
}

std::string RemoteConfigService::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

int RemoteConfigService::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* n = std::get_if<long long>(&it->second)) {
    // A number outside int, such as 3000000000, gives the fallback instead of a wrapped value.
    if (*n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max()) return static_cast<int>(*n);
  }
  return fallback;
}

bool RemoteConfigService::GetBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* b = std::get_if<bool>(&it->second)) return *b;
  return fallback;
}

} // namespace eng
