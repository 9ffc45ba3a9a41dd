#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

// The share sheet: a subject, a text and, when there is one, a picture file handed to whatever the
// platform shares with. On a desktop the text goes to the clipboard and the player is told where
// the picture is.
class ShareService {
public:
  struct Request {
    std::string subject;
    std::string text;
    std::filesystem::path picture; // empty: text only
  };
  struct Outcome {
    bool delivered = false; // the text reached the share target
    std::string note;       // a short message for the screen: what went where
  };

  virtual ~ShareService() = default;
  virtual Outcome Share(const Request& request) = 0;

  // The service of this run; by default the desktop form.
  static ShareService& Current();
  static void SetCurrent(std::unique_ptr<ShareService> service);
};

} // namespace eng
