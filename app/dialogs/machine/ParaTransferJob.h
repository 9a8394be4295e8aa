// A parameter transfer as a window runs it: open the controller, move the record, close again, on the
// worker of a box that says what it reads or writes and shows how far it has come, while the windows
// repaint. A read's Stop asks nothing more of the controller. A write is not stopped part way, which its
// box says: a machine left half written would run on a mix of old and new values. Its Stop holds it
// back until its first request, and is refused after.
#pragma once

#include "MachineParaRecords.h"

#include <stop_token>
#include <string>

class CConnectSetting;
namespace platform {
class CommitGate;
}

// What a transfer with the controller came to.
enum class TransferOutcome {
    kDone,
    kNoDevice,  // the controller could not be opened
    kFailed,    // a call failed on the way
    kStopped,   // a read stopped, or a write stopped before its first request: nothing was written
};
enum class TransferKind { kRead, kWrite };

// Open, transfer, close. A read fills `read` only when it succeeded; on any failure or stop it is
// untouched, and once `stop` is requested it asks nothing more. A write passes `gate` (when given)
// right before its first request, and then goes whole.
TransferOutcome ReadVendorFromController(const CConnectSetting& connection, CVendorPara& read,
                                         std::stop_token stop = {});
TransferOutcome WriteVendorToController(const CConnectSetting& connection, const CVendorPara& record,
                                        platform::CommitGate* gate = nullptr);
TransferOutcome ReadUserFromController(const CConnectSetting& connection, CUserPara& read,
                                       std::stop_token stop = {});
TransferOutcome WriteUserToController(const CConnectSetting& connection, const CUserPara& record,
                                      platform::CommitGate* gate = nullptr);

// The same behind the box, on the current connection settings, for the interface thread. A write's
// end tells whether a stop came once the writing had begun, too late to hold any of it back.
struct WriteEnd {
    TransferOutcome outcome = TransferOutcome::kFailed;
    bool stopCameTooLate = false;
};
TransferOutcome ReadVendorBehindBox(CVendorPara& read);
WriteEnd WriteVendorBehindBox(const CVendorPara& record);
TransferOutcome ReadUserBehindBox(CUserPara& read);
WriteEnd WriteUserBehindBox(const CUserPara& record);

// The message box text of a transfer that did not go through ("No Connected Device!", "Read param
// failure!", a write stopped before it began ...), in the current interface language; empty for kDone
// and for a stopped read, which ends without a word.
std::string TransferFailureText(TransferOutcome outcome, TransferKind kind);
// A write's stop that came once the writing had begun: the write went whole.
std::string WriteStopTooLateText();
