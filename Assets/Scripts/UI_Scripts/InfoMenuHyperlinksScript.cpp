/*
 * Opens web pages for the info panel through the engine's URL opener. Six operations are published
 * by name, and each runs one method that passes one address held by LocalizationScript. The
 * component keeps no state, so the calls can come in any order and as often as wanted.
 */
#include "UI_Scripts/InfoMenuHyperlinksScript.h"

#include "LocalizationScript.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/platform/OpenUrl.h"

ENG_REGISTER_COMPONENT(InfoMenuHyperlinksScript);

// The strings are the names a caller uses to reach the methods, so renaming one means changing it
// wherever it is used. The lambdas hold a bare pointer to this component and must not run after it
// is gone.
void InfoMenuHyperlinksScript::Fields(eng::FieldVisitor& f) {
  f.Operation("LinkToWeb", [this] { LinkToWeb(); });
  f.Operation("LinkToLinkedIn", [this] { LinkToLinkedIn(); });
  f.Operation("LinkToFacebook", [this] { LinkToFacebook(); });
  f.Operation("LinkToInstagram", [this] { LinkToInstagram(); });
  f.Operation("LinkToGameInGooglePlayStore", [this] { LinkToGameInGooglePlayStore(); });
  f.Operation("LinkToOrganizationInGooglePlayStore", [this] { LinkToOrganizationInGooglePlayStore(); });
}

void InfoMenuHyperlinksScript::LinkToWeb() { eng::OpenUrl::Open(LocalizationScript::LINK_TO_QUILLFEN_WEB); }
void InfoMenuHyperlinksScript::LinkToLinkedIn() { eng::OpenUrl::Open(LocalizationScript::LINK_TO_QUILLFEN_LINKEDIN); }
void InfoMenuHyperlinksScript::LinkToFacebook() { eng::OpenUrl::Open(LocalizationScript::LINK_TO_QUILLFEN_FACEBOOK); }
void InfoMenuHyperlinksScript::LinkToInstagram() { eng::OpenUrl::Open(LocalizationScript::LINK_TO_QUILLFEN_INSTAGRAM); }
void InfoMenuHyperlinksScript::LinkToGameInGooglePlayStore() {
  eng::OpenUrl::Open(LocalizationScript::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE);
}
void InfoMenuHyperlinksScript::LinkToOrganizationInGooglePlayStore() {
  eng::OpenUrl::Open(LocalizationScript::LINK_TO_ORGANIZATION_IN_GOOGLE_PLAY_STORE);
}
