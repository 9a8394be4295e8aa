// A page change by every road (the page setup dialog, a settings file, a document opened on another
// page) keeps each element where the property bar measures it from the machine origin, and the page
// setup's change is one undo step that brings the old page back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Archive.h"
#include "DrawingChange.h"
#include "GeneralSettingsRules.h"
#include "PageForm.h"
#include "PageResize.h"
#include "PropertyBarMath.h"
#include "RecordingOwnerWindow.h"
#include "SettingsRecords.h"
#include "ShellDocumentFixture.h"
#include "TempHome.h"
#include "UndoStore.h"

namespace {

constexpr int kReferenceCentre = 5;

struct Page {
    double width;
    double height;
};

class PageKeepsPlaceTest : public ShellDocumentFixture {
  protected:
    void SetUp() override {
        ShellDocumentFixture::SetUp();
        manager->SetOwnerHwnd(&owner);
    }
    void TearDown() override { gGeneralSettings = GeneralSettings{}; }

    // The machine's origin at the corner (0..3), as its mirrors put it and start-up takes it.
    void MachineOriginAt(std::uint16_t corner) {
        gGeneralSettings.xMirror = corner == 1 || corner == 2 ? 1 : 0;
        gGeneralSettings.yMirror = corner == 0 || corner == 1 ? 1 : 0;
        ASSERT_EQ(OriginCornerOf(gGeneralSettings), corner);
        manager->originCorner = corner;
    }

    // A drawing of one square on the page, at the corner code, selected.
    void DrawOn(std::uint16_t corner, Page page) {
        manager->DeleteAll();
        manager->originCorner = corner;
        MovePageKeepingOrigin(*manager, page.width, page.height);
        manager->AddToSelection(AddSquare(480, 470, 40));
        manager->CalcSelectionRect();
    }

    // The selection's place as the property bar shows it: its centre from the machine origin.
    SDPoint ShownPlace() {
        manager->ClearSelection();
        manager->AddToSelection(manager->elementList.head->next->value);
        manager->CalcSelectionRect();
        const PropertyFields fields = FieldsForSelection(
            manager->GetSelectionRect(), {manager->originCorner, manager->pageWidth, manager->pageHeight},
            kReferenceCentre, false);
        return {fields.x, fields.y};
    }

    int ModifiedReports() const {
        int reports = 0;
        for (const platform::PostedMessage& posted : owner.Posted()) {
            reports += posted.message == kDrawingModifiedMessage ? 1 : 0;
        }
        return reports;
    }

    std::filesystem::path SavedOn(std::uint16_t corner, Page page) {
        DrawOn(corner, page);
        const std::filesystem::path file = cutrix::testing::TempHome() / "drawn.lcx";
        EXPECT_TRUE(doc.SaveDocument(file));
        return file;
    }

    platform::RecordingOwnerWindow owner;
};

//   1200 x 800, origin top right (corner 1)      Page Setting 600 x 400
//   +---------------------------o                 +-------------o
//   |            [S]            |                 |  [S]        |   S keeps its distance from o
//   +---------------------------+                 +-------------+
TEST_F(PageKeepsPlaceTest, PageSettingMovedTheDrawingAwayFromTheOrigin) {
    const Page pages[] = {{600.0, 400.0}, {1000.0, 1000.0}, {1200.0, 1200.0}};
    for (const std::uint16_t corner : {0, 1, 2, 3}) {
        for (const Page& page : pages) {
            SCOPED_TRACE(std::to_string(corner) + ": " + PageSizeText(page.width, page.height));
            DrawOn(corner, {1200.0, 800.0});
            UndoHistory history;
            history.Start(doc);
            const SDPoint before = ShownPlace();
            owner.Clear();

            dialogs::edit::PageForm form;
            form.Load(dialogs::edit::PageForm::RecordOf(*manager));
            form.Edited().widthMm = page.width;
            form.Edited().heightMm = page.height;
            dialogs::DrawingApplier<dialogs::edit::PageForm> (*manager)(form);

            EXPECT_EQ(manager->pageWidth, page.width);
            EXPECT_EQ(manager->workHeight, page.height);
            const SDPoint after = ShownPlace();
            EXPECT_NEAR(after.x, before.x, 1e-9);
            EXPECT_NEAR(after.y, before.y, 1e-9);
            ASSERT_EQ(ModifiedReports(), 1) << "a page change is one undo step";

            history.OnDrawingModified(doc);
            ASSERT_TRUE(history.Undo(doc));
            EXPECT_EQ(manager->pageWidth, 1200.0) << "Ctrl+Z brings the old page back";
            EXPECT_EQ(manager->pageHeight, 800.0);
            EXPECT_EQ(manager->workWidth, 1200.0) << "and the work size, of which the page is the copy";
            const SDPoint undone = ShownPlace();
            EXPECT_NEAR(undone.x, before.x, 1e-9);
            EXPECT_NEAR(undone.y, before.y, 1e-9);
        }
    }
}

// A document kept no page of its own: saved at X 500 / Y 500 on a 1000 x 1000 page, it opened on the
// page shown before at another place from the origin. It opens on the page it was drawn on, every
// element where it was, and says so when that page differs from the one before.
TEST_F(PageKeepsPlaceTest, DocumentOpenedOnAnotherPageMovedAwayFromTheOrigin) {
    struct Case {
        const char* name;
        Page drawnOn;
        Page openedOn;
    };
    const Case cases[] = {
        {"opened on a smaller page", {1000.0, 1000.0}, {600.0, 400.0}},
        {"opened on a larger page", {1000.0, 1000.0}, {1200.0, 1600.0}},
        {"opened on the same page", {1000.0, 1000.0}, {1000.0, 1000.0}},
    };
    for (const std::uint16_t corner : {0, 1, 2, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(corner) + ": " + c.name);
            MachineOriginAt(corner);
            const std::filesystem::path file = SavedOn(corner, c.drawnOn);
            const SDPoint drawn = ShownPlace();
            manager->DeleteAll();
            MovePageKeepingOrigin(*manager, c.openedOn.width, c.openedOn.height);
            messages.Clear();

            ASSERT_EQ(doc.OpenDocument(file, messages), CCutrixDoc::LoadResult::kOpened);

            EXPECT_EQ(manager->pageWidth, c.drawnOn.width);
            EXPECT_EQ(manager->pageHeight, c.drawnOn.height);
            const SDPoint opened = ShownPlace();
            EXPECT_NEAR(opened.x, drawn.x, 1e-9);
            EXPECT_NEAR(opened.y, drawn.y, 1e-9);
            const bool otherPage =
                c.drawnOn.width != c.openedOn.width || c.drawnOn.height != c.openedOn.height;
            if (otherPage) {
                ASSERT_EQ(messages.Shown().size(), 1u);
                EXPECT_EQ(messages.Shown()[0].text, OtherPageText(c.openedOn.width, c.openedOn.height,
                                                                  c.drawnOn.width, c.drawnOn.height));
            } else {
                EXPECT_TRUE(messages.Shown().empty());
            }
            EXPECT_FALSE(doc.IsModified());
        }
    }
}

// A document saved for the origin at one corner, opened for a machine whose origin is at another: the
// screen took the document's corner, so the property bar and the rulers measured from a corner where
// the machine has no origin, while the job measured from the machine's; closing a settings dialog then
// moved the mark and every reading. The origin stays the machine's, the drawing keeps its place from it
// (its X and Y read as they did), and the user is told once.
TEST_F(PageKeepsPlaceTest, DocumentDrawnForAnotherOriginKeepsItsPlaceFromTheMachinesOrigin) {
    const Page page{1000.0, 1000.0};
    for (const std::uint16_t saved : {0, 1, 2, 3}) {
        for (const std::uint16_t machine : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::to_string(saved) + " opened at " + std::to_string(machine));
            MachineOriginAt(saved);
            const std::filesystem::path file = SavedOn(saved, page);
            const SDPoint drawn = ShownPlace();
            manager->DeleteAll();
            MachineOriginAt(machine);
            messages.Clear();

            ASSERT_EQ(doc.OpenDocument(file, messages), CCutrixDoc::LoadResult::kOpened);

            EXPECT_EQ(manager->originCorner, machine);
            const SDPoint opened = ShownPlace();
            EXPECT_NEAR(opened.x, drawn.x, 1e-9);
            EXPECT_NEAR(opened.y, drawn.y, 1e-9);
            if (saved != machine) {
                ASSERT_EQ(messages.Shown().size(), 1u);
                EXPECT_EQ(messages.Shown()[0].text, OtherOriginText(saved, machine));
            } else {
                EXPECT_TRUE(messages.Shown().empty());
            }
            EXPECT_FALSE(doc.IsModified());
            auto reread = std::make_unique<CCadMgr>();
            ASSERT_EQ(CCutrixDoc(*reread).LoadDocument(doc.StoreDocument()), CCutrixDoc::LoadResult::kOpened);
            EXPECT_EQ(reread->originCorner, machine) << "saved again, it holds the machine's corner";
        }
    }
}

// Another page and another origin: one message names both.
TEST_F(PageKeepsPlaceTest, DocumentOfAnotherPageAndOriginSaysBothOnce) {
    MachineOriginAt(3);
    const std::filesystem::path file = SavedOn(3, {1000.0, 1000.0});
    const SDPoint drawn = ShownPlace();
    manager->DeleteAll();
    MovePageKeepingOrigin(*manager, 600.0, 400.0);
    MachineOriginAt(1);
    messages.Clear();

    ASSERT_EQ(doc.OpenDocument(file, messages), CCutrixDoc::LoadResult::kOpened);

    const SDPoint opened = ShownPlace();
    EXPECT_NEAR(opened.x, drawn.x, 1e-9);
    EXPECT_NEAR(opened.y, drawn.y, 1e-9);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text,
              OtherPageText(600.0, 400.0, 1000.0, 1000.0) + "\n\n" + OtherOriginText(3, 1));
    EXPECT_NE(OtherOriginText(3, 1).find("Bottom left"), std::string::npos);
    EXPECT_NE(OtherOriginText(3, 1).find("Top right"), std::string::npos);
}

// Two rules placed the drawing when the origin went to another corner: a document drawn for another
// corner kept its X and Y from the origin, while turning a mirror in System Setting kept the drawing
// where it lay on the bed, so that a part at X 100 / Y 100 then read X 700 / Y 900. One rule on both
// roads now: the drawing moves as a whole, not mirrored, and reads the X and Y it read before.
//
//   drawn for the bottom left (3)       origin taken to the top right (1)
//   +--------------------+              +--------------------o
//   |                    |              |               |_   |  the L 100 mm from o, as it was
//   ||_                  |              |                    |
//   o--------------------+              +--------------------+
TEST_F(PageKeepsPlaceTest, OriginAtAnotherCornerKeepsTheReadingOnBothRoads) {
    enum class Road { kDocumentOpened, kMirrorsTurned };
    struct Case {
        const char* name;
        Road road;
    };
    const Case roads[] = {{"a document drawn for the corner, opened", Road::kDocumentOpened},
                          {"the mirrors turned on the general page", Road::kMirrorsTurned}};
    const Page page{800.0, 1000.0};
    // An L whose box is 50 x 30 mm, given from the box's centre: its first corner is the box's bottom
    // left as long as it is not mirrored.
    const std::vector<SDPoint> shape = {{-25, -15}, {25, -15}, {25, -5}, {-15, -5}, {-15, 15}, {-25, 15}};
    for (const Case& road : roads) {
        for (const std::uint16_t from : {0, 1, 2, 3}) {
            for (const std::uint16_t to : {0, 1, 2, 3}) {
                if (from == to) {
                    continue;
                }
                SCOPED_TRACE(std::string(road.name) + ": corner " + std::to_string(from) + " to " +
                             std::to_string(to));
                MachineOriginAt(from);
                manager->DeleteAll();
                MovePageKeepingOrigin(*manager, page.width, page.height);
                const bool right = from == 1 || from == 2;
                const bool top = from == 0 || from == 1;
                const SDPoint centre{right ? page.width - 100.0 : 100.0, top ? page.height - 100.0 : 100.0};
                std::vector<SDPoint> corners;
                for (const SDPoint& point : shape) {
                    corners.push_back({centre.x + point.x, centre.y + point.y});
                }
                auto part = std::make_unique<CCadCurve>();
                cutrix::testing::AddPolyline(part->pathList, corners, true);
                part->closed = 1;
                part->CalRect();
                CCadCurve* drawn = part.get();
                ASSERT_EQ(manager->AddElement(part.release()), 1);
                const SDPoint before = ShownPlace();
                ASSERT_NEAR(before.x, 100.0, 1e-9);
                ASSERT_NEAR(before.y, 100.0, 1e-9);

                if (road.road == Road::kDocumentOpened) {
                    const std::filesystem::path file = cutrix::testing::TempHome() / "drawn.lcx";
                    ASSERT_TRUE(doc.SaveDocument(file));
                    manager->DeleteAll();
                    MachineOriginAt(to);
                    ASSERT_EQ(doc.OpenDocument(file, messages), CCutrixDoc::LoadResult::kOpened);
                    drawn = static_cast<CCadCurve*>(manager->elementList.head->next->value);
                } else {
                    const bool xMirrorTo = to == 1 || to == 2;
                    const bool yMirrorTo = to == 0 || to == 1;
                    if ((gGeneralSettings.xMirror != 0) != xMirrorTo) {
                        general_settings::ToggleMirror(general_settings::Axis::kX, gGeneralSettings,
                                                       *manager);
                    }
                    if ((gGeneralSettings.yMirror != 0) != yMirrorTo) {
                        general_settings::ToggleMirror(general_settings::Axis::kY, gGeneralSettings,
                                                       *manager);
                    }
                }

                EXPECT_EQ(manager->originCorner, to);
                EXPECT_EQ(manager->pageWidth, page.width) << "the page stays";
                const SDPoint after = ShownPlace();
                EXPECT_NEAR(after.x, 100.0, 1e-9);
                EXPECT_NEAR(after.y, 100.0, 1e-9);
                const CCadRect& box = drawn->rect;
                const SDPoint first = drawn->pathList.head->next->value.start;
                EXPECT_NEAR(first.x, box.x1, 1e-9) << "the part is moved, not mirrored";
                EXPECT_NEAR(first.y, box.y1, 1e-9) << "the part is moved, not mirrored";
                EXPECT_NEAR(box.x2 - box.x1, 50.0, 1e-9);
                EXPECT_NEAR(box.y2 - box.y1, 30.0, 1e-9);
            }
        }
    }
}

// A settings file carries the work size: the page, its copy, follows it as it is loaded.
TEST_F(PageKeepsPlaceTest, SettingsFileLeftThePageAtItsOldSize) {
    for (const std::uint16_t corner : {0, 1, 2, 3}) {
        SCOPED_TRACE(corner);
        CCadMgr stored;
        stored.originCorner = corner;
        MovePageKeepingOrigin(stored, 700.0, 500.0);
        platform::Archive out = platform::Archive::ForStoring();
        stored.SerializeSettingsFile(out);
        const std::vector<std::uint8_t> bytes = out.TakeBytes();
        DrawOn(corner, {1200.0, 800.0});

        platform::Archive in = platform::Archive::ForLoadingView(bytes);
        ASSERT_EQ(manager->SerializeSettingsFile(in), 1);

        EXPECT_EQ(manager->workWidth, 700.0);
        EXPECT_EQ(manager->pageWidth, 700.0);
        EXPECT_EQ(manager->pageHeight, 500.0);
    }
}

}  // namespace
