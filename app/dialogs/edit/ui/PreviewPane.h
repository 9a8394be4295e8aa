// PreviewPane: the zoomable, pannable picture of the bitmap and smoothing dialogs. Logical units are
// 0.001 mm with y up, as on the drawing canvas; the wheel zooms about the cursor and a drag with the left
// button moves the picture.
#pragma once

#include <functional>

#include <QWidget>

#include "CadRect.h"
#include "DeviceContext.h"

namespace dialogs::edit::ui {

class PreviewPane : public QWidget {
  public:
    // Draws the picture: mapDC converts logical units to the pane's pixels, drawDC is the picture.
    using Painter = std::function<void(platform::DeviceContext& mapDC, platform::DeviceContext& drawDC)>;
    static constexpr double kMinZoom = 0.001;

    PreviewPane(QWidget* parent, int id, platform::ColorRef background, Painter paint);

    // Zoom and pan so that the box (mm) fills `usedShare` of the pane and its centre lies on the pane's.
    void FitTo(const CCadRect& boxMm, double usedShare);
    // While paused the pane shows its background only: the picture belongs to a worker.
    void SetPaused(bool paused);
    // One wheel notch at the pixel: closer (zoom x 2/3) or farther (x 1.5), the point under it kept.
    void ZoomAt(QPoint pixel, bool closer);
    double Zoom() const { return zoom_; }
    // The logical point shown at the pixel.
    platform::Point LogicalAt(QPoint pixel) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void PrepareMapping(platform::DeviceContext& dc) const;

    platform::ColorRef background_;
    Painter paint_;
    double zoom_ = 1.0;  // logical units per pixel
    QPoint pan_;         // offset of the picture's origin from the pane's centre, pixels
    bool paused_ = false;
    bool dragging_ = false;
    QPoint lastPoint_;
};

}  // namespace dialogs::edit::ui
