// Places model space entities into the collector as they are read, expanding inserts depth first; the
// blocks they insert are read before them, as the BLOCKS section comes before ENTITIES. Colours are
// resolved here, hidden layers obeyed by the CAD rule for blocks, and the cost of nested and arrayed
// inserts checked against the import limit before any copy is made.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DrawingCollector.h"
#include "DxfDrawing.h"
#include "DxfLeftOut.h"
#include "ImportOptions.h"

namespace filebridge {

class DxfPlacer {
  public:
    DxfPlacer(const std::map<std::string, DxfBlock>& blocks, const std::map<std::string, DxfLayer>& layers,
              const ExternalBlocks& externals, const ImportOptions& options, DxfLeftOut& leftOut,
              DrawingCollector& out);

    // The segments are mapped where they lie: a model space entity is placed once, straight from the
    // buffer it was built in.
    void PlaceModelCurve(std::vector<CFileLine>& segments, const DxfColour& colour);
    void PlaceModelPoint(SDPoint point, const DxfColour& colour);
    void PlaceModelInsert(const DxfInsert& insert) { PlaceInsert(insert, model_, {}, 0); }

    // True, counting the entity against the layer, when a frozen or switched-off layer hides a model
    // space entity on `layer`.
    bool HidesModelEntity(const std::string& layer) { return Hides(layer, {}, true); }
    // Whether `layer` is shown, without counting anything.
    bool Shows(const std::string& layer);

  private:
    bool Hides(const std::string& layer, const Inherited& inherited, bool counts);
    std::uint32_t Resolve(const DxfColour& colour, std::optional<std::uint32_t> inherited);
    const DxfLayer* FindLayer(const std::string& layer);
    std::uint64_t Cost(const std::string& name, int depth);
    void PlaceShape(const DxfShape& shape, const Affine& map, const Inherited& inherited);
    void Place(const DxfBlock& block, const Affine& map, const Inherited& inherited, int depth);
    void PlaceInsert(const DxfInsert& insert, const Affine& map, const Inherited& inherited, int depth);
    // False, with the reference tallied, for an insert of a block that is not drawn here.
    bool IsDrawnBlock(const std::string& name);

    const std::map<std::string, DxfBlock>& blocks_;
    const std::map<std::string, DxfLayer>& layers_;
    const ExternalBlocks& externals_;
    const ImportOptions& options_;
    DxfLeftOut& leftOut_;
    DrawingCollector& out_;
    Affine model_;
    std::map<std::string, DxfLayer>::const_iterator lastLayer_;
    std::map<std::string, std::uint64_t> costs_;
    std::set<std::string> open_;
    std::string refusal_;
    std::vector<CFileLine> scratch_;  // reused, so placing a shape allocates only its records
};

}  // namespace filebridge
