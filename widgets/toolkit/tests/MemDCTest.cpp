#include "MemDC.h"

#include "QImageBackend.h"

#include <gtest/gtest.h>

using platform::DeviceContext;
using platform::Rgb;

namespace {

DeviceContext WhiteCanvas() {
    DeviceContext dc(std::make_unique<platform::QImageBackend>(platform::Size{100, 80}));
    dc.FillSolidRect({0, 0, 100, 80}, Rgb(255, 255, 255));
    return dc;
}

}  // namespace

TEST(MemDC, AreaAwayFromTheOriginLandsWhereItWasDrawn) {
    DeviceContext target = WhiteCanvas();
    {
        CMemDC memory(target, {40, 30, 90, 70});
        memory.Dc().FillSolidRect({40, 30, 90, 70}, Rgb(0, 0, 255));
        memory.Dc().FillSolidRect({50, 40, 60, 50}, Rgb(255, 0, 0));
    }
    EXPECT_EQ(target.GetPixel({39, 30}), Rgb(255, 255, 255));
    EXPECT_EQ(target.GetPixel({40, 30}), Rgb(0, 0, 255));
    EXPECT_EQ(target.GetPixel({55, 45}), Rgb(255, 0, 0));
    EXPECT_EQ(target.GetPixel({89, 69}), Rgb(0, 0, 255));
    EXPECT_EQ(target.GetPixel({90, 70}), Rgb(255, 255, 255));
}

TEST(MemDC, BufferCopiesOnlyItsRectangle) {
    DeviceContext target = WhiteCanvas();
    {
        CBufferDC buffer(target, {20, 10, 40, 30});
        buffer.Dc().FillSolidRect({0, 0, 40, 30}, Rgb(0, 128, 0));
    }
    EXPECT_EQ(target.GetPixel({19, 15}), Rgb(255, 255, 255));
    EXPECT_EQ(target.GetPixel({20, 10}), Rgb(0, 128, 0));
    EXPECT_EQ(target.GetPixel({39, 29}), Rgb(0, 128, 0));
    EXPECT_EQ(target.GetPixel({40, 29}), Rgb(255, 255, 255));
}

TEST(MemDC, ScopedSelectionsRestoreWhatTheyReplaced) {
    DeviceContext dc = WhiteCanvas();
    const platform::Pen pen = dc.CurrentPen();
    const platform::Brush brush = dc.CurrentBrush();
    {
        CPenDC penHolder(dc, Rgb(10, 20, 30));
        CBrushDC hollow(dc, platform::kInvalidColor);
        EXPECT_EQ(dc.CurrentBrush().style, platform::BrushStyle::Null);
        penHolder.Color(Rgb(1, 2, 3));
        EXPECT_EQ(penHolder.GetColor(), Rgb(1, 2, 3));
        dc.Rectangle(10, 10, 30, 30);
    }
    EXPECT_EQ(dc.CurrentPen(), pen);
    EXPECT_EQ(dc.CurrentBrush(), brush);
    // The hollow brush outlined the rectangle and left its inside white.
    EXPECT_EQ(dc.GetPixel({10, 20}), Rgb(1, 2, 3));
    EXPECT_EQ(dc.GetPixel({20, 20}), Rgb(255, 255, 255));
}

TEST(MemDC, FontHolderRestoresTheFontAndOnlyATextColourItSet) {
    DeviceContext dc = WhiteCanvas();
    const platform::Font font = dc.CurrentFont();
    dc.SetTextColor(Rgb(9, 9, 9));
    const platform::Font big{"DejaVu Sans", 30};
    {
        CFontDC kept(dc, big);
        EXPECT_EQ(dc.CurrentFont(), big);
        EXPECT_EQ(dc.SetTextColor(Rgb(9, 9, 9)), Rgb(9, 9, 9)) << "kKeepTextColor leaves the colour alone";
    }
    EXPECT_EQ(dc.CurrentFont(), font);
    {
        CFontDC coloured(dc, big, Rgb(200, 0, 0));
        coloured.Color(Rgb(0, 200, 0));
        EXPECT_EQ(dc.SetTextColor(Rgb(0, 200, 0)), Rgb(0, 200, 0));
    }
    EXPECT_EQ(dc.SetTextColor(Rgb(9, 9, 9)), Rgb(9, 9, 9)) << "the colour before the first change comes back";
}

TEST(MemDC, BoldHolderChangesOnlyAFontOfTheOtherWeight) {
    DeviceContext dc = WhiteCanvas();
    platform::Font bold = dc.CurrentFont();
    bold.weight = platform::Font::kBoldWeight;
    struct Case {
        int selectedWeight;
        bool askBold;
        int weightWithin;
    };
    for (const Case& c : {Case{400, true, 700}, Case{700, true, 700}, Case{700, false, 400}, Case{400, false, 400}}) {
        platform::Font selected = dc.CurrentFont();
        selected.weight = c.selectedWeight;
        dc.SelectObject(selected);
        {
            CBoldDC holder(dc, c.askBold);
            EXPECT_EQ(dc.CurrentFont().weight, c.weightWithin);
            EXPECT_EQ(dc.CurrentFont().family, selected.family);
        }
        EXPECT_EQ(dc.CurrentFont(), selected);
    }
}
