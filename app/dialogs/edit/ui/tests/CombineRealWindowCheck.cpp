// Combine of a large chain in the program's main window on a real X server, with the program's progress
// boxes: the progress box shows while the worker joins the pieces, the drawing's view paints while it
// runs (from its last picture: the drawing is the worker's), the chain ends as one curve, and one Undo
// brings every piece back. Prints what failed and ends with 1; 0 when all held.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "CadCurve.h"
#include "CadMgr.h"
#include "CurveToleranceDlgs.h"
#include "CutrixView.h"
#include "LanguageTexts.h"
#include "MainFrame.h"
#include "SettingsGlobals.h"
#include "UndoStore.h"
#include "WorkerDlg.h"

namespace {

constexpr std::uint32_t kCombineCommand = 40001;
constexpr std::uint32_t kUndoCommand = 57643;
// Pieces of two segments: well above the selection size that goes to a worker, and long enough a run
// under the sanitizers for the view to paint several times behind the box.
constexpr int kPieces = 200000;

int failures = 0;

void Check(bool held, const std::string& what) {
    if (!held) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        ++failures;
    }
}

void AddChain(CCadMgr& manager) {
    const auto at = [](int index) { return SDPoint{10 + 0.01 * index, 100 + 20 * std::sin(index * 0.01)}; };
    for (int index = 0; index < kPieces; ++index) {
        auto curve = std::make_unique<CCadCurve>();
        const SDPoint from = at(index), to = at(index + 1);
        const SDPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2 + 0.002};
        for (const auto& [a, b] : {std::pair{from, middle}, std::pair{middle, to}}) {
            CFileLine segment;
            segment.start = a;
            segment.end = b;
            curve->pathList.AddTail(segment);
        }
        curve->CalRect();
        CCadCurve* added = curve.get();
        manager.AddElement(curve.release());
        manager.AddToSelection(added);
    }
}

// Watches the run: the progress box showing, and the view's paints while it shows.
class Watcher : public QObject {
  public:
    Watcher(CMainFrame& frame, const CCadMgr& manager) : frame_(frame), manager_(manager) {
        qApp->installEventFilter(this);
        // While the box shows, the view is asked to paint again and again, as a window dragged over it
        // would; each paint must come while the worker runs.
        connect(&poke_, &QTimer::timeout, this, [this] {
            if (box_ != nullptr && box_->isVisible()) {
                frame_.View().update();
            }
        });
        poke_.start(5);
    }

    bool boxShown = false;
    bool boxTurnedUpOverTheMainWindow = false;
    int paintsWhileBoxShown = 0;
    bool viewLentWhilePainting = true;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<CWorkerDlg*>(watched)) {
                box_ = box;
                boxShown = true;
                boxTurnedUpOverTheMainWindow = box->parentWidget() == &frame_;
                frame_.View().repaint();  // one paint now, whatever the worker's speed
            }
        }
        if (event->type() == QEvent::Paint && watched == &frame_.View() && box_ != nullptr &&
            box_->isVisible()) {
            ++paintsWhileBoxShown;
            viewLentWhilePainting = viewLentWhilePainting && manager_.LentToWorker();
        }
        return false;
    }

  private:
    CMainFrame& frame_;
    const CCadMgr& manager_;
    QPointer<CWorkerDlg> box_;
    QTimer poke_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    CUndoStore::Init();
    auto manager = std::make_unique<CCadMgr>();
    CMainFrame frame(*manager);
    WorkerDlgRunner boxes(&frame);
    SetModalRunner(&boxes);
    frame.resize(1000, 700);
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame)) {
        std::fprintf(stderr, "FAILED: the main window never showed\n");
        return 1;
    }
    AddChain(*manager);
    manager->NotifyModified();  // the chain is the drawing the undo history starts from
    QApplication::processEvents();
    const int stepsBefore = frame.History().Count();

    Watcher watcher(frame, *manager);
    // The tolerance dialog is confirmed as it stands (0.1 mm) once it shows.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        if (auto* dialog =
                dynamic_cast<dialogs::edit::ui::CCombineErrDlg*>(QApplication::activeModalWidget())) {
            answer.stop();
            QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
        }
    });
    answer.start(10);
    frame.RunCommand(kCombineCommand);
    QApplication::processEvents();

    Check(watcher.boxShown, "the progress box showed while the chain was combined");
    Check(watcher.boxTurnedUpOverTheMainWindow, "the progress box stood over the main window");
    Check(watcher.paintsWhileBoxShown >= 1, "the view painted while the worker ran");
    Check(watcher.viewLentWhilePainting,
          "every paint behind the box came while the drawing was the worker's");
    Check(manager->elementList.GetCount() == 1, "the chain became one curve");
    Check(!manager->LentToWorker(), "the drawing came back to the window");
    Check(frame.History().Count() == stepsBefore + 1, "the combine left one undo step");
    frame.RunCommand(kUndoCommand);
    QApplication::processEvents();
    Check(manager->elementList.GetCount() == kPieces, "one Undo brought every piece back");
    std::printf("paints behind the box: %d\n", watcher.paintsWhileBoxShown);
    SetModalRunner(nullptr);
    return failures == 0 ? 0 : 1;
}
