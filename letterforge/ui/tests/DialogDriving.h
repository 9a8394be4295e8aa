// Driving the text dialogs by control id from a timer, as an operator would, for the dialog tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <utility>

#include "DialogControls.h"

namespace letterforge::testing {

// Runs the drive on the modal window as soon as the dialog's loop starts.
inline void WhenModal(std::function<void(QWidget&)> drive) {
    QTimer::singleShot(0, [drive = std::move(drive)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        drive(*modal);
    });
}

inline void Type(QWidget& window, int id, const QString& text) {
    dialogkit::Find<QLineEdit>(window, id)->setText(text);
}

inline void Click(QWidget& window, int id) {
    dialogkit::Find<QPushButton>(window, id)->click();
}

}  // namespace letterforge::testing
