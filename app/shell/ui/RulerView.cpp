#include "RulerView.h"

#include <QPainter>

#include <cmath>

#include "CadMgr.h"
#include "WidgetCanvas.h"

namespace {

constexpr int kMarkerWidth = 2;

}  // namespace

CRulerView::CRulerView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CRulerView::SetOrientation(int orientation) {
    orientation_ = orientation;
    ticksStale_ = true;
}

void CRulerView::SetMapping(int kind, const RulerMapping& mapping) {
    mapping_ = mapping;
    hasMapping_ = true;
    if (kind == kRulerMoveMarker) {
        markerPosition_ = IsHorizontal() ? mapping.cursorX : mapping.cursorY;
        markerShown_ = true;
        update();
        return;
    }
    ticksStale_ = true;
    const bool meantForThisRuler = (kind == kRulerRepaintHorizontal && IsHorizontal()) ||
                                   (kind == kRulerRepaintVertical && orientation_ == kRulerVertical);
    if (meantForThisRuler) {
        repaint();
    } else {
        update();
    }
}

RulerScale CRulerView::Scale() const {
    const double extent = IsHorizontal() ? mapping_.extentXMm : mapping_.extentYMm;
    const double pixelsPerMm = IsHorizontal() ? mapping_.pixelsPerMmX : mapping_.pixelsPerMmY;
    RulerScale scale;
    scale.horizontal = IsHorizontal();
    scale.lengthPixels = IsHorizontal() ? width() : height();
    scale.thicknessPixels = IsHorizontal() ? height() : width();
    scale.startMm = IsHorizontal() ? mapping_.originXMm : mapping_.originYMm;
    scale.mmPerPixel = pixelsPerMm > 0.0 ? std::copysign(1.0 / pixelsPerMm, extent) : 0.0;
    return scale;
}

void CRulerView::DrawRuler() {
    platform::DeviceContext dc = ui::MakeCanvas(size());
    dc.FillSolidRect({0, 0, width(), height()}, platform::Rgb(255, 255, 255));
    ticks_ = manager_ != nullptr && hasMapping_ ? manager_->DrawRuler(Scale(), dc) : std::vector<RulerTick>{};
    ++tickLayouts_;
    tickImage_ = ui::CanvasImage(dc);
    ticksStale_ = false;
}

void CRulerView::paintEvent(QPaintEvent*) {
    if (ticksStale_ || tickImage_.size() != size()) {
        DrawRuler();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, tickImage_);
    if (!markerShown_) {
        return;
    }
    const QRect marker = IsHorizontal() ? QRect(markerPosition_, 0, kMarkerWidth, height())
                                        : QRect(0, markerPosition_, width(), kMarkerWidth);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(marker, Qt::white);
}

CRulerCornerView::CRulerCornerView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::ClickFocus);
}
