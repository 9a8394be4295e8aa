// The glyph menu: its items from a menu template, its sizes from the glyph arithmetic, its shortcut
// search; the platform style paints the items.
#include "GlyphMenu.h"

#include "WindowMessage.h"

#include <QKeyEvent>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

std::unordered_set<const QMenu*>& Registry() {
    static std::unordered_set<const QMenu*> menus;
    return menus;
}

// The look is the XP one only on that platform class with a theme that is not the classic one.
constexpr int kWindowsXPClass = 7;

bool UsesXPLook() {
    return WindowsClass() == kWindowsXPClass && !IsClassicTheme();
}

// Sizes glyph menus' items by their MeasureItem. The platform style paints them, so an item is never
// narrower than that style paints in; the height is the glyph arithmetic's.
class GlyphMenuStyle : public QProxyStyle {
  public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const QSize platformSize = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const auto* menu = qobject_cast<const GlyphMenu*>(widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuItem || menu == nullptr || item == nullptr)
            return platformSize;
        const QSize measured = menu->MeasureItem(*item);
        return {std::max(measured.width(), platformSize.width()), measured.height()};
    }
};

GlyphMenuStyle& GlyphStyle() {
    static auto* style = new GlyphMenuStyle;
    return *style;
}

}  // namespace

GlyphMenu::GlyphMenu(QWidget* parent) : QMenu(parent) {
    Registry().insert(this);
    setStyle(&GlyphStyle());
}

GlyphMenu::~GlyphMenu() { Registry().erase(this); }

bool GlyphMenu::IsGlyphMenu(const QMenu* menu) { return Registry().contains(menu); }

bool GlyphMenu::LoadMenu(std::span<const std::uint8_t> menuTemplate) {
    const std::optional<std::vector<MenuTemplateItem>> items = ParseMenuTemplate(menuTemplate);
    if (!items) return false;
    clear();
    AddItems(*items);
    loaded_ = true;
    return true;
}

void GlyphMenu::AddItems(const std::vector<MenuTemplateItem>& items) {
    for (const MenuTemplateItem& item : items) {
        const QString text = QString::fromStdString(item.text);
        if (item.IsPopup()) {
            auto* submenu = new GlyphMenu(this);
            submenu->setTitle(text);
            submenu->AddItems(item.children);
            addMenu(submenu);
            continue;
        }
        AppendMenu(text, item.commandId);
    }
}

QAction* GlyphMenu::AppendMenu(const QString& text, int commandId, const QIcon& image) {
    if (commandId == 0 && text.isEmpty()) return addSeparator();
    QAction* action = addAction(image, text);
    platform::SetCommandId(*action, commandId);
    return action;
}

std::uint32_t GlyphMenu::FindShortcut(char32_t character) const {
    std::vector<std::string> texts;
    for (const QAction* action : actions()) texts.push_back(action->text().toStdString());
    return GlyphMenuFindShortcut(texts, character);
}

QSize GlyphMenu::MeasureItem(const QStyleOptionMenuItem& item) const {
    GlyphMenuMetrics metrics;
    metrics.xpLook = UsesXPLook();
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        const platform::Size separator = MeasureGlyphSeparator(metrics);
        return {separator.width, separator.height};
    }
    const QString label = item.text.section(QLatin1Char('\t'), 0, 0);
    const int labelWidth = QFontMetrics(item.font)
                               .boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, label)
                               .width();
    const platform::Size size = MeasureGlyphItem(metrics, labelWidth);
    return {size.width, size.height};
}

void GlyphMenu::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (typed.size() == 1) {
        const std::uint32_t answer = FindShortcut(typed[0].unicode());
        if (answer != 0) {
            QAction* chosen = actions().value(static_cast<qsizetype>(answer & 0xFFFF));
            if (chosen != nullptr && chosen->isEnabled()) {
                if (chosen->menu() == nullptr) {
                    chosen->trigger();
                    close();
                    return;
                }
                setActiveAction(chosen);
            }
        }
    }
    QMenu::keyPressEvent(event);
}
