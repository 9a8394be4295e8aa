// The panel logo page offscreen: a picture file imported through the file library's chooser, a file
// without a picture refused, the panel type clearing the picture, and the download.
#include "AtomicFile.h"
#include "LogoDlg.h"
#include "MachinePageFixture.h"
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

TEST_F(LogoDlgTest, DrawingWithoutPictureIsNoValidData) {
    CLogoDlg page(nullptr, password.Prompt());
    Choose(DrawingFile());
    Click(page, CLogoDlg::kImportButton);
    EXPECT_EQ(page.Picture(), nullptr);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"No valid data!"});
    messages.Clear();
    Click(page, CLogoDlg::kDownloadButton);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Not load bitmap!"});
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
