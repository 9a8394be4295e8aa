// CCadMgr: grouping and ungrouping the selection, the array copy, and closing the selected curves.
// Elements that move between the top level and a group keep their layers; whatever joins the top level
// is registered (name, counter, layers), whatever leaves it is counted out.
#include <algorithm>
#include <memory>
#include <vector>

#include "CadArray.h"
#include "CadBitmap.h"
#include "CadMgr.h"
#include "DrawingRange.h"
#include "ElementFactory.h"
#include "ListNodes.h"
#include "Progress.h"

namespace {

bool IsComposite(std::uint16_t typeCode) {
    return typeCode == kGroupElement || typeCode == kTextElement || typeCode == kArrayElement;
}

// Takes the values out of the list; the caller owns them.
std::vector<CCadElement*> TakeAll(CDbList<CCadElement*>& list) {
    std::vector<CCadElement*> values;
    for (auto* node = list.head->next; node != list.head; node = node->next) {
        values.push_back(node->value);
    }
    list.RemoveAll();
    return values;
}

}  // namespace

void CCadMgr::UnlinkTopLevel(CCadElement* element) {
    RemoveFromSelection(element);
    LeaveElementList(element);
}

void CCadMgr::GroupSelection() {
    if (selectionList.GetCount() < 2) {
        return;
    }
    auto group = std::make_unique<CCadGroup>();
    for (CCadElement* element : SelectedElements()) {
        UnlinkTopLevel(element);
        if (element->typeCode == kGroupElement || element->typeCode == kTextElement) {
            static_cast<CCadGroup*>(element)->CollectLeavesTo(group->children);
            delete element;
        } else if (element->typeCode == kArrayElement) {
            // The first cell keeps the array's own elements on their layers; AddElement lays the copies.
            static_cast<CCadArray*>(element)->Expand(group->children);
            delete element;
        } else {
            group->children.AddTail(element);
        }
    }
    group->CalRect();
    CCadGroup* added = group.get();
    AddElement(group.release());
    RenumberElements();
    NotifyModified();
    ClearSelection();
    AddToSelection(added);
    CalcSelectionRect();
    PostToOwner(kElementsLoadedMessage);
}

void CCadMgr::GatherSelectionInto(std::unique_ptr<CCadArray> array) {
    for (CCadElement* element : SelectedElements()) {
        UnlinkTopLevel(element);
        if (element->typeCode == kArrayElement) {
            // The first cell keeps the array's own elements on their layers; AddElement lays the copies.
            static_cast<CCadArray*>(element)->Expand(array->children);
            delete element;
        } else {
            element->SetSelect(0);
            array->children.AddTail(element);
        }
    }
    array->CalRect();
    CCadArray* added = array.get();
    AddElement(array.release());
    RenumberElements();
    ClearSelection();
    AddToSelection(added);
    CalcSelectionRect();
}

void CCadMgr::UngroupSelection() {
    if (selectionList.IsEmpty()) {
        return;
    }
    bool dissolved = false;
    for (CCadElement* element : SelectedElements()) {
        if (!IsComposite(element->typeCode)) {
            continue;
        }
        dissolved = true;
        auto* before = ElementNode(element)->prev;
        UnlinkTopLevel(element);
        auto* composite = static_cast<CCadGroup*>(element);
        if (element->typeCode == kArrayElement) {
            CDbList<CCadElement*> cells;
            static_cast<CCadArray*>(element)->Expand(cells);
            for (CCadElement* cell : TakeAll(cells)) {
                AddElement(cell);
            }
        } else {
            for (CCadElement* child : TakeAll(composite->children)) {
                child->SetSelect(0);
                before = InsertElementAfter(before, child);
            }
        }
        delete element;
    }
    RebuildLayers();
    if (dissolved) {
        ClearSelection();
        RenumberElements();
        // Ungrouping changes the drawing as grouping does: one undo step, or an undo takes the step before.
        NotifyModified();
        PostToOwner(kElementsLoadedMessage);
    }
}

int CCadMgr::CopyElementTo(std::vector<std::unique_ptr<CCadElement>>& copies, const CCadElement* source,
                           double dx, double dy) {
    if (source == nullptr) {
        return 0;
    }
    std::unique_ptr<CCadElement> copy = CreateElement(source->typeCode);
    if (copy == nullptr || copy->CopyFrom(source, dx, dy) == 0) {
        return 0;
    }
    const bool leaf = source->typeCode == kCurveElement || source->typeCode == kPointElement ||
                      source->typeCode == kBitmapElement;
    copy->layer = leaf ? source->layer : nullptr;
    copies.push_back(std::move(copy));
    return 1;
}

namespace {

// A segment in memory with its list node, the unit in which a bitmap's pixels are weighed against curves.
constexpr std::int64_t kBytesPerSegment = 128;

// What one copy of an element costs, in segments: a curve's, a bitmap's pixels as segments of the same
// memory, a group's, text's or array cell's parts, and one for the element itself.
std::int64_t CopyWeight(const CCadElement& element) {
    switch (element.typeCode) {
        case kCurveElement:
            return 1 + static_cast<const CCadCurve&>(element).pathList.GetCount();
        case kBitmapElement:
            return 1 + static_cast<std::int64_t>(static_cast<const CCadBitmap&>(element).dib.Bytes().size()) /
                           kBytesPerSegment;
        case kGroupElement:
        case kTextElement:
        case kArrayElement: {
            std::int64_t weight = 1;
            for (const CCadElement* child : static_cast<const CCadGroup&>(element).children) {
                weight += CopyWeight(*child);
            }
            return weight;
        }
        default:
            return 1;
    }
}

// The offsets of the grid's cells reach from `low` to `high` along one axis.
struct OffsetSpan {
    double low = 0.0;
    double high = 0.0;
};
OffsetSpan SpanOf(int count, double step, bool shifted, double shift) {
    const double last = (count - 1) * step;
    const double extra = shifted ? shift : 0.0;
    return {std::min(0.0, last) + std::min(0.0, extra), std::max(0.0, last) + std::max(0.0, extra)};
}

}  // namespace

std::int64_t CCadMgr::MostArrayCells() const {
    std::int64_t elements = 0;
    std::int64_t weight = 0;
    for (const CCadElement* source : selectionList) {
        ++elements;
        weight += CopyWeight(*source);
    }
    if (elements == 0) {
        return kMostArrayCopies + 1;
    }
    return 1 + std::min(kMostArrayCopies / elements, kMostArrayCopyWeight / weight);
}

CCadMgr::ArrayCopyResult CCadMgr::ArrayCopySelection(std::uint16_t columns, std::uint16_t rows, double xStep,
                                                     double yStep, double oddRowShift,
                                                     double oddColumnShift) {
    if (columns == 0 || rows == 0 || (columns == 1 && rows == 1) || selectionList.IsEmpty()) {
        return ArrayCopyResult::kNothing;
    }
    // Both bounds before any copy is made: a grid that does not fit is refused whole.
    if (static_cast<std::int64_t>(columns) * rows > MostArrayCells()) {
        return ArrayCopyResult::kTooMany;
    }
    const OffsetSpan across = SpanOf(columns, xStep, rows > 1, oddRowShift);
    const OffsetSpan down = SpanOf(rows, yStep, columns > 1, oddColumnShift);
    const CCadRect box = GetSelectionRect();
    for (const SDPoint corner : {SDPoint{across.low, down.low}, SDPoint{across.high, down.high}}) {
        if (!TransformKeepsBoxInRange(
                box, [corner](CCadElement& element) { element.TransMove(corner.x, corner.y); })) {
            return ArrayCopyResult::kOutOfRange;
        }
    }
    // Each copy joins the drawing as it is made, so that no second list of every copy is built; when one
    // fails, those made before it leave again.
    std::vector<CCadElement*> added;
    std::vector<std::unique_ptr<CCadElement>> made;
    for (const CCadElement* source : SelectedElements()) {
        for (int row = 0; row < rows; ++row) {
            for (int step = 0; step < columns; ++step) {
                const int column = row % 2 == 0 ? step : columns - 1 - step;
                if (column == 0 && row == 0) {
                    continue;
                }
                const double dx = column * xStep + (row % 2 == 1 ? oddRowShift : 0.0);
                const double dy = row * yStep + (column % 2 == 1 ? oddColumnShift : 0.0);
                CCadElement* copy =
                    CopyElementTo(made, source, dx, dy) == 0 ? nullptr : made.back().release();
                made.clear();
                if (copy == nullptr || AddElement(copy) != 1) {
                    delete copy;
                    for (CCadElement* joined : added) {
                        DeleteElement(joined);
                    }
                    RenumberElements();
                    Redraw();
                    return ArrayCopyResult::kFailed;
                }
                added.push_back(copy);
            }
        }
    }
    RenumberElements();
    Redraw();
    return ArrayCopyResult::kDone;
}

void CCadMgr::AutoCloseSelection(double tolerance, std::int32_t forceClose, double progressStart,
                                 double progressSpan) {
    ProgressRatio = progressStart;
    const std::vector<CCadElement*> selected = SelectedElements();
    for (std::size_t index = 0; index < selected.size(); ++index) {
        selected[index]->AutoClose(tolerance, forceClose);
        const double done =
            progressSpan * static_cast<double>(index + 1) / static_cast<double>(selected.size());
        ProgressRatio = progressStart + std::min(done, progressSpan);
    }
    ProgressRatio = progressStart + progressSpan;
}
