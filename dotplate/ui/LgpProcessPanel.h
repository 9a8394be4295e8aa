// CLgpProcessPanel: the designer's way to the machine, beside its pages: the connection, the
// reference point, processing (start, pause or resume, stop), job files (save, send, store as a
// document), frame runs, the job preview, and the design's hand-back. Every step that talks to the
// controller first reads the machine's state in the wait dialog.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

#include <QWidget>

#include "CommitGate.h"

namespace dotplate::ui {

class CLgpWorkerDlg;

class CLgpProcessPanel : public QWidget {
    Q_OBJECT

  public:
    explicit CLgpProcessPanel(QWidget* parent = nullptr);

    // Control ids of the panel's buttons.
    static constexpr int kFindDevice = 1201;
    static constexpr int kPosition = 1202;
    static constexpr int kStart = 1204;
    static constexpr int kPauseContinue = 1205;
    static constexpr int kStop = 1206;
    static constexpr int kSaveJob = 1207;
    static constexpr int kSendJob = 1208;
    static constexpr int kDownload = 1209;
    static constexpr int kGoFrame = 1210;
    static constexpr int kCutFrame = 1211;
    static constexpr int kPreview = 1212;
    static constexpr int kExport = 1213;
    static constexpr int kCreate = 1214;

  signals:
    // The dots were generated again.
    void plateChanged(bool fit);

  private:
    void BuildControls();
    void RefreshConnectionCaption();
    // The machine's state, or nothing after "Communication Error!", or after the words of `stoppedKey`
    // when the operator stopped the reading: what the stop held back.
    std::optional<std::array<std::uint8_t, 5>> CheckMachine(const char* stoppedKey);
    // The state when the machine is idle; nothing after the message that says why not.
    std::optional<std::array<std::uint8_t, 5>> CheckMachineIdle(const char* stoppedKey);
    // Runs a command's step on the controller behind its box (CLgpStepDlg), the box saying the text of
    // `waitKey` of section "Process": the worker's result.
    int RunStep(const char* waitKey, const std::function<int(std::stop_token)>& step);
    // The same for a step whose request that changes the machine goes through the box's gate
    // (CommitGate.h): a stop pressed after the request went is refused, the box saying so at once, and
    // `stopCameTooLate` tells the caller, who says so once the box has ended.
    int RunGatedStep(const char* waitKey, bool& stopCameTooLate,
                     const std::function<int(platform::CommitGate&)>& step);
    void MessageInfo(const char* key);
    // Whether the plate has dots to make a job of; false after the message that it has none, with
    // nothing written or sent.
    bool PlateHasDots();
    // After a worker that sent a job failed: the refusal of a job that would leave the machine's
    // travel, or the message of the key.
    void WorkerFailureInfo(const CLgpWorkerDlg& worker, const char* key);
    // True when nothing stands in the way of a send to the chosen controller: the last send's outcome
    // there was known, or the operator, told that it was not, chose to send all the same.
    bool MaySendAfterUnknownOutcome();

    void FindDevice();
    void Start();
    void PauseContinue();
    void Stop();
    void SaveJob();
    void SendJob();
    void Download();
    void RunFrame(bool cut);
    void Preview();
    void Create();
};

}  // namespace dotplate::ui
