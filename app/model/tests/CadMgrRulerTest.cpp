// The ruler panes' ticks and labels as the drawing manager draws them.
#include <algorithm>

#include "CanvasFixture.h"
#include "RecordingBackend.h"

namespace {

using platform::GdiCall;
using platform::GdiCallKind;
using platform::Point;
using platform::Rect;

class CadMgrRulerTest : public CanvasFixture {
  protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        manager->zoomFactor = 5.0;  // 100 pixels span 0.5 mm
        ASSERT_DOUBLE_EQ(manager->GetRulerStep(), 0.05);
    }
};

bool HasFill(const std::vector<GdiCall>& calls, const Rect& rect) {
    return std::any_of(calls.begin(), calls.end(), [&rect](const GdiCall& call) {
        return call.kind == GdiCallKind::FillRect && call.rect == rect &&
               call.color == platform::Rgb(0, 0, 0);
    });
}

const GdiCall* FindText(const std::vector<GdiCall>& calls, const std::string& text) {
    const auto found = std::find_if(calls.begin(), calls.end(), [&text](const GdiCall& call) {
        return call.kind == GdiCallKind::TextOut && call.text == text;
    });
    return found == calls.end() ? nullptr : &*found;
}

// A ruler 200 pixels long and 16 thick from 0 mm at 0.005 mm a pixel: a tick every 0.05 mm (10 pixels),
// a middle one at 0.25 mm, a long labelled one at 0.5 mm.
TEST_F(CadMgrRulerTest, TicksHangFromTheInnerEdgeAndLongOnesAreLabelledAtTheOuterEdge) {
    struct Case {
        bool horizontal;
        Rect longTick;
        Rect middleTick;
        Rect shortTick;
        Point label;
        std::int32_t escapement;
        std::int32_t labelPixels;
    };
    const Case cases[] = {
        {true, {100, 0, 101, 16}, {50, 8, 51, 16}, {10, 12, 11, 16}, {102, 0}, 0, 12},
        // Labels read upwards from their ticks.
        {false, {0, 100, 16, 101}, {8, 50, 16, 51}, {12, 10, 16, 11}, {0, 98}, 900, 10},
    };
    for (const Case& c : cases) {
        platform::DeviceContext dc(std::make_unique<platform::RecordingBackend>(platform::Size{200, 200}));
        const platform::Font fontBefore = dc.CurrentFont();
        const std::vector<RulerTick> ticks = manager->DrawRuler({c.horizontal, 200, 16, 0.0, 0.005}, dc);
        EXPECT_EQ(ticks, LayOutRulerTicks(0.0, 0.005, 200, 0.05)) << c.horizontal;
        const auto& calls = static_cast<const platform::RecordingBackend&>(dc.Backend()).Calls();
        EXPECT_TRUE(HasFill(calls, c.longTick)) << c.horizontal;
        EXPECT_TRUE(HasFill(calls, c.middleTick)) << c.horizontal;
        EXPECT_TRUE(HasFill(calls, c.shortTick)) << c.horizontal;
        const GdiCall* label = FindText(calls, "0.5");
        ASSERT_NE(label, nullptr) << c.horizontal;
        EXPECT_EQ(label->points, std::vector<Point>{c.label}) << c.horizontal;
        EXPECT_EQ(label->textState.font.family, "Times New Roman");
        EXPECT_EQ(label->textState.font.pixelHeight, c.labelPixels) << c.horizontal;
        EXPECT_EQ(label->textState.font.escapement, c.escapement) << c.horizontal;
        EXPECT_EQ(label->textState.backgroundMode, platform::BackgroundMode::Transparent);
        EXPECT_EQ(label->textState.textColor, platform::Rgb(0, 0, 0));
        EXPECT_EQ(dc.CurrentFont(), fontBefore) << c.horizontal;
    }
}

}  // namespace
