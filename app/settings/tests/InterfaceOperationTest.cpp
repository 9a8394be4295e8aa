#include "InterfaceOperation.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include "Progress.h"

TEST(InterfaceOperation, OpenUntilTheOutermostEndsWhichIsToldOnce) {
    int ended = 0;
    const InterfaceOperation::EndListener listener([&ended] { ++ended; });
    EXPECT_FALSE(InterfaceOperation::AnyOpen());
    {
        const InterfaceOperation outer;
        {
            const InterfaceOperation inner;
            EXPECT_TRUE(InterfaceOperation::AnyOpen());
        }
        EXPECT_TRUE(InterfaceOperation::AnyOpen());
        EXPECT_EQ(ended, 0);
    }
    EXPECT_FALSE(InterfaceOperation::AnyOpen());
    EXPECT_EQ(ended, 1);
}

TEST(InterfaceOperation, EveryListenerThatLivesHearsTheEnd) {
    int first = 0;
    int second = 0;
    const InterfaceOperation::EndListener outer([&first] { ++first; });
    {
        const InterfaceOperation::EndListener inner([&second] { ++second; });
        const InterfaceOperation operation;
    }
    { const InterfaceOperation operation; }
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 2);
}

// An event that a long loop's pump handles finds an operation open: a request it makes on the drawing
// waits for the loop.
TEST(InterfaceOperation, EventsHandledByThePumpOfALongLoopRunInsideAnOpenOperation) {
    int argc = 1;
    char name[] = "InterfaceOperationTest";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    int ended = 0;
    const InterfaceOperation::EndListener listener([&ended] { ++ended; });
    bool openWhenHandled = false;
    QObject target;
    QMetaObject::invokeMethod(
        &target, [&] { openWhenHandled = InterfaceOperation::AnyOpen(); }, Qt::QueuedConnection);
    PumpMessages();
    EXPECT_TRUE(openWhenHandled);
    EXPECT_FALSE(InterfaceOperation::AnyOpen());
    EXPECT_EQ(ended, 1);
}
