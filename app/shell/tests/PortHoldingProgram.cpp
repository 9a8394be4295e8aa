// The smallest program that holds a controller's serial port as Cutrix does: it opens the port through
// the link, keeps the line between commands, waits in its event loop, and ends by a signal through its
// normal end. Usage: PortHoldingProgram COM-NUMBER [--end-hangs]; prints "holding" once it holds the
// port, exits 2 when no controller answers there. With --end-hangs the end a signal asks for never comes,
// as in a program stuck in its end: it prints "ending" and goes on.
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "EndSignals.h"
#include "Motionlink.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const bool endHangs = argc > 2 && std::string(argv[2]) == "--end-hangs";
    const EndSignals endSignals([endHangs] {
        if (!endHangs) {
            QCoreApplication::exit(0);
            return;
        }
        std::printf("ending\n");
        std::fflush(stdout);
    });
    const long port = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (Zint_Open(0, static_cast<std::uint16_t>(port), "") != 0) {
        return 2;
    }
    Zint_Close();  // the line stays held, as between the program's commands
    std::printf("holding\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
