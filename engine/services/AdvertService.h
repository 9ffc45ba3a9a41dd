#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/platform/AdvertSettings.h"

namespace eng {

enum class AdvertShowCompletion { Skipped, Completed, Unknown };
enum class BannerPosition { BottomCenter, TopCenter };
// What a unit shows, as the advert network has it configured (read from the unit's id here).
enum class AdvertKind { Interstitial, Rewarded, Banner };

const char* ToString(AdvertShowCompletion completion);

class AdvertListener;

// A listener as the client keeps it: weakly. The listener holds the strong token; a callback that
// comes after the listener is gone is logged and dropped.
struct AdvertListenerRef {
  AdvertListener* listener = nullptr;
  std::weak_ptr<const void> alive;
  AdvertListener* Get() const { return alive.expired() ? nullptr : listener; }
};

// What the game hears from the advert client. Every callback arrives on the main thread between
// frames, never from inside the call that caused it.
class AdvertListener {
public:
  AdvertListener() = default;
  // A copy is a listener of its own: it does not keep the original's answers coming after the
  // original is gone.
  AdvertListener(const AdvertListener&) : AdvertListener() {}
  AdvertListener& operator=(const AdvertListener&) { return *this; }
  virtual ~AdvertListener() = default;
  // What to hand the client so that its answers reach this listener while it lives.
  AdvertListenerRef ListenerRef() { return {this, alive_}; }
  virtual void OnInitializationComplete() {}
  virtual void OnInitializationFailed(const std::string& /*error*/, const std::string& /*message*/) {}
  virtual void OnAdLoaded(const std::string& /*unitId*/) {}
  virtual void OnAdFailedToLoad(const std::string& /*unitId*/, const std::string& /*error*/, const std::string& /*message*/) {}
  virtual void OnShowStart(const std::string& /*unitId*/) {}
  virtual void OnShowClick(const std::string& /*unitId*/) {}
  virtual void OnShowComplete(const std::string& /*unitId*/, AdvertShowCompletion /*completion*/) {}
  virtual void OnShowFailure(const std::string& /*unitId*/, const std::string& /*error*/, const std::string& /*message*/) {}
  virtual void OnBannerLoaded() {}
  virtual void OnBannerError(const std::string& /*message*/) {}
  virtual void OnBannerClicked() {}
  virtual void OnBannerShown() {}
  virtual void OnBannerHidden() {}

private:
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

// The advertising client: initialised once per process, loads and shows units, and shows a banner.
// The state rules live here; how an advert is presented (a page in the window, or an instant answer
// for headless runs and tests) belongs to the concrete form. Faults come from the advert settings.
class AdvertService {
public:
  virtual ~AdvertService() = default;

  bool IsInitialized() const { return initialized_; }
  bool IsSupported() const { return true; }
  void Initialize(const std::string& gameId, bool testMode, AdvertListenerRef listener);
  void Load(const std::string& unitId, AdvertListenerRef listener);
  void Show(const std::string& unitId, AdvertListenerRef listener);
  bool IsShowing() const { return showing_; }

  void SetBannerPosition(BannerPosition position) { bannerPosition_ = position; }
  BannerPosition GetBannerPosition() const { return bannerPosition_; }
  void LoadBanner(const std::string& unitId, AdvertListenerRef listener);
  void ShowBanner(const std::string& unitId, AdvertListenerRef listener);
  void HideBanner();
  bool IsBannerShown() const { return bannerShown_; }

  void SetFaults(AdvertSettings faults) { faults_ = std::move(faults); }
  const AdvertSettings& Faults() const { return faults_; }
  const std::string& GameId() const { return gameId_; }
  static AdvertKind KindOf(const std::string& unitId);

  static AdvertService& Current();
  static void SetCurrent(std::unique_ptr<AdvertService> service);

protected:
  // Presents a loaded advert; the form calls Finish when it has ended (closed, skipped, watched).
  virtual void Present(const std::string& unitId, AdvertKind kind) = 0;
  // Shows or hides the banner strip.
  virtual void PresentBanner(bool shown) = 0;
  void Finish(AdvertShowCompletion completion);

private:
  // Posts a callback for the next frame; it reaches the listener only if it is still there.
  template <class Call> void Deliver(const AdvertListenerRef& ref, const std::string& what, Call call);

  AdvertSettings faults_;
  std::string gameId_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::set<std::string> loaded_;
  bool showing_ = false;
  std::string showingUnit_;
  AdvertListenerRef showListener_;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  bool bannerLoaded_ = false;
  bool bannerShown_ = false;
  AdvertListenerRef bannerListener_;
  // Queued callbacks hold this weakly, so those still queued when the service is replaced are dropped.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace eng
