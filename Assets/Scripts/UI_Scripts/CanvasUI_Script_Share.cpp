// Sharing the game (a picture, a text and the store link) and the screen capture of F12.
#include <filesystem>
#include <system_error>

#include "LocalizationScript.h"
#include "UI_Scripts/CanvasUI_Script.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/ShareService.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace {

constexpr const char* kProductName = "Crumbtrail";
constexpr float kShareNoteSeconds = 6.0f;

// The picture shown by an interface image, written out as a PNG file; false with the reason.
bool WritePictureOf(const eng::Image* image, const std::filesystem::path& file, std::string& error) {
  if (!image || image->Picture().path.empty()) {
    error = "the share image has no picture";
    return false;
  }
  auto source = eng::Assets::Instance().Locate(eng::ResourceKind::Picture, image->Picture().path);
  if (!source) {
    error = "no picture \"" + image->Picture().path + "\" among the resources";
    return false;
  }
  std::optional<eng::PixelImage> pixels = eng::PixelImage::LoadFile(*source, error);
  return pixels && eng::PngFile::Write(file, pixels->RgbaTopDown(), pixels->Width(), pixels->Height(), error);
}

} // namespace

std::string CanvasUI_Script::ShareText(const std::string& gameName) {
  return "Hey! Check this out is so cool game!\n\n" + gameName + "\n\nDownload from Play Store:\n" +
         LocalizationScript::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE;
}

eng::Routine CanvasUI_Script::ShareToSocialMedia() {
  co_await eng::WaitEndOfFrame{};
  const std::string name = kProductName;
  eng::Log::Info("gameName = " + name);
  const std::filesystem::path picture = gameShareImagefilePath;
  const std::filesystem::path folder = picture.parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) std::filesystem::create_directories(folder, ec);
  // A picture that cannot be written leaves the share with its text and link, never stops it.
  std::string error;
  if (!WritePictureOf(gameShareImage, picture, error)) eng::Log::Warning("The share picture was not written: " + error);
  eng::Log::Info(folder.string());

  eng::ShareService::Request request{name, ShareText(name), {}};
  if (picture.empty() || !std::filesystem::exists(picture, ec))
    eng::Log::Info("Screenshot to social media not found on disc, that's why only text plus link to game is provided");
  else request.picture = picture;
  ShowShareNote(eng::ShareService::Current().Share(request).note);
}

void CanvasUI_Script::ShowShareNote(const std::string& note) {
  lastShareNote = note;
  if (shareNoteText) shareNoteText->SetText(note);
  SetActive(shareNotePanel, true);
  ++_shareNoteGeneration;
  StartRoutine(HideShareNoteAfter(kShareNoteSeconds, _shareNoteGeneration));
}

eng::Routine CanvasUI_Script::HideShareNoteAfter(float seconds, int generation) {
  co_await eng::WaitRealSeconds{seconds};
  // A newer share keeps its own note up for its full time.
  if (generation == _shareNoteGeneration) SetActive(shareNotePanel, false);
}

eng::Routine CanvasUI_Script::TakeScreenshot() {
  co_await eng::WaitEndOfFrame{};
  eng::RenderSystem* render = GetRenderer();
  eng::Log::Info("Screenshot shaved to filePath = " + gameScreenShotImagefilePath);
  if (!render || !render->CaptureNow(gameScreenShotImagefilePath)) eng::Log::Info("Screenshot NOT created");
}
