#include "DxfLeftOut.h"

#include <string_view>

namespace filebridge {

namespace {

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

std::string PictureFiles(const std::set<std::string>& files) {
    std::string list;
    for (const std::string& file : files) {
        list += (list.empty() ? " (" : ", ") + file;
    }
    return list.empty() ? list : list + ")";
}

}  // namespace

void DxfLeftOut::CountHidden(const std::string& layer, bool frozen) {
    HiddenLayer& hidden = hidden_[layer];
    ++hidden.count;
    hidden.frozen = frozen;
}

void DxfLeftOut::Report(DrawingCollector& out) const {
    for (const auto& [layer, hidden] : hidden_) {
        out.LeaveOut(Entities(hidden.count) + " on layer " + layer +
                     (hidden.frozen ? ": the layer is frozen" : ": the layer is off"));
    }
    for (const auto& [kind, count] : notDrawn_) {
        const std::string files = kind == "IMAGE" ? PictureFiles(pictures_) : std::string();
        out.LeaveOut(Entities(count, kind) + files + ": " + std::string(ReasonFor(kind)));
    }
    for (const auto& [file, count] : external_) {
        out.LeaveOut(std::to_string(count) + (count == 1 ? " reference" : " references") +
                     " to the external drawing " + file.first + " (block " + file.second +
                     "): the file it names is not read; import that file on its own");
    }
    for (const auto& [block, count] : undefined_) {
        out.LeaveOut(std::to_string(count) + " INSERT of block " + block + ": the file does not define it");
    }
    for (const auto& [kind, count] : noLength_) {
        out.LeaveOut(Entities(count, kind) +
                     " without length (radius 0 or all points on one spot): a cutter would only pierce the "
                     "material there");
    }
}

}  // namespace filebridge
