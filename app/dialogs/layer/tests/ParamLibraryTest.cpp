// The parameter library file: a new set byte for byte (also on a German desktop), what loading does with
// missing, odd and damaged values, names the file could not carry back, a file that could not be read or
// written, and a library written under a Chinese code page.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QLocale>

#include "AsciiText.h"
#include "AtomicFile.h"
#include "CadBitmapLayer.h"
#include "CadVectorLayer.h"
#include "GbkText.h"
#include "LanguageTexts.h"
#include "LoaderHolder.h"
#include "ParamLibTexts.h"
#include "ParamLibrary.h"
#include "PenZReach.h"
#include "SettingsGlobals.h"
#include "TextStore.h"

namespace {

std::string ReadText(const std::filesystem::path& file) {
    const auto bytes = platform::ReadWholeFile(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The program folder's record as the library uses it: the bytes of each file at the library's last write
// with the encoding word, and that encoding back only while the file still holds exactly those bytes.
class RecordedWrites {
  public:
    ParamLibrary::WrittenEncodingRecord Record() {
        return {[this](const std::filesystem::path& file, ParamLibrary::Encoding encoding) {
                    notes_[file] = {ReadText(file), std::string(ParamLibrary::EncodingWord(encoding))};
                },
                [this](const std::filesystem::path& file) -> std::optional<ParamLibrary::Encoding> {
                    const auto found = notes_.find(file);
                    if (found == notes_.end() || found->second.bytes != ReadText(file)) {
                        return std::nullopt;
                    }
                    return ParamLibrary::EncodingOfWord(found->second.word);
                }};
    }

  private:
    struct Note {
        std::string bytes;
        std::string word;
    };
    std::map<std::filesystem::path, Note> notes_;
};

class ParamLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(std::filesystem::path(file) += ".saving");
        vector.BeginEdit();
        bitmap.BeginEdit();
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    }
    // The library opened afresh over the file, as each opening of the dialog does.
    ParamLibrary& Reopened() {
        library.Open();
        return library;
    }
    void WriteFile(const std::string& text) { ASSERT_TRUE(platform::WriteFileAtomically(file, text)); }
    // A one-set file: the section, then the lines given, each ended by CR LF.
    void WriteSet(const std::string& name, const std::vector<std::string>& lines) {
        std::string text = "[" + name + "]\r\n";
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        WriteFile(text + "\r\n");
    }
    // A one-set file with every key the writer writes for the set's kind and mode (those of a fresh layer
    // saved by the library), the lines given taking the place of their keys or added after them.
    void WriteWholeSet(const std::string& name, const std::vector<std::string>& lines) {
        const auto given = [&lines](const std::string& key) -> std::string {
            for (const std::string& line : lines) {
                if (line.starts_with(key + "=")) {
                    return line.substr(key.size() + 1);
                }
            }
            return {};
        };
        CCadVectorLayer freshVector;
        CCadBitmapLayer freshBitmap;
        freshVector.BeginEdit();
        freshBitmap.BeginEdit();
        const bool bitmapSet =
            given("COM_Type").size() == 3 && platform::EqualIgnoringCase(given("COM_Type"), "Bmp");
        for (std::uint16_t mode = 0; mode < 4; ++mode) {
            if (platform::EqualIgnoringCase(given("COM_WorkType"),
                                            std::vector<std::string>{"Scan", "Cut", "Dot", "Pen"}[mode])) {
                freshVector.editVectorParams.COM_WorkType = mode;
            }
        }
        std::filesystem::remove(file);  // the template alone in the file
        Reopened();
        ASSERT_EQ(
            library.Save("Template", "", bitmapSet ? static_cast<CCadLayer&>(freshBitmap) : freshVector),
            ParamLibrary::Written::Done);
        std::vector<std::string> keyLines;
        const std::string written = ReadText(file);
        std::string_view text = written;
        text.remove_prefix(text.find("\r\n") + 2);  // the header
        while (text.size() > 2) {
            keyLines.emplace_back(text.substr(0, text.find("\r\n")));
            text.remove_prefix(keyLines.back().size() + 2);
        }
        const std::size_t templateLines = keyLines.size();
        for (const std::string& line : lines) {
            const std::string key = line.substr(0, line.find('='));
            const auto templateEnd = keyLines.begin() + static_cast<std::ptrdiff_t>(templateLines);
            const auto held = std::find_if(keyLines.begin(), templateEnd,
                                           [&key](const std::string& k) { return k.starts_with(key + "="); });
            if (held != templateEnd && key != line) {
                *held = line;
            } else {
                keyLines.push_back(line);
            }
        }
        WriteSet(name, keyLines);
    }
    // A vector layer in cut mode with a few values that show the number forms.
    void MakeAcrylicCutLayer() {
        vector.editCommonParams.COM_Speed = 12.5;
        vector.editCommonParams.COM_Pmax1 = 65.5;
        vector.editVectorParams.COM_WorkType = VectorLayerParams::kCut;
    }

    const std::filesystem::path file = GetParamLibPath();
    CLoaderHolder store;
    RecordedWrites record;
    ParamLibrary library{store, file, record.Record()};
    CCadVectorLayer vector;
    CCadBitmapLayer bitmap;
};

TEST_F(ParamLibraryTest, NewCutSetIsTheKnownSectionByteForByte) {
    MakeAcrylicCutLayer();
    ASSERT_EQ(Reopened().Open(), ParamLibrary::Opened::Empty);
    ASSERT_EQ(library.Save("Acrylic 3mm", "fast, clean edge", vector), ParamLibrary::Written::Done);
    EXPECT_EQ(ReadText(file), ReadText(PARAM_LIB_DATA "/acrylic_cut_set.lib"));
}

TEST_F(ParamLibraryTest, NewCutSetIsTheSameOnAGermanDesktop) {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the German locale must be installed";
    QLocale::setDefault(QLocale::German);
    MakeAcrylicCutLayer();
    Reopened();
    ASSERT_EQ(library.Save("Acrylic 3mm", "fast, clean edge", vector), ParamLibrary::Written::Done);
    EXPECT_EQ(ReadText(file), ReadText(PARAM_LIB_DATA "/acrylic_cut_set.lib"));
    // And read back under it: 12.5, not 12.
    CCadVectorLayer other;
    ASSERT_TRUE(Reopened().Load("Acrylic 3mm", other));
    EXPECT_EQ(other.editCommonParams.COM_Speed, 12.5);
}

TEST_F(ParamLibraryTest, BitmapSetHoldsItsFortyTwoKeysAndRefusesAVectorLayer) {
    bitmap.editBitmapParams.Eng_Space = 0.25;
    Reopened();
    ASSERT_EQ(library.Save("Photo", "", bitmap), ParamLibrary::Written::Done);
    const std::string text = ReadText(file);
    EXPECT_EQ(std::count(text.begin(), text.end(), '='), 42);
    EXPECT_NE(text.find("COM_Type=Bmp\r\nCOM_Output="), std::string::npos);
    EXPECT_NE(text.find("COM_WorkType=Scan\r\nEng_OptDirect="), std::string::npos);
    EXPECT_TRUE(text.ends_with("EngCut_OffDelay=0.000000\r\n\r\n"));

    Reopened();
    const VectorLayerParams before = vector.editVectorParams;
    EXPECT_FALSE(library.Load("Photo", vector));
    EXPECT_EQ(vector.editVectorParams, before);
    CCadBitmapLayer other;
    ASSERT_TRUE(library.Load("Photo", other));
    EXPECT_EQ(other.editBitmapParams.Eng_Space, 0.25);
}

// One set of a file, loaded into a fresh layer of the kind the case says, and what it must give.
struct LoadCase {
    const char* what;
    std::vector<std::string> lines;
    bool intoBitmap;
    bool loads;
    std::function<void(const CCadVectorLayer&, const CCadBitmapLayer&)> check;
};

TEST_F(ParamLibraryTest, LoadingTakesEachKeyByItsRule) {
    const std::vector<LoadCase> cases = {
        {"direction keeps its low 16 bits",
         {"COM_WorkType=Cut", "Cut_SewDir=70000"},
         false,
         true,
         [](const CCadVectorLayer& v, const CCadBitmapLayer&) {
             EXPECT_EQ(v.editVectorParams.Cut_SewDir, 4464);
         }},
        {"scan type keeps its low 8 bits",
         {"COM_WorkType=Scan", "Eng_Type=257"},
         false,
         true,
         [](const CCadVectorLayer& v, const CCadBitmapLayer&) { EXPECT_EQ(v.editVectorParams.Eng_Type, 1); }},
        {"bitmap in any letter case",
         {"COM_Type=bMp", "Eng_Invert=YES"},
         true,
         true,
         [](const CCadVectorLayer&, const CCadBitmapLayer& b) {
             EXPECT_EQ(b.editBitmapParams.Eng_Invert, 1);
         }},
        {"bitmap set refuses a vector layer", {"COM_Type=BMP"}, false, false, nullptr},
        {"any other type loads only into a vector layer",
         {"COM_Type=Laser", "COM_Speed=50"},
         true,
         false,
         nullptr},
        {"an unknown mode is cut",
         {"COM_Type=Vector", "COM_WorkType=Engrave", "Cut_OnDelay=7", "Cut_SewWidth=0"},
         false,
         true,
         [](const CCadVectorLayer& v, const CCadBitmapLayer&) {
             EXPECT_EQ(v.editVectorParams.COM_WorkType, VectorLayerParams::kCut);
             EXPECT_EQ(v.editVectorParams.Cut_OnDelay, 7.0);
             EXPECT_EQ(v.editVectorParams.Cut_SewWidth, 0.01);  // the kerf's least width
         }},
        {"flags: only Yes sets them",
         {"COM_Output=1", "COM_Blow=true", "COM_EnZ=yes"},
         false,
         true,
         [](const CCadVectorLayer& v, const CCadBitmapLayer&) {
             EXPECT_EQ(v.editCommonParams.COM_Output, 0);
             EXPECT_EQ(v.editCommonParams.COM_Blow, 0);
             EXPECT_EQ(v.editCommonParams.COM_EnZ, 1);
         }},
        {"mode word in any letter case",
         {"COM_WorkType=dOt", "Dot_Time=2.5", "Dot_EnCenter=Yes"},
         false,
         true,
         [](const CCadVectorLayer& v, const CCadBitmapLayer&) {
             EXPECT_EQ(v.editVectorParams.COM_WorkType, VectorLayerParams::kDot);
             EXPECT_EQ(v.editVectorParams.Dot_Time, 2.5);
             EXPECT_EQ(v.editVectorParams.Dot_EnCenter, 1);
         }},
        {"garbage is held by the entry rules",
         {"COM_Speed=0", "COM_Pmax1=250", "COM_Pmin2=-20", "COM_ZSpeed=-5", "COM_DotInterval=5000",
          "COM_WorkType=Scan", "Eng_Space=0", "Eng_SlopeLen=x", "EngCut_Speed=1e999", "EngCut_OnDelay=99999"},
         false,
         true,
         [](const CCadVectorLayer& v, const CCadBitmapLayer&) {
             EXPECT_EQ(v.editCommonParams.COM_Speed, 0.01);
             EXPECT_EQ(v.editCommonParams.COM_Pmax1, 100.0);
             EXPECT_EQ(v.editCommonParams.COM_Pmin2, 20.0);
             EXPECT_EQ(v.editCommonParams.COM_ZSpeed, 5.0);
             EXPECT_EQ(v.editCommonParams.COM_DotInterval, 1000.0);
             EXPECT_EQ(v.editVectorParams.Eng_Space, 0.001);
             EXPECT_EQ(v.editVectorParams.Eng_SlopeLen, 0.0);
             EXPECT_EQ(v.editVectorParams.EngCut_Speed, 0.01);
             EXPECT_EQ(v.editVectorParams.EngCut_OnDelay, 30000.0);
         }},
        {"dot interval of zero",
         {"COM_WorkType=Dot", "Dot_Space=0"},
         false,
         true,
         [](const CCadVectorLayer& v, const CCadBitmapLayer&) {
             EXPECT_EQ(v.editVectorParams.Dot_Space, 0.0);
         }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWholeSet("Set", c.lines);
        CCadVectorLayer intoVector;
        CCadBitmapLayer intoBitmap;
        CCadLayer& layer = c.intoBitmap ? static_cast<CCadLayer&>(intoBitmap) : intoVector;
        EXPECT_EQ(Reopened().Load("Set", layer), c.loads);
        if (c.check) {
            c.check(intoVector, intoBitmap);
        }
    }
}

// A set's pen Z positions are where the pen moves the Z axis: brought into range they would be other
// positions, so they are taken as stored, and a layer that moves the pen to one off the Z travel is
// refused with its message before any job is written.
TEST_F(ParamLibraryTest, PenZPositionsAreTakenAsStoredAndOneOffTheZTravelIsRefusedBeforeAJob) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    WriteWholeSet(
        "Set", {"COM_EnZ=Yes", "COM_EnZDown=Yes", "COM_ZDownPos=5000", "COM_EnZUp=Yes", "COM_ZUpPos=-12.5"});
    CCadVectorLayer layer;
    ASSERT_TRUE(Reopened().Load("Set", layer));
    EXPECT_EQ(layer.editCommonParams.COM_ZDownPos, 5000.0);
    EXPECT_EQ(layer.editCommonParams.COM_ZUpPos, -12.5);
    layer.CommitEdit();
    CDbList<CCadLayer*> layers;
    layers.AddTail(&layer);
    const motionlink::MachineTravel travel({700.0, 500.0, 1000.0});
    EXPECT_EQ(FirstLayerPenZOffTravel(layers, travel), &layer);
    const std::string refusal = PenZOffTravelText(layer, travel);
    EXPECT_EQ(refusal.rfind("An output layer's pen Z position lies beyond the Z axis's travel", 0), 0u)
        << refusal;
    EXPECT_TRUE(refusal.ends_with("#FFFFFF, 5000, 0 - 1000")) << refusal;
    layer.commonParams.COM_ZDownPos = 1000.0;
    layer.commonParams.COM_ZUpPos = 0.0;
    EXPECT_EQ(FirstLayerPenZOffTravel(layers, travel), nullptr);
}

TEST_F(ParamLibraryTest, CutSetOverwrittenByADotLayerKeepsItsCutLinesAndLoadsAsDot) {
    MakeAcrylicCutLayer();
    vector.editVectorParams.Cut_OnDelay = 12.0;
    Reopened();
    ASSERT_EQ(library.Save("Wood", "", vector), ParamLibrary::Written::Done);
    vector.editVectorParams.COM_WorkType = VectorLayerParams::kDot;
    vector.editVectorParams.Dot_Time = 0.5;
    ASSERT_EQ(library.Save("Wood", "", vector), ParamLibrary::Written::Done);
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("Cut_OnDelay=12.000000"), std::string::npos);
    EXPECT_NE(text.find("COM_WorkType=Dot"), std::string::npos);

    CCadVectorLayer other;
    other.editVectorParams.Cut_OnDelay = 3.0;
    ASSERT_TRUE(Reopened().Load("Wood", other));
    EXPECT_EQ(other.editVectorParams.COM_WorkType, VectorLayerParams::kDot);
    EXPECT_EQ(other.editVectorParams.Dot_Time, 0.5);
    EXPECT_EQ(other.editVectorParams.Cut_OnDelay, 3.0);
}

TEST_F(ParamLibraryTest, NoteWithEqualsAndPenDelaysComeBackWhole) {
    vector.editVectorParams.COM_WorkType = VectorLayerParams::kPen;
    vector.editVectorParams.Pen_DownDelay = 12.5;
    vector.editVectorParams.Pen_UpDelay = 3.0;
    Reopened();
    ASSERT_EQ(library.Save("Plotter", "speed=slow; a=b", vector), ParamLibrary::Written::Done);
    CCadVectorLayer other;
    ASSERT_TRUE(Reopened().Load("Plotter", other));
    EXPECT_EQ(library.Value("Plotter", "Note"), "speed=slow; a=b");
    EXPECT_EQ(other.editVectorParams.COM_WorkType, VectorLayerParams::kPen);
    EXPECT_EQ(other.editVectorParams.Pen_DownDelay, 12.5);
    EXPECT_EQ(other.editVectorParams.Pen_UpDelay, 3.0);
}

TEST_F(ParamLibraryTest, NameDifferingOnlyInCaseReplacesTheListedSetUnderItsSpelling) {
    Reopened();
    ASSERT_EQ(library.Save("Default", "first", vector), ParamLibrary::Written::Done);
    ASSERT_EQ(library.Save("default", "second", vector), ParamLibrary::Written::Done);
    EXPECT_EQ(Reopened().Names(), std::vector<std::string>{"Default"});
    EXPECT_EQ(library.Value("Default", "Note"), "second");
}

TEST_F(ParamLibraryTest, NamesTheFileCannotCarryBackAreRefusedAndNotesAreCleaned) {
    Reopened();
    for (const std::string& name :
         {std::string(), std::string("[x]"), std::string("a]b"), std::string("a[b"),
          std::string("two\nlines"), std::string("cr\rhere"), std::string(1100, 'n')}) {
        EXPECT_EQ(library.Save(name, "", vector), ParamLibrary::Written::RefusedName) << name.size();
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ParamLibrary::CleanNote("line one\r\nline [two]"), "line oneline two");
    EXPECT_EQ(ParamLibrary::CleanNote(std::string(2000, 'x')).size(), 1016u);
    // A cut never splits a character: 'ä' is two bytes.
    std::string umlauts;
    for (int index = 0; index < 600; ++index) {
        umlauts += "ä";
    }
    EXPECT_EQ(ParamLibrary::CleanNote(umlauts).size() % 2, 0u);
    ASSERT_EQ(library.Save("Notes", umlauts + "[x]", vector), ParamLibrary::Written::Done);
    EXPECT_EQ(Reopened().Names(), std::vector<std::string>{"Notes"});
}

TEST_F(ParamLibraryTest, DeletingTheLastOfThreeKeepsTheOthersInOrder) {
    Reopened();
    for (const char* name : {"One", "Two", "Three"}) {
        ASSERT_EQ(library.Save(name, "", vector), ParamLibrary::Written::Done);
    }
    ASSERT_EQ(library.Delete("Three"), ParamLibrary::Written::Done);
    EXPECT_EQ(Reopened().Names(), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(ParamLibraryTest, LibraryThatCouldNotBeReadIsNeverWrittenOver) {
    std::filesystem::create_directories(file);  // present, but no file to read
    EXPECT_EQ(Reopened().Open(), ParamLibrary::Opened::Unreadable);
    EXPECT_FALSE(library.Writable());
    EXPECT_TRUE(library.Names().empty());
    EXPECT_EQ(library.Save("New", "", vector), ParamLibrary::Written::Locked);
    EXPECT_EQ(library.Delete("New"), ParamLibrary::Written::Locked);
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(ParamLibraryTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    Reopened();
    ASSERT_EQ(library.Save("Kept", "", vector), ParamLibrary::Written::Done);
    const std::string before = ReadText(file);
    std::filesystem::create_directories(std::filesystem::path(file) += ".saving");
    EXPECT_EQ(library.Save("Lost", "", vector), ParamLibrary::Written::Failed);
    EXPECT_EQ(ReadText(file), before);
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    EXPECT_EQ(ParamLibSaveFailureText(), "Save parameters lib failure!");
    LanguageIndex = kLanguageSimplifiedChinese;
    WriteDefaultTexts();
    EXPECT_EQ(ParamLibSaveFailureText(), "保存参数库文件失败!");
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
}

TEST_F(ParamLibraryTest, SaveThatWouldOutgrowWhatTheNextOpeningReadsIsRefused) {
    WriteWholeSet("Big", {});
    std::size_t size = std::filesystem::file_size(file);  // the set's own keys
    std::vector<std::string> lines;
    const std::string line = "k" + std::string(1000, 'v');
    // Within one line of the limit: any new set goes past it.
    for (int index = 0; size + line.size() + 16 < CTextStore::kMaxFileBytes; ++index) {
        lines.push_back(line + std::to_string(index) + "=1");
        size += lines.back().size() + 2;
    }
    WriteWholeSet("Big", lines);
    ASSERT_EQ(Reopened().Open(), ParamLibrary::Opened::Loaded);
    const std::string before = ReadText(file);
    EXPECT_EQ(library.Save("One more", std::string(1000, 'n'), vector), ParamLibrary::Written::TooLarge);
    EXPECT_TRUE(ReadText(file) == before);  // compared whole, not printed: megabytes
    EXPECT_EQ(library.Names(), std::vector<std::string>{"Big"});
}

TEST_F(ParamLibraryTest, LibraryWrittenUnderAChineseCodePageKeepsItsNames) {
    const std::optional<std::string> gbkName = platform::Utf8ToGbk("亚克力");
    ASSERT_TRUE(gbkName);
    const std::optional<std::string> gbkNote = platform::Utf8ToGbk("快速切割");
    WriteWholeSet(*gbkName, {"Note=" + *gbkNote, "COM_Type=Vector", "COM_Speed=20"});
    ASSERT_EQ(Reopened().Open(), ParamLibrary::Opened::Loaded);
    EXPECT_EQ(library.Names(), std::vector<std::string>{"亚克力"});
    EXPECT_EQ(library.Value("亚克力", "Note"), "快速切割");
    ASSERT_TRUE(library.Load("亚克力", vector));
    EXPECT_EQ(vector.editCommonParams.COM_Speed, 20.0);
}

// The library is read once and converted in memory: a file left beside it by an interrupted save
// (here one that cannot be replaced) once made a library in a Chinese code page unreadable.
TEST_F(ParamLibraryTest, ChineseCodePageLibraryOpensWhateverLiesBesideIt) {
    const std::optional<std::string> gbkName = platform::Utf8ToGbk("亚克力");
    ASSERT_TRUE(gbkName);
    WriteWholeSet(*gbkName, {"Note=", "COM_Type=Vector", "COM_Speed=20"});
    const std::filesystem::path saving = std::filesystem::path(file) += ".saving";
    std::filesystem::create_directories(saving);
    EXPECT_EQ(Reopened().Open(), ParamLibrary::Opened::Loaded);
    EXPECT_EQ(library.Names(), std::vector<std::string>{"亚克力"});
    EXPECT_TRUE(std::filesystem::is_directory(saving));
    std::filesystem::remove_all(saving);
}

// A library of an earlier program, in a Chinese code page, was written back in UTF-8 by the next save:
// every set the user did not touch changed its bytes. It is written back in its own encoding now; a name
// that encoding cannot carry is refused, and a note keeps what it can carry.
TEST_F(ParamLibraryTest, ChineseCodePageLibraryWasRewrittenInAnotherEncoding) {
    const std::optional<std::string> gbkName = platform::Utf8ToGbk("亚克力");
    const std::optional<std::string> gbkNote = platform::Utf8ToGbk("快速切割");
    ASSERT_TRUE(gbkName && gbkNote);
    WriteWholeSet(*gbkName, {"Note=" + *gbkNote, "COM_Type=Vector", "COM_Speed=20"});
    const std::string before = ReadText(file);
    ASSERT_EQ(Reopened().Open(), ParamLibrary::Opened::Loaded);
    EXPECT_EQ(library.FileEncoding(), ParamLibrary::Encoding::Gbk);

    EXPECT_EQ(library.Save("木板 \xF0\x9F\x94\xA5", "", vector), ParamLibrary::Written::RefusedName);
    ASSERT_EQ(library.Save("木板", "慢速 \xF0\x9F\x94\xA5!", vector), ParamLibrary::Written::Done);
    const std::string after = ReadText(file);
    EXPECT_TRUE(after.starts_with(before)) << "the untouched set keeps its bytes";
    EXPECT_NE(after.find("[" + *platform::Utf8ToGbk("木板") + "]\r\n"), std::string::npos);
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    EXPECT_EQ(library.FileEncoding(), ParamLibrary::Encoding::Gbk);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"亚克力", "木板"}));
    EXPECT_EQ(library.Value("木板", "Note"), "慢速 !");
    ASSERT_EQ(library.Delete("木板"), ParamLibrary::Written::Done);
    EXPECT_EQ(ReadText(file), before) << "the same bytes: no mark is added";
}

std::string Gbk(const std::string& text) {
    return platform::Utf8ToGbk(text).value_or("?");
}

// A library in the Chinese code page holding a set named 纸, 皮, 木, 石 or 茅 was kept aside as one
// mixing two encodings, and the library started empty: the two bytes of each of these characters are
// valid UTF-8 as well, so a line of them was taken for UTF-8 text. A library alone with such a name was
// even read as UTF-8, every name turned into other letters. The program saved such a name itself and set
// its own library aside at the next opening. Each reads back in the code page now, every set whole.
TEST_F(ParamLibraryTest, CodePageNameWhoseBytesAreAlsoUtf8WasTakenForAMix) {
    const std::string others = "亚克力";
    for (const std::string name :
         {"纸", "皮", "木", "石", "茅", "3mm纸", "Wood木2", "石A 10", "茅x茅", "纸木石", "皮革"}) {
        SCOPED_TRACE(name);
        // As an earlier program left it, unmarked: alone with an ASCII note, and beside a note in the
        // code page that is no UTF-8.
        for (const std::string note : {"", "快速切割"}) {
            WriteWholeSet(Gbk(name), {"Note=" + Gbk(note), "COM_Type=Vector", "COM_Speed=20"});
            ASSERT_EQ(Reopened().Open(), ParamLibrary::Opened::Loaded);
            EXPECT_EQ(library.FileEncoding(), ParamLibrary::Encoding::Gbk);
            EXPECT_EQ(library.Names(), std::vector<std::string>{name});
            EXPECT_EQ(library.Value(name, "Note"), note);
        }
        // Saved by this program into a library in the code page, then opened again.
        WriteWholeSet(Gbk(others), {"Note=", "COM_Type=Vector"});
        ASSERT_EQ(Reopened().Open(), ParamLibrary::Opened::Loaded);
        ASSERT_EQ(library.Save(name, "木板", vector), ParamLibrary::Written::Done);
        ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(library.FileEncoding(), ParamLibrary::Encoding::Gbk);
        EXPECT_EQ(library.Names(), (std::vector<std::string>{others, name}));
        EXPECT_EQ(library.Value(name, "Note"), "木板");
        ASSERT_EQ(library.Delete(others), ParamLibrary::Written::Done);
        ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(library.Names(), std::vector<std::string>{name});
    }
}

// The same bytes are a UTF-8 name in a UTF-8 library ("茅" in the code page is "é" in UTF-8): a library
// the program wrote reads back in the encoding it wrote, whatever its names.
TEST_F(ParamLibraryTest, EveryLibraryTheProgramWritesReadsBackInItsOwnEncoding) {
    struct Case {
        ParamLibrary::Encoding encoding;
        std::string name;
    };
    const Case cases[] = {
        {ParamLibrary::Encoding::Utf8, "é"},      {ParamLibrary::Encoding::Utf8, "Café"},
        {ParamLibrary::Encoding::Utf8, "Пила 3"}, {ParamLibrary::Encoding::Utf8, "木板"},
        {ParamLibrary::Encoding::Gbk, "Caf茅"},   {ParamLibrary::Encoding::Gbk, "鏈ㄦ澘"},
        {ParamLibrary::Encoding::Gbk, "Ω"},       {ParamLibrary::Encoding::Gbk, "ASCII only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        if (c.encoding == ParamLibrary::Encoding::Gbk) {
            WriteWholeSet(Gbk("亚克力"), {"Note=", "COM_Type=Vector"});
        }
        ASSERT_EQ(Reopened().FileEncoding(), c.encoding);
        ASSERT_EQ(library.Save(c.name, c.name, vector), ParamLibrary::Written::Done);
        if (c.encoding == ParamLibrary::Encoding::Gbk) {
            ASSERT_EQ(library.Delete("亚克力"), ParamLibrary::Written::Done);
        }
        ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(library.FileEncoding(), c.encoding);
        EXPECT_EQ(library.Names(), std::vector<std::string>{c.name});
        EXPECT_EQ(library.Value(c.name, "Note"), c.name);
    }
}

// Libraries of an earlier version of this program are UTF-8 without a mark; their Chinese names read
// as UTF-8 still, though most of their bytes would be text in the code page too. Unmarked UTF-8 text
// beside bytes that are no UTF-8 is a mix, kept aside whole.
TEST_F(ParamLibraryTest, UnmarkedLibrariesOfAnEarlierVersionReadAsUtf8UnlessMixed) {
    WriteWholeSet("木板", {"Note=快速切割", "COM_Type=Vector"});
    ASSERT_EQ(Reopened().Open(), ParamLibrary::Opened::Loaded);
    EXPECT_EQ(library.FileEncoding(), ParamLibrary::Encoding::Utf8);
    EXPECT_EQ(library.Names(), std::vector<std::string>{"木板"});
    EXPECT_EQ(library.Value("木板", "Note"), "快速切割");

    WriteWholeSet("木板", {"Note=" + Gbk("快速切割"), "COM_Type=Vector"});
    EXPECT_EQ(library.Open(), ParamLibrary::Opened::NotOneEncoding);
    std::filesystem::remove(std::filesystem::path(file) += ".damaged");
}

// A UTF-8 library keeps the bytes of every set but the one saved.
TEST_F(ParamLibraryTest, SaveLeavesTheOtherSetsOfAUtf8LibraryByteForByte) {
    Reopened();
    ASSERT_EQ(library.Save("Acrylique é", "Découpe rapide", vector), ParamLibrary::Written::Done);
    ASSERT_EQ(library.Save("亚克力", "快速切割", vector), ParamLibrary::Written::Done);
    const std::string before = ReadText(file);
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    EXPECT_EQ(library.FileEncoding(), ParamLibrary::Encoding::Utf8);
    ASSERT_EQ(library.Save("Bois", "", vector), ParamLibrary::Written::Done);
    EXPECT_TRUE(ReadText(file).starts_with(before));
}

// One byte of a UTF-8 library changed to one that is no UTF-8 but, with its neighbour, a character of a
// Chinese code page made the whole file read in that code page: the next save reported Done and wrote
// every accented name and note as other characters ("é" became "茅"), with no copy kept. A byte valid in
// neither locked the library for every save, again with no copy. Either file is now kept aside whole
// before anything is written, the user is told, and the next save writes only what was saved since.
TEST_F(ParamLibraryTest, LibraryMixingEncodingsWasReadAsTheOtherAndWrittenBackReEncoded) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    const std::filesystem::path aside = std::filesystem::path(file) += ".damaged";
    struct Case {
        const char* what;
        char byte;  // put in place of the "m" of "3 mm" in the first set's note
    };
    for (const Case c : {Case{"valid in the code page only", '\x81'}, Case{"valid in neither", '\xFF'}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        Reopened();
        ASSERT_EQ(library.Save("Acrylic", "3 mm", vector), ParamLibrary::Written::Done);
        ASSERT_EQ(library.Save("Acrylique é", "Découpe rapide", vector), ParamLibrary::Written::Done);
        ASSERT_EQ(library.Save("Crème", "Très lent", bitmap), ParamLibrary::Written::Done);
        std::string mixed = ReadText(file);
        mixed[mixed.find("Note=3 mm") + 7] = c.byte;
        WriteFile(mixed);

        EXPECT_EQ(library.Open(), ParamLibrary::Opened::NotOneEncoding);
        EXPECT_TRUE(library.Names().empty());
        EXPECT_TRUE(library.Writable());
        EXPECT_EQ(library.KeptAside(), aside);
        EXPECT_TRUE(ReadText(aside) == mixed) << "kept aside whole, byte for byte";
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(ParamLibNotOneEncodingText(library.KeptAside()),
                  GetLangText("ParamLibMsg", "NotOneEncoding") + " " + aside.string());
        EXPECT_NE(GetLangText("ParamLibMsg", "NotOneEncoding"), GetLangText("ParamLibMsg", "Damaged"));

        ASSERT_EQ(library.Save("Fresh é", "", vector), ParamLibrary::Written::Done);
        const std::string written = ReadText(file);
        EXPECT_EQ(written.find("Acryli"), std::string::npos) << "no set of the mixed file is written back";
        EXPECT_EQ(written.find("茅"), std::string::npos);
        ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(library.FileEncoding(), ParamLibrary::Encoding::Utf8);
        EXPECT_EQ(library.Names(), std::vector<std::string>{"Fresh é"});
        EXPECT_TRUE(ReadText(aside) == mixed);
        std::filesystem::remove(aside);
    }
}

// Three sets as the library writes them: a cut set, a scan set and a bitmap set.
std::string WriteThreeSets(ParamLibrary& library, CCadVectorLayer& vector, CCadBitmapLayer& bitmap) {
    library.Open();
    vector.editCommonParams.COM_Speed = 105.0;
    vector.editCommonParams.COM_Pmax1 = 60.0;
    vector.editCommonParams.COM_EnLaser1 = 1;
    vector.editVectorParams.COM_WorkType = VectorLayerParams::kCut;
    EXPECT_EQ(library.Save("Acrylic", "3 mm", vector), ParamLibrary::Written::Done);
    vector.editVectorParams.COM_WorkType = VectorLayerParams::kScan;
    EXPECT_EQ(library.Save("Leather", "", vector), ParamLibrary::Written::Done);
    EXPECT_EQ(library.Save("Photo", "", bitmap), ParamLibrary::Written::Done);
    return ReadText(GetParamLibPath());
}

// A library cut short loaded as whole: the set cut in its middle came with speed 0.01 mm/s, powers 0 and
// the lasers off, the sets after the cut were missing, and the next save wrote the shortened library
// back. It is refused whole now, its bytes kept aside and the user told; the next save starts afresh and
// never writes the earlier sets back short. (A cut that falls exactly between two sets leaves a whole,
// smaller library: nothing in the file can tell it from one.)
TEST_F(ParamLibraryTest, CutShortLibraryIsRefusedWholeKeptAsideAndNeverWrittenBackShort) {
    const std::string whole = WriteThreeSets(library, vector, bitmap);
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    const std::size_t speedValue = whole.find("COM_Speed=105") + 10;
    std::vector<std::size_t> cuts = {1,
                                     whole.size() - 1,
                                     whole.size() - 2,
                                     whole.size() - 3,
                                     speedValue,
                                     speedValue + 3,
                                     whole.find("[Leather]") + 3,
                                     whole.find("COM_WorkType=Scan") + 17};
    for (std::size_t index = 1; cuts.size() < 10; ++index) {
        cuts.push_back(whole.size() * index / 5 + 7);
    }
    ASSERT_EQ(cuts.size(), 10u);
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    const std::filesystem::path aside = std::filesystem::path(file) += ".damaged";
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        const std::string shortened = whole.substr(0, cut);
        ASSERT_FALSE(shortened.ends_with("\r\n\r\n"));  // not between two sets
        WriteFile(shortened);

        EXPECT_EQ(library.Open(), ParamLibrary::Opened::Damaged);
        EXPECT_TRUE(library.Names().empty());
        EXPECT_TRUE(library.Writable());
        EXPECT_EQ(library.KeptAside(), aside);
        EXPECT_EQ(ReadText(aside), shortened);
        EXPECT_EQ(ParamLibDamagedText(library.KeptAside()),
                  GetLangText("ParamLibMsg", "Damaged") + " " + aside.string());

        ASSERT_EQ(library.Save("Fresh", "", vector), ParamLibrary::Written::Done);
        EXPECT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(library.Names(), std::vector<std::string>{"Fresh"});
        EXPECT_EQ(ReadText(file).find("Acrylic"), std::string::npos);
        std::filesystem::remove(aside);
    }
}

// A set that lost one line, or whose value was emptied, is as damaged as a cut file: refused whole.
TEST_F(ParamLibraryTest, SetMissingOneKeyIsRefusedWhole) {
    const std::string whole = WriteThreeSets(library, vector, bitmap);
    struct Case {
        const char* line;  // the line taken out, searched from the start of a set's key
        bool emptied;      // keep the key with no value instead
    };
    const Case cases[] = {
        {"Note=3 mm", false},        {"COM_Type=Vector", false},  {"COM_Speed=", false},
        {"COM_EnLaser1=", false},    {"COM_DotInterval=", false}, {"COM_WorkType=Cut", false},
        {"Cut_ThroughMode=", false}, {"Eng_SlopeLen=", false},    {"Eng_OptDirect=", false},
        {"EngCut_OffDelay=", false}, {"COM_Speed=", true},        {"COM_WorkType=Scan", true},
    };
    const std::filesystem::path aside = std::filesystem::path(file) += ".damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + (c.emptied ? " emptied" : " removed"));
        std::string damaged = whole;
        const std::size_t start = damaged.find(c.line);
        ASSERT_NE(start, std::string::npos);
        const std::size_t end = damaged.find("\r\n", start);
        if (c.emptied) {
            const std::size_t equals = damaged.find('=', start);
            damaged.erase(equals + 1, end - equals - 1);
        } else {
            damaged.erase(start, end + 2 - start);
        }
        WriteFile(damaged);
        EXPECT_EQ(library.Open(), ParamLibrary::Opened::Damaged);
        EXPECT_TRUE(library.Names().empty());
        EXPECT_EQ(ReadText(aside), damaged);
        std::filesystem::remove(aside);
    }
    WriteFile(whole);
    EXPECT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Acrylic", "Leather", "Photo"}));
}

// A set name with invalid UTF-8 saved as done and then locked the library: every later opening found a
// file that was neither UTF-8 nor a Chinese code page. It is refused at the save; a note's stray bytes
// are dropped; the library still opens.
TEST_F(ParamLibraryTest, InvalidUtf8NameIsRefusedAndTheLibraryStillOpens) {
    WriteThreeSets(library, vector, bitmap);
    for (const std::string& name : {std::string("Bad\xff\xfe"), std::string("half \xe4\xb8"),
                                    std::string("\x80"
                                                "alone")}) {
        EXPECT_EQ(library.Save(name, "", vector), ParamLibrary::Written::RefusedName);
    }
    EXPECT_EQ(library.Save("Good", "note \xff\xfe end", vector), ParamLibrary::Written::Done);
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Acrylic", "Leather", "Photo", "Good"}));
    EXPECT_EQ(library.Value("Good", "Note"), "note  end");
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    EXPECT_EQ(ParamLibRefusedNameText(), GetLangText("ParamLibMsg", "RefusedName"));
}

// A save writes "Param.lib.saving" whole and renames it over the library; a kill between the two left it
// for ever. Whole, it is the newest library and takes the file's place; cut short, it is no library and
// goes, the file staying the last whole one.
TEST_F(ParamLibraryTest, LibraryLeftBetweenTheSavesTwoRenamesIsRecoveredOnlyWhenWhole) {
    const std::string older = WriteThreeSets(library, vector, bitmap);
    ASSERT_EQ(library.Save("Newest", "", vector), ParamLibrary::Written::Done);
    const std::string newer = ReadText(file);
    const std::filesystem::path saving = std::filesystem::path(file) += ".saving";
    struct Case {
        const char* what;
        std::string libraryText;  // empty: no library file
        std::string savingText;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"whole newer copy", older, newer, {"Acrylic", "Leather", "Photo", "Newest"}},
        {"whole copy, library gone", "", newer, {"Acrylic", "Leather", "Photo", "Newest"}},
        {"cut copy", older, newer.substr(0, newer.size() - 40), {"Acrylic", "Leather", "Photo"}},
        {"empty copy", older, std::string("\r\n", 1), {"Acrylic", "Leather", "Photo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        if (!c.libraryText.empty()) {
            WriteFile(c.libraryText);
        }
        ASSERT_TRUE(platform::WriteFileAtomically(saving, c.savingText));
        EXPECT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(library.Names(), c.names);
        EXPECT_FALSE(std::filesystem::exists(saving));
    }
}

// A library read by its content: an earlier version's UTF-8 without a mark, or the Chinese code page of a
// library this program or a Windows program wrote, each as written and as a text editor leaves it. GBK
// texts' bytes were taken for UTF-8 whenever they were valid UTF-8 as well, and UTF-8 names for GBK
// ("Фанера 3мм" opened as "肖邪薪械褉邪 3屑屑", and the next save kept it so); an editor's final line end
// after the GBK mark made the library "mixed", kept aside and started empty.
struct ContentCase {
    std::string name;
    ParamLibrary::Encoding encoding;
};
const ContentCase kContentCases[] = {
    {"Café", ParamLibrary::Encoding::Utf8},
    {"Contreplaqué 3 mm", ParamLibrary::Encoding::Utf8},
    {"Eiche gebürstet", ParamLibrary::Encoding::Utf8},
    {"Фанера 3мм", ParamLibrary::Encoding::Utf8},
    {"Ξύλο", ParamLibrary::Encoding::Utf8},
    {"Łódź 5 mm", ParamLibrary::Encoding::Utf8},
    {"木板", ParamLibrary::Encoding::Utf8},
    {"纸", ParamLibrary::Encoding::Gbk},
    {"皮", ParamLibrary::Encoding::Gbk},
    {"木", ParamLibrary::Encoding::Gbk},
    {"石", ParamLibrary::Encoding::Gbk},
    {"茅", ParamLibrary::Encoding::Gbk},
    {"亚克力", ParamLibrary::Encoding::Gbk},
    {"3mm纸", ParamLibrary::Encoding::Gbk},
    {"Wood木2", ParamLibrary::Encoding::Gbk},
    {"PET膜", ParamLibrary::Encoding::Gbk},
    {"石A 10", ParamLibrary::Encoding::Gbk},
    {"小写", ParamLibrary::Encoding::Gbk},
};

std::string InEncoding(ParamLibrary::Encoding encoding, const std::string& text) {
    return encoding == ParamLibrary::Encoding::Gbk ? Gbk(text) : text;
}

std::string WithLfOnly(std::string text) {
    std::erase(text, '\r');
    return text;
}

TEST_F(ParamLibraryTest, UnmarkedLibraryReadsInItsEncodingWhateverAnEditorDidToItsLineEnds) {
    struct Edit {
        const char* what;
        std::function<std::string(const std::string&)> apply;
        bool gbkOnly;  // the mark of earlier versions was written after GBK libraries only
    };
    const Edit edits[] = {
        {"as written", [](const std::string& t) { return t; }, false},
        {"a final LF added", [](const std::string& t) { return t + "\n"; }, false},
        {"a final CR LF added", [](const std::string& t) { return t + "\r\n"; }, false},
        {"every line end LF", [](const std::string& t) { return WithLfOnly(t); }, false},
        {"every line end LF and a final LF added", [](const std::string& t) { return WithLfOnly(t) + "\n"; },
         false},
        {"with the GBK mark", [](const std::string& t) { return t + "\xFF"; }, true},
        {"with the GBK mark and a final LF", [](const std::string& t) { return t + "\xFF\n"; }, true},
        {"with the GBK mark and a final CR LF", [](const std::string& t) { return t + "\xFF\r\n"; }, true},
        {"LF line ends, the GBK mark and a final LF",
         [](const std::string& t) { return WithLfOnly(t) + "\xFF\n"; }, true},
    };
    for (const ContentCase& c : kContentCases) {
        WriteWholeSet(InEncoding(c.encoding, c.name),
                      {"Note=" + InEncoding(c.encoding, c.name), "COM_Type=Vector", "COM_Speed=20"});
        const std::string written = ReadText(file);
        for (const Edit& edit : edits) {
            if (edit.gbkOnly && c.encoding != ParamLibrary::Encoding::Gbk) {
                continue;
            }
            SCOPED_TRACE(c.name + ", " + edit.what);
            WriteFile(edit.apply(written));
            ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
            EXPECT_EQ(library.FileEncoding(), c.encoding);
            EXPECT_EQ(library.Names(), std::vector<std::string>{c.name});
            EXPECT_EQ(library.Value(c.name, "Note"), c.name);
            CCadVectorLayer layer;
            ASSERT_TRUE(library.Load(c.name, layer));
            EXPECT_EQ(layer.editCommonParams.COM_Speed, 20.0);
        }
    }
}

// A save writes the library back in the encoding it was read in, and the next opening reads it so:
// through the program folder's record, and by content alone when the record does not know the file (a
// copy, an edit). A library of an earlier version's GBK mark loses the mark at its first save.
TEST_F(ParamLibraryTest, SaveThenOpenKeepsEveryNameAndTheEncodingWithAndWithoutTheRecord) {
    for (const ContentCase& c : kContentCases) {
        for (const std::string trailer : {"", "\xFF\n"}) {
            if (!trailer.empty() && c.encoding != ParamLibrary::Encoding::Gbk) {
                continue;
            }
            SCOPED_TRACE(c.name + (trailer.empty() ? "" : ", marked"));
            WriteWholeSet(InEncoding(c.encoding, c.name), {"Note=", "COM_Type=Vector"});
            WriteFile(ReadText(file) + trailer);
            ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
            ASSERT_EQ(library.Save("Fresh 2", c.name, vector), ParamLibrary::Written::Done);
            const std::string saved = ReadText(file);
            EXPECT_NE(saved.back(), '\xFF');
            EXPECT_NE(saved.find(InEncoding(c.encoding, "Note=" + c.name + "\r\n")), std::string::npos);

            CLoaderHolder otherStore;
            ParamLibrary withoutRecord(
                otherStore, file,
                {[](const std::filesystem::path&, ParamLibrary::Encoding) {},
                 [](const std::filesystem::path&) { return std::optional<ParamLibrary::Encoding>(); }});
            for (ParamLibrary* opened : {&library, &withoutRecord}) {
                SCOPED_TRACE(opened == &library ? "with the record" : "without the record");
                ASSERT_EQ(opened->Open(), ParamLibrary::Opened::Loaded);
                EXPECT_EQ(opened->FileEncoding(), c.encoding);
                EXPECT_EQ(opened->Names(), (std::vector<std::string>{c.name, "Fresh 2"}));
                EXPECT_EQ(opened->Value("Fresh 2", "Note"), c.name);
            }
        }
    }
}

// Bytes that read as a name in either encoding ("Caf茅" in GBK is "Café" in UTF-8): by content they are
// the French word; the record of the program's own write says what they were written as.
TEST_F(ParamLibraryTest, RecordedEncodingDecidesWhereTheContentCannot) {
    const std::string bytes = "[" + Gbk("Caf茅") + "]\r\nNote=\r\n\r\n";
    using Encoding = ParamLibrary::Encoding;
    struct Case {
        std::optional<Encoding> lastWritten;
        std::string name;
        Encoding encoding;
    };
    for (const Case& c :
         {Case{std::nullopt, "Café", Encoding::Utf8}, Case{Encoding::Gbk, "Caf茅", Encoding::Gbk},
          Case{Encoding::Utf8, "Café", Encoding::Utf8}}) {
        const std::optional<ParamLibrary::Text> text = ParamLibrary::ReadText(bytes, c.lastWritten);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->encoding, c.encoding);
        EXPECT_EQ(text->utf8, "[" + c.name + "]\r\nNote=\r\n\r\n");
    }
    // A record that names an encoding the bytes are no text in is no guide: the content decides.
    const std::optional<ParamLibrary::Text> gbkOnly =
        ParamLibrary::ReadText("[" + Gbk("亚克力") + "]\r\n\r\n", Encoding::Utf8);
    ASSERT_TRUE(gbkOnly);
    EXPECT_EQ(gbkOnly->encoding, Encoding::Gbk);
    // The UTF-8 mark decides without the record.
    const std::optional<ParamLibrary::Text> marked =
        ParamLibrary::ReadText("\xEF\xBB\xBF" + bytes, std::nullopt);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->encoding, Encoding::Utf8);
    EXPECT_EQ(ParamLibrary::EncodingOfWord(ParamLibrary::EncodingWord(Encoding::Gbk)), Encoding::Gbk);
    EXPECT_EQ(ParamLibrary::EncodingOfWord(ParamLibrary::EncodingWord(Encoding::Utf8)), Encoding::Utf8);
    EXPECT_EQ(ParamLibrary::EncodingOfWord("Latin-1"), std::nullopt);
}

// An unmarked library that is truly of two encodings, or holds a byte that is text in neither, is still
// kept aside whole; a final line end added to it changes nothing.
TEST_F(ParamLibraryTest, UnmarkedLibraryOfTwoEncodingsIsKeptAsideWhole) {
    const std::filesystem::path aside = std::filesystem::path(file) += ".damaged";
    struct Case {
        const char* what;
        std::string name;
        std::string note;
    };
    const Case cases[] = {
        {"a UTF-8 name, a GBK note", "Contreplaqué", Gbk("快速切割")},
        {"a UTF-8 name, a byte of GBK only", "Eiche gebürstet", "3 \x81m"},
        {"a UTF-8 name, a byte of neither", "Фанера", "3 \xFFm"},
        {"a GBK name, a byte of neither", Gbk("亚克力"), "3 \xFFm"},
    };
    for (const Case& c : cases) {
        for (const std::string end : {"", "\n"}) {
            SCOPED_TRACE(std::string(c.what) + (end.empty() ? "" : ", a final LF"));
            WriteWholeSet(c.name, {"Note=" + c.note, "COM_Type=Vector"});
            const std::string mixed = ReadText(file) + end;
            WriteFile(mixed);
            EXPECT_EQ(library.Open(), ParamLibrary::Opened::NotOneEncoding);
            EXPECT_TRUE(library.Names().empty());
            EXPECT_TRUE(ReadText(aside) == mixed);
            std::filesystem::remove(aside);
        }
    }
}

// Every byte of a library the program writes in GBK is text in GBK: a text editor, iconv and Python's
// codec read it whole. The mark that ended it before made iconv refuse the file.
TEST_F(ParamLibraryTest, GbkLibraryTheProgramWritesIsReadWholeByOtherGbkReaders) {
    WriteWholeSet(Gbk("亚克力"), {"Note=" + Gbk("快速切割"), "COM_Type=Vector"});
    WriteFile(ReadText(file) + "\xFF");
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    ASSERT_EQ(library.Save("纸 3mm", "茅", vector), ParamLibrary::Written::Done);
    ASSERT_EQ(library.FileEncoding(), ParamLibrary::Encoding::Gbk);
    const std::filesystem::path converted = std::filesystem::path(file) += ".utf8";
    const std::string readers[] = {
        "iconv -f GBK -t UTF-8 '" + file.string() + "' > '" + converted.string() + "'",
        "/usr/bin/python3 -c \"import sys; open(sys.argv[2], 'wb').write(open(sys.argv[1], 'rb').read()"
        ".decode('gbk').encode('utf-8'))\" '" +
            file.string() + "' '" + converted.string() + "'",
    };
    for (const std::string& reader : readers) {
        SCOPED_TRACE(reader);
        std::filesystem::remove(converted);
        ASSERT_EQ(std::system(reader.c_str()), 0);
        const std::string text = ReadText(converted);
        EXPECT_TRUE(text.starts_with("[亚克力]\r\nNote=快速切割\r\n")) << text.substr(0, 40);
        EXPECT_NE(text.find("\r\n\r\n[纸 3mm]\r\nNote=茅\r\nCOM_Type=Vector\r\n"), std::string::npos);
        EXPECT_TRUE(text.ends_with("\r\n\r\n"));
    }
    std::filesystem::remove(converted);
}

}  // namespace
