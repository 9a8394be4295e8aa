// A drawing that holds a coordinate that is not a number is never written: the save and the job output
// refuse it with a message and the earlier file stays whole; a rotation that would make one is refused
// before it changes the drawing, so the next save writes the same file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>

#include "AtomicFile.h"
#include "DataProcessDlg.h"
#include "RecordingOwnerWindow.h"
#include "ShellDocumentFixture.h"
#include "TempHome.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    return platform::ReadWholeFile(file).value_or(std::vector<std::uint8_t>());
}

// The first node of the curve made not a number, as a transform that overflowed left every point.
void SpoilFirstNode(CCadCurve& curve) {
    curve.pathList.head->next->value.start.x = kNaN;
}

class NonFiniteDrawingTest : public ShellDocumentFixture {
  protected:
    void SetUp() override {
        ShellDocumentFixture::SetUp();
        manager->SetOwnerHwnd(&owner);
    }
    const std::filesystem::path file = cutrix::testing::TempHome() / "sign.lcx";
    platform::RecordingOwnerWindow owner;
};

// A save of a drawing with a NaN point reported success over the earlier file, which then could not be
// opened again. It is refused; the user is told why; the earlier file is whole.
TEST_F(NonFiniteDrawingTest, SaveOfADrawingWithANaNPointIsRefusedAndTheEarlierFileStaysWhole) {
    CCadCurve* square = AddSquare(10, 10, 20);
    AddSquare(40, 10, 5);
    ASSERT_TRUE(doc.SaveDocument(file));
    const std::vector<std::uint8_t> earlier = Bytes(file);
    ASSERT_FALSE(earlier.empty());

    SpoilFirstNode(*square);
    EXPECT_FALSE(doc.SaveDocument(file));
    EXPECT_FALSE(doc.WriteDocumentTo(file));
    EXPECT_EQ(Bytes(file), earlier);
    EXPECT_EQ(doc.WriteFailureText(), GetLangText("CadMgr", CCadMgr::kNotFiniteKey));
    EXPECT_NE(doc.WriteFailureText(), SaveFailedText());

    const std::filesystem::path other = cutrix::testing::TempHome() / "other.lcx";
    EXPECT_FALSE(doc.SaveDocument(other));
    EXPECT_FALSE(std::filesystem::exists(other));
}

// Rotating by 1e308 degrees turned every selected point into NaN and the next save wrote them. The
// rotation is refused, the drawing unchanged, and the next save writes the very same file.
TEST_F(NonFiniteDrawingTest, RotationBy1e308DegreesIsRefusedAndTheSavedFileIsUnchanged) {
    AddSquare(10, 10, 20);
    AddSquare(40, 10, 5);
    ASSERT_TRUE(doc.SaveDocument(file));
    const std::vector<std::uint8_t> earlier = Bytes(file);
    manager->SelectAll();
    owner.Clear();

    manager->RotateSelection(1e308 * std::numbers::pi / 180.0);

    EXPECT_TRUE(manager->DrawingIsFinite());
    ASSERT_EQ(owner.Shown().size(), 1u);
    EXPECT_EQ(owner.Shown()[0].text, GetLangText("CadMgr", CCadMgr::kOutOfRangeKey));
    ASSERT_TRUE(doc.SaveDocument(file));
    EXPECT_EQ(Bytes(file), earlier);
}

// The job output of a drawing with a NaN point would move the head nowhere: it is refused before the
// writer starts, with the message, and the earlier job file stays whole.
class NonFiniteJobTest : public ::testing::Test {
  protected:
    NonFiniteJobTest() {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        theCadMgr.DeleteAll();
        theCadMgr.SetOwnerHwnd(&owner);
    }
    ~NonFiniteJobTest() override {
        theCadMgr.DeleteAll();
        theCadMgr.SetOwnerHwnd(nullptr);
    }
    CCadCurve* AddSquare(double x, double y, double size) { return AddSquareTo(theCadMgr, x, y, size); }
    int WriteJob() {
        CDataProcessDlg processing;
        processing.filePath = jobFile.string();
        return processing.DoModal();
    }
    const std::filesystem::path jobFile = cutrix::testing::TempHome() / "sign.zint";
    platform::RecordingOwnerWindow owner;
};

TEST_F(NonFiniteJobTest, JobOutputOfADrawingWithANaNPointIsRefusedAndTheEarlierJobStaysWhole) {
    CCadCurve* square = AddSquare(10, 10, 20);
    ASSERT_EQ(WriteJob(), platform::kResultOk);
    const std::vector<std::uint8_t> earlier = Bytes(jobFile);
    ASSERT_FALSE(earlier.empty());
    owner.Clear();

    SpoilFirstNode(*square);
    EXPECT_EQ(WriteJob(), platform::kResultCancel);
    EXPECT_EQ(Bytes(jobFile), earlier);
    ASSERT_EQ(owner.Shown().size(), 1u);
    EXPECT_EQ(owner.Shown()[0].text, GetLangText("CadMgr", CCadMgr::kNotFiniteKey));
}

}  // namespace
