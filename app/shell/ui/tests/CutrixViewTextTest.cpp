// The view's text tool and double-click editing, with the text dialog driven by control id: Cancel
// changes nothing, a text lands at the click, and an edit rebuilds the glyphs as one undoable change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "CadMgr.h"
#include "CadText.h"
#include "CutrixDoc.h"
#include "CutrixView.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "LanguageTexts.h"
#include "Letterforge.h"
#include "ProgramFolder.h"
#include "RecordingMessageSink.h"
#include "SettingsGlobals.h"
#include "TestFontConfig.h"
#include "TextDlg.h"
#include "TextEngineMessages.h"
#include "UndoStore.h"
#include "WidgetTestApplication.h"
#include "WindowMessage.h"

namespace {

using dialogkit::Find;
using letterforge::CTextDlg;

// Runs the drive on the text dialog as soon as its loop starts.
void WhenDialogOpens(std::function<void(QWidget&)> drive) {
    QTimer::singleShot(0, [drive = std::move(drive)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        drive(*modal);
    });
}

void TypeAndConfirm(QWidget& dialog, const QString& text, const QString& height = {}) {
    Find<QPlainTextEdit>(dialog, CTextDlg::kTextEdit)->setPlainText(text);
    if (!height.isEmpty()) {
        Find<QLineEdit>(dialog, CTextDlg::kHeightEdit)->setText(height);
    }
    Find<QPushButton>(dialog, CTextDlg::kOkButton)->click();
}

class CutrixViewTextTest : public platform::WidgetTest {
  protected:
    static void SetUpTestSuite() { platform::testing::UseTestFontConfig(); }
    CutrixViewTextTest() {
        dialogkit::SetMessageSink(&messages);  // the missing big font is told here, not in a box
        LanguageIndex = kLanguageEnglish;
        manager->textParam.trueTypeFont = "DejaVu Sans";
        view.resize(401, 301);
        view.grab();  // the first paint makes the view the owner
        history.Start(doc);
        view.KeepUndoHistory(history, doc);
    }
    ~CutrixViewTextTest() override { dialogkit::SetMessageSink(nullptr); }

    void Mouse(QEvent::Type type, QPoint at) {
        QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
    void Click(QPoint at) {
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at);
    }
    void Hover(QPoint at) {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), view.mapToGlobal(QPointF(at)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
    void DoubleClick(QPoint at) {
        Click(at);
        Mouse(QEvent::MouseButtonDblClick, at);
        Mouse(QEvent::MouseButtonRelease, at);
    }
    SDPoint MmAt(QPoint at) {
        const platform::Point logical = manager->GetPreparedDC().DPtoLP(platform::Point{at.x(), at.y()});
        return {logical.x * 0.001, logical.y * 0.001};
    }
    QPoint PixelAt(SDPoint mm) {
        const platform::Point p = manager->GetPreparedDC().LPtoDP(
            platform::Point{static_cast<int>(mm.x * 1000), static_cast<int>(mm.y * 1000)});
        return {p.x, p.y};
    }
    CCadText* OnlyText() {
        if (manager->elementList.GetCount() != 1) {
            return nullptr;
        }
        return dynamic_cast<CCadText*>(manager->elementList.head->next->value);
    }
    // Places "AB" with the text tool at the click.
    CCadText* PlaceAB(QPoint at) {
        manager->toolMode = CCadMgr::kTextTool;
        WhenDialogOpens([](QWidget& dialog) { TypeAndConfirm(dialog, "AB"); });
        Click(at);
        return OnlyText();
    }
    // Places "AB" with the text tool as a real window does: the modal text dialog takes the click's
    // release, which never reaches the view.
    CCadText* PlaceABWhoseReleaseTheDialogTakes(QPoint at, const QString& height = {}) {
        manager->toolMode = CCadMgr::kTextTool;
        WhenDialogOpens([height](QWidget& dialog) { TypeAndConfirm(dialog, "AB", height); });
        Mouse(QEvent::MouseButtonPress, at);
        return OnlyText();
    }
    // The box of the text the engine builds for the parameters, laid out afresh.
    CCadRect EngineBox(const CTextParam& params) {
        CCadText fresh;
        fresh.textParam = params;
        manager->RebuildTextCurves(&fresh);
        fresh.CalRect();
        return fresh.rect;
    }
    static int GlyphCount(const CTextParam& params) {
        CDbList<CFileCurve*> glyphs;
        _text_create(nullptr, params.text, 0, params.trueTypeFont, params.height, params.charSpace,
                     params.lineSpace, params.widthPercent * 0.01, &glyphs);
        const int count = glyphs.GetCount();
        for (auto* node = glyphs.head->next; node != glyphs.head; node = node->next) {
            delete node->value;
        }
        return count;
    }

    platform::RecordingMessageSink messages;
    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    CCutrixView view{*manager};
    CCutrixDoc doc{*manager};
    UndoHistory history;
};

TEST_F(CutrixViewTextTest, CancelLeavesTheDrawingAndTheParametersOfNewTexts) {
    manager->toolMode = CCadMgr::kTextTool;
    const CTextParam before = manager->textParam;
    WhenDialogOpens([](QWidget& dialog) {
        Find<QPlainTextEdit>(dialog, CTextDlg::kTextEdit)->setPlainText("changed");
        Find<QPushButton>(dialog, dialogkit::kCancelButton)->click();
    });
    Click({100, 100});
    EXPECT_TRUE(manager->elementList.IsEmpty());
    EXPECT_EQ(manager->textParam, before);
}

TEST_F(CutrixViewTextTest, SpacesOnlyAddNothingAndReturnToSelect) {
    manager->toolMode = CCadMgr::kTextTool;
    WhenDialogOpens([](QWidget& dialog) { TypeAndConfirm(dialog, "   "); });
    Click({100, 100});
    EXPECT_TRUE(manager->elementList.IsEmpty());
    EXPECT_EQ(manager->toolMode, CCadMgr::kSelectTool);
}

TEST_F(CutrixViewTextTest, TextLandsAtTheClickAndBecomesTheDefault) {
    const QPoint at(150, 120);
    CCadText* text = PlaceAB(at);
    ASSERT_NE(text, nullptr);
    const SDPoint click = MmAt(at);
    EXPECT_NEAR(text->rect.x1, click.x, 1e-9);
    EXPECT_NEAR(text->rect.y1, click.y, 1e-9);
    EXPECT_EQ(text->textParam.text, "AB");
    EXPECT_EQ(manager->textParam.text, "AB");
    EXPECT_EQ(manager->toolMode, CCadMgr::kSelectTool);
    EXPECT_TRUE(manager->IsSelected(text));
}

TEST_F(CutrixViewTextTest, DoubleClickEditRebuildsTheGlyphsMarksModifiedAndUndoes) {
    CCadText* text = PlaceAB({150, 120});
    ASSERT_NE(text, nullptr);
    const QPoint onText = PixelAt({(text->rect.x1 + text->rect.x2) / 2, (text->rect.y1 + text->rect.y2) / 2});
    Click(onText);  // the first click of the double click belongs to the select tool
    QApplication::processEvents();
    const int stepsBefore = history.Count();
    WhenDialogOpens([](QWidget& dialog) { TypeAndConfirm(dialog, "ABC", "20"); });
    Mouse(QEvent::MouseButtonDblClick, onText);
    Mouse(QEvent::MouseButtonRelease, onText);
    QApplication::processEvents();
    text = OnlyText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textParam.text, "ABC");
    EXPECT_EQ(text->textParam.height, 20.0);
    EXPECT_EQ(text->children.GetCount(), GlyphCount(text->textParam));
    EXPECT_EQ(manager->textParam.text, "ABC");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(history.Count(), stepsBefore + 1);
    ASSERT_TRUE(history.Undo(doc));
    text = OnlyText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textParam.text, "AB");
}

// The view waited for the release of the click that opened the text dialog, and took the release of the
// next drag for it: the manager kept its button down, the rotation ghost followed the pointer and
// nothing turned.
TEST_F(CutrixViewTextTest, ReleaseTheTextDialogTookLeftTheNextDragsRotationGhostFollowingThePointer) {
    CCadText* text = PlaceABWhoseReleaseTheDialogTakes({150, 120}, "100");
    ASSERT_NE(text, nullptr);
    const CCadRect before = text->rect;
    ASSERT_GT(std::abs((before.x2 - before.x1) - (before.y2 - before.y1)), 5.0) << "a turn must show";
    manager->SetToolMode(CCadMgr::kRotateTool);
    const QPoint centre = PixelAt({(before.x1 + before.x2) / 2, (before.y1 + before.y2) / 2});
    const QPoint start = centre + QPoint(80, 0);
    const QPoint quarter = centre + QPoint(0, -80);
    Hover(start);
    Mouse(QEvent::MouseButtonPress, start);
    Mouse(QEvent::MouseMove, centre + QPoint(60, -60));
    Mouse(QEvent::MouseMove, quarter);
    Mouse(QEvent::MouseButtonRelease, quarter);
    EXPECT_EQ(manager->buttonDown, 0u);
    // A quarter turn, to the pixel the centre is rounded to, swaps the box's sides.
    EXPECT_NEAR(text->rect.x2 - text->rect.x1, before.y2 - before.y1, 2.0) << "the text did not turn";
    EXPECT_NEAR(text->rect.y2 - text->rect.y1, before.x2 - before.x1, 2.0);
    const QImage shown = view.Picture().copy();
    Hover(centre + QPoint(-70, 30));
    EXPECT_TRUE(shown == view.Picture()) << "a preview follows the pointer with no button held";
}

// In a real window the first click of a double click on a new, small text lands on a handle of its
// selection frame; the edit must keep the text the size the engine makes it.
TEST_F(CutrixViewTextTest, DoubleClickOnAHandleOfANewTextEditsItAtTheEnginesSize) {
    CCadText* text = PlaceABWhoseReleaseTheDialogTakes({150, 120});
    ASSERT_NE(text, nullptr);
    const QPoint corner = PixelAt({text->rect.x2, text->rect.y2});
    const QPoint onHandle = corner + QPoint(-2, 2);
    Hover(onHandle);
    ASSERT_NE(manager->toolMode, CCadMgr::kSelectTool) << "no handle under the pointer";
    Click(onHandle);
    WhenDialogOpens([](QWidget& dialog) { TypeAndConfirm(dialog, "ABC", "20"); });
    Mouse(QEvent::MouseButtonDblClick, onHandle);  // its release goes to the dialog
    QApplication::processEvents();
    text = OnlyText();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->textParam.height, 20.0);
    const CCadRect engine = EngineBox(text->textParam);
    EXPECT_NEAR(text->rect.x2 - text->rect.x1, engine.x2 - engine.x1, 1e-6);
    EXPECT_NEAR(text->rect.y2 - text->rect.y1, engine.y2 - engine.y1, 1e-6);
    EXPECT_EQ(manager->buttonDown, 0u);
}

TEST_F(CutrixViewTextTest, SerialTextShowsItsCurrentNumberAfterApplyOkAndAnEdit) {
    manager->textParam.varTextOn = 1;
    manager->textParam.varKind = 1;
    manager->textParam.snCurrent = "0007";
    manager->toolMode = CCadMgr::kTextTool;
    WhenDialogOpens([](QWidget& dialog) {
        for (int apply = 0; apply < 3; ++apply) {
            Find<QPushButton>(dialog, CTextDlg::kApplyButton)->click();
        }
        Find<QPushButton>(dialog, CTextDlg::kOkButton)->click();
    });
    Click({150, 120});
    CCadText* text = OnlyText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textParam.text, "0007");
    const QPoint onText = PixelAt({(text->rect.x1 + text->rect.x2) / 2, (text->rect.y1 + text->rect.y2) / 2});
    WhenDialogOpens([](QWidget& dialog) { Find<QPushButton>(dialog, CTextDlg::kOkButton)->click(); });
    DoubleClick(onText);
    text = OnlyText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textParam.snCurrent, "0007");
    EXPECT_EQ(text->textParam.text, "0007");
    EXPECT_EQ(text->children.GetCount(), GlyphCount(text->textParam));
}

// A fresh program folder holds the shipped fonts, the big font among them: the text tool opens its
// dialog with no notice before it.
TEST_F(CutrixViewTextTest, FreshProgramFolderOpensTheTextDialogWithoutANotice) {
    manager->toolMode = CCadMgr::kTextTool;
    WhenDialogOpens([](QWidget& dialog) { Find<QPushButton>(dialog, dialogkit::kCancelButton)->click(); });
    Click({100, 100});
    EXPECT_TRUE(messages.Shown().empty());
}

// With the fonts folder emptied, an SHX text added nothing and said nothing: the program gave the text
// engine no sink for its messages. Now the notice comes at the dialog and the reason at the placing.
TEST_F(CutrixViewTextTest, ShxTextWithoutItsFontSaysWhyAndAddsNothing) {
    std::filesystem::remove_all(platform::ProgramFolder() / "fonts");
    WriteDefaultTexts();
    TextEngineMessageSink engineMessages(&view);
    letterforge::SetMessageSink(&engineMessages);
    manager->textParam.fontKind = 1;
    manager->textParam.shxFont = "FS.SHX";
    manager->toolMode = CCadMgr::kTextTool;
    WhenDialogOpens([](QWidget& dialog) { TypeAndConfirm(dialog, "AB"); });
    Click({100, 100});
    letterforge::SetMessageSink(nullptr);
    EXPECT_TRUE(manager->elementList.IsEmpty());
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[0].text, "Not find shx font file BIG.SHX!");
    EXPECT_EQ(messages.Shown()[1].text, "SHX font file not found!");
}

// A text made on a worker (a variable text before output) cannot wait for the user: its message is
// shown on the interface thread when the loop runs, in the interface language.
TEST_F(CutrixViewTextTest, EngineMessageFromAWorkerIsShownOnTheInterfaceThread) {
    LanguageIndex = 0;
    WriteDefaultTexts();
    TextEngineMessageSink engineMessages(&view);
    std::thread([&engineMessages] {
        EXPECT_EQ(engineMessages.ShowMessageBox(letterforge::kShxFontMissingMessage, "", platform::kOk),
                  platform::kResultOk);
    }).join();
    EXPECT_TRUE(messages.Shown().empty());
    QApplication::processEvents();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "SHX文件没有发现！");
}

}  // namespace
