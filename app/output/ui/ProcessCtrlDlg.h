// CProcessCtrlDlg: the process-control panel in its bar below the docking panel: the connection, the
// reference point, the frame runs, start, pause and resume, stop, the job files, the download into the
// controller's document store and the previous job's duration. Its commands are ProcessCtrl's; this
// window shows them and answers their questions with the program's dialogs.
#pragma once

#include <QWidget>

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "ProcessCtrl.h"

class CCadMgr;
class CStateLine;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

class CProcessCtrlDlg : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 115;
    static constexpr int kDeviceGroup = 1081;
    static constexpr int kConnectionButton = 1000;
    static constexpr int kLaserWorkGroup = 1083;
    static constexpr int kGoScaleButton = 1006;
    static constexpr int kCutScaleButton = 1007;
    static constexpr int kStartButton = 1008;
    static constexpr int kDownloadButton = 1009;
    static constexpr int kPauseButton = 1010;
    static constexpr int kStopButton = 1011;
    static constexpr int kSaveFileButton = 1012;
    static constexpr int kSendFileButton = 1013;
    static constexpr int kSelectedOnlyCheck = 1100;
    static constexpr int kPathOptimiseCheck = 1101;
    static constexpr int kPreviousTimeButton = 1017;
    static constexpr int kPreviousTimeEdit = 1020;
    static constexpr int kPositionLabel = 1084;
    static constexpr int kPositionList = 1005;
    static constexpr int kMachineStateLabel = 1085;
    // How often the panel asks the machine's state, whatever it does: a controller that has gone shows
    // as such within two of these.
    static constexpr int kStateWatchMs = 1000;

    // The panel answers its commands' questions with the program's dialogs; a test hands it a
    // recording stand-in instead.
    CProcessCtrlDlg(CCadMgr& manager, QWidget* parent = nullptr, std::unique_ptr<ProcessCtrlUi> ui = nullptr);
    ~CProcessCtrlDlg() override;

    // Every text from the language tables (after a language switch too), then the settings.
    void UpdateTexts();
    // The reference point and the two switches as the settings hold them.
    void ApplySettings();

  signals:
    // A command changed the drawing or the page (variable texts refreshed, the work size read).
    void DrawingChanged();

  private:
    void MakeControls();
    // Runs a command of the panel and tells the window what may have changed.
    void RunCommand(void (ProcessCtrl::*command)());
    // The state line and the pause button's pressed look follow the machine; in place of "No connection"
    // it names a port that another program holds, or the machine used last that does not answer and the
    // port where another controller answers, which a command would ask about before using it.
    void ShowMachineState();
    // "Machine: COM257 (ttyUSB0) in use by another program".
    static std::string PortHeldStateText(std::uint16_t comPort, bool markedOnly);
    // What the look found in place of the machine, in the state line's words; empty when it found the
    // machine, or nothing worth naming.
    static std::string LookFoundText(const motionlink::link::MachineStatusLook& look);
    // Each tick takes the answer of the look at the machine begun at the last one, if it has come, and
    // then begins the next; never while a dialog of the program is up. The look asks on a worker, over
    // the program's one connection with the link's own deadline, so that a controller that answers
    // slowly shows as there, and one that has gone never holds the window: a look still under way is
    // simply left to its worker until it ends.
    void WatchMachine();
    // A look's answer on the state line; a look that found the connection held by a command, or was
    // stopped, leaves the line as it is.
    void TakeLook(const motionlink::link::MachineStatusLook& look);
    // Stops a look under way and drops its answer, without waiting for it: the command's own reading is
    // newer. The stopped look lets the connection go within a resend's wait.
    void DropProbe();
    // Forgets the dropped looks that have ended.
    void ReapDroppedLooks();

    std::unique_ptr<ProcessCtrlUi> ui_;
    ProcessCtrl panel_;
    QPushButton* connection_ = nullptr;
    QComboBox* position_ = nullptr;
    QLineEdit* previousTime_ = nullptr;
    CStateLine* machineState_ = nullptr;
    QPushButton* pause_ = nullptr;
    QTimer* stateWatch_ = nullptr;
    struct Look {
        std::stop_source stop;
        std::future<motionlink::link::MachineStatusLook> answer;
    };
    Look look_;
    std::vector<std::future<motionlink::link::MachineStatusLook>> droppedLooks_;
    std::string lookFound_;  // LookFoundText of the last look
};
