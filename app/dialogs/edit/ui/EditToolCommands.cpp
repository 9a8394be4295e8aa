#include "EditToolCommands.h"

#include <QPointer>

#include "BitmapWorkshop.h"
#include "BmpDlg.h"
#include "CadBitmap.h"
#include "CadMgr.h"
#include "CommandTable.h"
#include "CurveToleranceDlgs.h"
#include "DataCheckDlg.h"
#include "DialogChooser.h"
#include "DialogMessages.h"
#include "DrawingChange.h"
#include "DrawingEditTask.h"
#include "GraphicHatch.h"
#include "HatchDlg.h"
#include "LanguageTexts.h"
#include "MatrixDlg.h"
#include "OffsetDlg.h"
#include "PageDlg.h"
#include "RotateAngleDlg.h"
#include "SettingsGlobals.h"
#include "ShellContext.h"
#include "SmoothDlgs.h"

namespace {

using namespace dialogs::edit;
using namespace dialogs::edit::ui;

// The applier of a form whose operation reports the change to the drawing manager itself.
template <typename Form>
std::function<void(Form&)> SelfReportingApplier(CCadMgr& manager) {
    return [&manager](Form& form) { form.Apply(manager); };
}

// Runs the dialog modally; after OK the window shows the changed drawing.
template <typename Dialog>
void RunModal(ShellContext& shell, Dialog& dialog) {
    if (dialog.exec() == QDialog::Accepted) {
        shell.OnDataChanged();
    }
}

// Selections of at least this many segments are edited on a worker behind the progress box: below it the
// edit ends before a box could be read.
constexpr std::int64_t kSegmentsEditedOnWorker = 20000;

std::int64_t SelectedSegments(const CCadMgr& manager) {
    std::int64_t segments = 0;
    for (const CCadElement* element : manager.SelectedElements()) {
        segments += element->typeCode == kCurveElement
                        ? static_cast<const CCadCurve*>(element)->pathList.GetCount()
                        : 1;
    }
    return segments;
}

// Runs an edit of the selection: on a worker behind the progress box when the selection is large, so that
// the window keeps painting and shows progress, else at once.
void EditSelection(CCadMgr& manager, const std::function<void(CCadMgr&)>& edit) {
    if (SelectedSegments(manager) < kSegmentsEditedOnWorker) {
        edit(manager);
        return;
    }
    DrawingEditTask(manager, edit).Run();
}

// The applier of a form whose change may run on a worker; the window is told once, afterwards: one undo
// step.
template <typename Form>
std::function<void(Form&)> SelectionApplier(CCadMgr& manager) {
    return [&manager](Form& form) {
        EditSelection(manager, [&form](CCadMgr& drawing) { form.Apply(drawing); });
        manager.NotifyModified();
    };
}

void CurveAutoClose(ShellContext& shell, const CommandEntry&) {
    CCadMgr& manager = shell.Manager();
    CCloseCurveDlg dialog(shell.DialogParent(), CloseCurveForm::RecordOf(manager),
                          SelectionApplier<CloseCurveForm>(manager));
    RunModal(shell, dialog);
}

void CombineCurve(ShellContext& shell, const CommandEntry&) {
    CCadMgr& manager = shell.Manager();
    CCombineErrDlg dialog(shell.DialogParent(), CombineCurveForm::RecordOf(manager),
                          SelectionApplier<CombineCurveForm>(manager));
    RunModal(shell, dialog);
}

// The removal may run on a worker; its count is shown and the window told on the interface thread.
void DeleteOverlap(ShellContext& shell, const CommandEntry&) {
    CCadMgr& manager = shell.Manager();
    if (manager.selectionList.IsEmpty() != 0) {
        return;
    }
    COverLapDlg dialog(shell.DialogParent(), OverlapForm::RecordOf(manager), [&manager](OverlapForm& form) {
        form.Store(manager);
        CCadMgr::OverlapOutcome outcome;
        EditSelection(manager, [&outcome](CCadMgr& drawing) { outcome = drawing.RemoveOverlaps(); });
        manager.ReportOverlaps(outcome);
    });
    RunModal(shell, dialog);
}

// The offset may run on a worker; the curves that gave no contour are told of on the interface thread.
void OffsetPolygon(ShellContext& shell, const CommandEntry&) {
    CCadMgr& manager = shell.Manager();
    COffsetDlg dialog(shell.DialogParent(), OffsetForm::RecordOf(manager), [&manager](OffsetForm& form) {
        form.Store(manager);
        CCadMgr::OffsetOutcome outcome;
        EditSelection(manager, [&outcome](CCadMgr& drawing) { outcome = drawing.OffsetCurves(); });
        manager.ReportOffset(outcome);
        manager.NotifyModified();
    });
    RunModal(shell, dialog);
}

// The rotate tool stays chosen whether the dialog ends with OK or Cancel.
void Rotate(ShellContext& shell, const CommandEntry&) {
    constexpr std::uint32_t kRotateTool = 0x4400;
    shell.SetToolMode(kRotateTool);
    CRotateAngleDlg dialog(shell.DialogParent(), SelfReportingApplier<RotateAngleForm>(shell.Manager()));
    RunModal(shell, dialog);
}

void PageSetting(ShellContext& shell, const CommandEntry&) {
    CCadMgr& manager = shell.Manager();
    CPageDlg dialog(shell.DialogParent(), PageForm::RecordOf(manager), dialogs::DrawingApplier<PageForm>(manager));
    RunModal(shell, dialog);
}

// With several elements selected, arrays are left out of the copy; a lone array is copied.
void CopyMatrix(ShellContext& shell, const CommandEntry&) {
    CCadMgr& manager = shell.Manager();
    if (!PrepareArraySelection(manager)) {
        return;
    }
    CMatrixDlg dialog(shell.DialogParent(), manager);
    if (dialog.exec() == QDialog::Accepted) {
        manager.Redraw();
        shell.OnDataChanged();
    }
}

// One data check window at a time; the command does nothing while one is open.
void DataCheck(ShellContext& shell, const CommandEntry&) {
    static QPointer<CDataCheckDlg> open;
    if (open) {
        return;
    }
    open = new CDataCheckDlg(shell.DialogParent(), shell.Manager(), [&shell] { shell.OnDataChanged(); });
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->show();
}

// The last accepted hatch resolution is offered again until the program ends.
void GraphicHatchCommand(ShellContext& shell, const CommandEntry&) {
    static std::uint32_t lastDpi = kFirstHatchDpi;
    QWidget* parent = shell.DialogParent();
    dialogkit::DialogMessageSink messages(parent);
    const auto askDpi = [parent](std::uint32_t proposedDpi) -> std::optional<std::uint32_t> {
        CHatchDlg dialog(parent, proposedDpi);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.GetForm().Dpi();
    };
    if (GraphicHatch(shell.Manager(), lastDpi, askDpi, messages) == HatchOutcome::kDone) {
        shell.OnDataChanged();
    }
}

// The bitmap dialog on the one selected bitmap. Its last tone values are kept for the next opening; a
// source changed by OK or by "Apply to source" is one undo step.
void BitmapHandle(ShellContext& shell, const CommandEntry&) {
    CCadMgr& manager = shell.Manager();
    CCadBitmap* source = BitmapWorkshop::SelectedBitmap(manager);
    if (source == nullptr) return;
    CBmpDlg dialog(shell.DialogParent(), manager, *source, static_cast<std::int32_t>(manager.bitmapLastBrightness),
                   static_cast<std::int32_t>(manager.bitmapLastContrast), StandardDialogChooser());
    if (!dialog.IsReady()) {
        dialogkit::ShowDialogMessage(shell.DialogParent(), GetLangText("BmpDlg", "X"));
        return;
    }
    if (dialog.exec() == QDialog::Accepted) {
        manager.bitmapLastBrightness = static_cast<std::uint32_t>(dialog.Brightness());
        manager.bitmapLastContrast = static_cast<std::uint32_t>(dialog.Contrast());
    }
    if (dialog.SourceChanged()) manager.NotifyModified();
    shell.OnDataChanged();
}

// Smoothing needs curves; anything else selected is left alone.
void CurveSmooth(ShellContext& shell, const CommandEntry&) {
    CCadMgr& manager = shell.Manager();
    if (manager.selectionList.IsEmpty() != 0) return;
    if (!HasSelectedCurve(manager)) {
        dialogkit::ShowDialogMessage(shell.DialogParent(), GetLangText("Prompt", "CurvesOnly"));
        return;
    }
    OfferSmoothing(shell);
}

constexpr CommandBinding kEditToolCommands[] = {
    {40013, CurveAutoClose}, {40001, CombineCurve}, {40003, DeleteOverlap}, {40049, OffsetPolygon},
    {32791, Rotate},         {32809, PageSetting},  {40053, DataCheck},     {32794, CopyMatrix},
    {40060, GraphicHatchCommand}, {40014, BitmapHandle}, {40015, CurveSmooth},
};

}  // namespace

void OfferSmoothing(ShellContext& shell) {
    CCadMgr& manager = shell.Manager();
    CSmoothTypeDlg prompt(shell.DialogParent(), manager.smoothingType);
    if (prompt.exec() != QDialog::Accepted) return;
    manager.smoothingType = prompt.Choice();
    if (manager.smoothingType == kCustomSmoothing) {
        CSmoothDlg custom(shell.DialogParent(), manager);
        if (custom.exec() != QDialog::Accepted) return;
    } else {
        SmoothSelection(manager, SmoothDegreeOfChoice(manager.smoothingType));
    }
    manager.Redraw();
    shell.OnDataChanged();
}

void RegisterEditToolCommands(CommandRegistry& registry) {
    registry.Register(kEditToolCommands);
}
