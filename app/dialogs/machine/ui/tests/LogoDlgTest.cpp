// The panel logo page offscreen: a picture file imported through the file library's chooser, a file
// without a picture refused, a hanging decoder stopped, the panel type clearing the picture, and the
// download.
#include "AtomicFile.h"
#include "LogoDlg.h"
#include "MachinePageFixture.h"
#include "PictureHelper.h"
#include "ReadingStopper.h"
#include "TempHome.h"

#include <QComboBox>

namespace machine::testing {
namespace {

// A drawing of one line, and no picture.
std::string DrawingFile() {
    const std::filesystem::path path = cutrix::testing::TempHome() / "line.dxf";
    EXPECT_TRUE(platform::WriteFileAtomically(
        path, std::string_view("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n10\n0\nENDSEC\n0\nEOF\n")));
    return path.string();
}

class LogoDlgTest : public MachinePageFixture {};

TEST_F(LogoDlgTest, ImportedPictureIsConvertedAndDownloaded) {
    InProcessEmulator controller;
    CLogoDlg page(nullptr, password.Prompt());
    page.show();
    Choose(PictureFile("logo.png"));
    Click(page, CLogoDlg::kImportButton);
    ASSERT_NE(page.Picture(), nullptr);
    EXPECT_EQ(page.Picture()->GetWidth(), 128);
    EXPECT_EQ(page.Picture()->GetHeight(), 64);
    page.repaint();
    Click(page, CLogoDlg::kDownloadButton);
    const std::vector<std::uint8_t> logo = controller.Server().StateSnapshot().monoLogo;
    ASSERT_EQ(logo.size(), 1024u);
    EXPECT_EQ(logo[0] & 0x01, 0x01);
    EXPECT_EQ(password.calls, 1);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Update panel logo success!"});
}

// A file read whole that holds no picture, and one the file library refuses, are "No valid data!".
TEST_F(LogoDlgTest, FileWithoutPictureIsNoValidData) {
    struct Case {
        const char* name;
        std::string file;
    };
    const std::filesystem::path broken = cutrix::testing::TempHome() / "broken.png";
    ASSERT_TRUE(platform::WriteFileAtomically(broken, std::string_view("not a picture")));
    const Case cases[] = {{"drawing", DrawingFile()}, {"refused", broken.string()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        CLogoDlg page(nullptr, password.Prompt());
        Choose(c.file);
        Click(page, CLogoDlg::kImportButton);
        EXPECT_EQ(page.Picture(), nullptr);
        EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"No valid data!"});
        messages.Clear();
        Click(page, CLogoDlg::kDownloadButton);
        EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Not load bitmap!"});
    }
}

// A camera raw file whose decoder hangs: the file is read off the window's thread behind the reading box,
// so the page repaints meanwhile; Stop ends the decoder with its whole process group, and the picture
// loaded before stays, without a word.
TEST_F(LogoDlgTest, AHangingDecoderLeavesThePagePaintingAndStopKeepsThePicture) {
    using filebridge::testing::HangingHelper;
    CLogoDlg page(nullptr, password.Prompt());
    WorkerDlgRunner boxes(&page);
    SetModalRunner(&boxes);
    page.show();
    Choose(PictureFile("logo.png"));
    Click(page, CLogoDlg::kImportButton);
    const CCadBitmap* const loaded = page.Picture();
    ASSERT_NE(loaded, nullptr);
    const HangingHelper helper =
        HangingHelper::Write(cutrix::testing::TempHome(), "hang", HangingHelper::Child::kSleeping);
    filebridge::SetPictureHelper(filebridge::PictureDecoder::kRaw,
                                 filebridge::PictureHelper{helper.program, std::chrono::minutes(10)});
    const std::filesystem::path photo = cutrix::testing::TempHome() / "photo.dng";
    ASSERT_TRUE(platform::WriteFileAtomically(photo, std::string_view("read by nobody")));
    Choose(photo.string());
    cutrix::testing::ReadingStopper stopper(helper, page);
    Click(page, CLogoDlg::kImportButton);
    filebridge::SetPictureHelper(filebridge::PictureDecoder::kRaw, std::nullopt);
    SetModalRunner(nullptr);
    ASSERT_TRUE(stopper.seen.stopped);
    EXPECT_EQ(stopper.seen.caption, QStringLiteral("Reading file"));
    EXPECT_EQ(page.Picture(), loaded);
    EXPECT_TRUE(ShownTexts(messages).empty());
    EXPECT_TRUE(filebridge::testing::GroupGone(stopper.seen.helper.helper));
    EXPECT_TRUE(filebridge::testing::ProcessGone(stopper.seen.helper.child));
}

TEST_F(LogoDlgTest, AnotherPanelTypeDropsThePicture) {
    CLogoDlg page(nullptr, password.Prompt());
    Choose(PictureFile("logo.bmp"));
    Click(page, CLogoDlg::kImportButton);
    ASSERT_NE(page.Picture(), nullptr);
    Get<QComboBox>(page, CLogoDlg::kPanelTypeCombo).setCurrentIndex(1);
    EXPECT_EQ(page.Picture(), nullptr);
    Click(page, CLogoDlg::kImportButton);
    ASSERT_NE(page.Picture(), nullptr);
    EXPECT_EQ(page.Picture()->GetWidth(), 640);
    EXPECT_EQ(page.Picture()->GetBitCount(), 24);
}

}  // namespace
}  // namespace machine::testing
