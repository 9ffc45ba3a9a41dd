#pragma once
#include "engine/services/ShareService.h"

namespace eng {

// Shares on a desktop: the subject and text (with its link) go to the system clipboard through SDL,
// and the log and the returned note say where the picture was written.
class DesktopShare final : public ShareService {
public:
  Outcome Share(const Request& request) override;
  // The note for the screen, from whether the clipboard took the text and where the picture is.
  static std::string NoteFor(bool copied, const std::filesystem::path& picture);
};

} // namespace eng
