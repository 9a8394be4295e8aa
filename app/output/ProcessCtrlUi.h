// What the process-control panel asks of its window: where its message boxes go, the frame settings
// dialog, the job file choosers, the document name question and the connection dialog. The panel's
// commands are headless over this.
#pragma once

#include "MessageSink.h"

#include <cstdint>
#include <optional>
#include <string>

struct ProcessCtrlSettings;

class ProcessCtrlUi {
  public:
    virtual ~ProcessCtrlUi() = default;

    // The panel's boxes, and those of the checks it calls on the way (connection, chosen file).
    virtual platform::MessageSink& Messages() = 0;
    // The frame settings dialog for a run without (0) or with (1) the laser; true after its OK stored the
    // values into `settings`.
    virtual bool EditFrameSettings(ProcessCtrlSettings& settings, std::uint32_t withLaser) = 0;
    // The job file to write ("Save as...", *.zint, proposing "default.zint"); nothing when not chosen.
    virtual std::optional<std::string> ChooseJobFileToSave() = 0;
    // An existing job file to send to the controller; nothing when not chosen.
    virtual std::optional<std::string> ChooseJobFileToSend() = 0;
    // The document name dialog started on `proposed`: the name it accepted, nothing on Cancel.
    virtual std::optional<std::string> AskDocumentName(const std::string& proposed) = 0;
    // The connection dialog; it writes the user's choice into the program's connection setting.
    virtual void ChooseConnection() = 0;
};
