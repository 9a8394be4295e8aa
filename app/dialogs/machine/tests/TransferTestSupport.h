// The controller side of the transfer tests: the program's connection pointed at an emulator on
// loopback, and the parameter requests the emulator received.
#pragma once

#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "MachineParaRecords.h"
#include "Protocol.h"
#include "SettingsGlobals.h"
#include "TestControllers.h"

#include <gtest/gtest.h>

#include <vector>

namespace machine::testing {

using motionlink::emulator::EmulatorOptions;
using motionlink::emulator::ParamRequest;
using motionlink::link::ParamId;
using motionlink::testing::InProcessEmulator;

// A network connection to 127.0.0.1, in English.
class TransferFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        ConnectSetting = CConnectSetting();
        ConnectSetting.kind = CConnectSetting::kKindNetwork;
        ConnectSetting.defaultAddress = {127, 0, 0, 1};
        gVendorPara = CVendorPara{};
        gUserPara = CUserPara{};
    }
};

// The parameter requests the emulator received, in order.
inline std::vector<ParamRequest> ParamRequests(InProcessEmulator& controller) {
    std::vector<ParamRequest> requests;
    for (const motionlink::emulator::JournalEntry& entry : controller.Server().Journal()) {
        if (std::optional<ParamRequest> request = entry.Param()) {
            requests.push_back(*request);
        }
    }
    return requests;
}

}  // namespace machine::testing
