// A signal handler may do next to nothing: it writes the signal's number into a pipe, and the event
// loop, which watches the pipe's other end, ends the program from there.
#include "EndSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

int signalPipe[2] = {-1, -1};
// The signals' actions before the program took them: by default each ends the process.
struct sigaction earlierActions[std::size(EndSignals::kSignals)] = {};

void TellEventLoop(int signal) {
    const int saved = errno;
    // The first signal hands each of them its earlier action back: a second one, of whatever kind, ends
    // a program whose end hangs.
    for (std::size_t at = 0; at < std::size(EndSignals::kSignals); ++at) {
        ::sigaction(EndSignals::kSignals[at], &earlierActions[at], nullptr);
    }
    const char number = static_cast<char>(signal);
    (void)!::write(signalPipe[1], &number, 1);
    errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void()> end, QObject* parent) : QObject(parent), end_(std::move(end)) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;  // the signals keep their earlier action
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &EndSignals::Arrived);
    struct sigaction action {};
    action.sa_handler = TellEventLoop;
    // None of them interrupts the handler of another: each runs whole, once.
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    action.sa_flags = SA_RESTART;
    for (std::size_t at = 0; at < std::size(kSignals); ++at) {
        ::sigaction(kSignals[at], nullptr, &earlierActions[at]);
    }
    for (std::size_t at = 0; at < std::size(kSignals); ++at) {
        if (earlierActions[at].sa_handler != SIG_IGN) {
            ::sigaction(kSignals[at], &action, nullptr);
        }
    }
}

EndSignals::~EndSignals() {
    if (notifier_ == nullptr) {
        return;
    }
    for (std::size_t at = 0; at < std::size(kSignals); ++at) {
        ::sigaction(kSignals[at], &earlierActions[at], nullptr);
    }
    notifier_.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void EndSignals::Arrived() {
    char numbers[16];
    while (::read(signalPipe[0], numbers, sizeof numbers) > 0) {
    }
    if (!ended_) {
        ended_ = true;
        end_();
    }
}
