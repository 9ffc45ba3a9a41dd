#pragma once
#include "engine/core/Component.h"

// One page of the levels menu (one episode): it knows the access panel that lies over it.
class LevelsMenuScript : public eng::Component {
public:
  eng::SceneObject* episodeAccessPanel = nullptr;

  void Fields(eng::FieldVisitor& f) override;
  // An unlocking video was watched for this page's episode.
  void OpenOneLockerInMyAccessPanel();
};
