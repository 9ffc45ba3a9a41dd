#include "engine/services/DesktopAdvertService.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/AdvertPage.h"

namespace eng {

DesktopAdvertService::DesktopAdvertService(Scene& scene, Pages pages) : scene_(scene), pages_(std::move(pages)) {}

// The pages belong to the scene, which may be gone first at the end of the run.
DesktopAdvertService::~DesktopAdvertService() = default;

SceneObject* DesktopAdvertService::Build(const std::string& templatePath) {
  try {
    SceneObject* object = Prefabs::Instantiate(scene_, templatePath);
    if (object) scene_.MarkSurvivesSceneLoad(object);
    return object;
  } catch (const AssetError& e) {
    Log::Error(std::string("[Advert client] cannot build the advert page: ") + e.what());
    return nullptr;
  }
}

void DesktopAdvertService::Present(const std::string& unitId, AdvertKind kind) {
  page_ = Build(kind == AdvertKind::Rewarded ? pages_.rewarded : pages_.interstitial);
  AdvertPage* page = page_ ? page_->GetComponent<AdvertPage>() : nullptr;
  if (!page) {
    // Nothing to look at: the advert ends at once, neither watched nor skipped.
    Log::Warning("[Advert client] " + unitId + " has no page to show on");
    ClosePage();
    Finish(AdvertShowCompletion::Unknown);
    return;
  }
  page->onEnded = [this](AdvertShowCompletion completion) {
    ClosePage();
    Finish(completion);
  };
}

void DesktopAdvertService::ClosePage() {
  if (page_) scene_.Destroy(page_);
  page_ = nullptr;
}

void DesktopAdvertService::PresentBanner(bool shown) {
  if (shown && !banner_) banner_ = Build(pages_.banner);
  if (banner_) banner_->SetActive(shown);
}

} // namespace eng
