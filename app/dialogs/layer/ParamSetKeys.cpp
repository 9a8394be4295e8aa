// The keys of a parameter set; see the header.
#include "ParamSetKeys.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "AsciiText.h"
#include "CadBitmapLayer.h"
#include "CadVectorLayer.h"
#include "LayerEntryRules.h"
#include "LoaderHolder.h"
#include "Numbers.h"
#include "TextFileLines.h"

namespace param_set_keys {
namespace {

using namespace layer_entry;

// How a key's value is written: a real with six decimals, "Yes"/"No", or a whole number.
enum class Form { Real, Flag, Whole };

// A real's value as its field's entry rule would hold it; null keeps it as read (finite).
using Hold = double (*)(double);

// A key's name, and whether a later version of the writer added it: the layer record of the earlier
// versions had no such field, so a set they wrote lacks it, and only it.
struct KeyName {
    const char* name;
    bool addedLater = false;
    constexpr KeyName(const char* keyName, bool later = false) : name(keyName), addedLater(later) {}
};
constexpr KeyName AddedLater(const char* name) {
    return {name, true};
}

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
            visit(AddedLater("Eng_OptMode"), Form::Flag, v.Eng_OptMode, Finite);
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
            visit(AddedLater("Cut_ThroughMode"), Form::Whole, v.Cut_ThroughMode, Finite);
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
    visit(AddedLater("Eng_OptMode"), Form::Flag, b.Eng_OptMode, Finite);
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

// Writes one key of a set.
struct KeyWriter {
    CLoaderHolder& store;
    const std::string& section;
    template <typename Member>
    void operator()(KeyName key, Form form, const Member& member, Hold) const {
        switch (form) {
            case Form::Real:
                store.SetItemDouble(section, key.name, static_cast<double>(member));
                return;
            case Form::Flag:
                store.SetItemText(section, key.name, member != 0 ? "Yes" : "No");
                return;
            case Form::Whole:
                store.SetItemInt(section, key.name, static_cast<std::int32_t>(member));
                return;
        }
    }
};

// The speed and the powers: a layer given 0 for them would crawl at the least speed with its laser on, so
// a set that lacks them is refused, never loaded with 0.
constexpr std::string_view kNeededKeys[] = {"COM_Speed", "COM_Pmin1", "COM_Pmax1", "COM_Pmin2", "COM_Pmax2"};

bool IsNeeded(std::string_view key) {
    return std::ranges::find(kNeededKeys, key) != std::end(kNeededKeys);
}

// The mode a word names, letter case aside; nothing for a word the program does not know.
std::optional<std::uint16_t> KnownMode(std::string_view word) {
    const auto known = std::find_if(std::begin(kModeWords), std::end(kModeWords), [&word](const char* mode) {
        return platform::EqualIgnoringCase(word, mode);
    });
    if (known == std::end(kModeWords)) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(known - std::begin(kModeWords));
}

// The word a mode is written as; a word the program does not know counts as Cut where a set's keys are
// counted (loading refuses it).
std::uint16_t ModeOfWord(std::string_view word) {
    return KnownMode(word).value_or(VectorLayerParams::kCut);
}

// A value as its form reads it, or nothing when the text is no such value: a number must be the whole
// text (no unit, no decimal comma, nothing the C conversions would read as 0), a flag "Yes" or "No".
std::optional<double> ReadValue(Form form, const std::string& text) {
    switch (form) {
        case Form::Real: {
            const std::optional<double> number = platform::ParseDouble(text);
            return number && std::isfinite(*number) ? number : std::nullopt;
        }
        case Form::Flag:
            if (platform::EqualIgnoringCase(text, "Yes")) {
                return 1.0;
            }
            return platform::EqualIgnoringCase(text, "No") ? std::optional(0.0) : std::nullopt;
        case Form::Whole: {
            const std::optional<std::int64_t> number = platform::ParseInt(text);
            if (!number) {
                return std::nullopt;
            }
            // Held within 32 bits; the field then keeps the low bits its width holds.
            return static_cast<double>(std::clamp<std::int64_t>(*number, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
        }
    }
    return std::nullopt;
}

// Reads keys of a set into the fields of a copy of the layer's record; the first key that cannot be read
// refuses the set, and no later key is read.
struct KeyReader {
    const HeldValue& valueOf;
    std::optional<RefusedKey>& refused;
    template <typename Member>
    void operator()(KeyName key, Form form, Member& member, Hold hold) const {
        if (refused) {
            return;
        }
        const std::optional<std::string> text = valueOf(key.name);
        if (!text) {
            if (IsNeeded(key.name)) {
                refused = RefusedKey{key.name, std::nullopt};
            } else {
                // A key an earlier version did not write: 0, as it always read.
                member = static_cast<Member>(form == Form::Real ? hold(0.0) : 0.0);
            }
            return;
        }
        const std::optional<double> value = ReadValue(form, *text);
        if (!value) {
            refused = RefusedKey{key.name, *text};
            return;
        }
        switch (form) {
            case Form::Real:
                member = static_cast<Member>(hold(*value));
                return;
            case Form::Flag:
                member = static_cast<Member>(*value);
                return;
            case Form::Whole:
                member = static_cast<Member>(static_cast<std::uint32_t>(static_cast<std::int32_t>(*value)));
                return;
        }
    }
};

// A key the writer writes for a set, in the order it writes them.
struct WrittenKey {
    std::string name;
    bool addedLater = false;
};

// The keys the writer writes for a set: a bitmap set's, or a vector set's for its mode.
std::vector<WrittenKey> KeysWritten(bool bitmap, std::uint16_t mode) {
    std::vector<WrittenKey> keys = {{"Note"}, {"COM_Type"}};
    const auto collect = [&keys](KeyName key, Form, auto&, Hold) {
        keys.push_back({key.name, key.addedLater});
    };
    LayerCommonParams common;
    VisitCommonKeys(common, collect);
    keys.push_back({"COM_WorkType"});
    if (bitmap) {
        BitmapLayerParams params;
        VisitBitmapKeys(params, collect);
    } else {
        VectorLayerParams params;
        VisitModeKeys(params, mode, collect);
    }
    return keys;
}

// The form the writer gives a key's value: nothing for the note and for a key it does not write.
std::optional<Form> FormOfKey(std::string_view key) {
    static const std::map<std::string, Form, std::less<>> forms = [] {
        std::map<std::string, Form, std::less<>> collected;
        const auto collect = [&collected](KeyName key, Form form, auto&, Hold) {
            collected[key.name] = form;
        };
        LayerCommonParams common;
        VisitCommonKeys(common, collect);
        VectorLayerParams vector;
        for (std::uint16_t mode = VectorLayerParams::kScan; mode <= VectorLayerParams::kPen; ++mode) {
            VisitModeKeys(vector, mode, collect);
        }
        BitmapLayerParams bitmap;
        VisitBitmapKeys(bitmap, collect);
        return collected;
    }();
    const auto found = forms.find(key);
    return found == forms.end() ? std::nullopt : std::optional(found->second);
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Blanks and tabs an editor leaves before a key, around its "=" and after its value are no part of key
// or value: a person reads "  COM_Speed = 300.000000 " as the speed 300, and so does the library.
std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether a value stands whole as the writer writes it: a real with its six decimals, "Yes" or "No", a
// whole number, one of the words; blanks an editor left around it aside. A note and a key the writer
// does not write cannot be told from a cut one: they count as whole.
bool ValueLooksWhole(std::string_view key, std::string_view value) {
    value = WithoutBlanks(value);
    const auto isWord = [value](const char* word) { return platform::EqualIgnoringCase(value, word); };
    if (key == "COM_Type") {
        return isWord("Vector") || isWord("Bmp");
    }
    if (key == "COM_WorkType") {
        return std::ranges::any_of(kModeWords, isWord);
    }
    const std::optional<Form> form = FormOfKey(key);
    if (!form) {
        return true;
    }
    const std::string_view digits = value.starts_with('-') ? value.substr(1) : value;
    const std::size_t point = digits.find('.');
    switch (*form) {
        case Form::Flag:
            return isWord("Yes") || isWord("No");
        case Form::Whole:
            return AllDigits(digits);
        case Form::Real:
            return point != std::string_view::npos && AllDigits(digits.substr(0, point)) &&
                   digits.size() - point - 1 == 6 && AllDigits(digits.substr(point + 1));
    }
    return true;
}

// A set as the store holds it: its name and its keys in the order first met. Views into the text.
using KeyLine = std::pair<std::string_view, std::string_view>;
struct HeldSet {
    std::string_view name;
    std::vector<KeyLine> keys;
    std::set<std::string_view> keyNames;
};

// Whether a set holds a key that only later versions of the writer write.
bool HoldsKeyAddedLater(const HeldSet& set) {
    static const std::set<std::string, std::less<>> later = [] {
        std::set<std::string, std::less<>> keys;
        for (std::uint16_t mode = VectorLayerParams::kScan; mode <= VectorLayerParams::kPen; ++mode) {
            for (const WrittenKey& key : KeysWritten(false, mode)) {
                if (key.addedLater) {
                    keys.insert(key.name);
                }
            }
        }
        for (const WrittenKey& key : KeysWritten(true, VectorLayerParams::kScan)) {
            if (key.addedLater) {
                keys.insert(key.name);
            }
        }
        return keys;
    }();
    return std::ranges::any_of(set.keyNames, [](std::string_view key) { return later.contains(key); });
}

// Whether the library's last set stops before a key that the writer writes for its kind and mode, as a
// file cut at a line's end leaves it, with or without the empty line after it: such a set would load with
// 0, No or Cut in place of the lines the cut took. The writer writes Note and COM_Type first and
// COM_WorkType before the keys of its mode, so a set that lacks one of them (an empty set too) was cut,
// and its kind and mode are those of the keys it holds. A set an earlier version wrote lacks the keys
// that later versions added, and only them: it is taken for one when no other set holds such a key. Once
// a later version has written a set into the library, a set without them was cut before them (the
// through mode is a Cut set's last key).
bool LastSetCut(const HeldSet& set, bool laterVersionWrote) {
    const auto value = [&set](std::string_view key) -> const std::string_view* {
        const auto found = std::ranges::find(set.keys, key, &KeyLine::first);
        return found == set.keys.end() ? nullptr : &found->second;
    };
    const std::string_view* type = value("COM_Type");
    const std::string_view* word = value("COM_WorkType");
    if (value("Note") == nullptr || type == nullptr || word == nullptr) {
        return true;
    }
    const bool bitmap = platform::EqualIgnoringCase(*type, "Bmp");
    return std::ranges::any_of(KeysWritten(bitmap, ModeOfWord(*word)), [&](const WrittenKey& key) {
        return !set.keyNames.contains(key.name) && (!key.addedLater || laterVersionWrote);
    });
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\v\f") == std::string_view::npos;
}

bool OpensAsHeader(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n\v\f");
    return first != std::string_view::npos && text[first] == '[';
}

// A line that opens as a header does and that the store does not take for one: a header without its
// "]", whose set's keys the store would file under the set before it.
bool IsBrokenHeader(const TextFileLine& line) {
    return !line.isHeader && OpensAsHeader(line.key.empty() ? line.value : line.key);
}

// A text that does not end with its line's end was cut inside its last line, unless that line stands
// whole: blanks, or a key whose value is in the writer's form (as an editor that trims the end leaves a
// library). A header there, whole or not, is a set cut before its keys (a line of one character, "[", is
// one the store skips). Whether the last set holds its keys is LastSetCut's.
bool CutInItsLastLine(std::string_view text, const std::vector<HeldSet>& sets) {
    const std::size_t feed = text.rfind('\n');
    const std::string_view last = text.substr(feed == std::string_view::npos ? 0 : feed + 1);
    if (IsBlank(last)) {
        return false;
    }
    const TextFileLine line = ParseTextFileLine(last);
    if (line.isHeader || OpensAsHeader(last)) {
        return true;
    }
    if (sets.empty()) {
        return false;  // no set to cut
    }
    const std::string_view key = WithoutBlanks(line.key);
    return !key.empty() && !ValueLooksWhole(key, line.value);
}

// A library whose last set the writer wrote whole, and that was cut neither in a line nor at a line's end.
bool WholeToItsEnd(std::string_view text, const std::vector<HeldSet>& sets) {
    if (CutInItsLastLine(text, sets)) {
        return false;
    }
    if (sets.empty()) {
        return true;
    }
    const bool laterVersionWrote =
        std::any_of(sets.begin(), sets.end() - 1, [](const HeldSet& set) { return HoldsKeyAddedLater(set); });
    return !LastSetCut(sets.back(), laterVersionWrote);
}

// The keys whose value the file leaves empty, by set.
std::set<std::pair<std::string, std::string>> EmptiedValues(const std::vector<HeldSet>& sets) {
    std::set<std::pair<std::string, std::string>> emptied;
    for (const HeldSet& set : sets) {
        for (const auto& [key, value] : set.keys) {
            if (value.empty()) {
                emptied.emplace(set.name, key);
            }
        }
    }
    return emptied;
}

std::string HeldText(const std::vector<HeldSet>& sets) {
    std::string held;
    for (const HeldSet& set : sets) {
        held.append("[").append(set.name).append("]\r\n");
        for (const auto& [key, value] : set.keys) {
            held.append(key).append("=").append(value).append("\r\n");
        }
        held.append("\r\n");
    }
    return held;
}

}  // namespace

// Line by line as the store reads (TextFileLines.h), so that what is judged is what the store loads.
// A line without a key (a comment, blanks, a line of one character) and anything before the first set
// is no part of a set: the store is not given it, and what it held stays in the file's bytes.
LibraryReading ReadLibrary(std::string_view text, bool writtenHere) {
    if (text.empty()) {
        return {};
    }
    std::vector<HeldSet> sets;
    std::set<std::string_view> names;
    bool damaged = false;
    ReadTextFileLines(text, [&](const TextFileLine& line) {
        if (line.isHeader) {
            damaged |= !names.insert(line.section).second;
            sets.push_back(HeldSet{line.section, {}, {}});
            return;
        }
        if (IsBrokenHeader(line)) {
            damaged = true;
            return;
        }
        const std::string_view key = WithoutBlanks(line.key);
        if (key.empty() || sets.empty()) {
            return;
        }
        damaged |= !sets.back().keyNames.insert(key).second;
        sets.back().keys.emplace_back(key, WithoutBlanks(line.value));
    });
    if (damaged || (!writtenHere && !WholeToItsEnd(text, sets))) {
        return {LibraryShape::Damaged, {}, {}};
    }
    if (sets.empty()) {
        return {LibraryShape::NoSet, {}, {}};
    }
    return {LibraryShape::Whole, HeldText(sets), EmptiedValues(sets)};
}

void WriteSet(CLoaderHolder& store, const std::string& section, const CCadLayer& layer) {
    const KeyWriter write{store, section};
    const bool vector = layer.commonParams.COM_Type == CCadLayer::kVectorLayer;
    store.SetItemText(section, "COM_Type", vector ? "Vector" : "Bmp");
    VisitCommonKeys(layer.editCommonParams, write);
    if (vector) {
        const VectorLayerParams& params = static_cast<const CCadVectorLayer&>(layer).editVectorParams;
        if (params.COM_WorkType <= VectorLayerParams::kPen) {
            store.SetItemText(section, "COM_WorkType", kModeWords[params.COM_WorkType]);
            VisitModeKeys(params, params.COM_WorkType, write);
        }
    } else {
        store.SetItemText(section, "COM_WorkType", "Scan");
        VisitBitmapKeys(static_cast<const CCadBitmapLayer&>(layer).editBitmapParams, write);
    }
}

std::optional<RefusedKey> RefusedType(const HeldValue& valueOf) {
    const std::optional<std::string> type = valueOf("COM_Type");
    if (!type || platform::EqualIgnoringCase(*type, "Vector") || platform::EqualIgnoringCase(*type, "Bmp")) {
        return std::nullopt;
    }
    return RefusedKey{"COM_Type", *type};
}

// Every key is read into copies of the layer's records, which take the layer's place only when the whole
// set was read: a refused set leaves no field changed.
std::optional<RefusedKey> ReadSet(const HeldValue& valueOf, CCadLayer& layer) {
    std::optional<RefusedKey> refused;
    const KeyReader read{valueOf, refused};
    LayerCommonParams common = layer.editCommonParams;
    VisitCommonKeys(common, read);
    if (layer.commonParams.COM_Type != CCadLayer::kVectorLayer) {
        BitmapLayerParams& bitmap = static_cast<CCadBitmapLayer&>(layer).editBitmapParams;
        BitmapLayerParams params = bitmap;
        VisitBitmapKeys(params, read);
        if (!refused) {
            layer.editCommonParams = common;
            bitmap = params;
        }
        return refused;
    }
    VectorLayerParams& vector = static_cast<CCadVectorLayer&>(layer).editVectorParams;
    VectorLayerParams params = vector;
    const std::optional<std::string> word = valueOf("COM_WorkType");
    const std::optional<std::uint16_t> mode =
        word ? KnownMode(*word) : std::optional<std::uint16_t>(VectorLayerParams::kCut);
    if (!mode && !refused) {
        refused = RefusedKey{"COM_WorkType", *word};
    }
    params.COM_WorkType = mode.value_or(VectorLayerParams::kCut);
    VisitModeKeys(params, params.COM_WorkType, read);
    if (!refused) {
        layer.editCommonParams = common;
        vector = params;
    }
    return refused;
}

}  // namespace param_set_keys
