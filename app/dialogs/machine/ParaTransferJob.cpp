// Opening, transferring and closing, the boxes the windows run them behind, and the messages of a
// transfer that did not go through.
#include "ParaTransferJob.h"

#include "CommitGate.h"
#include "ConnectSetting.h"
#include "ControllerStepDlg.h"
#include "LanguageTexts.h"
#include "MachineReach.h"
#include "ParaTransfer.h"

#include <functional>

namespace {

template <typename Record, typename Read>
TransferOutcome ReadFromController(const CConnectSetting& connection, Record& read, Read readRecord,
                                   const std::stop_token& stop) {
    if (connection.Open() != 0) {
        connection.Close();
        return TransferOutcome::kNoDevice;
    }
    Record local;  // starts at the built-in values; what a failed read left half done is dropped
    const bool done = !stop.stop_requested() && readRecord(local, stop) == 1;
    connection.Close();
    if (stop.stop_requested()) {
        return TransferOutcome::kStopped;
    }
    if (!done) {
        return TransferOutcome::kFailed;
    }
    read = local;
    return TransferOutcome::kDone;
}

template <typename Record, typename Write>
TransferOutcome WriteToController(const CConnectSetting& connection, const Record& record, Write writeRecord,
                                  platform::CommitGate* gate) {
    if (connection.Open() != 0) {
        connection.Close();
        return TransferOutcome::kNoDevice;
    }
    if (gate != nullptr && !gate->Commit()) {
        connection.Close();
        return TransferOutcome::kStopped;
    }
    const bool done = writeRecord(record) == 1;
    connection.Close();
    return done ? TransferOutcome::kDone : TransferOutcome::kFailed;
}

StepOutcome StepOf(TransferOutcome outcome) {
    switch (outcome) {
        case TransferOutcome::kDone:
            return StepOutcome::kDone;
        case TransferOutcome::kStopped:
            return StepOutcome::kStopped;
        case TransferOutcome::kNoDevice:
        case TransferOutcome::kFailed:
            break;
    }
    return StepOutcome::kFailed;
}

// The transfer on the box's worker, its bar showing how far it has come. A box the program's end kept
// from starting ends as stopped.
WriteEnd RunTransferBox(const char* waitKey,
                        const std::function<TransferOutcome(platform::CommitGate&)>& transfer) {
    TransferOutcome outcome = TransferOutcome::kStopped;
    CControllerStepDlg box(GetLangText("WaitText", waitKey), GetLangText("OutputMsg", "CheckStop"),
                           [&](platform::CommitGate& gate) {
                               outcome = transfer(gate);
                               return StepOf(outcome);
                           });
    box.ShowProgressBar();
    box.DoModal();
    return {outcome, box.StopCameTooLate()};
}

}  // namespace

TransferOutcome ReadVendorFromController(const CConnectSetting& connection, CVendorPara& read,
                                         std::stop_token stop) {
    return ReadFromController(connection, read, ReadVendorPara, stop);
}

// The record carries the axis ranges: once it is written, every check of a move, a job or a pen
// position holds to the travel the controller now has, not to the one read when the connection was
// made. A write that failed part way leaves the controller's ranges unknown: the travel read before no
// longer counts.
TransferOutcome WriteVendorToController(const CConnectSetting& connection, const CVendorPara& record,
                                        platform::CommitGate* gate) {
    return WriteToController(
        connection, record,
        [](const CVendorPara& written) {
            const int done = WriteVendorPara(written);
            if (done == 1) {
                ReadMachineTravel(written);
            } else {
                ForgetMachineTravel();
            }
            return done;
        },
        gate);
}

TransferOutcome ReadUserFromController(const CConnectSetting& connection, CUserPara& read,
                                       std::stop_token stop) {
    return ReadFromController(connection, read, ReadUserPara, stop);
}

TransferOutcome WriteUserToController(const CConnectSetting& connection, const CUserPara& record,
                                      platform::CommitGate* gate) {
    return WriteToController(connection, record, WriteUserPara, gate);
}

TransferOutcome ReadVendorBehindBox(CVendorPara& read) {
    return RunTransferBox("VendorRead", [&read](platform::CommitGate& gate) {
               return ReadVendorFromController(ConnectSetting, read, gate.Token());
           }).outcome;
}

WriteEnd WriteVendorBehindBox(const CVendorPara& record) {
    return RunTransferBox("VendorWrite", [&record](platform::CommitGate& gate) {
        return WriteVendorToController(ConnectSetting, record, &gate);
    });
}

TransferOutcome ReadUserBehindBox(CUserPara& read) {
    return RunTransferBox("UserRead", [&read](platform::CommitGate& gate) {
               return ReadUserFromController(ConnectSetting, read, gate.Token());
           }).outcome;
}

WriteEnd WriteUserBehindBox(const CUserPara& record) {
    return RunTransferBox("UserWrite", [&record](platform::CommitGate& gate) {
        return WriteUserToController(ConnectSetting, record, &gate);
    });
}

std::string TransferFailureText(TransferOutcome outcome, TransferKind kind) {
    switch (outcome) {
        case TransferOutcome::kDone:
            return {};
        case TransferOutcome::kNoDevice:
            return GetLangText("MsgInfo", "3");
        case TransferOutcome::kStopped:
            return kind == TransferKind::kRead ? std::string() : GetLangText("MachineMsg", "ParaWriteStopped");
        case TransferOutcome::kFailed:
            break;
    }
    return GetLangText("MachineMsg", kind == TransferKind::kRead ? "ParaReadFailed" : "ParaWriteFailed");
}

std::string WriteStopTooLateText() {
    return GetLangText("MachineMsg", "ParaWriteTooLate");
}
