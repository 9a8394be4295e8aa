// Undo snapshots: the history's counts through changes, undos and redos, what a snapshot restores,
// snapshots that cannot be written or read, and what the start finds in the slots' places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Archive.h"
#include "AtomicFile.h"
#include "OwnFilesKeeper.h"
#include "PageResize.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "ShellDocumentFixture.h"
#include "TempHome.h"
#include "UndoStore.h"

using cutrix::testing::TempHome;

namespace {

class UndoStoreTest : public ShellDocumentFixture {
  protected:
    void SetUp() override {
        ShellDocumentFixture::SetUp();
        history.Start(doc);
    }

    // One change: a square at x = next left edge, as the view reports it.
    void Change() {
        AddSquare(10.0 * changes++, 0, 5);
        history.OnDrawingModified(doc);
    }

    // The undo folder made unwritable: a plain file stands where the folder was.
    void BlockTheUndoFolder() {
        std::filesystem::remove_all(CUndoStore::Folder());
        std::ofstream(CUndoStore::Folder()) << "x";
    }

    UndoHistory history;
    int changes = 0;
};

TEST_F(UndoStoreTest, StartFillsEverySlotWithTheDrawing) {
    for (int index = 0; index <= CUndoStore::kLastSlot; ++index) {
        EXPECT_TRUE(std::filesystem::exists(CUndoStore::SlotPath(index))) << index;
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoStoreTest, TwentyFiveChangesKeepTwentySteps) {
    for (int i = 0; i < 25; ++i) {
        Change();
    }
    EXPECT_EQ(history.Count(), 20);
    for (int step = 1; step <= 20; ++step) {
        ASSERT_TRUE(history.CanUndo()) << step;
        ASSERT_TRUE(history.Undo(doc)) << step;
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(ElementLefts().size(), 5u);  // the drawing after change 5
    EXPECT_TRUE(history.IsWorking());
}

TEST_F(UndoStoreTest, ChangeAfterTwoUndosDropsTheNewerSnapshots) {
    for (int i = 0; i < 5; ++i) {
        Change();
    }
    ASSERT_TRUE(history.Undo(doc));
    ASSERT_TRUE(history.Undo(doc));
    EXPECT_EQ(ElementLefts().size(), 3u);
    Change();
    EXPECT_EQ(history.Count(), 4);  // 5 + 1 - 2
    EXPECT_EQ(history.Position(), 0);
    EXPECT_FALSE(history.CanRedo());
    ASSERT_TRUE(history.Undo(doc));
    EXPECT_EQ(ElementLefts().size(), 3u);
    ASSERT_TRUE(history.Undo(doc));
    EXPECT_EQ(ElementLefts().size(), 2u);
}

TEST_F(UndoStoreTest, UndoRedoThenChangeDropsNothing) {
    for (int i = 0; i < 5; ++i) {
        Change();
    }
    ASSERT_TRUE(history.Undo(doc));
    ASSERT_TRUE(history.Redo(doc));
    EXPECT_EQ(ElementLefts().size(), 5u);
    Change();
    EXPECT_EQ(history.Count(), 5);
    ASSERT_TRUE(history.Undo(doc));
    EXPECT_EQ(ElementLefts().size(), 5u);
}

TEST_F(UndoStoreTest, UndoRestoresElementsButNotLayerParametersOrSettings) {
    Change();
    Change();
    manager->gridStep = 32.0;
    manager->vectorLayerTable[0].commonParams.COM_Speed = 42.0;

    ASSERT_TRUE(history.Undo(doc));
    EXPECT_EQ(ElementLefts(), std::vector<double>{0.0});
    EXPECT_EQ(manager->gridStep, 32.0);
    EXPECT_EQ(manager->vectorLayerTable[0].commonParams.COM_Speed, 42.0);
}

TEST_F(UndoStoreTest, ChangeMarksTheDocumentModified) {
    Change();
    EXPECT_TRUE(doc.IsModified());
}

// Loading used to delete the drawing before reading the snapshot, so a short slot left an empty drawing.
TEST_F(UndoStoreTest, TruncatedSlotLeavesTheDrawing) {
    Change();
    Change();
    const std::filesystem::path slot = CUndoStore::SlotPath(1);
    std::vector<std::uint8_t> bytes = *platform::ReadWholeFile(slot);
    bytes.pop_back();
    ASSERT_TRUE(platform::WriteFileAtomically(slot, bytes));

    EXPECT_FALSE(history.Undo(doc));
    EXPECT_EQ(ElementLefts(), (std::vector<double>{0.0, 10.0}));
    EXPECT_EQ(history.Position(), 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.StatusText().empty());
}

// A failed snapshot write used to go unnoticed, and Undo then loaded whatever the slots held.
TEST_F(UndoStoreTest, FailedWriteTurnsUndoAndRedoOffWithAStatusText) {
    Change();
    Change();
    BlockTheUndoFolder();
    Change();
    EXPECT_FALSE(history.IsWorking());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Undo(doc));
    EXPECT_EQ(ElementLefts().size(), 3u);
    EXPECT_EQ(history.StatusText(),
              "Undo and Redo are off: a snapshot in the temp folder could not be written or read; a new or "
              "opened drawing turns them on again");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(UndoStoreTest, NewDocumentStartsTheHistoryAgainAfterAFailure) {
    BlockTheUndoFolder();
    Change();
    ASSERT_FALSE(history.IsWorking());
    std::filesystem::remove(CUndoStore::Folder());
    history.Start(doc);
    EXPECT_TRUE(history.IsWorking());
    EXPECT_TRUE(history.StatusText().empty());
    Change();
    EXPECT_TRUE(history.CanUndo());
}

// A box's distances from the page corner that holds the machine origin, as the property bar and the job
// measure them, with the page it was measured on.
struct PlaceFromOrigin {
    double left, bottom, right, top;
    double pageWidth, pageHeight;
    bool operator==(const PlaceFromOrigin&) const = default;
};

PlaceFromOrigin MeasuredFromOrigin(const CCadMgr& manager, const CCadRect& box) {
    const bool right = manager.originCorner == 1 || manager.originCorner == 2;
    const bool top = manager.originCorner == 0 || manager.originCorner == 1;
    return {right ? manager.pageWidth - box.x2 : box.x1,
            top ? manager.pageHeight - box.y2 : box.y1,
            right ? manager.pageWidth - box.x1 : box.x2,
            top ? manager.pageHeight - box.y1 : box.y2,
            manager.pageWidth,
            manager.pageHeight};
}

// The page change on connecting kept the drawing's place from the origin, but the snapshot held the
// elements alone: Ctrl+Z put them back at their old coordinates on the new page, 200 mm off the origin
// on the right or top. Every step across the page change, back and forth, must show the drawing where it
// was on the page it was on.
TEST_F(UndoStoreTest, UndoAcrossThePageChangeMovedTheDrawingOffTheOrigin) {
    for (const std::uint16_t corner : {0, 1, 2, 3}) {
        SCOPED_TRACE(corner);
        manager->DeleteAll();
        manager->originCorner = corner;
        manager->pageWidth = 1200.0;
        manager->pageHeight = 800.0;
        history.Start(doc);
        CCadCurve* letter = AddSquare(590, 380, 20);
        history.OnDrawingModified(doc);
        const PlaceFromOrigin onOldPage = MeasuredFromOrigin(*manager, letter->rect);

        ASSERT_TRUE(ResizePageKeepingOrigin(*manager, 1000.0, 1000.0));
        history.OnDrawingModified(doc);  // as the view does on the manager's report
        const PlaceFromOrigin onNewPage =
            MeasuredFromOrigin(*manager, manager->elementList.head->next->value->rect);
        EXPECT_EQ(onNewPage.pageWidth, 1000.0);
        EXPECT_NEAR(onNewPage.left, onOldPage.left, 1e-9);
        EXPECT_NEAR(onNewPage.top, onOldPage.top, 1e-9);

        AddSquare(10, 10, 5);  // a later edit, so that the page change is also crossed by an older step
        history.OnDrawingModified(doc);

        const auto place = [&] {
            return MeasuredFromOrigin(*manager, manager->elementList.head->next->value->rect);
        };
        ASSERT_TRUE(history.Undo(doc));
        EXPECT_EQ(place(), onNewPage) << "undoing the later edit keeps the new page";
        ASSERT_TRUE(history.Undo(doc));
        EXPECT_EQ(place(), onOldPage) << "Ctrl+Z of the page change";
        ASSERT_TRUE(history.Redo(doc));
        EXPECT_EQ(place(), onNewPage) << "Ctrl+Y of the page change";
        ASSERT_TRUE(history.Undo(doc));
        ASSERT_TRUE(history.Undo(doc));
        EXPECT_TRUE(ElementLefts().empty());
        EXPECT_EQ(manager->pageWidth, 1200.0) << "an older step across the page change";
        ASSERT_TRUE(history.Redo(doc));
        EXPECT_EQ(place(), onOldPage);
        ASSERT_TRUE(history.Redo(doc));
        ASSERT_TRUE(history.Redo(doc));
        EXPECT_EQ(place(), onNewPage);
        EXPECT_EQ(ElementLefts().size(), 2u);
    }
}

// A snapshot whose page is out of the page's range is refused whole, like any damaged snapshot.
TEST_F(UndoStoreTest, SnapshotWithAPageOutOfRangeIsRefused) {
    AddSquare(0, 0, 5);
    for (const double side : {0.0, -5.0, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(side);
        platform::Archive ar = platform::Archive::ForStoring();
        doc.SerializeData(ar);
        std::vector<std::uint8_t> bytes = ar.TakeBytes();
        // The page's height, before the origin corner that closes the snapshot.
        const std::size_t height = bytes.size() - sizeof(std::uint16_t) - sizeof(double);
        std::memcpy(bytes.data() + height, &side, sizeof(double));
        manager->pageHeight = 800.0;
        EXPECT_FALSE(doc.SerializeData(bytes));
        EXPECT_EQ(manager->pageHeight, 800.0);
        EXPECT_EQ(ElementLefts().size(), 1u);
    }
}

// The undo form of the drawing as it stands: equal bytes are an equal state.
std::vector<std::uint8_t> UndoBytes(const CCutrixDoc& doc) {
    platform::Archive ar = platform::Archive::ForStoring();
    doc.SerializeData(ar);
    return ar.TakeBytes();
}

// A large drawing changed twenty times: every Undo gives back the state before its change, byte for
// byte, and every Redo the state after it, through all 21 states.
TEST_F(UndoStoreTest, LargeDrawingComesBackExactlyThroughAllTwentyOneStates) {
    constexpr int kCurves = 10000;
    for (int index = 0; index < kCurves; ++index) {
        AddSquare((index % 100) * 3.0, (index / 100) * 3.0, 2.0 + (index % 7) * 0.125);
    }
    history.Start(doc);
    std::vector<std::vector<std::uint8_t>> states{UndoBytes(doc)};
    for (int change = 1; change <= CUndoStore::kLastSlot; ++change) {
        // Each change moves one curve and deletes another, so that states differ in content and count.
        CCadElement* moved = manager->elementList.head->next->next->value;
        moved->TransMove(0.5 * change, -0.25);
        manager->DeleteElement(manager->elementList.head->prev->value);
        history.OnDrawingModified(doc);
        states.push_back(UndoBytes(doc));
    }
    ASSERT_TRUE(history.IsWorking());
    for (int step = CUndoStore::kLastSlot - 1; step >= 0; --step) {
        ASSERT_TRUE(history.Undo(doc)) << step;
        ASSERT_EQ(UndoBytes(doc), states[static_cast<std::size_t>(step)]) << "undo to state " << step;
    }
    EXPECT_FALSE(history.CanUndo());
    for (int step = 1; step <= CUndoStore::kLastSlot; ++step) {
        ASSERT_TRUE(history.Redo(doc)) << step;
        ASSERT_EQ(UndoBytes(doc), states[static_cast<std::size_t>(step)]) << "redo to state " << step;
    }
    EXPECT_FALSE(history.CanRedo());
}

// A snapshot that cannot be written must not cost the older ones: they stay in their slots.
TEST_F(UndoStoreTest, FailedPushLeavesTheOlderSnapshotsInTheirSlots) {
    Change();
    Change();
    const std::vector<std::uint8_t> older = *platform::ReadWholeFile(CUndoStore::SlotPath(1));
    const std::vector<std::uint8_t> oldest = *platform::ReadWholeFile(CUndoStore::SlotPath(2));
    std::filesystem::remove(CUndoStore::SlotPath(0));
    std::filesystem::create_directory(CUndoStore::SlotPath(0));  // no file can replace a folder

    EXPECT_FALSE(CUndoStore::Push(doc));
    EXPECT_TRUE(std::filesystem::is_directory(CUndoStore::SlotPath(0)));
    EXPECT_EQ(*platform::ReadWholeFile(CUndoStore::SlotPath(1)), older);
    EXPECT_EQ(*platform::ReadWholeFile(CUndoStore::SlotPath(2)), oldest);
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CUndoStore::Folder())) {
        entries +=
            entry.path() == CUndoStore::LayersPath() || entry.path() == CUndoStore::PlacePath() ? 0 : 1;
    }
    EXPECT_EQ(entries, static_cast<std::size_t>(CUndoStore::kLastSlot + 1));  // no temporary left behind
}

// The history starts from one snapshot: the other slots name the same file instead of copies of it.
TEST_F(UndoStoreTest, StartWritesTheDrawingOnce) {
    AddSquare(0, 0, 5);
    history.Start(doc);
    const auto first = std::filesystem::status(CUndoStore::SlotPath(0));
    ASSERT_TRUE(std::filesystem::is_regular_file(first));
    EXPECT_EQ(std::filesystem::hard_link_count(CUndoStore::SlotPath(0)),
              static_cast<std::uintmax_t>(CUndoStore::kLastSlot + 1));
    for (int index = 1; index <= CUndoStore::kLastSlot; ++index) {
        EXPECT_TRUE(std::filesystem::equivalent(CUndoStore::SlotPath(0), CUndoStore::SlotPath(index)))
            << index;
    }
    Change();  // a new slot 0 never writes over the shared file
    ASSERT_TRUE(CUndoStore::Load(doc, 1));
    EXPECT_EQ(ElementLefts(), std::vector<double>{0.0});
}

TEST_F(UndoStoreTest, LoadHoldsTheIndexToTheSlots) {
    Change();
    EXPECT_TRUE(CUndoStore::Load(doc, -3));  // slot 0: the drawing as it is
    EXPECT_EQ(ElementLefts(), std::vector<double>{0.0});
    EXPECT_TRUE(CUndoStore::Load(doc, 99));  // slot 20: the starting drawing
    EXPECT_TRUE(ElementLefts().empty());
}

TEST_F(UndoStoreTest, DropRedoShiftsTheSlotsDown) {
    for (int i = 0; i < 3; ++i) {
        Change();
    }
    int count = 3;
    ASSERT_TRUE(CUndoStore::DropRedo(2, count));
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(CUndoStore::Load(doc, 0));
    EXPECT_EQ(ElementLefts().size(), 1u);  // slot 2 before the drop
    EXPECT_EQ(std::filesystem::file_size(CUndoStore::SlotPath(20)), 0u);
    EXPECT_EQ(std::filesystem::file_size(CUndoStore::SlotPath(19)), 0u);

    int unchanged = 7;
    EXPECT_TRUE(CUndoStore::DropRedo(0, unchanged));
    EXPECT_TRUE(CUndoStore::DropRedo(21, unchanged));
    EXPECT_EQ(unchanged, 7);
}

}  // namespace

namespace {

// A slot's name was enough for the start to write an empty snapshot over the file: a "temp/3.tmp" of
// the user's, in a folder the program had not written it in, was lost. Then the file stayed, but Undo and
// Redo stayed off at every start from then on. Now its bytes are kept under a name of their own that
// says what it is, the status bar names it once, and the history starts.
TEST_F(ShellDocumentFixture, TheUsersFileUnderASlotsNameIsKeptAsideAndUndoStarts) {
    const std::filesystem::path slot = CUndoStore::SlotPath(3);
    std::filesystem::create_directories(slot.parent_path());
    std::ofstream(slot) << "the user's own";
    UndoHistory history;
    history.Start(doc);
    EXPECT_TRUE(history.IsWorking());
    const std::filesystem::path aside = slot.string() + ".unrecognised";
    EXPECT_EQ(history.SetAside(), std::vector<std::filesystem::path>{aside});
    EXPECT_EQ(history.StatusText(), "Undo and Redo start afresh; unknown files kept as " +
                                        aside.filename().string() + " in " + CUndoStore::Folder().string());
    std::ifstream kept(aside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's own");
    AddSquare(0, 0, 5);
    history.OnDrawingModified(doc);
    EXPECT_TRUE(history.StatusText().empty()) << "told once";
    ASSERT_TRUE(history.Undo(doc));
    EXPECT_TRUE(ElementLefts().empty());
}

// A link of the user's in a slot's place, or in the place of the folder of slots, led the start to empty
// the file it pointed to (the user's thesis) and to write twenty-one slots into the user's folder. Now
// the history does not start, the status bar names the link and says how to have Undo back, and
// everything outside stays.
TEST_F(ShellDocumentFixture, ALinkInASlotsPlaceIsLeftAloneAndNamed) {
    const std::filesystem::path outside =
        TempHome().parent_path() / (TempHome().filename().string() + "-outside");
    struct Case {
        const char* what;
        std::function<std::filesystem::path()> make;  // gives the path the status bar names
    };
    const Case cases[] = {
        {"a slot linked to the user's thesis",
         [&] {
             std::filesystem::remove(CUndoStore::SlotPath(5));
             std::filesystem::create_symlink(outside / "thesis.txt", CUndoStore::SlotPath(5));
             return CUndoStore::SlotPath(5);
         }},
        {"a slot linked, and the user's file in another slot's place",
         [&] {
             std::filesystem::remove(CUndoStore::SlotPath(2));
             std::ofstream(CUndoStore::SlotPath(2)) << "the user's own";
             std::filesystem::remove(CUndoStore::SlotPath(5));
             std::filesystem::create_symlink(outside / "thesis.txt", CUndoStore::SlotPath(5));
             return CUndoStore::SlotPath(5);
         }},
        {"the folder of slots linked to the user's folder",
         [&] {
             std::filesystem::remove_all(CUndoStore::Folder());
             std::filesystem::create_directory_symlink(outside / "docs", CUndoStore::Folder());
             return CUndoStore::Folder();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(outside);
        std::filesystem::create_directories(outside / "docs");
        std::ofstream(outside / "thesis.txt") << std::string(706, 't');
        std::ofstream(outside / "docs" / "3.tmp") << "the user's 3.tmp";
        std::filesystem::remove_all(CUndoStore::Folder());
        UndoHistory first;
        first.Start(doc);  // the first start: every slot the program's
        ASSERT_TRUE(first.IsWorking());
        const std::filesystem::path named = c.make();

        UndoHistory history;
        history.Start(doc);
        AddSquare(0, 0, 5);
        history.OnDrawingModified(doc);
        EXPECT_FALSE(history.IsWorking());
        EXPECT_FALSE(history.CanUndo());
        EXPECT_EQ(history.UsersSlot(), named);
        EXPECT_EQ(history.StatusText(),
                  "Undo and Redo are off: " + named.string() +
                      " is a link to another place, which Cutrix writes no snapshot through and leaves as "
                      "it is; remove the link, then a new or opened drawing turns them on again");
        EXPECT_TRUE(history.SetAside().empty()) << "nothing is moved while a link stands";
        EXPECT_EQ(std::filesystem::file_size(outside / "thesis.txt"), 706u);
        std::vector<std::string> inDocs;
        for (const auto& entry : std::filesystem::directory_iterator(outside / "docs")) {
            inDocs.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(inDocs, std::vector<std::string>{"3.tmp"});
        EXPECT_EQ(std::filesystem::file_size(outside / "docs" / "3.tmp"), 16u);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(named)));
        std::filesystem::remove(named);
    }
    std::filesystem::remove_all(outside);
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::remove(file);  // a slot may share its file with others: a new file, not new bytes in it
    std::ofstream(file, std::ios::binary) << text;
}

// The copies kept aside in the folder of slots, by name.
std::vector<std::string> CopiesKeptAside() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(CUndoStore::Folder())) {
        if (entry.path().filename().string().find(".unrecognised") != std::string::npos) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::ranges::sort(names);
    return names;
}

// A start of the program: the program folder's record read again, and the history started.
void StartAgain(UndoHistory& history, CCutrixDoc& doc) {
    platform::KeepOwnFilesOf(platform::ProgramFolder(), platform::SeedFolders());
    history.Start(doc);
}

// Undo and Redo stayed off for good after a crash or a damaged record of the program's files: the
// program's own snapshots were no longer known for its own, and every start said so again. Now the next
// start keeps aside what it does not know, names it once, and the history works; the start after that
// says nothing. A damaged first line of the record costs none of the entries after it.
TEST_F(ShellDocumentFixture, UndoComesBackAfterACrashOrADamagedRecord) {
    const std::filesystem::path record = platform::ProgramFolder() / "OwnFiles";
    const auto cutMidLine = [&] {
        const std::string text = ReadText(record);
        const std::size_t lineStart = text.rfind('\n', text.size() / 2) + 1;
        const std::size_t lineEnd = text.find('\n', lineStart);
        std::filesystem::resize_file(record, lineStart + (lineEnd - lineStart) / 2);
    };
    const auto flipSixteenBits = [&] {
        std::string text = ReadText(record);
        std::mt19937 bits(706);
        for (int flip = 0; flip < 16; ++flip) {
            const std::size_t bit = std::uniform_int_distribution<std::size_t>(0, text.size() * 8 - 1)(bits);
            text[bit / 8] = static_cast<char>(text[bit / 8] ^ (1 << (bit % 8)));
        }
        WriteText(record, text);
    };
    const auto changeFirstLine = [&] {
        std::string text = ReadText(record);
        ASSERT_TRUE(text.starts_with("#digest words64\n"));
        WriteText(record, "#digest bytes64" + text.substr(text.find('\n')));
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        // The copies the next start keeps; nothing for "whichever the damage costs".
        std::optional<std::vector<std::string>> setAside;
        std::string usersBytes = {};  // what a copy kept must hold, when the user put it there
    };
    using Names = std::vector<std::string>;
    // The slots' names with the mark of a copy set aside.
    const auto unrecognised = [](int slot) {
        return CUndoStore::SlotPath(slot).filename().string() + ".unrecognised";
    };
    const Names allThree = {unrecognised(0), unrecognised(1), unrecognised(2)};
    const Case cases[] = {
        {"the record deleted", [&] { std::filesystem::remove(record); }, allThree},
        {"the record emptied", [&] { std::filesystem::resize_file(record, 0); }, allThree},
        {"the record cut mid-line", cutMidLine, std::nullopt},
        {"sixteen bits of the record flipped", flipSixteenBits, std::nullopt},
        {"its first line changed", changeFirstLine, Names{}},
        {"a crash between a slot's rename and its line in the record",
         [&] { WriteText(CUndoStore::SlotPath(0), ReadText(CUndoStore::SlotPath(1)) + "newer"); },
         Names{unrecognised(0)}},
        {"the user's file over a slot the program wrote",
         [&] { WriteText(CUndoStore::SlotPath(7), "the user's own"); }, Names{unrecognised(7)},
         "the user's own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(CUndoStore::Folder());
        manager->DeleteAll();
        UndoHistory first;
        StartAgain(first, doc);
        AddSquare(0, 0, 5);
        first.OnDrawingModified(doc);
        AddSquare(10, 0, 5);
        first.OnDrawingModified(doc);  // slots 0 and 1 of their own, 2 to 20 the starting drawing
        ASSERT_TRUE(first.IsWorking());
        c.damage();

        UndoHistory next;
        StartAgain(next, doc);
        ASSERT_TRUE(next.IsWorking()) << next.StatusText();
        std::vector<std::string> setAside;
        for (const std::filesystem::path& copy : next.SetAside()) {
            setAside.push_back(copy.filename().string());
            EXPECT_NE(next.StatusText().find(copy.filename().string()), std::string::npos)
                << next.StatusText();
            EXPECT_EQ(copy.parent_path(), CUndoStore::Folder());
            EXPECT_TRUE(std::filesystem::is_regular_file(copy)) << copy;
        }
        std::ranges::sort(setAside);
        EXPECT_EQ(setAside, CopiesKeptAside());
        EXPECT_EQ(next.StatusText().empty(), setAside.empty()) << next.StatusText();
        if (c.setAside) {
            EXPECT_EQ(setAside, *c.setAside);
        }
        if (!c.usersBytes.empty()) {
            ASSERT_EQ(setAside.size(), 1u);
            EXPECT_EQ(ReadText(CUndoStore::Folder() / setAside.front()), c.usersBytes);
        }
        const std::vector<double> before = ElementLefts();
        AddSquare(20, 0, 5);
        next.OnDrawingModified(doc);
        ASSERT_TRUE(next.Undo(doc));
        EXPECT_EQ(ElementLefts(), before);

        UndoHistory after;
        StartAgain(after, doc);
        EXPECT_TRUE(after.IsWorking());
        EXPECT_EQ(after.StatusText(), "");
        EXPECT_EQ(CopiesKeptAside(), setAside) << "the copies stay, and none is added";
        for (const std::string& copy : setAside) {
            std::filesystem::remove(CUndoStore::Folder() / copy);
        }
    }
}

// Every start after a damaged record kept what it found in the slots' places under a name of its own,
// and nothing ever removed a copy: a record damaged before each start filled temp/ with up to twenty-one
// copies a start, for ever. Now a start that keeps copies removes the program's copies of all but the
// three newest starts that kept any, and its status text says how many it removed; a file of the user's
// named like a copy, and a copy the user wrote over, stay and count for no start.
TEST_F(ShellDocumentFixture, DamagedStartsKeepTheCopiesOfTheNewestThreeStartsAndTheUsersLookAlikes) {
    const std::filesystem::path record = platform::ProgramFolder() / "OwnFiles";
    // The record's lines of the undo slots, each with a letter in its size: damage, naming nothing.
    const auto garbleTheSlotsLines = [&] {
        std::istringstream lines(ReadText(record));
        std::string text;
        for (std::string line; std::getline(lines, line);) {
            const std::size_t tab = line.find('\t');
            const std::string path = line.substr(0, tab);
            if (tab != std::string::npos && path.starts_with("temp/") &&
                program_folder::IsAnyUndoSlotName(path.substr(5))) {
                line[tab + 1] = 'z';
            }
            text += line + '\n';
        }
        WriteText(record, text);
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"a crash between the newest snapshot's rename and its line",
         [] { WriteText(CUndoStore::SlotPath(0), ReadText(CUndoStore::SlotPath(0)) + "newer"); }},
        {"the record's lines of the slots garbled", garbleTheSlotsLines},
    };
    constexpr int kStarts = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(CUndoStore::Folder());
        manager->DeleteAll();
        UndoHistory history;
        StartAgain(history, doc);
        const std::filesystem::path usersLookAlike = CUndoStore::SlotPath(0).string() + ".unrecognised-7";
        WriteText(usersLookAlike, "the user's own");
        std::vector<std::filesystem::path> usersOwn = {usersLookAlike};
        // The program's copies by the start that kept them, oldest first.
        std::deque<std::vector<std::filesystem::path>> ownByStart;
        for (int start = 1; start <= kStarts; ++start) {
            SCOPED_TRACE(start);
            // A session of none to two changes, so that a start finds one to three snapshots of its own.
            for (int change = 0; change < start % 3; ++change) {
                AddSquare(10.0 * start + change, 0, 5);
                history.OnDrawingModified(doc);
            }
            c.damage();
            history = UndoHistory();
            StartAgain(history, doc);
            ASSERT_TRUE(history.IsWorking()) << history.StatusText();
            ASSERT_FALSE(history.SetAside().empty()) << "every damaged start keeps a copy";
            ownByStart.push_back(history.SetAside());
            std::size_t removed = 0;
            for (; ownByStart.size() > CUndoStore::kKeptSetAsideStarts; ownByStart.pop_front()) {
                removed += ownByStart.front().size();
            }
            std::set<std::string> expected;
            for (const std::filesystem::path& copy : usersOwn) {
                expected.insert(copy.filename().string());
            }
            for (const std::vector<std::filesystem::path>& copies : ownByStart) {
                for (const std::filesystem::path& copy : copies) {
                    expected.insert(copy.filename().string());
                }
            }
            EXPECT_EQ(CopiesKeptAside(), std::vector<std::string>(expected.begin(), expected.end()));
            std::string names;
            for (const std::filesystem::path& copy : history.SetAside()) {
                names += (names.empty() ? "" : ", ") + copy.filename().string();
            }
            const std::string told = "Undo and Redo start afresh; unknown files kept as " + names + " in " +
                                     CUndoStore::Folder().string();
            EXPECT_EQ(history.StatusText(),
                      removed == 0 ? told
                                   : told + "; " + std::to_string(removed) +
                                         " older copies removed (the copies of the last 3 starts that kept "
                                         "any stay)");
            if (start == 2) {
                // The user writes over a copy of the program's: from then on it is theirs, and a start
                // none of whose copies is the program's any more is no start whose copies are kept.
                WriteText(history.SetAside().front(), "the user's own, over a copy");
                usersOwn.push_back(history.SetAside().front());
                std::erase(ownByStart.back(), usersOwn.back());
                if (ownByStart.back().empty()) {
                    ownByStart.pop_back();
                }
            }
        }
        EXPECT_EQ(ReadText(usersLookAlike), "the user's own");
        EXPECT_EQ(ReadText(usersOwn.back()), "the user's own, over a copy");
    }
}

// A link put in a slot's place while the history runs stops the history at the next change, which
// would have renamed a snapshot over it; the link and its file stay.
TEST_F(UndoStoreTest, ALinkInASlotsPlaceMidwayStopsTheHistoryAndStays) {
    Change();
    const std::filesystem::path thesis = TempHome() / "thesis.txt";
    std::ofstream(thesis) << "the thesis";
    std::filesystem::remove(CUndoStore::SlotPath(2));
    std::filesystem::create_symlink(thesis, CUndoStore::SlotPath(2));
    Change();
    EXPECT_FALSE(history.IsWorking());
    EXPECT_TRUE(std::filesystem::is_symlink(CUndoStore::SlotPath(2)));
    std::ifstream kept(thesis);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the thesis");
}

}  // namespace
