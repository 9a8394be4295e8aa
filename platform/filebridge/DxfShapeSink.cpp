#include "DxfShapeSink.h"

#include <utility>

namespace filebridge {

namespace {

constexpr const char* kModelSpace = "";

DxfShape ShapeOf(DxfShape::Kind kind, const DxfColour& colour) {
    DxfShape shape;
    shape.kind = kind;
    shape.colour = colour;
    return shape;
}

}  // namespace

DxfShapeSink::DxfShapeSink(const ImportOptions& options, DrawingCollector& out)
    : out_(out),
      placer_(blocks_, layers_, externals_, options, leftOut_, out),
      model_(&blocks_[kModelSpace]),
      target_(model_) {}

void DxfShapeSink::BeginBlock(const std::string& name, SDPoint base) {
    target_ = &blocks_[name];
    *target_ = DxfBlock{};
    target_->base = base;
}

void DxfShapeSink::Keep(const DxfColour& colour, const char* kind, bool startsEntity) {
    if (colour.paperSpace) {
        return;
    }
    if (!HasLength(segments_)) {
        if (!InModelSpace()) {
            DxfShape shape = ShapeOf(DxfShape::Kind::kNoLength, colour);
            shape.entityKind = kind;
            Hold(std::move(shape));
        } else if (!placer_.HidesModelEntity(colour.layer)) {
            leftOut_.CountNoLength(kind);
        }
        return;
    }
    if (InModelSpace()) {
        placer_.PlaceModelCurve(segments_, colour);
        return;
    }
    DxfShape shape = ShapeOf(DxfShape::Kind::kCurve, colour);
    shape.segments = segments_;
    shape.startsEntity = startsEntity;
    Hold(std::move(shape));
}

void DxfShapeSink::KeepPoint(SDPoint point, const DxfColour& colour) {
    if (colour.paperSpace) {
        return;
    }
    if (InModelSpace()) {
        placer_.PlaceModelPoint(point, colour);
        return;
    }
    DxfShape shape = ShapeOf(DxfShape::Kind::kPoint, colour);
    shape.point = point;
    Hold(std::move(shape));
}

void DxfShapeSink::KeepNotDrawn(const std::string& kind, const DxfColour& colour) {
    if (colour.paperSpace) {
        return;
    }
    if (InModelSpace()) {
        if (!placer_.HidesModelEntity(colour.layer)) {
            leftOut_.CountNotDrawn(kind);
        }
        return;
    }
    DxfShape shape = ShapeOf(DxfShape::Kind::kNotDrawn, colour);
    shape.entityKind = kind;
    Hold(std::move(shape));
}

void DxfShapeSink::KeepTextLeftOut(const std::string& kind, std::string_view text, TextLeftOutReason reason,
                                   const DxfColour& colour) {
    if (colour.paperSpace) {
        return;
    }
    // A block holds only what the list would show of its text, however long the text.
    std::string example = DxfLeftOut::TextExample(text);
    if (InModelSpace()) {
        leftOut_.CountText(kind, colour.layer, reason, example);
        return;
    }
    DxfShape shape = ShapeOf(DxfShape::Kind::kText, colour);
    shape.entityKind = kind;
    shape.text = std::move(example);
    shape.textReason = reason;
    Hold(std::move(shape));
}

void DxfShapeSink::KeepInsert(DxfInsert insert) {
    if (InModelSpace()) {
        placer_.PlaceModelInsert(insert);
    } else {
        target_->inserts.push_back(std::move(insert));
    }
}

bool DxfShapeSink::HidesHere(const DxfColour& colour) {
    return InModelSpace() && placer_.HidesModelEntity(colour.layer);
}

// Blocks are held until inserted, so what they hold counts against the same cap as the output.
void DxfShapeSink::Hold(DxfShape shape) {
    blockSegments_ += shape.segments.size() + DrawingCollector::kRecordCost;
    if (blockSegments_ > out_.SegmentLimit()) {
        out_.Fail("blocks larger than the import limit");
        return;
    }
    target_->shapes.push_back(std::move(shape));
}

}  // namespace filebridge
