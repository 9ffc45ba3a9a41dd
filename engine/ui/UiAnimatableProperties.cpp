// What animator tracks may drive on interface objects: rects move and resize, images and labels
// change colour and fade, the energy bar fills.
#include "engine/render/AnimatableProperties.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace eng {
namespace {

template <class G> void AddColourTracks(const char* component) {
  auto& registry = AnimatableProperties::Instance();
  registry.Add<G>(component, "color", 4, false, [](G& g, const float* v) { g.SetColor({v[0], v[1], v[2], v[3]}); });
  registry.Add<G>(component, "alpha", 1, false, [](G& g, const float* v) { g.SetAlpha(v[0]); });
}

bool RegisterInterfaceTracks() {
  auto& registry = AnimatableProperties::Instance();
  registry.Add<RectTransform>("RectTransform", "anchoredPosition", 2, false,
                              [](RectTransform& r, const float* v) { r.SetAnchoredPosition({v[0], v[1]}); });
  registry.Add<RectTransform>("RectTransform", "sizeDelta", 2, false,
                              [](RectTransform& r, const float* v) { r.SetSizeDelta({v[0], v[1]}); });
  AddColourTracks<Image>("Image");
  AddColourTracks<TextLabel>("TextLabel");
  registry.Add<Image>("Image", "fillAmount", 1, false, [](Image& i, const float* v) { i.SetFillAmount(v[0]); });
  return true;
}

const bool registered = RegisterInterfaceTracks();

} // namespace
} // namespace eng
