// The work page's layer list: one row of texts per layer of the drawing in output order, and the
// reorders the page offers (Up, Down, a drag dropped on a row). Reads the drawing manager each time; keeps
// no copy of the layers.
#pragma once

#include <optional>
#include <string>
#include <vector>

class CCadLayer;
class CCadMgr;

namespace work_layer {

// How the rows show what they show: whether the pen mode exists, and the unit of speeds.
struct RowSettings {
    bool penModeEnabled = false;
    bool speedInMmPerS = true;
};

// The settings as the program holds them now ("VerCFG" and the file parameters).
RowSettings CurrentRowSettings();

// The texts of one row: the colour column ("BMP" on a bitmap layer, empty on a vector layer, painted in
// the layer's colour), the mode, the speed in the interface's unit, the laser 1 maximum power ("---" for
// a pen layer) and whether the layer is output.
struct WorkLayerRow {
    std::string layer;
    std::string mode;
    std::string speed;
    std::string power;
    std::string output;

    friend bool operator==(const WorkLayerRow&, const WorkLayerRow&) = default;
};

// The language's texts that the rows take, read once for a whole list.
struct RowTexts {
    std::string scan, cut, dot, pen, yes, no;
    static RowTexts FromLanguage();
};

// The row of the layer. A vector layer stored in Pen mode while the pen mode does not exist is Cut, and
// the layer takes mode Cut, so that output and the layer dialog agree with what the row shows.
WorkLayerRow MakeRow(CCadLayer& layer, const RowSettings& settings, const RowTexts& texts);
// Every layer's row, in the layer list's order.
std::vector<WorkLayerRow> MakeRows(CCadMgr& manager, const RowSettings& settings);

// The layer at the row (the position in the layer list), null past the end.
CCadLayer* LayerAtRow(const CCadMgr& manager, int row);
int LayerRowCount(const CCadMgr& manager);

// Up and Down exchange the row's layer with its neighbour: the row it went to, or nothing when it cannot
// move (first row up, last row down, no such row). A move changes the output order, which documents
// store: it is one undo step.
std::optional<int> MoveLayerUp(CCadMgr& manager, int row);
std::optional<int> MoveLayerDown(CCadMgr& manager, int row);

// Where a dragged row lands. `hitRow` is the row under the drop point (-1 for none); `belowRows` says the
// point lies in the list's empty part after the rows, which means the last row. A row dragged upwards
// lands under the marked row. Nothing when the drop misses the list's rows otherwise.
std::optional<int> DropTargetRow(int sourceRow, int hitRow, bool belowRows, int rowCount);
// Moves the source row's layer to the target row, one neighbour exchange at a time; true when the order
// changed (one undo step), false for the same row or a row outside the list.
bool MoveLayerToRow(CCadMgr& manager, int sourceRow, int targetRow);

// Selects, instead of the selection, every element of the drawing that has a part on the layer; the
// number selected.
int SelectLayerElements(CCadMgr& manager, const CCadLayer& layer);

}  // namespace work_layer
