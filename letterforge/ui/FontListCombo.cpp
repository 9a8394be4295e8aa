// The font lists' drawing, row height and name exchange.
#include "FontListCombo.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include "LetterforgeIcons.h"

namespace letterforge {
namespace {

constexpr int kIconLeft = 5;
constexpr int kIconTop = 4;
constexpr int kNameLeft = 25;
// A row is the item font's cell height plus this margin.
constexpr int kRowMargin = 4;
// The dropped list is at least this much wider than its scroll bar.
constexpr int kPopupExtraWidth = 15;
// The closed list is as wide as this many characters and its mark, whatever the names: measuring every
// name for the width would cost more than the rest of the list at each opening of the dialog, and grows
// with the fonts installed.
constexpr int kShownNameLength = 24;
// Space between the mark and the name in the closed list, and the least text height, as the combo box
// gives them.
constexpr int kMarkSpacing = 4;
constexpr int kLeastTextHeight = 14;
constexpr int kTextHeightMargin = 2;

class FontItemDelegate final : public QStyledItemDelegate {
  public:
    explicit FontItemDelegate(FontListCombo* combo) : QStyledItemDelegate(combo), combo_(combo) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString name = index.data(Qt::DisplayRole).toString();
        const int width =
            kNameLeft + QFontMetrics(combo_->ItemFont(name)).horizontalAdvance(name) + kIconLeft;
        return {std::max(width, option.rect.width()), combo_->ItemFontHeight() + kRowMargin};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = option.rect;
            focus.palette = palette;
            QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
        }
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) {
            icon.paint(painter, QRect(option.rect.left() + kIconLeft, option.rect.top() + kIconTop,
                                      kFontIconSize, kFontIconSize));
        }
        const QString name = index.data(Qt::DisplayRole).toString();
        painter->setFont(combo_->ItemFont(name));
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        const QRect textRect = option.rect.adjusted(kNameLeft, 0, 0, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, name);
        painter->restore();
    }

  private:
    FontListCombo* combo_;
};

}  // namespace

FontListCombo::FontListCombo(QWidget* parent)
    : QComboBox(parent), nameDelegate_(new FontItemDelegate(this)) {}

void FontListCombo::SetItemFontHeight(int height, bool refill) {
    if (height == itemFontHeight_) {
        return;
    }
    itemFontHeight_ = height;
    if (refill) {
        Fill();
    }
}

void FontListCombo::ReplaceEntries(const std::vector<Entry>& entries) {
    clear();
    // One insertion for the whole list: the combo box and its model react to each insertion, and a
    // machine may hold hundreds of families.
    QList<QStandardItem*> rows;
    rows.reserve(static_cast<qsizetype>(entries.size()));
    for (const Entry& entry : entries) {
        auto* row = new QStandardItem(entry.icon, entry.name);
        if (entry.data.isValid()) {
            row->setData(entry.data, Qt::UserRole);
        }
        rows.push_back(row);
    }
    // The list keeps the model the combo box made for itself, which holds standard items.
    qobject_cast<QStandardItemModel*>(model())->invisibleRootItem()->appendRows(rows);
    setCurrentIndex(count() > 0 ? 0 : -1);
}

void FontListCombo::SelectFontName(const std::string& name) {
    const QString wanted = QString::fromStdString(name);
    if (wanted.isEmpty()) {
        setCurrentIndex(count() > 0 ? 0 : -1);
        return;
    }
    const int found = findText(wanted, Qt::MatchFixedString);  // fixed strings match ignoring case
    if (found >= 0) {
        setCurrentIndex(found);
        return;
    }
    insertItem(0, IconOfUnlisted(wanted), wanted);
    setCurrentIndex(0);
}

std::string FontListCombo::SelectedFontName() const {
    return currentIndex() < 0 ? std::string() : currentText().toStdString();
}

// The combo box's own size policies either measure every name or make the dropped list at once; this
// measures one character.
QSize FontListCombo::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QSize marks = iconSize();
    const QSize contents(
        kShownNameLength * metrics.horizontalAdvance(QLatin1Char('X')) + marks.width() + kMarkSpacing,
        std::max({metrics.height(), kLeastTextHeight, marks.height()}) + kTextHeightMargin);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

QSize FontListCombo::minimumSizeHint() const {
    return sizeHint();
}

void FontListCombo::showPopup() {
    if (itemDelegate() != nameDelegate_) {
        setItemDelegate(nameDelegate_);
    }
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    view()->setMinimumWidth(scrollBarWidth + kPopupExtraWidth);
    QComboBox::showPopup();
}

}  // namespace letterforge
