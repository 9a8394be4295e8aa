// The work page's rows and reorders over the drawing manager's layer list.
#include "WorkLayerRows.h"

#include <algorithm>

#include "CadBitmapLayer.h"
#include "CadGroup.h"
#include "CadMgr.h"
#include "CadVectorLayer.h"
#include "FieldText.h"
#include "LanguageTexts.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"

namespace work_layer {

namespace {

// m/min shown for mm/s stored.
constexpr double kMetresPerMinutePerMmPerS = 0.06;

std::string OneDecimal(double value) {
    return dialogkit::ShowFieldNumber(value, 1);
}

const std::string& ModeText(std::uint16_t workType, const RowTexts& texts) {
    switch (workType) {
        case VectorLayerParams::kScan:
            return texts.scan;
        case VectorLayerParams::kDot:
            return texts.dot;
        case VectorLayerParams::kPen:
            return texts.pen;
        default:
            return texts.cut;
    }
}

bool HasPartOn(const CCadElement& element, const CCadLayer& layer) {
    if (element.layer == &layer) {
        return true;
    }
    if (element.typeCode != kGroupElement && element.typeCode != kTextElement &&
        element.typeCode != kArrayElement) {
        return false;
    }
    const CDbList<CCadElement*>& children = static_cast<const CCadGroup&>(element).children;
    return std::any_of(children.begin(), children.end(), [&](const CCadElement* child) {
        return child != nullptr && HasPartOn(*child, layer);
    });
}

}  // namespace

RowSettings CurrentRowSettings() {
    return {PenModeFlag == 1, gFileParaSettings.velocityUnit != 0};
}

RowTexts RowTexts::FromLanguage() {
    return {GetLangText("WorkPlatDlg", "12"), GetLangText("WorkPlatDlg", "13"),
            GetLangText("WorkPlatDlg", "14"), GetLangText("WorkPlatDlg", "15"),
            GetLangText("DlgLayerPara", "5"), GetLangText("DlgLayerPara", "4")};
}

WorkLayerRow MakeRow(CCadLayer& layer, const RowSettings& settings, const RowTexts& texts) {
    const LayerCommonParams& common = layer.commonParams;
    WorkLayerRow row;
    auto* vector = dynamic_cast<CCadVectorLayer*>(&layer);
    if (vector == nullptr) {
        row.layer = "BMP";
        row.mode = texts.scan;
    } else {
        std::uint16_t& workType = vector->vectorParams.COM_WorkType;
        if (workType == VectorLayerParams::kPen && !settings.penModeEnabled) {
            workType = VectorLayerParams::kCut;
        }
        row.mode = ModeText(workType, texts);
    }
    row.speed =
        OneDecimal(settings.speedInMmPerS ? common.COM_Speed : common.COM_Speed * kMetresPerMinutePerMmPerS);
    const bool pen = vector != nullptr && vector->vectorParams.COM_WorkType == VectorLayerParams::kPen;
    row.power = pen ? "---" : OneDecimal(common.COM_Pmax1);
    row.output = common.COM_Output != 0 ? texts.yes : texts.no;
    return row;
}

std::vector<WorkLayerRow> MakeRows(CCadMgr& manager, const RowSettings& settings) {
    const RowTexts texts = RowTexts::FromLanguage();
    std::vector<WorkLayerRow> rows;
    rows.reserve(static_cast<std::size_t>(manager.layerList.GetCount()));
    for (CCadLayer* layer : manager.layerList) {
        if (layer != nullptr) {
            rows.push_back(MakeRow(*layer, settings, texts));
        }
    }
    return rows;
}

CCadLayer* LayerAtRow(const CCadMgr& manager, int row) {
    if (row < 0) {
        return nullptr;
    }
    int position = 0;
    for (CCadLayer* layer : manager.layerList) {
        if (position++ == row) {
            return layer;
        }
    }
    return nullptr;
}

int LayerRowCount(const CCadMgr& manager) {
    return manager.layerList.GetCount();
}

std::optional<int> MoveLayerUp(CCadMgr& manager, int row) {
    if (row < 1 || !manager.ExchangeLayerWithNext(row - 1)) {
        return std::nullopt;
    }
    manager.NotifyModified();
    return row - 1;
}

std::optional<int> MoveLayerDown(CCadMgr& manager, int row) {
    if (row < 0 || !manager.ExchangeLayerWithNext(row)) {
        return std::nullopt;
    }
    manager.NotifyModified();
    return row + 1;
}

std::optional<int> DropTargetRow(int sourceRow, int hitRow, bool belowRows, int rowCount) {
    if (hitRow < 0) {
        return belowRows && rowCount > 0 ? std::optional<int>(rowCount - 1) : std::nullopt;
    }
    return sourceRow > hitRow ? hitRow + 1 : hitRow;
}

bool MoveLayerToRow(CCadMgr& manager, int sourceRow, int targetRow) {
    const int count = LayerRowCount(manager);
    if (sourceRow < 0 || sourceRow >= count || targetRow < 0 || targetRow >= count ||
        sourceRow == targetRow) {
        return false;
    }
    for (int row = sourceRow; row < targetRow; ++row) {
        manager.ExchangeLayerWithNext(row);
    }
    for (int row = sourceRow; row > targetRow; --row) {
        manager.ExchangeLayerWithNext(row - 1);
    }
    manager.NotifyModified();
    return true;
}

int SelectLayerElements(CCadMgr& manager, const CCadLayer& layer) {
    manager.ClearSelection();
    int selected = 0;
    for (CCadElement* element : manager.elementList) {
        if (element != nullptr && HasPartOn(*element, layer)) {
            manager.AddToSelection(element);
            ++selected;
        }
    }
    manager.CalcSelectionRect();
    manager.PostToOwner(kSelectionMovedMessage);
    return selected;
}

}  // namespace work_layer
