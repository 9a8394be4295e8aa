// The parameter library's encoding: a library written under a Chinese code page or in UTF-8, marked or
// not, as earlier programs and editors leave it, read with and without the program folder's record.
#include <cstring>
#include <random>

#include "ParamLibraryFixture.h"
#include "Utf8Reading.h"

namespace param_library_testing {
namespace {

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

// A code-page library whose one name is also UTF-8 reads back as it was written: through the program
// folder's record, and without it, where a reader going by the content alone saw the French word (the
// mark the library keeps decides); a final line end added by an editor changes neither.
TEST_F(ParamLibraryTest, TheProgramFoldersRecordKeepsTheEncodingOfTheLibraryItWrote) {
    platform::KeepOwnFilesOf(file.parent_path(), {});
    WriteWholeSet(Gbk("亚克力"), {"Note=", "COM_Type=Vector"});
    CLoaderHolder recordedStore;
    ParamLibrary recorded{recordedStore, file};
    ASSERT_EQ(recorded.Open(), ParamLibrary::Opened::Loaded);
    ASSERT_EQ(recorded.Save("Caf茅", "", vector), ParamLibrary::Written::Done);
    ASSERT_EQ(recorded.Delete("亚克力"), ParamLibrary::Written::Done);

    CLoaderHolder otherStore;
    ParamLibrary withoutRecord{
        otherStore,
        file,
        {[](const std::filesystem::path&, ParamLibrary::Encoding) {},
         [](const std::filesystem::path&) { return std::optional<ParamLibrary::Encoding>(); }}};
    struct Reading {
        ParamLibrary& library;
        std::string name;
    };
    for (const Reading& reading : {Reading{recorded, "Caf茅"}, Reading{withoutRecord, "Caf茅"}}) {
        ASSERT_EQ(reading.library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(reading.library.Names(), std::vector<std::string>{reading.name});
    }
    std::ofstream(file, std::ios::binary | std::ios::app) << "\n";
    ASSERT_EQ(recorded.Open(), ParamLibrary::Opened::Loaded);
    EXPECT_EQ(recorded.Names(), std::vector<std::string>{"Caf茅"});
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
        EXPECT_EQ(ParamLibSetAsideText(library, ParamLibrary::Opened::NotOneEncoding),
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
// kept aside whole; a final line end added to it changes nothing. One whose GBK lines were valid UTF-8 as
// well was read as GBK, its UTF-8 names turned into other characters.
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
        // 纸 in GBK is valid UTF-8 as well, a Hebrew point: the file was both, and was read as GBK.
        {"a UTF-8 name, a GBK note whose bytes are UTF-8 too", "Café", Gbk("纸")},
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

// The library as another computer reads it: without the record of this program folder.
std::vector<std::string> NamesReadElsewhere(const std::filesystem::path& file,
                                            ParamLibrary::Encoding& encoding) {
    CLoaderHolder store;  // the one item store, emptied again when it goes
    ParamLibrary elsewhere(store, file, NoRecord());
    EXPECT_EQ(elsewhere.Open(), ParamLibrary::Opened::Loaded);
    encoding = elsewhere.FileEncoding();
    return elsewhere.Names();
}

// A GBK library of an earlier version, ending with its 0xFF mark, read as GBK wherever it went; saved, it
// lost the mark, and on another computer (a copy, the usual way shops share material sets) names whose
// bytes are words in UTF-8 as well read as those words: "Caf茅" came back as "Café". The saved library
// reads back the same without the record now: unmarked where its content alone says GBK, and keeping the
// mark where it would not.
TEST_F(ParamLibraryTest, MarkedGbkLibraryReadsTheSameElsewhereBeforeAndAfterASave) {
    struct Case {
        std::string name;
        bool keepsTheMark;  // the name alone reads as a UTF-8 word
    };
    const Case cases[] = {
        {"Caf茅", true},    {"Acr茅lico 3mm", true}, {"纸", false},     {"茅x茅", false},
        {"Wood木2", false}, {"亚克力", false},       {"Фанера", false},
    };
    const std::string trailers[] = {"\xFF", "\xFF\r\n", "\xFF\n"};
    for (const Case& c : cases) {
        for (const std::string& trailer : trailers) {
            SCOPED_TRACE(c.name + (trailer.size() > 1 ? ", a line end after the mark" : ""));
            WriteWholeSet(Gbk(c.name), {"Note=" + Gbk(c.name), "COM_Type=Vector"});
            WriteFile(ReadText(file) + trailer);
            ParamLibrary::Encoding encoding = ParamLibrary::Encoding::Utf8;
            EXPECT_EQ(NamesReadElsewhere(file, encoding), std::vector<std::string>{c.name});
            EXPECT_EQ(encoding, ParamLibrary::Encoding::Gbk);

            ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
            ASSERT_EQ(library.Save("Fresh", c.name, vector), ParamLibrary::Written::Done);
            const std::string saved = ReadText(file);
            EXPECT_EQ(saved.ends_with("\r\n\r\n\xFF"), c.keepsTheMark);
            EXPECT_TRUE(saved.ends_with("\r\n\r\n\xFF") || saved.ends_with("\r\n\r\n"));
            EXPECT_EQ(NamesReadElsewhere(file, encoding), (std::vector<std::string>{c.name, "Fresh"}));
            EXPECT_EQ(encoding, ParamLibrary::Encoding::Gbk);
            ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
            EXPECT_EQ(library.Value("Fresh", "Note"), c.name);
        }
    }
}

// Names drawn at random from Latin words and the hanzi of GB2312 whose two bytes are valid UTF-8 as well
// (930 of them), in marked GBK libraries: each reads as GBK with its name without the record, before and
// after a save.
TEST_F(ParamLibraryTest, GeneratedGbkNamesReadTheSameWithoutTheRecordBeforeAndAfterASave) {
    std::vector<std::string> pieces = {"Caf", "Wood", "PVC", "mm", "3", " ", "Ф", "é", "ü", "°", "Acr"};
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            if (const std::optional<std::string> hanzi = platform::GbkToUtf8(bytes);
                hanzi && platform::IsValidUtf8(bytes)) {
                pieces.push_back(*hanzi);
            }
        }
    }
    ASSERT_GT(pieces.size(), 900u);
    std::mt19937 random(7);
    constexpr int kNames = 150;
    for (int drawn = 0; drawn < kNames; ++drawn) {
        std::string name;
        for (int piece = 0, count = 1 + static_cast<int>(random() % 4); piece < count; ++piece) {
            name += drawn % 2 == 0 ? pieces[random() % 11] : "";
            name += pieces[random() % pieces.size()];
        }
        SCOPED_TRACE(name);
        WriteWholeSet(Gbk(name), {"Note=", "COM_Type=Vector"});
        WriteFile(ReadText(file) + "\xFF");
        ParamLibrary::Encoding encoding = ParamLibrary::Encoding::Utf8;
        EXPECT_EQ(NamesReadElsewhere(file, encoding), std::vector<std::string>{name});
        ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        ASSERT_EQ(library.Save("Fresh", "", vector), ParamLibrary::Written::Done);
        EXPECT_EQ(NamesReadElsewhere(file, encoding), (std::vector<std::string>{name, "Fresh"}));
        EXPECT_EQ(encoding, ParamLibrary::Encoding::Gbk);
    }
}

// The header lines of a library's bytes, read without the library: every line, whatever ends it (CR LF,
// LF or CR alone), that starts with "[" and ends with "]", a UTF-8 mark before the first taken off.
std::vector<std::string> HeaderLines(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    std::vector<std::string> headers;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.starts_with('[') && line.ends_with(']')) {
            headers.emplace_back(line);
        }
    }
    return headers;
}

// Libraries of two encodings: sets the program wrote in UTF-8 with a set pasted in from a library of the
// Chinese code page, or the reverse, with and without the UTF-8 mark, and with CR LF, LF or CR alone
// ending the lines. [Café][亚克力] with [纸] pasted in opened as GBK with two sets, [Caf茅][纸]: the last
// byte of 亚克力 paired with its "]", so its header was no header and its keys joined those of Café; the
// file passed as whole, and the next save wrote it without 亚克力, keeping no copy. Every such library
// is now read with every set its file holds, or kept aside whole, and no save writes fewer sets.
TEST_F(ParamLibraryTest, LibraryOfTwoEncodingsIsReadWithEverySetOrKeptAsideAndNeverSavedShort) {
    // A cut set of the name as the program writes it in UTF-8, without the mark. Its note is plain: a
    // note in the other encoding would often make the whole file text in neither.
    const auto setText = [this](const std::string& name) {
        std::filesystem::remove(file);
        Reopened();
        EXPECT_EQ(library.Save(name, "3 mm", vector), ParamLibrary::Written::Done);
        std::string text = ReadText(file);
        return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    };
    struct Parts {
        std::vector<std::string> utf8Names;
        std::vector<std::string> gbkNames;
    };
    const Parts partsOfLibraries[] = {
        {{"Café", "亚克力"}, {"纸"}}, {{"Café"}, {"纸"}},       {{"Фанера 3мм", "Acrylic"}, {"亚克力", "皮"}},
        {{"木板"}, {"PET膜"}},        {{"纸 3mm"}, {"石A 10"}},
    };
    struct LineEnd {
        const char* what;
        const char* end;
    };
    const LineEnd lineEnds[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};
    const std::filesystem::path aside = std::filesystem::path(file) += ".damaged";
    for (const Parts& parts : partsOfLibraries) {
        std::string utf8Part;
        for (const std::string& name : parts.utf8Names) {
            utf8Part += setText(name);
        }
        std::string gbkPart;
        for (const std::string& name : parts.gbkNames) {
            gbkPart += Gbk(setText(name));
        }
        for (const bool gbkFirst : {false, true}) {
            for (const bool marked : {false, true}) {
                for (const LineEnd& lineEnd : lineEnds) {
                    std::string original =
                        (marked ? "\xEF\xBB\xBF" : "") + (gbkFirst ? gbkPart + utf8Part : utf8Part + gbkPart);
                    for (std::size_t at = original.find("\r\n"); at != std::string::npos;
                         at = original.find("\r\n", at + std::strlen(lineEnd.end))) {
                        original.replace(at, 2, lineEnd.end);
                    }
                    SCOPED_TRACE(parts.utf8Names.front() + " in UTF-8, " + parts.gbkNames.front() +
                                 " in GBK" + (gbkFirst ? ", GBK first" : "") + (marked ? ", marked" : "") +
                                 ", " + lineEnd.what);
                    const std::vector<std::string> headers = HeaderLines(original);
                    ASSERT_EQ(headers.size(), parts.utf8Names.size() + parts.gbkNames.size());
                    std::filesystem::remove(aside);
                    WriteFile(original);

                    const ParamLibrary::Opened opened = library.Open();
                    if (opened == ParamLibrary::Opened::Loaded) {
                        EXPECT_EQ(library.Names().size(), headers.size()) << "every set read";
                    } else {
                        EXPECT_TRUE(opened == ParamLibrary::Opened::NotOneEncoding ||
                                    opened == ParamLibrary::Opened::Damaged)
                            << static_cast<int>(opened);
                        EXPECT_EQ(library.KeptAside(), aside);
                        EXPECT_TRUE(ReadText(aside) == original) << "kept aside whole";
                    }
                    ASSERT_EQ(library.Save("Fresh", "", vector), ParamLibrary::Written::Done);
                    const std::string saved = ReadText(file);
                    const std::string& heldBefore =
                        opened == ParamLibrary::Opened::Loaded ? saved : ReadText(aside);
                    for (const std::string& header : headers) {
                        EXPECT_NE(heldBefore.find(header), std::string::npos)
                            << header << " kept byte for byte";
                    }
                    EXPECT_EQ(HeaderLines(saved).size(),
                              opened == ParamLibrary::Opened::Loaded ? headers.size() + 1 : 1u);
                }
            }
        }
    }
    std::filesystem::remove(aside);
}

}  // namespace
}  // namespace param_library_testing
