#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <variant>

namespace eng {

// A remote configuration client: start a fetch, be told on the main thread when it completed, then
// read values by key with a default for a key the configuration lacks.
class RemoteConfigService {
public:
  struct FetchResponse {
    bool succeeded = false;
    std::string origin; // where the values came from, for the log
  };
  using Handler = std::function<void(const FetchResponse&)>;
  using Value = std::variant<std::string, long long, double, bool>;

  virtual ~RemoteConfigService() = default;

  // A handler per owner: registering again replaces it; removing twice is harmless.
  void AddFetchCompleted(const void* owner, Handler handler);
  void RemoveFetchCompleted(const void* owner);
  bool HasHandler(const void* owner) const { return handlers_.count(owner) != 0; }
  size_t HandlerCount() const { return handlers_.size(); }

  // Starts a fetch; the handlers hear of its end between frames, never from inside this call.
  virtual void FetchConfigs() = 0;

  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;
  bool GetBool(const std::string& key, bool fallback = false) const;

  static RemoteConfigService& Current();
  static void SetCurrent(std::unique_ptr<RemoteConfigService> service);

protected:
  // Replaces the held values (a successful fetch) and tells the handlers, on the main thread.
  void Complete(FetchResponse response, const std::map<std::string, Value>* newValues);

private:
  std::map<const void*, Handler> handlers_;
  std::map<std::string, Value> values_;
  // Queued notices hold this weakly, so one still queued when the service is replaced is dropped.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace eng
