#include "DrawingCollector.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace filebridge {

namespace {

CFileLine LineRecord(SDPoint from, SDPoint to) {
    CFileLine line;
    line.start = from;
    line.end = to;
    return line;
}

// A comparison that fails for not-a-number and beyond the limit alike, infinities included.
bool IsWithinLimit(SDPoint point) {
    return std::fabs(point.x) <= DrawingCollector::kCoordinateLimitMm &&
           std::fabs(point.y) <= DrawingCollector::kCoordinateLimitMm;
}

constexpr const char* kBeyondLimit = "coordinate not finite or beyond 1000000 mm";

}  // namespace

std::size_t DrawingCollector::LimitForFile(std::size_t bytes) {
    const std::size_t growth = (kDefaultSegmentLimit - kSmallFileLimit) / kLimitPerByte;
    return bytes >= growth ? kDefaultSegmentLimit : kSmallFileLimit + bytes * kLimitPerByte;
}

bool DrawingCollector::Accept(SDPoint point) {
    if (Failed()) {
        return false;
    }
    return IsWithinLimit(point) || Fail(kBeyondLimit);
}

bool DrawingCollector::Reserve(std::size_t count) {
    if (Failed()) {
        return false;
    }
    if (count > segmentLimit_ - segments_) {
        return Fail("drawing larger than the import limit");
    }
    segments_ += count;
    return true;
}

void DrawingCollector::MoveTo(SDPoint point) {
    EndCurve();
    if (Accept(point)) {
        pen_ = start_ = point;
    }
}

void DrawingCollector::LineTo(SDPoint point) {
    if (Accept(point) && Reserve(SegmentCost())) {
        current_.push_back(LineRecord(pen_, point));
        pen_ = point;
    }
}

void DrawingCollector::CurveTo(SDPoint control1, SDPoint control2, SDPoint point) {
    if (!Accept(control1) || !Accept(control2) || !Accept(point) || !Reserve(SegmentCost())) {
        return;
    }
    CFileLine curve = LineRecord(pen_, point);
    curve.type = CFileLine::kBezier;
    curve.ctrl1 = control1;
    curve.ctrl2 = control2;
    current_.push_back(curve);
    pen_ = point;
}

void DrawingCollector::ClosePath() {
    if (!current_.empty() && (pen_.x != start_.x || pen_.y != start_.y)) {
        LineTo(start_);
    }
    pen_ = start_;
}

void DrawingCollector::EndCurve() {
    if (current_.empty() || Failed()) {
        current_.clear();
        return;
    }
    auto curve = std::make_unique<CFileCurve>();
    for (const CFileLine& segment : current_) {
        curve->segments.AddTail(segment);
    }
    curve->extra = static_cast<std::int32_t>(colour_);
    records_.push_back(std::move(curve));
    current_.clear();
}

void DrawingCollector::AddCurve(const std::vector<CFileLine>& segments, std::uint32_t colour) {
    if (segments.empty()) {
        return;
    }
    EndCurve();
    if (Failed()) {
        return;
    }
    for (const CFileLine& segment : segments) {
        if (!IsWithinLimit(segment.start) || !IsWithinLimit(segment.end) || !IsWithinLimit(segment.ctrl1) ||
            !IsWithinLimit(segment.ctrl2)) {
            Fail(kBeyondLimit);
            return;
        }
    }
    if (!Reserve(segments.size() + kRecordCost)) {
        return;
    }
    auto curve = std::make_unique<CFileCurve>();
    for (const CFileLine& segment : segments) {
        curve->segments.AddTail(segment);
    }
    curve->extra = static_cast<std::int32_t>(colour);
    records_.push_back(std::move(curve));
}

void DrawingCollector::AddPoint(SDPoint point, std::uint32_t colour) {
    if (!Accept(point) || !Reserve(kRecordCost)) {
        return;
    }
    auto record = std::make_unique<CFilePoint>();
    record->x = point.x;
    record->y = point.y;
    record->value = static_cast<std::int32_t>(colour);
    records_.push_back(std::move(record));
}

void DrawingCollector::AddBitmap(std::unique_ptr<CFileDib> bitmap) {
    if (bitmap != nullptr && !Failed()) {
        records_.push_back(std::move(bitmap));
    }
}

void DrawingCollector::LeaveOut(std::string description) {
    ++leftOutCount_;
    const auto named = std::find_if(leftOut_.begin(), leftOut_.end(),
                                    [&](const LeftOutName& name) { return name.description == description; });
    if (named != leftOut_.end()) {
        ++named->times;
    } else if (leftOut_.size() < kMaxNamedLeftOut) {
        leftOut_.push_back({std::move(description), 1});
    }
}

std::vector<std::string> DrawingCollector::LeftOutNames() const {
    std::vector<std::string> names;
    names.reserve(leftOut_.size());
    for (const LeftOutName& name : leftOut_) {
        names.push_back(name.times == 1 ? name.description
                                        : name.description + " (" + std::to_string(name.times) + " times)");
    }
    return names;
}

std::size_t DrawingCollector::UnnamedLeftOutCount() const {
    std::size_t named = 0;
    for (const LeftOutName& name : leftOut_) {
        named += name.times;
    }
    return leftOutCount_ - named;
}

bool DrawingCollector::Fail(std::string reason) {
    if (failure_.empty()) {
        failure_ = reason.empty() ? std::string("unreadable file") : std::move(reason);
    }
    current_.clear();
    return false;
}

bool DrawingCollector::RefusePicture(const PictureRefusal& refusal) {
    if (!Failed()) {
        pictureRefusal_ = refusal;
    }
    return Fail(RefusalReason(refusal));
}

bool DrawingCollector::DrewNothing() const {
    for (const std::unique_ptr<CFileDraw>& record : records_) {
        if (record->type != CFileDraw::kCurve) {
            return false;
        }
        for (const CFileLine& segment : static_cast<const CFileCurve&>(*record).segments) {
            if (HasLength(segment)) {
                return false;
            }
        }
    }
    return true;
}

Extent DrawingCollector::DrawnExtent() const {
    Extent extent;
    for (const std::unique_ptr<CFileDraw>& record : records_) {
        if (record->type == CFileDraw::kPoint) {
            const auto& point = static_cast<const CFilePoint&>(*record);
            extent.Add(SDPoint{point.x, point.y});
        } else if (record->type == CFileDraw::kCurve) {
            for (const CFileLine& segment : static_cast<const CFileCurve&>(*record).segments) {
                extent.Add(segment);
            }
        }
    }
    return extent;
}

std::vector<std::unique_ptr<CFileDraw>> DrawingCollector::TakeRecords() {
    if (Failed()) {
        records_.clear();
    }
    return std::move(records_);
}

}  // namespace filebridge
