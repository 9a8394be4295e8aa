#include "BmpDlg.h"

#include <chrono>
#include <thread>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "AtomicFile.h"
#include "CadBitmapPictures.h"
#include "DialogChooser.h"
#include "EditWindowFixture.h"

namespace {

using namespace dialogs::edit;
using namespace dialogs::edit::ui;

constexpr int kPelsPerMetre = 3937;

// Answers the save dialog with a path in the test's folder.
class ScriptedChooser : public DialogChooser {
  public:
    std::optional<platform::ColorRef> ChooseColor(QWidget*, platform::ColorRef) override { return std::nullopt; }
    std::optional<FontChoice> ChooseFont(QWidget*, const FontChoice&) override { return std::nullopt; }
    std::optional<QString> ChooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return savePath;
    }
    std::optional<QString> savePath;
};

class BmpDlgTest : public EditWindowFixture {
  protected:
    CCadBitmap* AddPicture(std::unique_ptr<CCadBitmap> picture) {
        CCadBitmap* added = picture.get();
        EXPECT_EQ(manager->AddElement(picture.release()), 1);
        manager->AddToSelection(added);
        return added;
    }
    // A dark disc on a light ground.
    CCadBitmap* AddDisc(int side) {
        const int middle = side / 2;
        return AddPicture(MakeGreyBitmap(side, side, kPelsPerMetre, [middle](int x, int y) {
            const int dx = x - middle, dy = y - middle;
            return dx * dx + dy * dy < middle * middle / 4 ? 40 : 220;
        }));
    }
    static void WaitForWorker(CBmpDlg& dialog) {
        while (dialog.IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        dialog.Poll();
    }
    static std::vector<std::uint8_t> BytesOf(const CCadBitmap& bitmap) {
        return {bitmap.dib.Bytes().begin(), bitmap.dib.Bytes().end()};
    }
    static bool Enabled(QWidget& dialog, int id) { return dialogkit::Find<QWidget>(dialog, id)->isEnabled(); }
    static void Check(QWidget& dialog, int id) { dialogkit::Find<QAbstractButton>(dialog, id)->setChecked(true); }

    ScriptedChooser chooser;
};

TEST_F(BmpDlgTest, OneBitPictureOffersNoToneControls) {
    CCadBitmap* picture = AddPicture(MakeBitmap(16, 8, {0, 0}));
    CBmpDlg dialog(nullptr, *manager, *picture, 0, 0, chooser);
    ASSERT_TRUE(dialog.IsReady());
    dialog.show();
    EXPECT_TRUE(Enabled(dialog, kInvertBox));
    for (int id : {kBrightnessSlider, kContrastSlider, kDitherBox, kFrequencyEdit, kDitherRadios[0]}) {
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    }
    EXPECT_FALSE(dialogkit::Find<QCheckBox>(dialog, kDitherBox)->isChecked());
}

// OK sat in the picture's column and was stretched to the picture's whole width.
TEST_F(BmpDlgTest, OkAndCancelSitBesideThePictureAtTheirOwnWidth) {
    CCadBitmap* picture = AddPicture(MakeBitmap(16, 8, {0, 0}));
    CBmpDlg dialog(nullptr, *manager, *picture, 0, 0, chooser);
    dialog.show();
    const QRect preview = dialogkit::Find<QWidget>(dialog, kBitmapPreview)->geometry();
    for (int id : {dialogkit::kOkButton, dialogkit::kCancelButton}) {
        const QRect button = dialogkit::Find<QWidget>(dialog, id)->geometry();
        EXPECT_GT(button.left(), preview.right()) << id;
        EXPECT_LT(button.width(), preview.width() / 2) << id;
    }
}

TEST_F(BmpDlgTest, SlidersShowTheirValueAndZeroResetsThem) {
    CCadBitmap* picture = AddDisc(16);
    CBmpDlg dialog(nullptr, *manager, *picture, 100, -255, chooser);
    dialog.show();
    QSlider& brightness = *dialogkit::Find<QSlider>(dialog, kBrightnessSlider);
    EXPECT_EQ(brightness.value(), 696);
    EXPECT_EQ(dialogkit::Find<QSlider>(dialog, kContrastSlider)->value(), 0);
    EXPECT_EQ(dialogkit::Find<QLabel>(dialog, kContrastText)->text(), "-100.0%");
    brightness.setValue(0);
    EXPECT_EQ(dialog.Brightness(), -255);
    EXPECT_EQ(dialogkit::Find<QLabel>(dialog, kBrightnessText)->text(), "-100.0%");
    Click(dialog, kBrightnessZeroButton);
    EXPECT_EQ(dialog.Brightness(), 0);
    EXPECT_EQ(brightness.value(), 500);
    EXPECT_EQ(dialogkit::Find<QLabel>(dialog, kBrightnessText)->text(), "0.0%");
}

// Grey, then dot, from the buttons: the bar reaches its end each time and the source stays as it was.
TEST_F(BmpDlgTest, ApplyToViewRunsOnTheWorkerAndLeavesTheSource) {
    CCadBitmap* picture = AddDisc(64);
    const std::vector<std::uint8_t> before = BytesOf(*picture);
    CBmpDlg dialog(nullptr, *manager, *picture, 0, 0, chooser);
    dialog.show();
    int furthest = 0;
    QObject::connect(dialogkit::Find<QProgressBar>(dialog, kBitmapProgress), &QProgressBar::valueChanged,
                     [&furthest](int value) { furthest = std::max(furthest, value); });
    Check(dialog, kDitherBox);
    for (DitherMode mode : {DitherMode::kGrey, DitherMode::kDot}) {
        furthest = 0;
        Check(dialog, kDitherRadios[static_cast<int>(mode)]);
        Click(dialog, kApplyToViewButton);
        WaitForWorker(dialog);
        EXPECT_EQ(furthest, 10000);
    }
    EXPECT_EQ(BytesOf(*picture), before);
    Click(dialog, dialogkit::kCancelButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(BytesOf(*picture), before);
    EXPECT_FALSE(dialog.SourceChanged());
}

TEST_F(BmpDlgTest, CancelEscapeAndCloseAreRefusedWhileTheWorkerRuns) {
    CCadBitmap* picture = AddDisc(1500);
    const std::vector<std::uint8_t> before = BytesOf(*picture);
    CBmpDlg dialog(nullptr, *manager, *picture, 0, 0, chooser);
    dialog.show();
    Check(dialog, kDitherBox);
    Check(dialog, kDitherRadios[static_cast<int>(DitherMode::kDot)]);
    Click(dialog, kApplyToViewButton);
    ASSERT_TRUE(dialog.IsBusy());
    Click(dialog, dialogkit::kCancelButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    Click(dialog, dialogkit::kOkButton);
    EXPECT_TRUE(dialog.isVisible());
    WaitForWorker(dialog);
    Click(dialog, dialogkit::kCancelButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(BytesOf(*picture), before);
}

// OK gives the source the working copy's image itself and the traced outline to the drawing.
TEST_F(BmpDlgTest, OkHandsTheImageOverAndAddsTheOutline) {
    CCadBitmap* picture = AddDisc(64);
    CBmpDlg dialog(nullptr, *manager, *picture, 0, 0, chooser);
    dialog.show();
    Click(dialog, kOutlineButton);
    WaitForWorker(dialog);
    const int traced = dialog.Workshop().TracedCurves().GetCount();
    ASSERT_GT(traced, 0);
    const std::uint8_t* image = dialog.Workshop().WorkingCopy()->dib.Bytes().data();
    StartHistory();
    Click(dialog, dialogkit::kOkButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(picture->dib.Bytes().data(), image);
    EXPECT_EQ(manager->elementList.GetCount(), 1 + traced);
    EXPECT_EQ(manager->selectionList.GetCount(), traced);
    EXPECT_TRUE(dialog.SourceChanged());
}

TEST_F(BmpDlgTest, SaveAsWritesTheWorkingCopyAsABmpFile) {
    CCadBitmap* picture = AddDisc(16);
    QTemporaryDir folder;
    chooser.savePath = folder.filePath("copy.bmp");
    CBmpDlg dialog(nullptr, *manager, *picture, 0, 0, chooser);
    dialog.show();
    Click(dialog, kSaveAsButton);
    const std::optional<std::vector<std::uint8_t>> written =
        platform::ReadWholeFile(std::filesystem::path(chooser.savePath->toStdString()));
    ASSERT_TRUE(written.has_value());
    ASSERT_GT(written->size(), 54u);
    EXPECT_EQ((*written)[0], 'B');
    EXPECT_EQ((*written)[1], 'M');
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Save bitmap success!");

    chooser.savePath = folder.filePath("missing/folder/copy.bmp");
    Click(dialog, kSaveAsButton);
    EXPECT_EQ(messages.Shown().back().text, "Save bitmap failure!");
}

}  // namespace
