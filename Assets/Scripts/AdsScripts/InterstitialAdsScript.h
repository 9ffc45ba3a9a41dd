#pragma once
#include "engine/core/Component.h"

// Interstitial adverts between levels. The pause counter is the player's saved credit of
// interstitials to skip; it lives for the whole run and is kept in the saved file.
class InterstitialAdsScript : public eng::Component {
public:
  static inline int interstitialAdPauseCounter = 0;
};
