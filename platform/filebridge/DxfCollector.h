// The DXF reader's side of the parser: the parser hands over curves, points, inserts, texts, layers and
// blocks as it reads them, and every group comes here too once the parser has read past it; the entities
// it does not hand over whole (hatches, attributes, filled outlines) are read here from their groups, and
// every other kind is named among what the import leaves out.
#pragma once

#include <dxflib/dl_creationadapter.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DrawingCollector.h"
#include "DxfGroups.h"
#include "DxfHatch.h"
#include "DxfShapeSink.h"
#include "DxfSpline.h"
#include "DxfText.h"
#include "DxfTextEncoding.h"
#include "ImportOptions.h"

namespace filebridge {

class DxfCollector : public DL_CreationAdapter {
  public:
    // `file`: the whole file's bytes, which must outlive the collector.
    DxfCollector(const ImportOptions& options, std::string_view file, DrawingCollector& out);

    // Places what waited for the end of the file, and tells what stayed out.
    void Finish();
    // The file's $INSUNITS, 0 when it names no unit.
    int FileUnitCode() const { return fileUnitCode_; }

    // The next group of the file, once the parser has read past it and acted on it.
    void TakeGroup(unsigned code, std::string_view value);
    void setVariableInt(const std::string& key, int value, int code) override;
    void setVariableString(const std::string& key, const std::string& value, int code) override;
    void addLayer(const DL_LayerData& data) override;
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void endSequence() override { FlushPending(); }
    void addPoint(const DL_PointData& data) override;
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addEllipse(const DL_EllipseData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void addSpline(const DL_SplineData& data) override;
    void addControlPoint(const DL_ControlPointData& data) override;
    void addKnot(const DL_KnotData& data) override;
    void addFitPoint(const DL_FitPointData& data) override;
    void addInsert(const DL_InsertData& data) override;
    void addTextStyle(const DL_StyleData& data) override;
    void addText(const DL_TextData& data) override;
    void addMText(const DL_MTextData& data) override;
    void addMTextChunk(const std::string& text) override { mtextChunks_ += text; }
    void addImage(const DL_ImageData& data) override { shownPictures_.insert(data.ref); }
    void linkImage(const DL_ImageDefData& data) override;

  private:
    struct PendingPolyline {
        struct Vertex {
            SDPoint at;
            double bulge = 0.0;
        };
        std::vector<Vertex> vertices;
        bool closed = false;
        bool mesh = false;
        std::string kind;
        Affine plane;
        DxfColour colour;
    };

    struct PendingSpline {
        SplineInput input;
        DxfColour colour;
    };

    // A hatch path made from entities of the drawing, kept until the end of its block or of the file, when
    // it is known whether the drawing draws them.
    struct SourcedBoundary {
        std::vector<CFileLine> segments;  // world x and y, drawing units
        std::vector<std::string> sources;
        DxfColour colour;
    };

    bool TakeItems(std::uint64_t count, const char* entity);
    DxfColour Colour() const;
    void AddObjectArc(const char* kind, double cx, double cy, double radius, double from, double to);
    void FlushPending();
    void FlushPolyline(const PendingPolyline& polyline);

    // Entities read from their groups (DxfCollectorGroups.cpp).
    void EndRecordedEntity(const DxfEntityGroups& entity);
    void NoteDrawnBoundaryEntity(const DxfEntityGroups& entity);
    void KeepBlockHeader(const DxfEntityGroups& entity);
    void KeepHatch(const DxfEntityGroups& entity);
    void KeepAttribute(const DxfEntityGroups& entity);
    void KeepFilled(const DxfEntityGroups& entity);
    void KeepSourcedBoundaries();
    void KeepText(const char* kind, const std::string& style, DxfTextEntity entity, const DxfColour& colour,
                  const Affine& plane);

    const ImportOptions& options_;
    DrawingCollector& out_;
    DxfShapeSink sink_;
    DxfGroupRecorder recorder_;
    DxfTextEncoding encoding_;
    int fileUnitCode_ = 0;
    std::uint64_t itemsLeft_;
    std::optional<PendingPolyline> polyline_;
    // The vertices of the polyline before, emptied: their room serves the next polyline.
    std::vector<PendingPolyline::Vertex> spareVertices_;
    std::optional<PendingSpline> spline_;
    std::string mtextChunks_;
    struct TextStyle {
        std::string family;
        double fixedHeight = 0.0;  // 0: each text gives its own
    };
    std::map<std::string, TextStyle> styles_;
    // The handles of the entities drawn whole that a hatch path may follow; a list rather than a set, as a
    // large drawing holds millions and hatches made from them are few.
    std::vector<std::uint64_t> drawnHandles_;
    std::vector<SourcedBoundary> sourcedBoundaries_;  // of the block being read, or of model space
    std::set<std::string> shownPictures_;             // the picture definitions IMAGE entities show
};

}  // namespace filebridge
