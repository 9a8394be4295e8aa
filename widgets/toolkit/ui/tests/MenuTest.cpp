#include "GlyphMenu.h"
#include "MenuXP.h"
#include "ToolBarEx.h"
#include "WidgetTestApplication.h"
#include "WidgetCanvas.h"
#include "HlsColor.h"
#include "TextLookup.h"
#include "WindowMessage.h"

#include <QMainWindow>
#include <QStyleOptionMenuItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MenuTest : public platform::WidgetTest {};

std::vector<std::uint8_t> EditMenuTemplate() {
    MenuTemplateItem copy{0, 0xE122, "&Copy\tCtrl+C", {}};
    MenuTemplateItem special{0, 0xE125, "Paste &Special", {}};
    MenuTemplateItem separator{0, 0, "", {}};
    MenuTemplateItem more{kMenuPopup, 0, "&More", {MenuTemplateItem{0, 0xE130, "&Undo", {}}}};
    return EncodeMenuTemplate({copy, special, separator, more});
}

std::string FakeMenuTexts(std::string_view key) { return key == "MU12" ? "&Open...\tCtrl+O" : ""; }

// What the menu hands its style when it asks an item's size.
QStyleOptionMenuItem SizeRequest(const QMenu& menu, const QString& text) {
    QStyleOptionMenuItem request;
    request.text = text;
    request.font = menu.font();
    request.menuItemType = text.isEmpty() ? QStyleOptionMenuItem::Separator : QStyleOptionMenuItem::Normal;
    return request;
}

QSize ToQSize(platform::Size size) {
    return {size.width, size.height};
}

}  // namespace

TEST_F(MenuTest, GlyphMenuLoadsItsTemplateAndAnswersShortcuts) {
    GlyphMenu menu;
    ASSERT_TRUE(menu.LoadMenu(EditMenuTemplate()));
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(platform::CommandId(*menu.actions()[1]), 0xE125);
    EXPECT_TRUE(menu.actions()[2]->isSeparator());
    EXPECT_TRUE(GlyphMenu::IsGlyphMenu(menu.actions()[3]->menu()));
    EXPECT_EQ(menu.FindShortcut('s'), 0x20001u);
    EXPECT_EQ(menu.FindShortcut('z'), 0u);

    QAction* special = menu.actions()[1];
    int triggered = 0;
    QObject::connect(special, &QAction::triggered, [&triggered] { ++triggered; });
    menu.popup(QPoint(0, 0));
    QTest::keyClick(&menu, Qt::Key_S);
    EXPECT_EQ(triggered, 1);

    std::vector<std::uint8_t> damaged = EditMenuTemplate();
    damaged.resize(damaged.size() - 3);
    EXPECT_FALSE(menu.LoadMenu(damaged));
    EXPECT_EQ(menu.actions().size(), 4);
}

TEST_F(MenuTest, GlyphMenuItemsTakeTheGlyphArithmeticsHeight) {
    GlyphMenu menu;
    QAction* rotate = menu.AppendMenu("&Rotate\tCtrl+R", 0x8101);
    QAction* separator = menu.AppendMenu({}, 0);
    menu.AppendMenu("&Mirror", 0x8102);  // a separator at the end would be collapsed
    const int labelWidth = QFontMetrics(menu.font())
                               .boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, "&Rotate")
                               .width();
    const GlyphMenuMetrics classic;
    const QSize item = ToQSize(MeasureGlyphItem(classic, labelWidth));
    EXPECT_EQ(menu.MeasureItem(SizeRequest(menu, "&Rotate\tCtrl+R")), item);
    EXPECT_EQ(menu.MeasureItem(SizeRequest(menu, {})), ToQSize(MeasureGlyphSeparator(classic)));
    // The menu lays its items out by the measure; the platform style paints them, so none is narrower
    // than that style needs.
    EXPECT_EQ(menu.actionGeometry(rotate).height(), item.height());
    EXPECT_GE(menu.actionGeometry(rotate).width(), item.width());
    EXPECT_EQ(menu.actionGeometry(separator).height(), MeasureGlyphSeparator(classic).height);
}

TEST_F(MenuTest, XPItemsTakeTheSizeTheirItemDataGives) {
    QMainWindow frame;
    CMenuXP::SetHooked(frame, true);
    QMenu menu;
    QAction* cut = menu.addAction("&Cut\tCtrl+X");
    QAction* separator = menu.addSeparator();
    menu.addAction("Paste &Special");
    EXPECT_FALSE(CMenuXP::OnMeasureItem(&menu, SizeRequest(menu, "&Cut\tCtrl+X")));

    CMenuXP::OnInitMenuPopup(&frame, &menu, true, FakeMenuTexts);
    const QSize item = ToQSize(MeasureMenuXPItem(CMenuXP::ItemData(&menu, 0)));
    ASSERT_GT(item.height(), 0);
    EXPECT_EQ(CMenuXP::OnMeasureItem(&menu, SizeRequest(menu, "&Cut\tCtrl+X")), item);
    EXPECT_EQ(CMenuXP::OnMeasureItem(&menu, SizeRequest(menu, "Paste &Special")), item);
    EXPECT_FALSE(CMenuXP::OnMeasureItem(&menu, SizeRequest(menu, {})));
    EXPECT_EQ(menu.actionGeometry(cut).height(), item.height());
    // A separator has no item data; the base style keeps it visible.
    EXPECT_GT(menu.actionGeometry(separator).height(), 0);
}

TEST_F(MenuTest, XPPreparationTranslatesLanguageKeysOnlyWhenHooked) {
    QMainWindow frame;
    QMenu menu;
    QAction* open = menu.addAction("MU12");
    QAction* plain = menu.addAction("Mute\tM");
    CMenuXP::OnInitMenuPopup(&frame, &menu, CMenuXP::IsHooked(&frame), FakeMenuTexts);
    EXPECT_EQ(open->text(), "MU12");
    EXPECT_FALSE(CMenuXP::IsOwnerDrawn(&menu));
    EXPECT_EQ(CMenuXP::OnMenuChar(&menu, 'o'), 0u);

    CMenuXP::SetHooked(frame, true);
    CMenuXP::OnInitMenuPopup(&frame, &menu, CMenuXP::IsHooked(&frame), FakeMenuTexts);
    EXPECT_EQ(open->text(), "&Open...\tCtrl+O");
    EXPECT_EQ(plain->text(), "Mute\tM");
    EXPECT_TRUE(CMenuXP::IsOwnerDrawn(&menu));
    EXPECT_EQ(CMenuXP::OnMenuChar(&menu, 'O'), 0x20000u);
    EXPECT_EQ(CMenuXP::OnMenuChar(&menu, 'm'), 0u);
    EXPECT_NE(CMenuXP::ItemData(&menu, 0) & 0xFF, 0u);
}

// Without a lookup of its own, a popup takes its texts from what the program handed the toolkit at
// start-up; a key that lookup lacks (or, before the hand-over, any key) keeps showing the key.
TEST_F(MenuTest, XPPreparationTakesTheProgramsTextsHandedOverAtStartUp) {
    QMainWindow frame;
    CMenuXP::SetHooked(frame, true);
    QMenu before;
    QAction* unhandled = before.addAction("MU12");
    CMenuXP::OnInitMenuPopup(&frame, &before, true);
    EXPECT_EQ(unhandled->text(), "MU12");

    widgets::SetTextLookup([](const std::string& section, const std::string& key) {
        return section == "Menu" ? FakeMenuTexts(key) : std::string("wrong section");
    });
    QMenu after;
    QAction* open = after.addAction("MU12");
    QAction* unknown = after.addAction("MU99");
    CMenuXP::OnInitMenuPopup(&frame, &after, true);
    widgets::SetTextLookup({});
    EXPECT_EQ(open->text(), "&Open...\tCtrl+O");
    EXPECT_EQ(unknown->text(), "MU99");
}

TEST_F(MenuTest, XPItemsPaintTheStripAndTheSelectionBox) {
    QMainWindow frame;
    CMenuXP::SetHooked(frame, true);
    QMenu menu;
    menu.addAction("&Cut");
    CMenuXP::OnInitMenuPopup(&frame, &menu, true, FakeMenuTexts);
    const platform::ColorRef face = ui::ToColorRef(menu.palette().color(QPalette::Button));
    const platform::ColorRef highlight = ui::ToColorRef(menu.palette().color(QPalette::Highlight));
    const QImage plain = CMenuXP::OnDrawItem(&menu, 0, QSize(120, 20), false);
    EXPECT_EQ(plain.pixel(2, 2), ui::ToQColor(AdjustHLS(face, 20, 0)).rgb());
    EXPECT_EQ(plain.pixel(118, 2), ui::ToQColor(AdjustHLS(face, 75, 0)).rgb());
    const QImage selected = CMenuXP::OnDrawItem(&menu, 0, QSize(120, 20), true);
    EXPECT_EQ(selected.pixel(0, 0), ui::ToQColor(highlight).rgb());
    EXPECT_EQ(selected.pixel(118, 2), ui::ToQColor(AdjustHLS(highlight, 70, -57)).rgb());
}
