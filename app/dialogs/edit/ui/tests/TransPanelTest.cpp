// The transform panel and its five pages driven offscreen by control id over a drawing of their own.
#include "TransPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "CadArray.h"
#include "EditWindowFixture.h"
#include "SettingsRecords.h"
#include "TransPages.h"

namespace {

using dialogs::edit::ui::CTransMirror;
using dialogs::edit::ui::CTransMove;
using dialogs::edit::ui::CTransPage;
using dialogs::edit::ui::CTransPanel;
using dialogs::edit::ui::CTransRotate;
using dialogs::edit::ui::CTransSize;
using dialogs::edit::ui::CTransSkew;

enum { kMovePage, kRotatePage, kScalePage, kSizePage, kSkewPage };

class TransPanelTest : public EditWindowFixture {
  protected:
    void SetUp() override {
        EditWindowFixture::SetUp();
        savedSettings_ = {gGeneralSettings.xMirror, gGeneralSettings.yMirror};
        gGeneralSettings.xMirror = 0;
        gGeneralSettings.yMirror = 0;
        panel = std::make_unique<CTransPanel>(nullptr, *manager);
    }
    void TearDown() override {
        gGeneralSettings.xMirror = savedSettings_.first;
        gGeneralSettings.yMirror = savedSettings_.second;
        panel.reset();
        EditWindowFixture::TearDown();
    }

    // The box (10, 20)-(30, 60), selected, with the history started over it.
    CCadCurve* AddSelectedBox() {
        CCadCurve* box = AddCurve({{10, 20}, {30, 20}, {30, 60}, {10, 60}}, true);
        Select({box});
        return box;
    }
    void Select(std::initializer_list<CCadElement*> elements) {
        manager->ClearSelection();
        for (CCadElement* element : elements) {
            manager->AddToSelection(element);
        }
        manager->CalcSelectionRect();
        panel->UpdateFromSelection();
        StartHistory();
    }
    CTransPage& Show(int page) {
        panel->ShowPage(page);
        return panel->Page(page);
    }
    // Types into the edit and leaves it, as the user does.
    static void Type(QWidget& page, int id, const char* text) {
        QLineEdit& edit = Edit(page, id);
        edit.setText(text);
        emit edit.textEdited(edit.text());
        emit edit.editingFinished();
    }
    static bool Checked(QWidget& page, int id) { return dialogkit::Find<QAbstractButton>(page, id)->isChecked(); }
    static void Tick(QWidget& page, int id) { dialogkit::Find<QAbstractButton>(page, id)->click(); }
    int SelectionMovesPosted() const {
        const std::vector<platform::PostedMessage> posted = owner.Posted();
        return static_cast<int>(std::ranges::count(posted, kSelectionMovedMessage, &platform::PostedMessage::message));
    }

    std::unique_ptr<CTransPanel> panel;

  private:
    std::pair<std::uint32_t, std::uint32_t> savedSettings_;
};

TEST_F(TransPanelTest, AnEmptySelectionDisablesEveryInputOfEveryPage) {
    panel->UpdateFromSelection();
    for (int page = kMovePage; page <= kSkewPage; ++page) {
        SCOPED_TRACE(page);
        CTransPage& shown = Show(page);
        for (QLineEdit* edit : shown.findChildren<QLineEdit*>()) {
            EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();
        }
        for (QAbstractButton* button : shown.findChildren<QAbstractButton*>()) {
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        }
    }
    AddSelectedBox();
    CTransPage& move = Show(kMovePage);
    EXPECT_TRUE(Edit(move, CTransMove::kHEdit).isEnabled());
    EXPECT_TRUE(dialogkit::Find<QPushButton>(move, CTransPage::kApplyButton)->isEnabled());
    EXPECT_EQ(Edit(move, CTransMove::kHEdit).text(), "20");  // anchor 5, the centre
    EXPECT_EQ(Edit(move, CTransMove::kVEdit).text(), "40");
}

TEST_F(TransPanelTest, ShowPageKeepsTheIndexWithinTheFivePages) {
    const std::pair<int, int> cases[] = {{9, kSkewPage}, {-2, kMovePage}, {2, kScalePage}};
    for (const auto& [asked, shown] : cases) {
        panel->ShowPage(asked);
        EXPECT_EQ(panel->CurrentPage(), shown) << asked;
        for (int page = kMovePage; page <= kSkewPage; ++page) {
            EXPECT_EQ(panel->Page(page).isEnabled(), page == shown) << asked << " " << page;
        }
    }
}

TEST_F(TransPanelTest, AnchorBoxesTickOneAtATimeAndRefreshTheFields) {
    AddSelectedBox();
    CTransPage& move = Show(kMovePage);
    Tick(move, 1283);  // anchor 1, top left
    EXPECT_EQ(Edit(move, CTransMove::kHEdit).text(), "10");
    EXPECT_EQ(Edit(move, CTransMove::kVEdit).text(), "60");
    for (int id = 1283; id <= 1291; ++id) {
        EXPECT_EQ(Checked(move, id), id == 1283) << id;
    }
    gGeneralSettings.xMirror = 1;
    panel->UpdateFromSelection();
    EXPECT_EQ(Edit(move, CTransMove::kHEdit).text(), "1190");
}

TEST_F(TransPanelTest, RelativeMoveIsOneUndoStepAndTellsThePropertyBar) {
    CCadCurve* box = AddSelectedBox();
    CTransPage& move = Show(kMovePage);
    Tick(move, CTransMove::kRelativeBox);
    Type(move, CTransMove::kHEdit, "10");
    Type(move, CTransMove::kVEdit, "0");
    Click(move, CTransPage::kApplyButton);
    EXPECT_EQ(box->rect.x1, 20.0);
    EXPECT_EQ(SelectionMovesPosted(), 1);
    EXPECT_EQ(UndoStepsTaken(), 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(TransPanelTest, ApplyToCopyOnTwoCurvesAndAnArraySelectsTheTwoClones) {
    CCadCurve* first = AddCurve({{0, 0}, {10, 0}, {10, 10}}, true);
    CCadCurve* second = AddCurve({{20, 0}, {30, 0}, {30, 10}}, true);
    auto array = std::make_unique<CCadArray>();
    array->children.AddTail(MakeSquare({50, 50}, 4).release());
    array->CalRect();
    CCadArray* added = array.get();
    ASSERT_EQ(manager->AddElement(array.release()), 1);
    Select({first, second, added});

    CTransPage& scale = Show(kScalePage);
    Type(scale, CTransMirror::kHEdit, "200");
    Click(scale, CTransPage::kApplyToCopyButton);

    EXPECT_EQ(manager->elementList.count, 5);
    ASSERT_EQ(manager->selectionList.count, 2);
    EXPECT_FALSE(manager->IsSelected(first) || manager->IsSelected(second) || manager->IsSelected(added));
    EXPECT_EQ(first->rect.x2, 10.0);
    EXPECT_EQ(manager->selectionRect.x2 - manager->selectionRect.x1, 60.0);  // 30 wide, doubled
    EXPECT_EQ(UndoStepsTaken(), 1);
}

TEST_F(TransPanelTest, ZeroPercentTypedAfterAScaleSetsBothBackTo100) {
    AddSelectedBox();
    CTransPage& scale = Show(kScalePage);
    Type(scale, CTransMirror::kHEdit, "150");
    EXPECT_EQ(Edit(scale, CTransMirror::kVEdit).text(), "150");
    Type(scale, CTransMirror::kHEdit, "0");
    EXPECT_EQ(Edit(scale, CTransMirror::kHEdit).text(), "100");
    EXPECT_EQ(Edit(scale, CTransMirror::kVEdit).text(), "100");
}

TEST_F(TransPanelTest, MirrorToggleFlipsTheSelectionAboutTheAnchor) {
    CCadCurve* box = AddSelectedBox();
    auto& scale = static_cast<CTransMirror&>(Show(kScalePage));
    Click(scale, CTransMirror::kHMirrorButton);
    EXPECT_TRUE(scale.Form().hMirror);
    Tick(scale, 1276);  // anchor 6, the right edge x = 30
    Click(scale, CTransPage::kApplyButton);
    EXPECT_NEAR(box->rect.x1, 30.0, 1e-9);
    EXPECT_NEAR(box->rect.x2, 50.0, 1e-9);
}

TEST_F(TransPanelTest, SizePageShowsTheBoxAndStretchesAFlatLineFromAnchor7) {
    CCadCurve* line = AddCurve({{10, 5}, {30, 5}}, false);
    Select({line});
    CTransPage& size = Show(kSizePage);
    EXPECT_EQ(Edit(size, CTransSize::kWidthEdit).text(), "20");
    EXPECT_EQ(Edit(size, CTransSize::kHeightEdit).text(), "0");
    Tick(size, 1289);  // anchor 7
    Type(size, CTransSize::kWidthEdit, "40");
    EXPECT_EQ(Edit(size, CTransSize::kHeightEdit).text(), "0");
    Click(size, CTransPage::kApplyButton);
    EXPECT_NEAR(line->rect.x1, 10.0, 1e-9);
    EXPECT_NEAR(line->rect.x2, 50.0, 1e-9);
    EXPECT_EQ(line->rect.y1, 5.0);
    EXPECT_EQ(line->rect.y2, 5.0);
}

TEST_F(TransPanelTest, Skew90IsRefusedWithAMessageAnd370IsShownAs10) {
    CCadCurve* box = AddSelectedBox();
    CTransPage& skew = Show(kSkewPage);
    EXPECT_FALSE(dialogkit::Find<QAbstractButton>(skew, 1283)->isEnabled());
    Type(skew, CTransSkew::kHEdit, "90");
    Click(skew, CTransPage::kApplyButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_FALSE(GetLangText("TransSkew", "8").empty());
    EXPECT_EQ(messages.Shown()[0].text, GetLangText("TransSkew", "8"));
    EXPECT_EQ(box->rect.x1, 10.0);
    EXPECT_EQ(UndoStepsTaken(), 0);

    Type(skew, CTransSkew::kHEdit, "370");
    Click(skew, CTransPage::kApplyButton);
    EXPECT_EQ(Edit(skew, CTransSkew::kHEdit).text(), "10");
    EXPECT_LT(box->rect.x1, 10.0);
    EXPECT_EQ(UndoStepsTaken(), 1);

    Tick(skew, CTransSkew::kUseAnchorBox);
    EXPECT_TRUE(dialogkit::Find<QAbstractButton>(skew, 1283)->isEnabled());
}

TEST_F(TransPanelTest, AFieldWithoutANumberStopsApplyAndSaysSo) {
    CCadCurve* box = AddSelectedBox();
    CTransPage& rotate = Show(kRotatePage);
    Type(rotate, CTransRotate::kAngleEdit, "abc");
    Click(rotate, CTransPage::kApplyButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(box->rect.x1, 10.0);
}

TEST_F(TransPanelTest, EmptyingTheSelectionClearsTheRotateLock) {
    AddSelectedBox();
    CTransPage& rotate = Show(kRotatePage);
    Tick(rotate, CTransRotate::kLockBox);
    ASSERT_TRUE(Checked(rotate, CTransRotate::kLockBox));
    manager->ClearSelection();
    panel->UpdateFromSelection();
    EXPECT_FALSE(Checked(rotate, CTransRotate::kLockBox));
    EXPECT_FALSE(dialogkit::Find<QAbstractButton>(rotate, CTransRotate::kLockBox)->isEnabled());
}

TEST_F(TransPanelTest, EnterAndEscapeInAPageChangeNothingAndCloseNothing) {
    CCadCurve* box = AddSelectedBox();
    panel->show();
    CTransPage& move = Show(kMovePage);
    Edit(move, CTransMove::kHEdit).setText("0");
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&Edit(move, CTransMove::kHEdit), &press);
        QApplication::sendEvent(&move, &press);
        QApplication::sendEvent(panel.get(), &press);
    }
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(move.isVisible());
    EXPECT_EQ(box->rect.x1, 10.0);
    EXPECT_EQ(UndoStepsTaken(), 0);
}

TEST_F(TransPanelTest, PagesTakeTheirTextsFromTheLanguage) {
    panel->UpdateLanguage();
    EXPECT_EQ(dialogkit::Find<QPushButton>(panel->Page(kMovePage), CTransPage::kApplyButton)->text(), "Apply");
    EXPECT_EQ(dialogkit::Find<QAbstractButton>(panel->Page(kRotatePage), CTransRotate::kLockBox)->text(),
              "Lock rotate center");
    EXPECT_EQ(dialogkit::Find<QAbstractButton>(panel->Page(kSkewPage), CTransSkew::kUseAnchorBox)->text(),
              "Use anchor point");
}

}  // namespace
