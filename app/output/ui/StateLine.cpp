#include "StateLine.h"

#include <QPainter>
#include <QStyle>

namespace {

// Enough for "Machine: Idle" in the panel's font, as a start of the line before the ellipsis.
constexpr int kLeastCharacters = 8;

}  // namespace

CStateLine::CStateLine(QWidget* parent) : QLabel(parent) {}

void CStateLine::SetLine(const QString& line) {
    setText(line);
    setToolTip(line);
}

QSize CStateLine::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * kLeastCharacters, QLabel::minimumSizeHint().height()};
}

QSize CStateLine::sizeHint() const {
    return {minimumSizeHint().width(), QLabel::sizeHint().height()};
}

void CStateLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}
