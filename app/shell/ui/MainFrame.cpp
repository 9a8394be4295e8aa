// The main window: menus from the command table, the drawing view, the status bar and the caption.
#include "MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QWindow>

#include <algorithm>
#include <array>
#include <string>

#include "CadMgr.h"
#include "CanvasMapping.h"
#include "CoolBar.h"
#include "CutrixView.h"
#include "DockPlatDlg.h"
#include "DrawingLoan.h"
#include "ProcessCtrlDlg.h"
#include "FileCommands.h"
#include "FrameTwain.h"
#include "InterfaceOperation.h"
#include "KeptDrawing.h"
#include "LanguageTexts.h"
#include "LayerColorBar.h"
#include "MainToolBars.h"
#include "MainWindowPlace.h"
#include "PropertyBar.h"
#include "RulerSplitterWnd.h"
#include "RulerView.h"
#include "ShellCommands.h"
#include "SettingsGlobals.h"
#include "ShellTexts.h"
#include "SplashWnd.h"
#include "StatusBarXP.h"
#include "ToolBarEx.h"
#include "ToolCursors.h"
#include "VendorInfo.h"
#include "WindowCloseKeeper.h"
#include "WindowMessage.h"

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The language text as the files give it: the built-in texts are laid in before any file is read, so
// every key has one, and an empty text is an empty item.
QString MenuText(std::string_view key) {
    return FromUtf8(GetLangText("Menu", std::string(key)));
}

bool HasBitmapSelected(const CCadMgr& manager) {
    for (auto* node = manager.selectionList.head->next; node != manager.selectionList.head;
         node = node->next) {
        if (node->value != nullptr && node->value->typeCode == kBitmapElement) {
            return true;
        }
    }
    return false;
}

// An operation is open over the window while a modal window runs, or while code of the interface
// thread handles events inside a loop of its own: its caller has not finished.
bool OperationOpen() {
    return QApplication::activeModalWidget() != nullptr || InterfaceOperation::AnyOpen();
}

}  // namespace

CMainFrame::CMainFrame(CCadMgr& manager, QWidget* parent)
    : QMainWindow(parent),
      manager_(manager),
      gate_(manager, OperationOpen, [this] { WakeWaitingRequests(); }),
      commands_(ShellCommandRegistry()),
      doc_(manager) {
    OnCreate();
    closeKeeper_ = std::make_unique<WindowCloseKeeper>(
        *this, [this] { return manager_.LentToWorker() || InterfaceOperation::AnyOpen(); },
        [this] { CloseWhenDrawingFree(); });
}

void CMainFrame::OnCreate() {
    setCentralWidget(OnCreateClient());
    view_->installEventFilter(this);
    CreateDockingPlat();

    statusBar_ = new CStatusBarXP(this);
    setStatusBar(statusBar_);
    static constexpr int kIndicators[] = {0, 32889, 32888};
    statusBar_->SetIndicators(kIndicators);
    ShowStatusPos(0.0, 0.0);
    statusBar()->showMessage(FromUtf8(CommandStatusPrompt(std::string(kIdlePromptKey))));

    BuildMenus();
    BuildRecentFileMenu();
    CreateBars();
    ShowAllBars();
    history_.Start(doc_);
    KeptDrawing::FollowUnsavedChanges(doc_);
    OnUpdateFrameTitle();
    ShowSelectionInfo();
    UpdateCommandUi();
    twain_ = std::make_unique<CFrameTwain>(this);
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::Action(std::uint32_t id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

QMenu* CMainFrame::PopupFor(const CommandEntry& command) {
    const auto popup = popups_.find(command.popup);
    QMenu* menu = popup != popups_.end() ? popup->second : nullptr;
    if (menu == nullptr) {
        menu = menuBar()->addMenu(MenuText(command.popup));
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
        menu->installEventFilter(this);
        popups_.emplace(std::string(command.popup), menu);
    }
    if (command.submenu.empty()) {
        return menu;
    }
    const std::string key = std::string(command.popup) + "/" + std::string(command.submenu);
    const auto submenu = popups_.find(key);
    if (submenu != popups_.end()) {
        return submenu->second;
    }
    QMenu* made = menu->addMenu(MenuText(command.submenu));
    made->installEventFilter(this);
    popups_.emplace(key, made);
    return made;
}

void CMainFrame::BuildMenus() {
    for (const CommandEntry& command : commands_.Entries()) {
        auto* action = new QAction(this);
        LabelAction(*action, command);
        platform::SetCommandId(*action, static_cast<int>(command.id));
        if (!command.shortcut.empty()) {
            action->setShortcut(QKeySequence(
                QString::fromUtf8(command.shortcut.data(), static_cast<qsizetype>(command.shortcut.size()))));
        }
        action->setCheckable(command.check != CheckRule::kNone);
        const std::uint32_t id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        if (!command.popup.empty()) {  // toolbar-only commands have an action for their buttons
            PopupFor(command)->addAction(action);
        }
        addAction(action);  // shortcuts work while the menus are closed
        actions_.emplace(command.id, action);
    }
}

void CMainFrame::LabelAction(QAction& action, const CommandEntry& command) {
    action.setText(MenuText(command.textKey));
    action.setStatusTip(FromUtf8(command.handler == nullptr ? LaterCommandStatusText()
                                                            : CommandStatusPrompt(std::string(command.key))));
}

void CMainFrame::RelabelMenu() {
    for (const auto& [key, menu] : popups_) {
        // Submenus are kept under "popup/submenu".
        const std::size_t slash = key.find('/');
        menu->setTitle(MenuText(slash == std::string::npos ? key : key.substr(slash + 1)));
    }
    for (const CommandEntry& command : commands_.Entries()) {
        if (QAction* action = Action(command.id)) {
            LabelAction(*action, command);
        }
    }
}

void CMainFrame::SetLanguage() {
    SelectLanguage();
    dockPanel_->UpdateTexts();
    dockPanel_->UpdatePages();
    processPanel_->UpdateTexts();
    propertyBar_->UpdateTexts();
    toolBars_->UpdateTexts();
    OnUpdateFrameTitle();
    RelabelMenu();
    statusBar()->showMessage(FromUtf8(CommandStatusPrompt(std::string(kIdlePromptKey))));
    ShowSelectionInfo();
    UpdateCommandUi();
}

QWidget* CMainFrame::OnCreateClient() {
    splitter_ = new CRulerSplitterWnd(this);
    // Panes made as the splitter's children from the start, so that they paint before it is first shown.
    const CCreateContext panes{
        [this] { return std::make_unique<CRulerCornerView>(splitter_); },
        [this] {
            auto ruler = std::make_unique<CRulerView>(splitter_);
            ruler->SetDrawingManager(&manager_);
            return ruler;
        },
        [this] {
            auto view = std::make_unique<CCutrixView>(manager_, splitter_);
            view->KeepUndoHistory(history_, doc_);
            view_ = view.get();
            return view;
        },
    };
    splitter_->Create(panes);
    // The view tells of its mapping from within its paint; the rulers paint at once, so they hear later.
    connect(view_, &CCutrixView::RulersChanged, splitter_, &CRulerSplitterWnd::UpdateRulers,
            Qt::QueuedConnection);
    connect(view_, &CCutrixView::UndoPushed, this, [this] {
        OnUpdateFrameTitle();
        UpdateCommandUi();
    });
    splitter_->ShowRulers(true, true);
    CSplashWnd::ShowSplashScreen(this);
    return splitter_;
}

void CMainFrame::CreateDockingPlat() {
    constexpr int kDockingPlatBarId = 123;
    dockingPlatBar_ = new CCoolBar(this);
    dockingPlatBar_->Create(QStringLiteral("DockingPlat"), this, QSize(300, 150), true, kDockingPlatBarId,
                            kSizeChild);
    dockPanel_ = new CDockPlatDlg(ShellDockPages(), *this, dockingPlatBar_);
    dockingPlatBar_->SetChild(dockPanel_);
    addDockWidget(Qt::RightDockWidgetArea, dockingPlatBar_);

    constexpr int kProcessCtrlBarId = 124;
    processCtrlBar_ = new CCoolBar(this);
    processCtrlBar_->Create(QStringLiteral("ProcessCtrl"), this, QSize(300, 260), true, kProcessCtrlBarId,
                            kSizeChild);
    processPanel_ = new CProcessCtrlDlg(manager_, processCtrlBar_);
    // The process panel keeps the height its controls need, never more: the docking panel above takes
    // what the screen has left and scrolls its page when that is too little.
    processPanel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    processCtrlBar_->SetChild(processPanel_);
    // The bar's container (the panel's parent now) then is no higher than the panel either.
    processPanel_->parentWidget()->layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
    splitDockWidget(dockingPlatBar_, processCtrlBar_, Qt::Vertical);
    connect(processPanel_, &CProcessCtrlDlg::DrawingChanged, this, &CMainFrame::OnDataChanged);
}

CommandState CMainFrame::CurrentCommandState() const {
    CommandState state;
    state.toolMode = manager_.toolMode;
    state.elementCount = manager_.elementList.count;
    state.selectionCount = manager_.selectionList.count;
    state.bitmapSelected = HasBitmapSelected(manager_);
    state.nodeSelectionCount = manager_.nodeSelList.count;
    state.nodePointPending = manager_.pointMarkVisible != 0;
    state.nodesCombinable = manager_.CanCombineNodes();
    state.canUndo = history_.CanUndo();
    state.canRedo = history_.CanRedo();
    state.showPath = ShowPathOn != 0;
    state.fillDisplay = FillDisplayOn != 0;
    state.showArray = ShowArray != 0;
    state.languageIndex = LanguageIndex;
    state.barVisible = barToggles_.Visible();
    return state;
}

void CMainFrame::UpdateCommandUi() {
    const CommandState state = CurrentCommandState();
    for (const CommandEntry& command : commands_.Entries()) {
        QAction* action = Action(command.id);
        if (action == nullptr) {
            continue;
        }
        const bool runnable = CanRun(command);
        action->setEnabled(runnable && IsCommandEnabled(command, state));
        if (!runnable) {
            action->setStatusTip(FromUtf8(LaterCommandStatusText()));
        }
        action->setChecked(IsCommandChecked(command, state));
    }
    UpdateRecentFileMenu();
    const std::string undoText = history_.StatusText();
    if (!undoText.empty()) {
        statusBar()->showMessage(FromUtf8(undoText));
    }
}

void CMainFrame::RunCommand(std::uint32_t id) {
    WhenDrawingFree([this, id] { RunCommandNow(id); });
}

void CMainFrame::RunCommandNow(std::uint32_t id) {
    const CommandEntry* command = commands_.Find(id);
    if (command == nullptr || !CanRun(*command)) {
        return;
    }
    UpdateCommandUi();
    if (QAction* action = Action(id); action != nullptr && !action->isEnabled()) {
        return;
    }
    command->handler(*this, *command);
    UpdateCommandUi();
}

void CMainFrame::SetToolMode(std::uint32_t mode) {
    manager_.SetToolMode(mode);
    toolBars_->FollowToolMode(manager_.toolMode);
    view_->RequestRepaint();
}

void CMainFrame::OnUpdateFrameTitle() {
    const std::string& software = gVendorInfo.entries[VendorInfo::kSoftwareTitle];
    setWindowTitle(FromUtf8(FrameCaption(software, doc_.GetTitle())));
}

void CMainFrame::ShowSelectionInfo() {
    statusBar_->SetPaneText(kSelectionPane, FromUtf8(SelectionInfoText(SummarizeSelection(manager_))));
    propertyBar_->Refresh();
}

void CMainFrame::OnDataChanged() {
    view_->RequestRepaint();
    ShowSelectionInfo();
    dockPanel_->OnRedrawNotify();
    UpdateCommandUi();
}

bool CMainFrame::CanRun(const CommandEntry& command) const {
    if (command.check == CheckRule::kBarVisible && !barToggles_.Has(static_cast<Bar>(command.value))) {
        return false;
    }
    return command.handler != nullptr;
}

void CMainFrame::CreateBars() {
    toolBars_ = std::make_unique<CMainToolBars>(
        *this, [this](std::uint32_t id) { return Action(id); }, [this](std::uint32_t id) { RunCommand(id); });
    toolBars_->FollowToolMode(manager_.toolMode);

    propertyBar_ = new CPropertyBar(manager_, this);
    addToolBar(Qt::TopToolBarArea, propertyBar_);
    connect(propertyBar_, &CPropertyBar::DrawingChanged, this, &CMainFrame::OnDataChanged);
    connect(propertyBar_, &CPropertyBar::FieldsLeft, this, [this] { view_->setFocus(); });

    layerColorDock_ = new CCoolBar(this);
    layerColorDock_->Create(QStringLiteral("LayerColor"), this, QSize(50, 35), true, kLayerColorBarId,
                            kSizeChild);
    layerColorBar_ = new CLayerColorBar(manager_, layerColorDock_);
    layerColorDock_->SetChild(layerColorBar_);
    addDockWidget(Qt::BottomDockWidgetArea, layerColorDock_);
    connect(layerColorBar_, &CLayerColorBar::DrawingChanged, this, &CMainFrame::OnDataChanged);

    barToggles_.Register(Bar::kSystem, &toolBars_->Bar(CMainToolBars::Which::kSystem));
    barToggles_.Register(Bar::kDraw, &toolBars_->Bar(CMainToolBars::Which::kDraw));
    barToggles_.Register(Bar::kArrange, &toolBars_->Bar(CMainToolBars::Which::kArrange));
    barToggles_.Register(Bar::kProperty, propertyBar_);
    barToggles_.Register(Bar::kLayerColor, layerColorDock_);
    barToggles_.Register(Bar::kStatus, statusBar_);
    barToggles_.Register(Bar::kDockingPlat, dockingPlatBar_);
    barToggles_.Register(Bar::kProcessCtrl, processCtrlBar_);
}

void CMainFrame::ShowStatusPos(double xMm, double yMm) {
    statusBar_->SetPaneText(kPositionPane, FromUtf8(StatusPositionText(xMm, yMm)));
}

void CMainFrame::ShowCursorPosition(QPoint viewPoint) {
    const SDPoint mm = view_->PageMm(viewPoint);
    ShowStatusPos(mm.x, mm.y);
}

void CMainFrame::SetLastImportedPath(const std::filesystem::path& file) {
    lastImportedPath_ = file;
}

void CMainFrame::BringToFront() {
    showMaximized();
    raise();
    activateWindow();
}

void CMainFrame::OpenFromAnotherCopy(const std::filesystem::path& file) {
    WhenDrawingFree([this, file] { OpenFromAnotherCopyNow(file); });
}

void CMainFrame::OpenFromAnotherCopyNow(const std::filesystem::path& file) {
    BringToFront();
    OpenNamedFile(file);
}

bool CMainFrame::OpenNamedFile(const std::filesystem::path& file) {
    return ::OpenNamedFile(*this, file);
}

std::optional<std::filesystem::path> CMainFrame::ChooseSavePath() {
    return ChooseDocumentSavePath(this, doc_, recentFiles_);
}

bool CMainFrame::OpenDocumentFile(const std::filesystem::path& file) {
    return ::OpenDocumentFile(*this, file);
}

bool CMainFrame::ImportFile(const std::filesystem::path& file) {
    return ::ImportFile(*this, file);
}

void CMainFrame::PlaceImportedData(CDbList<CFileDraw*>& records, int select) {
    PlaceImport(*this, records, select);
    OnDataChanged();
}

void CMainFrame::ToggleBar(Bar bar) {
    barToggles_.Toggle(bar);
}

void CMainFrame::CloseWindow() {
    close();
}

void CMainFrame::BuildRecentFileMenu() {
    QAction* first = Action(kFirstRecentFileId);
    recentFileActions_.push_back(first);
    QMenu* menu = PopupFor(*FindCommand(kFirstRecentFileId));
    QAction* after = menu->actions().value(menu->actions().indexOf(first) + 1);
    for (std::size_t index = 1; index < CRecentFileList::kMaxEntries; ++index) {
        auto* action = new QAction(this);
        platform::SetCommandId(*action, static_cast<int>(kFirstRecentFileId + index));
        connect(action, &QAction::triggered, this,
                [this, index] { WhenDrawingFree([this, index] { OpenRecentFile(*this, index); }); });
        menu->insertAction(after, action);
        recentFileActions_.push_back(action);
    }
    UpdateRecentFileMenu();
}

// The entries stand in the File menu numbered from 1; without any, the first item keeps its own text,
// greyed.
void CMainFrame::UpdateRecentFileMenu() {
    const auto& entries = recentFiles_.Entries();
    for (std::size_t index = 0; index < recentFileActions_.size(); ++index) {
        QAction* action = recentFileActions_[index];
        if (index < entries.size()) {
            action->setText(
                QStringLiteral("&%1 %2").arg(index + 1).arg(QString::fromStdString(entries[index].string())));
            action->setStatusTip(QString::fromStdString(entries[index].string()));
            action->setEnabled(true);
            action->setVisible(true);
        } else if (index == 0) {
            action->setText(MenuText(FindCommand(kFirstRecentFileId)->textKey));
            action->setEnabled(false);
        } else {
            action->setVisible(false);
        }
    }
}

void CMainFrame::RecentFilesChanged() {
    UpdateRecentFileMenu();
}

void CMainFrame::UseScannerLibrary(const std::string& name) {
    twain_ = std::make_unique<CFrameTwain>(this, name);
}

void CMainFrame::OnHandOverMessage() {
    WhenDrawingFree([this] { TakeHandOver(); });
}

void CMainFrame::TakeHandOver() {
    if (::OnHandOverMessage(platform::HandOverFolder(), doc_, *this, *view_, *this) ==
        HandOverOutcome::kImported) {
        history_.Start(doc_);
        OnUpdateFrameTitle();
    }
}

bool CMainFrame::HoldWhileLent(const platform::WindowMessageEvent& message) {
    if (message.Message() == kDrawingReturnedMessage) {
        OnDrawingReturned();
        return true;
    }
    if (!manager_.LentToWorker()) {
        return false;
    }
    heldNotices_.push_back({message.Message(), message.WParam(), message.LParam()});
    return true;
}

void CMainFrame::OnDrawingReturned() {
    for (const HeldNotice& notice : heldNotices_) {
        view_->PostMessage(notice.message, notice.wParam, notice.lParam);
    }
    heldNotices_.clear();
    WakeWaitingRequests();
}

void CMainFrame::WakeWaitingRequests() {
    QMetaObject::invokeMethod(this, &CMainFrame::RunWaitingRequests, Qt::QueuedConnection);
}

void CMainFrame::RunWaitingRequests() {
    if (gate_.Waiting() == 0 || manager_.LentToWorker() || InterfaceOperation::AnyOpen()) {
        return;  // the drawing's return, or the operation's end, wakes them again
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            connect(dialog, &QDialog::finished, this, &CMainFrame::WakeWaitingRequests, Qt::SingleShotConnection);
        } else {
            connect(modal, &QObject::destroyed, this, &CMainFrame::WakeWaitingRequests, Qt::SingleShotConnection);
        }
        return;
    }
    gate_.RunWaiting();
}

void CMainFrame::WhenDrawingFree(DrawingGate::Request request) {
    gate_.Run([this, request = std::move(request)] {
        TellDrawingNotices();
        request();
    });
}

// What was done to the drawing before comes first (the undo step of an edit among it), as the event loop
// would have told it between two requests of the user: an undo step holds the drawing the edit left,
// and a save question knows of the change.
void CMainFrame::TellDrawingNotices() {
    QCoreApplication::sendPostedEvents(view_, platform::WindowMessageEvent::EventType());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        KeepPropertyBarWhole();
    }
    if (watched == view_ && event->type() == platform::WindowMessageEvent::EventType()) {
        const auto* message = static_cast<platform::WindowMessageEvent*>(event);
        if (HoldWhileLent(*message)) {
            return true;
        }
        if (message->Message() == kDrawingModifiedMessage ||
            message->Message() == CCadMgr::kSelectionReleasedMessage) {
            ShowSelectionInfo();
        }
        if (message->Message() == CCadMgr::kSelectionReleasedMessage) {
            UpdateCommandUi();  // the buttons follow the selection as the menus do when opened
        }
        if (message->Message() == kSelectionMovedMessage) {
            OnDataChanged();
        }
        if (message->Message() == kElementsLoadedMessage) {
            OnElementFinished();
        }
        if (message->Message() == CCadMgr::kNodeHoverMessage) {
            OnToolCursor(message->LParam());
        }
    }
    if (watched == view_ && event->type() == QEvent::MouseMove) {
        ShowCursorPosition(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    // A menu tells the status bar about enabled items only; a disabled one says why it is off too. The
    // menu clears the status bar itself when the pointer leaves an enabled item for a disabled one, after
    // this filter has seen the move: the prompt is shown once the menu has handled it.
    if (auto* menu = qobject_cast<QMenu*>(watched); menu != nullptr && event->type() == QEvent::MouseMove) {
        const QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (action != nullptr && !action->isEnabled() && !action->statusTip().isEmpty()) {
            QMetaObject::invokeMethod(
                statusBar(), [bar = statusBar(), tip = action->statusTip()] { bar->showMessage(tip); },
                Qt::QueuedConnection);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::event(QEvent* event) {
    // The bars' widths change with the window, and with a bar shown or hidden or a language's texts.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
        KeepPropertyBarWhole();
    } else if (event->type() == QEvent::Show) {
        windowHandle()->installEventFilter(this);  // for its exposure, which KeepPropertyBarWhole waits for
    }
    if (event->type() != platform::WindowMessageEvent::EventType()) {
        return QMainWindow::event(event);
    }
    const auto* message = static_cast<platform::WindowMessageEvent*>(event);
    if (message->Message() == CCutrixView::kSpacingKeyMessage) {
        OnRedrawPanels(message->WParam(), message->LParam());
    }
    return true;
}

// The property bar stands beside the arrange bar where the window is wide enough for both; on a
// narrower screen it takes a row of its own, since a bar cut short hides its last fields behind the
// overflow button, where the operator does not look for the angle or the reference point.
void CMainFrame::KeepPropertyBarWhole() {
    // Not before the window stands on the screen at the size it was given: until the window system has
    // told that size, a row added would grow the window's least height from a size already outdated, and
    // the window would be set back to it.
    if (propertyBar_ == nullptr || toolBars_ == nullptr || windowHandle() == nullptr ||
        !windowHandle()->isExposed()) {
        return;
    }
    const QToolBar& arrange = toolBars_->Bar(CMainToolBars::Which::kArrange);
    if (toolBarArea(&arrange) != Qt::TopToolBarArea || toolBarArea(propertyBar_) != Qt::TopToolBarArea) {
        return;
    }
    const bool fits =
        arrange.isHidden() || arrange.sizeHint().width() + propertyBar_->sizeHint().width() <= width();
    const bool broken = toolBarBreak(propertyBar_);
    if (!fits && !broken) {
        insertToolBarBreak(propertyBar_);
    } else if (fits && broken) {
        removeToolBarBreak(propertyBar_);
    }
}

void CMainFrame::OnRedrawPanels(std::uintptr_t wParam, std::intptr_t lParam) {
    manager_.Redraw(1, 0);
    dockPanel_->OnPanelKey(wParam, lParam);
}

void CMainFrame::OnElementFinished() {
    SetToolMode(manager_.toolMode);
    OnDataChanged();
}

void CMainFrame::OnToolCursor(std::intptr_t over) {
    static constexpr std::array<int, 3> kHoverCursors = {kNodeEditCursor, kNodeHandleCursor, kNodeOutlineCursor};
    if (over >= 0 && over < static_cast<std::intptr_t>(kHoverCursors.size())) {
        view_->ShowCursorResource(kHoverCursors[static_cast<std::size_t>(over)]);
    }
}

void CMainFrame::GetRulerRects(QRect& horizontal, QRect& vertical) const {
    splitter_->GetHorzRulerRect(horizontal);
    splitter_->GetVertRulerRect(vertical);
}

void CMainFrame::ShowAllBars() {
    RelabelMenu();
    static constexpr Bar kShownBars[] = {Bar::kDraw,       Bar::kProperty,    Bar::kArrange,
                                         Bar::kLayerColor, Bar::kDockingPlat, Bar::kProcessCtrl};
    const CBarToggles::Visibility visible = barToggles_.Visible();
    for (const Bar bar : kShownBars) {
        if (!visible[static_cast<std::size_t>(bar)]) {
            barToggles_.Toggle(bar);
        }
    }
    UpdateCommandUi();
}

// The save question writes the drawing: while the drawing is not free the close waits, and is asked
// for again once it is.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!gate_.MayRunNow()) {
        event->ignore();
        CloseWhenDrawingFree();
        return;
    }
    twain_->Release();
    event->setAccepted(CanCloseFrame(doc_, *view_, *this));
    if (event->isAccepted()) {
        // Whatever became of the changes, the user was asked about them.
        KeptDrawing::ForgetUnsaved();
        KeepPlacement(*this);
    }
}

void CMainFrame::CloseWithoutAsking(bool keepPlace) {
    if (!isVisible()) {
        return;
    }
    twain_->Release();
    KeptDrawing::Keep(doc_);
    if (keepPlace) {
        KeepPlacement(*this);
    }
    hide();
}

// Asked again while it waits, the close still runs once: one save question.
void CMainFrame::CloseWhenDrawingFree() {
    if (closeWaiting_) {
        return;
    }
    closeWaiting_ = true;
    WhenDrawingFree([this] {
        closeWaiting_ = false;
        close();
    });
}
