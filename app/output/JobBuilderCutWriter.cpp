// The cut writer: one prepared curve of a Cut or Pen layer as a travel move and cut lines, with the
// small-circle speed limit, kerf compensation and the seal.
#include <atomic>
#include <memory>

#include "JobBuilder.h"
#include "MotionlinkJob.h"
#include "OutputSteps.h"
#include "Pathsmith.h"

using joboutput::Ok;

namespace {

// Kerf widths below this are not compensated.
constexpr double kLowestSewWidthMm = 0.01;
constexpr double kResizeUnitsPerMm = 1000.0;

// One job is written at a time (the drawing is lent to one worker); atomic all the same, as the
// interface thread reads it once the worker has ended.
std::atomic<int> kerfNotWorkedOut{0};
std::atomic<int> kerfResizedNotWorkedOut{0};
std::atomic<int> kerfResizedCrossing{0};
std::atomic<int> kerfResizedTooSmall{0};

// The curve's segments as the offset engine takes them.
CDbList<CLineEx> OffsetSegments(const CCadCurve& curve) {
    CDbList<CLineEx> segments;
    for (auto* node = curve.pathList.head->next; node != curve.pathList.head; node = node->next) {
        const CFileLine& segment = node->value;
        CLineEx line(segment.start, segment.end, segment.ctrl1, segment.ctrl2);
        line.type = segment.IsBezier() ? CLineEx::kBezier : CLineEx::kLine;
        segments.AddTail(line);
    }
    return segments;
}

// Counts a curve cut resized by why its offset gave no contour: the engine tells a contour it could
// not work out apart; of the rest, a crossing curve has none, and any other has vanished at the width.
void CountResized(const CCadCurve& curve, short offsetStatus) {
    if (offsetStatus == kOffsetNotWorkedOut) {
        ++kerfResizedNotWorkedOut;
        return;
    }
    CDbList<CLineEx> segments = OffsetSegments(curve);
    if (Zint_IsSelfCross(&segments) == 0) {
        ++kerfResizedCrossing;
    } else {
        ++kerfResizedTooSmall;
    }
}

bool SameRect(const CCadRect& a, const CCadRect& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// Writes every contour and destroys them all, also those after a failure.
bool WriteContours(ElementList& contours, std::int32_t* stateA, std::int32_t* stateB) {
    bool written = true;
    for (auto* node = contours.head->next; node != contours.head; node = node->next) {
        std::unique_ptr<CCadCurve> contour(static_cast<CCadCurve*>(node->value));
        if (written && contour->pathList.IsEmpty() == 0) {
            contour->CalRect();
            written = CJobBuilder::WriteCutCurve(contour.get(), stateA, stateB, 0) != 0;
        }
    }
    contours.RemoveAll();
    return written;
}

}  // namespace

int CJobBuilder::WriteCutCurve(const CCadCurve* curve, std::int32_t* stateA, std::int32_t* stateB,
                               int sewAllowed) {
    const auto* layer = static_cast<const CCadVectorLayer*>(curve->layer);
    const LayerCommonParams& common = layer->commonParams;
    const VectorLayerParams& params = layer->vectorParams;
    const bool closed = curve->closed != 0;
    const bool cutMode = params.COM_WorkType == VectorLayerParams::kCut;

    const std::optional<double> limit =
        joboutput::SpeedLimitFor(curve->rect, closed, common.COM_SpeedDefault, common.COM_Speed);
    if (limit && !joboutput::WriteSpeedLimit(*limit)) {
        return 0;
    }
    auto restoreSpeed = [&] { return !limit || Ok(Zint_wSetEngVel(common.COM_Speed)); };

    std::unique_ptr<CCadCurve> resized;
    if (sewAllowed == 1 && params.Cut_EnSew != 0 && cutMode) {
        const bool offsetFirst = closed && params.Cut_SewWidth >= kLowestSewWidthMm;
        short offsetStatus = 0;
        if (offsetFirst) {
            ElementList contours;
            offsetStatus =
                SewOffsetCurve(curve, contours, params.Cut_SewWidth, params.Cut_SewDir == 1 ? 0 : 1);
            if (contours.IsEmpty() == 0) {
                return joboutput::Result(WriteContours(contours, stateA, stateB) && restoreSpeed());
            }
        }
        if (!closed || offsetFirst) {
            // The kerf moves the path itself: a resized copy is cut in its place. For a closed curve
            // whose offset gave no contour that is only near the kerf; where the resize cannot change
            // the curve at all, it would be cut a kerf's width off its size.
            resized = std::make_unique<CCadCurve>();
            resized->CopyFrom(curve, 0.0, 0.0);
            resized->ResizeAboutCenter(params.Cut_SewDir, params.Cut_SewWidth * kResizeUnitsPerMm);
            if (offsetFirst && SameRect(resized->rect, curve->rect)) {
                ++kerfNotWorkedOut;
                return joboutput::Result(restoreSpeed());
            }
            if (offsetFirst) {
                CountResized(*curve, offsetStatus);
            }
        }
    }

    const joboutput::PenAxis pen = joboutput::PenAxis::Of(common);
    const CDbList<CFileLine>& segments = resized != nullptr ? resized->pathList : curve->pathList;
    if (segments.IsEmpty() == 0) {
        if (!joboutput::MoveTo(segments.head->next->value.start, stateA, stateB) || !pen.Down()) {
            return 0;
        }
        for (auto* node = segments.head->next; node != segments.head; node = node->next) {
            if (!joboutput::LineTo(node->value.end, stateA, stateB)) {
                return 0;
            }
        }
    }
    if (params.Cut_Close > 0.0 && closed && cutMode &&
        !joboutput::WriteSeal(segments, params.Cut_Close, stateA, stateB)) {
        return 0;
    }
    return joboutput::Result(restoreSpeed() && pen.Up());
}

int CJobBuilder::KerfNotWorkedOut() {
    return kerfNotWorkedOut.load();
}

KerfStandIns CJobBuilder::KerfResized() {
    return {kerfResizedNotWorkedOut.load(), kerfResizedCrossing.load(), kerfResizedTooSmall.load()};
}

void CJobBuilder::StartKerfCount() {
    kerfNotWorkedOut = 0;
    kerfResizedNotWorkedOut = 0;
    kerfResizedCrossing = 0;
    kerfResizedTooSmall = 0;
}

short CJobBuilder::SewOffsetCurve(const CCadCurve* curve, ElementList& outList, double width, int side) {
    CDbList<CLineEx> segments = OffsetSegments(*curve);
    CDbList<CMyCurve*> results;
    const short status = Zint_Offset(&segments, &results, width, side, 0);
    for (auto* node = results.head->next; node != results.head; node = node->next) {
        std::unique_ptr<CMyCurve> result(node->value);
        if (result->segments.IsEmpty() != 0) {
            continue;
        }
        auto contour = std::make_unique<CCadCurve>();
        contour->color = curve->color;
        contour->layer = curve->layer;
        for (auto* line = result->segments.head->next; line != result->segments.head; line = line->next) {
            CFileLine segment;
            segment.type = line->value.type == CLineEx::kBezier ? CFileLine::kBezier : 0;
            segment.start = line->value.p0;
            segment.end = line->value.p1;
            segment.ctrl1 = line->value.p2;
            segment.ctrl2 = line->value.p3;
            contour->pathList.AddTail(segment);
        }
        contour->CalRect();
        outList.AddTail(contour.release());
    }
    return status;
}
