// The start's question about the drawings kept from runs that ended, and what each answer does.
#include "KeptDrawingOffer.h"

#include <ctime>

#include "CadMgr.h"
#include "LanguageTexts.h"
#include "ShellContext.h"

namespace {

// "2026-12-17 21:04:33": the same in every language, and unmistakable.
std::string LocalTime(std::time_t when) {
    std::tm local{};
    char text[32] = {};
    if (::localtime_r(&when, &local) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) {
        return "?";
    }
    return text;
}

}  // namespace

std::string KeptDrawingQuestion(const KeptDrawing::Offer& offer) {
    const std::string when = LocalTime(offer.when);
    if (offer.document.empty()) {
        return FillMarks(GetLangText("DocMsg", "KeptUnnamed"), {when});
    }
    return FillMarks(GetLangText("DocMsg", "Kept"), {offer.document.string(), when});
}

void OfferKeptDrawings(ShellContext& shell, const std::vector<KeptDrawing::Offer>& offers) {
    for (const KeptDrawing::Offer& offer : offers) {
        const int answer = shell.View().ShowMessageBox(KeptDrawingQuestion(offer), "",
                                                       platform::kYesNo | platform::kIconQuestion);
        if (answer == platform::kResultNo) {
            KeptDrawing::LetGo(offer);
            continue;
        }
        if (answer != platform::kResultYes) {
            return;
        }
        if (KeptDrawing::Open(shell.Document(), shell.History(), offer, shell.View())) {
            shell.Manager().ZoomToPage();
            shell.OnDataChanged();
            shell.OnUpdateFrameTitle();
            return;
        }
    }
}
