#include "PreviewPane.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "WidgetCanvas.h"
#include "WindowMessage.h"

namespace dialogs::edit::ui {
namespace {

constexpr double kLogicalPerMm = 1000.0;
constexpr int kViewportExtent = 1000;

}  // namespace

PreviewPane::PreviewPane(QWidget* parent, int id, platform::ColorRef background, Painter paint)
    : QWidget(parent), background_(background), paint_(std::move(paint)) {
    platform::SetControlId(*this, id);
    setMinimumSize(320, 240);
    setFocusPolicy(Qt::WheelFocus);
    setMouseTracking(true);
}

void PreviewPane::PrepareMapping(platform::DeviceContext& dc) const {
    const double zoom = std::max(zoom_, kMinZoom);
    const auto windowExtent = static_cast<std::int32_t>(zoom * kViewportExtent);
    dc.SetMapMode(platform::MapMode::Isotropic);
    dc.SetWindowExt(windowExtent, windowExtent);
    dc.SetViewportExt(kViewportExtent, -kViewportExtent);
    dc.SetViewportOrg(width() / 2 + pan_.x(), height() / 2 + pan_.y());
}

platform::Point PreviewPane::LogicalAt(QPoint pixel) const {
    platform::DeviceContext map = ::ui::MakeCanvas(QSize(1, 1));
    PrepareMapping(map);
    return map.DPtoLP(platform::Point{pixel.x(), pixel.y()});
}

void PreviewPane::FitTo(const CCadRect& boxMm, double usedShare) {
    const double x1 = std::trunc(boxMm.x1 * kLogicalPerMm), x2 = std::trunc(boxMm.x2 * kLogicalPerMm);
    const double y1 = std::trunc(boxMm.y1 * kLogicalPerMm), y2 = std::trunc(boxMm.y2 * kLogicalPerMm);
    zoom_ = std::max(std::fabs((x2 - x1) / (width() * usedShare)), std::fabs((y2 - y1) / (height() * usedShare)));
    const double zoom = std::max(zoom_, kMinZoom);
    pan_ = QPoint(static_cast<int>(-(x1 + x2) / 2.0 / zoom), static_cast<int>((y1 + y2) / 2.0 / zoom));
    update();
}

void PreviewPane::SetPaused(bool paused) {
    paused_ = paused;
    update();
}

void PreviewPane::ZoomAt(QPoint pixel, bool closer) {
    const platform::Point kept = LogicalAt(pixel);
    zoom_ = std::max(zoom_ * (closer ? 2.0 / 3.0 : 1.5), kMinZoom);
    platform::DeviceContext map = ::ui::MakeCanvas(QSize(1, 1));
    PrepareMapping(map);
    const platform::Point now = map.LPtoDP(kept);
    pan_ += QPoint(pixel.x() - now.x, pixel.y() - now.y);
    update();
}

void PreviewPane::paintEvent(QPaintEvent*) {
    platform::DeviceContext picture = ::ui::MakeCanvas(size());
    picture.FillSolidRect({0, 0, width(), height()}, background_);
    if (!paused_ && paint_) {
        platform::DeviceContext map = ::ui::MakeCanvas(QSize(1, 1));
        PrepareMapping(map);
        paint_(map, picture);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, ::ui::CanvasImage(picture));
}

void PreviewPane::wheelEvent(QWheelEvent* event) {
    ZoomAt(event->position().toPoint(), event->angleDelta().y() >= 0);
    event->accept();
}

void PreviewPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        lastPoint_ = event->position().toPoint();
    }
}

// The pane takes the focus under the cursor, so that the wheel reaches it.
void PreviewPane::mouseMoveEvent(QMouseEvent* event) {
    setFocus();
    if (!dragging_) return;
    const QPoint point = event->position().toPoint();
    pan_ += point - lastPoint_;
    lastPoint_ = point;
    update();
}

void PreviewPane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace dialogs::edit::ui
