// The parameter library's sets: a new set byte for byte (also on a German desktop), what loading does
// with missing, odd and damaged values, and names and notes the file could not carry back.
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
