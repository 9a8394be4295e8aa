// The start's question about the drawing kept from the run before, and what each answer does.
#include "KeptDrawingOffer.h"

#include "CadMgr.h"
#include "LanguageTexts.h"
#include "ShellContext.h"

namespace {

std::string QuestionText(const KeptDrawing::Offer& offer) {
    if (offer.document.empty()) {
        return GetLangText("DocMsg", "KeptUnnamed");
    }
    return FillMarks(GetLangText("DocMsg", "Kept"), {offer.document.string()});
}

}  // namespace

void OfferKeptDrawing(ShellContext& shell, const KeptDrawing::Offer& offer) {
    const int answer =
        shell.View().ShowMessageBox(QuestionText(offer), "", platform::kYesNo | platform::kIconQuestion);
    if (answer == platform::kResultNo) {
        KeptDrawing::LetGo();
        return;
    }
    if (answer != platform::kResultYes ||
        !KeptDrawing::Open(shell.Document(), shell.History(), offer, shell.View())) {
        return;
    }
    shell.Manager().ZoomToPage();
    shell.OnDataChanged();
    shell.OnUpdateFrameTitle();
}
