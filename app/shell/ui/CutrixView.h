// The drawing view: the widget that shows the drawing manager's canvas picture and hands it the mouse,
// the wheel and the arrow keys. It owns the picture the manager paints on through client contexts, and
// takes the manager's posted messages as window message events.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

#include "OwnerWindow.h"
#include "QImageBackend.h"
#include "RulerPane.h"
#include "SDPoint.h"
#include "WindowMessage.h"

class CCadMgr;
class CCutrixDoc;
class UndoHistory;

class CCutrixView : public QWidget, public platform::OwnerWindow {
    Q_OBJECT

  public:
    // Posted to the main window while something is selected, for A and D with one pixel of the view in
    // drawing units (0.001 mm) in wParam (A negative), for S and W in lParam (S negative); the docking
    // panel's work page steps its array spacing by it.
    static constexpr std::uint32_t kSpacingKeyMessage = platform::kUserMessage + 110;

    // The view of `manager` (theCadMgr in the program).
    explicit CCutrixView(CCadMgr& manager, QWidget* parent = nullptr);
    ~CCutrixView() override;

    // Nudge step (mm) and turn (degrees) of the arrow keys; Shift multiplies both by the factor.
    double nudgeStepMm = 1.0;
    double nudgeDegrees = 1.0;
    double shiftFactor = 10.0;

    // OwnerWindow.
    void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    int ShowMessageBox(std::string_view text, std::string_view caption, std::uint32_t style) override;
    platform::ClientRect GetClientRect() const override;
    void RequestRepaint() override;
    platform::DeviceContext GetClientDC() override;
    // Qt keeps the mouse with the widget while a button is held; a release that a window opening
    // meanwhile took is made up for by EndDragWithoutRelease.
    void SetCapture() override {}
    void ReleaseCapture() override {}
    platform::Point GetCursorPos() const override;

    // Every change of the drawing that the manager reports becomes a snapshot in `history` of `doc`; the
    // main window hands over both, which outlive the view. Without them the view only repaints.
    void KeepUndoHistory(UndoHistory& history, CCutrixDoc& doc);

    const QImage& Picture() const { return picture_->Image(); }
    // The cursor resource shown for the current tool mode.
    int ShownCursor() const { return shownCursor_; }
    // Shows the cursor of the resource number (a ToolCursor) until the pointer next moves.
    void ShowCursorResource(int resource);

    // The rulers' mapping of the drawing as this view shows it, with the cursor at `cursor` (client
    // pixels): millimetres counted from the machine origin's corner of the page.
    RulerMapping CurrentRulerMapping(QPoint cursor);
    // The page point under a client pixel in mm as a person reads it: counted from the origin corner, as
    // the rulers and the property bar count.
    SDPoint PageMm(QPoint viewPoint);
    // Hands the rulers the mapping (kind: a RulerUpdateKind); nothing before the view owns the drawing.
    void UpdateRulers(int kind, QPoint cursor);

  signals:
    // Also sent from within a paint: receivers that paint connect queued.
    void RulersChanged(int kind, const RulerMapping& mapping);
    // A change of the drawing went into the undo history: the caption and the commands' states follow.
    void UndoPushed();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    // The drawing was modified: the undo history takes a snapshot.
    void PushUndo();
    // Paints the picture afresh when it is stale; the first paint makes this view the owner.
    void OnDraw();
    // The first paint: the view owns the drawing, shows the whole page with the select tool, and the
    // window takes the program folder's icon.
    void OnInitialUpdate();
    // Zooms so that the whole page is in view, and remembers the page's size.
    void ShowWholePage();
    bool ForwardArrowKey(QKeyEvent* event, bool pressed);
    // A, D, S and W: posts kSpacingKeyMessage; false for any other key.
    bool PostSpacingKey(const QKeyEvent& event);
    // The text tool: the text dialog on the parameters of new texts, then the text at the click.
    void PlaceTextAt(QPoint at);
    // A double click on the one selected element edits it when it is a text; false otherwise.
    bool EditSelectedText();
    // Whether the first press of the double click came to this view.
    bool HeardFirstPressOf(const QMouseEvent& doubleClick) const;
    // Ends a press the manager took whose release never reached this view.
    void EndDragWithoutRelease();
    void ShowToolCursor();

    CCadMgr& manager_;
    UndoHistory* history_ = nullptr;
    CCutrixDoc* doc_ = nullptr;
    platform::WindowMessageSink sink_;
    std::unique_ptr<platform::QImageBackend> picture_;
    bool stale_ = true;
    // The size of the page when the view last showed it whole (mm); a page of another size is shown
    // whole at the next paint.
    struct PageSize {
        double width = 0.0;
        double height = 0.0;
        friend bool operator==(const PageSize&, const PageSize&) = default;
    };
    PageSize shownPage_;
    // The view's size at the last paint of the drawing, and whether that paint showed the page whole,
    // centred and filling the view along one side, as the page button leaves it. The window takes its
    // final size only after its first paint (maximised, its bars wrapped to its width), so a view that
    // showed the whole page shows it whole again at its new size; a view the operator zoomed or scrolled
    // keeps the operator's view.
    bool ShowsWholePage();
    QSize paintedSize_;
    bool paintedWholePage_ = false;
    bool painting_ = false;
    RulerMapping paintedMapping_;
    int shownCursor_ = -1;
    // The left button went down on a click that opened the text dialog, and no button went down since.
    bool dialogClick_ = false;
    std::optional<std::uint64_t> lastLeftPress_;  // the time stamp of the last press of the left button
};
