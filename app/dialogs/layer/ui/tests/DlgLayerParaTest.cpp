// The layer parameter dialog offscreen, by control ids, over a drawing of two vector layers: entries
// stored as typed and corrected, Enter committing the focused edit, the pen rule, layers of both kinds
// chosen from the list, OK as one change and Cancel as none.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStackedWidget>
#include <QTableWidget>

#include "CadVectorLayer.h"
#include "DialogMessages.h"
#include "DlgLayerPara.h"
#include "LayerCutPage.h"
#include "LayerDialogFixture.h"
#include "LayerScanPage.h"
#include "MachineParaRecords.h"
#include "RecordingMessageSink.h"

namespace {

constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
using Dlg = CDlgLayerPara;

class DlgLayerParaTest : public LayerDialogFixture {
  protected:
    void SetUp() override {
        LayerDialogFixture::SetUp();
        layerA = AddSquare(0, 0, 5, kBlue)->layer;
        layerB = AddSquare(10, 0, 5, kGreen)->layer;
        CurrentEditLayer = layerA;
        owner.Clear();
    }
    // The dialog opened and shown, as exec would, without its own event loop.
    std::unique_ptr<Dlg> Opened() {
        auto dialog = std::make_unique<Dlg>(nullptr, *manager);
        EXPECT_TRUE(dialog->Open());
        dialog->show();
        return dialog;
    }
    void ChooseRow(Dlg& dialog, int row) {
        auto& list = Get<QTableWidget>(dialog, Dlg::kLayerList);
        list.selectRow(row);
        emit list.cellClicked(row, 0);
    }
    static VectorLayerParams& VectorOf(CCadLayer* layer) {
        return static_cast<CCadVectorLayer*>(layer)->vectorParams;
    }

    CCadLayer* layerA = nullptr;
    CCadLayer* layerB = nullptr;
};

// The window read its edits around the entry rules: "abc" as a speed closed the dialog with the speed
// set from no number, 99999 mm/s was kept although the machine runs at most 1000, and a minimum power
// of 150 was committed as 100 above a maximum of 30. Each now keeps the dialog open on its edit with
// the message of every bound field, and commits nothing.
TEST_F(DlgLayerParaTest, RefusedEntriesKeepTheDialogOpenOnTheirEditAndCommitNothing) {
    struct Case {
        const char* what;
        int editId;
        const char* typed;
        std::string message;
    };
    const Case cases[] = {
        {"speed without a number", Dlg::kSpeedEdit, "abc", "Please enter a number."},
        {"empty speed", Dlg::kSpeedEdit, "", "Please enter a number."},
        {"speed above the machine", Dlg::kSpeedEdit, "99999",
         "Please enter a value within: 0.01 - 1000.00 mm/s"},
        {"huge speed", Dlg::kSpeedEdit, "1e308", "Please enter a value within: 0.01 - 1000.00 mm/s"},
        {"power without a number", Dlg::kMaxPower2Edit, "x", "Please enter a number."},
        // 150 is held to 100, still above laser 1's maximum of 30: refused on the minimum's edit.
        {"minimum above the maximum", Dlg::kMinPower1Edit, "150",
         "Please enter a value within: 0.0 - 30.0 %"},
    };
    gVendorPara = CVendorPara{};  // 1000 mm/s on both axes
    platform::RecordingMessageSink messages;
    dialogkit::SetMessageSink(&messages);
    const LayerCommonParams committed = layerA->commonParams;
    for (const Case& c : cases) {
        messages.Clear();
        auto dialog = Opened();
        QLineEdit& edit = Get<QLineEdit>(*dialog, c.editId);
        Type(*dialog, c.editId, c.typed);
        Click(*dialog, Dlg::kOkButton);
        EXPECT_TRUE(dialog->isVisible()) << c.what;
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << c.what;
        ASSERT_EQ(messages.Shown().size(), 1u) << c.what;
        EXPECT_EQ(messages.Shown()[0].text, c.message) << c.what;
        EXPECT_EQ(dialog->focusWidget(), &edit) << c.what;
        EXPECT_EQ(ModifiedNotices(), 0) << c.what;
        EXPECT_TRUE(layerA->commonParams.COM_Speed == committed.COM_Speed &&
                    layerA->commonParams.COM_Pmin1 == committed.COM_Pmin1 &&
                    layerA->commonParams.COM_Pmax2 == committed.COM_Pmax2)
            << c.what;
        EXPECT_NE(layerA->editCommonParams.COM_Speed, 0.0) << c.what << ": a refused speed never becomes 0";
        dialog->reject();
    }
    dialogkit::SetMessageSink(nullptr);
}

// A layer left with its powers out of order while another is shown is brought back into view on OK.
TEST_F(DlgLayerParaTest, PowersOutOfOrderOnALayerNotShownAreReportedOnThatLayer) {
    platform::RecordingMessageSink messages;
    dialogkit::SetMessageSink(&messages);
    auto dialog = Opened();
    Type(*dialog, Dlg::kMaxPower2Edit, "10");  // laser 2 of layer A: minimum 30 above 10
    ChooseRow(*dialog, 1);
    Click(*dialog, Dlg::kOkButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(CurrentEditLayer, layerA);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Please enter a value within: 0.0 - 10.0 %");
    EXPECT_EQ(dialog->focusWidget(), &Get<QLineEdit>(*dialog, Dlg::kMinPower2Edit));
    Type(*dialog, Dlg::kMinPower2Edit, "10");
    Click(*dialog, Dlg::kOkButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(layerA->commonParams.COM_Pmin2, 10.0);
    dialogkit::SetMessageSink(nullptr);
}

// The list's one column was 30 pixels wide, too narrow for its header: it read ".aye" in place of
// "Layer". The header must show its whole text, and the column must be inside the list.
TEST_F(DlgLayerParaTest, LayerListHeaderShowsItsWholeText) {
    const auto dialog = Opened();
    auto& list = Get<QTableWidget>(*dialog, Dlg::kLayerList);
    const QHeaderView& header = *list.horizontalHeader();
    EXPECT_GE(header.sectionSize(0), header.sectionSizeHint(0));
    EXPECT_LE(header.sectionSize(0), list.viewport()->width());
}

TEST_F(DlgLayerParaTest, SpeedTypedThenEnterIsCommitted) {
    auto dialog = Opened();
    QLineEdit& speed = Get<QLineEdit>(*dialog, Dlg::kSpeedEdit);
    speed.setFocus();
    speed.setText("25");
    QTest::keyClick(&speed, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(layerA->commonParams.COM_Speed, 25.0);
    EXPECT_EQ(ModifiedNotices(), 1);
}

TEST_F(DlgLayerParaTest, EntriesAreCorrectedAndShownBack) {
    gFileParaSettings.velocityUnit = 0;  // m/min
    auto dialog = Opened();
    Type(*dialog, Dlg::kSpeedEdit, "6");
    EXPECT_EQ(Text(*dialog, Dlg::kSpeedEdit), "6.00");
    Type(*dialog, Dlg::kMaxPower1Edit, "150");
    EXPECT_EQ(Text(*dialog, Dlg::kMaxPower1Edit), "100.0");
    Type(*dialog, Dlg::kMinPower2Edit, "-20");
    EXPECT_EQ(Text(*dialog, Dlg::kMinPower2Edit), "20.0");
    EXPECT_EQ(layerA->editCommonParams.COM_Speed, 100.0);
    EXPECT_EQ(layerA->editCommonParams.COM_Pmax1, 100.0);
    EXPECT_EQ(layerA->editCommonParams.COM_Pmin2, 20.0);
}

TEST_F(DlgLayerParaTest, TwoLayersEditedAreCommittedOnOkAndNeitherOnCancel) {
    const double speedA = layerA->commonParams.COM_Speed;
    const double powerB = layerB->commonParams.COM_Pmax1;
    for (const bool ok : {false, true}) {
        auto dialog = Opened();
        Type(*dialog, Dlg::kSpeedEdit, "25");
        ChooseRow(*dialog, 1);
        EXPECT_EQ(CurrentEditLayer, layerB);
        Type(*dialog, Dlg::kMaxPower1Edit, "60");
        ChooseRow(*dialog, 0);
        EXPECT_EQ(Text(*dialog, Dlg::kSpeedEdit), "25");  // the first layer's edit was kept
        Click(*dialog, ok ? Dlg::kOkButton : Dlg::kCancelButton);
        EXPECT_EQ(layerA->commonParams.COM_Speed, ok ? 25.0 : speedA) << ok;
        EXPECT_EQ(layerB->commonParams.COM_Pmax1, ok ? 60.0 : powerB) << ok;
        EXPECT_EQ(ModifiedNotices(), ok ? 1 : 0) << ok;
        owner.Clear();
    }
}

TEST_F(DlgLayerParaTest, PenLayerWithoutPenModeShowsTheDotPageAndNoPowers) {
    VectorOf(layerA).COM_WorkType = VectorLayerParams::kPen;
    auto dialog = Opened();
    EXPECT_EQ(Get<QComboBox>(*dialog, Dlg::kModeList).currentIndex(), -1);
    EXPECT_EQ(Get<QComboBox>(*dialog, Dlg::kModeList).count(), 3);
    EXPECT_EQ(Get<QStackedWidget>(*dialog, Dlg::kPageFrame).currentWidget(), &dialog->Page(LayerPage::Dot));
    for (const int id :
         {Dlg::kMinPower1Edit, Dlg::kMaxPower1Edit, Dlg::kMinPower2Edit, Dlg::kMaxPower2Edit}) {
        EXPECT_FALSE(Get<QLineEdit>(*dialog, id).isEnabled()) << id;
    }
    EXPECT_FALSE(Get<QCheckBox>(*dialog, Dlg::kPowerDefaultCheck).isEnabled());

    // Choosing Cut gives the powers back.
    auto& modes = Get<QComboBox>(*dialog, Dlg::kModeList);
    modes.setCurrentIndex(1);
    emit modes.activated(1);
    EXPECT_TRUE(Get<QLineEdit>(*dialog, Dlg::kMaxPower1Edit).isEnabled());
    EXPECT_EQ(Get<QStackedWidget>(*dialog, Dlg::kPageFrame).currentWidget(), &dialog->Page(LayerPage::Cut));
}

TEST_F(DlgLayerParaTest, CutPageStoresItsEntriesAndEnterThereKeepsTheDialogOpen) {
    auto dialog = Opened();
    CLayerPage& page = dialog->Page(LayerPage::Cut);
    ASSERT_TRUE(page.isVisible());
    QLineEdit& seal = Get<QLineEdit>(page, CLayerCutPage::kSealEdit);
    seal.setFocus();
    seal.setText("7");
    QTest::keyClick(&seal, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(seal.text(), "5.000");
    EXPECT_EQ(static_cast<CCadVectorLayer*>(layerA)->editVectorParams.Cut_Close, 5.0);
    // The dialog's own edit of the same id is a different control.
    EXPECT_NE(&Get<QLineEdit>(*dialog, Dlg::kMaxPower2Edit), &seal);
}

TEST_F(DlgLayerParaTest, BitmapLayerChosenFromTheListShowsTheScanPageForItsOwnCopy) {
    CCadLayer* bitmapLayer = Add(MakeBitmap(4, 4, {30, 30}), kBlue)->layer;
    auto dialog = Opened();
    ChooseRow(*dialog, 2);
    ASSERT_EQ(CurrentEditLayer, bitmapLayer);
    CLayerPage& scan = dialog->Page(LayerPage::Scan);
    EXPECT_EQ(Get<QStackedWidget>(*dialog, Dlg::kPageFrame).currentWidget(), &scan);
    EXPECT_EQ(Get<QComboBox>(*dialog, Dlg::kModeList).count(), 1);
    EXPECT_TRUE(Get<QCheckBox>(scan, CLayerScanPage::kInvertCheck).isEnabled());
    EXPECT_FALSE(Get<QCheckBox>(scan, CLayerScanPage::kCircleCheck).isEnabled());
    Type(scan, CLayerScanPage::kIntervalEdit, "0.12345");
    EXPECT_EQ(Text(scan, CLayerScanPage::kIntervalEdit), "0.1235");
    Click(*dialog, Dlg::kOkButton);
    EXPECT_EQ(static_cast<CCadBitmapLayer*>(bitmapLayer)->bitmapParams.Eng_Space, 0.1235);
    EXPECT_NE(static_cast<CCadVectorLayer*>(layerA)->vectorParams.Eng_Space, 0.1235);
}

TEST_F(DlgLayerParaTest, NoLayerToEditClosesAtOnce) {
    CurrentEditLayer = nullptr;
    Dlg dialog(nullptr, *manager);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

}  // namespace
