#pragma once
#include <string>

#include "engine/services/AdvertService.h"

namespace eng {

class Scene;
class SceneObject;

// The advert client of the desktop game: adverts show in the game's window as pages built from
// templates (an interstitial, a rewarded video, a banner strip), above everything and kept across
// scene loads, so that a level can load under them.
class DesktopAdvertService : public AdvertService {
public:
  struct Pages {
    std::string interstitial;
    std::string rewarded;
    std::string banner;
  };
  DesktopAdvertService(Scene& scene, Pages pages);
  ~DesktopAdvertService() override;

  SceneObject* ShownPage() const { return page_; }
  SceneObject* BannerStrip() const { return banner_; }

protected:
  void Present(const std::string& unitId, AdvertKind kind) override;
  void PresentBanner(bool shown) override;

private:
  SceneObject* Build(const std::string& templatePath);
  void ClosePage();

  Scene& scene_;
  Pages pages_;
  SceneObject* page_ = nullptr;
  SceneObject* banner_ = nullptr;
};

} // namespace eng
