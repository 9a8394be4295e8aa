// The entities the parser hands over: layers, blocks, curves, points, inserts and texts.
#include "DxfCollector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "AciPalette.h"
#include "DxfGroupCheck.h"
#include "DxfTextCodes.h"

namespace filebridge {

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;
// A polyline segment whose arc strays from its chord by no more than this is drawn as the chord: a
// thousandth of the default closing tolerance, far below what a beam resolves. Exporters write a
// straight segment's bulge as whatever their trigonometry left, 6e-17 or 1e-17, which is no arc.
constexpr double kStraightWithinMm = 1e-4;
// An entity read from its groups keeps them all until it ends: a hatch's boundaries take two groups or
// more for each segment they make, and its pattern and seed points a few thousand at most.
constexpr std::size_t kGroupsPerSegment = 2;
constexpr std::size_t kGroupsBesideBoundaries = 4096;

// A paragraph text's direction: its x axis (groups 11 and 21) where it gives one, else its rotation in
// degrees (group 50). Read from the groups, as the parser takes the rotation for degrees or radians by
// a version of its own that it leaves unset for files it did not write.
double MtextRadians(const std::vector<DxfGroup>& groups) {
    constexpr int kEmbeddedObjectCode = 101;  // its groups belong to the columns, not the text
    double degrees = 0.0, axisX = 0.0, axisY = 0.0;
    for (DxfGroupCursor cursor(groups); !cursor.AtEnd() && cursor.Code() != kEmbeddedObjectCode;
         cursor.Next()) {
        if (cursor.Code() == 50) {
            degrees = cursor.Real();
        } else if (cursor.Code() == 11) {
            axisX = cursor.Real();
        } else if (cursor.Code() == 21) {
            axisY = cursor.Real();
        }
    }
    return axisX != 0.0 || axisY != 0.0 ? std::atan2(axisY, axisX) : degrees * kDegrees;
}

}  // namespace

DxfCollector::DxfCollector(const ImportOptions& options, std::string_view file, DrawingCollector& out)
    : options_(options),
      out_(out),
      sink_(options, out),
      recorder_(kGroupsPerSegment * out.SegmentLimit() + kGroupsBesideBoundaries),
      encoding_(file),
      itemsLeft_(file.size() / kMinBytesPerDxfItem) {}

void DxfCollector::Finish() {
    FlushPending();
    KeepSourcedBoundaries();
    sink_.Finish(encoding_);
}

void DxfCollector::setVariableInt(const std::string& key, int value, int /*code*/) {
    if (key == "$INSUNITS") {
        fileUnitCode_ = value;
    }
}

void DxfCollector::setVariableString(const std::string& key, const std::string& value, int /*code*/) {
    encoding_.NoteHeader(key, value);
}

// A negative colour marks a layer that is switched off; flag 1, one that is frozen.
void DxfCollector::addLayer(const DL_LayerData& data) {
    constexpr int kFrozenFlag = 1;
    const int colour = attributes.getColor();
    const int rgb = attributes.getColor24();
    DxfLayer& layer = sink_.Layers()[data.name];
    layer.colour = rgb >= 0 ? TrueColour(static_cast<std::uint32_t>(rgb)) : AciColour(std::abs(colour));
    layer.state = (data.flags & kFrozenFlag) != 0 ? LayerState::kFrozen
                  : colour < 0 || data.off        ? LayerState::kOff
                                                  : LayerState::kShown;
}

void DxfCollector::addBlock(const DL_BlockData& data) {
    FlushPending();
    KeepSourcedBoundaries();
    sink_.BeginBlock(data.name, {data.bpx, data.bpy});
}

void DxfCollector::endBlock() {
    FlushPending();
    KeepSourcedBoundaries();
    sink_.EndBlock();
}

void DxfCollector::addPoint(const DL_PointData& data) {
    FlushPending();
    sink_.KeepPoint({data.x, data.y}, Colour());
}

void DxfCollector::addLine(const DL_LineData& data) {
    FlushPending();
    AppendLine(sink_.NewSegments(), {data.x1, data.y1}, {data.x2, data.y2});
    sink_.Keep(Colour(), "LINE");
}

void DxfCollector::addArc(const DL_ArcData& data) {
    FlushPending();
    double sweep = std::fmod(data.angle2 - data.angle1, 360.0);
    if (sweep <= 0.0) {
        sweep += 360.0;
    }
    AddObjectArc("ARC", data.cx, data.cy, data.radius, data.angle1 * kDegrees,
                 (data.angle1 + sweep) * kDegrees);
}

void DxfCollector::addCircle(const DL_CircleData& data) {
    FlushPending();
    AddObjectArc("CIRCLE", data.cx, data.cy, data.radius, 0.0, 2.0 * std::numbers::pi);
}

void DxfCollector::addEllipse(const DL_EllipseData& data) {
    FlushPending();
    const double* n = extrusion->getDirection();
    const double nx = n[0], ny = n[1], nz = n[2];
    // The minor axis is the normal crossed with the major axis, scaled by the ratio.
    const SDPoint major{data.mx, data.my};
    const SDPoint minor{(ny * data.mz - nz * data.my) * data.ratio,
                        (nz * data.mx - nx * data.mz) * data.ratio};
    // An end more than two turns before the start is no arc a drawing holds. The start is taken
    // modulo a turn, since a turn added to a parameter far from zero would be lost in its rounding.
    constexpr double kTurn = 2.0 * std::numbers::pi;
    double sweep = data.angle2 - data.angle1;
    if (!std::isfinite(data.angle1) || !std::isfinite(sweep) || sweep < -2.0 * kTurn) {
        sink_.KeepNotDrawn("ELLIPSE", Colour());
        return;
    }
    while (sweep <= 0.0) {
        sweep += kTurn;
    }
    const double from = std::fmod(data.angle1, kTurn);
    AppendEllipticArc(sink_.NewSegments(), {data.cx, data.cy}, major, minor, from, from + sweep);
    sink_.Keep(Colour(), "ELLIPSE");
}

void DxfCollector::addPolyline(const DL_PolylineData& data) {
    FlushPending();
    constexpr int kMeshFlags = 16 | 64;
    polyline_ = PendingPolyline{};
    polyline_->vertices.swap(spareVertices_);
    polyline_->closed = (data.flags & 1) != 0;
    polyline_->mesh = (data.flags & kMeshFlags) != 0;
    // The parser hands a polyline over as it reads the group that ends the polyline's head.
    polyline_->kind = recorder_.CurrentKind() == "LWPOLYLINE" ? "LWPOLYLINE" : "POLYLINE";
    polyline_->plane = ObjectToWorld(extrusion->getDirection());
    polyline_->colour = Colour();
}

void DxfCollector::addVertex(const DL_VertexData& data) {
    if (polyline_ && TakeItems(1, "POLYLINE")) {
        polyline_->vertices.push_back({{data.x, data.y}, data.bulge});
    }
}

void DxfCollector::addSpline(const DL_SplineData& data) {
    FlushPending();
    if (!TakeItems(std::uint64_t{data.nKnots} + data.nControl + data.nFit, "SPLINE")) {
        return;
    }
    spline_ = PendingSpline{};
    spline_->input.degree = static_cast<int>(std::min(data.degree, 1000u));
    spline_->input.closed = (data.flags & 1) != 0;
    // The parser gives 0 for a tangent the file does not state; a stated one is a unit vector.
    spline_->input.startTangent = {data.tangentStartX, data.tangentStartY};
    spline_->input.endTangent = {data.tangentEndX, data.tangentEndY};
    spline_->colour = Colour();
}

void DxfCollector::addControlPoint(const DL_ControlPointData& data) {
    if (spline_) {
        spline_->input.controls.push_back({data.x, data.y});
        spline_->input.weights.push_back(data.w);
    }
}

void DxfCollector::addKnot(const DL_KnotData& data) {
    if (spline_) {
        spline_->input.knots.push_back(data.k);
    }
}

void DxfCollector::addFitPoint(const DL_FitPointData& data) {
    if (spline_) {
        spline_->input.fits.push_back({data.x, data.y});
    }
}

void DxfCollector::addInsert(const DL_InsertData& data) {
    FlushPending();
    if (attributes.isInPaperSpace()) {
        return;
    }
    DxfInsert insert;
    insert.block = data.name;
    insert.plane = ObjectToWorld(extrusion->getDirection());
    insert.at = {data.ipx, data.ipy};
    insert.radians = data.angle * kDegrees;
    insert.scaleX = data.sx == 0.0 ? 1.0 : data.sx;
    insert.scaleY = data.sy == 0.0 ? 1.0 : data.sy;
    insert.columnStep = data.colSp;
    insert.rowStep = data.rowSp;
    insert.columns = std::max(1, data.cols);
    insert.rows = std::max(1, data.rows);
    insert.colour = Colour();
    sink_.KeepInsert(std::move(insert));
}

void DxfCollector::addTextStyle(const DL_StyleData& data) {
    styles_[data.name] = {StyleFontFamily(encoding_.Utf8(data.name), encoding_.Utf8(data.primaryFontFile)),
                          data.fixedTextHeight};
}

// A text marked invisible never shows: it is neither drawn nor named among what was left out. The parser
// hands a text over as it reads the group that ends it, when every group of the text has been recorded.
void DxfCollector::addText(const DL_TextData& data) {
    FlushPending();
    if (recorder_.CurrentIsInvisible()) {
        return;
    }
    DxfTextEntity entity;
    entity.text = SingleLinePlainText(encoding_.Utf8(data.text));
    entity.height = data.height;
    entity.widthFactor = data.xScaleFactor;
    entity.radians = data.angle;  // the parser gives radians
    JustifySingleLineText(entity, data.hJustification, data.vJustification, {data.ipx, data.ipy},
                          {data.apx, data.apy});
    KeepText("TEXT", data.style, std::move(entity), Colour(), ObjectToWorld(extrusion->getDirection()));
}

void DxfCollector::addMText(const DL_MTextData& data) {
    FlushPending();
    // The attachment point, 1 to 9, names the corner, edge middle or centre of the text's box that
    // lies on the insertion point: rows top, middle, bottom; columns left, centre, right.
    const int attachment = std::clamp(data.attachmentPoint, 1, 9) - 1;
    static constexpr TextAlignX kColumns[] = {TextAlignX::kLeft, TextAlignX::kCentre, TextAlignX::kRight};
    static constexpr TextAlignY kRows[] = {TextAlignY::kTop, TextAlignY::kMiddle, TextAlignY::kBottom};
    // A character of two bytes may be split between chunks: the text is read in its code page whole.
    const std::string text = mtextChunks_ + data.text;
    mtextChunks_.clear();
    if (recorder_.CurrentIsInvisible()) {
        return;
    }
    DxfTextEntity entity;
    entity.text = MtextPlainText(encoding_.Utf8(text));
    entity.height = data.height;
    entity.radians = MtextRadians(recorder_.CurrentGroups());
    entity.anchor = {data.ipx, data.ipy};
    entity.alignX = kColumns[attachment % 3];
    entity.alignY = kRows[attachment / 3];
    KeepText("MTEXT", data.style, std::move(entity), Colour(), ObjectToWorld(extrusion->getDirection()));
}

void DxfCollector::linkImage(const DL_ImageDefData& data) {
    if (shownPictures_.count(data.ref) != 0) {
        sink_.LeftOut().NamePicture(data.file);
    }
}

// The parser hands over as many knots, control and fit points or vertices as an entity declares,
// whether the file holds them or not. Each one a file holds takes a group of its own, so no more are
// taken than its bytes can hold.
bool DxfCollector::TakeItems(std::uint64_t count, const char* entity) {
    if (count > itemsLeft_) {
        return out_.Fail(DxfCountRefusal(std::to_string(count), entity));
    }
    itemsLeft_ -= count;
    return true;
}

DxfColour DxfCollector::Colour() const {
    return {attributes.getColor(), attributes.getColor24(), attributes.getLayer(),
            attributes.isInPaperSpace()};
}

void DxfCollector::AddObjectArc(const char* kind, double cx, double cy, double radius, double from,
                                double to) {
    std::vector<CFileLine>& segments = sink_.NewSegments();
    AppendEllipticArc(segments, {cx, cy}, {radius, 0.0}, {0.0, radius}, from, to);
    TransformSegments(segments, ObjectToWorld(extrusion->getDirection()));
    sink_.Keep(Colour(), kind);
}

void DxfCollector::FlushPending() {
    if (polyline_) {
        FlushPolyline(*polyline_);
        spareVertices_.swap(polyline_->vertices);
        spareVertices_.clear();
        polyline_.reset();
    }
    if (spline_) {
        if (AppendSpline(spline_->input, sink_.NewSegments(), out_.SegmentsLeft())) {
            sink_.Keep(spline_->colour, "SPLINE");
        } else {
            sink_.KeepNotDrawn("SPLINE", spline_->colour);
        }
        spline_.reset();
    }
}

void DxfCollector::FlushPolyline(const PendingPolyline& polyline) {
    if (polyline.mesh) {
        sink_.KeepNotDrawn("POLYLINE mesh", polyline.colour);
        return;
    }
    std::vector<CFileLine>& segments = sink_.NewSegments();
    const auto& v = polyline.vertices;
    const double straightWithin = kStraightWithinMm / options_.mmPerDxfUnit;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        AppendBulge(segments, v[i].at, v[i + 1].at, v[i].bulge, straightWithin);
    }
    if (polyline.closed && v.size() > 1) {
        AppendBulge(segments, v.back().at, v.front().at, v.back().bulge, straightWithin);
    }
    TransformSegments(segments, polyline.plane);
    sink_.Keep(polyline.colour, polyline.kind.c_str());
}

}  // namespace filebridge
