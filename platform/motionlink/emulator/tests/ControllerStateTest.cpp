// The emulator's state file: what is saved loads back, and a damaged file is never taken for defaults.
#include "ControllerState.h"

#include "AtomicFile.h"
#include "Payload.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace motionlink::emulator {
namespace {

TEST(ControllerStateTest, SavedStateLoadsBackWithDocumentsLogosAndParameters) {
    ControllerState state = DefaultControllerState();
    SetParamDouble(state, link::ParamId::kAxisRange, 2, 420.5);
    state.documents.push_back({0, "JOB", {1, 2, 3}, 1234});
    state.monoLogo.assign(1024, 7);
    state.boardVersion = "V3";
    state.travelRemainderXMm = 12.5;
    state.lastJob = {7, 3, 0x1234, link::LastJobState::kFinished};
    const std::filesystem::path folder = cutrix::testing::TempHome();
    ASSERT_TRUE(SaveControllerState(state, folder));

    const std::optional<ControllerState> loaded = LoadControllerState(folder);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ParamDouble(*loaded, link::ParamId::kAxisRange, 2), 420.5);
    ASSERT_EQ(loaded->documents.size(), 1u);
    EXPECT_EQ(loaded->documents[0].name, "JOB");
    EXPECT_EQ(loaded->documents[0].bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(loaded->documents[0].workTimeMs, 1234);
    EXPECT_EQ(loaded->monoLogo, state.monoLogo);
    EXPECT_EQ(loaded->boardVersion, "V3");
    EXPECT_EQ(loaded->travelRemainderXMm, 12.5);
    EXPECT_EQ(loaded->lastJob, state.lastJob);
    EXPECT_EQ(loaded->params, state.params);
}

// A state file written before the machine kept its last job holds the same fields up to it: it loads as
// a machine that has taken none, and a last job cut short is a damaged file.
TEST(ControllerStateTest, AnOlderFileLoadsWithoutALastJobAndADamagedLastJobIsRefused) {
    ControllerState state = DefaultControllerState();
    state.documents.push_back({0, "JOB", {1, 2, 3}, 1234});
    state.lastJob = {7, 3, 0x1234, link::LastJobState::kRuns};
    const std::filesystem::path folder = cutrix::testing::TempHome();
    ASSERT_TRUE(SaveControllerState(state, folder));
    const std::filesystem::path file = folder / "controller.state";
    const std::optional<std::vector<std::uint8_t>> current = platform::ReadWholeFile(file);
    ASSERT_TRUE(current);
    platform::Archive marker = platform::Archive::ForStoring();
    marker.WriteString("CutrixControllerEmulatorState");
    const std::size_t versionAt = marker.Bytes().size();
    ASSERT_EQ((*current)[versionAt], 2);

    std::vector<std::uint8_t> older = *current;
    older[versionAt] = 1;
    older.resize(older.size() - link::kLastJobBytes);
    ASSERT_TRUE(platform::WriteFileAtomically(file, older));
    std::optional<ControllerState> loaded = LoadControllerState(folder);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->lastJob, link::LastJob{});
    ASSERT_EQ(loaded->documents.size(), 1u);
    EXPECT_EQ(loaded->documents[0].name, "JOB");

    std::vector<std::uint8_t> cutShort = *current;
    cutShort.pop_back();
    ASSERT_TRUE(platform::WriteFileAtomically(file, cutShort));
    EXPECT_FALSE(LoadControllerState(folder));
}

TEST(ControllerStateTest, MissingFileGivesTheFactoryState) {
    const std::optional<ControllerState> loaded =
        LoadControllerState(cutrix::testing::TempHome() / "nothing");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ParamDouble(*loaded, link::ParamId::kG0Vel), 200.0);
    EXPECT_EQ(loaded->boardVersion, kDefaultBoardVersion);
}

TEST(ControllerStateTest, DamagedFileIsRefusedAndLeftAsItIs) {
    const std::filesystem::path folder = cutrix::testing::TempHome();
    ASSERT_TRUE(SaveControllerState(DefaultControllerState(), folder));
    const std::filesystem::path file = folder / "controller.state";
    std::vector<std::uint8_t> bytes = *platform::ReadWholeFile(file);
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(platform::WriteFileAtomically(file, bytes));

    EXPECT_FALSE(LoadControllerState(folder));
    EXPECT_EQ(platform::ReadWholeFile(file), bytes);
}

TEST(ControllerStateTest, StoredValuesOfTheWrongSizeFallBackToTheFactoryValue) {
    ControllerState state = DefaultControllerState();
    state.params[ParamKey(link::ParamId::kG0Vel, 0)] = {1, 2, 3};
    state.params[ParamKey(link::ParamId::kG0Vel, 9)] = link::Pack(1.0);  // an index the parameter lacks
    const std::filesystem::path folder = cutrix::testing::TempHome();
    ASSERT_TRUE(SaveControllerState(state, folder));
    const std::optional<ControllerState> loaded = LoadControllerState(folder);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ParamDouble(*loaded, link::ParamId::kG0Vel), 200.0);
    EXPECT_EQ(loaded->params.count(ParamKey(link::ParamId::kG0Vel, 9)), 0u);
}

}  // namespace
}  // namespace motionlink::emulator
