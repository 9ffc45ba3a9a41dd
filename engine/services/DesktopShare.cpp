/*
 * Shares by putting the text on the system clipboard and returning a note for the screen, and
 * holds the process-wide share service, built on first use. The picture is never copied: its path
 * only goes into the log and the note.
 */
#include "engine/services/DesktopShare.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/SdlFunctions.h"

namespace eng {
namespace {

std::unique_ptr<ShareService>& Slot() {
  static std::unique_ptr<ShareService> service;
  return service;
}

} // namespace

ShareService& ShareService::Current() {
  if (!Slot()) Slot() = std::make_unique<DesktopShare>();
  return *Slot();
}

void ShareService::SetCurrent(std::unique_ptr<ShareService> service) { Slot() = std::move(service); }

std::string DesktopShare::NoteFor(bool copied, const std::filesystem::path& picture) {
  std::string note = copied ? "Text and link copied to the clipboard." : "The clipboard is not available here.";
  if (picture.empty()) return note + "\nNo picture this time.";
  return note + "\nPicture saved to:\n" + picture.string();
}

ShareService::Outcome DesktopShare::Share(const Request& request) {
  // The clipboard needs the video system; a headless run has none and shares into the log only.
  const bool hasVideo = SdlFunctions::Get() && Sdl().WasInit(SDL_INIT_VIDEO) != 0;
  // A blank line parts subject and text: "Hi" and "Look" become "Hi", an empty line, "Look".
  // Without a subject the text stands alone.
  const std::string clip = request.subject.empty() ? request.text : request.subject + "\n\n" + request.text;
  // SDL is called only when video is up, and its 0 means success.
  const bool copied = hasVideo && Sdl().SetClipboardText(clip.c_str()) == 0;
  if (copied) Log::Info("Share: text and link copied to the clipboard");
  else Log::Warning(std::string("Share: the clipboard is not available (") + (hasVideo ? Sdl().GetError() : "no video system") + ")");
  if (!request.picture.empty()) Log::Info("Share: picture at \"" + request.picture.string() + "\"");
  // The flag speaks for the clipboard alone, so it is false even when the note names a saved
  // picture.
  return {copied, NoteFor(copied, request.picture)};
}

} // namespace eng
