#include "ArrayCopyRules.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "CadMgr.h"
#include "FieldText.h"
#include "LanguageTexts.h"

namespace dialogs::edit {

std::uint16_t ReadArrayCount(std::string_view text) {
    const std::optional<std::int64_t> typed = dialogkit::ReadLeadingWholeNumber(text);
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(typed.value_or(1), 1, kMaxArrayCount));
}

double ArraySpacing(double typedMm, double extentMm) {
    const double spacing = typedMm + extentMm < 0.0 ? -extentMm : typedMm;
    const double thousandths = std::trunc(spacing * 1000.0 + std::copysign(0.5, spacing));
    return thousandths * 0.001;
}

std::optional<dialogkit::FormProblem> CheckArrayGap(int editId, std::optional<double> typedMm) {
    return dialogkit::CheckFieldNumber(FieldInfo{"ArrayGap", "mm", kArrayGapRange, 3, editId}, typedMm);
}

ArrayDirection ArrayDirection::FromStored(std::uint16_t stored) {
    return {std::min<std::uint16_t>(stored, 3)};
}

ArraySteps StepsOf(const CCadRect& selection, double xSpacingMm, double ySpacingMm, ArrayDirection direction) {
    const double columnStep = std::fabs(selection.x2 - selection.x1) + xSpacingMm;
    const double rowStep = std::fabs(selection.y2 - selection.y1) + ySpacingMm;
    return {columnStep * direction.ColumnSign(), rowStep * direction.RowSign()};
}

namespace {

std::uint16_t FillCount(double areaMm, double extentMm, double spacingMm) {
    const double step = std::max(extentMm + spacingMm, 0.0);
    if (step == 0.0) {
        return kUndividedFillCount;
    }
    if (areaMm - extentMm <= 0.0) {
        return 1;
    }
    const double count = std::trunc((areaMm - extentMm) / step) + 1.0;
    return static_cast<std::uint16_t>(std::min(count, static_cast<double>(kMaxArrayCount)));
}

}  // namespace

ArrayCounts FillCounts(double areaWidthMm, double areaHeightMm, const CCadRect& selection, double xSpacingMm,
                       double ySpacingMm, std::int64_t mostCells) {
    ArrayCounts counts{FillCount(areaWidthMm, std::fabs(selection.x2 - selection.x1), xSpacingMm),
                       FillCount(areaHeightMm, std::fabs(selection.y2 - selection.y1), ySpacingMm)};
    mostCells = std::max<std::int64_t>(mostCells, 1);
    if (static_cast<std::int64_t>(counts.columns) * counts.rows <= mostCells) {
        return counts;
    }
    // Both counts shrunk by one factor, then the rows cut to what the columns leave room for.
    const double factor =
        std::sqrt(static_cast<double>(mostCells) / (static_cast<double>(counts.columns) * counts.rows));
    const auto shrunk = [factor, mostCells](std::uint16_t count) {
        const double scaled = std::max(1.0, std::floor(count * factor));
        return static_cast<std::uint16_t>(std::min<double>(scaled, static_cast<double>(mostCells)));
    };
    counts.columns = shrunk(counts.columns);
    counts.rows = static_cast<std::uint16_t>(std::clamp<std::int64_t>(
        mostCells / counts.columns, 1, std::max<std::int64_t>(shrunk(counts.rows), 1)));
    return counts;
}

ArrayDirection& LastArrayDirection() {
    static ArrayDirection last;
    return last;
}

CCadMgr::ArrayCopyResult ArrayCopy(CCadMgr& manager, ArrayCounts counts, ArraySteps steps) {
    const CCadMgr::ArrayCopyResult result =
        manager.ArrayCopySelection(counts.columns, counts.rows, steps.dx, steps.dy, 0.0, 0.0);
    if (result == CCadMgr::ArrayCopyResult::kDone) {
        manager.NotifyModified();
    }
    return result;
}

std::string ArrayCopyRefusalText(const CCadMgr& manager, ArrayCounts counts,
                                 CCadMgr::ArrayCopyResult result) {
    switch (result) {
        case CCadMgr::ArrayCopyResult::kTooMany: {
            // Copies, not cells: the selection's own place is no copy.
            const std::int64_t asked = static_cast<std::int64_t>(counts.columns) * counts.rows - 1;
            return GetLangText("MatrixDlg", "7") + " " + std::to_string(asked) + " / " +
                   std::to_string(manager.MostArrayCells() - 1);
        }
        case CCadMgr::ArrayCopyResult::kOutOfRange:
            return GetLangText("CadMgr", CCadMgr::kOutOfRangeKey);
        default:
            return {};
    }
}

bool PrepareArraySelection(CCadMgr& manager) {
    std::vector<CCadElement*> selected = manager.SelectedElements();
    if (selected.size() > 1) {
        for (CCadElement* element : selected) {
            if (element->typeCode == kArrayElement) {
                manager.RemoveFromSelection(element);
            }
        }
        if (manager.selectionList.IsEmpty() != 0) {
            return false;
        }
        manager.CalcSelectionRect();
    }
    return !selected.empty();
}

}  // namespace dialogs::edit
