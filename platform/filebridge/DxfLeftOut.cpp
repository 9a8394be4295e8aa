#include "DxfLeftOut.h"

#include <algorithm>

namespace filebridge {

namespace {

constexpr std::size_t kExampleCharacters = 40;   // of a text shown as an example, its cut mark included
constexpr std::size_t kTextExamples = 3;         // texts shown on the line of their layer
constexpr std::size_t kNamesOnALine = 8;         // layers, files or blocks named on one line
constexpr std::size_t kKindsOnTheLastLine = 32;  // more only a file made to flood the list holds
constexpr std::string_view kCutMark = "\u2026";

// "1 entity", "3 DIMENSION entities".
std::string Entities(std::size_t count, std::string_view kind = {}) {
    std::string text = std::to_string(count) + " ";
    if (!kind.empty()) {
        text.append(kind).append(" ");
    }
    return text + (count == 1 ? "entity" : "entities");
}

struct KindReason {
    std::string_view kind;
    std::string_view reason;
};

// Why a kind stays out, in the words a user can act on; kinds not listed get the general reason.
constexpr KindReason kReasons[] = {
    {"DIMENSION", "dimensions are not imported"},
    {"LEADER", "leaders are not imported"},
    {"MULTILEADER", "leaders are not imported"},
    {"MLEADER", "leaders are not imported"},
    {"IMAGE", "pictures placed in a drawing are not imported; import the picture file on its own"},
    {"WIPEOUT", "wipeouts (masks) are not imported"},
    {"REGION", "solid models are not imported"},
    {"3DSOLID", "solid models are not imported"},
    {"BODY", "solid models are not imported"},
    {"SURFACE", "solid models are not imported"},
    {"MESH", "3D meshes are not imported"},
    {"POLYLINE mesh", "3D meshes are not imported"},
    {"3DFACE", "faces that do not lie in the drawing's plane are not imported"},
    {"XLINE", "construction lines without end are not imported"},
    {"RAY", "construction lines without end are not imported"},
    {"ATTDEF", "attribute definitions outside a block are not imported"},
    {"HATCH", "a boundary path of the hatch could not be read"},
    {"SPLINE", "its knots, weights and degree do not make a curve"},
    {"ELLIPSE", "its parameters do not make an arc"},
};

std::string_view ReasonFor(std::string_view kind) {
    for (const KindReason& known : kReasons) {
        if (known.kind == kind) {
            return known.reason;
        }
    }
    return "this kind of entity is not imported";
}

std::string_view TextReason(TextLeftOutReason reason, bool several) {
    if (reason == TextLeftOutReason::kTextsOff) {
        return "texts are not imported while \"Import Dxf text info\" is off";
    }
    return several ? "no outline could be made of them" : "no outline could be made of it";
}

struct NamedCount {
    std::string name;
    std::size_t count = 0;
};

// "A (5), B, C (2) and 4 more": the first few names, each with its count where it is more than one.
std::string NameList(const std::vector<NamedCount>& names) {
    std::string list;
    for (std::size_t index = 0; index < names.size() && index < kNamesOnALine; ++index) {
        list += index == 0 ? "" : ", ";
        list += names[index].name;
        if (names[index].count > 1) {
            list += " (" + std::to_string(names[index].count) + ")";
        }
    }
    if (names.size() > kNamesOnALine) {
        list += " and " + std::to_string(names.size() - kNamesOnALine) + " more";
    }
    return list;
}

// "2 TEXT, 1 MTEXT".
std::string KindList(const std::vector<NamedCount>& kinds) {
    std::string list;
    for (const NamedCount& kind : kinds) {
        list += (list.empty() ? "" : ", ") + std::to_string(kind.count) + " " + kind.name;
    }
    return list;
}

std::size_t Total(const std::vector<NamedCount>& names) {
    std::size_t total = 0;
    for (const NamedCount& name : names) {
        total += name.count;
    }
    return total;
}

std::string References(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " reference" : " references");
}

}  // namespace

// The list's lines are counted under the names of kinds, so that a line the message has no room for is
// still named by its kind.
struct DxfLeftOut::Line {
    std::string text;
    std::vector<NamedCount> counts;
};

namespace {

// The last line the message has room for, standing for the lines it has no room for: how many more
// entities, and of which kinds.
std::string FoldedText(std::vector<NamedCount> kinds) {
    std::string text = "... and " + std::to_string(Total(kinds)) + " more:";
    for (std::size_t index = 0; index < kinds.size() && index < kKindsOnTheLastLine; ++index) {
        text += (index == 0 ? " " : ", ") + std::to_string(kinds[index].count) + " " + kinds[index].name;
    }
    if (kinds.size() > kKindsOnTheLastLine) {
        text += " and " + std::to_string(kinds.size() - kKindsOnTheLastLine) + " more kinds";
    }
    return text;
}

void AddCount(std::vector<NamedCount>& kinds, const NamedCount& more) {
    const auto known = std::find_if(kinds.begin(), kinds.end(),
                                    [&more](const NamedCount& kind) { return kind.name == more.name; });
    if (known != kinds.end()) {
        known->count += more.count;
    } else {
        kinds.push_back(more);
    }
}

}  // namespace

void DxfLeftOut::CountHidden(const std::string& layer, bool frozen) {
    HiddenLayer& hidden = hidden_[layer];
    ++hidden.count;
    hidden.frozen = frozen;
}

void DxfLeftOut::CountText(const std::string& kind, const std::string& layer, TextLeftOutReason reason,
                           const std::string& example) {
    LayerTexts& texts = texts_[{layer, reason}];
    ++texts.count;
    ++texts.kinds[kind];
    const auto seen =
        std::find_if(texts.examples.begin(), texts.examples.end(),
                     [&](const TextExampleCount& e) { return e.kind == kind && e.example == example; });
    if (seen != texts.examples.end()) {
        ++seen->times;
    } else if (texts.examples.size() < kTextExamples) {
        texts.examples.push_back({kind, example, 1});
    } else {
        texts.moreExamples = true;
    }
}

std::string DxfLeftOut::TextExample(std::string_view text) {
    // Where each character starts, up to one past those shown.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size() && starts.size() <= kExampleCharacters; ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            starts.push_back(at);
        }
    }
    const bool cut = starts.size() > kExampleCharacters;
    std::string example(text.substr(0, cut ? starts[kExampleCharacters - 1] : text.size()));
    // A line break or tab in a text would break the list's line.
    std::replace_if(
        example.begin(), example.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return cut ? example.append(kCutMark) : example;
}

// One line for each state of layer that hides, naming the layers, each with how many it hid.
void DxfLeftOut::AddHiddenLines(std::vector<Line>& lines, const DxfTextEncoding& names) const {
    for (const bool frozen : {true, false}) {
        std::vector<NamedCount> layers;
        for (const auto& [layer, hidden] : hidden_) {
            if (hidden.frozen == frozen) {
                layers.push_back({names.Utf8(layer), hidden.count});
            }
        }
        if (layers.empty()) {
            continue;
        }
        const std::size_t total = Total(layers);
        const std::string state = frozen ? "frozen" : "off";
        lines.push_back(
            {layers.size() == 1
                 ? Entities(total) + " on layer " + layers.front().name + ": the layer is " + state
                 : Entities(total) + " on layers " + NameList(layers) + ": the layers are " + state,
             {{"entities on " + state + " layers", total}}});
    }
}

// A line for each kind not drawn, then for each kind drawn without length.
void DxfLeftOut::AddKindLines(std::vector<Line>& lines, const DxfTextEncoding& names) const {
    for (const auto& [kind, count] : notDrawn_) {
        std::vector<NamedCount> files;
        if (kind == "IMAGE") {
            for (const std::string& file : pictures_) {
                files.push_back({names.Utf8(file), 0});
            }
        }
        const std::string shown = files.empty() ? std::string() : " (" + NameList(files) + ")";
        lines.push_back(
            {Entities(count, kind) + shown + ": " + std::string(ReasonFor(kind)), {{kind, count}}});
    }
    for (const auto& [kind, count] : noLength_) {
        lines.push_back(
            {Entities(count, kind) +
                 " without length (radius 0 or all points on one spot): a cutter would only pierce "
                 "the material there",
             {{kind + " without length", count}}});
    }
}

// A line for the references to other files, and one for those to blocks the file lacks.
void DxfLeftOut::AddReferenceLines(std::vector<Line>& lines, const DxfTextEncoding& names) const {
    std::vector<NamedCount> files;
    for (const auto& [file, count] : external_) {
        files.push_back({names.Utf8(file.first) + " (block " + names.Utf8(file.second) + ")", count});
    }
    if (const std::size_t total = Total(files); files.size() == 1) {
        lines.push_back({References(total) + " to the external drawing " + files.front().name +
                             ": the file it names is not read; import that file on its own",
                         {{"references to external drawings", total}}});
    } else if (!files.empty()) {
        lines.push_back({References(total) + " to the external drawings " + NameList(files) +
                             ": the files they name are not read; import each file on its own",
                         {{"references to external drawings", total}}});
    }
    std::vector<NamedCount> blocks;
    for (const auto& [block, count] : undefined_) {
        blocks.push_back({names.Utf8(block), count});
    }
    if (const std::size_t total = Total(blocks); blocks.size() == 1) {
        lines.push_back({std::to_string(total) + " INSERT of block " + blocks.front().name +
                             ": the file does not define it",
                         {{"INSERT of undefined blocks", total}}});
    } else if (!blocks.empty()) {
        lines.push_back({std::to_string(total) + " INSERT of blocks " + NameList(blocks) +
                             ": the file does not define them",
                         {{"INSERT of undefined blocks", total}}});
    }
}

// A line for the texts of each layer left out for one reason: a lone text by what it reads; more by
// their count, kinds and first few texts.
void DxfLeftOut::AddTextLines(std::vector<Line>& lines, const DxfTextEncoding& names) const {
    for (const auto& [where, texts] : texts_) {
        const std::string layer = names.Utf8(where.first);
        const TextLeftOutReason reason = where.second;
        std::vector<NamedCount> kinds;
        for (const auto& [kind, count] : texts.kinds) {
            kinds.push_back({kind, count});
        }
        if (texts.count == 1) {
            const TextExampleCount& text = texts.examples.front();
            lines.push_back({text.kind + " \"" + text.example + "\" on layer " + layer + ": " +
                                 std::string(TextReason(reason, false)),
                             kinds});
            continue;
        }
        std::string line = kinds.size() == 1
                               ? Entities(texts.count, kinds.front().name)
                               : std::to_string(texts.count) + " texts (" + KindList(kinds) + ")";
        line += " on layer " + layer + ": " + std::string(TextReason(reason, true)) + "; among them ";
        for (const TextExampleCount& text : texts.examples) {
            line += &text == &texts.examples.front() ? "" : ", ";
            line += text.kind + " \"" + text.example + "\"";
            if (text.times > 1) {
                line += " (" + std::to_string(text.times) + " times)";
            }
        }
        lines.push_back({texts.moreExamples ? line + ", ..." : line, kinds});
    }
}

void DxfLeftOut::Report(DrawingCollector& out, const DxfTextEncoding& names) const {
    std::vector<Line> lines;
    AddHiddenLines(lines, names);
    AddKindLines(lines, names);
    AddReferenceLines(lines, names);
    AddTextLines(lines, names);
    // The kinds came first: when the message has no room for every line, the last it has room for
    // stands for the texts' lines and whatever else it has no room for, by kind.
    const std::size_t named = std::min(out.LeftOutNames().size(), DrawingCollector::kMaxNamedLeftOut);
    const std::size_t room = DrawingCollector::kMaxNamedLeftOut - named;
    if (room != 0 && lines.size() > room) {
        std::vector<NamedCount> kinds;
        for (auto line = lines.begin() + static_cast<std::ptrdiff_t>(room - 1); line != lines.end(); ++line) {
            for (const NamedCount& count : line->counts) {
                AddCount(kinds, count);
            }
        }
        lines.resize(room - 1);
        lines.push_back({FoldedText(std::move(kinds)), {}});
    }
    for (Line& line : lines) {
        out.LeaveOut(std::move(line.text));
    }
}

}  // namespace filebridge
