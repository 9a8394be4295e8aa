#include <gtest/gtest.h>

#include <string>

#include "DxfGroupCheck.h"
#include "ImportTestSupport.h"

namespace filebridge::testing {
namespace {

// A cubic spline of four control points in a file of its own; `codeLine` is the line before SPLINE and
// `knots` its declared knot count, with eight knots given.
std::string SplineFile(const std::string& codeLine, const std::string& knots, const std::string& after = "") {
    return "0\nSECTION\n2\nENTITIES\n" + codeLine + "\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n" + knots +
           "\n73\n4\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
           "10\n0\n20\n0\n30\n0\n10\n1\n20\n1\n30\n0\n10\n2\n20\n1\n30\n0\n10\n3\n20\n0\n30\n0\n"
           "0\nENDSEC\n0\nEOF\n" +
           after;
}

ImportOutcome ImportDxf(const std::string& text) {
    return ImportBytes(FileKind::kDxf, text, TestOptions());
}

// The parser reads a code line as strtol does and narrows it to an int: a line that is no number is code
// 0, and starts the entity that follows. The check reads it the same, so a count behind it is checked.
TEST(DxfGroupCheckTest, CodeLineThatIsNoNumberCannotHideACount) {
    for (const char* codeLine : {"X", "SECTI", " 0", "0", "+0", "4294967296", "0 and more"}) {
        SCOPED_TRACE(codeLine);
        const ImportOutcome small = ImportDxf(SplineFile(codeLine, "8"));
        ASSERT_TRUE(small.Succeeded()) << small.failure;
        EXPECT_EQ(small.records.size(), 1u);
        const ImportOutcome large = ImportDxf(SplineFile(codeLine, "50000000"));
        EXPECT_EQ(large.failure, DxfCountRefusal("50000000", "SPLINE"));
    }
}

std::string EntitiesFile(const std::string& entities, const std::string& after = "") {
    return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n" + after;
}

std::string Repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// Group code 9 starts an entity for the parser as 0 does; it parses on after the EOF group; a zero byte
// ends a line for it; and it allocates anew for each count it reads. None of them lets a count through
// that the file cannot hold.
TEST(DxfGroupCheckTest, CountsAreCheckedWhereverTheParserReadsThem) {
    const std::string huge = "72\n50000000\n";
    const std::string comment = "999\n" + std::string(40, 'x') + "\n";
    struct CountCase {
        const char* name;
        std::string text;
        std::string count;
    };
    const CountCase cases[] = {
        {"entity started by code 9", EntitiesFile("9\nSPLINE\n" + huge), "50000000"},
        {"entity after the EOF group", EntitiesFile("", "0\nSPLINE\n" + huge), "50000000"},
        {"entity name ended by a zero byte", EntitiesFile(std::string("0\nSPLINE\0x\n", 11) + huge),
         "50000000"},
        {"counts each held, together not", EntitiesFile("0\nSPLINE\n" + Repeated("72\n10\n", 6), comment),
         "10"},
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(ImportDxf(c.text).failure, DxfCountRefusal(c.count, "SPLINE")) << c.name;
    }
}

// The parser reads at most 1023 bytes of a line; on a longer line its stream fails and it reads nothing
// for ever. Such a file is refused at once.
TEST(DxfGroupCheckTest, LineLongerThanTheParserReadsIsRefusedRatherThanParsedWithoutEnd) {
    const ImportOutcome longest = ImportDxf(SplineFile("0", "8", "999\n" + std::string(1023, 'x') + "\n"));
    EXPECT_TRUE(longest.Succeeded()) << longest.failure;
    const ImportOutcome tooLong = ImportDxf(SplineFile("0", "8", "999\n" + std::string(1023, 'x') + "\r\n"));
    EXPECT_EQ(tooLong.failure, "a line longer than 1023 characters");
}

}  // namespace
}  // namespace filebridge::testing
