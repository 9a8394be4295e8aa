// The lead real-window test's headless half: the document saved from the real window holds the four
// curves of the imported drawing, every one with an arc lead-in of 3 mm on and its lead-out still off.
//
// usage: LeadRealWindowCheck DOCUMENT.lcx   (exit 0 when the document matches)
#include <cstdio>
#include <vector>

#include "CadCurve.h"
#include "CadGroup.h"
#include "CadMgr.h"
#include "SavedDocument.h"

namespace {

constexpr int kDrawingCurves = 4;  // the outlines of L and T, the circle and the zigzag
constexpr double kLeadInMm = 3.0;

void CollectCurves(const CDbList<CCadElement*>& elements, std::vector<const CCadCurve*>& curves) {
    for (auto* node = elements.head->next; node != elements.head; node = node->next) {
        const CCadElement* element = node->value;
        if (element->typeCode == kCurveElement) {
            curves.push_back(static_cast<const CCadCurve*>(element));
        } else if (const auto* group = dynamic_cast<const CCadGroup*>(element)) {
            CollectCurves(group->children, curves);
        }
    }
}

bool HasTheLeads(const CCadCurve& curve) {
    const CCutInOutPara& in = curve.leadIn;
    const CCutInOutPara& out = curve.leadOut;
    std::printf("curve: lead-in enabled %d kind %u length %.4f; lead-out enabled %d\n", in.enabled, in.kind,
                in.length, out.enabled);
    return in.enabled != 0 && in.kind != 0 && in.length == kLeadInMm && out.enabled == 0;
}

bool Check(const CCadMgr& manager) {
    std::vector<const CCadCurve*> curves;
    CollectCurves(manager.elementList, curves);
    bool good = static_cast<int>(curves.size()) == kDrawingCurves;
    if (!good) {
        std::printf("expected %d curves, found %zu\n", kDrawingCurves, curves.size());
    }
    for (const CCadCurve* curve : curves) {
        good = HasTheLeads(*curve) && good;
    }
    return good;
}

}  // namespace

int main(int argc, char** argv) {
    return CheckSavedDocument(argc, argv, "LeadRealWindowCheck", Check);
}
