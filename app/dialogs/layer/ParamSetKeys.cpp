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
            return static_cast<double>(std::clamp<std::int64_t>(
                *number, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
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

// Every key the writer writes, with the form it gives the value (none for the note and the two words),
// and the keys of the blocks that follow COM_WorkType, of either kind and every mode.
struct WrittenKeyTables {
    std::map<std::string, std::optional<Form>, std::less<>> forms;
    std::set<std::string, std::less<>> blockKeys;
};

const WrittenKeyTables& KeyTables() {
    static const WrittenKeyTables tables = [] {
        WrittenKeyTables collected;
        collected.forms = {
            {"Note", std::nullopt}, {"COM_Type", std::nullopt}, {"COM_WorkType", std::nullopt}};
        const auto common = [&collected](KeyName key, Form form, auto&, Hold) {
            collected.forms[key.name] = form;
        };
        const auto block = [&collected](KeyName key, Form form, auto&, Hold) {
            collected.forms[key.name] = form;
            collected.blockKeys.insert(key.name);
        };
        LayerCommonParams commonParams;
        VisitCommonKeys(commonParams, common);
        VectorLayerParams vector;
        for (std::uint16_t mode = VectorLayerParams::kScan; mode <= VectorLayerParams::kPen; ++mode) {
            VisitModeKeys(vector, mode, block);
        }
        BitmapLayerParams bitmap;
        VisitBitmapKeys(bitmap, block);
        return collected;
    }();
    return tables;
}

bool IsLibraryKey(std::string_view key) {
    return KeyTables().forms.contains(key);
}

std::optional<Form> FormOfKey(std::string_view key) {
    const auto found = KeyTables().forms.find(key);
    return found == KeyTables().forms.end() ? std::nullopt : found->second;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Blanks and tabs an editor leaves before a key, around its "=" and after its value are no part of key
// or value: a person reads "  COM_Speed = 300.000000 " as the speed 300, and so does the library. So is
// a CR left at the end of a text cut between a line's CR and LF.
std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The words a key's value is one of; none for a key whose value is no word.
std::vector<std::string_view> WordsOf(std::string_view key) {
    if (key == "COM_Type") {
        return {"Vector", "Bmp"};
    }
    if (key == "COM_WorkType") {
        return std::vector<std::string_view>(std::begin(kModeWords), std::end(kModeWords));
    }
    if (FormOfKey(key) == Form::Flag) {
        return {"Yes", "No"};
    }
    return {};
}

// Whether a value of a key the writer writes stops short of any value the writer writes: the start of one
// of its words and none whole ("Ye", "Sca", nothing), or a number without the digits it is written with
// (a real with fewer than its six decimals). A word that is none of the key's and no start of one
// ("Scann", "true") was typed so and is judged at loading as in any other set; a note and a key the writer
// does not write cannot be told from whole ones.
bool ValueStopsShort(std::string_view key, std::string_view value) {
    const std::vector<std::string_view> words = WordsOf(key);
    if (!words.empty()) {
        return std::ranges::any_of(words, [value](std::string_view word) {
            return value.size() < word.size() &&
                   platform::EqualIgnoringCase(value, word.substr(0, value.size()));
        });
    }
    const std::optional<Form> form = FormOfKey(key);
    if (!form) {
        return false;
    }
    const std::string_view digits = value.starts_with('-') ? value.substr(1) : value;
    if (*form == Form::Whole) {
        return !AllDigits(digits);
    }
    const std::size_t point = digits.find('.');
    return point == std::string_view::npos || !AllDigits(digits.substr(0, point)) ||
           digits.size() - point - 1 != 6 || !AllDigits(digits.substr(point + 1));
}

// Whether a text without "=" is the start of a key the writer writes, cut before its "=".
bool StartsALibraryKey(std::string_view text) {
    return !text.empty() && std::ranges::any_of(KeyTables().forms, [text](const auto& written) {
        return std::string_view(written.first).starts_with(text);
    });
}

// A set as the store holds it: its name and its keys in the order first met. Views into the text.
using KeyLine = std::pair<std::string_view, std::string_view>;
struct HeldSet {
    std::string_view name;
    std::vector<KeyLine> keys;
    std::set<std::string_view> keyNames;

    const std::string_view* Value(std::string_view key) const {
        const auto found = std::ranges::find(keys, key, &KeyLine::first);
        return found == keys.end() ? nullptr : &found->second;
    }
};

// The key order a set is written in, by its kind and mode; nothing when its words name a kind or mode
// the program does not know (such a set is refused at loading, whatever it holds). A set without
// COM_Type is a vector set, one without COM_WorkType a Cut set, as loading takes them.
std::optional<std::vector<WrittenKey>> KeyOrderOf(const HeldSet& set) {
    const std::string_view* type = set.Value("COM_Type");
    const bool bitmap = type != nullptr && platform::EqualIgnoringCase(*type, "Bmp");
    if (type != nullptr && !bitmap && !platform::EqualIgnoringCase(*type, "Vector")) {
        return std::nullopt;
    }
    if (bitmap) {
        return KeysWritten(true, VectorLayerParams::kScan);
    }
    const std::string_view* word = set.Value("COM_WorkType");
    const std::optional<std::uint16_t> mode = word != nullptr ? KnownMode(*word) : VectorLayerParams::kCut;
    if (!mode) {
        return std::nullopt;
    }
    return KeysWritten(false, *mode);
}

// Whether the set lacks a tail of its kind and mode's key order, as a file cut at a line's end leaves its
// last set: it holds every key of the order up to the last one it holds, and lacks one after it. The keys
// later versions added are judged apart, as a set an earlier version wrote lacks them wherever they stand:
// one of them missing before the last key held is no gap, and a tail of them alone is no cut (so that a
// cut right before a set's later-added last key cannot be told from such a set, and loads that key's
// default as it does). Any key held after a missing one, a later-added one too, shows that the text went
// on past it: the key was taken out in the middle, and is judged at loading as in any other set. So is
// COM_WorkType missing from a set that holds keys of a mode's block, and an empty set, as a shop puts one
// between its sets to part them.
bool LacksATail(const HeldSet& set) {
    if (set.keys.empty()) {
        return false;
    }
    const std::optional<std::vector<WrittenKey>> order = KeyOrderOf(set);
    if (!order) {
        return false;
    }
    const auto held = [&set](const WrittenKey& key) { return set.keyNames.contains(key.name); };
    const auto missingSinceFirstVersion = [&held](const WrittenKey& key) {
        return !key.addedLater && !held(key);
    };
    const auto tail = std::ranges::find_if(order->rbegin(), order->rend(), held).base();
    if (std::any_of(order->begin(), tail, missingSinceFirstVersion)) {
        return false;
    }
    const auto firstMissing = std::find_if(tail, order->end(), missingSinceFirstVersion);
    if (firstMissing == order->end()) {
        return false;
    }
    const auto workType = std::find_if(order->begin(), order->end(),
                                       [](const WrittenKey& key) { return key.name == "COM_WorkType"; });
    return !(firstMissing <= workType && std::ranges::any_of(set.keyNames, [](std::string_view key) {
                 return KeyTables().blockKeys.contains(key);
             }));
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

// The last line of the text that is not blank; a view into the text.
std::string_view LastLineOf(std::string_view text) {
    for (;;) {
        const std::size_t feed = text.rfind('\n');
        const std::string_view line = feed == std::string_view::npos ? text : text.substr(feed + 1);
        if (!IsBlank(line) || feed == std::string_view::npos) {
            return line;
        }
        text = text.substr(0, feed);
    }
}

// Whether the text's last line stops inside itself, as a cut leaves it whatever came after the cut: a key
// of the writer's cut before its "=" or inside its value. A set ending so lacks what its file held.
bool StopsInsideItsLine(std::string_view last) {
    const TextFileLine line = ParseTextFileLine(last);
    if (line.isHeader) {
        return false;
    }
    if (last.find('=') == std::string_view::npos) {
        return StartsALibraryKey(WithoutBlanks(last));
    }
    const std::string_view key = WithoutBlanks(line.key);
    return !key.empty() && ValueStopsShort(key, WithoutBlanks(line.value));
}

// The name a header cut before its "]" was to give its set, as far as it goes.
std::string BrokenHeaderName(std::string_view line) {
    return std::string(WithoutBlanks(line.substr(line.find('[') + 1)));
}

// The sets of the text as the store reads them; false for what the store would merge, drop or file under
// another set: a set or a key given twice, a header without its "]".
bool ReadSets(std::string_view text, std::vector<HeldSet>& sets) {
    std::set<std::string_view> names;
    bool whole = true;
    ReadTextFileLines(text, [&](const TextFileLine& line) {
        if (line.isHeader) {
            whole &= names.insert(line.section).second;
            sets.push_back(HeldSet{line.section, {}, {}});
            return;
        }
        if (IsBrokenHeader(line)) {
            whole = false;
            return;
        }
        const std::string_view key = WithoutBlanks(line.key);
        if (key.empty() || sets.empty()) {
            return;
        }
        whole &= sets.back().keyNames.insert(key).second;
        sets.back().keys.emplace_back(key, WithoutBlanks(line.value));
    });
    return whole;
}

// Sets that hold keys and not one the writer writes: another program's text of sections and keys (an INI
// file), which a save would write a library over.
bool HoldsNoLibraryKey(const std::vector<HeldSet>& sets) {
    const auto holdsKeys = [](const HeldSet& set) { return !set.keys.empty(); };
    const auto holdsLibraryKey = [](const HeldSet& set) {
        return std::ranges::any_of(set.keyNames, [](std::string_view key) { return IsLibraryKey(key); });
    };
    return std::ranges::any_of(sets, holdsKeys) && std::ranges::none_of(sets, holdsLibraryKey);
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

// How many line ends follow the text's last line that is not blank: none where the text stops inside
// that line, two or more where an empty line closes the text, as the writer closes every library.
std::size_t LineEndsAfter(std::string_view text, std::string_view last) {
    const std::string_view after =
        text.substr(static_cast<std::size_t>(last.data() - text.data()) + last.size());
    return static_cast<std::size_t>(std::ranges::count(after, '\n'));
}

}  // namespace

// Line by line as the store reads (TextFileLines.h), so that what is judged is what the store loads.
// A line without a key (a comment, blanks, a line of one character) and anything before the first set
// is no part of a set: the store is not given it, and what it held stays in the file's bytes. A cut can
// only be told in the last set, where the text stops: every set before it is judged at loading. The text
// stops early inside a line, or with its last set short of the tail of its key order; an empty line after
// the last set is where the writer ends a library, and a set it closes is whole, whatever keys it lacks:
// judged at loading as any other set.
LibraryReading ReadLibrary(std::string_view text, bool writtenHere) {
    if (text.empty()) {
        return {};
    }
    const std::string_view last = LastLineOf(text);
    const bool cutInAHeader = !writtenHere && IsBrokenHeader(ParseTextFileLine(last));
    std::vector<HeldSet> sets;
    if (!ReadSets(cutInAHeader ? text.substr(0, static_cast<std::size_t>(last.data() - text.data())) : text,
                  sets)) {
        return {LibraryShape::Damaged, {}, {}, {}};
    }
    if (HoldsNoLibraryKey(sets)) {
        return {LibraryShape::NoSet, {}, {}, {}};
    }
    LibraryReading reading;
    const bool closed = LineEndsAfter(text, last) >= 2;
    if (cutInAHeader) {
        reading.cutSet = BrokenHeaderName(last);
    } else if (!writtenHere && !closed && !sets.empty() &&
               (StopsInsideItsLine(last) || LacksATail(sets.back()))) {
        reading.cutSet = std::string(sets.back().name);
        sets.pop_back();
    }
    if (sets.empty() && !reading.cutSet) {
        return {LibraryShape::NoSet, {}, {}, {}};
    }
    reading.held = HeldText(sets);
    reading.emptied = EmptiedValues(sets);
    return reading;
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
