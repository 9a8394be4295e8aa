#include "WindowMessage.h"
#include "ProgramEnd.h"
#include "RecordingMessageSink.h"
#include "WidgetTestApplication.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::WindowMessageEvent;

namespace {

// A window that records the numbered messages it receives and answers each with wParam + lParam.
class RecordingWindow : public QWidget {
  public:
    std::vector<platform::PostedMessage> received;

  protected:
    bool event(QEvent* event) override {
        if (event->type() != WindowMessageEvent::EventType()) return QWidget::event(event);
        auto* message = static_cast<WindowMessageEvent*>(event);
        received.push_back({message->Message(), message->WParam(), message->LParam()});
        message->SetResult(static_cast<std::intptr_t>(message->WParam()) + message->LParam());
        return true;
    }
};

class WindowMessageTest : public platform::WidgetTest {};

}  // namespace

TEST_F(WindowMessageTest, SentMessageArrivesAtOnceWithItsParametersAndAnswers) {
    RecordingWindow window;
    EXPECT_EQ(platform::SendWindowMessage(&window, platform::kUserMessage + 1002, 5, -2), 3);
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0], (platform::PostedMessage{platform::kUserMessage + 1002, 5, -2}));
    EXPECT_EQ(platform::SendWindowMessage(nullptr, 1, 2, 3), 0);
}

TEST_F(WindowMessageTest, PostedMessagesArriveInOrderOnlyWhenEventsAreHandled) {
    RecordingWindow window;
    platform::WindowMessageSink sink(&window);
    sink.PostMessage(platform::kUserMessage + 1003, 1, 0);
    sink.PostMessage(0x46D, 2, 7);
    EXPECT_TRUE(window.received.empty());
    QCoreApplication::sendPostedEvents(&window);
    ASSERT_EQ(window.received.size(), 2u);
    EXPECT_EQ(window.received[0].message, platform::kUserMessage + 1003);
    EXPECT_EQ(window.received[1], (platform::PostedMessage{0x46D, 2, 7}));
}

TEST_F(WindowMessageTest, SinkOfAWindowThatIsGoneDropsItsMessages) {
    auto window = std::make_unique<RecordingWindow>();
    platform::WindowMessageSink sink(window.get());
    window.reset();
    sink.PostMessage(platform::kUserMessage + 1002, 0, 0);
    QCoreApplication::sendPostedEvents();
}

TEST_F(WindowMessageTest, ControlAndCommandIdsTravelOnTheirObjects) {
    QWidget control;
    EXPECT_FALSE(platform::ControlId(control));
    platform::SetControlId(control, 713);
    EXPECT_EQ(platform::ControlId(control), 713);
    QAction action;
    EXPECT_FALSE(platform::CommandId(action));
    platform::SetCommandId(action, 0x1001);
    EXPECT_EQ(platform::CommandId(action), 0x1001);
}

// Enter in a question whose default is No, or its close box, answers No; in any other question Enter
// answers with its first button.
TEST_F(WindowMessageTest, EnterAnswersAQuestionWithItsDefaultButton) {
    struct Case {
        std::uint32_t style;
        int key;
        int answer;
    };
    const Case kCases[] = {
        {platform::kYesNo | platform::kDefaultNo, Qt::Key_Return, platform::kResultNo},
        {platform::kYesNo | platform::kDefaultNo, Qt::Key_Escape, platform::kResultNo},
        {platform::kYesNo, Qt::Key_Return, platform::kResultYes},
    };
    QWidget owner;
    platform::WindowMessageSink sink(&owner);
    for (const Case& entry : kCases) {
        QTimer press;
        press.setInterval(10);
        QObject::connect(&press, &QTimer::timeout, [&entry] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                QKeyEvent down(QEvent::KeyPress, entry.key, Qt::NoModifier);
                QApplication::sendEvent(box, &down);
            }
        });
        press.start();
        EXPECT_EQ(sink.ShowMessageBox("Go on?", "", entry.style), entry.answer)
            << entry.style << " " << entry.key;
    }
}

// A message box shown over a window: once the program's end has begun (a logout), nobody may be there to
// answer it. The box was shown all the same, and its question held the program's end until the user, or
// the session's KILL, came; now none shows and a question counts as not answered.
TEST_F(WindowMessageTest, OnceTheProgramsEndHasBegunNoMessageBoxShowsAndNoQuestionIsAnswered) {
    struct Case {
        const char* name;
        std::uint32_t style;
        int answeredWhileRunning;
    };
    const Case cases[] = {
        {"a message", platform::kOk, platform::kResultOk},
        {"a question", platform::kYesNo | platform::kIconQuestion, platform::kResultYes},
        {"a question with Cancel", platform::kYesNoCancel, platform::kResultYes},
    };
    QWidget window;
    platform::WindowMessageSink sink(&window);
    platform::ProgramEnd end;
    // Whoever sits at the screen answers a box with Yes, or OK, as soon as it shows.
    int boxesShown = 0;
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&boxesShown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxesShown;
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes != nullptr ? yes : box->button(QMessageBox::Ok))->click();
        }
    });
    user.start();
    for (const bool ending : {false, true}) {
        if (ending) {
            end.Begin();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ending ? ", the end begun" : ", while running"));
            boxesShown = 0;
            const int answer = sink.ShowMessageBox("Text", "", c.style);
            EXPECT_EQ(answer, ending ? platform::kResultCancel : c.answeredWhileRunning);
            EXPECT_EQ(boxesShown, ending ? 0 : 1);
        }
    }
}

// A box up when the end began was closed by it with no button pressed, which counted as OK: a command
// asking "OK to go on?" went on. It now counts as not answered.
TEST_F(WindowMessageTest, ABoxUpWhenTheProgramsEndBeginsCountsAsNotAnswered) {
    QWidget window;
    platform::WindowMessageSink sink(&window);
    platform::ProgramEnd end;
    // The end comes while the box waits, and closes it as the end of every event loop does.
    QTimer signal;
    signal.setInterval(5);
    QObject::connect(&signal, &QTimer::timeout, [&end] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            end.Begin();
            box->done(0);
        }
    });
    signal.start();
    EXPECT_EQ(sink.ShowMessageBox("Go on?", "", platform::kOkCancel | platform::kIconQuestion),
              platform::kResultCancel);
    EXPECT_TRUE(end.Began());
}
