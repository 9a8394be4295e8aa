// The vendor windows driven offscreen by control ids, in English, with message boxes recorded and the
// program's connection pointed at loopback.
#pragma once

#include "DialogControls.h"
#include "DialogMessages.h"
#include "RecordingMessageSink.h"
#include "TextLookup.h"
#include "TransferTestSupport.h"
#include "WidgetTestApplication.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace machine::testing {

class VendorWindowFixture : public TransferFixture {
  protected:
    void SetUp() override {
        platform::EnsureWidgetApplication();
        TransferFixture::SetUp();
        widgets::SetTextLookup(GetLangText);
        dialogkit::SetMessageSink(&messages);
    }
    void TearDown() override {
        dialogkit::SetMessageSink(nullptr);
        widgets::SetTextLookup(nullptr);
    }

    template <typename Control>
    static Control& Get(const QWidget& window, int id) {
        Control* control = dialogkit::Find<Control>(window, id);
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    // Types into the edit and leaves it.
    static void Type(const QWidget& window, int id, const QString& text) {
        QLineEdit& edit = Get<QLineEdit>(window, id);
        edit.setText(text);
        emit edit.editingFinished();
    }
    static QString Text(const QWidget& window, int id) { return Get<QLineEdit>(window, id).text(); }
    // Chooses the list's item as the user does.
    static void Choose(const QWidget& window, int id, int index) {
        QComboBox& list = Get<QComboBox>(window, id);
        list.setCurrentIndex(index);
        emit list.activated(index);
    }
    std::vector<std::string> MessagesShown() const {
        std::vector<std::string> texts;
        for (const platform::ShownMessageBox& box : messages.Shown()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    platform::RecordingMessageSink messages;
};

}  // namespace machine::testing
