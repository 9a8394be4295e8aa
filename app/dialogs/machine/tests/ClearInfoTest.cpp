// Clearing the controller's counters: exactly the chosen ones in order between reading and writing back
// the delay before feeding; a busy controller stops before the password; a failure part-way leaves the
// counters cleared before it.
#include "ClearInfo.h"
#include "MachineCommandTestSupport.h"

#include <functional>

namespace machine::testing {
namespace {

using motionlink::link::ParamId;

CounterSelection Only(Counter counter) {
    CounterSelection chosen{};
    chosen[static_cast<int>(counter)] = true;
    return chosen;
}

CounterSelection All() {
    CounterSelection chosen;
    chosen.fill(true);
    return chosen;
}

std::uint32_t Held(InProcessEmulator& controller, ParamId id) {
    return motionlink::emulator::ParamU32(controller.Server().StateSnapshot(), id);
}

class ClearInfoTest : public TransferFixture {
  protected:
    // Counters with values, set three to a connection so that a refusal fault never meets them.
    void FillCounters() {
        const std::function<std::uint16_t()> sets[] = {
            [] { return Zint_SetTotalOpenTime(11); },    [] { return Zint_SetTotalWorkTime(22); },
            [] { return Zint_SetPreWorkTime(33); },      [] { return Zint_SetTotalCutrixTime(44); },
            [] { return Zint_SetTotalWorkNum(55); },     [] { return Zint_SetTotalWorkLengthX(66); },
            [] { return Zint_SetTotalWorkLengthY(77); }, [] { return Zint_SetFeedDelayPre(1500); }};
        for (std::size_t at = 0; at < std::size(sets); ++at) {
            if (at % 3 == 0) {
                ASSERT_EQ(ConnectSetting.Open(), 0);
            }
            ASSERT_EQ(sets[at](), 0);
            if (at % 3 == 2 || at + 1 == std::size(sets)) {
                ConnectSetting.Close();
            }
        }
    }

    platform::RecordingMessageSink messages;
    PasswordPromptStandIn password;
};

TEST_F(ClearInfoTest, YTravelAloneSendsTheDelayReadTheResetAndTheDelayBack) {
    InProcessEmulator controller;
    FillCounters();
    const std::size_t before = ParamRequests(controller).size();

    EXPECT_EQ(ClearCounters(Only(Counter::kYTravel), messages, password.Prompt()), ClearOutcome::kCleared);

    const std::vector<ParamRequest> all = ParamRequests(controller);
    const std::vector<ParamRequest> sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_FALSE(sent[0].isSet);
    EXPECT_EQ(sent[0].id, ParamId::kFeedDelayPre);
    EXPECT_TRUE(sent[1].isSet);
    EXPECT_EQ(sent[1].id, ParamId::kTotalWorkLengthY);
    EXPECT_TRUE(sent[2].isSet);
    EXPECT_EQ(sent[2].id, ParamId::kFeedDelayPre);
    EXPECT_EQ(Held(controller, ParamId::kTotalWorkLengthY), 0u);
    EXPECT_EQ(Held(controller, ParamId::kTotalWorkLengthX), 66u);
    EXPECT_EQ(Held(controller, ParamId::kFeedDelayPre), 1500u);
    EXPECT_EQ(password.calls, 1);
    EXPECT_EQ(password.controllerPassword, motionlink::emulator::kDefaultVendorPassword);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Clear successful!"});
}

TEST_F(ClearInfoTest, AllChosenClearsEveryCounter) {
    InProcessEmulator controller;
    FillCounters();
    EXPECT_EQ(ClearCounters(All(), messages, password.Prompt()), ClearOutcome::kCleared);
    for (ParamId id : {ParamId::kTotalOpenTime, ParamId::kTotalWorkTime, ParamId::kPreWorkTime,
                       ParamId::kTotalCutrixTime, ParamId::kTotalWorkNum, ParamId::kTotalWorkLengthX,
                       ParamId::kTotalWorkLengthY}) {
        EXPECT_EQ(Held(controller, id), 0u) << static_cast<int>(id);
    }
}

// Request 1 of the clearing connection reads the delay; 2 and 3 clear on time and processing time; 4,
// the previous processing time, is refused.
TEST_F(ClearInfoTest, FailureAtTheThirdCounterLeavesTheFirstTwoCleared) {
    EmulatorOptions options = InProcessEmulator::DefaultOptions();
    options.faults.refuseAt = 4;
    InProcessEmulator controller(options);
    FillCounters();
    EXPECT_EQ(ClearCounters(All(), messages, password.Prompt()), ClearOutcome::kFailed);
    EXPECT_EQ(Held(controller, ParamId::kTotalOpenTime), 0u);
    EXPECT_EQ(Held(controller, ParamId::kTotalWorkTime), 0u);
    EXPECT_EQ(Held(controller, ParamId::kPreWorkTime), 33u);
    EXPECT_EQ(Held(controller, ParamId::kTotalWorkLengthY), 77u);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Clear failure!"});
}

TEST_F(ClearInfoTest, BusyControllerStopsBeforeThePassword) {
    InProcessEmulator controller;
    FillCounters();
    StartLongJob();
    EXPECT_EQ(ClearCounters(All(), messages, password.Prompt()), ClearOutcome::kRefused);
    EXPECT_EQ(password.calls, 0);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Is Processing Or Pause!"});
    EXPECT_EQ(Held(controller, ParamId::kTotalWorkLengthY), 77u);
}

TEST_F(ClearInfoTest, RefusedPasswordEndsSilentlyWithNothingCleared) {
    InProcessEmulator controller;
    FillCounters();
    password.answer = 1;
    EXPECT_EQ(ClearCounters(All(), messages, password.Prompt()), ClearOutcome::kRefused);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(Held(controller, ParamId::kTotalOpenTime), 11u);
}

// The choice is only looked at in the end: the password is asked and the delay rewritten first.
TEST_F(ClearInfoTest, NothingChosenStillAsksAndSaysSo) {
    InProcessEmulator controller;
    FillCounters();
    EXPECT_EQ(ClearCounters(CounterSelection{}, messages, password.Prompt()), ClearOutcome::kNothingChosen);
    EXPECT_EQ(password.calls, 1);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Please select item for clear!"});
}

TEST_F(ClearInfoTest, NoControllerShowsTheConnectionMessageOnly) {
    motionlink::testing::NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    ConnectSetting.defaultAddress = {127, 83, 91, 7};
    EXPECT_EQ(ClearCounters(All(), messages, password.Prompt()), ClearOutcome::kRefused);
    EXPECT_EQ(password.calls, 0);
    EXPECT_EQ(ShownTexts(messages), std::vector<std::string>{"Communication Error!"});
}

}  // namespace
}  // namespace machine::testing
