// Opening, transferring and closing, the messages of a failed transfer, and the worker that runs them.
#include "ParaTransferJob.h"

#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "MachineReach.h"
#include "ParaTransfer.h"

namespace {

template <typename Record, typename Read>
TransferOutcome ReadFromController(const CConnectSetting& connection, Record& read, Read readRecord) {
    if (connection.Open() != 0) {
        connection.Close();
        return TransferOutcome::kNoDevice;
    }
    Record local;  // starts at the built-in values; what a failed read left half done is dropped
    const bool done = readRecord(local) == 1;
    connection.Close();
    if (!done) {
        return TransferOutcome::kFailed;
    }
    read = local;
    return TransferOutcome::kDone;
}

template <typename Record, typename Write>
TransferOutcome WriteToController(const CConnectSetting& connection, const Record& record,
                                  Write writeRecord) {
    if (connection.Open() != 0) {
        connection.Close();
        return TransferOutcome::kNoDevice;
    }
    const bool done = writeRecord(record) == 1;
    connection.Close();
    return done ? TransferOutcome::kDone : TransferOutcome::kFailed;
}

}  // namespace

TransferOutcome ReadVendorFromController(const CConnectSetting& connection, CVendorPara& read) {
    return ReadFromController(connection, read, ReadVendorPara);
}

// The record carries the axis ranges: once it is written, every check of a move, a job or a pen
// position holds to the travel the controller now has, not to the one read when the connection was
// made. A write that failed part way leaves the controller's ranges unknown: the travel read before no
// longer counts.
TransferOutcome WriteVendorToController(const CConnectSetting& connection, const CVendorPara& record) {
    return WriteToController(connection, record, [](const CVendorPara& written) {
        const int done = WriteVendorPara(written);
        if (done == 1) {
            ReadMachineTravel(written);
        } else {
            ForgetMachineTravel();
        }
        return done;
    });
}

TransferOutcome ReadUserFromController(const CConnectSetting& connection, CUserPara& read) {
    return ReadFromController(connection, read, ReadUserPara);
}

TransferOutcome WriteUserToController(const CConnectSetting& connection, const CUserPara& record) {
    return WriteToController(connection, record, WriteUserPara);
}

std::string TransferFailureText(TransferOutcome outcome, TransferKind kind) {
    switch (outcome) {
        case TransferOutcome::kDone:
            return {};
        case TransferOutcome::kNoDevice:
            return GetLangText("MsgInfo", "3");
        case TransferOutcome::kFailed:
            break;
    }
    return GetLangText("MachineMsg", kind == TransferKind::kRead ? "ParaReadFailed" : "ParaWriteFailed");
}

bool CParaTransferWorker::Start(std::function<TransferOutcome()> operation) {
    if (IsRunning()) {
        return false;
    }
    Join();
    running_.store(true, std::memory_order_release);
    thread_ = std::jthread([this, operation = std::move(operation)] {
        outcome_.store(operation(), std::memory_order_release);
        running_.store(false, std::memory_order_release);  // the worker's last write
    });
    return true;
}

void CParaTransferWorker::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}
