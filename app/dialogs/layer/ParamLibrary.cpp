// The parameter library file; see the header.
#include "ParamLibrary.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <system_error>

#include "AsciiText.h"
#include "AtomicFile.h"
#include "CadBitmapLayer.h"
#include "CadVectorLayer.h"
#include "DamagedFiles.h"
#include "GbkText.h"
#include "KeepAside.h"
#include "LayerEntryRules.h"
#include "LoaderHolder.h"
#include "OwnFilesKeeper.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "SettingsGlobals.h"
#include "TextStore.h"
#include "Utf8Reading.h"

namespace {

using namespace layer_entry;

// How a key's value is written: a real with six decimals, "Yes"/"No", or a whole number.
enum class Form { Real, Flag, Whole };

// A real's value as its field's entry rule would hold it; null keeps it as read (finite).
using Hold = double (*)(double);

double Finite(double value) {
    return std::isfinite(value) ? value : 0.0;
}
double HoldSpeed(double value) {
    return StoredLayerSpeed(value, true);
}
double HoldPower(double value) {
    return ApplyRounded(kPowerPercent, value);
}
double HoldZSpeed(double value) {
    return StoredZSpeed(value, true);
}
double HoldDotInterval(double value) {
    return StoredDotIntervalS(value);
}
double HoldSeal(double value) {
    return ApplyRounded(kSealMm, value);
}
double HoldDelay(double value) {
    return ApplyRounded(kDelayMs, value);
}
double HoldRamp(double value) {
    return ApplyRounded(kRampLengthMm, value);
}
double HoldScanInterval(double value) {
    return ApplyRounded(kScanIntervalMm, value);
}
double HoldDotTime(double value) {
    return ApplyRounded(kDotTimeS, value);
}
double HoldDotLength(double value) {
    return ApplyRounded(kDotLengthMm, value);
}
double HoldKerf(double value) {
    return ClampKerfWidthMm(value);
}

// Keys 3 to 20 of every set, in the order a new set writes them.
template <typename Common, typename Visit>
void VisitCommonKeys(Common& c, Visit&& visit) {
    visit("COM_Output", Form::Flag, c.COM_Output, Finite);
    visit("COM_Speed", Form::Real, c.COM_Speed, HoldSpeed);
    visit("COM_SpeedDefault", Form::Flag, c.COM_SpeedDefault, Finite);
    visit("COM_Pmin1", Form::Real, c.COM_Pmin1, HoldPower);
    visit("COM_Pmax1", Form::Real, c.COM_Pmax1, HoldPower);
    visit("COM_Pmin2", Form::Real, c.COM_Pmin2, HoldPower);
    visit("COM_Pmax2", Form::Real, c.COM_Pmax2, HoldPower);
    visit("COM_PowerDefault", Form::Flag, c.COM_PowerDefault, Finite);
    visit("COM_Blow", Form::Flag, c.COM_Blow, Finite);
    visit("COM_EnLaser1", Form::Flag, c.COM_EnLaser1, Finite);
    visit("COM_EnLaser2", Form::Flag, c.COM_EnLaser2, Finite);
    visit("COM_EnZ", Form::Flag, c.COM_EnZ, Finite);
    visit("COM_EnZDown", Form::Flag, c.COM_EnZDown, Finite);
    visit("COM_ZDownPos", Form::Real, c.COM_ZDownPos, Finite);
    visit("COM_EnZUp", Form::Flag, c.COM_EnZUp, Finite);
    visit("COM_ZUpPos", Form::Real, c.COM_ZUpPos, Finite);
    visit("COM_ZSpeed", Form::Real, c.COM_ZSpeed, HoldZSpeed);
    visit("COM_DotInterval", Form::Real, c.COM_DotInterval, HoldDotInterval);
}

// The cut after scanning, the same keys in both kinds' blocks.
template <typename Block, typename Visit>
void VisitScanCutKeys(Block& b, Visit&& visit) {
    visit("Eng_EnCut", Form::Flag, b.Eng_EnCut, Finite);
    visit("EngCut_Speed", Form::Real, b.EngCut_Speed, HoldSpeed);
    visit("EngCut_DefaultSpeed", Form::Flag, b.EngCut_DefaultSpeed, Finite);
    visit("EngCut_Pmin1", Form::Real, b.EngCut_Pmin1, HoldPower);
    visit("EngCut_Pmax1", Form::Real, b.EngCut_Pmax1, HoldPower);
    visit("EngCut_Pmin2", Form::Real, b.EngCut_Pmin2, HoldPower);
    visit("EngCut_Pmax2", Form::Real, b.EngCut_Pmax2, HoldPower);
    visit("EngCut_DefaultPower", Form::Flag, b.EngCut_DefaultPower, Finite);
    visit("EngCut_Blow", Form::Flag, b.EngCut_Blow, Finite);
    visit("EngCut_Close", Form::Real, b.EngCut_Close, HoldSeal);
    visit("EngCut_OnDelay", Form::Real, b.EngCut_OnDelay, HoldDelay);
    visit("EngCut_OffDelay", Form::Real, b.EngCut_OffDelay, HoldDelay);
}

// The keys of a vector layer's mode after COM_WorkType.
template <typename Vector, typename Visit>
void VisitModeKeys(Vector& v, std::uint16_t mode, Visit&& visit) {
    switch (mode) {
        case VectorLayerParams::kScan:
            visit("Eng_EnSlope", Form::Flag, v.Eng_EnSlope, Finite);
            visit("Eng_OptMode", Form::Flag, v.Eng_OptMode, Finite);
            visit("Eng_SlopeLen", Form::Real, v.Eng_SlopeLen, HoldRamp);
            visit("Eng_ThickFont", Form::Whole, v.Eng_ThickFont, Finite);
            visit("Eng_Type", Form::Whole, v.Eng_Type, Finite);
            visit("Eng_Space", Form::Real, v.Eng_Space, HoldScanInterval);
            VisitScanCutKeys(v, visit);
            return;
        case VectorLayerParams::kCut:
            visit("Cut_Close", Form::Real, v.Cut_Close, HoldSeal);
            visit("Cut_OnDelay", Form::Real, v.Cut_OnDelay, HoldDelay);
            visit("Cut_OffDelay", Form::Real, v.Cut_OffDelay, HoldDelay);
            visit("Cut_EnSew", Form::Flag, v.Cut_EnSew, Finite);
            visit("Cut_SewDir", Form::Whole, v.Cut_SewDir, Finite);
            visit("Cut_SewWidth", Form::Real, v.Cut_SewWidth, HoldKerf);
            visit("Cut_ThroughMode", Form::Whole, v.Cut_ThroughMode, Finite);
            return;
        case VectorLayerParams::kDot:
            visit("Dot_Time", Form::Real, v.Dot_Time, HoldDotTime);
            visit("Dot_Space", Form::Real, v.Dot_Space, HoldDotLength);
            visit("Dot_Len", Form::Real, v.Dot_Len, HoldDotLength);
            visit("Dot_EnCenter", Form::Flag, v.Dot_EnCenter, Finite);
            return;
        case VectorLayerParams::kPen:
            // The pen delays travel under the keys the library has always given the pen mode.
            visit("Pen_OnDly", Form::Real, v.Pen_DownDelay, HoldDelay);
            visit("Pen_OffDly", Form::Real, v.Pen_UpDelay, HoldDelay);
            return;
        default:
            return;
    }
}

template <typename Bitmap, typename Visit>
void VisitBitmapKeys(Bitmap& b, Visit&& visit) {
    visit("Eng_OptDirect", Form::Flag, b.Eng_OptDirect, Finite);
    visit("Eng_OptMode", Form::Flag, b.Eng_OptMode, Finite);
    visit("Eng_Invert", Form::Flag, b.Eng_Invert, Finite);
    visit("Eng_EnOptim", Form::Flag, b.Eng_EnOptim, Finite);
    visit("Eng_EnSlope", Form::Flag, b.Eng_EnSlope, Finite);
    visit("Eng_SlopeLen", Form::Real, b.Eng_SlopeLen, HoldRamp);
    visit("Eng_ThickFont", Form::Whole, b.Eng_ThickFont, Finite);
    visit("Eng_Type", Form::Whole, b.Eng_Type, Finite);
    visit("Eng_Space", Form::Real, b.Eng_Space, HoldScanInterval);
    VisitScanCutKeys(b, visit);
}

constexpr const char* kModeWords[] = {"Scan", "Cut", "Dot", "Pen"};
constexpr std::size_t kLongestLineBytes = 1021;  // the reader takes lines in pieces of 1022 with the end

// Writes one key of a set.
struct KeyWriter {
    CLoaderHolder& store;
    const std::string& section;
    template <typename Member>
    void operator()(const char* key, Form form, const Member& member, Hold) const {
        switch (form) {
            case Form::Real:
                store.SetItemDouble(section, key, static_cast<double>(member));
                return;
            case Form::Flag:
                store.SetItemText(section, key, member != 0 ? "Yes" : "No");
                return;
            case Form::Whole:
                store.SetItemInt(section, key, static_cast<std::int32_t>(member));
                return;
        }
    }
};

// Reads one key of a set into its field; a missing key gives 0.
struct KeyReader {
    CLoaderHolder& store;
    const std::string& section;
    template <typename Member>
    void operator()(const char* key, Form form, Member& member, Hold hold) const {
        switch (form) {
            case Form::Real:
                member = static_cast<Member>(hold(store.GetItemDouble(section, key)));
                return;
            case Form::Flag:
                member = platform::EqualIgnoringCase(store.GetItemText(section, key), "Yes") ? 1 : 0;
                return;
            // The field keeps the low bits of the number, as its width holds them.
            case Form::Whole:
                member = static_cast<Member>(static_cast<std::uint32_t>(store.GetItemInt(section, key)));
                return;
        }
    }
};

// The marks of an encoding a library may carry: the UTF-8 byte order mark, which the writer puts before a
// UTF-8 library that holds more than ASCII (the format's reader takes it, before a header's "[", for
// nothing), and one byte 0xFF after the last line, which earlier versions put after a library in the
// Chinese code page and which is no text in it.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kGbkMark = "\xFF";

bool HoldsOnlyAscii(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return (static_cast<std::uint8_t>(c) & 0x80) != 0; });
}

// The text before an earlier version's GBK mark, and before the line end an editor added after it;
// nothing for a text without the mark.
std::optional<std::string_view> BeforeGbkMark(std::string_view text) {
    for (const std::string_view editorsEnd : {"\r\n", "\n", ""}) {
        if (text.ends_with(editorsEnd)) {
            const std::string_view marked = text.substr(0, text.size() - editorsEnd.size());
            if (marked.ends_with(kGbkMark)) {
                return marked.substr(0, marked.size() - kGbkMark.size());
            }
        }
    }
    return std::nullopt;
}

// Every line end as the writer writes it, CR LF: a library an editor saved with LF line ends, or with
// a line end added at its end, is the same library.
std::string WithCrLf(std::string_view text) {
    std::string lines;
    lines.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t feed = text.find('\n'); feed != std::string_view::npos;
         feed = text.find('\n', feed + 1)) {
        if (feed == 0 || text[feed - 1] != '\r') {
            lines.append(text.substr(copied, feed - copied)).append("\r");
            copied = feed;
        }
    }
    return lines.append(text.substr(copied));
}

using Text = ParamLibrary::Text;

std::string_view AsChars(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::optional<Text> AsUtf8(std::string_view bytes) {
    if (!platform::IsValidUtf8(bytes)) {
        return std::nullopt;
    }
    return Text{WithCrLf(bytes), ParamLibrary::Encoding::Utf8};
}

std::optional<Text> AsGbk(std::string_view bytes) {
    const std::optional<std::string> converted = platform::GbkToUtf8(bytes);
    if (!converted) {
        return std::nullopt;
    }
    return Text{WithCrLf(*converted), ParamLibrary::Encoding::Gbk};
}

std::optional<Text> AsEncoding(ParamLibrary::Encoding encoding, std::string_view bytes) {
    return encoding == ParamLibrary::Encoding::Utf8 ? AsUtf8(bytes) : AsGbk(bytes);
}

// Whether a line reads as UTF-8 text: in a file that is GBK only as a whole, such a line is UTF-8 text
// beside GBK text (a UTF-8 library into which a GBK line was pasted, or the reverse).
bool HasUtf8TextLine(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (platform::ReadAsUtf8(line) == platform::Utf8Reading::Text) {
            return true;
        }
    }
    return false;
}

// An unmarked file beyond ASCII, by what its bytes show (Utf8Reading.h): the UTF-8 reading where it is
// the only one or reads as UTF-8 text, else the GBK reading, unless lines of UTF-8 text stand beside
// lines that are GBK only.
std::optional<Text> ByContent(std::string_view bytes) {
    std::optional<Text> utf8 = AsUtf8(bytes);
    std::optional<Text> gbk = AsGbk(bytes);
    if (utf8 && gbk) {
        return platform::ReadAsUtf8(bytes) == platform::Utf8Reading::Text ? std::move(utf8) : std::move(gbk);
    }
    if (gbk && HasUtf8TextLine(bytes)) {
        return std::nullopt;
    }
    return utf8 ? std::move(utf8) : std::move(gbk);
}

// Whether every character of the text can be written in the encoding.
bool Carries(ParamLibrary::Encoding encoding, const std::string& text) {
    return encoding == ParamLibrary::Encoding::Utf8 || platform::Utf8ToGbk(text).has_value();
}

// The note with the characters the encoding cannot carry left out; each character is tried alone, so
// that everything else of the note stays.
std::string CarriedNote(ParamLibrary::Encoding encoding, const std::string& note) {
    if (Carries(encoding, note)) {
        return note;
    }
    std::string carried;
    for (std::size_t start = 0; start < note.size();) {
        std::size_t next = start + 1;
        while (next < note.size() && (static_cast<std::uint8_t>(note[next]) & 0xC0) == 0x80) {
            ++next;
        }
        const std::string character = note.substr(start, next - start);
        if (Carries(encoding, character)) {
            carried += character;
        }
        start = next;
    }
    return carried;
}

// The keys the writer writes for a set, after Note and COM_Type: a bitmap set's, or a vector set's for
// its mode.
std::vector<std::string> KeysWritten(bool bitmap, std::uint16_t mode) {
    std::vector<std::string> keys;
    const auto collect = [&keys](const char* key, Form, auto&, Hold) { keys.emplace_back(key); };
    LayerCommonParams common;
    VisitCommonKeys(common, collect);
    keys.emplace_back("COM_WorkType");
    if (bitmap) {
        BitmapLayerParams params;
        VisitBitmapKeys(params, collect);
    } else {
        VectorLayerParams params;
        VisitModeKeys(params, mode, collect);
    }
    return keys;
}

// The keys of each set as the file holds them, read by the item store's own rules: lines end with CR LF,
// a line of one character or less is skipped, a line with "[" whose first "]" is not its first character
// opens a set named by the text between them, any other line is a key up to its first "=".
using SetKeys = std::map<std::string, std::map<std::string, std::string>>;
SetKeys KeysOfSets(std::string_view text) {
    SetKeys sets;
    std::map<std::string, std::string>* current = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
        if (line.size() <= 1) {
            continue;
        }
        const std::size_t open = line.find('[');
        const std::size_t close = line.find(']');
        if (open != std::string_view::npos && close != 0 && close != std::string_view::npos && close > open) {
            current = &sets[std::string(line.substr(open + 1, close - open - 1))];
            continue;
        }
        const std::size_t equals = line.find('=');
        if (current != nullptr && equals != std::string_view::npos) {
            current->emplace(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
        }
    }
    return sets;
}

// A library as its writer leaves it: empty, or ending with the empty line after its last set, and every
// set with every key the writer writes for it, each with a value (only the note may be empty). A file cut
// anywhere but between two sets, or a set that lost a line, is not whole.
bool IsWholeLibrary(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    if (!text.ends_with("\r\n\r\n")) {
        return false;
    }
    for (const auto& [name, keys] : KeysOfSets(text)) {
        const auto value = [&keys = keys](const std::string& key) -> const std::string* {
            const auto found = keys.find(key);
            return found == keys.end() ? nullptr : &found->second;
        };
        const std::string* type = value("COM_Type");
        const std::string* word = value("COM_WorkType");
        if (value("Note") == nullptr || type == nullptr || word == nullptr) {
            return false;
        }
        // The mode the reader takes: a word it does not know reads as Cut.
        const bool bitmap = platform::EqualIgnoringCase(*type, "Bmp");
        const auto known =
            std::find_if(std::begin(kModeWords), std::end(kModeWords),
                         [word](const char* mode) { return platform::EqualIgnoringCase(*word, mode); });
        const auto mode = known == std::end(kModeWords)
                              ? VectorLayerParams::kCut
                              : static_cast<std::uint16_t>(known - std::begin(kModeWords));
        if (type->empty() || word->empty()) {
            return false;
        }
        for (const std::string& key : KeysWritten(bitmap, mode)) {
            const std::string* held = value(key);
            if (held == nullptr || held->empty()) {
                return false;
            }
        }
    }
    return true;
}

std::filesystem::path SavingFile(const std::filesystem::path& file) {
    std::filesystem::path saving = file;
    saving += program_folder::kSavingSuffix;
    return saving;
}

}  // namespace

std::filesystem::path GetParamLibPath() {
    return platform::ProgramFile(program_folder::kParamLibraryFile);
}

ParamLibrary::ParamLibrary(CLoaderHolder& store, std::filesystem::path file, WrittenEncodingRecord record)
    : store_(store), file_(std::move(file)), record_(std::move(record)) {}

std::string_view ParamLibrary::EncodingWord(Encoding encoding) {
    return encoding == Encoding::Utf8 ? "UTF-8" : "GBK";
}

std::optional<ParamLibrary::Encoding> ParamLibrary::EncodingOfWord(std::string_view word) {
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Gbk}) {
        if (word == EncodingWord(encoding)) {
            return encoding;
        }
    }
    return std::nullopt;
}

ParamLibrary::WrittenEncodingRecord ParamLibrary::ProgramFolderRecord() {
    return {[](const std::filesystem::path&, Encoding) {},
            [](const std::filesystem::path&) -> std::optional<Encoding> { return std::nullopt; }};
}

std::optional<ParamLibrary::Text> ParamLibrary::ReadText(std::string_view bytes,
                                                         std::optional<Encoding> lastWritten) {
    const bool utf8Marked = bytes.starts_with(kUtf8Mark);
    if (utf8Marked) {
        bytes.remove_prefix(kUtf8Mark.size());
    }
    if (lastWritten) {
        if (std::optional<Text> text = AsEncoding(*lastWritten, bytes)) {
            return text;
        }
    }
    if (utf8Marked) {
        return AsUtf8(bytes);
    }
    if (const std::optional<std::string_view> beforeMark = BeforeGbkMark(bytes)) {
        return AsGbk(*beforeMark);
    }
    if (HoldsOnlyAscii(bytes)) {
        return Text{WithCrLf(bytes), Encoding::Utf8};
    }
    return ByContent(bytes);
}

std::optional<std::string> ParamLibrary::ReadWholeText(const std::filesystem::path& file) {
    const platform::LimitedRead read = platform::ReadWholeFileWithin(file, CTextStore::kMaxFileBytes);
    if (read.status != platform::ReadStatus::kRead) {
        return std::nullopt;
    }
    std::optional<Text> text = ReadText(AsChars(read.bytes), std::nullopt);
    if (!text || !IsWholeLibrary(text->utf8)) {
        return std::nullopt;
    }
    return std::move(text->utf8);
}

void ParamLibrary::FinishInterruptedSave(const std::filesystem::path& file) {
    const std::filesystem::path saving = SavingFile(file);
    std::error_code error;
    if (!std::filesystem::is_regular_file(saving, error)) {
        return;
    }
    // The save wrote its whole library under this name before it would have renamed it over the file:
    // that is the newest library. Anything less is not a library at all, and the file stays the last one.
    if (ReadWholeText(saving)) {
        platform::NoteOwnFile(file);
        std::filesystem::rename(saving, file, error);
        if (!error) {
            platform::SyncFolder(file.parent_path());
            return;
        }
    }
    std::filesystem::remove(saving, error);
}

ParamLibrary::Opened ParamLibrary::Open() {
    store_.ClearItemStore();
    writable_ = true;
    keptAside_.clear();
    encoding_ = Encoding::Utf8;
    FinishInterruptedSave(file_);
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        return Opened::Empty;
    }
    // Read once: the encoding check, the whole-library check and the store take the same text, so a
    // library of thousands of sets costs one read, and what is checked is what is loaded.
    const platform::LimitedRead read = platform::ReadWholeFileWithin(file_, CTextStore::kMaxFileBytes);
    if (read.status != platform::ReadStatus::kRead) {
        writable_ = false;
        return Opened::Unreadable;
    }
    const std::optional<Text> text = ReadText(AsChars(read.bytes), record_.lastWritten(file_));
    if (!text) {
        // Taking the file in either encoding would turn the text of the other into other characters,
        // and the next save would write them so.
        return SetAside(Opened::NotOneEncoding);
    }
    if (store_.LoadItemText(text->utf8) != 0) {
        store_.ClearItemStore();
        writable_ = false;
        return Opened::Unreadable;
    }
    if (!IsWholeLibrary(text->utf8)) {
        // A cut-short library would be written back short by the next save.
        return SetAside(Opened::Damaged);
    }
    encoding_ = text->encoding;
    return Opened::Loaded;
}

// The file is refused whole and its bytes kept under a name of their own before anything can be
// written over it; the library starts empty.
ParamLibrary::Opened ParamLibrary::SetAside(Opened reason) {
    store_.ClearItemStore();
    const std::optional<std::filesystem::path> aside = platform::KeepAside(file_, kDamagedSuffix);
    if (!aside) {
        writable_ = false;
        return Opened::Unreadable;
    }
    keptAside_ = *aside;
    std::error_code error;
    std::filesystem::remove(file_, error);
    return reason;
}

std::vector<std::string> ParamLibrary::Names() const {
    std::vector<std::string> names;
    store_.GetItemSectionList(&names);
    return names;
}

std::optional<std::string> ParamLibrary::ListedSpelling(const std::string& name) const {
    for (const std::string& listed : Names()) {
        if (platform::EqualIgnoringCase(listed, name)) {
            return listed;
        }
    }
    return std::nullopt;
}

bool ParamLibrary::AcceptableName(const std::string& name) {
    // A name of invalid UTF-8 would turn the whole file into one that the next opening cannot read.
    return !name.empty() && name.find_first_of("[]\r\n") == std::string::npos &&
           name.size() + 2 <= kLongestLineBytes && platform::IsValidUtf8(name);
}

std::string ParamLibrary::CleanNote(const std::string& note) {
    std::string clean;
    std::copy_if(note.begin(), note.end(), std::back_inserter(clean),
                 [](char c) { return c != '\r' && c != '\n' && c != '[' && c != ']'; });
    if (!platform::IsValidUtf8(clean)) {
        // Bytes that are not text would make the file unreadable: only the ASCII of such a note is kept.
        std::erase_if(clean, [](char c) { return (static_cast<std::uint8_t>(c) & 0x80) != 0; });
    }
    const std::size_t room = kLongestLineBytes - std::string_view("Note=").size();
    if (clean.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<std::uint8_t>(clean[cut]) & 0xC0) == 0x80) {
            --cut;  // never split a character
        }
        clean.resize(cut);
    }
    return clean;
}

ParamLibrary::Written ParamLibrary::Save(const std::string& name, const std::string& note,
                                         const CCadLayer& layer) {
    if (!writable_) {
        return Written::Locked;
    }
    if (!AcceptableName(name) || !Carries(encoding_, name)) {
        return Written::RefusedName;
    }
    const std::string section = ListedSpelling(name).value_or(name);
    store_.AddItemSection(section);
    store_.SetItemText(section, "Note", CarriedNote(encoding_, CleanNote(note)));
    const KeyWriter write{store_, section};
    const bool vector = layer.commonParams.COM_Type == CCadLayer::kVectorLayer;
    store_.SetItemText(section, "COM_Type", vector ? "Vector" : "Bmp");
    VisitCommonKeys(layer.editCommonParams, write);
    if (vector) {
        const VectorLayerParams& params = static_cast<const CCadVectorLayer&>(layer).editVectorParams;
        if (params.COM_WorkType <= VectorLayerParams::kPen) {
            store_.SetItemText(section, "COM_WorkType", kModeWords[params.COM_WorkType]);
            VisitModeKeys(params, params.COM_WorkType, write);
        }
    } else {
        store_.SetItemText(section, "COM_WorkType", "Scan");
        VisitBitmapKeys(static_cast<const CCadBitmapLayer&>(layer).editBitmapParams, write);
    }
    return WriteFile();
}

ParamLibrary::Written ParamLibrary::Delete(const std::string& name) {
    if (!writable_) {
        return Written::Locked;
    }
    store_.DeleteItemSection(name);
    return WriteFile();
}

ParamLibrary::Written ParamLibrary::WriteFile() {
    const std::filesystem::path saving = SavingFile(file_);
    std::error_code error;
    if (store_.SaveItemFile(saving) != 0 || !KeepEncoding(saving)) {
        std::filesystem::remove(saving, error);
        return Written::Failed;
    }
    if (std::filesystem::file_size(saving, error) > CTextStore::kMaxFileBytes || error) {
        std::filesystem::remove(saving, error);
        Open();  // back to what the file holds
        return Written::TooLarge;
    }
    // The library takes the name by a rename, which the writer's record of the program folder does not see.
    platform::NoteOwnFile(file_);
    std::filesystem::rename(saving, file_, error);
    if (error) {
        std::filesystem::remove(saving, error);
        return Written::Failed;
    }
    record_.noteWritten(file_, encoding_);
    return Written::Done;
}

// The store writes UTF-8 without a mark. A library read in the Chinese code page is written back in it,
// so that the sets the user did not touch keep their bytes, without a mark: every byte of it stays text
// in GBK, for a text editor, iconv and earlier versions alike; the record of the program folder keeps
// its encoding. A UTF-8 library is marked when it holds more than ASCII.
bool ParamLibrary::KeepEncoding(const std::filesystem::path& saving) const {
    const std::optional<std::vector<std::uint8_t>> written = platform::ReadWholeFile(saving);
    if (!written) {
        return false;
    }
    const std::string text(written->begin(), written->end());
    if (encoding_ == Encoding::Utf8) {
        return HoldsOnlyAscii(text) || platform::WriteFileAtomically(saving, std::string(kUtf8Mark) + text);
    }
    const std::optional<std::string> converted = platform::Utf8ToGbk(text);
    return converted && platform::WriteFileAtomically(saving, *converted);
}

ParamLibrary::Kind ParamLibrary::KindOf(const std::string& name) const {
    return platform::EqualIgnoringCase(store_.GetItemText(name, "COM_Type"), "Bmp") ? Kind::Bitmap
                                                                                    : Kind::Vector;
}

std::string ParamLibrary::Value(const std::string& name, const std::string& key) const {
    return store_.GetItemText(name, key);
}

bool ParamLibrary::Load(const std::string& name, CCadLayer& layer) const {
    const bool vector = layer.commonParams.COM_Type == CCadLayer::kVectorLayer;
    if ((KindOf(name) == Kind::Vector) != vector) {
        return false;
    }
    const KeyReader read{store_, name};
    VisitCommonKeys(layer.editCommonParams, read);
    if (!vector) {
        VisitBitmapKeys(static_cast<CCadBitmapLayer&>(layer).editBitmapParams, read);
        return true;
    }
    VectorLayerParams& params = static_cast<CCadVectorLayer&>(layer).editVectorParams;
    const std::string word = store_.GetItemText(name, "COM_WorkType");
    params.COM_WorkType = VectorLayerParams::kCut;
    for (std::uint16_t mode = 0; mode <= VectorLayerParams::kPen; ++mode) {
        if (platform::EqualIgnoringCase(word, kModeWords[mode])) {
            params.COM_WorkType = mode;
        }
    }
    VisitModeKeys(params, params.COM_WorkType, read);
    return true;
}
