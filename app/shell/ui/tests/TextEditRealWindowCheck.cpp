// The text real-window test's headless half: the document saved from the real window holds one text,
// "ABC" at height 20, whose glyphs are those the text engine builds for its parameters: as many, in a
// box of the same size. The second document, saved after the rotate command's dialog was cancelled and the
// text dragged a quarter turn with the rotate tool, holds that text stood up: its box's sides swapped.
//
// usage: TextEditRealWindowCheck EDITED.lcx TURNED.lcx   (exit 0 when both documents match)
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "CadMgr.h"
#include "CadText.h"
#include "Letterforge.h"
#include "SavedDocument.h"

namespace {

constexpr double kBoxToleranceMm = 0.001;
// The drag is given in whole pixels about a centre read from the screen: its angle is within a few
// hundredths of a radian of a right angle, which moves no side of the box by half a millimetre.
constexpr double kTurnedToleranceMm = 0.5;

int GlyphCountOf(const CTextParam& params) {
    const bool shx = params.fontKind == CTextParam::kShxFont;
    CDbList<CFileCurve*> glyphs;
    _text_create(nullptr, params.text, shx ? 1 : 0, shx ? params.shxFont : params.trueTypeFont, params.height,
                 params.charSpace, params.lineSpace, params.widthPercent * 0.01, &glyphs);
    const int count = glyphs.GetCount();
    for (auto* node = glyphs.head->next; node != glyphs.head; node = node->next) {
        delete node->value;
    }
    return count;
}

// The box of a text built afresh from the parameters, where the engine lays it out.
CCadRect FreshBox(const CTextParam& params) {
    auto scratch = std::make_unique<CCadMgr>();
    CCadText text;
    text.textParam = params;
    scratch->RebuildTextCurves(&text);
    text.CalRect();
    return text.rect;
}

bool SameSize(const CCadRect& a, const CCadRect& b) {
    return std::abs((a.x2 - a.x1) - (b.x2 - b.x1)) <= kBoxToleranceMm &&
           std::abs((a.y2 - a.y1) - (b.y2 - b.y1)) <= kBoxToleranceMm;
}

// The one element of the drawing when it is a text; null (and said why) otherwise.
const CCadText* OnlyText(const CCadMgr& manager) {
    if (manager.elementList.GetCount() != 1) {
        std::printf("expected one element, found %d\n", manager.elementList.GetCount());
        return nullptr;
    }
    const auto* text = dynamic_cast<const CCadText*>(manager.elementList.head->next->value);
    if (text == nullptr) {
        std::printf("the element is not a text\n");
    }
    return text;
}

bool CheckEdited(const CCadMgr& manager) {
    const CCadText* text = OnlyText(manager);
    if (text == nullptr) {
        return false;
    }
    const CTextParam& params = text->textParam;
    const int glyphs = GlyphCountOf(params);
    const CCadRect fresh = FreshBox(params);
    std::printf("text '%s' height %.3f: %d glyphs (engine %d), box %.4f x %.4f (engine %.4f x %.4f)\n",
                params.text.c_str(), params.height, text->children.GetCount(), glyphs,
                text->rect.x2 - text->rect.x1, text->rect.y2 - text->rect.y1, fresh.x2 - fresh.x1,
                fresh.y2 - fresh.y1);
    return params.text == "ABC" && params.height == 20.0 && glyphs > 0 &&
           text->children.GetCount() == glyphs && SameSize(text->rect, fresh);
}

bool CheckTurned(const CCadMgr& manager) {
    const CCadText* text = OnlyText(manager);
    if (text == nullptr) {
        return false;
    }
    const CCadRect fresh = FreshBox(text->textParam);
    const double width = text->rect.x2 - text->rect.x1;
    const double height = text->rect.y2 - text->rect.y1;
    std::printf("turned text '%s': box %.4f x %.4f (engine, standing up: %.4f x %.4f)\n",
                text->textParam.text.c_str(), width, height, fresh.y2 - fresh.y1, fresh.x2 - fresh.x1);
    return text->textParam.text == "ABC" && std::abs(width - (fresh.y2 - fresh.y1)) <= kTurnedToleranceMm &&
           std::abs(height - (fresh.x2 - fresh.x1)) <= kTurnedToleranceMm;
}

bool Checked(const char* file, const std::function<bool(const CCadMgr&)>& check) {
    const std::unique_ptr<CCadMgr> manager = LoadSavedDocument(file);
    if (manager == nullptr) {
        std::printf("%s cannot be loaded\n", file);
        return false;
    }
    return check(*manager);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: TextEditRealWindowCheck EDITED.lcx TURNED.lcx\n");
        return 2;
    }
    const bool edited = Checked(argv[1], CheckEdited);
    const bool turned = Checked(argv[2], CheckTurned);
    return edited && turned ? 0 : 1;
}
