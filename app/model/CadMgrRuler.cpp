// The ruler panes' ticks and labels, drawn by the manager at the spacing of its zoom.
#include "CadMgr.h"

namespace {

using platform::BackgroundMode;
using platform::ColorRef;
using platform::DeviceContext;
using platform::Font;
using platform::Rect;

constexpr ColorRef kTickColor = platform::Rgb(0, 0, 0);
constexpr const char* kLabelFamily = "Times New Roman";
constexpr std::int32_t kHorizontalLabelPixels = 12;
constexpr std::int32_t kVerticalLabelPixels = 10;
constexpr std::int32_t kUpwardsEscapement = 900;
// Between a long tick and its label.
constexpr int kLabelGap = 2;

Font LabelFont(bool horizontal) {
    Font font;
    font.family = kLabelFamily;
    font.pixelHeight = horizontal ? kHorizontalLabelPixels : kVerticalLabelPixels;
    // The vertical ruler's labels read upwards from their ticks.
    font.escapement = horizontal ? 0 : kUpwardsEscapement;
    return font;
}

// Ticks hang from the inner edge, the one beside the view; labels sit at the outer edge.
void DrawTick(DeviceContext& dc, const RulerScale& ruler, const RulerTick& tick) {
    const int thickness = ruler.thicknessPixels;
    const int reach = RulerTickReach(tick.kind, thickness);
    dc.FillSolidRect(ruler.horizontal ? Rect{tick.pixel, thickness - reach, tick.pixel + 1, thickness}
                                      : Rect{thickness - reach, tick.pixel, thickness, tick.pixel + 1},
                     kTickColor);
    if (tick.label.empty()) {
        return;
    }
    if (ruler.horizontal) {
        dc.TextOut(tick.pixel + kLabelGap, 0, tick.label);
    } else {
        dc.TextOut(0, tick.pixel - kLabelGap, tick.label);
    }
}

}  // namespace

std::vector<RulerTick> CCadMgr::DrawRuler(const RulerScale& ruler, DeviceContext& dc) {
    const std::vector<RulerTick> ticks =
        LayOutRulerTicks(ruler.startMm, ruler.mmPerPixel, ruler.lengthPixels, GetRulerStep());
    const Font previousFont = dc.SelectObject(LabelFont(ruler.horizontal));
    const ColorRef previousColor = dc.SetTextColor(kTickColor);
    const BackgroundMode previousMode = dc.SetBkMode(BackgroundMode::Transparent);
    for (const RulerTick& tick : ticks) {
        DrawTick(dc, ruler, tick);
    }
    dc.SetBkMode(previousMode);
    dc.SetTextColor(previousColor);
    dc.SelectObject(previousFont);
    return ticks;
}
