// The parameter library tests' fixture: a library over the program folder's Param.lib with a record of
// its own writes, layers to save, and the file written as an earlier program or an editor leaves it; and
// the shop's shared library that Param.lib links to.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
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
#include "OwnFilesKeeper.h"
#include "ParamLibTexts.h"
#include "ParamLibrary.h"
#include "PenZReach.h"
#include "SettingsGlobals.h"
#include "TempHome.h"
#include "TextStore.h"

namespace param_library_testing {

inline std::string ReadText(const std::filesystem::path& file) {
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

inline std::string Gbk(const std::string& text) {
    return platform::Utf8ToGbk(text).value_or("?");
}

// The record of a folder that knows nothing of the file: a copy on another computer, or a link.
inline ParamLibrary::WrittenEncodingRecord NoRecord() {
    return {[](const std::filesystem::path&, ParamLibrary::Encoding) {},
            [](const std::filesystem::path&) { return std::optional<ParamLibrary::Encoding>(); }};
}

// Three sets as the library writes them: a cut set, a scan set and a bitmap set.
inline std::string WriteThreeSets(ParamLibrary& library, CCadVectorLayer& vector, CCadBitmapLayer& bitmap) {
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

// A set's values as loading gives them to a fresh layer of its kind; nothing when loading refuses it.
struct LoadedSet {
    LayerCommonParams common;
    VectorLayerParams vector;
    BitmapLayerParams bitmap;
    friend bool operator==(const LoadedSet&, const LoadedSet&) = default;
};

// A layer of each kind with a value other than 0 in every field a set carries, so that a key a cut took
// and loading gave 0 in its place shows.
inline void FillEveryField(CCadVectorLayer& vector, CCadBitmapLayer& bitmap) {
    for (CCadLayer* layer : {static_cast<CCadLayer*>(&vector), static_cast<CCadLayer*>(&bitmap)}) {
        LayerCommonParams& common = layer->editCommonParams;
        common.COM_Output = 1;
        common.COM_Speed = 120.0;
        common.COM_Pmin1 = 55.0;
        common.COM_Pmax1 = 65.0;
        common.COM_Pmin2 = 45.0;
        common.COM_Pmax2 = 50.0;
        common.COM_Blow = 1;
        common.COM_EnLaser1 = 1;
        common.COM_EnLaser2 = 1;
        common.COM_ZSpeed = 40.0;
        common.COM_DotInterval = 0.5;
    }
    VectorLayerParams& v = vector.editVectorParams;
    v.Eng_EnSlope = 1;
    v.Eng_OptMode = 1;
    v.Eng_SlopeLen = 2.0;
    v.Eng_ThickFont = 2;
    v.Eng_Space = 0.25;
    v.Eng_EnCut = 1;
    v.EngCut_Speed = 80.0;
    v.EngCut_OffDelay = 3.0;
    v.Cut_Close = 0.5;
    v.Cut_OnDelay = 1.0;
    v.Cut_OffDelay = 2.0;
    v.Cut_EnSew = 1;
    v.Cut_SewDir = 1;
    v.Cut_SewWidth = 0.2;
    v.Cut_ThroughMode = 1;
    v.Dot_Time = 0.2;
    v.Dot_Space = 1.5;
    v.Dot_Len = 0.5;
    v.Dot_EnCenter = 1;
    v.Pen_DownDelay = 5.0;
    v.Pen_UpDelay = 6.0;
    BitmapLayerParams& b = bitmap.editBitmapParams;
    b.Eng_OptDirect = 1;
    b.Eng_OptMode = 1;
    b.Eng_Invert = 1;
    b.Eng_EnOptim = 1;
    b.Eng_Space = 0.25;
    b.EngCut_Speed = 80.0;
    b.EngCut_OffDelay = 3.0;
}

// Every line of the key in every set taken out: a library as a version before the key wrote it.
inline std::string WithoutKey(std::string text, const std::string& key) {
    for (std::size_t at = text.find("\r\n" + key + "="); at != std::string::npos;
         at = text.find("\r\n" + key + "=", at)) {
        text.erase(at + 2, text.find("\r\n", at + 2) - at);
    }
    return text;
}

// The shop's shared library outside the program folder, and Param.lib a link to it.
class SharedLibraryTest : public ParamLibraryTest {
  protected:
    void SetUp() override {
        ParamLibraryTest::SetUp();
        std::filesystem::remove_all(shop);
        std::filesystem::create_directories(shop);
    }
    void TearDown() override {
        std::filesystem::remove(file);
        ParamLibraryTest::TearDown();
    }
    // The shared library as another machine saved it: the sets named, each a cut set.
    void SaveSharedSets(const std::vector<std::string>& names) {
        CLoaderHolder otherStore;
        ParamLibrary other{otherStore, shared, NoRecord()};
        other.Open();
        for (const std::string& name : names) {
            ASSERT_EQ(other.Save(name, "", vector), ParamLibrary::Written::Done);
        }
    }
    // The set names of the shared library's header lines, read without the library (whose one item
    // store the test's library holds).
    std::vector<std::string> SharedNames() const { return SharedNamesOf(shared); }
    static std::vector<std::string> SharedNamesOf(const std::filesystem::path& library) {
        std::vector<std::string> names;
        std::string text = ReadText(library);
        if (text.starts_with("\xEF\xBB\xBF")) {
            text.erase(0, 3);  // the mark of a UTF-8 library
        }
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with('[') && line.ends_with("]\r")) {
                names.push_back(line.substr(1, line.size() - 3));
            }
        }
        return names;
    }
    void LinkTo(const std::filesystem::path& target) {
        std::filesystem::remove(file);
        std::filesystem::create_symlink(target, file);
    }
    static std::vector<std::string> Entries(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }

    const std::filesystem::path shop = cutrix::testing::TempHome() / "shop";
    const std::filesystem::path shared = shop / "materials.lib";
};

}  // namespace param_library_testing
