// A loaded job as the preview holds it: its records in the reader's bulk form (a ramped cut one record,
// expanded into its steps only while a walk passes it, so a scan job costs a twentieth of the memory)
// with every axis move in its place, the header's repeat and feeding, the mirrors, the totals of the
// head's path as the machine runs the job, the job box and the start point of the playback.
//
// The preview draws what the machine does, as its controller runs the job: each cell of the repeat laid
// from the origin moved by its pitch, each feeding run on the material fed once more, and an axis move of
// X or Y carrying the head and the body's later moves with it. Z and U moves (the pen of a pen layer, say)
// move nothing that the drawing shows. Points are placed as they are walked, like the mirrors.
//
// Mirrors are kept as a pair of flags applied whenever a point is read rather than written into the
// records: mirroring twice then gives back every coordinate bit for bit, which 2c - (2c - x) in floating
// point does not.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "CornerCode.h"
#include "JobCommand.h"
#include "JobDecoder.h"
#include "JobHeaderScan.h"
#include "JobRecord.h"

namespace simscope {

struct JobTotals {
    double totalSeconds = 0.0;
    double laserOnSeconds = 0.0;
    double travelMm = 0.0;
    double workMm = 0.0;
};

// In mm; always holds the origin.
struct JobBox {
    double minX = 0.0;
    double maxX = 100.0;
    double minY = 0.0;
    double maxY = 100.0;

    double Width() const { return maxX - minX; }
    double Height() const { return maxY - minY; }
};

struct MmPoint {
    double x = 0.0;
    double y = 0.0;
};

// Reflections about the middle of the job box, each switched on or off.
struct Mirrors {
    bool horizontal = false;
    bool vertical = false;
    double twiceCentreX = 0.0;  // minX + maxX
    double twiceCentreY = 0.0;

    MmPoint Apply(MmPoint point) const {
        return {horizontal ? twiceCentreX - point.x : point.x, vertical ? twiceCentreY - point.y : point.y};
    }
};

// The preview's own record kind beside the bulk form's: an axis move of any axis, a = the axis byte (the
// axis in the low three bits, the writer's mode above them), b = the distance or position in mm.
inline constexpr std::uint16_t kAxisStep = 14;

// What the header tells of how the machine lays the job out.
struct JobLayout {
    jobscan::JobCellRepeat repeat;
    std::int64_t feedRuns = 1;
    double feedDistanceMm = 0.0;
};

// The most cells (columns x rows x feeding runs) the preview draws of one job: a job asking for more is
// drawn up to there, so that a damaged header cannot keep the window busy for ever.
inline constexpr std::int64_t kMostDrawnCells = std::int64_t{1} << 20;

// What brings the head to a placed move or cut on the material: the head's own motion (the job's moves
// and cuts, axis moves of X and Y), or a feed, where the material moves under a head that stands still.
// A feed takes the head over no distance of the machine, and the job gives no speed for it.
enum class Carrier : std::uint8_t { kHead, kFeed };

// Walks the job as the machine runs it, handing `visit` each command placed in job coordinates on the
// material (moves and cuts; a ramp as its twenty steps) and what carried the head there. Every cell of
// the repeat and every feeding run hands over its own commands, speeds and delays included. An axis move
// of X or Y becomes a move, or a cut with the laser on, to where it carries the head: by its distance
// from where the body stands in the cell's coordinates, as the machine counts it. A feed becomes a move
// to where the head then stands on the material, `feedSign` giving the side the fed material takes
// (FeedShiftSign). An X or Y position an axis move names is taken in job coordinates: the preview does
// not know where the job's origin lies on the machine. A visit that returns bool ends the walk on false;
// the walk then returns false.
template <typename Visit>
bool WalkJob(std::span<const jobscan::JobRecord> records, const JobLayout& layout, double feedSign,
             Visit&& visit) {
    constexpr bool kCanStop = std::is_same_v<std::invoke_result_t<Visit&, const JobCommand&, Carrier>, bool>;
    bool going = true;
    double headX = 0.0;  // where the head stands on the material
    double headY = 0.0;
    const auto visitOne = [&](const JobCommand& placed, Carrier carrier) {
        if constexpr (kCanStop) {
            going = going && visit(placed, carrier);
        } else {
            visit(placed, carrier);
        }
        if (placed.kind == JobCommand::Move || placed.kind == JobCommand::Cut) {
            headX = placed.a;
            headY = placed.b;
        }
    };
    const jobscan::JobCellRepeat& repeat = layout.repeat;
    std::int64_t cellsLeft = kMostDrawnCells;
    for (std::int64_t run = 0; run < layout.feedRuns && going; ++run) {
        const double fedY = static_cast<double>(run) * layout.feedDistanceMm * feedSign;
        if (run > 0) {
            visitOne(JobCommand{JobCommand::Move, headX, headY + layout.feedDistanceMm * feedSign},
                     Carrier::kFeed);
        }
        for (std::int64_t row = 0; row < repeat.rows && going; ++row) {
            for (std::int64_t column = 0; column < repeat.columns && going; ++column) {
                if (cellsLeft-- == 0) {
                    return true;
                }
                // Where the cell's body is laid: its pitch, the material fed, and the axis moves so far;
                // and the body's last place in the cell's coordinates, from which X and Y axis moves go.
                double bodyX = static_cast<double>(column) * repeat.pitchXMm * (repeat.growsUpX ? 1.0 : -1.0);
                double bodyY =
                    static_cast<double>(row) * repeat.pitchYMm * (repeat.growsUpY ? 1.0 : -1.0) + fedY;
                double readX = 0.0;
                double readY = 0.0;
                const auto visitPlaced = [&](const JobCommand& command) {
                    if (command.kind != JobCommand::Move && command.kind != JobCommand::Cut) {
                        visitOne(command, Carrier::kHead);
                        return;
                    }
                    readX = command.a;
                    readY = command.b;
                    visitOne(JobCommand{command.kind, command.a + bodyX, command.b + bodyY}, Carrier::kHead);
                };
                for (const jobscan::JobRecord& record : records) {
                    if (record.kind == JobCommand::AxisMove) {
                        continue;  // the list form's Z move: nothing the drawing shows
                    }
                    if (record.kind == kAxisStep) {
                        constexpr unsigned kModeShift = 3;
                        constexpr unsigned kByDistanceMode = 2;
                        const auto axisByte = static_cast<unsigned>(record.a);
                        const unsigned axis = axisByte & 7u;
                        const unsigned mode = axisByte >> kModeShift;
                        const bool by = (mode & kByDistanceMode) != 0;
                        const auto kind = (mode & 1u) != 0 ? JobCommand::Cut : JobCommand::Move;
                        if (axis == 1) {
                            const double x = by ? bodyX + readX + record.b : record.b;
                            bodyX = x - readX;
                            visitOne(JobCommand{kind, x, headY}, Carrier::kHead);
                        } else if (axis == 2) {
                            const double y = by ? bodyY + readY + record.b : record.b + fedY;
                            bodyY = y - readY;
                            visitOne(JobCommand{kind, headX, y}, Carrier::kHead);
                        }
                    } else if (record.kind == jobscan::JobRecord::kPowerRamp) {
                        jobscan::ExpandRecord(record, visitPlaced);
                    } else {
                        visitPlaced(JobCommand{record.kind, record.a, record.b});
                    }
                    if (!going) {
                        return false;
                    }
                }
            }
        }
    }
    return going;
}

struct JobSurvey {
    JobTotals totals;
    JobBox box;
    // Commands the walk hands over: a ramp counts its twenty steps, each cell and run its own.
    std::size_t commandCount = 0;
};

// One walk over the commands, which a large job needs: the times and distances of the head's path as the
// machine runs the job, from the origin through every cell and feeding run and the moves between them
// (moves and cuts at the speed in force, starting at 100 mm/s; a speed not above 0 means
// `defaultSpeed`; delays as laser-on time; a feed neither time nor distance), and the box of every
// placed move and cut, widened to hold the origin; (0, 0)-(100, 100) without any.
JobSurvey SurveyJob(std::span<const jobscan::JobRecord> records, const JobLayout& layout, Corner corner,
                    double defaultSpeed);

class PreviewJob {
  public:
    // Reads, measures, shifts and mirrors a job; false (the job unchanged) when nothing could be read.
    // The job read before is kept to read the next one into: a preview opening job after job does not
    // fault in fresh pages for each.
    bool Load(const std::string& utf8Path, Corner corner, double defaultSpeed, std::uint16_t readerFlag);
    // The same steps on records or commands already decoded.
    void Take(std::vector<jobscan::JobRecord> records, Corner corner, double defaultSpeed,
              const JobLayout& layout = {});
    void Take(const std::vector<JobCommand>& commands, Corner corner, double defaultSpeed);

    // x becomes 2c - x about the box's middle, for every move, cut and the start point; the box stays.
    void MirrorHorizontally() { mirrors_.horizontal = !mirrors_.horizontal; }
    void MirrorVertically() { mirrors_.vertical = !mirrors_.vertical; }

    bool IsEmpty() const { return records_.empty(); }
    // Hands `visit` every command as the machine runs it (WalkJob), moves and cuts placed on the
    // material, and what carried the head there when `visit` takes it; placed points are mirrored
    // through PlacedOf. Ends early, returning false, as WalkJob.
    template <typename Visit>
    bool ForEachCommand(Visit&& visit) const {
        return WalkJob(records_, layout_, feedShiftSign_,
                       [&visit](const JobCommand& command, Carrier carrier) {
                           if constexpr (std::is_invocable_v<Visit&, const JobCommand&, Carrier>) {
                               return visit(command, carrier);
                           } else {
                               return visit(command);
                           }
                       });
    }
    std::span<const jobscan::JobRecord> Records() const { return records_; }
    // The commands ForEachCommand hands over.
    std::size_t CommandCount() const { return commandCount_; }
    const JobLayout& Layout() const { return layout_; }
    const Mirrors& CurrentMirrors() const { return mirrors_; }
    MmPoint PlacedOf(const JobCommand& motion) const { return mirrors_.Apply({motion.a, motion.b}); }
    const JobTotals& Totals() const { return totals_; }
    const JobBox& Box() const { return box_; }
    MmPoint Start() const { return mirrors_.Apply({}); }

  private:
    void Survey(Corner corner, double defaultSpeed);

    std::vector<jobscan::JobRecord> records_;
    std::vector<jobscan::JobRecord> spare_;
    JobLayout layout_;
    double feedShiftSign_ = 0.0;
    std::size_t commandCount_ = 0;
    JobTotals totals_;
    JobBox box_;
    Mirrors mirrors_;
};

}  // namespace simscope
