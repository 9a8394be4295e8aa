// The work page offscreen, its controls found by id: the rows it shows, the layer dialog on a double
// click, the reorders, the array entries and buttons, and the spacing keys.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

#include "CadArray.h"
#include "CadMgr.h"
#include "ColorListCtrl.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "DlgLayerPara.h"
#include "ElementBuilders.h"
#include "LanguageTexts.h"
#include "MatrixDlg.h"
#include "RecordingMessageSink.h"
#include "RecordingOwnerWindow.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "WidgetTestApplication.h"
#include "WorkLayerPage.h"
#include "WorkLayerRows.h"

namespace {

constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;

// Answers the next modal dialog with the action, once it shows.
class ModalAnswer {
  public:
    explicit ModalAnswer(std::function<void(QDialog&)> answer) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                timer_.stop();
                shownTitle = dialog->windowTitle();
                answer_(*dialog);
            }
        });
        timer_.start(10);
    }
    QString shownTitle;

  private:
    std::function<void(QDialog&)> answer_;
    QTimer timer_;
};

class WorkLayerPageTest : public platform::WidgetTest {
  protected:
    WorkLayerPageTest() {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        gFileParaSettings.velocityUnit = 1;
        gOutputOptions.arrayDirection = 0;
        PenModeFlag = 0;
        manager->SetOwnerHwnd(&owner);
        dialogkit::SetMessageSink(&boxes);
    }
    ~WorkLayerPageTest() override { dialogkit::SetMessageSink(nullptr); }

    CCadCurve* AddSquare(double x, double size, std::uint32_t colour) {
        auto square = MakeSquare({x, 0}, size);
        square->color = colour;
        CCadCurve* added = square.get();
        EXPECT_EQ(manager->AddElement(square.release()), 1);
        return added;
    }
    void Select(CCadElement* element) {
        manager->ClearSelection();
        manager->AddToSelection(element);
        manager->CalcSelectionRect();
    }
    CWorkLayerPage& MakePage() {
        page = std::make_unique<CWorkLayerPage>(nullptr, *manager);
        page->resize(400, 500);
        page->show();
        return *page;
    }
    QLineEdit& Edit(int id) const { return *dialogkit::Find<QLineEdit>(*page, id); }
    QPushButton& Button(int id) const { return *dialogkit::Find<QPushButton>(*page, id); }
    QString Cell(int row, int column) const { return page->LayerList().item(row, column)->text(); }
    // Types into the edit and leaves it, as the user does.
    void Enter(int id, const QString& text) {
        QLineEdit& edit = Edit(id);
        edit.setText(text);
        emit edit.editingFinished();
    }
    int UndoSteps() const {
        int steps = 0;
        for (const platform::PostedMessage& posted : owner.Posted()) {
            steps += posted.message == kDrawingModifiedMessage ? 1 : 0;
        }
        return steps;
    }
    std::vector<CCadLayer*> Order() const {
        std::vector<CCadLayer*> layers;
        for (CCadLayer* layer : manager->layerList) {
            layers.push_back(layer);
        }
        return layers;
    }
    void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* viewport = page->LayerList().viewport();
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    QPoint RowPoint(int row) const {
        const CColorListCtrl& list = page->LayerList();
        return {list.columnViewportPosition(1) + 5, list.rowViewportPosition(row) + list.rowHeight(row) / 2};
    }

    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    platform::RecordingOwnerWindow owner;
    platform::RecordingMessageSink boxes;
    std::unique_ptr<CWorkLayerPage> page;
};

TEST_F(WorkLayerPageTest, RowsAndHeadersReadTheLayersInEnglish) {
    AddSquare(0, 5, kBlue)->layer->commonParams.COM_Speed = 25.0;
    AddSquare(10, 5, kGreen)->layer->commonParams.COM_Output = 0;
    MakePage();
    const CColorListCtrl& list = page->LayerList();
    ASSERT_EQ(list.objectName(), "1002");
    ASSERT_EQ(list.rowCount(), 2);
    QStringList headers;
    for (int column = 0; column < list.columnCount(); ++column) {
        headers << list.horizontalHeaderItem(column)->text();
    }
    EXPECT_EQ(headers, (QStringList{"Layer", "Mode", "Speed", "Power", "Output"}));
    EXPECT_EQ((QStringList{Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(0, 3), Cell(0, 4)}),
              (QStringList{"", "Cut", "25.0", "30.0", "Yes"}));
    EXPECT_EQ(Cell(1, 4), "No");
    EXPECT_EQ(list.ColorsOf(1, 0).fill, kGreen);
    EXPECT_EQ(Button(CWorkLayerPage::kUpButton).text(), "Up");
    EXPECT_EQ(dialogkit::Find<QGroupBox>(*page, CWorkLayerPage::kArrayGroup)->title(), "Line/column setup");
    EXPECT_EQ(Button(CWorkLayerPage::kVirtualArrayButton).text(), "Virtual array");
}

TEST_F(WorkLayerPageTest, AnEmptyDrawingOffersNothingToDo) {
    MakePage();
    Button(CWorkLayerPage::kUpButton).click();
    Button(CWorkLayerPage::kDownButton).click();
    emit page->LayerList().cellDoubleClicked(0, 0);
    EXPECT_EQ(page->LayerList().rowCount(), 0);
    for (const int id : {CWorkLayerPage::kColumnsEdit, CWorkLayerPage::kYDislocationEdit}) {
        EXPECT_FALSE(Edit(id).isEnabled()) << id;
    }
    EXPECT_FALSE(Button(CWorkLayerPage::kBestrewButton).isEnabled());
    EXPECT_TRUE(Button(CWorkLayerPage::kDirectionButton).isEnabled());
    EXPECT_TRUE(owner.Posted().empty());
}

TEST_F(WorkLayerPageTest, DownMovesTheSelectedLayerAndFollowsIt) {
    CCadLayer* blue = AddSquare(0, 5, kBlue)->layer;
    CCadLayer* green = AddSquare(10, 5, kGreen)->layer;
    MakePage();
    page->LayerList().selectRow(0);
    Button(CWorkLayerPage::kDownButton).click();
    EXPECT_EQ(Order(), (std::vector<CCadLayer*>{green, blue}));
    EXPECT_EQ(page->CurrentRow(), 1);
    EXPECT_EQ(page->LayerList().ColorsOf(1, 0).fill, kBlue);
    EXPECT_EQ(UndoSteps(), 1);

    Button(CWorkLayerPage::kDownButton).click();  // the last row stays
    EXPECT_EQ(Order(), (std::vector<CCadLayer*>{green, blue}));
    EXPECT_EQ(UndoSteps(), 1);
}

// Gathers what a widget repaints.
class PaintedRegion : public QObject {
  public:
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    QRegion region;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The rows repaint only where a text or a colour changed: the page hears of every change of the
// selection, and forcing the whole list to repaint on each notice made it slow on large drawings. Two
// layers with the same texts swapped still repaint their colours.
TEST_F(WorkLayerPageTest, RowsRepaintWhereTheirTextsOrColoursChanged) {
    CCadLayer* blue = AddSquare(0, 5, kBlue)->layer;
    CCadLayer* green = AddSquare(10, 5, kGreen)->layer;
    MakePage();
    CColorListCtrl& list = page->LayerList();
    QApplication::processEvents();
    PaintedRegion painted(*list.viewport());

    page->OnRedrawNotify();
    QApplication::processEvents();
    EXPECT_TRUE(painted.region.isEmpty());

    ASSERT_EQ(work_layer::MoveLayerDown(*manager, 0), 1);
    ASSERT_EQ(Order(), (std::vector<CCadLayer*>{green, blue}));
    page->OnRedrawNotify();
    QApplication::processEvents();
    for (int row : {0, 1}) {
        EXPECT_TRUE(painted.region.contains(list.visualItemRect(list.item(row, 0)))) << "row " << row;
    }
    EXPECT_EQ(list.ColorsOf(0, 0).fill, kGreen);
}

TEST_F(WorkLayerPageTest, ARowDroppedBelowTheLastGoesToTheEnd) {
    CCadLayer* blue = AddSquare(0, 5, kBlue)->layer;
    CCadLayer* green = AddSquare(10, 5, kGreen)->layer;
    CCadLayer* red = AddSquare(20, 5, 0x0000FF)->layer;
    MakePage();
    QApplication::processEvents();
    const QPoint from = RowPoint(0);
    const QPoint below(from.x(), page->LayerList().viewport()->height() - 3);
    ASSERT_LT(page->LayerList().rowAt(below.y()), 0);
    SendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, from + QPoint(0, 30), Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, below, Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, below, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Order(), (std::vector<CCadLayer*>{green, red, blue}));
    EXPECT_EQ(page->CurrentRow(), 2);
    EXPECT_FALSE(page->LayerList().DropMarkShownAt(2));

    // Onto its own place: nothing moves and nothing is recorded.
    const int steps = UndoSteps();
    SendMouse(QEvent::MouseButtonPress, RowPoint(1), Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, RowPoint(1) + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, RowPoint(1) + QPoint(20, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Order(), (std::vector<CCadLayer*>{green, red, blue}));
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(WorkLayerPageTest, DoubleClickEditsThatRowsLayerAndTheRowShowsIt) {
    AddSquare(0, 5, kBlue);
    CCadLayer* green = AddSquare(10, 5, kGreen)->layer;
    MakePage();
    page->LayerList().selectRow(1);
    ModalAnswer answer([](QDialog& dialog) {
        QLineEdit* speed = dialogkit::Find<QLineEdit>(dialog, CDlgLayerPara::kSpeedEdit);
        speed->setText("25");
        emit speed->editingFinished();
        dialog.accept();
    });
    emit page->LayerList().cellDoubleClicked(1, 2);
    EXPECT_EQ(answer.shownTitle, "Layer Parameter");
    EXPECT_EQ(green->commonParams.COM_Speed, 25.0);
    EXPECT_EQ(Cell(1, 2), "25.0");
    EXPECT_EQ(page->CurrentRow(), 1);
}

TEST_F(WorkLayerPageTest, RightClickSelectsTheLayersElements) {
    AddSquare(0, 5, kBlue);
    CCadCurve* green = AddSquare(10, 5, kGreen);
    CCadCurve* alsoGreen = AddSquare(20, 5, kGreen);
    MakePage();
    QApplication::processEvents();
    SendMouse(QEvent::MouseButtonPress, RowPoint(1), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(manager->selectionList.GetCount(), 2);
    EXPECT_TRUE(manager->IsSelected(green));
    EXPECT_TRUE(manager->IsSelected(alsoGreen));
    EXPECT_EQ(page->CurrentRow(), 1);
}

TEST_F(WorkLayerPageTest, CountAndSpacingEntriesAreTidiedWhenLeft) {
    Select(AddSquare(0, 40, kBlue));
    MakePage();
    ASSERT_TRUE(Edit(CWorkLayerPage::kColumnsEdit).isEnabled());
    Enter(CWorkLayerPage::kColumnsEdit, "0");
    EXPECT_EQ(Edit(CWorkLayerPage::kColumnsEdit).text(), "0");
    EXPECT_EQ(page->ArrayFields().columns, 1);
    Enter(CWorkLayerPage::kColumnsEdit, "200000");
    EXPECT_EQ(Edit(CWorkLayerPage::kColumnsEdit).text(), "100000");
    EXPECT_TRUE(boxes.Shown().empty());
    Enter(CWorkLayerPage::kRowsEdit, "100");
    EXPECT_EQ(Edit(CWorkLayerPage::kRowsEdit).text(), "10");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, GetLangText("WorkPlatDlg", "1D"));

    Enter(CWorkLayerPage::kXSpacingEdit, "-1000");
    EXPECT_EQ(Edit(CWorkLayerPage::kXSpacingEdit).text(), "-40.000");
    Enter(CWorkLayerPage::kYDislocationEdit, "1.23456");
    EXPECT_EQ(Edit(CWorkLayerPage::kYDislocationEdit).text(), "1.235");
    EXPECT_TRUE(owner.Posted().empty());  // entries leave the drawing alone
}

TEST_F(WorkLayerPageTest, VirtualArrayMakesTheArrayAndDirectionTurnsIt) {
    CCadCurve* square = AddSquare(0, 4, kBlue);
    Select(square);
    MakePage();
    Enter(CWorkLayerPage::kColumnsEdit, "3");
    Button(CWorkLayerPage::kVirtualArrayButton).click();
    CCadArray* array = work_layer::SoleSelectedArray(*manager);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->columnCount, 3);
    EXPECT_EQ(UndoSteps(), 1);

    Button(CWorkLayerPage::kDirectionButton).click();
    EXPECT_EQ(gOutputOptions.arrayDirection, 1);
    EXPECT_EQ(array->direction, 1);
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(WorkLayerPageTest, SpacingKeysStepTheArrayAndRecordEachStep) {
    Select(AddSquare(0, 4, kBlue));
    MakePage();
    Enter(CWorkLayerPage::kColumnsEdit, "2");
    Button(CWorkLayerPage::kVirtualArrayButton).click();
    page->OnRedrawNotify();
    CCadArray* array = work_layer::SoleSelectedArray(*manager);
    ASSERT_NE(array, nullptr);
    const int steps = UndoSteps();

    page->OnPanelKey(static_cast<std::uintptr_t>(static_cast<std::intptr_t>(-250)),
                     0);  // A: direction 0, x grows +
    EXPECT_DOUBLE_EQ(array->columnSpacing, -0.25);
    EXPECT_EQ(Edit(CWorkLayerPage::kXSpacingEdit).text(), "-0.250");
    EXPECT_EQ(UndoSteps(), steps + 1);
    page->OnPanelKey(0, 500);  // W: y grows -, so the gap shrinks
    EXPECT_DOUBLE_EQ(array->rowSpacing, -0.5);
    EXPECT_EQ(UndoSteps(), steps + 2);
}

TEST_F(WorkLayerPageTest, BestrewFillsThePageAndCentresTheArray) {
    Select(AddSquare(0, 10, kBlue));
    MakePage();
    Enter(CWorkLayerPage::kXSpacingEdit, "5");
    ModalAnswer answer([](QDialog& dialog) {
        for (const int id : {dialogs::edit::kBestrewWidthEdit, dialogs::edit::kBestrewHeightEdit}) {
            QLineEdit* edit = dialogkit::Find<QLineEdit>(dialog, id);
            edit->setText("100");
            emit edit->editingFinished();
        }
        dialog.accept();
    });
    Button(CWorkLayerPage::kBestrewButton).click();
    CCadArray* array = work_layer::SoleSelectedArray(*manager);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->columnCount, 7);  // 1 + (100 - 10) / 15
    EXPECT_EQ(array->rowCount, 10);
    EXPECT_EQ(Edit(CWorkLayerPage::kColumnsEdit).text(), "7");
    EXPECT_DOUBLE_EQ((array->frameRect.x1 + array->frameRect.x2) / 2, manager->pageWidth / 2);
    EXPECT_EQ(UndoSteps(), 1);
}

// The page may sit in a window that closes on Escape or presses a default button on Enter: keys typed
// into the page's edits stop at the page.
TEST_F(WorkLayerPageTest, EnterAndEscapeInThePageCloseNothingAroundIt) {
    Select(AddSquare(0, 5, kBlue));  // the edits take keys while something is selected
    QDialog host;
    auto* hosted = new CWorkLayerPage(&host, *manager);
    host.show();
    QLineEdit* edit = dialogkit::Find<QLineEdit>(*hosted, CWorkLayerPage::kColumnsEdit);
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
        EXPECT_TRUE(host.isVisible()) << key;
        EXPECT_EQ(host.result(), 0) << key;
    }
}

}  // namespace
