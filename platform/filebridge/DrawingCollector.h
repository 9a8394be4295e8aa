// Gathers what a reader finds into exchange records, and guards the caller against the file: every
// coordinate must be finite and within kCoordinateLimitMm, and the output is capped, so a hostile file
// can neither poison the drawing nor exhaust memory. The first failure stops collection and keeps its
// reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FileDraw.h"
#include "PathGeometry.h"
#include "PictureLimits.h"

namespace filebridge {

// The refusal of a vector file that was read to its end and gave nothing to draw: an empty file, a file
// cut before its first figure, or one of another kind.
inline constexpr std::string_view kNoCurveReason = "no curve found in the file";

// A drawing unit the file names that differs from the one the import was read in, told to the user
// once: the file's code for it ($INSUNITS of a DXF: 1 inch, 2 foot, 4 mm, 5 cm, 6 m, ...), the size, in
// mm, the drawing would have in it, and the size it has as imported. Code 0: nothing to tell.
struct FileUnitNote {
    int unitCode = 0;
    double widthMm = 0.0, heightMm = 0.0;
    double importedWidthMm = 0.0, importedHeightMm = 0.0;
};

class DrawingCollector {
  public:
    static constexpr double kCoordinateLimitMm = 1'000'000.0;
    static constexpr std::size_t kDefaultSegmentLimit = 4'000'000;
    // A record costs as much of the limit as this many segments besides its own, about what it takes in
    // memory: a million curves of one segment cost as much as one curve of three million.
    static constexpr std::size_t kRecordCost = 2;
    // What a file may make is bounded by its size: a small file no more than kSmallFileLimit, a few
    // hundred megabytes, a larger one kLimitPerByte more for each byte, up to kDefaultSegmentLimit.
    static constexpr std::size_t kSmallFileLimit = 1'000'000;
    static constexpr std::size_t kLimitPerByte = 16;
    static std::size_t LimitForFile(std::size_t bytes);

    explicit DrawingCollector(std::size_t segmentLimit = kDefaultSegmentLimit)
        : segmentLimit_(segmentLimit) {}

    // Path building, in mm. MoveTo ends the curve in progress.
    void MoveTo(SDPoint point);
    void LineTo(SDPoint point);
    void CurveTo(SDPoint control1, SDPoint control2, SDPoint point);
    // Joins the end back to the start with a line when they differ.
    void ClosePath();
    // The colour of the curve in progress and of those that follow.
    void SetColour(std::uint32_t colour) { colour_ = colour; }
    // Hands the curve in progress over as a record; an empty curve is dropped.
    void EndCurve();
    // A whole curve at once; its segments are checked like those built point by point.
    void AddCurve(const std::vector<CFileLine>& segments, std::uint32_t colour);

    void AddPoint(SDPoint point, std::uint32_t colour);
    void AddBitmap(std::unique_ptr<CFileDib> bitmap);

    // An entity the file holds that could not be drawn: it is named, so that the user hears of it rather
    // than cutting a job without it. The first kMaxNamedLeftOut descriptions are named, each once with the
    // times it came (a block's text left out comes once for every reference to the block); all are counted.
    void LeaveOut(std::string description);
    // The descriptions named, "(N times)" after one that came more than once.
    std::vector<std::string> LeftOutNames() const;
    std::size_t LeftOutCount() const { return leftOutCount_; }
    // How many of the entities left out the names do not cover.
    std::size_t UnnamedLeftOutCount() const;
    static constexpr std::size_t kMaxNamedLeftOut = 20;

    void NoteFileUnit(const FileUnitNote& note) { fileUnit_ = note; }
    const FileUnitNote& FileUnit() const { return fileUnit_; }
    // The box of every curve and point collected so far.
    Extent DrawnExtent() const;

    // Stops collecting; the first reason is kept. Returns false so readers can `return Fail(..)`.
    bool Fail(std::string reason);
    // Stops collecting with a picture refused for its size or the memory it takes: the failure is the
    // refusal's reason, and the refusal is kept for a caller that tells it in words of its own.
    bool RefusePicture(const PictureRefusal& refusal);
    const PictureRefusal& PictureRefused() const { return pictureRefusal_; }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    std::size_t SegmentsLeft() const { return segmentLimit_ - segments_; }
    std::size_t SegmentLimit() const { return segmentLimit_; }
    // True while no record holds anything to draw: no point, no picture, no curve with a segment of any
    // length (a Bezier counts by its handles too).
    bool DrewNothing() const;
    bool IsOpenCurve() const { return !current_.empty(); }

    std::vector<std::unique_ptr<CFileDraw>> TakeRecords();

  private:
    bool Accept(SDPoint point);
    bool Reserve(std::size_t count);
    // The first segment of a curve built point by point brings its record's cost.
    std::size_t SegmentCost() const { return current_.empty() ? 1 + kRecordCost : 1; }

    std::size_t segmentLimit_;
    std::size_t segments_ = 0;
    std::vector<CFileLine> current_;
    std::uint32_t colour_ = 0;
    SDPoint pen_{};
    SDPoint start_{};
    std::vector<std::unique_ptr<CFileDraw>> records_;
    std::string failure_;
    PictureRefusal pictureRefusal_;
    struct LeftOutName {
        std::string description;
        std::size_t times = 0;
    };
    std::vector<LeftOutName> leftOut_;
    std::size_t leftOutCount_ = 0;
    FileUnitNote fileUnit_;
};

}  // namespace filebridge
