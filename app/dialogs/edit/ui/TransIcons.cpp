#include "TransIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace dialogs::edit::ui {

namespace {

constexpr int kPageIconSize = 32;
constexpr int kToggleSize = 25;
const QColor kInk(40, 40, 40);
const QColor kChosenInk(0, 90, 200);

void DrawArrowHead(QPainter& painter, QPointF tip, QPointF from) {
    const QPointF along = tip - from;
    const double length = std::hypot(along.x(), along.y());
    const QPointF unit = along / length * 5.0;
    const QPointF side(-unit.y() * 0.6, unit.x() * 0.6);
    painter.drawPolygon(QPolygonF({tip, tip - unit + side, tip - unit - side}));
}

void DrawMove(QPainter& painter) {
    painter.drawLine(QPointF(6, 16), QPointF(26, 16));
    painter.drawLine(QPointF(16, 6), QPointF(16, 26));
    DrawArrowHead(painter, {27, 16}, {16, 16});
    DrawArrowHead(painter, {5, 16}, {16, 16});
    DrawArrowHead(painter, {16, 5}, {16, 16});
    DrawArrowHead(painter, {16, 27}, {16, 16});
}

void DrawRotate(QPainter& painter) {
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(6, 6, 20, 20), 90 * 16, 270 * 16);
    painter.setBrush(painter.pen().color());
    DrawArrowHead(painter, {16, 6}, {10, 7});
}

void DrawScale(QPainter& painter) {
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(5, 13, 10, 10));
    painter.drawRect(QRectF(5, 5, 22, 22));
    painter.drawLine(QPointF(15, 13), QPointF(25, 7));
    painter.setBrush(painter.pen().color());
    DrawArrowHead(painter, {26, 6}, {15, 13});
}

void DrawSize(QPainter& painter) {
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(8, 10, 18, 16));
    painter.drawLine(QPointF(8, 5), QPointF(26, 5));
    painter.drawLine(QPointF(4, 10), QPointF(4, 26));
    painter.setBrush(painter.pen().color());
    DrawArrowHead(painter, {8, 5}, {17, 5});
    DrawArrowHead(painter, {26, 5}, {17, 5});
    DrawArrowHead(painter, {4, 10}, {4, 18});
    DrawArrowHead(painter, {4, 26}, {4, 18});
}

void DrawSkew(QPainter& painter) {
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF({QPointF(11, 7), QPointF(28, 7), QPointF(21, 25), QPointF(4, 25)}));
}

QImage BlankImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QImage TransPageIcon(int page, bool chosen) {
    QImage image = BlankImage(kPageIconSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = chosen ? kChosenInk : kInk;
    if (chosen) {
        painter.fillRect(QRectF(1, 1, 30, 30), QColor(210, 228, 250));
    }
    painter.setPen(QPen(ink, 1.6));
    painter.setBrush(ink);
    using Draw = void (*)(QPainter&);
    constexpr Draw kDrawings[] = {DrawMove, DrawRotate, DrawScale, DrawSize, DrawSkew};
    kDrawings[page < 0 || page > 4 ? 0 : page](painter);
    return image;
}

// A triangle and its mirror image across the axis; the image of a toggle that is on is filled.
std::vector<QImage> MirrorToggleImages() {
    std::vector<QImage> images;
    for (const bool on : {false, true}) {
        for (const bool vertical : {false, true}) {
            QImage image = BlankImage(kToggleSize);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(kInk, 1.2, Qt::DashLine));
            const QColor fill = on ? kChosenInk : QColor(255, 255, 255);
            QPolygonF shape({QPointF(3, 20), QPointF(10, 4), QPointF(10, 20)});
            QPolygonF mirrored({QPointF(22, 20), QPointF(15, 4), QPointF(15, 20)});
            if (vertical) {
                painter.drawLine(QPointF(2, 12.5), QPointF(23, 12.5));
                shape = QPolygonF({QPointF(4, 3), QPointF(21, 10), QPointF(4, 10)});
                mirrored = QPolygonF({QPointF(4, 22), QPointF(21, 15), QPointF(4, 15)});
            } else {
                painter.drawLine(QPointF(12.5, 2), QPointF(12.5, 23));
            }
            painter.setPen(QPen(kInk, 1.2));
            painter.setBrush(QColor(255, 255, 255));
            painter.drawPolygon(shape);
            painter.setBrush(fill);
            painter.drawPolygon(mirrored);
            images.push_back(image);
        }
    }
    return images;
}

}  // namespace dialogs::edit::ui
