#include "helper/PictureExchange.h"

#include <gtest/gtest.h>

#include <string>

#include "DibView.h"
#include "ImportTestSupport.h"
#include "RawPictureReader.h"

namespace filebridge::testing {
namespace {

using exchange::ParseRequest;
using exchange::PictureAnswerHead;
using exchange::RefusalAnswer;
using exchange::Request;
using exchange::RgbPictureHead;

// A raw decoder's answer of a 3 x 2 picture: red, green, blue above black, white, grey.
std::string RgbAnswer() {
    const std::string rows(
        "\xFF\0\0\0\xFF\0\0\0\xFF"
        "\0\0\0\xFF\xFF\xFF\x80\x80\x80",
        18);
    const std::string payload = RgbPictureHead(3, 2) + rows;
    return PictureAnswerHead(payload.size()) + payload;
}

std::string PictureAnswer(const std::string& payload) {
    return PictureAnswerHead(payload.size()) + payload;
}

// A refusal as a helper might send it, unchecked.
std::string RawRefusal(const std::string& reason) {
    std::string answer = PictureAnswer(reason);
    answer[4] = 'N';
    return answer;
}

TEST(PictureExchangeTest, AWholeRawAnswerBecomesTheBitmapRowForRow) {
    DrawingCollector out;
    ASSERT_TRUE(ReadRawAnswer(RgbAnswer(), out, kMaxPicturePixels)) << out.Failure();
    const auto records = out.TakeRecords();
    ASSERT_EQ(records.size(), 1u);
    const auto view = static_cast<const CFileDib&>(*records.front()).dib.View();
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->Layout().bitCount, 24);
    EXPECT_EQ(view->Width(), 3);
    EXPECT_EQ(view->Height(), 2);
    EXPECT_EQ(view->PixelRgb(0, 0), 0xFF0000u);
    EXPECT_EQ(view->PixelRgb(2, 0), 0x0000FFu);
    EXPECT_EQ(view->PixelRgb(1, 1), 0xFFFFFFu);
    EXPECT_EQ(view->PixelRgb(2, 1), 0x808080u);
}

// What comes back from a helper is read as untrusted: anything but a whole answer within its limits is
// refused with a reason and gives nothing.
TEST(PictureExchangeTest, AnAnswerThatIsNotWholeOrBeyondItsLimitsIsRefused) {
    const std::string whole = RgbAnswer();
    std::string unknownKind = whole;
    unknownKind[4] = 'X';
    std::string otherMark = whole;
    otherMark[0] = 'Z';
    struct Case {
        const char* name;
        std::string answer;
        std::int64_t maxPixels;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", kMaxPicturePixels, "unreadable camera raw file: decoder's answer garbled"},
        {"cut inside its head", whole.substr(0, 7), kMaxPicturePixels, "decoder's answer garbled"},
        {"cut by one byte", whole.substr(0, whole.size() - 1), kMaxPicturePixels,
         "answer cut short or overlong"},
        {"one byte too long", whole + "x", kMaxPicturePixels, "answer cut short or overlong"},
        {"of another mark", otherMark, kMaxPicturePixels, "decoder's answer garbled"},
        {"of an unknown kind", unknownKind, kMaxPicturePixels, "decoder's answer garbled"},
        {"a picture over the pixel limit", whole, 5,
         "picture of 3 x 2 pixels is larger than the import limit of 5 pixels"},
        {"a picture of no width", PictureAnswer(RgbPictureHead(0, 2)), kMaxPicturePixels, "picture garbled"},
        {"a picture whose head is cut", PictureAnswer(RgbPictureHead(3, 2).substr(0, 6)), kMaxPicturePixels,
         "picture garbled"},
        {"a picture stating more rows than it holds",
         PictureAnswer(RgbPictureHead(3, 3) + std::string(18, 'x')), kMaxPicturePixels,
         "picture cut short or overlong"},
        {"a picture stating 4 G pixels", PictureAnswer(RgbPictureHead(65536, 65536)), kMaxPicturePixels,
         "picture of 65536 x 65536 pixels is larger than the import limit"},
        {"a refusal with a control character", RawRefusal("a\nb"), kMaxPicturePixels,
         "decoder's answer garbled"},
        {"an empty refusal", RawRefusal(""), kMaxPicturePixels, "decoder's answer garbled"},
        {"an overlong refusal", RawRefusal(std::string(exchange::kMaxReasonBytes + 1, 'r')),
         kMaxPicturePixels, "decoder's answer garbled"},
        {"a refusal for size of a picture of no width",
         exchange::PictureRefusalAnswer(PictureRefusal::BeyondLimit(0, 30, 0)), kMaxPicturePixels,
         "decoder's answer garbled"},
        {"a refusal for memory that needs none",
         exchange::PictureRefusalAnswer(PictureRefusal::BeyondMemory(40, 30, 0)), kMaxPicturePixels,
         "decoder's answer garbled"},
        {"a refusal for size cut by one byte",
         exchange::PictureRefusalAnswer(PictureRefusal::BeyondLimit(40, 30, 0)).substr(0, 36),
         kMaxPicturePixels, "answer cut short or overlong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingCollector out;
        EXPECT_FALSE(ReadRawAnswer(c.answer, out, c.maxPixels));
        EXPECT_TRUE(out.TakeRecords().empty());
        EXPECT_NE(out.Failure().find(c.reason), std::string::npos) << out.Failure();
        EXPECT_EQ(out.Failure().rfind("unreadable camera raw file: ", 0), 0u) << out.Failure();
    }
}

// The decoder's own refusal reaches the user in its words; characters that could not be shown are
// blanked on the helper's side, and an overlong reason is cut to what an answer may hold.
TEST(PictureExchangeTest, TheDecodersRefusalIsPassedOnAsItsReason) {
    const std::pair<std::string, std::string> cases[] = {
        {"picture larger than the import limit", "picture larger than the import limit"},
        {"damaged\tdata\n", "damaged data "},
        {std::string(5000, 'r'), std::string(exchange::kMaxReasonBytes, 'r')},
    };
    for (const auto& [given, shown] : cases) {
        DrawingCollector out;
        EXPECT_FALSE(ReadRawAnswer(RefusalAnswer(given), out, kMaxPicturePixels));
        EXPECT_EQ(out.Failure(), shown);
    }
}

// A decoder's refusal of a picture for its size or the memory it takes comes with its numbers and is
// the program's own refusal of such a picture; the limit told is the one the program asked for.
TEST(PictureExchangeTest, APictureRefusedForItsSizeOrMemoryIsRefusedAsTheProgramRefusesIt) {
    const std::pair<PictureRefusal, PictureRefusal> cases[] = {
        {PictureRefusal::BeyondLimit(40, 30, 7), PictureRefusal::BeyondLimit(40, 30, 100)},
        {PictureRefusal::BeyondMemory(1200, 900, 14040000),
         PictureRefusal::BeyondMemory(1200, 900, 14040000)},
    };
    for (const auto& [answered, refused] : cases) {
        DrawingCollector out;
        EXPECT_FALSE(ReadRawAnswer(exchange::PictureRefusalAnswer(answered), out, 100));
        EXPECT_EQ(out.PictureRefused(), refused);
        EXPECT_EQ(out.Failure(), RefusalReason(refused));
    }
}

// What the program sends is checked by the helper before it decodes anything.
TEST(PictureExchangeTest, TheHelperReadsOnlyAWholeRequestWithinItsLimits) {
    const std::string file = "II*\0 a camera's bytes";
    const std::string whole = exchange::EncodeRequest({"PCX", 4096, file});
    std::string failure;
    const std::optional<Request> read = ParseRequest(whole, kMaxPicturePixels, failure);
    ASSERT_TRUE(read.has_value()) << failure;
    EXPECT_EQ(read->format, "PCX");
    EXPECT_EQ(read->maxPixels, 4096);
    EXPECT_EQ(read->file, file);

    std::string claimsTooMuch = exchange::EncodeRequest({"", 4096, ""});
    claimsTooMuch.replace(claimsTooMuch.size() - 8, 8, std::string("\0\0\0\0\x01\0\0\0", 8));
    const std::pair<const char*, std::string> refused[] = {
        {"empty", ""},
        {"cut by one byte", whole.substr(0, whole.size() - 1)},
        {"one byte too long", whole + "x"},
        {"of another mark", "ZZ" + whole.substr(2)},
        {"naming a format that is no name", exchange::EncodeRequest({"../PCX", 4096, file})},
        {"naming an overlong format", exchange::EncodeRequest({std::string(17, 'A'), 4096, file})},
        {"allowing no pixel", exchange::EncodeRequest({"PCX", 0, file})},
        {"allowing more than the decoder's limit",
         exchange::EncodeRequest({"PCX", kMaxPicturePixels + 1, file})},
        {"stating a file of 4 GB", claimsTooMuch},
    };
    for (const auto& [name, bytes] : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ParseRequest(bytes, kMaxPicturePixels, failure).has_value());
        EXPECT_NE(failure.find("request"), std::string::npos) << failure;
    }
}

}  // namespace
}  // namespace filebridge::testing
