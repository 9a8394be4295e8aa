// What the machine command tests share: a busy emulated controller, a stand-in for the vendor password
// prompt that counts its calls, and the texts of the message boxes shown.
#pragma once

#include "ControllerSteps.h"
#include "Motionlink.h"
#include "RecordingMessageSink.h"
#include "TestJobs.h"
#include "TransferTestSupport.h"

#include <optional>
#include <string>
#include <vector>

namespace machine::testing {

// Starts a job of several minutes on the controller, so that it reports itself processing.
inline void StartLongJob() {
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(motionlink::testing::WriteSampleJob(nullptr, 20, 1.0), 0);
    ConnectSetting.Close();
}

// Answers the prompt with `answer` and remembers the controller's password it was asked with.
struct PasswordPromptStandIn {
    std::uint16_t answer = 0;
    int calls = 0;
    std::optional<std::string> controllerPassword;

    VendorPasswordPrompt Prompt() {
        return [this](std::uint16_t, const std::optional<std::string>& password) {
            ++calls;
            controllerPassword = password;
            return answer;
        };
    }
};

inline std::vector<std::string> ShownTexts(const platform::RecordingMessageSink& messages) {
    std::vector<std::string> texts;
    for (const platform::ShownMessageBox& box : messages.Shown()) {
        texts.push_back(box.text);
    }
    return texts;
}

}  // namespace machine::testing
