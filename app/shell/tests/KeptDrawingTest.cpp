// The drawing kept for the next start: ended by a signal with changes not saved, the program lost the
// drawing without a word, and after a kill or a crash its undo snapshots were cleared by the next start
// before anyone looked at them. Each run here is a start of its own: a drawing manager, a document, a
// history and a run's name and lock of its own over the one program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "KeptDrawing.h"
#include "OwnFilesKeeper.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "RunFiles.h"
#include "ShellDocumentFixture.h"
#include "TempHome.h"
#include "UndoStore.h"

using cutrix::testing::TempHome;

namespace {

std::string NextRunName() {
    static int runs = 0;
    return "test-" + std::to_string(++runs);
}

// One run of the program: what its start found, and its drawing. Destroyed, it ends unseen, as a kill
// ends it: its files stay and its lock goes.
struct ProgramRun {
    ProgramRun() { KeptDrawing::FollowUnsavedChanges(doc); }

    // The start: the program folder's record read, the kept drawings looked for, then the history
    // started, as the main window starts it.
    std::vector<KeptDrawing::Offer> Start() {
        platform::KeepOwnFilesOf(platform::ProgramFolder(), platform::SeedFolders());
        std::vector<KeptDrawing::Offer> offers = KeptDrawing::FindAtStart();
        history.Start(doc);
        return offers;
    }
    // A change as the view reports it: a square whose left edge tells it apart.
    void Change(double left) {
        AddSquareTo(*manager, left, 0, 5);
        history.OnDrawingModified(doc);
    }
    std::vector<double> Lefts() const { return ElementLeftsOf(*manager); }
    // The drawing of the offer opened, as read back; the offer's files are gone after it.
    std::vector<double> Opened(const KeptDrawing::Offer& offer) {
        EXPECT_TRUE(KeptDrawing::Open(doc, history, offer, messages));
        return Lefts();
    }

    ScopedRun run{NextRunName()};
    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    CCutrixDoc doc{*manager};
    UndoHistory history;
    platform::RecordingMessageSink messages;
};

// The drawing's vector layer of the colour; null when none is.
CCadLayer* VectorLayerOf(const CCadMgr& manager, std::uint32_t color) {
    for (auto* node = manager.layerList.head->next; node != manager.layerList.head; node = node->next) {
        const LayerCommonParams& params = node->value->commonParams;
        if (params.COM_Type == CCadLayer::kVectorLayer && params.COM_Color == color) {
            return node->value;
        }
    }
    return nullptr;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file below the program folder, by its path inside it, with its bytes.
using FolderState = std::map<std::filesystem::path, std::string>;

// Documents (".lcx" in the folder itself) are the user's, left as they are.
bool IsDocument(const std::filesystem::path& inside) {
    return !inside.has_parent_path() && inside.extension() == ".lcx";
}

FolderState StateOf(const std::filesystem::path& folder) {
    FolderState state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && !IsDocument(entry.path().lexically_relative(folder))) {
            state[entry.path().lexically_relative(folder)] = Bytes(entry.path());
        }
    }
    return state;
}

void Restore(const std::filesystem::path& folder, const FolderState& state) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!IsDocument(entry.path().lexically_relative(folder))) {
            std::filesystem::remove_all(entry.path());
        }
    }
    for (const auto& [inside, bytes] : state) {
        std::filesystem::create_directories((folder / inside).parent_path());
        WriteBytes(folder / inside, bytes);
    }
}

// The copies kept aside of the file in its folder, with their bytes.
std::vector<std::string> CopiesAsideOf(const std::filesystem::path& file) {
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        if (program_folder::IsDamagedCopyOf(entry.path().filename().string(), file.filename().string())) {
            copies.push_back(Bytes(entry.path()));
        }
    }
    return copies;
}

std::filesystem::path Notice() {
    return platform::ProgramFolder() / program_folder::kDamagedNoticeFile;
}

class KeptDrawingTest : public ShellDocumentFixture {};

// Ended by a signal, the run writes its drawing whole; the next start offers it, and what opens is the
// drawing as it was, under its document's name, with its changes still to be saved.
TEST_F(KeptDrawingTest, ADrawingKeptAtAnEndComesBackWholeAsTheDrawingOfItsDocument) {
    struct Case {
        const char* name;
        std::filesystem::path document;  // where the drawing was saved before its changes; empty: never
    };
    const Case cases[] = {
        {"a saved document", TempHome() / "parts.lcx"},
        {"a drawing never saved", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ProgramRun ended;
            EXPECT_TRUE(ended.Start().empty());
            ended.Change(10);
            if (!c.document.empty()) {
                ASSERT_TRUE(ended.doc.SaveDocument(c.document));
            }
            ended.Change(20);
            ended.Change(30);
            ASSERT_TRUE(KeptDrawing::Keep(ended.doc));
        }
        {
            ProgramRun next;
            const std::vector<KeptDrawing::Offer> offers = next.Start();
            ASSERT_EQ(offers.size(), 1u);
            EXPECT_EQ(offers[0].document, c.document);
            EXPECT_TRUE(offers[0].whole);
            EXPECT_EQ(next.Opened(offers[0]), (std::vector<double>{10, 20, 30}));
            EXPECT_EQ(next.doc.GetPathName(), c.document);
            EXPECT_EQ(next.doc.GetTitle(), c.document.filename().string());
            EXPECT_TRUE(next.doc.IsModified());
            EXPECT_FALSE(std::filesystem::exists(offers[0].run.Kept()));
        }
        // Opened, the drawing is kept as any drawing with changes is: the start after an unseen end of
        // this run offers it again.
        ProgramRun after;
        const std::vector<KeptDrawing::Offer> again = after.Start();
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].document, c.document);
        KeptDrawing::LetGo(again[0]);
        EXPECT_TRUE(ProgramRun().Start().empty());
    }
}

// Killed, crashed or without power, the run writes nothing more: the next start offers the drawing the
// run showed from its snapshots, and only when the run left changes nobody saw to.
TEST_F(KeptDrawingTest, AfterAnEndTheProgramCouldNotSeeTheNextStartOffersTheDrawingOfTheLastChange) {
    struct Case {
        const char* name;
        void (*afterTheChanges)(ProgramRun& run);
        bool offered;
    };
    const Case cases[] = {
        {"changes not saved", [](ProgramRun&) {}, true},
        {"changes saved",
         [](ProgramRun& run) { ASSERT_TRUE(run.doc.SaveDocument(TempHome() / "saved.lcx")); }, false},
        {"the close's question answered", [](ProgramRun&) { KeptDrawing::ForgetUnsaved(); }, false},
        {"changes given up for a new drawing", [](ProgramRun& run) { run.doc.ResetToNew(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ProgramRun killed;
            killed.Start();
            killed.Change(10);
            killed.Change(20);
            c.afterTheChanges(killed);
        }
        ProgramRun next;
        const std::vector<KeptDrawing::Offer> offers = next.Start();
        ASSERT_EQ(offers.size(), c.offered ? 1u : 0u);
        if (offers.empty()) {
            continue;
        }
        EXPECT_EQ(next.Lefts(), std::vector<double>{});  // nothing in the drawing until it is opened
        EXPECT_EQ(next.Opened(offers[0]), (std::vector<double>{10, 20}));
        EXPECT_EQ(next.doc.GetTitle(), "");
        EXPECT_TRUE(next.doc.IsModified());
        next.doc.SetModifiedFlag(false);  // seen to: nothing left for the next case's start
    }
}

// The offer brought back the newest snapshot whatever the operator had undone: three squares, pasted
// twice, Undo twice, a kill, and the next start opened nine squares, which a save wrote into the user's
// document. The place in the history is kept with the snapshots, and the drawing offered is the one that
// was on the screen.
TEST_F(KeptDrawingTest, TheDrawingOfferedAfterAKillIsTheOneOnTheScreenNotAStepTheOperatorUndid) {
    struct Case {
        const char* name;
        int undos;
        int redos;
        std::vector<double> changedAfter;  // changes made after the Undo and Redo steps
        std::vector<double> shown;
    };
    const Case cases[] = {
        {"no step undone", 0, 0, {}, {10, 20, 30}},
        {"two steps undone", 2, 0, {}, {10}},
        {"every step undone", 3, 0, {}, {}},
        {"two undone and one redone", 2, 1, {}, {10, 20}},
        {"one undone, then a change", 1, 0, {40}, {10, 20, 40}},
        {"two undone, one redone, then a change", 2, 1, {50}, {10, 20, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ProgramRun killed;
            killed.Start();
            for (const double left : {10.0, 20.0, 30.0}) {
                killed.Change(left);
            }
            for (int step = 0; step < c.undos; ++step) {
                ASSERT_TRUE(killed.history.Undo(killed.doc));
            }
            for (int step = 0; step < c.redos; ++step) {
                ASSERT_TRUE(killed.history.Redo(killed.doc));
            }
            for (const double left : c.changedAfter) {
                killed.Change(left);
            }
            ASSERT_EQ(killed.Lefts(), c.shown);
        }
        ProgramRun next;
        const std::vector<KeptDrawing::Offer> offers = next.Start();
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(next.Opened(offers[0]), c.shown);
        EXPECT_TRUE(next.doc.IsModified());
        next.doc.SetModifiedFlag(false);  // seen to: nothing left for the next case's start
    }
}

// Snapshots hold elements alone, so a kill used to bring the drawing back on the layers of the next start:
// a job recovered so cut with the parameters of the last clean end. The layers and the drawing settings
// of the last change come back with it, and the start that finds it keeps its own until it is opened.
TEST_F(KeptDrawingTest, AfterAnEndTheProgramCouldNotSeeTheDrawingComesBackWithTheLayersOfTheLastChange) {
    const int slot = 1;
    const std::uint32_t color = CCadMgr::kSlotColors[slot];
    {
        ProgramRun killed;
        killed.Start();
        killed.Change(10);
        AddSquareTo(*killed.manager, 40, 0, 5, color);
        killed.history.OnDrawingModified(killed.doc);
        // As the layer dialog commits: the layer, then the tables, told as one change of the drawing.
        CCadLayer* layer = VectorLayerOf(*killed.manager, color);
        ASSERT_NE(layer, nullptr);
        layer->commonParams.COM_Speed = 37.5;
        killed.manager->CopyLayersToTables();
        killed.manager->gridStep = 12.0;
        killed.history.OnDrawingModified(killed.doc);
    }
    ProgramRun next;
    const std::vector<KeptDrawing::Offer> offers = next.Start();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(next.manager->vectorLayerTable[slot].commonParams.COM_Speed,
              CCadVectorLayer().commonParams.COM_Speed);
    EXPECT_EQ(next.manager->gridStep, CadMgrSettings().gridStep);
    EXPECT_EQ(next.Opened(offers[0]), (std::vector<double>{10, 40}));
    const CCadLayer* layer = VectorLayerOf(*next.manager, color);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->commonParams.COM_Speed, 37.5);
    EXPECT_EQ(next.manager->vectorLayerTable[slot].commonParams.COM_Speed, 37.5);
    EXPECT_EQ(next.manager->gridStep, 12.0);
}

// A file under the kept drawing's name that is no drawing (the user's, or one a disk error cut) is never
// written over nor dropped: its bytes are kept aside and told, and nothing is offered in its place when
// nothing else holds a drawing.
TEST_F(KeptDrawingTest, AFileUnderTheKeptDrawingsNameThatIsNoDrawingIsKeptAsideAndTold) {
    const std::string usersBytes = "the user's own notes";
    const std::filesystem::path file = RunFiles::Before().Kept();
    WriteBytes(file, usersBytes);
    {
        ProgramRun ended;
        EXPECT_TRUE(ended.Start().empty());
        ended.Change(10);
        ASSERT_TRUE(KeptDrawing::Keep(ended.doc));
        EXPECT_EQ(Bytes(file), "");  // the run keeps its own
    }
    EXPECT_EQ(CopiesAsideOf(file), std::vector<std::string>{usersBytes});
    EXPECT_NE(Bytes(Notice()).find(file.filename().string()), std::string::npos);
}

// Two logins of one user each have a run of their own: the second's start offered the first's drawing
// while the first still ran, its No removed the first's note, and at the end the kept drawing held the
// second's. A start now leaves a run that lives alone, and two runs that end together both keep theirs.
TEST_F(KeptDrawingTest, TwoRunsOnOneProgramFolderKeepEachTheirOwnDrawing) {
    std::string firstsNote;
    {
        ProgramRun first;
        EXPECT_TRUE(first.Start().empty());
        first.Change(10);
        first.Change(20);
        firstsNote = Bytes(KeptDrawing::NoteFile());
        ASSERT_FALSE(firstsNote.empty());
        const std::filesystem::path firstsNoteFile = KeptDrawing::NoteFile();
        {
            ProgramRun second;  // the first still runs: its lock is held
            EXPECT_TRUE(second.Start().empty()) << "the second start offered the drawing of a run that lives";
            EXPECT_EQ(Bytes(firstsNoteFile), firstsNote);
            second.Change(30);
            ASSERT_TRUE(KeptDrawing::Keep(second.doc));  // ended by a signal
        }
        EXPECT_EQ(Bytes(firstsNoteFile), firstsNote);
    }
    ProgramRun next;
    std::vector<KeptDrawing::Offer> offers = next.Start();
    ASSERT_EQ(offers.size(), 2u);
    std::vector<std::vector<double>> drawings;
    for (const KeptDrawing::Offer& offer : offers) {
        CCadMgr shown;
        CCutrixDoc doc(shown);
        UndoHistory history;
        platform::RecordingMessageSink messages;
        ASSERT_TRUE(KeptDrawing::Open(doc, history, offer, messages));
        drawings.push_back(ElementLeftsOf(shown));
    }
    std::ranges::sort(drawings);
    EXPECT_EQ(drawings, (std::vector<std::vector<double>>{{10, 20}, {30}}));
}

// A drawing the build before kept under the names of its time is offered once.
TEST_F(KeptDrawingTest, ADrawingKeptUnderTheNamesOfTheBuildBeforeIsOfferedOnce) {
    {
        ProgramRun killed;
        killed.Start();
        killed.Change(10);
        killed.Change(20);
        // The names the build before wrote, through the program's writer, as it wrote them.
        const RunFiles before = RunFiles::Before();
        for (int index = 0; index <= CUndoStore::kLastSlot; ++index) {
            ASSERT_TRUE(
                platform::WriteFileAtomically(before.Slot(index), Bytes(CUndoStore::SlotPath(index))));
        }
        ASSERT_TRUE(platform::WriteFileAtomically(before.Note(), std::string_view("\n")));
        ASSERT_TRUE(platform::WriteFileAtomically(before.Layers(), Bytes(CUndoStore::LayersPath())));
        KeptDrawing::ForgetUnsaved();  // only the build before's are left to offer
    }
    {
        ProgramRun next;
        const std::vector<KeptDrawing::Offer> offers = next.Start();
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_TRUE(offers[0].run.IsBefore());
        EXPECT_EQ(next.Opened(offers[0]), (std::vector<double>{10, 20}));
        next.doc.SetModifiedFlag(false);
    }
    EXPECT_TRUE(ProgramRun().Start().empty());
}

// How a file was damaged: cut to a length, a byte changed, or emptied.
struct Damage {
    std::string name;
    void (*apply)(const std::filesystem::path& file, std::size_t at);
    std::size_t at;
};

// The places a file is damaged at: every one of a note; of a larger file (the record of some 7 KB, a kept
// drawing of some 150 KB, most of it the layer tables), each of its first and last 24 bytes, where a
// header and a last line or element end stand, and 24 spread evenly between, each case being a start
// that reads and opens the whole drawing.
std::vector<std::size_t> PlacesIn(std::size_t size) {
    constexpr std::size_t kEveryPlaceUpTo = 256;
    constexpr std::size_t kAtEachEnd = 24;
    constexpr std::size_t kBetween = 24;
    std::vector<std::size_t> places;
    for (std::size_t at = 0; at < size; ++at) {
        if (size <= kEveryPlaceUpTo || at < kAtEachEnd || at + kAtEachEnd >= size ||
            (at - kAtEachEnd) % ((size - 2 * kAtEachEnd) / kBetween + 1) == 0) {
            places.push_back(at);
        }
    }
    return places;
}

std::vector<Damage> EveryDamageOf(std::size_t size) {
    std::vector<Damage> damages = {
        {"emptied", [](const std::filesystem::path& file, std::size_t) { WriteBytes(file, ""); }, 0}};
    const std::vector<std::size_t> places = PlacesIn(size);
    for (const std::size_t at : places) {
        if (at == 0) {
            continue;
        }
        damages.push_back({"cut to " + std::to_string(at) + " bytes",
                           [](const std::filesystem::path& file, std::size_t length) {
                               std::filesystem::resize_file(file, length);
                           },
                           at});
    }
    for (const std::size_t at : places) {
        damages.push_back({"byte " + std::to_string(at) + " changed",
                           [](const std::filesystem::path& file, std::size_t place) {
                               std::string bytes = Bytes(file);
                               bytes[place] = static_cast<char>(bytes[place] ^ 0x5a);
                               WriteBytes(file, bytes);
                           },
                           at});
    }
    return damages;
}

// A damaged note of unsaved changes, a damaged kept drawing or a damaged record of the program's files
// lost the drawing without a word, and the start wrote an empty slot over the snapshot that held it.
// Whatever the damage, the drawing on the screen is offered (under its document's name, or under none
// when the name cannot be read, never another), or its loss is told with the damaged bytes kept; and the
// ended run's snapshot stays as it was while its offer is due.
TEST_F(KeptDrawingTest, ADamagedNoteKeptDrawingOrRecordNeverLosesTheDrawingUnseen) {
    struct Case {
        const char* name;
        bool keptWhole;  // ended by a signal, which writes the drawing whole
        std::filesystem::path (*damaged)(const RunFiles& run);
    };
    const Case cases[] = {
        {"the note of unsaved changes after a kill", false, [](const RunFiles& run) { return run.Note(); }},
        {"the kept drawing after a logout", true, [](const RunFiles& run) { return run.Kept(); }},
        {"the record of the program's files after a kill", false,
         [](const RunFiles&) { return platform::ProgramFile(program_folder::kOwnFilesRecord); }},
    };
    const std::filesystem::path document = TempHome() / "parts.lcx";
    const std::filesystem::path record = platform::ProgramFile(program_folder::kOwnFilesRecord);
    const std::vector<double> shown = {10, 20};
    const FolderState empty = StateOf(platform::ProgramFolder());
    for (const Case& c : cases) {
        Restore(platform::ProgramFolder(), empty);
        std::optional<RunFiles> ended;
        {
            ProgramRun run;
            run.Start();
            run.Change(10);
            ASSERT_TRUE(run.doc.SaveDocument(document));
            run.Change(20);
            run.Change(30);
            ASSERT_TRUE(run.history.Undo(run.doc));
            ASSERT_EQ(run.Lefts(), shown);
            if (c.keptWhole) {
                ASSERT_TRUE(KeptDrawing::Keep(run.doc));
            }
            ended = ThisRun();
        }
        const std::filesystem::path damaged = c.damaged(*ended);
        const std::filesystem::path shownSlot = ended->Slot(1);
        const std::string snapshot = Bytes(shownSlot);
        const FolderState whole = StateOf(platform::ProgramFolder());
        const std::string original = Bytes(damaged);
        ASSERT_FALSE(original.empty());
        int offered = 0;
        int told = 0;
        for (const Damage& damage : EveryDamageOf(original.size())) {
            SCOPED_TRACE(std::string(c.name) + ", " + damage.name);
            Restore(platform::ProgramFolder(), whole);
            damage.apply(damaged, damage.at);
            const std::string damagedBytes = Bytes(damaged);
            ProgramRun next;
            const std::vector<KeptDrawing::Offer> offers = next.Start();
            EXPECT_EQ(Bytes(shownSlot), snapshot) << "the snapshot of the drawing shown was written over";
            // A note or kept drawing that is not as the program wrote it is told, its bytes kept; the
            // record's own damage is the record's to tell.
            if (offers.empty() || damaged != record) {
                EXPECT_NE(Bytes(Notice()).find(damaged.filename().string()), std::string::npos)
                    << "the damage was not told";
                const std::vector<std::string> copies = CopiesAsideOf(damaged);
                EXPECT_NE(std::ranges::find(copies, damagedBytes), copies.end()) << "its bytes were not kept";
            }
            if (offers.empty()) {
                ++told;
                continue;
            }
            ++offered;
            ASSERT_EQ(offers.size(), 1u);
            EXPECT_TRUE(offers[0].document == document || offers[0].document.empty())
                << "offered as the drawing of " << offers[0].document;
            EXPECT_EQ(next.Opened(offers[0]), shown);
        }
        std::printf("%s: %d damaged forms offered, %d told\n", c.name, offered, told);
    }
}

}  // namespace
