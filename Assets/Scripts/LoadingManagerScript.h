#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class Canvas;
class Image;
class TextLabel;
} // namespace eng

// The loading screen: a full-screen cover fades in, the loading panel with the level's number comes
// up, the playing scene loads in the background, and the cover fades out over the new scene. The
// first instance survives every scene load, so the fade covers the moment the old scene goes.
class LoadingManagerScript : public eng::Component {
public:
  static inline LoadingManagerScript* Instance = nullptr;

  eng::Canvas* myCanvas = nullptr;
  eng::SceneObject* loadingPanel = nullptr;
  eng::TextLabel* textTMP = nullptr;
  std::string _targetScene;
  float _minLoadTime = 2.0f;
  bool _isLoading = false;
  eng::Image* fadeImage = nullptr;
  float _fadeTime = 0.3f;

  void Fields(eng::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;
  void LoadScene(const std::string& sceneName, int sceneNr);

private:
  eng::Routine LoadSceneRoutine();
  bool Fade(float target);
};
