// The controller opened for one command and closed when the command's scope ends, with the program's
// connection setting (ConnectSetting.h). A command lets it go before showing its last message, so that no
// box waits with the connection held.
#pragma once

#include "ConnectSetting.h"

class OpenController {
  public:
    OpenController() : opened_(ConnectSetting.Open() == 0) {}
    ~OpenController() { Close(); }
    OpenController(const OpenController&) = delete;
    OpenController& operator=(const OpenController&) = delete;
    bool Opened() const { return opened_; }
    void Close() {
        if (!closed_) {
            ConnectSetting.Close();
            closed_ = true;
        }
    }

  private:
    bool opened_;
    bool closed_ = false;
};
