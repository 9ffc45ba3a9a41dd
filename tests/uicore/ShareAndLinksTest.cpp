/*
 * Checks what leaves the game: the share request with its picture, text and link, the F12 screen
 * capture, and the pages opened from the info panel. Share tests replace the current share service
 * with a recorder and read the requests it kept, while captures and links are judged by files and
 * log lines. Pictures that should be written are sent into the test's data folder, which is
 * removed at the end. The share service is static state, so it is put in place after the fixture's
 * setup and taken out before its teardown.
 */
#include "SettingsFixture.h"
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/DesktopShare.h"
#include "engine/ui/Image.h"

namespace {

using uicoretest::RecordingShare;
using uicoretest::SettingsFixture;

const std::string kShareButton = "Start Menu Panel/Buttons Panel Start/Button Share";

class ShareTest : public SettingsFixture {
protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    auto share = std::make_unique<RecordingShare>();
    // The list is shared with the recorder and must be taken before the move below, since the
    // service owns the recorder afterwards and the test has no other way to reach it.
    requests = share->requests;
    eng::ShareService::SetCurrent(std::move(share));
  }
  void TearDown() override {
    // The current service outlives a single test, so without this reset the recorder would still
    // be receiving requests in later ones.
    eng::ShareService::SetCurrent(nullptr);
    SettingsFixture::TearDown();
  }
  std::shared_ptr<std::vector<eng::ShareService::Request>> requests;
};

// One tap should give one request. The picture is then loaded back from disk, which shows that a
// readable image was written and not just a file with the right name.
TEST_F(ShareTest, SharingWritesThePictureAndHandsItOnWithTheTextAndTheStoreLink) {
  StartMenu();
  // This run's cache folder, made by the share when it is missing.
  ui->gameShareImagefilePath = (dataDir / "cache" / "shared img.png").string();
  TapWhenFree(kShareButton);
  ASSERT_EQ(requests->size(), 1u);
  const auto& r = requests->front();
  EXPECT_EQ(r.subject, "Crumbtrail");
  EXPECT_EQ(r.text, "Hey! Check this out is so cool game!\n\nCrumbtrail\n\nDownload from Play Store:\n" +
                        LocalizationScript::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE);
  EXPECT_EQ(r.picture, dataDir / "cache" / "shared img.png");
  EXPECT_TRUE(Logged("gameName = Crumbtrail"));
  std::string error;
  auto written = eng::PixelImage::LoadFile(r.picture, error);
  ASSERT_TRUE(written) << error;
  // The source is found through the picture the interface itself shows, so the test holds if that
  // picture is replaced. Sizes are compared, not pixels.
  auto source = eng::Assets::Instance().Locate(eng::ResourceKind::Picture, ui->gameShareImage->Picture().path);
  ASSERT_TRUE(source);
  auto original = eng::PixelImage::LoadFile(*source, error);
  EXPECT_EQ(written->Width(), original->Width());
  EXPECT_EQ(written->Height(), original->Height());
  EXPECT_TRUE(ui->shareNotePanel->ActiveSelf());
  EXPECT_EQ(ui->shareNoteText->Text(), "shared");
  harness.StepSeconds(6.1);
  EXPECT_FALSE(ui->shareNotePanel->ActiveSelf()) << "the note goes after a few seconds";
}

TEST_F(ShareTest, APictureThatCannotBeWrittenLeavesTheShareWithTextAndLinkOnly) {
  StartMenu();
  // A plain file takes the place of the folder, so the folder cannot be created and the write
  // fails whatever rights the user has.
  std::ofstream(dataDir / "not a folder") << "x";
  ui->gameShareImagefilePath = (dataDir / "not a folder" / "shared img.png").string();
  TapWhenFree(kShareButton);
  ASSERT_EQ(requests->size(), 1u);
  // An empty path is how a request says it has no picture; the text and the player's note must
  // still be there.
  EXPECT_TRUE(requests->front().picture.empty());
  EXPECT_FALSE(requests->front().text.empty());
  EXPECT_TRUE(Logged("Screenshot to social media not found on disc, that's why only text plus link to game is provided"));
  EXPECT_TRUE(ui->shareNotePanel->ActiveSelf());
}

// Uses the service directly, without a scene. An unavailable clipboard means not delivered, yet
// the note still gives the picture's path. The last check covers the reverse: clipboard working,
// picture path empty.
TEST(DesktopShareTest, WithoutAClipboardTheNoteStillSaysWhereThePictureIs) {
  eng::LogCapture logs;
  eng::DesktopShare share;
  auto outcome = share.Share({"Crumbtrail", "text and link", "/tmp/cache/shared img.png"});
  EXPECT_FALSE(outcome.delivered);
  EXPECT_EQ(outcome.note, "The clipboard is not available here.\nPicture saved to:\n/tmp/cache/shared img.png");
  EXPECT_TRUE(logs.Contains("Share: picture at \"/tmp/cache/shared img.png\""));
  EXPECT_EQ(eng::DesktopShare::NoteFor(true, {}), "Text and link copied to the clipboard.\nNo picture this time.");
}

// The fixture adds no render system, so there is nothing to read pixels from. The path is logged
// all the same, followed by the failure.
TEST_F(SettingsFixture, F12WithoutAScreenToReadSaysTheCaptureWasNotCreated) {
  StartMenu();
  harness.PressKey(eng::Key::F12);
  harness.Step(2);
  EXPECT_TRUE(Logged("Screenshot shaved to filePath = " + ui->gameScreenShotImagefilePath));
  EXPECT_TRUE(Logged("Screenshot NOT created"));
}

TEST_F(SettingsFixture, F12WritesWhatTheScreenShows) {
  eng::RenderSettings output;
  output.output = eng::RenderSettings::Output::Offscreen;
  std::string error;
  auto render = eng::RenderSystem::Open(output, error);
  ASSERT_TRUE(render) << error;
  // The engine takes over the renderer here, before the interface is built, so the frames that
  // follow are drawn and can be captured.
  harness.GetEngine().AddSystem(std::move(render));
  StartMenu();
  ui->gameScreenShotImagefilePath = (dataDir / "Screen Shot img.png").string();
  harness.PressKey(eng::Key::F12);
  harness.Step(2);
  EXPECT_FALSE(Logged("Screenshot NOT created"));
  auto shot = eng::PixelImage::LoadFile(dataDir / "Screen Shot img.png", error);
  ASSERT_TRUE(shot) << error;
  // The fixture's screen is 540 x 960, so these sizes mean the capture covers the whole screen.
  EXPECT_EQ(shot->Width(), 540);
  EXPECT_EQ(shot->Height(), 960);
}

// Keeps the address of the link text, which is read when the test runs, so the table does not
// depend on the text being ready when the table is built.
struct LinkCase {
  const char* button;
  const std::string* link;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.button; }

// SettingsFixture is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InfoPanelLinks : public SettingsFixture, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(InfoPanelLinks, EachLinkButtonOfTheInfoPanelOpensItsPage) {
  StartMenu();
  TapWhenFree("Start Menu Panel/Buttons Panel Start/Button Info");
  ASSERT_TRUE(ui->infoMenuPanel->ActiveSelf());
  // Cleared after the panel is open, so both the address line and the missing "button not
  // recognised" line belong to the tap on the link.
  harness.Logs().Clear();
  TapWhenFree(std::string("Info Menu Panel/") + GetParam().button);
  EXPECT_TRUE(Logged("Open URL: " + *GetParam().link));
  EXPECT_FALSE(Logged("Nie rozpoznalem przycisku!"));
  EXPECT_TRUE(ui->infoMenuPanel->ActiveSelf());
}

using L = LocalizationScript;
// The first four buttons lead to the organisation's own pages and the last two to the store: the
// game's page, then the organisation's.
INSTANTIATE_TEST_SUITE_P(Table, InfoPanelLinks,
                         ::testing::Values(LinkCase{"Button Link Web", &L::LINK_TO_QUILLFEN_WEB},
                                           LinkCase{"Button Link LinkedIn", &L::LINK_TO_QUILLFEN_LINKEDIN},
                                           LinkCase{"Button Link Facebook", &L::LINK_TO_QUILLFEN_FACEBOOK},
                                           LinkCase{"Button Link Instagram", &L::LINK_TO_QUILLFEN_INSTAGRAM},
                                           LinkCase{"Button GooglePlayStore", &L::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE},
                                           LinkCase{"ButtonPlayOurGames", &L::LINK_TO_ORGANIZATION_IN_GOOGLE_PLAY_STORE}));

} // namespace
