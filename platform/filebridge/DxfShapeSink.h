// Where the DXF reader's entities go once built: straight into the drawing when they lie in model space,
// or into the block being read, to be placed with each insert of it. It holds the drawing's layers and
// blocks, and the tally of what stays out.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "DrawingCollector.h"
#include "DxfDrawing.h"
#include "DxfLeftOut.h"
#include "DxfPlacer.h"
#include "ImportOptions.h"

namespace filebridge {

class DxfShapeSink {
  public:
    DxfShapeSink(const ImportOptions& options, DrawingCollector& out);

    std::map<std::string, DxfLayer>& Layers() { return layers_; }
    ExternalBlocks& Externals() { return externals_; }
    DxfLeftOut& LeftOut() { return leftOut_; }
    DrawingCollector& Out() { return out_; }
    bool InModelSpace() const { return target_ == model_; }

    // Entities from now on go into the block of this name (defined anew), until EndBlock.
    void BeginBlock(const std::string& name, SDPoint base);
    void EndBlock() { target_ = model_; }

    // The buffer every entity is built in, emptied; reused so that building allocates nothing once it
    // has grown to the largest entity.
    std::vector<CFileLine>& NewSegments() {
        segments_.clear();
        return segments_;
    }
    // Places the entity of kind `kind` built in NewSegments(), or holds it in the block being read. One
    // without length is left out and counted instead. A text's contours after its first continue the
    // same entity.
    void Keep(const DxfColour& colour, const char* kind, bool startsEntity = true);
    void KeepPoint(SDPoint point, const DxfColour& colour);
    // An entity of a kind that is not drawn: counted where it would show.
    void KeepNotDrawn(const std::string& kind, const DxfColour& colour);
    // A text of kind `kind` that is not drawn: counted with the texts of its layer where it would show.
    void KeepTextLeftOut(const std::string& kind, std::string_view text, TextLeftOutReason reason,
                         const DxfColour& colour);
    void KeepInsert(DxfInsert insert);

    // True, counting the entity against its layer, when a model space entity lies on a hidden layer; in a
    // block that is decided as each insert places it.
    bool HidesHere(const DxfColour& colour);
    // Whether the layer shows, counting nothing.
    bool Shows(const std::string& layer) { return placer_.Shows(layer); }

    // Tells what stayed out, its names read in `names`.
    void Finish(const DxfTextEncoding& names) { leftOut_.Report(out_, names); }

  private:
    void Hold(DxfShape shape);

    DrawingCollector& out_;
    std::map<std::string, DxfBlock> blocks_;
    std::map<std::string, DxfLayer> layers_;
    ExternalBlocks externals_;
    DxfLeftOut leftOut_;
    DxfPlacer placer_;
    std::size_t blockSegments_ = 0;
    DxfBlock* model_;   // never filled: its entities go straight to the placer
    DxfBlock* target_;  // the block receiving entities; map nodes stay put as others are added
    std::vector<CFileLine> segments_;
};

}  // namespace filebridge
