// The fixture of the controller document page's tests: the page over a recording window, and the jobs
// that the tests store and start.
#pragma once

#include "ControllerFixture.h"
#include "DlgFileMgr.h"
#include "RecordingDlgFileMgrUi.h"
#include "TestJobs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace joboutput::testing {

// Square cuts at 1 mm/s: the machine stays busy for minutes once it has started this.
inline const std::vector<std::uint8_t>& LongJob() {
    static const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(20, 1.0);
    return job;
}

inline const std::vector<std::uint8_t>& ShortJob() {
    static const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(3, 40.0);
    return job;
}

inline void Store(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(motionlink::testing::DownloadDocument(name, bytes), 0) << name;
}

class DlgFileMgrTest : public ControllerFixture {
  protected:
    RecordingDlgFileMgrUi ui_;
    CDlgFileMgr page_{ui_};
};

}  // namespace joboutput::testing
