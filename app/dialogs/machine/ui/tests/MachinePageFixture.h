// The machine pages driven offscreen by control ids, against a controller on loopback, with every
// message box caught.
#pragma once

#include "DialogControls.h"
#include "DialogMessages.h"
#include "MachineCommandTestSupport.h"
#include "WidgetTestApplication.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace machine::testing {

class MachinePageFixture : public TransferFixture {
  protected:
    void SetUp() override {
        TransferFixture::SetUp();
        platform::EnsureWidgetApplication();
        dialogkit::SetMessageSink(&messages);
    }
    void TearDown() override { dialogkit::SetMessageSink(nullptr); }

    template <typename Control>
    static Control& Get(const QWidget& window, int id) {
        Control* control = dialogkit::Find<Control>(window, id);
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    // Types into the edit and leaves it, as Tab would.
    static void Type(const QWidget& window, int id, const QString& text) {
        QLineEdit& edit = Get<QLineEdit>(window, id);
        edit.setText(text);
        emit edit.editingFinished();
    }
    static QString Text(const QWidget& window, int id) { return Get<QLineEdit>(window, id).text(); }
    static void Click(const QWidget& window, int id) { Get<QPushButton>(window, id).click(); }

    platform::RecordingMessageSink messages;
    PasswordPromptStandIn password;
};

}  // namespace machine::testing
