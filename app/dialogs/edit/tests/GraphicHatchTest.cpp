#include "GraphicHatch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CadMgrFixture.h"
#include "HatchRules.h"
#include "RecordingMessageSink.h"

namespace {

using dialogs::edit::GraphicHatch;
using dialogs::edit::HatchOutcome;

class GraphicHatchTest : public CadMgrFixture {
  protected:
    // Runs the command answering the dialog with `answer`; remembers what it proposed.
    HatchOutcome Hatch(std::optional<std::uint32_t> answer) {
        owner.Clear();
        return GraphicHatch(*manager, lastDpi, [this, answer](std::uint32_t proposed) {
            proposedDpi = proposed;
            return answer;
        }, messages);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const platform::ShownMessageBox& box : messages.Shown()) texts.push_back(box.text);
        return texts;
    }
    int ModifiedNotices() const {
        const std::vector<platform::PostedMessage> posted = owner.Posted();
        return static_cast<int>(std::count_if(posted.begin(), posted.end(), [](const platform::PostedMessage& m) {
            return m.message == kDrawingModifiedMessage;
        }));
    }
    CCadBitmap* OnlySelectedBitmap() const {
        const std::vector<CCadElement*> selected = manager->SelectedElements();
        if (selected.size() != 1 || selected.front()->typeCode != 2) return nullptr;
        return static_cast<CCadBitmap*>(selected.front());
    }

    std::uint32_t lastDpi = dialogs::edit::kFirstHatchDpi;
    std::optional<std::uint32_t> proposedDpi;
    platform::RecordingMessageSink messages;
};

TEST_F(GraphicHatchTest, SelectionWithoutClosedCurvesMakesNothing) {
    struct Case {
        const char* name;
        bool openCurve;
        const char* message;
    };
    for (const Case c : {Case{"only a point", false, "Not have curves for hatch!"},
                         Case{"only an open curve", true, "Not have closed curve!"}}) {
        SCOPED_TRACE(c.name);
        manager->DeleteAll();
        messages.Clear();
        CCadElement* element = c.openCurve ? static_cast<CCadElement*>(Add(MakeCurve({{0, 0}, {10, 0}, {10, 10}})))
                                           : Add(MakePoint(1, 1));
        manager->AddToSelection(element);
        EXPECT_NE(Hatch(600), HatchOutcome::kDone);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        EXPECT_FALSE(proposedDpi.has_value());
        EXPECT_EQ(manager->elementList.GetCount(), 1);
        EXPECT_EQ(ModifiedNotices(), 0);
    }
}

TEST_F(GraphicHatchTest, EmptySelectionDoesNothingSilently) {
    AddSquare(0, 0, 10);
    EXPECT_EQ(Hatch(600), HatchOutcome::kNothingSelected);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(manager->elementList.GetCount(), 1);
}

TEST_F(GraphicHatchTest, CancelKeepsDrawingAndFormerResolution) {
    manager->AddToSelection(AddSquare(0, 0, 10));
    lastDpi = 450;
    EXPECT_EQ(Hatch(std::nullopt), HatchOutcome::kCancelled);
    EXPECT_EQ(proposedDpi, 450u);
    EXPECT_EQ(lastDpi, 450u);
    EXPECT_EQ(manager->elementList.GetCount(), 1);
    EXPECT_EQ(ModifiedNotices(), 0);
}

// A text's glyphs and a square inside a group are filled; the open curve beside them is not, and the
// bitmap covers the closed ones only.
//
//   glyphs: [0,3] [4,7] at y 0..3       group square: (20,20)-(30,30)      open curve: far right
TEST_F(GraphicHatchTest, TextGlyphsAndGroupedCurvesFillOneBitmap) {
    CCadText* text = Add(MakeText(2));
    auto group = std::make_unique<CCadGroup>();
    group->children.AddTail(MakeSquare({20, 20}, 10).release());
    group->CalRect();
    CCadGroup* grouped = Add(std::move(group));
    CCadCurve* open = Add(MakeCurve({{100, 0}, {110, 0}}));
    for (CCadElement* element : std::vector<CCadElement*>{text, grouped, open}) manager->AddToSelection(element);

    ASSERT_EQ(Hatch(254), HatchOutcome::kDone);
    EXPECT_EQ(proposedDpi, 300u);
    EXPECT_EQ(lastDpi, 254u);
    CCadBitmap* bitmap = OnlySelectedBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetBitCount(), 8);
    // 30 mm at 254 dpi (9999 pixels per metre) is 300 pixels.
    EXPECT_EQ(bitmap->GetWidth(), 300);
    EXPECT_EQ(bitmap->GetHeight(), 300);
    EXPECT_NEAR(bitmap->centre.x, 15.0, 1e-9);
    EXPECT_NEAR(bitmap->centre.y, 15.0, 1e-9);
    // Pixels are counted from the top-left: (15, 285) is inside the first glyph, (35, 285) in the gap
    // between the glyphs, (250, 50) inside the grouped square.
    const int blank = bitmap->GetPixel(150, 150);
    EXPECT_NE(bitmap->GetPixel(15, 285), blank);
    EXPECT_EQ(bitmap->GetPixel(35, 285), blank);
    EXPECT_NE(bitmap->GetPixel(250, 50), blank);
    EXPECT_EQ(ModifiedNotices(), 1);
    EXPECT_EQ(manager->elementList.GetCount(), 4);
}

TEST_F(GraphicHatchTest, TenthOfAMillimetreAt300DpiIsOnePixel) {
    manager->AddToSelection(AddSquare(0, 0, 0.1));
    ASSERT_EQ(Hatch(300), HatchOutcome::kDone);
    CCadBitmap* bitmap = OnlySelectedBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 1);
    EXPECT_EQ(bitmap->GetHeight(), 1);
}

TEST_F(GraphicHatchTest, BitmapTooLargeIsRefusedWithAMessage) {
    // 5 m is 1968500 pixels a side and 1 km 3.9e8, within a side's range but not within memory; 1000 km
    // is 3.9e11 pixels a side, which a 32-bit count of pixels wrapped to a small bitmap (and the
    // sanitizer stopped on).
    for (const double sideMm : {5000.0, 1.0e6, 1.0e9}) {
        SCOPED_TRACE(sideMm);
        manager->DeleteAll();
        manager->AddToSelection(AddSquare(0, 0, sideMm));
        EXPECT_EQ(Hatch(10000), HatchOutcome::kBitmapFailed);
        EXPECT_EQ(Shown(), std::vector<std::string>{"Create bitmap failure!"});
        EXPECT_EQ(manager->elementList.GetCount(), 1);
        EXPECT_EQ(ModifiedNotices(), 0);
        EXPECT_EQ(lastDpi, 10000u);
        messages.Clear();
    }
}

}  // namespace
