// The program's end by a signal goes the way of File > Exit: TERM (a logout, a shutdown, `kill`), HUP
// (the terminal that started it went) and INT (Ctrl+C in that terminal) are told to the event loop,
// which ends the program from there, so that the settings are saved and the controller connections are
// closed as at any other end. Ended by default, the process would leave its serial port marked
// exclusive: a pseudo-terminal keeps the mark while its other side stays open, and the next start would
// find the port refused.
#pragma once

#include <QObject>

#include <csignal>
#include <functional>
#include <iterator>
#include <memory>

class QSocketNotifier;

class EndSignals : public QObject {
    Q_OBJECT

  public:
    // `end` runs on the thread of the event loop, once, when the first of the signals arrives. From
    // then on a second signal, of any of the kinds, ends the process at once, as by default, for a
    // program whose end hangs. A signal the program was started to ignore (HUP under nohup) stays
    // ignored. One object at a time; the signals take their earlier action again when it goes.
    explicit EndSignals(std::function<void()> end, QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // The signals that end the program so.
    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

  private:
    void Arrived();

    std::function<void()> end_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool ended_ = false;
};
