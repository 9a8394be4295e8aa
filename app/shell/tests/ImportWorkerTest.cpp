#include "ImportWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ElementBuilders.h"
#include "Progress.h"

namespace {

constexpr std::uint32_t kColourKey = 0x00FF00;

std::unique_ptr<CCadElement> Named(std::unique_ptr<CCadElement> element, std::string name,
                                   std::uint32_t colour = 0) {
    element->name = std::move(name);
    element->color = colour;
    return element;
}

std::unique_ptr<CCadElement> Picture(const char* name, int bitsPerPixel) {
    auto picture = MakeBitmap(8, 4, {0, 0});
    picture->dib = *platform::DibBlock::CreateBlank(8, 4, bitsPerPixel);
    return Named(std::move(picture), name, 0x123456);
}

// An element as the cases expect it: "name curve colour open|closed segments" or "name picture colour
// bits".
std::string Summary(const CCadElement* element) {
    std::string text = element->name;
    if (element->typeCode == kCurveElement) {
        const auto* curve = static_cast<const CCadCurve*>(element);
        return text + " curve " + std::to_string(curve->color) +
               (curve->closed != 0 ? " closed " : " open ") + std::to_string(curve->pathList.GetCount());
    }
    if (element->typeCode == kBitmapElement) {
        const auto* picture = static_cast<const CCadBitmap*>(element);
        return text + " picture " + std::to_string(picture->color) + " " +
               std::to_string(picture->GetBitCount());
    }
    return text + " point";
}

struct WorkerCase {
    const char* name;
    std::function<void(CDbList<CCadElement*>&)> fill;
    double combineTolerance;
    std::vector<std::string> expected;  // the staging list afterwards
    double storedTolerance;
};

const std::string kGreen = std::to_string(kColourKey);

const WorkerCase kCases[] = {
    {"a lone 24-bit picture becomes 8-bit in the colour key",
     [](auto& list) { list.AddTail(Picture("p", 24).release()); },
     0.1,
     {"p picture " + kGreen + " 8"},
     0.1},
    {"a lone 1-bit picture keeps its depth",
     [](auto& list) { list.AddTail(Picture("p", 1).release()); },
     0.1,
     {"p picture " + kGreen + " 1"},
     0.1},
    {"lines of one colour 0.05 mm apart join",
     [](auto& list) {
         list.AddTail(Named(MakeCurve({{0, 0}, {10, 0}}), "a").release());
         list.AddTail(Named(MakeCurve({{10.05, 0}, {20, 5}}), "b").release());
     },
     0.1,
     {"a curve 0 open 2"},
     0.1},
    {"lines of two colours stay apart",
     [](auto& list) {
         list.AddTail(Named(MakeCurve({{0, 0}, {10, 0}}), "a", 0).release());
         list.AddTail(Named(MakeCurve({{10.05, 0}, {20, 5}}), "b", 255).release());
     },
     0.1,
     {"a curve 0 open 1", "b curve 255 open 1"},
     0.1},
    {"a combine tolerance of 5 is used and kept as 3",
     [](auto& list) {
         list.AddTail(Named(MakeCurve({{0, 0}, {10, 0}}), "a").release());
         list.AddTail(Named(MakeCurve({{12.5, 0}, {20, 5}}), "b").release());
     },
     5.0,
     {"a curve 0 open 2"},
     3.0},
    {"a negative combine tolerance becomes 0",
     [](auto& list) {
         list.AddTail(Named(MakeCurve({{0, 0}, {10, 0}}), "a").release());
         list.AddTail(Named(MakeCurve({{10.05, 0}, {20, 5}}), "b").release());
     },
     -1.0,
     {"a curve 0 open 1", "b curve 0 open 1"},
     0.0},
    {"a damaged combine tolerance (NaN) becomes 0",
     [](auto& list) {
         list.AddTail(Named(MakeCurve({{0, 0}, {10, 0}}), "a").release());
         list.AddTail(Named(MakeCurve({{10, 0}, {20, 5}}), "b").release());
     },
     std::nan(""),
     {"a curve 0 open 2"},
     0.0},
    {"a curve of zero-length segments disappears",
     [](auto& list) {
         list.AddTail(Named(MakeCurve({{3, 3}, {3, 3}, {3, 3}}), "z").release());
         list.AddTail(Named(MakeCurve({{0, 0}, {10, 0}}), "a").release());
     },
     0.1,
     {"a curve 0 open 1"},
     0.1},
    // Nothing is left empty: the picture is prepared all the same.
    {"a picture among curves that all stay becomes 8-bit in the colour key",
     [](auto& list) {
         list.AddTail(Named(MakeSquare({50, 50}, 5), "s").release());
         list.AddTail(Picture("q", 24).release());
         list.AddTail(Named(MakeCurve({{0, 0}, {10, 0}}), "a").release());
     },
     0.1,
     {"a curve 0 open 1", "s curve 0 closed 4", "q picture " + kGreen + " 8"},
     0.1},
    // Still-open curves, then those closed by joining, then what was set aside, in its former order:
    //   s closed square, q picture, u open, a + b close into a triangle, t point.
    {"the list ends ordered open, closed by joining, set aside",
     [](auto& list) {
         list.AddTail(Named(MakeSquare({50, 50}, 5), "s").release());
         list.AddTail(Picture("q", 8).release());
         list.AddTail(Named(MakeCurve({{0, 0}, {10, 0}, {5, 8}}), "a").release());
         list.AddTail(Named(MakeCurve({{-20, 0}, {-30, 0}}), "u").release());
         list.AddTail(Named(MakePoint(1, 1), "t").release());
         list.AddTail(Named(MakeCurve({{5.05, 8}, {0, 0.05}}), "b").release());
     },
     0.1,
     {"u curve 0 open 1", "a curve 0 closed 4", "s curve 0 closed 4", "q picture " + kGreen + " 8",
      "t point"},
     0.1},
};

TEST(ImportWorkerTest, Cases) {
    for (const WorkerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CImportStaging staging;
        c.fill(staging.elements);
        FileParaSettings settings;
        settings.autoClose = 0;  // so that joining alone closes curves
        settings.combineErrorMm = c.combineTolerance;
        ImportWorkerJob job{&staging, &settings, kColourKey};
        ASSERT_TRUE(RunImportWorkerAndWait(job));
        std::vector<std::string> summaries;
        for (CCadElement* element : Elements(staging.elements)) {
            summaries.push_back(Summary(element));
        }
        EXPECT_EQ(summaries, c.expected);
        EXPECT_EQ(settings.combineErrorMm, c.storedTolerance);
        EXPECT_EQ(ImportDone.load(), 1);
    }
}

TEST(ImportWorkerTest, AnEmptyOrMissingListEndsDoneAtOnce) {
    FileParaSettings settings;
    CImportStaging empty;
    for (CImportStaging* staging : {&empty, static_cast<CImportStaging*>(nullptr)}) {
        ImportWorkerJob job{staging, &settings, kColourKey};
        ImportDone = 0;
        EXPECT_EQ(ImportWorker(job), 0);
        EXPECT_EQ(ImportDone.load(), 1);
        EXPECT_EQ(ProgressRatio.load(), 1.0);
    }
}

TEST(ImportWorkerTest, ACurveThatClosesItselfGoesBehindTheOpenOnes) {
    CImportStaging staging;
    staging.elements.AddTail(MakeCurve({{0, 0}, {10, 0}, {10, 10}, {0.05, 0}}).release());
    staging.elements.AddTail(MakeCurve({{40, 0}, {50, 0}}).release());
    FileParaSettings settings;
    settings.closeErrorMm = 0.1;
    ImportWorkerJob job{&staging, &settings, kColourKey};
    ImportWorker(job);
    const std::vector<CCadElement*> elements = Elements(staging.elements);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(static_cast<CCadCurve*>(elements[0])->closed, 0);
    EXPECT_EQ(static_cast<CCadCurve*>(elements[1])->closed, 1);
}

// With closing on, a curve is closed with the closing tolerance both as it comes in and once more after
// it has grown by joining: here each piece is too open alone, but the joined chain's ends lie 0.5 apart.
TEST(ImportWorkerTest, AJoinedChainWhoseEndsMeetIsClosedAfterTheJoin) {
    CImportStaging staging;
    staging.elements.AddTail(Named(MakeCurve({{0, 0}, {10, 0}, {10, 10}}), "a").release());
    staging.elements.AddTail(Named(MakeCurve({{40, 0}, {50, 0}}), "far").release());
    staging.elements.AddTail(Named(MakeCurve({{10.05, 10}, {0, 10}, {0, 0.5}}), "b").release());
    staging.elements.AddTail(Named(MakeCurve({{60, 0}, {70, 0}, {60.5, 0}}), "self").release());
    FileParaSettings settings;
    settings.closeErrorMm = 1.0;
    settings.combineErrorMm = 0.1;
    ImportWorkerJob job{&staging, &settings, kColourKey};
    ASSERT_TRUE(RunImportWorkerAndWait(job));
    std::vector<std::string> summaries;
    for (CCadElement* element : Elements(staging.elements)) {
        summaries.push_back(Summary(element));
    }
    EXPECT_EQ(summaries, (std::vector<std::string>{"a curve 0 closed 5", "far curve 0 open 1",
                                                   "self curve 0 closed 3"}));
}

// A drawing as an import leaves it, seeded: open and nearly closed polylines, Bezier outlines, curves
// with zero-length segments inside and curves of nothing else, among pictures and points.
void FillMixedDrawing(CDbList<CCadElement*>& list, int curveCount) {
    std::mt19937 random(20261212);
    std::uniform_real_distribution<double> coordinate(0.0, 200.0), step(-3.0, 3.0), gap(0.0, 0.2);
    for (int index = 0; index < curveCount; ++index) {
        const std::string name = "e" + std::to_string(index);
        const SDPoint start{coordinate(random), coordinate(random)};
        auto curve = std::make_unique<CCadCurve>();
        curve->color = static_cast<std::uint32_t>(index % 3);
        SDPoint at = start;
        const int segments = 1 + index % 5;
        for (int segment = 0; segment < segments; ++segment) {
            const SDPoint next{at.x + step(random), at.y + step(random)};
            if (index % 4 == 1) {
                curve->pathList.AddTail(cutrix::testing::Bezier(at, {at.x + 1, at.y}, {next.x, next.y - 1}, next));
            } else {
                curve->pathList.AddTail(cutrix::testing::Line(at, next));
            }
            if (index % 6 == 2) {
                curve->pathList.AddTail(cutrix::testing::Line(next, next));
            }
            at = next;
        }
        if (index % 3 == 0) {  // ends within the closing tolerance, or a little beyond it
            curve->pathList.AddTail(cutrix::testing::Line(at, {start.x + gap(random), start.y}));
        }
        if (index % 11 == 5) {
            curve->pathList.RemoveAll();
            curve->pathList.AddTail(cutrix::testing::Line(start, start));
        }
        list.AddTail(Named(std::move(curve), name, static_cast<std::uint32_t>(index % 3)).release());
        if (index % 97 == 0) {
            list.AddTail(Picture(("p" + name).c_str(), 24).release());
        }
        if (index % 89 == 0) {
            list.AddTail(Named(MakePoint(start.x, start.y), "t" + name).release());
        }
    }
}

void AppendBits(std::string& text, SDPoint point) {
    text += ' ' + std::to_string(std::bit_cast<std::uint64_t>(point.x)) + ',' +
            std::to_string(std::bit_cast<std::uint64_t>(point.y));
}

// Every element in order with its box, and a curve's closed flag and segments, bit for bit.
std::vector<std::string> ExactDump(const CDbList<CCadElement*>& list) {
    std::vector<std::string> lines;
    for (const CCadElement* element : Elements(list)) {
        std::string line = Summary(element);
        AppendBits(line, {element->rect.x1, element->rect.y1});
        AppendBits(line, {element->rect.x2, element->rect.y2});
        if (element->typeCode == kCurveElement) {
            for (const CFileLine& record : static_cast<const CCadCurve*>(element)->pathList) {
                line += " | " + std::to_string(record.type) + ' ' + std::to_string(record.startJoint) + ' ' +
                        std::to_string(record.endJoint);
                for (SDPoint point : {record.start, record.ctrl1, record.ctrl2, record.end}) {
                    AppendBits(line, point);
                }
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> CleanedWithThreads(int curveCount, unsigned threads, bool combine) {
    CImportStaging staging;
    FillMixedDrawing(staging.elements, curveCount);
    FileParaSettings settings;
    settings.autoClose = 1;
    settings.closeErrorMm = 0.1;
    settings.combineLines = combine ? 1 : 0;
    settings.combineErrorMm = 0.5;
    ImportWorkerJob job{&staging, &settings, kColourKey};
    job.cleaningThreads = threads;
    EXPECT_TRUE(RunImportWorkerAndWait(job));
    return ExactDump(staging.elements);
}

// The curves are cleaned in runs on several threads; the staging list afterwards must not depend on how
// many, nor on runs shorter than the thread count.
TEST(ImportWorkerTest, CleaningOnSeveralThreadsGivesWhatOneThreadGives) {
    struct ThreadCase {
        int curveCount;
        unsigned threads;
        bool combine;
    };
    const ThreadCase cases[] = {
        {2000, 2, false}, {2000, 7, false}, {6000, 0, true}, {5, 16, false}, {1, 3, true},
    };
    for (const ThreadCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.curveCount) + " curves on " + std::to_string(c.threads) + " threads" +
                     (c.combine ? ", joined" : ""));
        const std::vector<std::string> alone = CleanedWithThreads(c.curveCount, 1, c.combine);
        const std::vector<std::string> shared = CleanedWithThreads(c.curveCount, c.threads, c.combine);
        ASSERT_FALSE(alone.empty());
        ASSERT_EQ(shared.size(), alone.size());
        const auto [differs, expected] = std::ranges::mismatch(shared, alone);
        if (differs != shared.end()) {
            ADD_FAILURE() << "element " << differs - shared.begin() << "\n  got " << *differs << "\n  expected "
                          << *expected;
        }
    }
}

}  // namespace
