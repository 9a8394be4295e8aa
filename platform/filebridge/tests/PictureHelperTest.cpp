#include "PictureHelper.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>

#include "DngTestWriter.h"
#include "Filebridge.h"
#include "ImportTestSupport.h"
#include "MagickPictureReader.h"
#include "MissingTool.h"
#include "PictureReader.h"
#include "RawPictureReader.h"

namespace filebridge::testing {
namespace {

using namespace std::chrono_literals;

// The damaged camera raw file kept in the fuzz corpus: its directory makes LibRaw read far outside its
// own tables.
std::string DamagedRawFile() {
    return ReadFile(std::string(FILEBRIDGE_RAW_CORPUS) + "/ifd-reading-beyond-the-decoders-tables.dng");
}

class PictureHelperTest : public ::testing::Test {
  protected:
    ~PictureHelperTest() override {
        SetPictureHelper(PictureDecoder::kRaw, std::nullopt);
        SetPictureHelper(PictureDecoder::kMagick, std::nullopt);
    }

    // A shell script standing in for a decoder's helper.
    std::string Script(const std::string& name, const std::string& body) const {
        const std::string path = folder_.Write(name, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0700);
        return path;
    }

    // A helper that reads the request and answers with these bytes.
    std::string Answering(const std::string& name, const std::string& answer) const {
        return Script(name, "cat > /dev/null\nexec cat " + folder_.Write(name + ".answer", answer));
    }

    // Imports the file as the program does, into a list that already holds a record: the list must come
    // back as it was, and the reason is returned.
    static std::string RefusalOf(const std::string& path) {
        CDbList<CFileDraw*> records;
        CFilePoint earlier;
        records.AddTail(&earlier);
        EXPECT_EQ(_file_ImportFile(path.c_str(), 1, 1016.0, 1.0, nullptr, 0, 0, 0, &records), 1);
        EXPECT_EQ(records.GetCount(), 1);
        return _file_LastImportFailure();
    }

    ScratchFolder folder_;
};

// The camera raw file of 269 bytes that took the whole program down with the user's drawing: under each
// raw extension it is refused with a reason, and the same program imports a sound file after it.
TEST_F(PictureHelperTest, ARawFileThatCrashesTheDecoderIsRefusedAndTheProgramGoesOn) {
    const std::string damaged = DamagedRawFile();
    ASSERT_EQ(damaged.size(), 269u);
    for (const char* name : {"damaged.dng", "damaged.nef", "damaged.cr2"}) {
        SCOPED_TRACE(name);
        const std::string reason = RefusalOf(folder_.Write(name, damaged));
        EXPECT_EQ(reason.rfind(std::string(name) + ": unreadable camera raw file: ", 0), 0u) << reason;
    }
    const ImportOutcome sound =
        ImportPath(folder_.Write("sound.dng", DngWriter::Bytes(0x0800, 0x8000)), TestOptions());
    EXPECT_TRUE(sound.Succeeded()) << sound.failure;
    EXPECT_NE(OnlyBitmap(sound), nullptr);
}

// A JBIG picture whose header asks libjbig for petabytes: the library aborts the process it runs in.
TEST_F(PictureHelperTest, AJbigPictureThatAbortsItsDecoderIsRefusedAndTheProgramGoesOn) {
    if (!CanDecodeMagickFormat("JBIG")) {
        CUTRIX_SKIP_WITHOUT_TOOL() << "this ImageMagick reads no JBIG";
    }
    const std::string damaged(
        "\0\0\xFF\0\0\xFF\0\0\xFF\0\0\xFF\0\0\xFF\x02\x08\0\x03\x1C\xF9\xFF\x02\x80\xFF\x02\xFF\x02", 28);
    const std::string reason = RefusalOf(folder_.Write("damaged.jbg", damaged));
    EXPECT_EQ(reason.rfind("damaged.jbg: unreadable picture: ", 0), 0u) << reason;
    const std::string tga("\0\0\x02\0\0\0\0\0\0\0\0\0\x01\0\x01\0\x18\0\x10\x20\x30", 21);
    const ImportOutcome sound = ImportPath(folder_.Write("sound.tga", tga), TestOptions());
    EXPECT_TRUE(sound.Succeeded()) << sound.failure;
}

// Whatever becomes of a decoder's helper, the file is refused with the reason, nothing reaches the
// caller's list, the import returns soon after the helper's time, and no process is left behind.
TEST_F(PictureHelperTest, AFailingDecoderRefusesTheFileAndAddsNothing) {
    const std::string pidFile = folder_.File("helper.pid");
    const std::string rows(18, '\x40');
    const std::string picture = exchange::RgbPictureHead(3, 2) + rows;
    struct Case {
        const char* name;
        std::string program;
        const char* reason;
    };
    const Case cases[] = {
        {"crashes", Script("crash", "cat > /dev/null; kill -SEGV $$"), "stopped by signal 11"},
        {"aborts", Script("abort", "cat > /dev/null; kill -ABRT $$"), "stopped by signal 6"},
        {"is killed", Script("killed", "kill -KILL $$"), "stopped by signal 9"},
        {"hangs", Script("hang", "echo $$ > " + pidFile + "\nexec sleep 60"), "did not finish in time"},
        {"hangs after closing its output",
         Script("mute", "echo $$ > " + pidFile + "\nexec sleep 60 > /dev/null < /dev/null"),
         "did not finish in time"},
        {"takes more memory than its bound",
         Script("hog", "cat > /dev/null; x=$(head -c 40000000 /dev/zero | tr '\\0' x); echo ${#x}"),
         "the decoder failed on it"},
        {"is missing", folder_.File("no-such-helper"), "cannot be started"},
        {"answers garbage", Answering("garbage", "not an answer"), "answer garbled"},
        {"answers a picture cut by one byte",
         Answering("cut",
                   exchange::PictureAnswerHead(picture.size()) + picture.substr(0, picture.size() - 1)),
         "answer cut short"},
        {"answers a picture whose rows are short",
         Answering("short",
                   exchange::PictureAnswerHead(picture.size() - 1) + picture.substr(0, picture.size() - 1)),
         "picture cut short"},
        {"answers a picture larger than asked for",
         Answering("large", exchange::PictureAnswerHead(8) + exchange::RgbPictureHead(100000, 100000)),
         "picture of 100000 x 100000 pixels is larger than the import limit"},
    };
    const std::string file = folder_.Write("photo.nef", DngWriter::Bytes(0x0800, 0x8000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(pidFile);
        SetPictureHelper(PictureDecoder::kRaw, PictureHelper{c.program, 500ms, 16u << 20});
        const auto started = std::chrono::steady_clock::now();
        const std::string reason = RefusalOf(file);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
        EXPECT_EQ(reason.rfind("photo.nef: unreadable camera raw file: ", 0), 0u) << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        if (std::filesystem::exists(pidFile)) {
            const pid_t pid = std::stoi(ReadFile(pidFile));
            EXPECT_EQ(::kill(pid, 0), -1) << "the helper still runs or was not reaped";
            EXPECT_EQ(errno, ESRCH);
        }
    }
}

// ImageMagick's road fails the same way, in its own words.
TEST_F(PictureHelperTest, AFailingImageMagickHelperRefusesThePicture) {
    const std::pair<const char*, std::string> cases[] = {
        {"stopped by signal 11", Script("crash", "cat > /dev/null; kill -SEGV $$")},
        {"did not finish in time", Script("hang", "exec sleep 60")},
        {"answer garbled", Answering("garbage", "not an answer")},
    };
    const std::string file = folder_.Write("picture.pcx", std::string(200, '\x0A'));
    for (const auto& [reason, program] : cases) {
        SCOPED_TRACE(reason);
        SetPictureHelper(PictureDecoder::kMagick, PictureHelper{program, 500ms});
        const std::string refusal = RefusalOf(file);
        EXPECT_EQ(refusal.rfind("picture.pcx: unreadable picture: ", 0), 0u) << refusal;
        EXPECT_NE(refusal.find(reason), std::string::npos) << refusal;
    }
}

// The memory bound holds in the helper: one that needs more than it is given fails, and the same one
// given enough succeeds. The hog takes a second alone and many on a crowded machine: its time bound is
// no part of this test.
TEST_F(PictureHelperTest, AHelperBeyondItsMemoryBoundFails) {
    const std::string hog = Script("hog", "x=$(head -c 40000000 /dev/zero | tr '\\0' x); echo ${#x}");
    constexpr auto kAmpleTime = 120s;
    std::string failure;
    EXPECT_FALSE(RunHelper(hog, "", {kAmpleTime, 1024, 16u << 20}, failure).has_value());
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(failure.find("did not finish in time"), std::string::npos) << failure;
    const std::optional<std::string> output = RunHelper(hog, "", {kAmpleTime, 1024, 1u << 30}, failure);
    ASSERT_TRUE(output.has_value()) << failure;
    EXPECT_EQ(*output, "40000000\n");

    // The real decoder, bounded below what a picture of 1200 x 900 needs, refuses it.
    SetPictureHelper(PictureDecoder::kRaw,
                     PictureHelper{InstalledPictureHelper(PictureDecoder::kRaw).program, 60s, 12u << 20});
    const std::string large = folder_.Write("large.dng", DngWriter::Bytes(0x0800, 0x8000, 1200, 900));
    const ImportOutcome bounded = ImportPath(large, TestOptions());
    EXPECT_FALSE(bounded.Succeeded());
    EXPECT_TRUE(bounded.records.empty());
    // It was called an "unreadable camera raw file": it is refused for memory, with its size and what
    // developing it takes, two bytes a photosite for the sensor's values, eight and three a pixel.
    EXPECT_EQ(bounded.pictureRefusal, PictureRefusal::BeyondMemory(1200, 900, 1200 * 900 * (2 + 8 + 3)));
    EXPECT_EQ(
        bounded.failure,
        "large.dng: picture of 1200 x 900 pixels needs 14 MB of memory to import, more than the program "
        "can have");
    SetPictureHelper(PictureDecoder::kRaw, std::nullopt);
    const ImportOutcome unbounded = ImportPath(large, TestOptions());
    ASSERT_TRUE(unbounded.Succeeded()) << unbounded.failure;
    const CFileDib* dib = OnlyBitmap(unbounded);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->dib.View()->Width(), 1200);
}

// A picture beyond the limit of its road was refused by the decoders' helpers with a bare "picture larger
// than the import limit": every road now refuses it as the program's own picture reader does, with the
// picture's size and the limit, so that the user learns how far to shrink it.
TEST_F(PictureHelperTest, EveryDecoderRefusesAPictureBeyondItsLimitWithItsSizeAndTheLimit) {
    constexpr std::int64_t kLimit = 100;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    // An uncompressed 24-bit TGA of 40 x 30, stored from its top row.
    std::string tga("\0\0\x02\0\0\0\0\0\0\0\0\0\x28\0\x1E\0\x18\x20", 18);
    tga += std::string(40 * 30 * 3, '\x40');
    struct Case {
        const char* road;
        std::function<bool(DrawingCollector&)> read;
        std::int64_t width, height;
    };
    const Case cases[] = {
        {"the program's own reader",
         [&](DrawingCollector& out) { return ReadPicture(png.toStdString(), out, kLimit); }, 40, 30},
        {"ImageMagick's helper",
         [&](DrawingCollector& out) { return ReadMagickPicture(tga, "TGA", out, kLimit); }, 40, 30},
        {"the camera raw helper",
         [](DrawingCollector& out) { return ReadRawPicture(DngWriter::Bytes(0x0800, 0x8000), out, kLimit); },
         DngWriter::kWidth, DngWriter::kHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        DrawingCollector out;
        EXPECT_FALSE(c.read(out));
        EXPECT_EQ(out.PictureRefused(), PictureRefusal::BeyondLimit(c.width, c.height, kLimit));
        EXPECT_EQ(out.Failure(), "picture of " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                                     " pixels is larger than the import limit of 100 pixels");
        EXPECT_TRUE(out.TakeRecords().empty());
    }
}

TEST_F(PictureHelperTest, TheInstalledDecodersLieBesideTheLibrary) {
    for (const PictureDecoder decoder : {PictureDecoder::kRaw, PictureDecoder::kMagick}) {
        const PictureHelper helper = InstalledPictureHelper(decoder);
        EXPECT_TRUE(std::filesystem::exists(helper.program)) << helper.program;
    }
}

}  // namespace
}  // namespace filebridge::testing
