// A parameter transfer as a window runs it: open the controller, move the record, close again, on a
// worker thread of its own while the window's timer shows ProgressRatio. One transfer at a time: a
// second one never nests on the link, and the window refuses to close until the worker has ended.
#pragma once

#include "MachineParaRecords.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class CConnectSetting;

// What a transfer with the controller came to.
enum class TransferOutcome {
    kDone,
    kNoDevice,  // the controller could not be opened
    kFailed,    // a call failed on the way
};
enum class TransferKind { kRead, kWrite };

// Open, transfer, close. A read fills `read` only when it succeeded; on any failure it is untouched.
TransferOutcome ReadVendorFromController(const CConnectSetting& connection, CVendorPara& read);
TransferOutcome WriteVendorToController(const CConnectSetting& connection, const CVendorPara& record);
TransferOutcome ReadUserFromController(const CConnectSetting& connection, CUserPara& read);
TransferOutcome WriteUserToController(const CConnectSetting& connection, const CUserPara& record);

// The message box text of a failed transfer ("No Connected Device!", "Read param failure!", ...), in
// the current interface language; empty for kDone.
std::string TransferFailureText(TransferOutcome outcome, TransferKind kind);

// Runs one transfer at a time on a std::jthread. The worker's results (the outcome, and what the
// operation wrote) are complete once IsRunning() has turned false.
class CParaTransferWorker {
  public:
    CParaTransferWorker() = default;
    CParaTransferWorker(const CParaTransferWorker&) = delete;
    CParaTransferWorker& operator=(const CParaTransferWorker&) = delete;
    // Waits for a transfer still running: it writes into its owner until its last step.
    ~CParaTransferWorker() { Join(); }

    // Starts the operation; false, with nothing started, while another one still runs.
    bool Start(std::function<TransferOutcome()> operation);
    bool IsRunning() const { return running_.load(std::memory_order_acquire); }
    // The last operation's outcome, once it has ended.
    TransferOutcome Outcome() const { return outcome_.load(std::memory_order_acquire); }
    void Join();

  private:
    std::atomic<bool> running_{false};
    std::atomic<TransferOutcome> outcome_{TransferOutcome::kDone};
    std::jthread thread_;
};
