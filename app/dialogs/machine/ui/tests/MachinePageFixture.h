// The machine pages driven offscreen by control ids, against a controller on loopback, with every
// message box caught and the file library's chooser answered by the test.
#pragma once

#include "DialogControls.h"
#include "DialogMessages.h"
#include "ImportDialog.h"
#include "MachineCommandTestSupport.h"
#include "TempHome.h"
#include "WidgetTestApplication.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace machine::testing {

// A white picture file with a black square at its top left corner, in the test's folder.
inline std::string PictureFile(const char* name) {
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(0, 0, 6, 6, Qt::black);
    const std::string path = (cutrix::testing::TempHome() / name).string();
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
}

class MachinePageFixture : public TransferFixture {
  protected:
    void SetUp() override {
        TransferFixture::SetUp();
        platform::EnsureWidgetApplication();
        dialogkit::SetMessageSink(&messages);
    }
    void TearDown() override {
        filebridge::SetFileChooser({});
        dialogkit::SetMessageSink(nullptr);
    }
    // The file library's chooser answers with this file.
    static void Choose(const std::string& path) {
        filebridge::SetFileChooser([path](const std::string&, const std::string&) { return std::optional(path); });
    }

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
