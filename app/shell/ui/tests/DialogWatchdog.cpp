#include "DialogWatchdog.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "ImportDlg.h"

void CloseEveryDialog(bool& dialogShown) {
    auto* watchdog = new QTimer(qApp);
    QObject::connect(watchdog, &QTimer::timeout, [&dialogShown] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr && qobject_cast<CImportDlg*>(dialog) == nullptr) {
            std::printf("unexpected dialog: %s\n", dialog->windowTitle().toUtf8().constData());
            dialogShown = true;
            dialog->close();
        }
    });
    watchdog->start(100);
}
