// The parameter library's sets: a new set byte for byte (also on a German desktop), what loading does
// with missing, odd and damaged values, and names and notes the file could not carry back.
#include <map>
#include <optional>
#include <set>

#include "ParamLibraryFixture.h"

namespace param_library_testing {
namespace {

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
        {"an unknown mode word refuses the set",
         {"COM_Type=Vector", "COM_WorkType=Engrave", "Cut_OnDelay=7"},
         false,
         false,
         [](const CCadVectorLayer& v, const CCadBitmapLayer&) {
             EXPECT_EQ(v.editVectorParams, VectorLayerParams{});
         }},
        {"cut values pass their entry rules",
         {"COM_Type=Vector", "COM_WorkType=cUT", "Cut_OnDelay=7", "Cut_SewWidth=0"},
         false,
         true,
         [](const CCadVectorLayer& v, const CCadBitmapLayer&) {
             EXPECT_EQ(v.editVectorParams.COM_WorkType, VectorLayerParams::kCut);
             EXPECT_EQ(v.editVectorParams.Cut_OnDelay, 7.0);
             EXPECT_EQ(v.editVectorParams.Cut_SewWidth, 0.01);  // the kerf's least width
         }},
        {"flags: Yes and No in any letter case",
         {"COM_Output=nO", "COM_Blow=No", "COM_EnZ=yes"},
         false,
         true,
         [](const CCadVectorLayer& v, const CCadBitmapLayer&) {
             EXPECT_EQ(v.editCommonParams.COM_Output, 0);
             EXPECT_EQ(v.editCommonParams.COM_Blow, 0);
             EXPECT_EQ(v.editCommonParams.COM_EnZ, 1);
         }},
        {"a flag of 1 refuses the set", {"COM_Output=1"}, false, false, nullptr},
        {"a flag of true refuses the set", {"COM_Blow=true"}, false, false, nullptr},
        {"mode word in any letter case",
         {"COM_WorkType=dOt", "Dot_Time=2.5", "Dot_EnCenter=Yes"},
         false,
         true,
         [](const CCadVectorLayer& v, const CCadBitmapLayer&) {
             EXPECT_EQ(v.editVectorParams.COM_WorkType, VectorLayerParams::kDot);
             EXPECT_EQ(v.editVectorParams.Dot_Time, 2.5);
             EXPECT_EQ(v.editVectorParams.Dot_EnCenter, 1);
         }},
        {"numbers out of range are held by the entry rules",
         {"COM_Speed=0", "COM_Pmax1=250", "COM_Pmin2=-20", "COM_ZSpeed=-5", "COM_DotInterval=5000",
          "COM_WorkType=Scan", "Eng_Space=0", "EngCut_OnDelay=99999"},
         false,
         true,
         [](const CCadVectorLayer& v, const CCadBitmapLayer&) {
             EXPECT_EQ(v.editCommonParams.COM_Speed, 0.01);
             EXPECT_EQ(v.editCommonParams.COM_Pmax1, 100.0);
             EXPECT_EQ(v.editCommonParams.COM_Pmin2, 20.0);
             EXPECT_EQ(v.editCommonParams.COM_ZSpeed, 5.0);
             EXPECT_EQ(v.editCommonParams.COM_DotInterval, 1000.0);
             EXPECT_EQ(v.editVectorParams.Eng_Space, 0.001);
             EXPECT_EQ(v.editVectorParams.EngCut_OnDelay, 30000.0);
         }},
        {"text that is no number refuses the set",
         {"COM_WorkType=Scan", "Eng_SlopeLen=x"},
         false,
         false,
         nullptr},
        {"a number beyond any double refuses the set",
         {"COM_WorkType=Scan", "EngCut_Speed=1e999"},
         false,
         false,
         nullptr},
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
        EXPECT_EQ(static_cast<bool>(Reopened().Load("Set", layer)), c.loads);
        if (c.check) {
            c.check(intoVector, intoBitmap);
        }
    }
}

// Three vector sets as the program writes them (300, 120 and 40 mm/s, powers 30-80 % and 12.5-20 %, the
// second a Scan set, the third not output), then touched as a shop's text editor leaves them. Blanks
// around "=" or before a key loaded the set at 0.01 mm/s with its powers and the laser on, blanks after
// a value loaded "Scan " as Cut and "Yes " as No, an emptied value or one that is no number loaded 0, and
// a file cut right after a line end inside its last set opened whole with that set at 0.01 mm/s and 0 %.
// Each set now loads what its text says, or is refused naming the key and its text with the layer as it
// was; a set the file stops inside is left out, the other sets listed, the file's bytes kept as they are.
struct ShopSet {
    const char* name;
    double speed;
    std::uint16_t mode;
    bool output;
};
constexpr ShopSet kShopSets[] = {{"Acrylic", 300.0, VectorLayerParams::kCut, true},
                                 {"Leather", 120.0, VectorLayerParams::kScan, true},
                                 {"Card", 40.0, VectorLayerParams::kCut, false}};

std::string WriteShopSets(ParamLibrary& library) {
    std::filesystem::remove(GetParamLibPath());
    library.Open();
    for (const ShopSet& set : kShopSets) {
        CCadVectorLayer layer;
        layer.BeginEdit();
        layer.editCommonParams.COM_Speed = set.speed;
        layer.editCommonParams.COM_Pmin1 = 30.0;
        layer.editCommonParams.COM_Pmax1 = 80.0;
        layer.editCommonParams.COM_Pmin2 = 12.5;
        layer.editCommonParams.COM_Pmax2 = 20.0;
        layer.editCommonParams.COM_Output = set.output ? 1 : 0;
        layer.editVectorParams.COM_WorkType = set.mode;
        layer.editVectorParams.Cut_ThroughMode = 2;
        EXPECT_EQ(library.Save(set.name, "", layer), ParamLibrary::Written::Done);
    }
    return ReadText(GetParamLibPath());
}

// The line of a key in a set, with its line end.
std::size_t LineOf(const std::string& text, const std::string& set, const std::string& key) {
    return text.find("\r\n" + key + "=", text.find("[" + set + "]")) + 2;
}
std::string WithLine(std::string text, const std::string& set, const std::string& key,
                     const std::string& line) {
    const std::size_t at = LineOf(text, set, key);
    const std::size_t end = text.find("\r\n", at) + 2;
    return text.replace(at, end - at, line.empty() ? "" : line + "\r\n");
}
// Every line of a key, in every set, made anew from its key and value.
std::string EveryKeyLine(const std::string& text, const std::string& key,
                         const std::function<std::string(const std::string&, const std::string&)>& make) {
    std::string edited = text;
    for (std::size_t at = edited.find("\r\n" + key + "="); at != std::string::npos;
         at = edited.find("\r\n" + key + "=", at + 2)) {
        const std::size_t start = at + 2;
        const std::size_t end = edited.find("\r\n", start);
        const std::string value = edited.substr(start + key.size() + 1, end - start - key.size() - 1);
        edited.replace(start, end - start, make(key, value));
    }
    return edited;
}
std::string EveryValuePadded(const std::string& text) {
    std::string edited;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end - start);
        edited += line + (line.find('=') != std::string::npos ? "  " : "") + "\r\n";
        start = end + 2;
    }
    return edited;
}

TEST_F(ParamLibraryTest, SetTouchedByAnEditorLoadsWhatItsTextSaysOrIsRefusedByKey) {
    const std::string written = WriteShopSets(library);
    using Refusals = std::map<std::string, param_set_keys::RefusedKey>;
    struct Case {
        const char* what;
        std::string text;
        Refusals refused;      // by set; every other set loads as written
        bool cardCut = false;  // the file stops inside the last set, Card
    };
    const std::string afterCardOutput = written.substr(0, LineOf(written, "Card", "COM_Speed"));
    const std::string earlierVersion = WithLine(
        WithLine(WithLine(written, "Acrylic", "Cut_ThroughMode", ""), "Acrylic", "COM_DotInterval", ""),
        "Acrylic", "COM_ZSpeed", "");
    const Case cases[] = {
        {"as written", written, {}},
        {"blanks around COM_Speed's '='",
         EveryKeyLine(written, "COM_Speed", [](auto& k, auto& v) { return k + " = " + v; }),
         {}},
        {"COM_Speed indented by two blanks",
         EveryKeyLine(written, "COM_Speed", [](auto& k, auto& v) { return "  " + k + "=" + v; }),
         {}},
        {"a tab before COM_Pmax1's '='",
         EveryKeyLine(written, "COM_Pmax1", [](auto& k, auto& v) { return k + "\t=" + v; }),
         {}},
        {"blanks after every value", EveryValuePadded(written), {}},
        {"a blank after the mode word and a Yes/No",
         WithLine(WithLine(written, "Leather", "COM_WorkType", "COM_WorkType=Scan "), "Card", "COM_Output",
                  "COM_Output=No\t"),
         {}},
        {"an emptied speed", WithLine(written, "Leather", "COM_Speed", "COM_Speed="),
         Refusals{{"Leather", {"COM_Speed", ""}}}},
        {"an emptied flag", WithLine(written, "Card", "COM_Blow", "COM_Blow= "),
         Refusals{{"Card", {"COM_Blow", ""}}}},
        {"a power with its unit", WithLine(written, "Acrylic", "COM_Pmax1", "COM_Pmax1=80 %"),
         Refusals{{"Acrylic", {"COM_Pmax1", "80 %"}}}},
        {"a speed with a decimal comma", WithLine(written, "Leather", "COM_Speed", "COM_Speed=120,5"),
         Refusals{{"Leather", {"COM_Speed", "120,5"}}}},
        {"a mode word the program does not know",
         WithLine(written, "Leather", "COM_WorkType", "COM_WorkType=Engrave"),
         Refusals{{"Leather", {"COM_WorkType", "Engrave"}}}},
        {"a Yes/No the program does not know", WithLine(written, "Card", "COM_Output", "COM_Output=true"),
         Refusals{{"Card", {"COM_Output", "true"}}}},
        {"a set before the last without its speed", WithLine(written, "Acrylic", "COM_Speed", ""),
         Refusals{{"Acrylic", {"COM_Speed", std::nullopt}}}},
        {"an earlier version's set without its newer keys", earlierVersion, {}},
        {"cut right after a line end inside the last set", afterCardOutput, {}, true},
        // The empty line the writer closes a library with: a set short of its tail before it is whole,
        // listed and judged at loading, as anywhere else in the library.
        {"the last set without its keys after its output, and the closing blank line",
         afterCardOutput + "\r\n", Refusals{{"Card", {"COM_Speed", std::nullopt}}}},
        {"the last set cut before its powers",
         written.substr(0, LineOf(written, "Card", "COM_SpeedDefault")),
         {},
         true},
    };
    const std::filesystem::path aside = std::filesystem::path(file) += ".damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(aside);
        WriteFile(c.text);
        if (c.cardCut) {
            EXPECT_EQ(library.Open(), ParamLibrary::Opened::CutShort);
            EXPECT_EQ(library.Names(), (std::vector<std::string>{"Acrylic", "Leather"}));
            EXPECT_EQ(library.CutSet(), "Card");
            EXPECT_TRUE(ReadText(aside) == c.text) << "kept aside byte for byte";
        } else {
            ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
            ASSERT_EQ(library.Names(), (std::vector<std::string>{"Acrylic", "Leather", "Card"}));
        }
        for (const ShopSet& set : kShopSets) {
            SCOPED_TRACE(set.name);
            if (c.cardCut && std::string_view(set.name) == "Card") {
                continue;
            }
            CCadVectorLayer layer;
            layer.BeginEdit();
            layer.editCommonParams.COM_Speed = 7.0;  // the layer's own values, kept when the set is refused
            layer.editCommonParams.COM_Pmax1 = 9.0;
            layer.editVectorParams.Cut_ThroughMode = 5;
            const LayerCommonParams commonBefore = layer.editCommonParams;
            const VectorLayerParams vectorBefore = layer.editVectorParams;
            const ParamLibrary::Loading loading = library.Load(set.name, layer);
            const auto refused = c.refused.find(set.name);
            if (refused != c.refused.end()) {
                EXPECT_EQ(loading.outcome, ParamLibrary::Loading::Outcome::KeyRefused);
                EXPECT_EQ(loading.refused, refused->second);
                EXPECT_EQ(layer.editCommonParams, commonBefore);
                EXPECT_EQ(layer.editVectorParams, vectorBefore);
                continue;
            }
            ASSERT_EQ(loading.outcome, ParamLibrary::Loading::Outcome::Loaded);
            EXPECT_EQ(layer.editCommonParams.COM_Speed, set.speed);
            EXPECT_EQ(layer.editCommonParams.COM_Pmin1, 30.0);
            EXPECT_EQ(layer.editCommonParams.COM_Pmax1, 80.0);
            EXPECT_EQ(layer.editCommonParams.COM_Pmin2, 12.5);
            EXPECT_EQ(layer.editCommonParams.COM_Pmax2, 20.0);
            EXPECT_EQ(layer.editVectorParams.COM_WorkType, set.mode);
            EXPECT_EQ(layer.editCommonParams.COM_Output, set.output ? 1 : 0);
        }
    }
    // A key an earlier version did not write reads as 0, as it always has.
    WriteFile(earlierVersion);
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    CCadVectorLayer earlier;
    earlier.editVectorParams.Cut_ThroughMode = 5;
    ASSERT_TRUE(library.Load("Acrylic", earlier));
    EXPECT_EQ(earlier.editVectorParams.Cut_ThroughMode, 0);
}

// Loads a set of what the reader gave the store, as the library's Load does, without any file.
std::optional<LoadedSet> LoadHeldSet(CLoaderHolder& store, const param_set_keys::LibraryReading& reading,
                                     const std::string& name) {
    const param_set_keys::HeldValue valueOf = [&](const std::string& key) -> std::optional<std::string> {
        std::string text = store.GetItemText(name, key);
        if (text.empty() && !reading.emptied.contains({name, key})) {
            return std::nullopt;
        }
        return text;
    };
    if (param_set_keys::RefusedType(valueOf)) {
        return std::nullopt;
    }
    CCadVectorLayer vector;
    CCadBitmapLayer bitmap;
    vector.BeginEdit();
    bitmap.BeginEdit();
    const bool bitmapSet = platform::EqualIgnoringCase(store.GetItemText(name, "COM_Type"), "Bmp");
    CCadLayer& layer = bitmapSet ? static_cast<CCadLayer&>(bitmap) : vector;
    if (param_set_keys::ReadSet(valueOf, layer)) {
        return std::nullopt;
    }
    return LoadedSet{layer.editCommonParams, vector.editVectorParams, bitmap.editBitmapParams};
}

// The set that starts at `setStart` and runs to the end of the text (its lines ended), loaded as it
// loads when it stands first, before the sets it followed: where no cut of the text can reach it.
std::optional<LoadedSet> LoadedPlacedFirst(CLoaderHolder& store, const std::string& text,
                                           std::size_t setStart) {
    const std::string set = text.substr(setStart);
    const param_set_keys::LibraryReading reading =
        param_set_keys::ReadLibrary(set + text.substr(0, setStart), false);
    const std::string name = set.substr(1, set.find(']') - 1);
    store.ClearItemStore();
    if (reading.cutSet || store.LoadItemText(reading.held) != 0) {
        return std::nullopt;
    }
    return LoadHeldSet(store, reading, name);
}

// A library whose last set was cut opened whole with that set at other values (a Scan set cut between its
// powers and its mode word loaded as a Cut layer at 0, a cut after the mode word at a scan interval of
// 0.001 mm); then every such cut set the whole library aside with all its sets out of reach. Cut at every
// byte of its last set, and after every line end, with and without the closing blank line, a library
// now opens with every set before the cut as its whole text gives it, and the cut set loads nothing: it
// is left out, or listed and refused at loading (an empty set, as a cut right after its header leaves
// it). It loads only once the cut left its every value whole; the one cut that cannot be told from an
// earlier version's set, right before a Cut set's later-added last key (at the end of the line before
// it, with or without that line's end), loads that key's 0 as such a set does. A cut right after a line
// end with the blank line after it is a set closed as the writer closes a library: it is no cut, and the
// set loads as it does anywhere in the library. Read in memory, as the library reads the file's text.
TEST_F(ParamLibraryTest, LibraryCutInsideItsLastSetOpensWithItsWholeSetsAndTheCutSetLoadsNothing) {
    FillEveryField(vector, bitmap);
    struct Case {
        const char* what;
        bool bitmapLast;
        std::uint16_t mode;
        bool earlierVersion;  // no set holds the keys later versions added
    };
    const Case cases[] = {
        {"a Scan set last", false, VectorLayerParams::kScan, false},
        {"a Cut set last", false, VectorLayerParams::kCut, false},
        {"a Dot set last", false, VectorLayerParams::kDot, false},
        {"a Pen set last", false, VectorLayerParams::kPen, false},
        {"a Bitmap set last", true, VectorLayerParams::kScan, false},
        {"an earlier version's Scan set last", false, VectorLayerParams::kScan, true},
        {"an earlier version's Cut set last", false, VectorLayerParams::kCut, true},
        {"an earlier version's Bitmap set last", true, VectorLayerParams::kScan, true},
    };
    int loadsWithOtherValues = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        Reopened();
        vector.editVectorParams.COM_WorkType = VectorLayerParams::kCut;
        ASSERT_EQ(library.Save("First", "a whole set", vector), ParamLibrary::Written::Done);
        ASSERT_EQ(library.Save("Photo", "", bitmap), ParamLibrary::Written::Done);
        vector.editVectorParams.COM_WorkType = c.mode;
        ASSERT_EQ(
            library.Save("Last", "the set cut", c.bitmapLast ? static_cast<CCadLayer&>(bitmap) : vector),
            ParamLibrary::Written::Done);
        std::string whole = ReadText(file);
        if (c.earlierVersion) {
            whole = WithoutKey(WithoutKey(whole, "Eng_OptMode"), "Cut_ThroughMode");
        }
        const param_set_keys::LibraryReading wholeReading = param_set_keys::ReadLibrary(whole, false);
        ASSERT_FALSE(wholeReading.cutSet);
        const std::string setsBefore = wholeReading.held.substr(0, wholeReading.held.find("[Last]"));
        store.ClearItemStore();
        ASSERT_EQ(store.LoadItemText(wholeReading.held), 0);
        const std::optional<LoadedSet> lastWhole = LoadHeldSet(store, wholeReading, "Last");
        ASSERT_TRUE(lastWhole);
        const std::size_t lastHeader = whole.rfind("\r\n[Last]") + 2;
        const std::size_t lastValueEnd = whole.size() - 4;  // before the last key's CR LF and the blank line
        const std::size_t throughMode = whole.find("Cut_ThroughMode=", lastHeader);
        for (std::size_t cut = lastHeader; cut <= whole.size() - 2; ++cut) {
            for (const bool blankLine : {false, true}) {
                const std::string text = whole.substr(0, cut) + (blankLine ? "\r\n" : "");
                const auto lastSet = [&text, lastHeader] { return text.substr(lastHeader); };
                const param_set_keys::LibraryReading reading = param_set_keys::ReadLibrary(text, false);
                ASSERT_EQ(reading.shape, param_set_keys::LibraryShape::Whole) << lastSet();
                ASSERT_TRUE(reading.held.starts_with(setsBefore)) << "every set before the cut as it was\n"
                                                                  << lastSet();
                if (cut > lastHeader && text.ends_with("\r\n\r\n")) {
                    ASSERT_FALSE(reading.cutSet) << lastSet();
                    store.ClearItemStore();
                    ASSERT_EQ(store.LoadItemText(reading.held), 0);
                    EXPECT_EQ(LoadHeldSet(store, reading, "Last"), LoadedPlacedFirst(store, text, lastHeader))
                        << lastSet();
                    continue;
                }
                if (reading.held == setsBefore) {
                    EXPECT_TRUE(!reading.cutSet || std::string("Last").starts_with(*reading.cutSet))
                        << lastSet();
                    continue;
                }
                ASSERT_FALSE(reading.cutSet) << lastSet();
                store.ClearItemStore();
                ASSERT_EQ(store.LoadItemText(reading.held), 0);
                const std::optional<LoadedSet> last = LoadHeldSet(store, reading, "Last");
                if (!last) {
                    continue;  // refused at loading
                }
                if (*last == *lastWhole) {
                    EXPECT_GE(cut, lastValueEnd) << "loads only once every value is whole\n" << lastSet();
                    continue;
                }
                ++loadsWithOtherValues;
                EXPECT_TRUE(cut + 2 >= throughMode && cut <= throughMode)
                    << "loaded with other values than its whole text's\n"
                    << lastSet();
                LoadedSet earlier = *lastWhole;
                earlier.vector.Cut_ThroughMode = 0;
                EXPECT_TRUE(*last == earlier) << "only the through mode an earlier version's set lacks";
            }
        }
    }
    EXPECT_EQ(loadsWithOtherValues, 5) << "the cuts right before the Cut set's through mode (after the line "
                                          "before it, or before that line's end), with and without the blank "
                                          "line (which after the line end closes the set)";
}

// Each listed set's values as loading gives them to a fresh layer of its kind, by name; nothing for a set
// that loading refuses.
std::map<std::string, std::optional<LoadedSet>> LoadEverySet(const ParamLibrary& library) {
    std::map<std::string, std::optional<LoadedSet>> loaded;
    for (const std::string& name : library.Names()) {
        CCadVectorLayer vector;
        CCadBitmapLayer bitmap;
        vector.BeginEdit();
        bitmap.BeginEdit();
        CCadLayer& layer =
            library.KindOf(name) == ParamLibrary::Kind::Bitmap ? static_cast<CCadLayer&>(bitmap) : vector;
        if (library.Load(name, layer)) {
            loaded[name] =
                LoadedSet{layer.editCommonParams, vector.editVectorParams, bitmap.editBitmapParams};
        } else {
            loaded[name] = std::nullopt;
        }
    }
    return loaded;
}

// The sets of a library the writer wrote, each from its header through the empty line after it.
std::vector<std::string> SetTexts(const std::string& written) {
    std::vector<std::string> sets;
    for (std::size_t at = written.find('['); at != std::string::npos;) {
        const std::size_t next = written.find("\r\n\r\n[", at);
        const std::size_t end = next == std::string::npos ? written.size() : next + 4;
        sets.push_back(written.substr(at, end - at));
        at = next == std::string::npos ? std::string::npos : end;
    }
    return sets;
}

std::string WithLineEnds(std::string text, std::string_view end) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + end.size())) {
        text.replace(at, 2, end);
    }
    return text;
}

// A set pasted from an editor of CR line ends into a library of CR LF lines was one line to the reader:
// "Acrylic cut" (Cut, 300 mm/s, 80 %) loaded the next set's Scan, 120 mm/s and 55 %, the next set was not
// listed, and the next save wrote it so; placed last, the set was refused and a save wrote it without its
// keys. Each set's lines ending in CR, LF or CR LF among sets of the other ends, first, in the middle and
// last: every set is listed with the values it was saved with, and a save of another set keeps them all.
TEST_F(ParamLibraryTest, EverySetLoadsItsOwnValuesWhateverTheLineEndsOfItsLinesAndWhereverItStands) {
    Reopened();
    vector.editVectorParams.COM_WorkType = VectorLayerParams::kCut;
    vector.editCommonParams.COM_Speed = 300.0;
    vector.editCommonParams.COM_Pmax1 = 80.0;
    ASSERT_EQ(library.Save("Acrylic cut", "3 mm", vector), ParamLibrary::Written::Done);
    vector.editVectorParams.COM_WorkType = VectorLayerParams::kScan;
    vector.editCommonParams.COM_Speed = 120.0;
    vector.editCommonParams.COM_Pmax1 = 55.0;
    ASSERT_EQ(library.Save("Engrave", "", vector), ParamLibrary::Written::Done);
    bitmap.editCommonParams.COM_Speed = 90.0;
    bitmap.editCommonParams.COM_Pmax1 = 40.0;
    ASSERT_EQ(library.Save("Photo", "", bitmap), ParamLibrary::Written::Done);
    const std::map<std::string, std::optional<LoadedSet>> saved = LoadEverySet(library);
    ASSERT_TRUE(saved.at("Acrylic cut"));
    ASSERT_EQ(saved.at("Acrylic cut")->vector.COM_WorkType, VectorLayerParams::kCut);
    ASSERT_EQ(saved.at("Acrylic cut")->common.COM_Speed, 300.0);
    ASSERT_EQ(saved.at("Acrylic cut")->common.COM_Pmax1, 80.0);
    const std::vector<std::string> sets = SetTexts(ReadText(file));
    ASSERT_EQ(sets.size(), 3u);
    const std::vector<std::string> names = {"Acrylic cut", "Engrave", "Photo"};

    struct Ends {
        const char* what;
        std::string_view own;
        std::string_view others;
    };
    const Ends ends[] = {
        {"CR among CR LF", "\r", "\r\n"}, {"CR among LF", "\r", "\n"},      {"LF among CR LF", "\n", "\r\n"},
        {"LF among CR", "\n", "\r"},      {"CR LF among LF", "\r\n", "\n"}, {"CR LF among CR", "\r\n", "\r"},
    };
    for (const Ends& e : ends) {
        for (std::size_t pasted = 0; pasted < sets.size(); ++pasted) {
            for (std::size_t place = 0; place < sets.size(); ++place) {
                std::vector<std::size_t> order = {0, 1, 2};
                order.erase(order.begin() + static_cast<std::ptrdiff_t>(pasted));
                order.insert(order.begin() + static_cast<std::ptrdiff_t>(place), pasted);
                std::string text;
                std::vector<std::string> listed;
                for (const std::size_t set : order) {
                    text += WithLineEnds(sets[set], set == pasted ? e.own : e.others);
                    listed.push_back(names[set]);
                }
                SCOPED_TRACE(names[pasted] + "'s lines ending in " + e.what + ", at " +
                             std::to_string(place));
                WriteFile(text);
                ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
                EXPECT_EQ(library.Names(), listed);
                EXPECT_TRUE(LoadEverySet(library) == saved) << "each set with its own values";

                ASSERT_EQ(library.Save("Fresh", "", vector), ParamLibrary::Written::Done);
                listed.push_back("Fresh");
                EXPECT_EQ(Reopened().Names(), listed);
                std::map<std::string, std::optional<LoadedSet>> afterSave = LoadEverySet(library);
                afterSave.erase("Fresh");
                EXPECT_TRUE(afterSave == saved) << "written back with the values each set held";
            }
        }
    }
}

// A set of each kind and of each mode the writer writes a block for.
struct SetKind {
    const char* what;
    bool bitmapSet;
    std::uint16_t mode;
};
constexpr SetKind kSetKinds[] = {
    {"Scan", false, VectorLayerParams::kScan},  {"Cut", false, VectorLayerParams::kCut},
    {"Dot", false, VectorLayerParams::kDot},    {"Pen", false, VectorLayerParams::kPen},
    {"Bitmap", true, VectorLayerParams::kScan},
};

// A library of two sets as the writer writes them: "First", a Cut set, and "Last" of the kind given.
void WriteFirstAndLast(ParamLibrary& library, CCadVectorLayer& vector, CCadBitmapLayer& bitmap,
                       const SetKind& last) {
    std::filesystem::remove(GetParamLibPath());
    library.Open();
    vector.editVectorParams.COM_WorkType = VectorLayerParams::kCut;
    ASSERT_EQ(library.Save("First", "", vector), ParamLibrary::Written::Done);
    vector.editVectorParams.COM_WorkType = last.mode;
    ASSERT_EQ(library.Save("Last", "a shop's set", last.bitmapSet ? static_cast<CCadLayer&>(bitmap) : vector),
              ParamLibrary::Written::Done);
}

// A last set a shop took a key out of opened as cut: left out, named as cut, and gone after the next
// save (a Cut set without its Cut_SewWidth line while Cut_ThroughMode still followed; a set without only
// its last key while the empty line the writer ends a library with still closed it). The last set of
// each kind and mode without each one of its keys, with and without that closing empty line, is listed
// and loads as the same text loads first in the library, and a save of another set keeps it; a set with
// its last key gone and nothing after it is what a cut at that line's end leaves, and is named as cut
// (but a Cut set without only its through mode, which is also an earlier version's whole set).
TEST_F(ParamLibraryTest, LastSetLackingAnyOneKeyLoadsAsAnywhereElseAndIsNeverLeftOut) {
    FillEveryField(vector, bitmap);
    const std::set<std::string> needed = {"COM_Speed", "COM_Pmin1", "COM_Pmax1", "COM_Pmin2", "COM_Pmax2"};
    for (const SetKind& kind : kSetKinds) {
        ASSERT_NO_FATAL_FAILURE(WriteFirstAndLast(library, vector, bitmap, kind));
        const std::string whole = ReadText(file);
        const std::size_t lastHeader = whole.find("[Last]");
        const std::size_t firstKey = whole.find("\r\n", lastHeader) + 2;
        for (std::size_t line = firstKey; line < whole.size() - 2; line = whole.find("\r\n", line) + 2) {
            const std::size_t lineEnd = whole.find("\r\n", line) + 2;
            const std::string key = whole.substr(line, whole.find('=', line) - line);
            const bool lastKey = lineEnd == whole.size() - 2;
            for (const bool closed : {true, false}) {
                SCOPED_TRACE(std::string(kind.what) + " set without " + key +
                             (closed ? ", closed by the empty line" : ", no empty line after it"));
                std::string text = whole.substr(0, line) + whole.substr(lineEnd);
                if (!closed) {
                    text.resize(text.size() - 2);
                }
                if (!closed && lastKey && key != "Cut_ThroughMode") {
                    WriteFile(text);
                    EXPECT_EQ(library.Open(), ParamLibrary::Opened::CutShort);
                    EXPECT_EQ(library.CutSet(), "Last");
                    EXPECT_EQ(library.Names(), std::vector<std::string>{"First"});
                    std::filesystem::remove(library.KeptAside());
                    continue;
                }
                const std::optional<LoadedSet> placedFirst =
                    LoadedPlacedFirst(store, text, text.find("[Last]"));
                EXPECT_EQ(placedFirst.has_value(), !needed.contains(key))
                    << "refused only for its speed or power";

                WriteFile(text);
                ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
                EXPECT_EQ(library.Names(), (std::vector<std::string>{"First", "Last"}));
                EXPECT_TRUE(LoadEverySet(library).at("Last") == placedFirst);
                ASSERT_EQ(library.Save("Fresh", "", vector), ParamLibrary::Written::Done);
                if (!library.KeptBeforeWrite().empty()) {
                    std::filesystem::remove(library.KeptBeforeWrite());  // the text without its closing line
                }
                EXPECT_EQ(Reopened().Names(), (std::vector<std::string>{"First", "Last", "Fresh"}));
                EXPECT_TRUE(LoadEverySet(library).at("Last") == placedFirst) << "written back as it was";
            }
        }
    }
}

// A layer of a mode the writer writes no block for (a mode past Pen), saved last, opened as cut on a
// computer whose program folder did not write the file: left out, named as cut, and gone after the
// next save. A layer of every mode and of each kind written last by the writer opens whole wherever it
// is opened, with the values it loads where it was written, and a save of another set keeps them all.
TEST_F(ParamLibraryTest, EverySetTheWriterWritesLastOpensWholeOnEveryComputer) {
    FillEveryField(vector, bitmap);
    std::vector<SetKind> kinds(std::begin(kSetKinds), std::end(kSetKinds));
    kinds.insert(kinds.end(), {{"mode 4", false, 4}, {"mode 5", false, 5}, {"mode 65535", false, 65535}});
    for (const SetKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        ASSERT_NO_FATAL_FAILURE(WriteFirstAndLast(library, vector, bitmap, kind));
        const std::map<std::string, std::optional<LoadedSet>> written = LoadEverySet(library);
        ASSERT_TRUE(written.at("Last"));
        EXPECT_EQ(written.at("Last")->common.COM_Speed, 120.0);

        CLoaderHolder elsewhereStore;
        ParamLibrary elsewhere{elsewhereStore, file, NoRecord()};
        ASSERT_EQ(elsewhere.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(elsewhere.Names(), (std::vector<std::string>{"First", "Last"}));
        EXPECT_TRUE(LoadEverySet(elsewhere) == written);
        ASSERT_EQ(elsewhere.Save("Fresh", "", bitmap), ParamLibrary::Written::Done);
        ASSERT_EQ(elsewhere.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(elsewhere.Names(), (std::vector<std::string>{"First", "Last", "Fresh"}));
        std::map<std::string, std::optional<LoadedSet>> afterSave = LoadEverySet(elsewhere);
        afterSave.erase("Fresh");
        EXPECT_TRUE(afterSave == written);
    }
}

// What the operator is told of a refused set: its name, the key and the text, or that it lacks the key.
TEST_F(ParamLibraryTest, RefusedSetIsToldWithItsNameKeyAndText) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    EXPECT_EQ(
        ParamLibSetRefusedText("Leather", {"COM_Speed", "120,5"}),
        "The parameter set \"Leather\" was not loaded: its value of COM_Speed cannot be read (\"120,5\"). "
        "The layer keeps its parameters; correct the value in the parameters lib, or save the set anew "
        "from a layer.");
    EXPECT_EQ(
        ParamLibSetRefusedText("Acrylic", {"COM_Pmin2", std::nullopt}),
        "The parameter set \"Acrylic\" was not loaded: it holds no COM_Pmin2, which every set holds. The "
        "layer keeps its parameters; save the set anew from a layer.");
    LanguageIndex = kLanguageSimplifiedChinese;
    WriteDefaultTexts();
    EXPECT_EQ(ParamLibSetRefusedText("皮革", {"COM_Speed", ""}),
              "参数 \"皮革\" 未载入: 其 COM_Speed 的值无法读取(\"\"). 图层保持原参数; 请在参数库中修正该值, "
              "或从图层重新保存该参数.");
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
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

}  // namespace
}  // namespace param_library_testing
