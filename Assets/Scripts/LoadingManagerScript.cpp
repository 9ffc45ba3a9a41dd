/*
 * Runs the loading screen as a routine spread over many frames. LoadScene stores the target and
 * starts LoadSceneRoutine, which repeats Fade once a frame until it reports arrival, then takes
 * the next step: cover up, panel on, cover down, load, cover up, panel off, cover down. Instance
 * holds the component that woke while none was registered.
 */
#include "LoadingManagerScript.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

ENG_REGISTER_COMPONENT(LoadingManagerScript);

void LoadingManagerScript::Fields(eng::FieldVisitor& f) {
  f.Field("myCanvas", myCanvas);
  f.Field("loadingPanel", loadingPanel);
  f.Field("textTMP", textTMP);
  f.Field("_minLoadTime", _minLoadTime);
  f.Field("fadeImage", fadeImage);
  f.Field("_fadeTime", _fadeTime);
}

void LoadingManagerScript::Awake() {
  // A later copy leaves Instance and its own canvas alone, but still hides its panel and cover
  // below.
  if (!Instance) {
    if (myCanvas) myCanvas->Object().SetActive(true);
    Instance = this;
    GetScene().MarkSurvivesSceneLoad(&Object());
  }
  if (loadingPanel) loadingPanel->SetActive(false);
  if (fadeImage) fadeImage->Object().SetActive(false);
}

void LoadingManagerScript::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LoadingManagerScript::LoadScene(const std::string& sceneName, int sceneNr) {
  // Kept in a member because the routine reads it frames later, when the caller's string may be
  // gone.
  _targetScene = sceneName;
  if (textTMP) textTMP->SetText(std::to_string(sceneNr));
  StartRoutine(LoadSceneRoutine());
}

// One step of a fade: restart the cross-fade towards the target from where the last step got to,
// and report whether it has (nearly) arrived, landing it exactly then.
bool LoadingManagerScript::Fade(float target) {
  // With no image the fade counts as finished, so the waiting loops in the routine end at once.
  if (!fadeImage) return true;
  fadeImage->CrossFadeAlpha(target, _fadeTime);
  if (std::fabs(fadeImage->FadeAlpha() - target) <= 0.05f) {
    fadeImage->CrossFadeAlpha(target, 0.0f);
    return true;
  }
  return false;
}

eng::Routine LoadingManagerScript::LoadSceneRoutine() {
  _isLoading = true;
  if (fadeImage) {
    fadeImage->Object().SetActive(true);
    fadeImage->CrossFadeAlpha(0.0f, 0.0f);
  }
  while (!Fade(1.0f)) co_await eng::NextFrame{};
  if (loadingPanel) loadingPanel->SetActive(true);
  while (!Fade(0.0f)) co_await eng::NextFrame{};

  float counted = 0.0f;
  eng::SceneLoad load = GetEngine().LoadSceneAsync(_targetScene);
  while (!load.IsDone()) {
    co_await eng::NextFrame{};
    counted += GetTime().DeltaTime();
  }
  // A failed load is only logged; the routine carries on so that the panel and cover still go
  // away.
  if (load.Failed()) eng::Log::Error("The scene \"" + _targetScene + "\" could not be loaded: " + load.Error());

  while (!Fade(1.0f)) co_await eng::NextFrame{};
  // Counted in scaled time: a load begun from a paused panel waits until the new level runs.
  while (counted < _minLoadTime) {
    // With the default 2.0 and a load that took 0.5, this waits about 1.5 more; the fade just
    // before is not counted.
    co_await eng::NextFrame{};
    counted += GetTime().DeltaTime();
  }
  if (loadingPanel) loadingPanel->SetActive(false);
  while (!Fade(0.0f)) co_await eng::NextFrame{};
  _isLoading = false;
}
