#include "DxfPlacer.h"

#include <algorithm>
#include <cstdlib>

#include "AciPalette.h"

namespace filebridge {

namespace {

constexpr int kMaxInsertDepth = 64;

// The layer whose state decides whether an entity shows: its own, except that layer 0 inside a block
// stands for the layer of the insert that places it.
const std::string& GoverningLayer(const std::string& layer, const Inherited& inherited) {
    return layer == kLayerZero && inherited.layer != nullptr ? *inherited.layer : layer;
}

}  // namespace

DxfPlacer::DxfPlacer(const std::map<std::string, DxfBlock>& blocks,
                     const std::map<std::string, DxfLayer>& layers, const ExternalBlocks& externals,
                     const ImportOptions& options, DxfLeftOut& leftOut, DrawingCollector& out)
    : blocks_(blocks),
      layers_(layers),
      externals_(externals),
      options_(options),
      leftOut_(leftOut),
      out_(out),
      model_(Affine::Scaling(options.mmPerDxfUnit, options.mmPerDxfUnit)),
      lastLayer_(layers.end()) {}

void DxfPlacer::PlaceModelCurve(std::vector<CFileLine>& segments, const DxfColour& colour) {
    if (Hides(colour.layer, {}, true)) {
        return;
    }
    TransformSegments(segments, model_);
    out_.AddCurve(segments, Resolve(colour, std::nullopt));
}

void DxfPlacer::PlaceModelPoint(SDPoint point, const DxfColour& colour) {
    if (Hides(colour.layer, {}, true)) {
        return;
    }
    out_.AddPoint(model_.Apply(point), Resolve(colour, std::nullopt));
}

bool DxfPlacer::Shows(const std::string& layer) {
    const DxfLayer* found = FindLayer(layer);
    return found == nullptr || found->state == LayerState::kShown;
}

bool DxfPlacer::Hides(const std::string& layer, const Inherited& inherited, bool counts) {
    const std::string& governing = GoverningLayer(layer, inherited);
    const DxfLayer* found = FindLayer(governing);
    if (found == nullptr || found->state == LayerState::kShown) {
        return false;
    }
    if (counts) {
        leftOut_.CountHidden(governing, found->state == LayerState::kFrozen);
    }
    return true;
}

std::uint32_t DxfPlacer::Resolve(const DxfColour& colour, std::optional<std::uint32_t> inherited) {
    if (colour.trueColour >= 0) {
        return TrueColour(static_cast<std::uint32_t>(colour.trueColour));
    }
    if (colour.index == kColourByBlock) {
        return inherited.value_or(options_.defaultColour);
    }
    if (colour.index != kColourByLayer) {
        return AciColour(std::abs(colour.index));
    }
    // Entities of layer 0 inside a block take the layer of the insert.
    if (colour.layer == kLayerZero && inherited) {
        return *inherited;
    }
    const DxfLayer* found = FindLayer(colour.layer);
    return found != nullptr ? found->colour : options_.defaultColour;
}

// Entities mostly follow others of their layer: the last layer found is looked at first. Its entry
// stays put as layers are added, and a layer defined anew changes that very entry.
const DxfLayer* DxfPlacer::FindLayer(const std::string& layer) {
    if (lastLayer_ == layers_.end() || lastLayer_->first != layer) {
        const auto found = layers_.find(layer);
        if (found == layers_.end()) {
            return nullptr;
        }
        lastLayer_ = found;
    }
    return &lastLayer_->second;
}

// Segments, points and inserts that placing the block once would produce, counting nested inserts;
// saturates, and marks a block that inserts itself.
std::uint64_t DxfPlacer::Cost(const std::string& name, int depth) {
    constexpr std::uint64_t kSaturated = std::uint64_t{1} << 62;
    if (const auto known = costs_.find(name); known != costs_.end()) {
        return known->second;
    }
    const auto found = blocks_.find(name);
    if (open_.count(name) != 0) {
        refusal_ = "block " + name.substr(0, 64) + " inserts itself";
        return 1;
    }
    if (depth > kMaxInsertDepth) {
        refusal_ = "blocks nested too deeply";
        return 1;
    }
    if (found == blocks_.end()) {
        return 1;
    }
    open_.insert(name);
    std::uint64_t cost = 1;
    for (const DxfShape& shape : found->second.shapes) {
        cost += shape.segments.size() + DrawingCollector::kRecordCost;
    }
    for (const DxfInsert& insert : found->second.inserts) {
        const std::uint64_t inner = Cost(insert.block, depth + 1);
        const auto copies = static_cast<std::uint64_t>(insert.Copies());
        cost = inner != 0 && copies > kSaturated / inner ? kSaturated
                                                         : std::min(kSaturated, cost + copies * inner);
    }
    open_.erase(name);
    costs_[name] = cost;
    return cost;
}

void DxfPlacer::PlaceShape(const DxfShape& shape, const Affine& map, const Inherited& inherited) {
    if (Hides(shape.colour.layer, inherited, shape.startsEntity)) {
        return;
    }
    switch (shape.kind) {
        case DxfShape::Kind::kNotDrawn:
            leftOut_.CountNotDrawn(shape.entityKind);
            return;
        case DxfShape::Kind::kNoLength:
            leftOut_.CountNoLength(shape.entityKind);
            return;
        case DxfShape::Kind::kText:
            leftOut_.CountText(shape.entityKind, shape.colour.layer, shape.textReason, shape.text);
            return;
        case DxfShape::Kind::kPoint:
            out_.AddPoint(map.Apply(shape.point), Resolve(shape.colour, inherited.colour));
            return;
        case DxfShape::Kind::kCurve:
            scratch_ = shape.segments;
            TransformSegments(scratch_, map);
            out_.AddCurve(scratch_, Resolve(shape.colour, inherited.colour));
            return;
    }
}

void DxfPlacer::Place(const DxfBlock& block, const Affine& map, const Inherited& inherited, int depth) {
    for (const DxfShape& shape : block.shapes) {
        if (out_.Failed()) {
            return;
        }
        PlaceShape(shape, map, inherited);
    }
    for (const DxfInsert& insert : block.inserts) {
        PlaceInsert(insert, map, inherited, depth);
    }
}

bool DxfPlacer::IsDrawnBlock(const std::string& name) {
    if (const auto external = externals_.find(name); external != externals_.end()) {
        leftOut_.CountExternal(name, external->second);
        return false;
    }
    if (blocks_.count(name) == 0) {
        leftOut_.CountUndefined(name);
        return false;
    }
    return true;
}

void DxfPlacer::PlaceInsert(const DxfInsert& insert, const Affine& map, const Inherited& inherited,
                            int depth) {
    if (out_.Failed()) {
        return;
    }
    // A reference on a frozen layer hides its whole block; on a layer that is off, only what the block
    // holds on layer 0, which stands for the reference's layer.
    const std::string& layer = GoverningLayer(insert.colour.layer, inherited);
    if (const DxfLayer* state = FindLayer(layer); state != nullptr && state->state == LayerState::kFrozen) {
        leftOut_.CountHidden(layer, true);
        return;
    }
    if (!IsDrawnBlock(insert.block)) {
        return;
    }
    // The cost of a block is remembered from the first place it was asked for, so a chain of blocks
    // each inserted once in model space passes every count check while nesting without end: the depth
    // is held here too, where the placing recurses.
    if (depth >= kMaxInsertDepth) {
        out_.Fail("blocks nested too deeply");
        return;
    }
    const std::uint64_t cost = Cost(insert.block, 0);
    if (!refusal_.empty()) {
        out_.Fail(refusal_);
        return;
    }
    const auto copies = static_cast<std::uint64_t>(insert.Copies());
    if (copies > out_.SegmentsLeft() || cost > out_.SegmentsLeft() / copies) {
        out_.Fail("inserted blocks larger than the import limit");
        return;
    }
    const DxfBlock& block = blocks_.at(insert.block);
    const Inherited inner{Resolve(insert.colour, inherited.colour), &layer};
    for (long long row = 0; row < insert.rows && !out_.Failed(); ++row) {
        for (long long column = 0; column < insert.columns && !out_.Failed(); ++column) {
            Place(block, map.After(insert.Placement(column, row, block.base)), inner, depth + 1);
        }
    }
}

}  // namespace filebridge
