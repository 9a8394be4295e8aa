// The entities read from their groups rather than handed over by the parser: hatch boundaries, attribute
// texts, the outlines of filled entities, the headers of blocks that stand for other files, and every
// kind that is not drawn, which is named among what the import leaves out. Texts are kept here too, as
// attributes become texts.
#include "DxfCollector.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "DxfAttribute.h"
#include "DxfFilled.h"

namespace filebridge {

namespace {

constexpr double kStraightWithinMm = 1e-4;  // as for a polyline's bulges

// What the parser hands over and draws, and the records that belong to another entity or to no drawing.
bool IsDrawnByTheParser(std::string_view kind) {
    static constexpr std::array<std::string_view, 16> kKinds = {
        "LINE",   "ARC",   "CIRCLE", "ELLIPSE", "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND",
        "SPLINE", "POINT", "INSERT", "TEXT",    "MTEXT",      "VIEWPORT", "BLOCK",  "ENDBLK"};
    return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

// The kinds whose outline a hatch path may follow, drawn whole as curves.
bool IsBoundaryKind(std::string_view kind) {
    static constexpr std::array<std::string_view, 7> kKinds = {"LINE",       "ARC",      "CIRCLE", "ELLIPSE",
                                                               "LWPOLYLINE", "POLYLINE", "SPLINE"};
    return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// An entity's handle, a hexadecimal number; none for a value that is not one.
std::optional<std::uint64_t> HandleValue(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace

void DxfCollector::TakeGroup(unsigned code, std::string_view value) {
    if (recorder_.Take(code, value)) {
        EndRecordedEntity(recorder_.Ended());
    }
}

// Called at the group that begins the next record, once the parser has read it: it has handed over every
// entity before this one, and not yet closed the block this one lies in, so what is kept here takes its
// place in the file's order.
void DxfCollector::EndRecordedEntity(const DxfEntityGroups& entity) {
    if (entity.tooLarge) {
        out_.Fail(entity.kind.substr(0, 32) + " larger than the import limit");
        return;
    }
    const std::string& kind = entity.kind;
    if (kind == "BLOCK") {
        KeepBlockHeader(entity);
        return;
    }
    if (entity.colour.paperSpace) {
        return;
    }
    NoteDrawnBoundaryEntity(entity);
    if (IsDrawnByTheParser(kind)) {
        return;
    }
    FlushPending();
    if (kind == "HATCH") {
        KeepHatch(entity);
    } else if (kind == "ATTRIB" || kind == "ATTDEF") {
        KeepAttribute(entity);
    } else if (kind == "SOLID" || kind == "TRACE" || kind == "3DFACE") {
        KeepFilled(entity);
    } else {
        sink_.KeepNotDrawn(kind.substr(0, 64), entity.colour);
    }
}

void DxfCollector::NoteDrawnBoundaryEntity(const DxfEntityGroups& entity) {
    if (const std::optional<std::uint64_t> handle = HandleValue(entity.handle);
        handle && IsBoundaryKind(entity.kind) && sink_.Shows(entity.colour.layer)) {
        drawnHandles_.push_back(*handle);
    }
}

// A block that stands for another file (flag 4) holds nothing here; its references name that file.
void DxfCollector::KeepBlockHeader(const DxfEntityGroups& entity) {
    constexpr int kExternalFlag = 4;
    std::string name, path;
    long long flags = 0;
    for (const DxfGroup& group : entity.groups) {
        if (group.code == 2) {
            name = group.value;
        } else if (group.code == 1) {
            path = group.value;
        } else if (group.code == 70) {
            flags = GroupInteger(group.value);
        }
    }
    if ((flags & kExternalFlag) != 0) {
        sink_.Externals()[name] = path.empty() ? name : path;
    }
}

// Each boundary path becomes a closed curve. A path made from entities the drawing draws anyway is left
// to them, so that no outline is cut twice; whether it is, is known at the end of its block or file.
void DxfCollector::KeepHatch(const DxfEntityGroups& entity) {
    if (sink_.HidesHere(entity.colour)) {
        return;
    }
    DxfHatch hatch = ReadHatch(entity.groups, kStraightWithinMm / options_.mmPerDxfUnit, out_.SegmentsLeft());
    if (hatch.unreadable != 0) {
        sink_.KeepNotDrawn("HATCH", entity.colour);
    }
    bool first = true;
    for (HatchBoundary& boundary : hatch.boundaries) {
        TransformSegments(boundary.segments, hatch.plane);
        if (hatch.associative && !boundary.sources.empty()) {
            sourcedBoundaries_.push_back(
                {std::move(boundary.segments), std::move(boundary.sources), entity.colour});
            continue;
        }
        sink_.NewSegments().swap(boundary.segments);
        sink_.Keep(entity.colour, "HATCH", first);
        first = false;
    }
}

void DxfCollector::KeepSourcedBoundaries() {
    if (sourcedBoundaries_.empty()) {
        return;
    }
    std::sort(drawnHandles_.begin(), drawnHandles_.end());
    const auto isDrawn = [this](const std::string& source) {
        const std::optional<std::uint64_t> handle = HandleValue(source);
        return handle && std::binary_search(drawnHandles_.begin(), drawnHandles_.end(), *handle);
    };
    for (SourcedBoundary& boundary : sourcedBoundaries_) {
        const bool drawn = std::all_of(boundary.sources.begin(), boundary.sources.end(), isDrawn);
        if (!drawn) {
            sink_.NewSegments().swap(boundary.segments);
            sink_.Keep(boundary.colour, "HATCH");
        }
    }
    sourcedBoundaries_.clear();
}

// A reference's visible attributes are drawn as texts are; invisible ones never show, so they are
// neither drawn nor told as left out. A block's attribute definitions are the templates of those values
// and are not drawn, except the constant ones, which every reference shows.
void DxfCollector::KeepAttribute(const DxfEntityGroups& entity) {
    DxfAttribute attribute = ReadAttribute(entity.groups, encoding_);
    if (attribute.invisible) {
        return;
    }
    const bool definition = entity.kind == "ATTDEF";
    if (definition && sink_.InModelSpace()) {
        sink_.KeepNotDrawn(entity.kind, entity.colour);
        return;
    }
    if (definition && !attribute.constant) {
        return;
    }
    KeepText(entity.kind.c_str(), attribute.style, std::move(attribute.entity), entity.colour,
             ObjectToWorld(attribute.normal));
}

void DxfCollector::KeepFilled(const DxfEntityGroups& entity) {
    if (AppendFilledOutline(entity.kind, entity.groups, sink_.NewSegments())) {
        sink_.Keep(entity.colour, entity.kind.c_str());
    } else {
        sink_.KeepNotDrawn(entity.kind, entity.colour);
    }
}

// A text's contours, each kept as a curve of the text's colour; a text that cannot be drawn is counted
// among what was left out. A text of blanks alone has nothing to cut, drawn or not.
void DxfCollector::KeepText(const char* kind, const std::string& style, DxfTextEntity entity,
                            const DxfColour& colour, const Affine& plane) {
    if (IsBlank(entity.text) || colour.paperSpace || sink_.HidesHere(colour)) {
        return;
    }
    const auto found = styles_.find(style);
    entity.fontFamily = found != styles_.end() ? found->second.family : encoding_.Utf8(style);
    // A text of height 0 takes its style's fixed height.
    if (entity.height == 0.0 && found != styles_.end()) {
        entity.height = found->second.fixedHeight;
    }
    // A text of a block is counted with each reference that shows it, as it would be drawn.
    if (!options_.drawDxfText) {
        sink_.KeepTextLeftOut(kind, entity.text, TextLeftOutReason::kTextsOff, colour);
        return;
    }
    std::vector<std::vector<CFileLine>> curves;
    if (!MakeDxfTextCurves(entity, curves)) {
        sink_.KeepTextLeftOut(kind, entity.text, TextLeftOutReason::kNoOutline, colour);
        return;
    }
    bool first = true;
    for (std::vector<CFileLine>& curve : curves) {
        std::vector<CFileLine>& segments = sink_.NewSegments();
        segments.swap(curve);
        TransformSegments(segments, plane);
        sink_.Keep(colour, kind, first);
        first = false;
    }
}

}  // namespace filebridge
