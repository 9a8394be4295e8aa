// CCadMgr: the selection list, its rectangle, the node selection, Delete and Select All.
#include <algorithm>
#include <span>

#include "CadArray.h"
#include "CadCurve.h"
#include "CadMgr.h"
#include "LargeArray.h"
#include "ListNodes.h"
#include "ParallelRuns.h"

namespace {

CCadRect Union(const CCadRect& a, const CCadRect& b) {
    CCadRect joined;
    joined.x1 = std::min(a.x1, b.x1);
    joined.y1 = std::min(a.y1, b.y1);
    joined.x2 = std::max(a.x2, b.x2);
    joined.y2 = std::max(a.y2, b.y2);
    return joined;
}

CCadRect Normalized(CCadRect rect) {
    rect.Normalize();
    return rect;
}

// Both boxes of a selection, gathered in one walk over it: the rectangle the manager keeps, and the
// extent a caller sees, where an array counts with its frame.
class SelectionBoxes {
  public:
    void Add(const CCadElement* element) { Add(element->rect, ExtentOf(element)); }
    // An element whose box and extent are known without it: a curve about to move.
    void Add(const CCadRect& rect, const CCadRect& extent) {
        if (!any_) {
            rect_ = Normalized(rect);
            extent_ = extent;
            any_ = true;
            return;
        }
        rect_ = Union(rect_, Normalized(rect));
        extent_ = Union(extent_, extent);
    }
    CCadRect Rect() const { return Normalized(rect_); }
    CCadRect Extent() const { return extent_; }

  private:
    static CCadRect ExtentOf(const CCadElement* element) {
        return Normalized(element->typeCode == kArrayElement ? static_cast<const CCadArray*>(element)->frameRect
                                                             : element->rect);
    }

    bool any_ = false;
    CCadRect rect_;
    CCadRect extent_;
};

// The curves of a large selection move on several threads: a curve's move touches its own segments,
// box and leads alone. Other kinds move here, one after the other. The boxes after the move are gathered
// in the same walk, in the selection's order: a curve's move offsets its box as CCadRect::Offset does, so
// its moved box is known before it moves, and a large selection is walked once.
SelectionBoxes MoveSelected(CDbList<CCadElement*>& selection, double dx, double dy) {
    LargeArray<CCadCurve*> curves;
    SelectionBoxes moved;
    for (CCadElement* element : selection) {
        if (element->typeCode == kCurveElement) {
            curves.push_back(static_cast<CCadCurve*>(element));
            CCadRect rect = element->rect;
            rect.Offset(dx, dy);
            moved.Add(rect, Normalized(rect));
        } else {
            element->TransMove(dx, dy);
            moved.Add(element);
        }
    }
    ForEachInRuns(std::span(curves), ThreadsWorthFor(curves.size()),
                  [dx, dy](CCadCurve* curve) { curve->TransMove(dx, dy); });
    return moved;
}

SelectionBoxes MeasureSelected(const CDbList<CCadElement*>& selection) {
    SelectionBoxes boxes;
    for (const CCadElement* element : selection) {
        boxes.Add(element);
    }
    return boxes;
}

}  // namespace

void CCadMgr::ClearSelection() {
    for (auto* node = selectionList.head->next; node != selectionList.head; node = node->next) {
        node->value->SetSelect(0);
        if (node->value->typeCode == kCurveElement) {
            static_cast<CCadCurve*>(node->value)->selectedNode = 0;
        }
        nodeIndex_.Drop(ElementNodeIndex::kSelectionList, node->value);
    }
    selectionList.RemoveAll();
}

void CCadMgr::AddToSelection(CCadElement* element) {
    if (element == nullptr || IsSelected(element)) {
        return;
    }
    element->SetSelect(1);
    // Boxes are joined in the normal order: a first box with its corners swapped would otherwise lose
    // the part of the selection between its corners.
    selectionRect = selectionList.IsEmpty() ? Normalized(element->rect)
                                            : Normalized(Union(selectionRect, Normalized(element->rect)));
    nodeIndex_.Set(ElementNodeIndex::kSelectionList, element, AppendNode(selectionList, element));
}

void CCadMgr::RemoveFromSelection(CCadElement* element) {
    if (Unselect(element)) {
        CalcSelectionRect();
    }
}

bool CCadMgr::Unselect(CCadElement* element) {
    CDbList<CCadElement*>::Node* const node = nodeIndex_.Find(ElementNodeIndex::kSelectionList, element);
    if (element == nullptr || node == nullptr) {
        return false;
    }
    element->SetSelect(0);
    UnlinkNode(selectionList, node);
    nodeIndex_.Drop(ElementNodeIndex::kSelectionList, element);
    return true;
}

void CCadMgr::CalcSelectionRect() {
    if (selectionList.IsEmpty()) {
        return;
    }
    SelectionBoxes boxes;
    for (auto* node = selectionList.head->next; node != selectionList.head; node = node->next) {
        boxes.Add(node->value);
    }
    selectionRect = boxes.Rect();
}

CCadRect CCadMgr::GetSelectionRect() const {
    SelectionBoxes boxes;
    for (auto* node = selectionList.head->next; node != selectionList.head; node = node->next) {
        boxes.Add(node->value);
    }
    return boxes.Extent();
}

// Returns the moved selection's extent as well, so that no caller walks the selection again: on a large
// import it is every element.
CCadRect CCadMgr::CenterSelectionOnPageMeasured() {
    if (selectionList.IsEmpty()) {
        return CCadRect();
    }
    const double dx = pageWidth * 0.5 - (selectionRect.x1 + selectionRect.x2) * 0.5;
    const double dy = pageHeight * 0.5 - (selectionRect.y1 + selectionRect.y2) * 0.5;
    const SelectionBoxes boxes =
        dx != 0.0 || dy != 0.0 ? MoveSelected(selectionList, dx, dy) : MeasureSelected(selectionList);
    selectionRect = boxes.Rect();
    NotifyModified();
    PostToOwner(kSelectionMovedMessage);
    return boxes.Extent();
}

void CCadMgr::CenterSelectionOnPage() {
    CenterSelectionOnPageMeasured();
}

void CCadMgr::ClearNodeSelection() {
    for (auto* node = nodeSelList.head->next; node != nodeSelList.head; node = node->next) {
        if (node->value.segment != nullptr) {
            node->value.segment->value.nodeSelected = 0;
        }
    }
    nodeSelList.RemoveAll();
}

void CCadMgr::DropNodeSelection(const CCadElement* curve, const CDbList<CFileLine>::Node* segment) {
    if (nodeSelList.IsEmpty()) {
        return;
    }
    auto* node = nodeSelList.head->next;
    while (node != nodeSelList.head) {
        auto* next = node->next;
        if (node->value.curve == curve && (segment == nullptr || node->value.segment == segment)) {
            UnlinkNode(nodeSelList, node);
        }
        node = next;
    }
}

void CCadMgr::DeleteSelection() {
    if (selectionList.IsEmpty()) {
        return;
    }
    // Unselected before it goes: measuring the rest of the selection after every deletion would make
    // deleting a large selection quadratic.
    while (!selectionList.IsEmpty()) {
        CCadElement* element = selectionList.head->next->value;
        Unselect(element);
        DeleteElement(element);
    }
    RenumberElements();
    NotifyModified();
    PostToOwner(kElementsLoadedMessage);
}

void CCadMgr::SelectAll() {
    ClearSelection();
    for (auto* node = elementList.head->next; node != elementList.head; node = node->next) {
        AddToSelection(node->value);
    }
    Redraw();
    PostToOwner(kSelectionMovedMessage);
}
