// The drawing kept for the next start: ended by a signal with changes not saved, the program lost the
// drawing without a word, and after a kill or a crash its undo snapshots were cleared by the next start
// before anyone looked at them. Each run here is a start of its own: a drawing manager, a document and
// a history of its own over the one program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "KeptDrawing.h"
#include "ShellDocumentFixture.h"
#include "TempHome.h"
#include "UndoStore.h"

using cutrix::testing::TempHome;

namespace {

// One run of the program: what its start found, and its drawing.
struct ProgramRun {
    ProgramRun() { KeptDrawing::FollowUnsavedChanges(doc); }

    // The start: the kept drawing looked for, then the history started, as the main window starts it.
    std::optional<KeptDrawing::Offer> Start() {
        std::optional<KeptDrawing::Offer> offer = KeptDrawing::FindAtStart(doc);
        history.Start(doc);
        return offer;
    }
    // A change as the view reports it: a square whose left edge tells it apart.
    void Change(double left) {
        AddSquareTo(*manager, left, 0, 5);
        history.OnDrawingModified(doc);
    }
    std::vector<double> Lefts() const { return ElementLeftsOf(*manager); }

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
            EXPECT_FALSE(ended.Start());
            ended.Change(10);
            if (!c.document.empty()) {
                ASSERT_TRUE(ended.doc.SaveDocument(c.document));
            }
            ended.Change(20);
            ended.Change(30);
            ASSERT_TRUE(KeptDrawing::Keep(ended.doc));
        }
        ProgramRun next;
        const std::optional<KeptDrawing::Offer> offer = next.Start();
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->document, c.document);
        ASSERT_TRUE(KeptDrawing::Open(next.doc, next.history, *offer, next.messages));
        EXPECT_EQ(next.Lefts(), (std::vector<double>{10, 20, 30}));
        EXPECT_EQ(next.doc.GetPathName(), c.document);
        EXPECT_EQ(next.doc.GetTitle(), c.document.filename().string());
        EXPECT_TRUE(next.doc.IsModified());
        EXPECT_FALSE(std::filesystem::exists(KeptDrawing::File()));
        // Opened, the drawing is kept as any drawing with changes is: the start after an unseen end of
        // this run offers it again.
        ProgramRun after;
        const std::optional<KeptDrawing::Offer> again = after.Start();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->document, c.document);
        KeptDrawing::LetGo();
    }
}

// Killed, crashed or without power, the run writes nothing more: the next start takes the drawing of the
// last change from the newest snapshot before the history clears the snapshots, and only when the run
// left changes nobody saw to.
TEST_F(KeptDrawingTest, AfterAnEndTheProgramCouldNotSeeTheNextStartOffersTheDrawingOfTheLastChange) {
    struct Case {
        const char* name;
        void (*afterTheChanges)(ProgramRun& run);
        bool offered;
    };
    const Case cases[] = {
        {"changes not saved", [](ProgramRun&) {}, true},
        {"changes saved",
         [](ProgramRun& run) { ASSERT_TRUE(run.doc.SaveDocument(TempHome() / "saved.lcx")); },
         false},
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
        const std::optional<KeptDrawing::Offer> offer = next.Start();
        ASSERT_EQ(offer.has_value(), c.offered);
        if (!offer) {
            continue;
        }
        EXPECT_EQ(next.Lefts(), std::vector<double>{});  // nothing in the drawing until it is opened
        ASSERT_TRUE(KeptDrawing::Open(next.doc, next.history, *offer, next.messages));
        EXPECT_EQ(next.Lefts(), (std::vector<double>{10, 20}));
        EXPECT_EQ(next.doc.GetTitle(), "");
        EXPECT_TRUE(next.doc.IsModified());
        KeptDrawing::LetGo();
        EXPECT_FALSE(ProgramRun().Start());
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
    const std::optional<KeptDrawing::Offer> offer = next.Start();
    ASSERT_TRUE(offer);
    EXPECT_EQ(next.manager->vectorLayerTable[slot].commonParams.COM_Speed,
              CCadVectorLayer().commonParams.COM_Speed);
    EXPECT_EQ(next.manager->gridStep, CadMgrSettings().gridStep);
    ASSERT_TRUE(KeptDrawing::Open(next.doc, next.history, *offer, next.messages));
    EXPECT_EQ(next.Lefts(), (std::vector<double>{10, 40}));
    const CCadLayer* layer = VectorLayerOf(*next.manager, color);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->commonParams.COM_Speed, 37.5);
    EXPECT_EQ(next.manager->vectorLayerTable[slot].commonParams.COM_Speed, 37.5);
    EXPECT_EQ(next.manager->gridStep, 12.0);
    KeptDrawing::LetGo();
}

// A file of the user's under the kept drawing's name is neither written over, nor offered, nor removed.
TEST_F(KeptDrawingTest, AFileOfTheUsersUnderTheKeptDrawingsNameIsLeftAlone) {
    const std::string usersBytes = "the user's own notes";
    std::ofstream(KeptDrawing::File(), std::ios::binary) << usersBytes;
    {
        ProgramRun ended;
        ended.Start();
        ended.Change(10);
        EXPECT_FALSE(KeptDrawing::Keep(ended.doc));
    }
    EXPECT_FALSE(ProgramRun().Start());
    KeptDrawing::LetGo();
    EXPECT_EQ(Bytes(KeptDrawing::File()), usersBytes);
}

}  // namespace
