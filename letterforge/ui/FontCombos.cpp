// Filling the font lists.
#include "FontCombos.h"

#include "DialogMessages.h"
#include "DialogTexts.h"
#include "FontFamilies.h"
#include "LetterforgeIcons.h"
#include "ShxFontList.h"
#include "TextEdit.h"
#include "TextEntryRules.h"

namespace letterforge {
namespace {

// The face the SHX names are written in; fontconfig stands in its nearest match where it is missing.
constexpr const char* kShxNameFace = "Tahoma";

QFont PixelFont(const QString& family, int pixelHeight) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Fontconfig reads its font folders once per process and never sees a font installed later, so the
// families cannot change while the program runs: they are listed at the first filling only, which spares
// every later opening of the dialog a walk over all the machine's fonts.
const std::vector<platform::FontFamily>& MachineFontFamilies() {
    static const std::vector<platform::FontFamily> families = platform::ListFontFamilies();
    return families;
}

}  // namespace

QFont CTrueTypeFontCombo::ItemFont(const QString& name) const {
    return PixelFont(name, ItemFontHeight());
}

void CTrueTypeFontCombo::Fill() {
    const QIcon mark = TrueTypeFontIcon();
    const std::vector<platform::FontFamily>& families = MachineFontFamilies();
    std::vector<Entry> entries;
    entries.reserve(families.size());
    for (const platform::FontFamily& family : families) {
        entries.push_back({family.trueType ? mark : QIcon(), QString::fromStdString(family.name),
                           QVariant(family.trueType)});
    }
    ReplaceEntries(entries);
}

QIcon CTrueTypeFontCombo::IconOfUnlisted(const QString&) const {
    return {};
}

QFont CShxFontCombo::ItemFont(const QString&) const {
    return PixelFont(kShxNameFace, ItemFontHeight());
}

void CShxFontCombo::Fill() {
    const std::vector<std::string> names = ListShxFonts();
    if (IsBigShxFontMissing(names)) {
        dialogkit::ShowDialogMessage(window(), DialogWordText(DialogWord::kBigFontMissing, DialogLanguage));
    }
    std::vector<Entry> entries;
    entries.reserve(names.size());
    for (const std::string& name : names) {
        entries.push_back({ShxFontIcon(IsDoubleByteShxFont(name)), QString::fromStdString(name), {}});
    }
    ReplaceEntries(entries);
}

QIcon CShxFontCombo::IconOfUnlisted(const QString& name) const {
    return ShxFontIcon(IsDoubleByteShxFont(name.toStdString()));
}

}  // namespace letterforge
