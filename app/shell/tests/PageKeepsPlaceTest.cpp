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
