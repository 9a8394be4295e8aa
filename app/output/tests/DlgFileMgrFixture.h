// The fixture of the controller document page's tests: the page over a recording window, the jobs that
// the tests store and start, and a slow controller with a way to press a box's stop as an operator would.
#pragma once

#include "ControllerFixture.h"
#include "DlgFileMgr.h"
#include "ProgramFolder.h"
#include "Progress.h"
#include "Protocol.h"
#include "RecordingDlgFileMgrUi.h"
#include "TestControllers.h"
#include "TestJobs.h"
#include "WorkerTask.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// A box the page showed, as a failing comparison prints it.
inline void PrintTo(const RecordingDlgFileMgrUi::Shown& shown, std::ostream* out) {
    *out << (shown.box == RecordingDlgFileMgrUi::Box::kPage ? "page box: " : "application box: ") << '"'
         << shown.text << '"';
}

namespace joboutput::testing {

// Square cuts at 1 mm/s: the machine stays busy for minutes once it has started this.
inline const std::vector<std::uint8_t>& LongJob() {
    static const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(20, 1.0);
    return job;
}

inline const std::vector<std::uint8_t>& ShortJob() {
    static const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(3, 40.0);
    return job;
}

inline void Store(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(motionlink::testing::DownloadDocument(name, bytes), 0) << name;
}

// The requests of one command that the controller received since `from`.
inline int RequestsSince(motionlink::testing::InProcessEmulator& controller, std::size_t from,
                         motionlink::link::Command command) {
    const std::vector<motionlink::emulator::JournalEntry> journal = controller.Server().Journal();
    return static_cast<int>(std::count_if(journal.begin() + static_cast<std::ptrdiff_t>(from), journal.end(),
                                          [command](const motionlink::emulator::JournalEntry& entry) {
                                              return entry.command == static_cast<std::uint16_t>(command);
                                          }));
}

// A controller that holds every answer a second, as a slow link does: a box that waits on one of its
// answers is still waiting when the test, having seen the controller take the request, presses stop.
// Its store is filled by `fill` first, on a link that holds nothing, and kept in a state folder of its
// own; the jobs it starts are kept in the program folder under that name too.
class HeldAnswersController {
  public:
    HeldAnswersController(const std::string& machine, const std::function<void()>& fill) {
        options_ = motionlink::testing::InProcessEmulator::DefaultOptions();
        options_.controller.stateFolder /= machine;
        options_.controller.keepJobsFolder = platform::ProgramFile(machine);
        {
            const motionlink::testing::InProcessEmulator quick(options_);
            fill();
        }
        motionlink::testing::HoldEveryAnswer(options_, motionlink::testing::kAnswerHeld);
        controller_.emplace(options_);
    }

    motionlink::testing::InProcessEmulator& Emulator() { return *controller_; }
    motionlink::emulator::ControllerState State() { return controller_->Server().StateSnapshot(); }
    int Requests(motionlink::link::Command command) { return RequestsSince(*controller_, 0, command); }
    // The jobs the machine ran or runs, streamed or stored.
    bool RanAJob() const {
        return std::filesystem::exists(options_.controller.keepJobsFolder / "job-1.zint");
    }
    std::filesystem::path FirstJobKept() const { return options_.controller.keepJobsFolder / "job-1.zint"; }

  private:
    motionlink::emulator::EmulatorOptions options_;
    std::optional<motionlink::testing::InProcessEmulator> controller_;
};

// Runs each box as the program does, the calling thread waiting as a window's modal loop would, and
// presses the stop button of the first box that `pick` chooses, as the operator would: once the
// controller has taken `request` from that box, or its first request of any kind without one, so that
// the box then waits on the controller's held answer. Set as the boxes' runner while it lives.
class StopOneBox final : public ModalRunner {
  public:
    using Pick = std::function<bool(const WorkerTask& box)>;
    StopOneBox(motionlink::testing::InProcessEmulator& controller, Pick pick,
               std::optional<motionlink::link::Command> request)
        : controller_(controller), pick_(std::move(pick)), request_(request) {
        SetModalRunner(this);
    }
    ~StopOneBox() override { SetModalRunner(nullptr); }
    StopOneBox(const StopOneBox&) = delete;
    StopOneBox& operator=(const StopOneBox&) = delete;

    int Run(WorkerTask& box) override {
        const std::size_t before = controller_.Server().Journal().size();
        box.Start();
        if (!pressed && pick_(box)) {
            while (box.threadHandle && !Received(before)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (box.threadHandle) {
                box.RequestStop();
                pressed = true;
                waitTextAfterStop = WaitText.Get();
            }
        }
        box.Join();
        return box.Result();
    }

    bool pressed = false;
    // What the box said right after its stop button was pressed.
    std::string waitTextAfterStop;

  private:
    bool Received(std::size_t before) {
        return request_ ? RequestsSince(controller_, before, *request_) > 0
                        : controller_.Server().Journal().size() > before;
    }

    motionlink::testing::InProcessEmulator& controller_;
    Pick pick_;
    std::optional<motionlink::link::Command> request_;
};

// The page's own box that says `waitKey` of section "WaitText".
inline StopOneBox::Pick PageBoxSaying(const char* waitKey) {
    return [waitKey](const WorkerTask& box) {
        return box.Layout().waitText == GetLangText("WaitText", waitKey);
    };
}

class DlgFileMgrTest : public ControllerFixture {
  protected:
    RecordingDlgFileMgrUi ui_;
    CDlgFileMgr page_{ui_};
};

}  // namespace joboutput::testing
