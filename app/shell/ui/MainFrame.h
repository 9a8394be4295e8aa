// CMainFrame: the program's one top-level window. It holds the drawing view and the bars, builds its
// menus and toolbars from the command table, enables and checks them, keeps the status bar and caption,
// and routes each command to the handler its family registered, as the shell context of that handler.
#pragma once

#include <QMainWindow>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "BarToggles.h"
#include "CommandTable.h"
#include "CutrixDoc.h"
#include "CutrixView.h"
#include "DrawingGate.h"
#include "HandOver.h"
#include "ImportStaging.h"
#include "InterfaceOperation.h"
#include "ProgramFolder.h"
#include "RecentFileList.h"
#include "ShellContext.h"
#include "UndoStore.h"

class CCadMgr;
class CCoolBar;
class CDockPlatDlg;
class CProcessCtrlDlg;
class CFrameTwain;
class CLayerColorBar;
class CMainToolBars;
class CPropertyBar;
class CRulerSplitterWnd;
class CStatusBarXP;
class WindowCloseKeeper;
class QAction;
class QMenu;
namespace platform {
class WindowMessageEvent;
}

class CMainFrame : public QMainWindow, public ShellContext {
    Q_OBJECT

  public:
    explicit CMainFrame(CCadMgr& manager, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CRulerSplitterWnd& Splitter() const { return *splitter_; }
    CDockPlatDlg& DockPanel() const { return *dockPanel_; }
    const UndoHistory& History() const { return history_; }
    // The action of the command id; null when no menu holds it.
    QAction* Action(std::uint32_t id) const;

    // Runs the command of the id as its menu item would; while the drawing is not free (DrawingGate.h)
    // the command waits and runs once it is.
    void RunCommand(std::uint32_t id);
    // The requests on the drawing that wait for it.
    const DrawingGate& Gate() const { return gate_; }
    // The commands with the handlers of every family.
    const CommandRegistry& Commands() const { return commands_; }
    // Opens the document file; false when it was refused or could not be read.
    bool OpenDocumentFile(const std::filesystem::path& file);
    // Imports the drawing file and leaves what it placed selected; false after the failure message.
    bool ImportFile(const std::filesystem::path& file);
    // The state the enable and check rules look at, read from the manager and the history.
    CommandState CurrentCommandState() const;
    // Enables and checks every action from the current state.
    void UpdateCommandUi();

    // ShellContext.
    CCadMgr& Manager() override { return manager_; }
    CCutrixDoc& Document() override { return doc_; }
    UndoHistory& History() override { return history_; }
    CCutrixView& View() override { return *view_; }
    void SetToolMode(std::uint32_t mode) override;
    void ToggleBar(Bar bar) override;
    // Reloads the texts of LanguageIndex and relabels the menus, status texts, panels and caption.
    void SetLanguage() override;
    void OnUpdateFrameTitle() override;
    CRecentFileList& RecentFiles() override { return recentFiles_; }
    void RecentFilesChanged() override;
    CImportStaging& ImportStaging() override { return staging_; }
    void CloseWindow() override;
    QWidget* DialogParent() override { return this; }
    CFrameTwain& Scanner() override { return *twain_; }

    // HandOverFrame.
    void PlaceImportedData(CDbList<CFileDraw*>& records, int select) override;
    void OnDataChanged() override;
    void SetLastImportedPath(const std::filesystem::path& file) override;
    void BringToFront() override;

    // SavePathChooser: the save-file dialog.
    std::optional<std::filesystem::path> ChooseSavePath() override;

    // The program's second copy asked this one to take the hand-over files; while the drawing is not
    // free, once it is.
    void OnHandOverMessage();
    // The program's second copy was started with this file: the window comes to the front and the file
    // opens as one named on the command line does (OpenNamedFile); while the drawing is not free, once it
    // is.
    void OpenFromAnotherCopy(const std::filesystem::path& file);
    // A file named from outside the program: a drawing file is imported as the Import command imports
    // it, a document opens as File > Open opens one, after the question about unsaved changes.
    bool OpenNamedFile(const std::filesystem::path& file);

    // The program's end that nobody can be asked about (a signal): the window closes as File > Exit
    // closes it, but without the save question; a drawing with changes not saved is kept whole for the
    // next start (KeptDrawing.h), and the window's place too when `keepPlace`. Nothing once the window
    // has closed already.
    void CloseWithoutAsking(bool keepPlace);

    // The scanner library Capture loads (tests name one that is missing).
    void UseScannerLibrary(const std::string& name);
    // The bars around the view. Panels made elsewhere join the View menu's switches through Toggles().
    CMainToolBars& ToolBars() const { return *toolBars_; }
    CPropertyBar& PropertyBar() const { return *propertyBar_; }
    CLayerColorBar& LayerColorBar() const { return *layerColorBar_; }
    CCoolBar& LayerColorDock() const { return *layerColorDock_; }
    CCoolBar& DockingPlatBar() const { return *dockingPlatBar_; }
    // The process-control panel, in its bar below the docking panel.
    CCoolBar& ProcessCtrlBar() const { return *processCtrlBar_; }
    CProcessCtrlDlg& ProcessPanel() const { return *processPanel_; }
    CStatusBarXP& StatusBarXP() const { return *statusBar_; }
    CBarToggles& Toggles() { return barToggles_; }
    // The status bar's panes after the message pane: the selection summary, then the cursor position.
    static constexpr int kSelectionPane = 1;
    static constexpr int kPositionPane = 2;
    static constexpr int kLayerColorBarId = 125;
    // "X:%.3lfmm,Y:%.3lfmm" in the position pane.
    void ShowStatusPos(double xMm, double yMm);

    // The view's spacing keys (A, D, S, W): the drawing is drawn again and the keys go on to the docking
    // panel's work page.
    void OnRedrawPanels(std::uintptr_t wParam, std::intptr_t lParam);
    // The drawing manager finished or loaded elements: its tool mode applies again (the bars follow) and
    // the panels and the property bar show the drawing as it now is.
    void OnElementFinished();
    // The node tool's hover answer: 0 the node tool's cursor, 1 over a node or handle, 2 over the
    // outline; any other value leaves the cursor.
    void OnToolCursor(std::intptr_t over);
    // Screen rectangles of the two ruler panes.
    void GetRulerRects(QRect& horizontal, QRect& vertical) const;
    // Relabels the menus and shows the drawing, property, arrange and layer colour bars and both panels.
    void ShowAllBars();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Makes the client area, the bars, the menus and the status bar, and starts the undo history.
    void OnCreate();
    // The ruler splitter with the drawing view: the frame's client area.
    QWidget* OnCreateClient();
    void BuildMenus();
    void CreateDockingPlat();
    void LabelAction(QAction& action, const CommandEntry& command);
    void RelabelMenu();
    QMenu* PopupFor(const CommandEntry& command);

    void BuildRecentFileMenu();
    void UpdateRecentFileMenu();
    void ShowSelectionInfo();
    void CreateBars();
    // Gives the property bar a row of its own when the arrange bar's row is too narrow for it.
    void KeepPropertyBarWhole();
    // The command has a handler now (a bar switch needs its bar as well).
    bool CanRun(const CommandEntry& command) const;
    void ShowCursorPosition(QPoint viewPoint);
    void RunCommandNow(std::uint32_t id);
    void TakeHandOver();
    void OpenFromAnotherCopyNow(const std::filesystem::path& file);

    // The drawing's notices that reach the view while a worker holds the drawing wait for its return:
    // each would read the drawing (the undo step writes it whole).
    bool HoldWhileLent(const platform::WindowMessageEvent& message);
    void OnDrawingReturned();
    // Runs the request through the gate once the drawing is free, after the notices of the drawing told
    // before it.
    void WhenDrawingFree(DrawingGate::Request request);
    void TellDrawingNotices();
    // Asks for the waiting requests to be tried from the event loop.
    void WakeWaitingRequests();
    // Runs the waiting requests once no worker holds the drawing and no operation is open over the
    // window; else waits for that operation to end.
    void RunWaitingRequests();
    // The close of the window, with its save question, once the drawing is free.
    void CloseWhenDrawingFree();

    CCadMgr& manager_;
    DrawingGate gate_;
    struct HeldNotice {
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    std::vector<HeldNotice> heldNotices_;
    const CommandRegistry commands_;
    CCutrixDoc doc_;
    UndoHistory history_;
    CImportStaging staging_;
    CCutrixView* view_ = nullptr;
    CRulerSplitterWnd* splitter_ = nullptr;
    CCoolBar* dockingPlatBar_ = nullptr;
    CDockPlatDlg* dockPanel_ = nullptr;
    CCoolBar* processCtrlBar_ = nullptr;
    CProcessCtrlDlg* processPanel_ = nullptr;
    std::map<std::uint32_t, QAction*> actions_;
    std::map<std::string, QMenu*, std::less<>> popups_;
    std::filesystem::path lastImportedPath_;
    std::unique_ptr<CFrameTwain> twain_;
    static constexpr std::uint32_t kFirstRecentFileId = 57616;
    CRecentFileList recentFiles_{platform::ProgramFile(CRecentFileList::kStoreName)};
    std::vector<QAction*> recentFileActions_;
    CStatusBarXP* statusBar_ = nullptr;
    std::unique_ptr<CMainToolBars> toolBars_;
    CPropertyBar* propertyBar_ = nullptr;
    CCoolBar* layerColorDock_ = nullptr;
    CLayerColorBar* layerColorBar_ = nullptr;
    // Last, so that it goes first: no bar switch reaches the frame while it is taken down.
    CBarToggles barToggles_{[this] { UpdateCommandUi(); }};
    // Requests that waited for an operation on the interface thread run once it has ended.
    InterfaceOperation::EndListener operationEnds_{[this] { WakeWaitingRequests(); }};
    // A close of the window that the window system asks for during a long edit waits for the edit.
    std::unique_ptr<WindowCloseKeeper> closeKeeper_;
    bool closeWaiting_ = false;
};
