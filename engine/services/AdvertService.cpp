/*
 * Keeps the state of an advert client and leaves the drawing to Present and PresentBanner.
 * Initialize must take effect before Load succeeds, and Load before Show; Finish closes what Show
 * began, and banners follow a separate load, show and hide path. Results reach listeners through
 * Deliver, which posts them to the main thread queue instead of calling back directly. Faults from
 * the settings can force the failure paths.
 */
#include "engine/services/AdvertService.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ModalHold.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/services/ScriptedAdvertService.h"

namespace eng {
namespace {

std::unique_ptr<AdvertService>& Slot() {
  static std::unique_ptr<AdvertService> service;
  return service;
}

} // namespace

const char* ToString(AdvertShowCompletion completion) {
  switch (completion) {
  case AdvertShowCompletion::Skipped: return "SKIPPED";
  case AdvertShowCompletion::Completed: return "COMPLETED";
  case AdvertShowCompletion::Unknown: return "UNKNOWN";
  }
  return "UNKNOWN";
}

// Creates the scripted service on first use, and again after SetCurrent was given null.
AdvertService& AdvertService::Current() {
  if (!Slot()) {
    auto service = std::make_unique<ScriptedAdvertService>();
    service->SetFaults(PlatformSettings::Current().adverts);
    Slot() = std::move(service);
  }
  return *Slot();
}

void AdvertService::SetCurrent(std::unique_ptr<AdvertService> service) {
  // A page that was up belongs to the service being replaced.
  if (Slot() && Slot()->showing_) ModalHold::Set(false);
  Slot() = std::move(service);
}

// The match is case-sensitive and Rewarded is tested first: "RewardedBanner" is Rewarded, and
// "banner" falls through to Interstitial.
AdvertKind AdvertService::KindOf(const std::string& unitId) {
  if (unitId.find("Rewarded") != std::string::npos) return AdvertKind::Rewarded;
  if (unitId.find("Banner") != std::string::npos) return AdvertKind::Banner;
  return AdvertKind::Interstitial;
}

// Both ends are checked when the call runs, not when it is posted: a destroyed service drops it
// silently, a vanished listener with a log line. The lambda copies what it needs because the
// caller's arguments may be gone by then.
template <class Call> void AdvertService::Deliver(const AdvertListenerRef& ref, const std::string& what, Call call) {
  MainThreadQueue::Post([service = std::weak_ptr<char>(alive_), ref, what, call] {
    if (service.expired()) return;
    AdvertListener* listener = ref.Get();
    if (!listener) {
      Log::Info("[Advert client] " + what + " dropped: its listener is gone");
      return;
    }
    call(*listener);
  });
}

void AdvertService::Initialize(const std::string& gameId, bool testMode, AdvertListenerRef listener) {
  // A repeated call gets no callback. After a failure both flags are still false, so a new attempt
  // is possible.
  if (initialized_ || initializing_) return;
  gameId_ = gameId;
  Log::Info("[Advert client] initialising game " + gameId + (testMode ? " in test mode" : ""));
  if (faults_.offline || !NetworkReachability::IsReachable()) {
    Deliver(listener, "initialisation failed", [](AdvertListener& l) {
      l.OnInitializationFailed("INTERNAL_ERROR", "The advert service cannot be reached");
    });
    return;
  }
  initializing_ = true;
  // Posted ahead of the completion callback, so in queue order initialized_ is already true when
  // the listener hears of it and may call Load. A Load made straight after Initialize, before this
  // runs, fails.
  MainThreadQueue::Post([this, service = std::weak_ptr<char>(alive_)] {
    if (service.expired()) return;
    initializing_ = false;
    initialized_ = true;
  });
  Deliver(listener, "initialisation complete", [](AdvertListener& l) { l.OnInitializationComplete(); });
}

void AdvertService::Load(const std::string& unitId, AdvertListenerRef listener) {
  std::string error, message;
  // The first matching cause wins, and an empty error means success.
  if (!initialized_) error = "INITIALIZE_FAILED", message = "The advert client is not initialised";
  else if (faults_.offline || !NetworkReachability::IsReachable()) error = "NETWORK_ERROR", message = "No connection";
  else if (faults_.loadFailure) error = "NO_FILL", message = "No advert to show";
  if (!error.empty()) {
    Deliver(listener, "load failure of " + unitId,
            [unitId, error, message](AdvertListener& l) { l.OnAdFailedToLoad(unitId, error, message); });
    return;
  }
  loaded_.insert(unitId);
  Deliver(listener, "load of " + unitId, [unitId](AdvertListener& l) { l.OnAdLoaded(unitId); });
}

void AdvertService::Show(const std::string& unitId, AdvertListenerRef listener) {
  std::string error, message;
  // A refused show leaves loaded_ as it was, so the unit can be shown later without loading it
  // again.
  if (showing_) error = "ALREADY_SHOWING", message = "Another advert is showing";
  else if (!initialized_) error = "NOT_INITIALIZED", message = "The advert client is not initialised";
  else if (!faults_.showFailure.empty()) error = faults_.showFailure, message = "Showing the advert failed";
  else if (!loaded_.count(unitId)) error = "NOT_READY", message = "The advert is not loaded";
  if (!error.empty()) {
    Deliver(listener, "show failure of " + unitId,
            [unitId, error, message](AdvertListener& l) { l.OnShowFailure(unitId, error, message); });
    return;
  }
  // Loading is good for one show; the next needs a new Load.
  loaded_.erase(unitId);
  showing_ = true;
  showingUnit_ = unitId;
  showListener_ = listener;
  ModalHold::Set(true);
  Deliver(listener, "show start of " + unitId, [unitId](AdvertListener& l) { l.OnShowStart(unitId); });
  // Comes last, so that if Present leads straight to Finish, the state is already set and the
  // start callback is queued ahead of the end one.
  Present(unitId, KindOf(unitId));
}

void AdvertService::Finish(AdvertShowCompletion completion) {
  // Lets a second Finish for the same show pass without another callback.
  if (!showing_) return;
  // The state is cleared before the listener is told, so OnShowComplete can start another show.
  showing_ = false;
  ModalHold::Set(false);
  std::string unitId = showingUnit_;
  Log::Info(std::string("[Advert client] ") + unitId + " ended: " + ToString(completion));
  Deliver(showListener_, "show end of " + unitId,
          [unitId, completion](AdvertListener& l) { l.OnShowComplete(unitId, completion); });
}

void AdvertService::LoadBanner(const std::string& unitId, AdvertListenerRef listener) {
  // Cleared up front, so a failed reload also cancels an earlier successful one. A banner already
  // on screen stays there.
  bannerLoaded_ = false;
  std::string message;
  if (!initialized_) message = "The advert client is not initialised";
  else if (faults_.offline || !NetworkReachability::IsReachable()) message = "No connection";
  else if (faults_.loadFailure) message = "No banner to show";
  if (!message.empty()) {
    Deliver(listener, "banner error of " + unitId, [message](AdvertListener& l) { l.OnBannerError(message); });
    return;
  }
  bannerLoaded_ = true;
  Deliver(listener, "banner load of " + unitId, [](AdvertListener& l) { l.OnBannerLoaded(); });
}

void AdvertService::ShowBanner(const std::string& unitId, AdvertListenerRef listener) {
  if (!bannerLoaded_) {
    Deliver(listener, "banner error of " + unitId, [](AdvertListener& l) { l.OnBannerError("The banner is not loaded"); });
    return;
  }
  bannerListener_ = listener;
  // Showing a visible banner again does not present it twice, but the new listener takes over and
  // still gets OnBannerShown.
  if (!bannerShown_) PresentBanner(true);
  bannerShown_ = true;
  Deliver(listener, "banner shown", [](AdvertListener& l) { l.OnBannerShown(); });
}

// Leaves bannerLoaded_ set, so the banner can be shown again without another load. The listener of
// the latest successful ShowBanner is told.
void AdvertService::HideBanner() {
  if (!bannerShown_) return;
  bannerShown_ = false;
  PresentBanner(false);
  Deliver(bannerListener_, "banner hidden", [](AdvertListener& l) { l.OnBannerHidden(); });
}

} // namespace eng
