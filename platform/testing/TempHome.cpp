#include "TempHome.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace cutrix::testing {
namespace {

std::filesystem::path currentHome;
std::filesystem::path noSerialPorts;  // beside the home, so that a test's look at its home finds only its own

std::filesystem::path MakeFreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cutrix-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary test folder");
    }
    return pattern;
}

// Creates the folder before each test and removes it after, whatever the test left in it. The serial
// ports a test sees are those it makes in a folder of its own; by default there are none, so that no
// test reaches a device of the machine it runs on (a console on ttyS0, a board on ttyUSB0), and what a
// window shows does not depend on which ports that machine has and who holds them.
class TempHomeListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        currentHome = MakeFreshFolder();
        setenv("CUTRIX_HOME", currentHome.c_str(), 1);
        noSerialPorts = MakeFreshFolder();
        setenv("CUTRIX_SERIAL_DIR", noSerialPorts.c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ignored;
        std::filesystem::remove_all(currentHome, ignored);
        std::filesystem::remove_all(noSerialPorts, ignored);
        unsetenv("CUTRIX_SERIAL_DIR");
        unsetenv("CUTRIX_HOME");
        currentHome.clear();
        noSerialPorts.clear();
    }
};

}  // namespace

const std::filesystem::path& TempHome() {
    return currentHome;
}

void InstallTempHomeListener() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TempHomeListener);
}

}  // namespace cutrix::testing
