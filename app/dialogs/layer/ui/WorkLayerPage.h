// CWorkLayerPage: the docking panel's "Work" page. It lists the drawing's layers in output order, opens a
// layer's parameters on a double click, selects a layer's elements on a right click, reorders the layers
// with Up, Down or a drag, and makes or updates a virtual array from the selection (counts, spacings,
// dislocations, the direction it grows in, or counts that fill the page). It keeps no copy of the layers:
// every refill reads the drawing manager.
#pragma once

#include <cstdint>
#include <optional>

#include "DockPage.h"
#include "WorkLayerArray.h"

class CCadMgr;
class CColorListCtrl;
class CIconButton;
class QGroupBox;
class QLineEdit;
class QPushButton;

class CWorkLayerPage : public CDockPage {
  public:
    static constexpr std::uint32_t kDialogTemplate = 130;
    static constexpr int kLayerList = 1002;
    static constexpr int kUpButton = 1038;
    static constexpr int kDownButton = 1037;
    static constexpr int kArrayGroup = 1068;
    static constexpr int kCountLabel = 1128;
    static constexpr int kSpacingLabel = 1129;
    static constexpr int kDislocationLabel = 1130;
    static constexpr int kColumnsEdit = 1070;
    static constexpr int kRowsEdit = 1072;
    static constexpr int kXSpacingEdit = 1076;
    static constexpr int kYSpacingEdit = 1089;
    static constexpr int kXDislocationEdit = 1078;
    static constexpr int kYDislocationEdit = 1090;
    static constexpr int kDirectionButton = 1036;
    static constexpr int kBestrewButton = 1077;
    static constexpr int kVirtualArrayButton = 1060;

    CWorkLayerPage(QWidget* parent, CCadMgr& manager);

    // The rows again, the direction's picture and the array fields for the selection.
    void Refresh() override;
    void UpdateLanguage() override;
    // The drawing or its selection changed: the rows again and the array fields for the selection.
    void OnRedrawNotify() override;
    // The view's spacing keys: the X change in wParam, the Y change in lParam, signed, in 0.001 mm.
    void OnPanelKey(std::uintptr_t wParam, std::intptr_t lParam) override;

    // One row per layer of the drawing, the current row selected again.
    void FillLayerList();
    // The fields for the selection; the array controls are off while nothing is selected.
    void UpdateArrayFields();

    CColorListCtrl& LayerList() const { return *layers_; }
    const work_layer::WorkArrayFields& ArrayFields() const { return fields_; }
    // The row last chosen by the user (0 at first).
    int CurrentRow() const { return currentRow_; }

    // About the panel's own default width: the panel, not this page, decides how much room it takes.
    QSize sizeHint() const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void MakeControls();
    void ConnectControls();
    void ShowArrayFields();
    void ShowDirection();
    void EnableArrayControls(bool enabled);
    // The selected row, or with none the current row selected again and nothing.
    std::optional<int> ChosenRow();
    void SelectRow(int row);
    // The current row selected alone, touching the selection only where it differs.
    void ShowCurrentRowChosen();

    void OpenLayerParameters();
    void SelectLayerElements(int row);
    void MoveChosenRow(bool up);
    void DragOver(QPoint viewportPoint);
    void DropAt(QPoint viewportPoint);
    void EndDrag();

    void EnterCount(QLineEdit& edit, std::int32_t& count, std::int32_t otherCount);
    void EnterLength(QLineEdit& edit, double& field, const work_layer::LengthEntry& entry);
    void TurnDirection();
    void ApplyArray();
    void Bestrew();
    void TellCellLimit();

    CCadMgr& manager_;
    CColorListCtrl* layers_ = nullptr;
    CIconButton* direction_ = nullptr;
    QGroupBox* arrayGroup_ = nullptr;
    work_layer::WorkArrayFields fields_;
    int currentRow_ = 0;
    int dragSourceRow_ = -1;  // -1 while no row is dragged
    QPoint dragStart_;
    bool dragging_ = false;
};
