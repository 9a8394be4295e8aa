// The panel logo: what an import must hold, the monochrome panel's bits, the preview's fit and the
// download to the emulated controller.
#include "LogoUpload.h"
#include "MachineCommandTestSupport.h"

namespace machine::testing {
namespace {

// A 24-bit white picture with a black square of `blackSide` pixels at its top left corner.
platform::DibBlock Picture(int width, int height, int blackSide) {
    std::optional<platform::DibBlock> dib = platform::DibBlock::CreateBlank(width, height, 24);
    EXPECT_TRUE(dib.has_value());
    std::span<std::uint8_t> pixels = dib->MutablePixels();
    std::fill(pixels.begin(), pixels.end(), 0xFF);
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    for (int row = 0; row < blackSide; ++row) {
        // Rows are stored bottom-up: picture row 0 is the last one in memory.
        std::uint8_t* stored = pixels.data() + rowBytes * static_cast<std::size_t>(height - 1 - row);
        std::fill(stored, stored + 3 * blackSide, 0x00);
    }
    return std::move(*dib);
}

CFileDib* PictureRecord(int width, int height, int blackSide) {
    auto* record = new CFileDib;
    record->dib = Picture(width, height, blackSide);
    return record;
}

class LogoUploadTest : public TransferFixture {
  protected:
    std::unique_ptr<CCadBitmap> Imported(int panelType, int blackSide) {
        CDbList<CFileDraw*> records;
        records.AddTail(PictureRecord(300, 150, blackSide));
        return LogoFromImport(2, records, panelType, messages);
    }

    platform::RecordingMessageSink messages;
    PasswordPromptStandIn password;
};

TEST_F(LogoUploadTest, ImportIsStretchedToThePanelsSizeAndDepth) {
    for (int panelType = 0; panelType < static_cast<int>(kLogoPanels.size()); ++panelType) {
        SCOPED_TRACE(panelType);
        const std::unique_ptr<CCadBitmap> picture = Imported(panelType, 0);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetWidth(), kLogoPanels[panelType].widthPx);
        EXPECT_EQ(picture->GetHeight(), kLogoPanels[panelType].heightPx);
        EXPECT_EQ(picture->GetBitCount(), kLogoPanels[panelType].bitsPerPixel);
    }
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(LogoUploadTest, BlackTopLeftSetsBitZeroOfByteZero) {
    const std::unique_ptr<CCadBitmap> picture = Imported(kMonoLogoPanel, 6);
    ASSERT_TRUE(picture);
    const auto bytes = MonoLogoBytes(*picture);
    EXPECT_EQ(bytes[0] & 0x01, 0x01);
    EXPECT_EQ(bytes[127], 0);
    EXPECT_EQ(bytes[7 * 128], 0);  // the bottom band's first column
}

TEST_F(LogoUploadTest, WhitePictureGivesOnlyZeroBytes) {
    const std::unique_ptr<CCadBitmap> picture = Imported(kMonoLogoPanel, 0);
    ASSERT_TRUE(picture);
    const auto bytes = MonoLogoBytes(*picture);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 1024);
}

TEST_F(LogoUploadTest, AnythingButOnePictureIsNoValidData) {
    struct Case {
        const char* name;
        short result;
        std::vector<CFileDraw*> records;
    };
    std::vector<Case> cases;
    cases.push_back({"a curve", 2, {new CFileCurve}});
    cases.push_back({"two pictures", 2, {PictureRecord(20, 20, 0), PictureRecord(20, 20, 0)}});
    cases.push_back({"a picture and a curve", 2, {PictureRecord(20, 20, 0), new CFileCurve}});
    cases.push_back({"a bitmap record without picture", 2, {new CFileDib}});
    cases.push_back({"nothing", 2, {}});
    cases.push_back({"a failed import", 1, {}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        CDbList<CFileDraw*> records;
        for (CFileDraw* record : c.records) {
            records.AddTail(record);
        }
        EXPECT_FALSE(LogoFromImport(c.result, records, kMonoLogoPanel, messages));
        EXPECT_EQ(records.GetCount(), 0);
        EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"No valid data!"});
    }
}

TEST_F(LogoUploadTest, CancelledImportSaysNothing) {
    CDbList<CFileDraw*> records;
    EXPECT_FALSE(LogoFromImport(0, records, kMonoLogoPanel, messages));
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(LogoUploadTest, PreviewShowsTheWholePictureCentred) {
    struct Case {
        CCadRect pictureMm;
        int widthPx;
        int heightPx;
        LogoPreviewPlacement expected;
    };
    const Case cases[] = {
        // 40 x 20 mm into 400 x 400: 100 units a pixel, 400 x 200 pixels in the middle.
        {CCadRect(0, 0, 40, 20, 0), 400, 400, {100, 0, 100, 400, 200}},
        // Taller than wide: the height decides.
        {CCadRect(-5, -10, 5, 10, 0), 300, 100, {200, 125, 0, 50, 100}},
    };
    for (const Case& c : cases) {
        const LogoPreviewPlacement placement = FitLogoPreview(c.pictureMm, c.widthPx, c.heightPx);
        EXPECT_DOUBLE_EQ(placement.zoom, c.expected.zoom);
        EXPECT_EQ(placement.leftPx, c.expected.leftPx);
        EXPECT_EQ(placement.topPx, c.expected.topPx);
        EXPECT_EQ(placement.widthPx, c.expected.widthPx);
        EXPECT_EQ(placement.heightPx, c.expected.heightPx);
    }
}

TEST_F(LogoUploadTest, MonochromeDownloadReachesTheController) {
    InProcessEmulator controller;
    const std::unique_ptr<CCadBitmap> picture = Imported(kMonoLogoPanel, 6);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(DownloadLogo(picture.get(), kMonoLogoPanel, messages, password.Prompt()));
    const auto bytes = MonoLogoBytes(*picture);
    EXPECT_EQ(controller.Server().StateSnapshot().monoLogo, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Update panel logo success!"});
}

TEST_F(LogoUploadTest, ColourDownloadSendsThePicture) {
    InProcessEmulator controller;
    const std::unique_ptr<CCadBitmap> picture = Imported(2, 6);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(DownloadLogo(picture.get(), 2, messages, password.Prompt()));
    const std::span<const std::uint8_t> sent = picture->dib.Bytes();
    EXPECT_EQ(controller.Server().StateSnapshot().colorLogo, std::vector<std::uint8_t>(sent.begin(), sent.end()));
}

TEST_F(LogoUploadTest, WithoutPictureNothingIsAsked) {
    InProcessEmulator controller;
    EXPECT_FALSE(DownloadLogo(nullptr, kMonoLogoPanel, messages, password.Prompt()));
    EXPECT_EQ(password.calls, 0);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Not load bitmap!"});
}

// Processing and paused alike refuse the download, before the password.
TEST_F(LogoUploadTest, BusyControllerRefusesBeforeThePassword) {
    InProcessEmulator controller;
    const std::unique_ptr<CCadBitmap> picture = Imported(kMonoLogoPanel, 6);
    StartLongJob();
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_PauseProcess(), 0);
    ConnectSetting.Close();
    EXPECT_FALSE(DownloadLogo(picture.get(), kMonoLogoPanel, messages, password.Prompt()));
    EXPECT_EQ(password.calls, 0);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Is Processing Or Pause!"});
    EXPECT_TRUE(controller.Server().StateSnapshot().monoLogo.empty());
}

}  // namespace
}  // namespace machine::testing
