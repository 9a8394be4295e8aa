// The file family's handlers: documents through the document class and the file choosers, imports through
// the file library and the import box, exports through the drawing manager.
#include "FileCommands.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include <string>
#include <vector>

#include "AboutDlg.h"
#include "BusyDlg.h"
#include "CadMgr.h"
#include "CommandTable.h"
#include "CurveSmoothing.h"
#include "CutrixDoc.h"
#include "EditToolCommands.h"
#include "Filebridge.h"
#include "FrameTwain.h"
#include "HandOver.h"
#include "ImportDialog.h"
#include "ImportDlg.h"
#include "ImportFileTask.h"
#include "ImportRules.h"
#include "InterfaceOperation.h"
#include "LanguageTexts.h"
#include "PlaceImportedData.h"
#include "PlaceOnPage.h"
#include "ProgramFolder.h"
#include "RecentFileList.h"
#include "SaveStartFolder.h"
#include "ScanDlg.h"
#include "ScanMessages.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "ShellContext.h"
#include "UndoStore.h"

namespace {

// The user's documents folder, or the home folder where there is none.
std::filesystem::path DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) {
        return documents.toStdString();
    }
    return QDir::homePath().toStdString();
}

void FreeRecords(CDbList<CFileDraw*>& records) {
    for (CFileDraw* record : records) {
        delete record;
    }
    records.RemoveAll();
}

// What every import of the file commands hands the file library: the plotter precision and unit scale
// of the file settings, kept in range there.
ImportArguments CurrentImportArguments(const CCadMgr& manager) {
    return ImportArgumentsOf(manager, ClampPltPrecision(gFileParaSettings),
                             ImportUnitScale(gFileParaSettings));
}

void RememberRecentFile(ShellContext& shell, const std::filesystem::path& file) {
    shell.RecentFiles().Add(file);
    shell.RecentFiles().Save();
    shell.RecentFilesChanged();
}

// The message after an import: what the file library left out, then what the file's unit means.
std::string ImportNoteText(const ImportFileTask& reading) {
    std::string note = LeftOutText(reading.LeftOut());
    const std::string unitNote = FileUnitText(reading.FileUnit(), gFileParaSettings);
    if (!note.empty() && !unitNote.empty()) {
        note += "\n";
    }
    return note + unitNote;
}

// After the file was read whole: the records placed and centred on the page with the view zoomed to them.
bool FinishImport(ShellContext& shell, ImportFileTask& reading, const std::filesystem::path& file) {
    // The boxes of the placing (the import's own, the left-out warning, the smoothing prompt) handle
    // events: a document or a hand-over from a second start waits until the import has landed in the
    // drawing it was read for.
    const InterfaceOperation placing;
    CDbList<CFileDraw*> records;
    reading.MoveRecordsInto(records);
    shell.Manager().ClearSelection();
    const bool placed = PlaceImport(shell, records, 1) != 0;
    // What the reader saw but could not draw, and the file's own unit where the import used another, are
    // told in one message after the rest is in place: an operator must not cut a job that silently lacks
    // part of the file, nor one of a size the file did not mean.
    if (const std::string note = ImportNoteText(reading); !note.empty()) {
        const bool leftOut = !reading.LeftOut().empty();
        shell.View().ShowMessageBox(
            note, "", platform::kOk | (leftOut ? platform::kIconWarning : platform::kIconInformation));
    }
    if (placed) {
        if (dialogs::edit::IsSmoothedOnImport(file)) {
            OfferSmoothing(shell);
        }
        CentreSelectionAndZoom(shell.Manager());
        shell.SetLastImportedPath(file);
    }
    shell.OnDataChanged();  // once, whether or not anything was placed
    FreeRecords(records);
    return placed;
}

// Reads the file behind the import box, then places it. The menu's import and a named file's import
// both come here, so that they finish alike and tell the user why a file was refused, under their own
// prompt. A read the user stopped says nothing and changes nothing.
bool ReadAndPlace(ShellContext& shell, const std::filesystem::path& file, const ImportArguments& arguments,
                  const std::string& refusalPrompt) {
    ImportFileTask reading(file, arguments);
    if (reading.Read()) {
        return FinishImport(shell, reading, file);
    }
    if (!reading.Stopped()) {
        shell.View().ShowMessageBox(reading.RefusalText(refusalPrompt), "",
                                    platform::kOk | platform::kIconWarning);
    }
    return false;
}

void New(ShellContext& shell, const CommandEntry&) {
    if (!CanCloseFrame(shell.Document(), shell.View(), shell)) {
        return;
    }
    shell.Document().OnNewDocument(platform::HandOverFolder(), &shell, shell.View());
    shell.History().Start(shell.Document());
    shell.OnUpdateFrameTitle();
}

void Open(ShellContext& shell, const CommandEntry&) {
    if (!CanCloseFrame(shell.Document(), shell.View(), shell)) {
        return;
    }
    const QString file =
        QFileDialog::getOpenFileName(shell.DialogParent(), {}, {}, QStringLiteral("Cutrix (*.lcx)"));
    if (!file.isEmpty()) {
        OpenDocumentFile(shell, file.toStdString());
    }
}

void OpenFirstRecentFile(ShellContext& shell, const CommandEntry&) {
    OpenRecentFile(shell, 0);
}

bool SaveTo(ShellContext& shell, const std::filesystem::path& file) {
    if (!shell.Document().SaveDocument(file)) {
        shell.View().ShowMessageBox(shell.Document().WriteFailureText(), "",
                                    platform::kOk | platform::kIconWarning);
        return false;
    }
    shell.OnUpdateFrameTitle();
    RememberRecentFile(shell, file);
    return true;
}

void SaveAs(ShellContext& shell, const CommandEntry&) {
    if (const std::optional<std::filesystem::path> file = shell.ChooseSavePath()) {
        SaveTo(shell, *file);
    }
}

void Save(ShellContext& shell, const CommandEntry& command) {
    const std::filesystem::path file = shell.Document().GetPathName();
    if (file.empty()) {
        SaveAs(shell, command);
        return;
    }
    SaveTo(shell, file);
}

void Import(ShellContext& shell, const CommandEntry&) {
    const bool chinese = LanguageIndex == kLanguageSimplifiedChinese;
    const ImportArguments arguments = CurrentImportArguments(shell.Manager());
    // The chooser only chooses: the file is read behind the import box, off the window's thread.
    std::string chosen;
    const short result = _file_Import(ImportFilter().c_str(), chinese ? "导入" : "Import", LanguageIndex, 0,
                                      &chosen, nullptr, 0, 0.0, 0.0, 0, 0, nullptr);
    if (result == kImportChosen) {
        ReadAndPlace(shell, chosen, arguments, NoImportDataText());
    } else if (result != 0) {
        shell.View().ShowMessageBox(ImportRefusedText(NoImportDataText(), _file_LastImportFailure()), "",
                                    platform::kOk | platform::kIconWarning);
    }
}

void Export(ShellContext& shell, const CommandEntry&) {
    if (shell.Manager().elementList.IsEmpty() != 0) {
        shell.View().ShowMessageBox(GetLangText("Prompt", "NothingToExport"), "",
                                    platform::kOk | platform::kIconWarning);
        return;
    }
    // AI comes first: it is the kind a name typed in the first offered filter gets.
    const QString pltFilter = QStringLiteral("PLT (*.plt)");
    QString chosenFilter;
    const QString file = QFileDialog::getSaveFileName(
        shell.DialogParent(), {}, {}, QStringLiteral("AI (*.ai);;") + pltFilter, &chosenFilter);
    if (file.isEmpty()) {
        return;
    }
    // A name typed without an extension gets the chosen kind's: the file was written without one, where
    // nobody looked for it.
    std::string path = file.toStdString();
    if (std::filesystem::path(path).extension().empty()) {
        path += chosenFilter == pltFilter ? ".plt" : ".ai";
    }
    if (ExportKindOf(path) == ExportKind::kPlt) {
        shell.Manager().ExportPlt(path);
    } else {
        shell.Manager().ExportAI(path);
    }
}

void Exit(ShellContext& shell, const CommandEntry&) {
    shell.CloseWindow();
}

void Capture(ShellContext& shell, const CommandEntry&) {
    CFrameTwain& scanner = shell.Scanner();
    scanner.Release();
    // Starting the library and searching for devices takes seconds without a scanner: they run off the
    // window's thread, behind the busy box. Choosing among the devices may open a window, here.
    bool opened = false;
    std::vector<platform::ScanDevice> devices;
    RunBehindBusyBox(
        [&scanner, &opened, &devices] {
            opened = scanner.OpenSourceManager();
            if (opened) {
                devices = scanner.FindDevices();
            }
        },
        shell.DialogParent());
    const bool enabled = opened && scanner.SelectSourceFrom(devices) && scanner.Acquire(CTwain::kAnyCount);
    if (enabled) {
        CScanDlg dialog(
            scanner,
            [&shell](const platform::DibBlock& page) {
                if (PlaceScannedPicture(shell.Manager(), page, shell.View()) != 0) {
                    shell.View().PostMessage(kElementsLoadedMessage, 0, 0);
                    shell.OnDataChanged();
                }
            },
            shell.DialogParent());
        dialog.exec();
    }
    const std::string failure = ScanFailureText(scanner.LastError(), scanner.LastStatus());
    if (!failure.empty()) {
        shell.View().ShowMessageBox(failure, "", platform::kOk | platform::kIconWarning);
    }
}

void About(ShellContext& shell, const CommandEntry&) {
    CAboutDlg(shell.DialogParent()).exec();
}

constexpr CommandBinding kFileCommands[] = {
    {57600, New},
    {57601, Open},
    {57603, Save},
    {57604, SaveAs},
    {32771, Import},
    {32772, Export},
    {57616, OpenFirstRecentFile},
    {57665, Exit},
    {40020, Capture},
    {57664, About},
};

}  // namespace

void RegisterFileCommands(CommandRegistry& registry) {
    registry.Register(kFileCommands);
}

bool OpenDocumentFile(ShellContext& shell, const std::filesystem::path& file) {
    if (shell.Document().OpenDocument(file, shell.View()) != CCutrixDoc::LoadResult::kOpened) {
        return false;
    }
    shell.History().Start(shell.Document());
    shell.Manager().ZoomToPage();
    shell.OnDataChanged();
    shell.OnUpdateFrameTitle();
    RememberRecentFile(shell, file);
    return true;
}

void OpenRecentFile(ShellContext& shell, std::size_t index) {
    CRecentFileList& recent = shell.RecentFiles();
    if (index >= recent.Entries().size() || !CanCloseFrame(shell.Document(), shell.View(), shell)) {
        return;
    }
    const std::filesystem::path file = recent.Entries()[index];
    if (!OpenDocumentFile(shell, file)) {
        recent.Remove(index);
        recent.Save();
        shell.RecentFilesChanged();
    }
}

bool ImportFile(ShellContext& shell, const std::filesystem::path& file) {
    return ReadAndPlace(shell, file, CurrentImportArguments(shell.Manager()), LoadFailureText());
}

bool OpenNamedFile(ShellContext& shell, const std::filesystem::path& file) {
    if (_file_CanRead(file.string().c_str()) != 0) {
        return ImportFile(shell, file);
    }
    return CanCloseFrame(shell.Document(), shell.View(), shell) && OpenDocumentFile(shell, file);
}

int PlaceImport(ShellContext& shell, CDbList<CFileDraw*>& records, int select) {
    CCadMgr& manager = shell.Manager();
    ImportPlacement placement{manager, shell.ImportStaging(), gFileParaSettings, manager.drawColor,
                              shell.View()};
    placement.runWorker = [&shell](ImportWorkerJob& job) {
        RunImportWorkerInDialog(job, shell.View(), shell.DialogParent());
    };
    return ::PlaceImportedData(records, select, placement);
}

std::optional<std::filesystem::path> ChooseDocumentSavePath(QWidget* parent, const CCutrixDoc& document,
                                                            const CRecentFileList& recent) {
    const std::filesystem::path folder = SaveStartFolder(document.GetPathName(), recent, DocumentsFolder());
    const QString file = QFileDialog::getSaveFileName(
        parent, {}, QString::fromStdString((folder / document.GetTitle()).string()),
        QStringLiteral("Cutrix (*.lcx)"));
    if (file.isEmpty()) {
        return std::nullopt;
    }
    std::filesystem::path path = file.toStdString();
    if (path.extension().empty()) {
        path += ".lcx";
    }
    return path;
}
