// The kept drawing's real-window test's headless half: the document the program saved after opening
// the drawing it kept holds the drawing that was on the screen when the program ended: the three squares
// of 10 mm the test opened, copied and pasted twice, nine squares in all; after two Undo steps, the three
// again. Any other count is not it.
//
// usage: KeptDrawingRealWindowCheck DOCUMENT.lcx [SQUARES]   (exit 0 when it holds SQUARES squares, by
//        default nine)
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "CadMgr.h"
#include "SavedDocument.h"

namespace {

std::size_t expectedSquares = 9;
constexpr double kSideMm = 10.0;
constexpr double kToleranceMm = 1e-6;

bool Check(const CCadMgr& manager) {
    std::size_t squares = 0;
    for (auto* node = manager.elementList.head->next; node != manager.elementList.head; node = node->next) {
        const CCadRect& box = node->value->rect;
        if (std::abs(box.x2 - box.x1 - kSideMm) <= kToleranceMm &&
            std::abs(box.y2 - box.y1 - kSideMm) <= kToleranceMm) {
            ++squares;
        }
    }
    const std::size_t elements = manager.elementList.GetCount();
    std::printf("%zu elements, %zu of them squares of %g mm; %zu expected\n", elements, squares, kSideMm,
                expectedSquares);
    return elements == expectedSquares && squares == expectedSquares;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        expectedSquares = std::strtoul(argv[2], nullptr, 10);
        argc = 2;
    }
    return CheckSavedDocument(argc, argv, "KeptDrawingRealWindowCheck", Check);
}
