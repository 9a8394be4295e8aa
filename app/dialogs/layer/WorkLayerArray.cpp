// The work page's virtual array: entries, spacing steps, fill counts and the array element.
#include "WorkLayerArray.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ArrayCopyRules.h"
#include "CadArray.h"
#include "CadMgr.h"
#include "FieldText.h"

namespace work_layer {

namespace {

constexpr double kThousandthsPerMm = 1000.0;

// atof's reading: no number, or one that overflows a double, is 0.
double TypedNumber(std::string_view typed) {
    return dialogkit::ReadFieldNumber(typed).value_or(0.0);
}

double Width(const CCadRect& rect) {
    return std::fabs(rect.x2 - rect.x1);
}

double Height(const CCadRect& rect) {
    return std::fabs(rect.y2 - rect.y1);
}

double Spacing(double mm, double extentMm) {
    return RoundToThousandthMm(std::max(mm, -extentMm));
}

std::int32_t CellsLeftFor(std::int32_t otherCount) {
    return static_cast<std::int32_t>(CCadArray::kMaxCells / std::max(otherCount, 1));
}

LengthEntry Entered(double valueMm, double currentMm) {
    return {valueMm, valueMm != currentMm};
}

}  // namespace

CCadArray* SoleSelectedArray(const CCadMgr& manager) {
    // Two node steps, not a count: a refresh asks this with a hundred thousand elements selected.
    const auto* first = manager.selectionList.head->next;
    if (first == manager.selectionList.head || first->next != manager.selectionList.head) {
        return nullptr;
    }
    CCadElement* element = first->value;
    return element != nullptr && element->typeCode == kArrayElement ? static_cast<CCadArray*>(element)
                                                                    : nullptr;
}

WorkArrayFields FieldsForSelection(const CCadMgr& manager, const WorkArrayFields& current) {
    if (manager.selectionList.IsEmpty() != 0) {
        return current;
    }
    const CCadArray* array = SoleSelectedArray(manager);
    if (array == nullptr) {
        return {};
    }
    return {array->columnCount, array->rowCount,          array->columnSpacing,
            array->rowSpacing,  array->oddRowDislocation, array->oddColumnDislocation};
}

double RoundToThousandthMm(double mm) {
    return std::trunc(mm * kThousandthsPerMm + std::copysign(0.5, mm)) / kThousandthsPerMm;
}

CountEntry EnterArrayCount(std::string_view typed, std::int32_t current, std::int32_t otherCount) {
    const double kept = std::clamp(TypedNumber(typed), 1.0, static_cast<double>(kMaxArrayCount));
    std::int32_t count = static_cast<std::int32_t>(std::trunc(kept));
    const std::int32_t cellsLeft = CellsLeftFor(otherCount);
    const bool cellLimited = count > cellsLeft;
    count = std::min(count, cellsLeft);
    return {count, cellLimited || count != current, cellLimited};
}

LengthEntry EnterArraySpacing(std::string_view typed, double currentMm, double selectionExtentMm) {
    return Entered(Spacing(TypedNumber(typed), selectionExtentMm), currentMm);
}

LengthEntry EnterArrayDislocation(std::string_view typed, double currentMm) {
    return Entered(RoundToThousandthMm(TypedNumber(typed)), currentMm);
}

bool StepArraySpacing(WorkArrayFields& fields, std::int64_t xChangeThousandths,
                      std::int64_t yChangeThousandths, std::uint16_t direction, const CCadRect& selection) {
    const dialogs::edit::ArrayDirection growth = dialogs::edit::ArrayDirection::FromStored(direction);
    const double xChangeMm =
        growth.ColumnSign() * static_cast<double>(xChangeThousandths) / kThousandthsPerMm;
    const double yChangeMm = growth.RowSign() * static_cast<double>(yChangeThousandths) / kThousandthsPerMm;
    const double xSpacing = Spacing(fields.xSpacingMm + xChangeMm, Width(selection));
    const double ySpacing = Spacing(fields.ySpacingMm + yChangeMm, Height(selection));
    if (xSpacing == fields.xSpacingMm && ySpacing == fields.ySpacingMm) {
        return false;
    }
    fields.xSpacingMm = xSpacing;
    fields.ySpacingMm = ySpacing;
    return true;
}

FillResult BestrewCounts(double areaWidthMm, double areaHeightMm, const CCadRect& selection,
                         const WorkArrayFields& fields) {
    const dialogs::edit::ArrayCounts counts = dialogs::edit::FillCounts(
        areaWidthMm - std::fabs(fields.xDislocationMm), areaHeightMm - std::fabs(fields.yDislocationMm),
        selection, fields.xSpacingMm, fields.ySpacingMm);
    FillResult result{counts.columns, counts.rows, false};
    const std::int32_t rowsLeft = CellsLeftFor(result.columns);
    result.cellLimited = result.rows > rowsLeft;
    result.rows = std::min(result.rows, rowsLeft);
    return result;
}

bool ApplyArray(CCadMgr& manager, const WorkArrayFields& fields, std::uint16_t direction) {
    if (manager.selectionList.IsEmpty() != 0) {
        return false;
    }
    const auto writeFields = [&](CCadArray& array) {
        array.columnCount = fields.columns;
        array.rowCount = fields.rows;
        array.columnSpacing = fields.xSpacingMm;
        array.rowSpacing = fields.ySpacingMm;
        array.oddRowDislocation = fields.xDislocationMm;
        array.oddColumnDislocation = fields.yDislocationMm;
        array.direction = direction;
    };
    if (CCadArray* array = SoleSelectedArray(manager)) {
        writeFields(*array);
        array->CalRect();
    } else {
        auto made = std::make_unique<CCadArray>();
        writeFields(*made);
        manager.GatherSelectionInto(std::move(made));
    }
    manager.CalcSelectionRect();
    return true;
}

void CentreArrayOnPage(CCadMgr& manager) {
    CCadArray* array = SoleSelectedArray(manager);
    if (array == nullptr) {
        return;
    }
    const double dx = manager.pageWidth / 2 - (array->frameRect.x1 + array->frameRect.x2) / 2;
    const double dy = manager.pageHeight / 2 - (array->frameRect.y1 + array->frameRect.y2) / 2;
    if (dx == 0.0 && dy == 0.0) {
        return;
    }
    array->TransMove(dx, dy);
    manager.CalcSelectionRect();
}

int DirectionIconId(std::uint16_t direction) {
    constexpr int kFirstDirectionIcon = 115;
    return direction <= 3 ? kFirstDirectionIcon + direction : 0;
}

}  // namespace work_layer
