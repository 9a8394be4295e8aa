#include "DxfAttribute.h"

#include <numbers>

#include "DxfTextCodes.h"

namespace filebridge {

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;
constexpr int kInvisibleFlag = 1, kConstantFlag = 2;
// An attribute is hidden by its own flag, and as any entity is by its visibility group.
constexpr int kVisibilityCode = 60;
// The groups of a multi-line attribute's paragraph text start here; its single-line value comes before.
constexpr int kEmbeddedObjectCode = 101;

}  // namespace

DxfAttribute ReadAttribute(const std::vector<DxfGroup>& groups, const DxfTextEncoding& encoding) {
    DxfAttribute attribute;
    DxfTextEntity& text = attribute.entity;
    SDPoint insertion{}, alignment{};
    int horizontal = 0, vertical = 0;
    for (DxfGroupCursor cursor(groups); !cursor.AtEnd() && cursor.Code() != kEmbeddedObjectCode;
         cursor.Next()) {
        switch (cursor.Code()) {
            case 1:
                text.text = SingleLinePlainText(encoding.Utf8(cursor.Text()));
                break;
            case 7:
                attribute.style = cursor.Text();
                break;
            case 10:
                insertion.x = cursor.Real();
                break;
            case 20:
                insertion.y = cursor.Real();
                break;
            case 11:
                alignment.x = cursor.Real();
                break;
            case 21:
                alignment.y = cursor.Real();
                break;
            case 40:
                text.height = cursor.Real();
                break;
            case 41:
                text.widthFactor = cursor.Real();
                break;
            case 50:
                text.radians = cursor.Real() * kDegrees;
                break;
            case kVisibilityCode:
                attribute.invisible = attribute.invisible || cursor.Integer() != 0;
                break;
            case 70:
                attribute.invisible = attribute.invisible || (cursor.Integer() & kInvisibleFlag) != 0;
                attribute.constant = (cursor.Integer() & kConstantFlag) != 0;
                break;
            case 72:
                horizontal = static_cast<int>(cursor.Integer());
                break;
            case 74:
                vertical = static_cast<int>(cursor.Integer());
                break;
            case 210:
                attribute.normal[0] = cursor.Real();
                break;
            case 220:
                attribute.normal[1] = cursor.Real();
                break;
            case 230:
                attribute.normal[2] = cursor.Real();
                break;
            default:
                break;
        }
    }
    JustifySingleLineText(text, horizontal, vertical, insertion, alignment);
    return attribute;
}

}  // namespace filebridge
