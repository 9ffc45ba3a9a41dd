#include "AdsScripts/InterstitialAdsScript.h"

#include "engine/assets/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(InterstitialAdsScript);
