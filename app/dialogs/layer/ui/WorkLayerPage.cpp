#include "WorkLayerPage.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <array>
#include <cmath>
#include <optional>

#include "CadMgr.h"
#include "ColorListCtrl.h"
#include "CurrentEditLayer.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "DlgLayerPara.h"
#include "IconButton.h"
#include "LanguageTexts.h"
#include "MatrixDlg.h"
#include "SettingsRecords.h"
#include "WindowMessage.h"
#include "WorkLayerRows.h"

namespace {

constexpr int kColumnCount = 5;
constexpr QSize kSizeHint(280, 400);
constexpr int kLengthDecimals = 3;

QString Text(const char* section, const char* key) {
    return QString::fromStdString(GetLangText(section, key));
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The direction's picture: an arrow from the first cell the way the grid grows (0 right and down, 1 left
// and down, 2 left and up, 3 right and up, as on screen).
QImage DirectionPicture(std::uint16_t direction) {
    constexpr int kSize = 24;
    QImage picture(kSize, kSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const bool right = direction == 0 || direction == 3;
    const bool down = direction == 0 || direction == 1;
    const QPointF from(right ? 5 : kSize - 5, down ? 5 : kSize - 5);
    const QPointF to(right ? kSize - 5 : 5, down ? kSize - 5 : 5);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(QRectF(from.x() - 3, from.y() - 3, 6, 6));
    painter.drawLine(from, to);
    const double backX = right ? -6 : 6;
    const double backY = down ? -6 : 6;
    painter.drawLine(to, to + QPointF(backX, 0));
    painter.drawLine(to, to + QPointF(0, backY));
    return picture;
}

double SelectionWidth(const CCadMgr& manager) {
    return std::fabs(manager.selectionRect.x2 - manager.selectionRect.x1);
}

double SelectionHeight(const CCadMgr& manager) {
    return std::fabs(manager.selectionRect.y2 - manager.selectionRect.y1);
}

bool IsArrayGrid(const work_layer::WorkArrayFields& fields) {
    return fields.columns >= 2 || fields.rows >= 2;
}

}  // namespace

CWorkLayerPage::CWorkLayerPage(QWidget* parent, CCadMgr& manager) : CDockPage(parent), manager_(manager) {
    // The docking panel scrolls the page when it is lower or narrower than the controls want, so the
    // page's own minimum is what its layout needs: no control is ever squeezed or drawn over another.
    MakeControls();
    ConnectControls();
    UpdateLanguage();
    Refresh();
}

QSize CWorkLayerPage::sizeHint() const {
    return kSizeHint;
}

void CWorkLayerPage::MakeControls() {
    auto* grid = new QGridLayout(this);
    layers_ = new CColorListCtrl(this);
    platform::SetControlId(*layers_, kLayerList);
    layers_->setColumnCount(kColumnCount);
    layers_->verticalHeader()->hide();
    layers_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    layers_->horizontalHeader()->setSectionsMovable(true);
    layers_->setShowGrid(true);
    layers_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layers_->setSelectionMode(QAbstractItemView::SingleSelection);
    layers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layers_->setTabKeyNavigation(false);  // Tab goes on to Up and Down, as in a list box
    layers_->ShowLayerColors(true);
    layers_->EnableDropMark(true);
    layers_->SetLayerColorSource([this](int position) -> std::optional<platform::ColorRef> {
        if (const CCadLayer* layer = work_layer::LayerAtRow(manager_, position)) {
            return layer->commonParams.COM_Color;
        }
        return std::nullopt;
    });
    constexpr std::array<int, kColumnCount> kColumnWidths = {50, 60, 55, 55, 55};
    for (int column = 0; column < kColumnCount; ++column) {
        layers_->setColumnWidth(column, kColumnWidths[static_cast<std::size_t>(column)]);
    }
    layers_->viewport()->installEventFilter(this);
    grid->addWidget(layers_, 0, 0, 1, 2);
    grid->addWidget(dialogkit::MakeButton(this, kUpButton, {}), 1, 0);
    grid->addWidget(dialogkit::MakeButton(this, kDownButton, {}), 1, 1);

    arrayGroup_ = dialogkit::MakeGroup(this, kArrayGroup, {});
    auto* array = new QGridLayout(arrayGroup_);
    array->addWidget(dialogkit::MakeLabel(arrayGroup_, kCountLabel, {}), 0, 1);
    array->addWidget(dialogkit::MakeLabel(arrayGroup_, kSpacingLabel, {}), 0, 2);
    array->addWidget(dialogkit::MakeLabel(arrayGroup_, kDislocationLabel, {}), 0, 3);
    // The axis letters are the same in every language.
    array->addWidget(new QLabel(QStringLiteral("X"), arrayGroup_), 1, 0);
    array->addWidget(new QLabel(QStringLiteral("Y"), arrayGroup_), 2, 0);
    const std::array<std::array<int, 3>, 2> editIds = {
        {{kColumnsEdit, kXSpacingEdit, kXDislocationEdit}, {kRowsEdit, kYSpacingEdit, kYDislocationEdit}}};
    for (int axis = 0; axis < 2; ++axis) {
        for (int column = 0; column < 3; ++column) {
            array->addWidget(
                dialogkit::MakeEdit(
                    arrayGroup_, editIds[static_cast<std::size_t>(axis)][static_cast<std::size_t>(column)]),
                1 + axis, 1 + column);
        }
    }
    direction_ = new CIconButton(arrayGroup_);
    platform::SetControlId(*direction_, kDirectionButton);
    direction_->setFixedSize(32, 32);
    array->addWidget(direction_, 1, 4, 2, 1);
    array->addWidget(dialogkit::MakeButton(arrayGroup_, kVirtualArrayButton, {}), 3, 0, 1, 3);
    array->addWidget(dialogkit::MakeButton(arrayGroup_, kBestrewButton, {}), 3, 3, 1, 2);
    grid->addWidget(arrayGroup_, 2, 0, 1, 2);
}

void CWorkLayerPage::ConnectControls() {
    connect(layers_, &QTableWidget::cellDoubleClicked, this, [this] { OpenLayerParameters(); });
    connect(dialogkit::Find<QPushButton>(*this, kUpButton), &QPushButton::clicked, this,
            [this] { MoveChosenRow(true); });
    connect(dialogkit::Find<QPushButton>(*this, kDownButton), &QPushButton::clicked, this,
            [this] { MoveChosenRow(false); });
    QLineEdit* columns = dialogkit::Find<QLineEdit>(*this, kColumnsEdit);
    QLineEdit* rows = dialogkit::Find<QLineEdit>(*this, kRowsEdit);
    connect(columns, &QLineEdit::editingFinished, this,
            [this, columns] { EnterCount(*columns, fields_.columns, fields_.rows); });
    connect(rows, &QLineEdit::editingFinished, this,
            [this, rows] { EnterCount(*rows, fields_.rows, fields_.columns); });
    QLineEdit* xSpacing = dialogkit::Find<QLineEdit>(*this, kXSpacingEdit);
    QLineEdit* ySpacing = dialogkit::Find<QLineEdit>(*this, kYSpacingEdit);
    connect(xSpacing, &QLineEdit::editingFinished, this, [this, xSpacing] {
        EnterLength(*xSpacing, fields_.xSpacingMm,
                    work_layer::EnterArraySpacing(xSpacing->text().toStdString(), fields_.xSpacingMm,
                                                  SelectionWidth(manager_)));
    });
    connect(ySpacing, &QLineEdit::editingFinished, this, [this, ySpacing] {
        EnterLength(*ySpacing, fields_.ySpacingMm,
                    work_layer::EnterArraySpacing(ySpacing->text().toStdString(), fields_.ySpacingMm,
                                                  SelectionHeight(manager_)));
    });
    QLineEdit* xDislocation = dialogkit::Find<QLineEdit>(*this, kXDislocationEdit);
    QLineEdit* yDislocation = dialogkit::Find<QLineEdit>(*this, kYDislocationEdit);
    connect(xDislocation, &QLineEdit::editingFinished, this, [this, xDislocation] {
        EnterLength(
            *xDislocation, fields_.xDislocationMm,
            work_layer::EnterArrayDislocation(xDislocation->text().toStdString(), fields_.xDislocationMm));
    });
    connect(yDislocation, &QLineEdit::editingFinished, this, [this, yDislocation] {
        EnterLength(
            *yDislocation, fields_.yDislocationMm,
            work_layer::EnterArrayDislocation(yDislocation->text().toStdString(), fields_.yDislocationMm));
    });
    connect(direction_, &QPushButton::clicked, this, [this] { TurnDirection(); });
    connect(dialogkit::Find<QPushButton>(*this, kVirtualArrayButton), &QPushButton::clicked, this,
            [this] { ApplyArray(); });
    connect(dialogkit::Find<QPushButton>(*this, kBestrewButton), &QPushButton::clicked, this,
            [this] { Bestrew(); });
}

void CWorkLayerPage::UpdateLanguage() {
    layers_->setHorizontalHeaderLabels({Text("WorkPlatDlg", "10"), Text("WorkPlatDlg", "11"),
                                        Text("WorkPlatDlg", "16"), Text("WorkPlatDlg", "17"),
                                        Text("WorkPlatDlg", "19")});
    dialogkit::Find<QPushButton>(*this, kUpButton)->setText(Text("WorkPlatDlg", "1A"));
    dialogkit::Find<QPushButton>(*this, kDownButton)->setText(Text("WorkPlatDlg", "1B"));
    arrayGroup_->setTitle(Text("DlgLaserOpt", "1"));
    dialogkit::Find<QLabel>(*this, kCountLabel)->setText(Text("DlgLaserOpt", "2"));
    dialogkit::Find<QLabel>(*this, kSpacingLabel)->setText(Text("DlgLaserOpt", "3"));
    dialogkit::Find<QLabel>(*this, kDislocationLabel)->setText(Text("DlgLaserOpt", "M"));
    dialogkit::Find<QPushButton>(*this, kBestrewButton)->setText(Text("DlgLaserOpt", "4"));
    dialogkit::Find<QPushButton>(*this, kVirtualArrayButton)->setText(Text("DlgLaserOpt", "L"));
}

void CWorkLayerPage::Refresh() {
    FillLayerList();
    ShowDirection();
    UpdateArrayFields();
    update();
}

void CWorkLayerPage::OnRedrawNotify() {
    FillLayerList();
    UpdateArrayFields();
}

// A refresh repaints only the cells whose text or colour changed: the manager sends its notices for every
// change of the selection, and most of them leave the rows as they were. The row's layer colour is kept
// in its first cell's data, so that a reorder of layers with the same texts still repaints the colours.
void CWorkLayerPage::FillLayerList() {
    const std::vector<work_layer::WorkLayerRow> rows =
        work_layer::MakeRows(manager_, work_layer::CurrentRowSettings());
    const int rowCount = static_cast<int>(rows.size());
    layers_->setRowCount(rowCount);
    int row = 0;
    for (const CCadLayer* layer : manager_.layerList) {
        const work_layer::WorkLayerRow& texts = rows[static_cast<std::size_t>(row)];
        const std::array<const std::string*, kColumnCount> cells = {&texts.layer, &texts.mode, &texts.speed,
                                                                    &texts.power, &texts.output};
        for (int column = 0; column < kColumnCount; ++column) {
            QTableWidgetItem* item = layers_->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                layers_->setItem(row, column, item);
            }
            item->setText(FromUtf8(*cells[static_cast<std::size_t>(column)]));
        }
        layers_->item(row, 0)->setData(Qt::UserRole, layer->commonParams.COM_Color);
        ++row;
    }
    ShowCurrentRowChosen();
}

void CWorkLayerPage::ShowCurrentRowChosen() {
    const QList<QTableWidgetSelectionRange> ranges = layers_->selectedRanges();
    const bool chosenAlone = ranges.size() == 1 && ranges.front().topRow() == currentRow_ &&
                             ranges.front().bottomRow() == currentRow_;
    if (currentRow_ < layers_->rowCount() && chosenAlone) {
        return;
    }
    layers_->clearSelection();
    if (currentRow_ < layers_->rowCount()) {
        layers_->selectRow(currentRow_);
    }
}

void CWorkLayerPage::UpdateArrayFields() {
    fields_ = work_layer::FieldsForSelection(manager_, fields_);
    EnableArrayControls(manager_.selectionList.IsEmpty() == 0);
    ShowArrayFields();
}

void CWorkLayerPage::ShowArrayFields() {
    dialogkit::Find<QLineEdit>(*this, kColumnsEdit)->setText(QString::number(fields_.columns));
    dialogkit::Find<QLineEdit>(*this, kRowsEdit)->setText(QString::number(fields_.rows));
    dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kXSpacingEdit), fields_.xSpacingMm,
                          kLengthDecimals);
    dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kYSpacingEdit), fields_.ySpacingMm,
                          kLengthDecimals);
    dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kXDislocationEdit), fields_.xDislocationMm,
                          kLengthDecimals);
    dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kYDislocationEdit), fields_.yDislocationMm,
                          kLengthDecimals);
}

void CWorkLayerPage::EnableArrayControls(bool enabled) {
    for (const int id :
         {kColumnsEdit, kRowsEdit, kXSpacingEdit, kYSpacingEdit, kXDislocationEdit, kYDislocationEdit}) {
        dialogkit::Find<QLineEdit>(*this, id)->setEnabled(enabled);
    }
    for (const int id : {kBestrewButton, kVirtualArrayButton}) {
        dialogkit::Find<QPushButton>(*this, id)->setEnabled(enabled);
    }
}

void CWorkLayerPage::ShowDirection() {
    const std::uint16_t direction = gOutputOptions.arrayDirection;
    if (work_layer::DirectionIconId(direction) == 0) {
        return;  // a code beyond the four leaves the picture
    }
    const QImage picture = DirectionPicture(direction);
    direction_->SetIconHandles(picture, picture);
}

std::optional<int> CWorkLayerPage::ChosenRow() {
    const QList<QTableWidgetSelectionRange> ranges = layers_->selectedRanges();
    if (ranges.isEmpty()) {
        SelectRow(currentRow_);
        return std::nullopt;
    }
    currentRow_ = ranges.front().topRow();
    return currentRow_;
}

void CWorkLayerPage::SelectRow(int row) {
    if (row < 0 || row >= layers_->rowCount()) {
        return;
    }
    currentRow_ = row;
    layers_->selectRow(row);
    layers_->setCurrentCell(row, 0);
    layers_->setFocus();
}

void CWorkLayerPage::OpenLayerParameters() {
    if (layers_->rowCount() == 0) {
        return;
    }
    const std::optional<int> row = ChosenRow();
    if (!row) {
        return;
    }
    CurrentEditLayer = work_layer::LayerAtRow(manager_, *row);
    if (CurrentEditLayer == nullptr) {
        return;
    }
    CDlgLayerPara dialog(window(), manager_);
    if (dialog.exec() == QDialog::Accepted) {
        FillLayerList();
        SelectRow(*row);
        manager_.Redraw();
    }
}

void CWorkLayerPage::SelectLayerElements(int row) {
    if (layers_->rowCount() == 0) {
        return;
    }
    if (row >= 0) {
        SelectRow(row);
    }
    const std::optional<int> chosen = ChosenRow();
    if (!chosen) {
        return;
    }
    CurrentEditLayer = work_layer::LayerAtRow(manager_, *chosen);
    if (CurrentEditLayer != nullptr) {
        work_layer::SelectLayerElements(manager_, *CurrentEditLayer);
        manager_.Redraw();
    }
}

void CWorkLayerPage::MoveChosenRow(bool up) {
    if (layers_->rowCount() == 0) {
        return;
    }
    const std::optional<int> row = ChosenRow();
    if (!row) {
        return;
    }
    const std::optional<int> moved =
        up ? work_layer::MoveLayerUp(manager_, *row) : work_layer::MoveLayerDown(manager_, *row);
    if (moved) {
        FillLayerList();
        SelectRow(*moved);
    }
}

bool CWorkLayerPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != layers_->viewport()) {
        return CDockPage::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            if (mouse->button() == Qt::RightButton) {
                SelectLayerElements(layers_->rowAt(at.y()));
                return true;
            }
            if (mouse->button() == Qt::LeftButton) {
                dragSourceRow_ = layers_->rowAt(at.y());
                dragStart_ = at;
            }
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if ((mouse->buttons() & Qt::LeftButton) == 0 || dragSourceRow_ < 0) {
                break;
            }
            const QPoint at = mouse->position().toPoint();
            if (!dragging_ && (at - dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
                dragging_ = true;
                SelectRow(dragSourceRow_);
                layers_->viewport()->setCursor(Qt::DragMoveCursor);
            }
            if (dragging_) {
                DragOver(at);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && dragging_) {
                DropAt(mouse->position().toPoint());
                return true;
            }
            EndDrag();
            break;
        }
        default:
            break;
    }
    return CDockPage::eventFilter(watched, event);
}

void CWorkLayerPage::DragOver(QPoint viewportPoint) {
    const bool inside = layers_->viewport()->rect().contains(viewportPoint);
    layers_->viewport()->setCursor(inside ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    layers_->SetDropMark(inside ? layers_->rowAt(viewportPoint.y()) : -1, 1);
    layers_->viewport()->update();
}

void CWorkLayerPage::DropAt(QPoint viewportPoint) {
    const int source = dragSourceRow_;
    EndDrag();
    if (!layers_->viewport()->rect().contains(viewportPoint)) {
        return;
    }
    const int hit = layers_->rowAt(viewportPoint.y());
    const std::optional<int> target = work_layer::DropTargetRow(source, hit, hit < 0, layers_->rowCount());
    if (!target) {
        return;
    }
    if (work_layer::MoveLayerToRow(manager_, source, *target)) {
        FillLayerList();
    }
    SelectRow(*target);
}

void CWorkLayerPage::EndDrag() {
    dragSourceRow_ = -1;
    dragging_ = false;
    layers_->SetDropMark(-1, 0);
    layers_->viewport()->unsetCursor();
    layers_->viewport()->update();
}

void CWorkLayerPage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            event->accept();  // the page is no dialog: nothing closes it
            return;
        default:
            CDockPage::keyPressEvent(event);
    }
}

void CWorkLayerPage::EnterCount(QLineEdit& edit, std::int32_t& count, std::int32_t otherCount) {
    const work_layer::CountEntry entry =
        work_layer::EnterArrayCount(edit.text().toStdString(), count, otherCount);
    count = entry.count;
    if (entry.rewrite) {
        edit.setText(QString::number(entry.count));
    }
    if (entry.cellLimited) {
        TellCellLimit();
    }
}

void CWorkLayerPage::EnterLength(QLineEdit& edit, double& field, const work_layer::LengthEntry& entry) {
    field = entry.valueMm;
    if (entry.rewrite) {
        dialogkit::ShowNumber(edit, entry.valueMm, kLengthDecimals);
    }
}

void CWorkLayerPage::TellCellLimit() {
    dialogkit::ShowDialogMessage(this, GetLangText("WorkPlatDlg", "1D"),
                                 platform::kOk | platform::kIconWarning);
}

void CWorkLayerPage::TurnDirection() {
    if (work_layer::SoleSelectedArray(manager_) == nullptr) {
        return;
    }
    gOutputOptions.arrayDirection = static_cast<std::uint16_t>((gOutputOptions.arrayDirection + 1) % 4);
    ShowDirection();
    if (IsArrayGrid(fields_)) {
        work_layer::ApplyArray(manager_, fields_, gOutputOptions.arrayDirection);
        manager_.NotifyModified();
        manager_.Redraw();
    }
}

void CWorkLayerPage::ApplyArray() {
    if (work_layer::ApplyArray(manager_, fields_, gOutputOptions.arrayDirection)) {
        manager_.NotifyModified();
        manager_.Redraw();
    }
}

void CWorkLayerPage::Bestrew() {
    dialogs::edit::ui::CBestrewDlg ask(window(), {manager_.pageWidth, manager_.pageHeight});
    if (ask.exec() != QDialog::Accepted) {
        return;
    }
    const work_layer::FillResult counts =
        work_layer::BestrewCounts(ask.Area().widthMm, ask.Area().heightMm, manager_.selectionRect, fields_);
    fields_.columns = counts.columns;
    fields_.rows = counts.rows;
    ShowArrayFields();
    if (counts.cellLimited) {
        TellCellLimit();
    }
    if (!work_layer::ApplyArray(manager_, fields_, gOutputOptions.arrayDirection)) {
        return;
    }
    work_layer::CentreArrayOnPage(manager_);
    manager_.NotifyModified();
    manager_.Redraw();
}

void CWorkLayerPage::OnPanelKey(std::uintptr_t wParam, std::intptr_t lParam) {
    if (manager_.selectionList.IsEmpty() != 0) {
        return;
    }
    const auto xChange = static_cast<std::int64_t>(static_cast<std::intptr_t>(wParam));
    const auto yChange = static_cast<std::int64_t>(lParam);
    if (!work_layer::StepArraySpacing(fields_, xChange, yChange, gOutputOptions.arrayDirection,
                                      manager_.selectionRect)) {
        return;
    }
    ShowArrayFields();
    if (IsArrayGrid(fields_) && work_layer::ApplyArray(manager_, fields_, gOutputOptions.arrayDirection)) {
        manager_.NotifyModified();  // each step is an undo step of its own
        manager_.Redraw();
    }
}
