#pragma once
#include <span>
#include <string_view>

// Every object name, tag, name part and game status the game's code looks up or compares, each
// written once here. The content check holds the looked-up ones against the templates and scenes:
// each must exist wherever the content has the kind of thing it belongs to.
struct GameNames {
  // Objects found by their exact name.
  static constexpr std::string_view kPlayer = "Player";
  static constexpr std::string_view kPlayerContainer = "Player Container";
  static constexpr std::string_view kCanvasUI = "Canvas UI";
  static constexpr std::string_view kPlayerTeeth = "Player Teeth";
  static constexpr std::string_view kPlayerFrontDirectionPoint = "Player Front Direction Point";
  static constexpr std::string_view kPlayersRotateTarget = "Players Rotate Target";
  static constexpr std::string_view kRotationPointer = "Rotation Pointer";
  static constexpr std::string_view kJoystickActiveField = "JoystickActiveField";
  static constexpr std::string_view kCameraLimitTopLeft = "Camera Limit Top-Left";
  static constexpr std::string_view kCameraLimitBottomRight = "Camera Limit Bottom-Right";
  static constexpr std::string_view kIndicatorFinishGreen = "Indicator Var Finish Green";
  static constexpr std::string_view kIndicatorFinishRed = "Indicator Var Finish Red";
  static constexpr std::string_view kWallLimitSprite = "Wall Limit Sprite";
  static constexpr std::string_view kStopperBody = "Stopper Body";
  static constexpr std::string_view kStopperBufferArea = "Stopper Buffor Area";
  // Where each kind of insect flies: butterflies, ladybirds, dragonflies.
  static constexpr std::string_view kFortunePoint1 = "Fortune Point (1)";
  static constexpr std::string_view kFortunePoint2 = "Fortune Point (2)";
  static constexpr std::string_view kFortunePoint3 = "Fortune Point (3)";

  // Tags.
  static constexpr std::string_view kTagPlayer = "Player";
  static constexpr std::string_view kTagCheese = "Cheese";
  static constexpr std::string_view kTagCat = "Cat";
  static constexpr std::string_view kTagMouseTrap = "MauseTrap";
  static constexpr std::string_view kTagTeleportExit = "TeleportExit";
  static constexpr std::string_view kTagUsableObject = "UsableObject";
  // Given at run time to what a cat has taken; no template carries it, so it is not looked up in content.
  static constexpr std::string_view kTagUsedObject = "UsedObject";

  // Parts of level elements' names (copies keep their template's name).
  static constexpr std::string_view kCatBody = "Cat Body";
  static constexpr std::string_view kCat = "Cat";
  static constexpr std::string_view kCheese = "Cheese";
  static constexpr std::string_view kTrap = "Trap";
  static constexpr std::string_view kFinishPosition = "Finish Position";
  static constexpr std::string_view kWall = "Wall";
  static constexpr std::string_view kWallIron = "Wall Iron";
  static constexpr std::string_view kWallWood = "Wall Wood";
  static constexpr std::string_view kWallTunnel = "Wall Tunnel";
  static constexpr std::string_view kWallWholeEntrance = "Wall Whole Entrance";
  static constexpr std::string_view kTeleportEntrance = "Teleport Entrance";
  static constexpr std::string_view kSoundWave = "Sound Wave";
  static constexpr std::string_view kRecoveryWave = "Recovery Wave";
  static constexpr std::string_view kStickyStain = "StickyStain";
  static constexpr std::string_view kFlash = "Flash";
  static constexpr std::string_view kBaloon = "Baloon";
  static constexpr std::string_view kTypeA = "Type A";
  static constexpr std::string_view kTypeB = "Type B";
  static constexpr std::string_view kBufferArea = "Buffor Area";
  static constexpr std::string_view kInsect = "Insect";
  static constexpr std::string_view kButterfly = "Butterfly";
  static constexpr std::string_view kLadybird = "Ladybird";
  static constexpr std::string_view kDragonfly = "Dragonfly";
  // A flying insect vanishes on touching a point of this name.
  static constexpr std::string_view kFortunePointA = "Fortune Point A";
  static constexpr std::string_view kWind = "Wind";
  static constexpr std::string_view kTunnel = "Tunnel";
  // Free grass shows its theme's picture and is never mirrored.
  static constexpr std::string_view kFree = "Free";

  // The game's status (GameManagerScript::gameStatus), as the closing line of a run shows it.
  static constexpr std::string_view kStatusPlay = "Play";
  static constexpr std::string_view kStatusGameOver = "GameOver";
  static constexpr std::string_view kStatusSucceded = "Succeded";
  static constexpr std::string_view kStatusNotSucceded = "NotSucceded";

  enum class Use { Object, Tag, NamePart };
  struct LookedUp {
    std::string_view text;
    Use use;
    // The kind of thing it belongs to: a part of the resource path of its templates. Content
    // without any template of the kind has not built it yet.
    std::string_view kind;
  };

  static constexpr LookedUp kLookedUp[] = {
      {kPlayer, Use::Object, "Player Container"},
      {kPlayerContainer, Use::Object, "Player Container"},
      {kCanvasUI, Use::Object, "Canvas UI"},
      {kPlayerTeeth, Use::Object, "Player Container"},
      {kPlayerFrontDirectionPoint, Use::Object, "Player Container"},
      {kPlayersRotateTarget, Use::Object, "Player Container"},
      {kRotationPointer, Use::Object, "Wall Pipe"},
      {kJoystickActiveField, Use::Object, "Joystick"},
      {kCameraLimitTopLeft, Use::Object, "Main Camera"},
      {kCameraLimitBottomRight, Use::Object, "Main Camera"},
      {kIndicatorFinishGreen, Use::Object, "Finish Position"},
      {kIndicatorFinishRed, Use::Object, "Finish Position"},
      {kWallLimitSprite, Use::Object, "Wall Limit"},
      {kStopperBody, Use::Object, "Stopper"},
      {kStopperBufferArea, Use::Object, "Stopper"},
      {kFortunePoint1, Use::Object, "Insect Flight Targets"},
      {kFortunePoint2, Use::Object, "Insect Flight Targets"},
      {kFortunePoint3, Use::Object, "Insect Flight Targets"},
      {kTagPlayer, Use::Tag, "Player Container"},
      {kTagCheese, Use::Tag, "Cheese"},
      {kTagCat, Use::Tag, "Cat"},
      {kTagMouseTrap, Use::Tag, "Trap"},
      {kTagTeleportExit, Use::Tag, "Wall Pipe"},
      {kTagUsableObject, Use::Tag, "Usable"},
      {kCatBody, Use::NamePart, "Cat"},
      {kCheese, Use::NamePart, "Cheese"},
      {kTrap, Use::NamePart, "Trap"},
      {kFinishPosition, Use::NamePart, "Finish Position"},
      {kWall, Use::NamePart, "_Walls"},
      {kWallIron, Use::NamePart, "Wall Iron"},
      {kWallWood, Use::NamePart, "Wall Wood"},
      {kWallTunnel, Use::NamePart, "Wall Tunnel"},
      {kWallWholeEntrance, Use::NamePart, "Wall Whole"},
      {kTeleportEntrance, Use::NamePart, "Wall Pipe"},
      {kSoundWave, Use::NamePart, "Sound Wave"},
      {kRecoveryWave, Use::NamePart, "Recovery Wave"},
      {kStickyStain, Use::NamePart, "StickyStain"},
      {kFlash, Use::NamePart, "Flash"},
      {kBaloon, Use::NamePart, "Baloon"},
      {kTypeA, Use::NamePart, "Usable"},
      {kTypeB, Use::NamePart, "Usable"},
      {kBufferArea, Use::NamePart, "Stopper"},
      {kInsect, Use::NamePart, "Insect"},
      {kButterfly, Use::NamePart, "_Insects"},
      {kLadybird, Use::NamePart, "_Insects"},
      {kDragonfly, Use::NamePart, "_Insects"},
      {kFortunePointA, Use::NamePart, "Insect Flight Targets"},
      {kWind, Use::NamePart, "Wind"},
      {kTunnel, Use::NamePart, "Wall Tunnel"},
      {kFree, Use::NamePart, "Grass Free"},
  };
  static constexpr std::span<const LookedUp> LookedUpNames() { return kLookedUp; }
};
