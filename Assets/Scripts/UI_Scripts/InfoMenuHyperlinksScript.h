#pragma once
#include "engine/core/Component.h"

// The info panel's links to the maker's pages and to the store.
class InfoMenuHyperlinksScript : public eng::Component {
public:
  void Fields(eng::FieldVisitor& f) override;

  void LinkToWeb();
  void LinkToLinkedIn();
  void LinkToFacebook();
  void LinkToInstagram();
  void LinkToGameInGooglePlayStore();
  void LinkToOrganizationInGooglePlayStore();
};
