#include "ArrayCopyRules.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>

#include "CadMgrFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define ARRAY_COPY_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARRAY_COPY_TEST_ASAN 1
#endif
#endif
#ifdef ARRAY_COPY_TEST_ASAN
// The sanitizer's allocator hooks (its allocator_interface header, which not every compiler ships).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
}
#else
#include <malloc.h>
#endif

namespace {

using namespace dialogs::edit;

// The most the heap grew above where it stood when the watch started: every allocation is counted
// through the sanitizer's hooks, so a grid built first and freed again shows as well. Without the
// sanitizer, the heap in use when the watch ends.
class HeapGrowthWatch {
  public:
    HeapGrowthWatch() {
#ifdef ARRAY_COPY_TEST_ASAN
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
        EXPECT_TRUE(installed);
        live_ = 0;
        peak_ = 0;
        watching_ = true;
#else
        start_ = static_cast<long long>(mallinfo2().uordblks);
#endif
    }
    ~HeapGrowthWatch() {
        watching_ = false;
    }
    long long PeakGrowthBytes() const {
#ifdef ARRAY_COPY_TEST_ASAN
        return peak_.load();
#else
        return static_cast<long long>(mallinfo2().uordblks) - start_;
#endif
    }

  private:
#ifdef ARRAY_COPY_TEST_ASAN
    static void OnAllocate(const volatile void*, std::size_t size) {
        if (watching_) {
            const long long now = live_ += static_cast<long long>(size);
            long long peak = peak_.load();
            while (now > peak && !peak_.compare_exchange_weak(peak, now)) {
            }
        }
    }
    static void OnFree(const volatile void* block) {
        if (watching_) {
            live_ -= static_cast<long long>(__sanitizer_get_allocated_size(block));
        }
    }
    static inline std::atomic<long long> live_{0};
    static inline std::atomic<long long> peak_{0};
#else
    long long start_ = 0;
#endif
    static inline std::atomic<bool> watching_{false};
};

TEST(ArrayCopyRulesTest, CountsAreBroughtIntoWhatTheCopyTakes) {
    struct Case {
        const char* typed;
        std::uint16_t count;
    };
    // 70000 held in 16 bits would be 4464 copies.
    for (const Case c : {Case{"0", 1}, Case{"-3", 1}, Case{"abc", 1}, Case{"", 1}, Case{"7", 7}, Case{"12x", 12},
                         Case{"65535", 65535}, Case{"70000", 65535}}) {
        EXPECT_EQ(ReadArrayCount(c.typed), c.count) << c.typed;
    }
}

TEST(ArrayCopyRulesTest, SpacingNeverLetsCopiesPassEachOtherAndRoundsToThousandths) {
    struct Case {
        double typedMm;
        double extentMm;
        double spacingMm;
    };
    for (const Case c : {Case{-30, 20, -20.0}, Case{1.23456, 20, 1.235}, Case{-1.2346, 20, -1.235},
                         Case{0.0005, 20, 0.001}, Case{-0.0005, 20, -0.001}, Case{-20, 20, -20.0}, Case{5, 0, 5.0}}) {
        EXPECT_NEAR(ArraySpacing(c.typedMm, c.extentMm), c.spacingMm, 1e-12) << c.typedMm;
    }
}

TEST(ArrayCopyRulesTest, DirectionSetsTheSignsOfTheStepsAndCyclesThroughFour) {
    const CCadRect selection(0, 0, 20, 10, 1);
    struct Case {
        std::uint16_t stored;
        double dx, dy;
        std::uint16_t next;
    };
    for (const Case c : {Case{0, 25, -10, 1}, Case{1, -25, -10, 2}, Case{2, -25, 10, 3}, Case{3, 25, 10, 0},
                         Case{9, 25, 10, 0}}) {
        const ArrayDirection direction = ArrayDirection::FromStored(c.stored);
        const ArraySteps steps = StepsOf(selection, 5, 0, direction);
        EXPECT_DOUBLE_EQ(steps.dx, c.dx) << c.stored;
        EXPECT_DOUBLE_EQ(steps.dy, c.dy) << c.stored;
        EXPECT_EQ(direction.Next().value, c.next);
    }
}

TEST(ArrayCopyRulesTest, FillCountsDivideTheAreaByTheSteps) {
    struct Case {
        double areaX, areaY;
        CCadRect selection;
        double xSpacing, ySpacing;
        std::uint16_t columns, rows;
    };
    const Case cases[] = {
        {100, 100, CCadRect(0, 0, 20, 10, 1), 5, 0, 4, 10},
        {100, 100, CCadRect(0, 0, 0, 10, 1), 0, 0, 10, 10},   // zero column step leaves 10
        {10, 5, CCadRect(0, 0, 20, 10, 1), 0, 0, 1, 1},       // area smaller than the selection
        {1e9, 100, CCadRect(0, 0, 1, 10, 1), 0, 0, 65535, 10},  // more than the copy takes
    };
    for (const Case& c : cases) {
        const ArrayCounts counts = FillCounts(c.areaX, c.areaY, c.selection, c.xSpacing, c.ySpacing);
        EXPECT_EQ(counts.columns, c.columns) << c.areaX;
        EXPECT_EQ(counts.rows, c.rows) << c.areaX;
    }
}

// The fill button proposed 65535 x 65535 copies for any large area; the proposal now stays within the
// cells the selection may have, keeping the grid's shape as well as whole counts allow.
TEST(ArrayCopyRulesTest, FillProposalStaysWithinTheCellsTheSelectionMayHave) {
    struct Case {
        double areaX, areaY;
        std::int64_t mostCells;
        std::uint16_t columns, rows;
    };
    const CCadRect selection(0, 0, 1, 1, 1);
    const Case cases[] = {
        {1e9, 1e9, 90000, 300, 300},
        {1e9, 1e9, 1, 1, 1},
        {1e9, 1e9, 7, 2, 2},       // a square grid stays square
        {1e9, 50, 1000, 1000, 1},  // 65535 x 50 shrunk by one factor: the rows reach one first
        {9, 9, 1000, 9, 9},        // within the bound: as divided
        {1e9, 1e9, 65535LL * 65535, 65535, 65535},
    };
    for (const Case& c : cases) {
        const ArrayCounts counts = FillCounts(c.areaX, c.areaY, selection, 0, 0, c.mostCells);
        EXPECT_EQ(counts.columns, c.columns) << c.areaX << " x " << c.areaY << " within " << c.mostCells;
        EXPECT_EQ(counts.rows, c.rows) << c.areaX << " x " << c.areaY << " within " << c.mostCells;
        EXPECT_LE(static_cast<std::int64_t>(counts.columns) * counts.rows, c.mostCells);
    }
}

// A gap of 1e307 was shown as "inf" and read back as 0; a gap of 1e16 mm was taken. A gap is a length
// within the drawing's range, refused with the range message beyond it.
TEST(ArrayCopyRulesTest, GapsOutsideTheDrawingsRangeAreRefused) {
    struct Case {
        std::optional<double> typed;
        bool taken;
    };
    const Case cases[] = {
        {0.0, true},
        {-20.0, true},
        {kLargestCoordinateMm, true},
        {-kLargestCoordinateMm, true},
        {1e307, false},
        {1e16, false},
        {-1e16, false},
        {kLargestCoordinateMm + 0.001, false},
        {1e308, false},
        {-1e308, false},
        {std::nullopt, false},
    };
    for (const Case& c : cases) {
        const std::optional<dialogkit::FormProblem> problem = CheckArrayGap(1006, c.typed);
        EXPECT_EQ(!problem, c.taken) << c.typed.value_or(-1);
        if (problem) {
            EXPECT_EQ(problem->controlId, 1006);
            EXPECT_EQ(problem->message,
                      c.typed ? dialogkit::kOutOfRangeMessage : dialogkit::kNoNumberMessage);
        }
    }
}

class ArraySelectionTest : public CadMgrFixture {
  protected:
    // A closed polygon of 24 segments, as a letter's outline has, selected alone.
    CCadCurve* SelectPolygon() {
        std::vector<SDPoint> points;
        for (int index = 0; index < 24; ++index) {
            const double angle = 2.0 * std::numbers::pi * index / 24.0;
            points.push_back({5.0 + 5.0 * std::cos(angle), 5.0 + 5.0 * std::sin(angle)});
        }
        CCadCurve* polygon = Add(MakeCurve(points, true));
        manager->AddToSelection(polygon);
        manager->CalcSelectionRect();
        owner.Clear();
        return polygon;
    }
    int ModifiedNotices() const {
        int count = 0;
        for (const platform::PostedMessage& posted : owner.Posted()) {
            count += posted.message == kDrawingModifiedMessage ? 1 : 0;
        }
        return count;
    }
};

// 1000 x 1000 copies of a polygon grew until the process was killed: every copy was built before any
// joined the drawing, and nothing bounded their number. The grid is refused before any copy is made.
TEST_F(ArraySelectionTest, ThousandByThousandCopiesOfAPolygonAreRefusedBeforeTheHeapGrows) {
    SelectPolygon();
    const ArrayCounts counts{1000, 1000};
    const ArraySteps steps = StepsOf(manager->GetSelectionRect(), 1, 1, ArrayDirection{3});
    CCadMgr::ArrayCopyResult result;
    long long growth = 0;
    {
        const HeapGrowthWatch watch;
        result = ArrayCopy(*manager, counts, steps);
        growth = watch.PeakGrowthBytes();
    }
    EXPECT_EQ(result, CCadMgr::ArrayCopyResult::kTooMany);
    EXPECT_LT(growth, 2LL << 20);
    EXPECT_EQ(manager->elementList.GetCount(), 1);
    EXPECT_EQ(ModifiedNotices(), 0);
    // 25 segments' worth a copy: 3000000 / 25 = 120000 copies by their memory, 100000 by their number.
    EXPECT_EQ(manager->MostArrayCells(), 100001);
    EXPECT_EQ(ArrayCopyRefusalText(*manager, counts, result),
              GetLangText("MatrixDlg", "7") + " 999999 / 100000");
}

// Within the bound the grid is made, each copy joining the drawing as it is made, and told once: one
// undo step.
TEST_F(ArraySelectionTest, ThreeHundredByThreeHundredCopiesAreMadeAsOneUndoStep) {
    SelectPolygon();
    const ArraySteps steps = StepsOf(manager->GetSelectionRect(), 1, 1, ArrayDirection{3});
    EXPECT_EQ(ArrayCopy(*manager, {300, 300}, steps), CCadMgr::ArrayCopyResult::kDone);
    EXPECT_EQ(manager->elementList.GetCount(), 300 * 300);
    EXPECT_EQ(ModifiedNotices(), 1);
    EXPECT_TRUE(ArrayCopyRefusalText(*manager, {300, 300}, CCadMgr::ArrayCopyResult::kDone).empty());
    const CCadRect grid = manager->GetSelectionRect();
    EXPECT_NEAR(grid.x2 - grid.x1, 10.0, 1e-9);  // the selection is still the source alone
    CCadRect all;
    manager->GetDataRect(all);
    EXPECT_NEAR(std::fabs(all.x2 - all.x1), 299 * 11.0 + 10.0, 1e-6);
}

// Copies whose far cells would leave the drawing's range are refused whole, before any is made.
TEST_F(ArraySelectionTest, GridReachingPastTheDrawingsRangeIsRefusedWhole) {
    SelectPolygon();
    EXPECT_EQ(ArrayCopy(*manager, {3, 1}, {kLargestCoordinateMm, 0}), CCadMgr::ArrayCopyResult::kOutOfRange);
    EXPECT_EQ(manager->elementList.GetCount(), 1);
    EXPECT_EQ(ModifiedNotices(), 0);
    EXPECT_EQ(ArrayCopyRefusalText(*manager, {3, 1}, CCadMgr::ArrayCopyResult::kOutOfRange),
              GetLangText("CadMgr", CCadMgr::kOutOfRangeKey));
}

TEST_F(ArraySelectionTest, ArraysLeaveASelectionOfSeveralElements) {
    AddSquare(0, 0, 10);
    manager->SelectAll();
    manager->ArrayCopySelection(2, 1, 15, 0, 0, 0);
    AddSquare(50, 0, 10);
    manager->SelectAll();
    ASSERT_TRUE(PrepareArraySelection(*manager));
    for (CCadElement* element : Selected()) {
        EXPECT_NE(element->typeCode, kArrayElement);
    }
    manager->ClearSelection();
    EXPECT_FALSE(PrepareArraySelection(*manager));
}

}  // namespace
