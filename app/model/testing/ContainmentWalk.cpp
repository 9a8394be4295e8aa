// The walk is written from the rules of the containment tree alone, apart from the box search it checks:
// the two rectangle margins, the order in which items are met and where an item moves.
#include "ContainmentWalk.h"

#include "CadCurve.h"
#include "CutOrder.h"
#include "ListNodes.h"

namespace model::testing {

namespace {

constexpr double kLaterInEarlierMargin = 0.1;    // mm
constexpr double kEarlierInLaterMargin = 0.001;  // mm

// The curve an item stands for: a curve itself, an order group's reference curve; else none.
const CCadCurve* CurveOf(const CCadElement* item) {
    if (item->typeCode == kCurveElement) {
        return static_cast<const CCadCurve*>(item);
    }
    if (item->typeCode == kOrderGroupElement) {
        const CCadElement* reference = static_cast<const CCadOrderGroup*>(item)->reference;
        if (reference != nullptr && reference->typeCode == kCurveElement) {
            return static_cast<const CCadCurve*>(reference);
        }
    }
    return nullptr;
}

bool LiesWithin(const CCadRect& inner, const CCadRect& outer, double margin) {
    return outer.x1 - inner.x1 <= margin && inner.x2 - outer.x2 <= margin && outer.y1 - inner.y1 <= margin &&
           inner.y2 - outer.y2 <= margin;
}

}  // namespace

ContainmentWalk::~ContainmentWalk() {
    for (auto& group : groups_) {
        group->children.RemoveAll();
        group->reference = nullptr;
    }
}

CCadOrderGroup* ContainmentWalk::GroupIn(CDbList<CCadElement*>::Node* node) {
    if (node->value->typeCode == kOrderGroupElement) {
        return static_cast<CCadOrderGroup*>(node->value);
    }
    groups_.push_back(std::make_unique<CCadOrderGroup>());
    CCadOrderGroup* group = groups_.back().get();
    group->reference = node->value;
    node->value = group;
    return group;
}

CDbList<CCadElement*>::Node* ContainmentWalk::Scan(CDbList<CCadElement*>& list,
                                                   CDbList<CCadElement*>::Node* nodeA) {
    const CCadCurve* a = CurveOf(nodeA->value);
    for (auto* nodeB = nodeA->next; a != nullptr && nodeB != list.head;) {
        auto* const nextB = nodeB->next;
        const CCadCurve* b = CurveOf(nodeB->value);
        if (b == nullptr || (a->closed == 0 && b->closed == 0)) {
            nodeB = nextB;
            continue;
        }
        if (a->closed != 0 && LiesWithin(b->rect, a->rect, kLaterInEarlierMargin) &&
            CCutOrder::IsInside(a, b) != 0) {
            GroupIn(nodeA)->children.AddTail(nodeB->value);
            UnlinkNode(list, nodeB);
        } else if (b->closed != 0 && LiesWithin(a->rect, b->rect, kEarlierInLaterMargin) &&
                   CCutOrder::IsInside(b, a) != 0) {
            GroupIn(nodeB)->children.AddTail(nodeA->value);
            auto* const nextA = nodeA->next;
            UnlinkNode(list, nodeA);
            return nextA;
        }
        nodeB = nextB;
    }
    return nodeA->next;
}

void ContainmentWalk::Pass(CDbList<CCadElement*>& list) {
    for (auto* node = list.head->next; node != list.head;) {
        node = Scan(list, node);
    }
}

void ContainmentWalk::Nest(CDbList<CCadElement*>& list) {
    Pass(list);
    for (auto* node = list.head->next; node != list.head; node = node->next) {
        if (node->value->typeCode == kOrderGroupElement) {
            auto* group = static_cast<CCadOrderGroup*>(node->value);
            group->CalRect();
            Nest(group->children);
        }
    }
}

}  // namespace model::testing
