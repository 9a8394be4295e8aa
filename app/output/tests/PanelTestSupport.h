// What the tests of the process-control panel's roads share: a drawing small enough to place anywhere,
// the emulated head placed on a machine of known travel, and whether anything of a job reached it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "CadCurve.h"
#include "ConnectSetting.h"
#include "Motionlink.h"
#include "Protocol.h"
#include "TestControllers.h"

namespace joboutput::testing {

// The outline of a letter L, 20 mm high, at (x, y):
//
//   (0,20) +--+ (4,20)
//          |  |
//          |  +------+ (12,4)
//   (0,0)  +---------+ (12,0)
inline std::unique_ptr<CCadCurve> LetterL(double x = 0.0, double y = 0.0) {
    const SDPoint corners[] = {{0, 0}, {12, 0}, {12, 4}, {4, 4}, {4, 20}, {0, 20}};
    auto curve = std::make_unique<CCadCurve>();
    for (std::size_t at = 0; at < std::size(corners); ++at) {
        CFileLine segment;
        segment.start = {corners[at].x + x, corners[at].y + y};
        segment.end = {corners[(at + 1) % std::size(corners)].x + x,
                       corners[(at + 1) % std::size(corners)].y + y};
        curve->pathList.AddTail(segment);
    }
    curve->closed = 1;
    curve->CalRect();
    return curve;
}

// The emulated head at (x, y) mm on a machine of 600 (or travelXMm) x 400 (or travelYMm) mm, before the
// panel's frame run.
inline void PlaceHead(double xMm, double yMm, double travelXMm = 600.0, double travelYMm = 400.0) {
    ASSERT_EQ(ConnectSetting.Open(), 0);
    ASSERT_EQ(Zint_SetAxisRange(1, travelXMm), 0);
    ASSERT_EQ(Zint_SetAxisRange(2, travelYMm), 0);
    ASSERT_EQ(Zint_AxisMove(1, xMm, 0, 0, 0), 0);
    ASSERT_EQ(Zint_AxisMove(2, yMm, 0, 0, 0), 0);
    ConnectSetting.Close();
}

// Whether any byte of a job or a move reached the controller after the first `skipped` requests: a
// download begun, a piece sent, a document run, an axis moved.
inline bool AnyJobBytesOrMovesSent(motionlink::testing::InProcessEmulator& controller, std::size_t skipped) {
    const std::vector<motionlink::emulator::JournalEntry> journal = controller.Server().Journal();
    return std::any_of(journal.begin() + static_cast<std::ptrdiff_t>(skipped), journal.end(),
                       [](const auto& entry) {
                           const auto command = static_cast<motionlink::link::Command>(entry.command);
                           return command == motionlink::link::Command::kBeginDownload ||
                                  command == motionlink::link::Command::kDataChunk ||
                                  command == motionlink::link::Command::kStartDocument ||
                                  command == motionlink::link::Command::kAxisMove;
                       });
}

}  // namespace joboutput::testing
