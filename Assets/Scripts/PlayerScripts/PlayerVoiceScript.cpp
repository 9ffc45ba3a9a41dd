/*
 * Runs the squeak's sound zone by switching its own object on and off. ActivatePlayerVoice
 * switches it on and charges the energy, OnEnable places and turns the zone, OnTriggerEnter sends
 * cats hunting, and Update switches it off when the time is up. Awake has to come first: until
 * awake_ is set, OnEnable does nothing.
 */
#include "GameNames.h"
#include "PlayerScripts/PlayerVoiceScript.h"

#include <algorithm>
#include <string_view>

#include "AudioManagerScript.h"
#include "PlayerScripts/CatReactionsToMouse.h"
#include "PlayerScripts/ElementName.h"
#include "PlayerScripts/PlayerControllerScript.h"
#include "PlayerScripts/PlayerRotationRefScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

ENG_REGISTER_COMPONENT(PlayerVoiceScript);

void PlayerVoiceScript::Fields(eng::FieldVisitor& f) { f.Field("playerRef", playerRef); }

void PlayerVoiceScript::Awake() {
  eng::Scene& scene = GetScene();
  _audioManagerScriptRef = scene.FindObjectOfType<AudioManagerScript>();
  Object().SetActive(true);
  // Action button 1 speaks with this voice.
  if (auto* ui = scene.FindObjectOfType<CanvasUI_Script>(true)) ui->ConnectVoiceButtonWithPlayerVoice();
  isVoiceEnabled = false;
  _playerVoiceDirectionPioint = scene.Find(GameNames::kPlayerFrontDirectionPoint);
  _directionStamp = scene.CreateObject("Player Voice Direction Stamp");
  // Set just before the object is closed, so an OnEnable during the setup above opens nothing,
  // while the next switch-on does.
  awake_ = true;
  Object().SetActive(false);
  if (playerRef) playerControllerScriptRef = playerRef->GetComponent<PlayerControllerScript>();
}

void PlayerVoiceScript::OnEnable() {
  // The zone opens each time its object is switched on (not while it is being set up).
  if (!awake_) return;
  isVoiceEnabled = true;
  vCounter = 0.0f;
  if (playerRef) {
    eng::Vector3 player = playerRef->GetTransform().Position();
    // Placed before the turn below, which works out its angle from this position.
    GetTransform().SetPosition({player.x, player.y, 0.0f});
  }
  if (_playerVoiceDirectionPioint && _directionStamp) {
    eng::Vector3 front = _playerVoiceDirectionPioint->GetTransform().Position();
    _directionStamp->GetTransform().SetPosition({front.x, front.y, 0.0f});
    // Faces forward at once, whatever the frame rate.
    PlayerRotationRefScript::TurnTowards(GetTransform(), {front.x, front.y}, 1.0f);
  }
}

void PlayerVoiceScript::Update() {
  if (!isVoiceEnabled) return;
  vCounter += GetTime().DeltaTime();
  // Closes on the first frame past 1 s: with frames of 0.3 s that is the fourth, at 1.2 s.
  if (vCounter <= kOpenSeconds) return;
  vCounter = 0.0f;
  isVoiceEnabled = false;
  Object().SetActive(false);
}

void PlayerVoiceScript::ActivatePlayerVoice() {
  // An open zone refuses a second squeak, so one opening is charged once. Any energy above 0 is
  // enough, even 3 against a cost of 5.
  if (!playerControllerScriptRef || playerControllerScriptRef->playerEnergy <= 0.0f || Object().ActiveSelf()) return;
  Object().SetActive(true);
  playerControllerScriptRef->SubstractPlayerEnergy(kSqueakCost);
  if (_audioManagerScriptRef)
    _audioManagerScriptRef->PlaySound("FX-PLAYER-Voice " + std::to_string(GetRandom().IntInclusive(1, 20)), false);
}

void PlayerVoiceScript::OnTriggerEnter(eng::Collider& other) {
  eng::SceneObject& object = other.Object();
  if (!ElementName::Contains(object.Name(), GameNames::kCatBody) || !playerRef) return;
  auto* cat = object.GetComponent<CatReactionsToMouse>();
  if (!cat) return;
  // The destination is moved to where the mouse is at this contact before the hunt starts; a cat
  // without one still hunts.
  if (eng::SceneObject* destination = cat->HuntDestination()) destination->GetTransform().SetPosition(playerRef->GetTransform().Position());
  cat->StartHuntMode(5.0f);
}
