// CCadMgr: the overlap removal command over the selection.
#include <cstdio>

#include "CadMgr.h"
#include "LanguageTexts.h"

void CCadMgr::DeleteOverlap(double, double, OverlapRemoval::Search search) {
    ReportOverlaps(RemoveOverlaps(search));
}

CCadMgr::OverlapOutcome CCadMgr::RemoveOverlaps(OverlapRemoval::Search search) {
    OverlapOutcome outcome;
    if (selectionList.IsEmpty()) {
        return outcome;
    }
    constexpr double kDefaultTolerance = 0.001;  // mm
    OverlapRemoval removal(*this, overlapWord != 0 ? overlapTolerance : kDefaultTolerance, search);
    outcome.ran = true;
    outcome.count = removal.Run(&outcome.twoPasses);
    return outcome;
}

void CCadMgr::ReportOverlaps(const OverlapOutcome& outcome) {
    if (!outcome.ran) {
        return;
    }
    if (ownerWindow_ != nullptr) {
        char number[24];
        std::snprintf(number, sizeof number, "%ld", static_cast<long>(outcome.count));
        ownerWindow_->ShowMessageBox(GetLangText("CadMgr", "D") + number, "", platform::kOk);
    }
    if (!outcome.twoPasses || outcome.count > 0) {
        NotifyModified();
    }
}
