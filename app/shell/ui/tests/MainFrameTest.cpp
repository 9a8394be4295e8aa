#include "MainFrame.h"

#include <qpa/qwindowsysteminterface.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "Archive.h"
#include "AtomicFile.h"
#include "CadCurve.h"
#include "CadMgr.h"
#include "CommandTable.h"
#include "CutrixView.h"
#include "DataCheckDlg.h"
#include "DialogControls.h"
#include "DrawingLoan.h"
#include "GeometryTestHelpers.h"
#include "ImportDlg.h"
#include "InstanceChannel.h"
#include "LanguageTexts.h"
#include "MainToolBars.h"
#include "MetafileConverter.h"
#include "PlaceImportedData.h"
#include "PropertyBar.h"
#include "RecentFileList.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "ShellTexts.h"
#include "StatusBarXP.h"
#include "TempHome.h"
#include "ToolBarEx.h"
#include "ToolCursors.h"
#include "UndoStore.h"
#include "WidgetTestApplication.h"
#include "WindowMessage.h"

namespace {

constexpr std::uint32_t kSelectAll = 32782;
constexpr std::uint32_t kDelete = 32781;

// Closes each message box the code under test shows, keeping the text of the last.
class MessageBoxCloser {
  public:
    MessageBoxCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                lastShown_ = box->text();
                box->close();
            }
        });
        timer_.start(10);
    }
    const QString& LastShown() const { return lastShown_; }

  private:
    QTimer timer_;
    QString lastShown_;
};

class MainFrameTest : public platform::WidgetTest {
  protected:
    MainFrameTest() {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        CUndoStore::Init();
    }

    std::filesystem::path TestFile(const char* name) const { return cutrix::testing::TempHome() / name; }

    // The square of side `size` at (x, y), closed, added to the manager's drawing.
    static void AddSquare(CCadMgr& manager, double x, double y, double size) {
        auto curve = std::make_unique<CCadCurve>();
        cutrix::testing::AddPolyline(curve->pathList,
                                     {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}, true);
        curve->closed = 1;
        curve->CalRect();
        ASSERT_EQ(manager.AddElement(curve.release()), 1);
    }

    static std::vector<double> ElementLefts(const CCadMgr& manager) {
        std::vector<double> lefts;
        for (auto* node = manager.elementList.head->next; node != manager.elementList.head;
             node = node->next) {
            lefts.push_back(node->value->rect.x1);
        }
        return lefts;
    }

    // A document file of three squares written by a document of its own.
    std::filesystem::path WriteThreeSquares() {
        auto other = std::make_unique<CCadMgr>();
        AddSquare(*other, 0, 0, 10);
        AddSquare(*other, 20, 0, 5);
        AddSquare(*other, 40, 10, 7);
        CCutrixDoc writer(*other);
        const std::filesystem::path file = TestFile("squares.lcx");
        EXPECT_TRUE(writer.SaveDocument(file));
        return file;
    }

    // A DXF file of one line, 50 mm long.
    // A test file of that name holding `bytes`.
    std::filesystem::path WriteTestFile(const char* name, const char* bytes) const {
        const std::filesystem::path file = TestFile(name);
        QFile written(QString::fromStdString(file.string()));
        EXPECT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(bytes);
        return file;
    }
    std::filesystem::path WriteLineDxf() const {
        return WriteTestFile("line.dxf",
                             "0\nSECTION\n2\nENTITIES\n"
                             "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n50.0\n21\n0.0\n"
                             "0\nENDSEC\n0\nEOF\n");
    }

    // The drawing a document file holds, read by a manager of its own.
    static std::unique_ptr<CCadMgr> LoadDocument(const std::filesystem::path& file) {
        auto reader = std::make_unique<CCadMgr>();
        CCutrixDoc doc(*reader);
        platform::NullMessageSink messages;
        EXPECT_EQ(doc.OpenDocument(file, messages), CCutrixDoc::LoadResult::kOpened);
        return reader;
    }

    // Handles what is posted, and what that posts in turn, until nothing is left.
    static void SettleEvents() {
        constexpr int kRounds = 4;
        for (int round = 0; round < kRounds; ++round) {
            QApplication::processEvents();
        }
    }

    // Closes each message box as it opens and keeps its text.
    class MessageTexts {
      public:
        MessageTexts() {
            QObject::connect(&answer_, &QTimer::timeout, [this] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    texts.push_back(box->text().toStdString());
                    box->close();
                }
            });
            answer_.start(10);
        }
        std::vector<std::string> texts;

      private:
        QTimer answer_;
    };

    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    CMainFrame frame{*manager};
};

TEST_F(MainFrameTest, EveryMenuItemOfTheTableSitsInAMenu) {
    frame.RunCommand(32900);  // labelled from the language texts, which the fixture wrote after the frame
    frame.UpdateCommandUi();
    for (const CommandEntry& command : CommandTable()) {
        if (command.popup.empty()) {
            continue;
        }
        SCOPED_TRACE(command.id);
        QAction* action = frame.Action(command.id);
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->text().isEmpty());
        bool inMenu = false;
        for (QObject* holder : action->associatedObjects()) {
            inMenu = inMenu || qobject_cast<QMenu*>(holder) != nullptr;
        }
        EXPECT_TRUE(inMenu);
    }
}

TEST_F(MainFrameTest, RulesFollowTheDrawing) {
    struct Case {
        std::uint32_t id;
        bool enabledWhenEmpty;
        bool enabledWithSelection;
    };
    const Case cases[] = {
        {57600, true, true},    // New
        {32772, false, true},   // Export needs elements
        {57643, false, false},  // Undo before any change
        {32778, false, true},   // Zoom to selection
    };
    frame.UpdateCommandUi();
    for (const Case& c : cases) {
        EXPECT_EQ(frame.Action(c.id)->isEnabled(), c.enabledWhenEmpty) << c.id;
    }
    AddSquare(*manager, 0, 0, 10);
    frame.RunCommand(kSelectAll);
    for (const Case& c : cases) {
        EXPECT_EQ(frame.Action(c.id)->isEnabled(), c.enabledWithSelection) << c.id;
    }
}

TEST_F(MainFrameTest, ToolCommandsSetAndCheckTheToolMode) {
    // Some tools work on the selection and ask for a value first (rotate asks for its angle): give
    // them something selected and dismiss what they ask.
    AddSquare(*manager, 0, 0, 10);
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->close();
        }
    });
    dismiss.start(10);
    for (const CommandEntry& command : CommandTable()) {
        if (command.toolMode == 0 || frame.Action(command.id) == nullptr) {
            continue;
        }
        if (command.enable == EnableRule::kSelection) {
            frame.RunCommand(kSelectAll);
        }
        frame.RunCommand(command.id);
        EXPECT_EQ(manager->toolMode, command.toolMode) << command.id;
        // Rotate sets its tool but its row shows no check.
        EXPECT_EQ(frame.Action(command.id)->isChecked(), command.check != CheckRule::kNone) << command.id;
    }
}

TEST_F(MainFrameTest, DisplaySwitchesFlipAndShowChecked) {
    const std::pair<std::uint32_t, int*> switches[] = {
        {32893, &ShowPathOn}, {32811, &FillDisplayOn}, {40024, &ShowArray}};
    for (const auto& [id, value] : switches) {
        const int before = *value;
        frame.RunCommand(id);
        EXPECT_NE(*value != 0, before != 0) << id;
        EXPECT_EQ(frame.Action(id)->isChecked(), *value != 0) << id;
        frame.RunCommand(id);
        EXPECT_EQ(*value, before) << id;
    }
}

TEST_F(MainFrameTest, ImportPlacesTheDrawingSelected) {
    ASSERT_TRUE(frame.ImportFile(WriteLineDxf()));
    EXPECT_EQ(manager->elementList.count, 1);
    EXPECT_EQ(manager->selectionList.count, 1);
}

// A file of a line and a text gave the line alone and no word about the text.
TEST_F(MainFrameTest, ImportNamesTheTextsItLeavesOutAndDrawsThemWhenAsked) {
    const std::filesystem::path file =
        WriteTestFile("line-and-text.dxf",
                      "0\nSECTION\n2\nENTITIES\n"
                      "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n50.0\n21\n0.0\n"
                      "0\nTEXT\n8\nLETTERS\n10\n0.0\n20\n10.0\n40\n5.0\n1\nCUTRIX\n"
                      "0\nENDSEC\n0\nEOF\n");
    gFileParaSettings.combineLines = 0;
    gFileParaSettings.importDxfText = 0;
    {
        MessageTexts messages;
        ASSERT_TRUE(frame.ImportFile(file));
        EXPECT_EQ(manager->elementList.count, 1);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0].rfind(
                      GetLangText("Prompt", "LeftOut") + "\nTEXT \"CUTRIX\" on layer LETTERS", 0),
                  0u)
            << messages.texts[0];
    }
    manager->DeleteAll();
    gFileParaSettings.importDxfText = 1;
    MessageTexts messages;
    ASSERT_TRUE(frame.ImportFile(file));
    EXPECT_EQ(manager->elementList.count, 1 + 7);  // the line, and the letters' contours
    EXPECT_TRUE(messages.texts.empty());
    gFileParaSettings = FileParaSettings{};
}

// An inch drawing came in at the size the unit setting gives, without a word: it still does, and the
// user is told once which unit the file names and how large the drawing would be in it.
TEST_F(MainFrameTest, InchDrawingImportsAtTheSettingsSizeWithOneNoteNamingInches) {
    const std::filesystem::path file = WriteTestFile("inches.dxf",
                                                     "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n"
                                                     "0\nSECTION\n2\nENTITIES\n"
                                                     "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n10.0\n21\n5.0\n"
                                                     "0\nENDSEC\n0\nEOF\n");
    gFileParaSettings = FileParaSettings{};  // millimetres
    MessageTexts messages;
    ASSERT_TRUE(frame.ImportFile(file));
    ASSERT_EQ(manager->elementList.count, 1);
    const CCadElement* line = manager->elementList.head->next->value;
    EXPECT_NEAR(line->rect.x2 - line->rect.x1, 10.0, 1e-9);
    EXPECT_NEAR(line->rect.y2 - line->rect.y1, 5.0, 1e-9);
    ASSERT_EQ(messages.texts.size(), 1u);
    const std::string& note = messages.texts[0];
    EXPECT_EQ(note, FileUnitText({1, 254.0, 127.0, 10.0, 5.0}, gFileParaSettings));
    // The file's unit and the one used, where that is set, and the size as imported and in inches.
    for (const std::string& told : {GetLangText("DxfUnit", "1"), GetLangText("DxfUnit", "4"),
                                    GetLangText("FileParaDlg", "G"), GetLangText("Menu", "MU42"),
                                    std::string("10.000 x 5.000 mm"), std::string("254.000 x 127.000 mm")}) {
        EXPECT_NE(note.find(told), std::string::npos) << told << " in " << note;
    }
}

// What the file left out and what its unit means come in one message, not one box after another.
TEST_F(MainFrameTest, LeftOutEntitiesAndTheFileUnitAreToldInOneMessage) {
    const std::filesystem::path file = WriteTestFile("inches-with-dimension.dxf",
                                                     "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n"
                                                     "0\nSECTION\n2\nENTITIES\n"
                                                     "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n10.0\n21\n5.0\n"
                                                     "0\nDIMENSION\n8\n0\n2\n*D1\n"
                                                     "0\nENDSEC\n0\nEOF\n");
    gFileParaSettings = FileParaSettings{};
    MessageTexts messages;
    ASSERT_TRUE(frame.ImportFile(file));
    ASSERT_EQ(messages.texts.size(), 1u);
    const std::string& note = messages.texts[0];
    EXPECT_EQ(note.rfind(GetLangText("Prompt", "LeftOut") + "\n1 DIMENSION entity", 0), 0u) << note;
    EXPECT_NE(note.find(FileUnitText({1, 254.0, 127.0, 10.0, 5.0}, gFileParaSettings)), std::string::npos)
        << note;
}

// A save typed right after the file was chosen reaches the window while the import is still on its way:
// run then, it wrote the drawing without the import, and the import that followed left the document
// modified, so closing asked to save again. The keys are queued as the window system queues them.
TEST_F(MainFrameTest, SaveTypedAsAnImportBeginsDoesNotWriteTheDrawingBeforeTheImport) {
    const std::filesystem::path document = WriteThreeSquares();
    ASSERT_TRUE(frame.OpenDocumentFile(document));  // it has a name: Save writes without a dialog
    frame.RunCommand(kSelectAll);
    frame.RunCommand(kDelete);
    frame.resize(640, 480);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    const std::filesystem::path drawing = WriteLineDxf();

    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            frame.windowHandle(), type, Qt::Key_S, Qt::ControlModifier);
    }
    ASSERT_TRUE(frame.ImportFile(drawing));
    EXPECT_EQ(ElementLefts(*LoadDocument(document)).size(), 3u);
}

// The metafile converter runs in a helper process; when it crashes the import fails as any unreadable
// file does: the import's warning, and nothing added.
TEST_F(MainFrameTest, MetafileWhoseConverterCrashesWarnsAndAddsNothing) {
    const std::filesystem::path helper = TestFile("crashing-helper");
    QFile script(QString::fromStdString(helper.string()));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nkill -SEGV $$\n");
    script.close();
    std::filesystem::permissions(helper, std::filesystem::perms::owner_all);
    filebridge::SetMetafileHelper(filebridge::MetafileHelper{helper});

    // A header record (bounds, frame, signature, size 108, two records) and the end-of-file record.
    const std::uint32_t words[] = {1, 88, 0, 0, 100,  50,   0,   0,   2540, 1270, 0x464D4520, 0x10000, 108, 2,
                                   1, 0,  0, 0, 1000, 1000, 254, 254, 14,   20,   0,          16,      20};
    const std::filesystem::path file = TestFile("drawing.emf");
    QFile emf(QString::fromStdString(file.string()));
    ASSERT_TRUE(emf.open(QIODevice::WriteOnly));
    emf.write(reinterpret_cast<const char*>(words), sizeof words);
    emf.close();

    const MessageBoxCloser boxes;
    EXPECT_FALSE(frame.ImportFile(file));
    filebridge::SetMetafileHelper(std::nullopt);
    const QString shown = boxes.LastShown();
    // The import's warning, then on its own line why the file library refused the file.
    const QStringList lines = shown.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << shown.toStdString();
    EXPECT_EQ(lines[0].toStdString(), GetLangText("Prompt", "3"));
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_EQ(manager->elementList.count, 0);
}

// A camera raw file whose directory crashes the raw decoder took the program down with the drawing. The
// decoder runs in a helper process now: the import warns and says why, the drawing keeps what it held,
// and the program imports the next file.
TEST_F(MainFrameTest, RawFileThatCrashesItsDecoderWarnsAndKeepsTheDrawing) {
    ASSERT_TRUE(frame.ImportFile(WriteLineDxf()));
    const int held = manager->elementList.count;
    ASSERT_GT(held, 0);
    const std::filesystem::path file = TestFile("damaged.dng");
    std::filesystem::copy_file(
        std::filesystem::path(CUTRIX_RAW_CORPUS) / "ifd-reading-beyond-the-decoders-tables.dng", file);

    QString shown;
    {
        const MessageBoxCloser boxes;
        EXPECT_FALSE(frame.ImportFile(file));
        shown = boxes.LastShown();
    }
    const QStringList lines = shown.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << shown.toStdString();
    EXPECT_EQ(lines[0].toStdString(), GetLangText("Prompt", "3"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("damaged.dng: unreadable camera raw file: ")))
        << shown.toStdString();
    EXPECT_EQ(manager->elementList.count, held);

    ASSERT_TRUE(frame.ImportFile(WriteLineDxf()));
    EXPECT_GT(manager->elementList.count, held);
}

TEST_F(MainFrameTest, OpenShowsTheFilesElementsAndNamesTheCaption) {
    frame.resize(640, 480);
    frame.show();
    ASSERT_TRUE(frame.OpenDocumentFile(WriteThreeSquares()));
    EXPECT_EQ(ElementLefts(*manager), (std::vector<double>{0.0, 20.0, 40.0}));
    EXPECT_TRUE(frame.windowTitle().contains(QStringLiteral("squares.lcx")));
    QApplication::processEvents();
    const QImage drawn = frame.View().grab().toImage();
    EXPECT_FALSE(drawn.isNull());
}

// An open and an import each painted the drawing twice: once in the zoom, once for the frame's refresh.
TEST_F(MainFrameTest, OpenAndImportEachPaintTheDrawingOnce) {
    frame.resize(640, 480);
    frame.show();
    // The first paint takes the manager and shows the empty page; the rulers hear of it afterwards.
    SettleEvents();
    const std::filesystem::path document = WriteThreeSquares();
    const std::filesystem::path drawing = WriteLineDxf();
    struct Case {
        const char* name;
        std::function<bool()> act;
    };
    const Case cases[] = {
        {"open", [&] { return frame.OpenDocumentFile(document); }},
        {"import", [&] { return frame.ImportFile(drawing); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t before = manager->FullRedrawCount();
        ASSERT_TRUE(c.act());
        SettleEvents();  // the posted notices, the paint they ask for and the rulers after it
        EXPECT_EQ(manager->FullRedrawCount() - before, 1u);
    }
}

TEST_F(MainFrameTest, RefusedOpenKeepsTheDrawingAndCaption) {
    AddSquare(*manager, 77, 0, 1);
    const QString caption = frame.windowTitle();
    const std::filesystem::path file = TestFile("short.lcx");
    QFile cut(QString::fromStdString(file.string()));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write("\xAB\x00\x06", 3);
    cut.close();
    QTimer answer;  // the version message
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    answer.start(10);
    EXPECT_FALSE(frame.OpenDocumentFile(file));
    EXPECT_EQ(ElementLefts(*manager), std::vector<double>{77.0});
    EXPECT_EQ(frame.windowTitle(), caption);
    EXPECT_TRUE(CRecentFileList(platform::ProgramFile("RecentFiles")).Entries().empty());
}

TEST_F(MainFrameTest, OpenedFilesAreListedNewestFirstAndOneThatNoLongerOpensLeavesTheList) {
    constexpr std::uint32_t kFirstRecentFile = 57616;
    EXPECT_FALSE(frame.Action(kFirstRecentFile)->isEnabled());
    const std::filesystem::path first = WriteThreeSquares();
    const std::filesystem::path second = TestFile("second.lcx");
    std::filesystem::copy_file(first, second);
    ASSERT_TRUE(frame.OpenDocumentFile(first));
    ASSERT_TRUE(frame.OpenDocumentFile(second));
    EXPECT_EQ(CRecentFileList(platform::ProgramFile("RecentFiles")).Entries(),
              (std::vector<std::filesystem::path>{second, first}));
    EXPECT_TRUE(frame.Action(kFirstRecentFile)->isEnabled());
    EXPECT_TRUE(frame.Action(kFirstRecentFile)->text().endsWith(QString::fromStdString(second.string())));

    std::filesystem::remove(second);
    QTimer answer;  // the message that the file cannot be read
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    answer.start(10);
    frame.RunCommand(kFirstRecentFile);
    EXPECT_EQ(CRecentFileList(platform::ProgramFile("RecentFiles")).Entries(),
              std::vector<std::filesystem::path>{first});
    EXPECT_TRUE(frame.Action(kFirstRecentFile)->text().endsWith(QString::fromStdString(first.string())));
    EXPECT_TRUE(frame.windowTitle().contains(QStringLiteral("second.lcx")));
}

TEST_F(MainFrameTest, SaveWritesAFileThatLoadsTheChangedDrawing) {
    const std::filesystem::path file = WriteThreeSquares();
    ASSERT_TRUE(frame.OpenDocumentFile(file));
    frame.RunCommand(kSelectAll);
    frame.RunCommand(kDelete);
    ASSERT_TRUE(ElementLefts(*manager).empty());
    frame.RunCommand(57603);  // Save: the document has its path, no dialog

    auto reader = std::make_unique<CCadMgr>();
    AddSquare(*reader, 5, 5, 5);
    CCutrixDoc doc(*reader);
    platform::NullMessageSink messages;
    ASSERT_EQ(doc.OpenDocument(file, messages), CCutrixDoc::LoadResult::kOpened);
    EXPECT_TRUE(ElementLefts(*reader).empty());
}

TEST_F(MainFrameTest, UndoBringsBackWhatADeleteTook) {
    frame.resize(640, 480);  // beside the docking panel the view keeps room to paint in
    frame.View().grab();     // the first paint makes the view the manager's owner, which hears of changes
    ASSERT_TRUE(frame.OpenDocumentFile(WriteThreeSquares()));
    frame.RunCommand(kSelectAll);
    frame.RunCommand(kDelete);
    QApplication::processEvents();
    ASSERT_TRUE(frame.Action(57643)->isEnabled());
    frame.RunCommand(57643);
    EXPECT_EQ(ElementLefts(*manager).size(), 3u);
    EXPECT_TRUE(frame.Action(57644)->isEnabled());
}

// Waits for the file to appear, for at most `limit`.
bool WaitForFile(const QString& file, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (QFile::exists(file)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST_F(MainFrameTest, SecondCopyInTheSameHomeHandsOverAndEndsAtOnce) {
    const std::filesystem::path runtime = TestFile("runtime");
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const QString runtimeFolder = QString::fromStdString(runtime.string());
    // Made before either copy starts, so that both read the same names.
    const QString socket =
        InstanceChannel(InstallationId(cutrix::testing::TempHome()), runtimeFolder).SocketPath();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUTRIX_HOME"),
                       QString::fromStdString(cutrix::testing::TempHome().string()));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(CUTRIX_PROGRAM));
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(WaitForFile(socket, std::chrono::seconds(60)));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(CUTRIX_PROGRAM));
    EXPECT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
}

}  // namespace

// Each command that changes the drawing, run after another change: Undo gives back the drawing between
// the two, Redo the drawing after the command, byte for byte.
class DrawingCommandHistoryTest : public MainFrameTest {
  protected:
    std::vector<std::uint8_t> Drawing() const { return frameDocument().StoreDocument(); }
    CCutrixDoc& frameDocument() const { return const_cast<CMainFrame&>(frame).Document(); }

    void Run(std::uint32_t id) {
        frame.RunCommand(id);
        QApplication::processEvents();  // the manager reports its change by a posted message
    }
};

TEST_F(DrawingCommandHistoryTest, EachCommandIsOneUndoStepAndRedoBringsItBack) {
    constexpr std::uint32_t kTopLeft = 40026, kDataCenter = 32795, kGroup = 40021, kCopy = 57634;
    struct Case {
        const char* name;
        std::uint32_t id;
        std::vector<std::uint32_t> before;  // run first; the first of them changes the drawing
    };
    const Case cases[] = {
        {"Horz Mirror", 32792, {kTopLeft}},
        {"Vert Mirror", 32793, {kTopLeft}},
        {"Data Center", kDataCenter, {kTopLeft}},
        {"Arrange Left", 32796, {kTopLeft}},
        {"Arrange Right", 32797, {kTopLeft}},
        {"Arrange Top", 32798, {kTopLeft}},
        {"Arrange Bottom", 32799, {kTopLeft}},
        {"Arrange Horz Center", 32800, {kTopLeft}},
        {"Arrange Vert Center", 32801, {kTopLeft}},
        {"Arrange Page Center", 32802, {kTopLeft}},
        {"Arrange space horizontal", 40005, {kTopLeft}},
        {"Arrange space vertical", 40006, {kTopLeft}},
        {"Resize width", 40007, {kTopLeft}},
        {"Resize height", 40008, {kTopLeft}},
        {"Resize size", 40010, {kTopLeft}},
        {"Top left", kTopLeft, {kDataCenter}},
        {"Top right", 40027, {kTopLeft}},
        {"Bottom right", 40028, {kTopLeft}},
        {"Bottom left", 40030, {kTopLeft}},
        {"Group", kGroup, {kTopLeft}},
        {"Ungroup", 40022, {kGroup}},
        {"Delete", kDelete, {kTopLeft}},
        {"Cut", 57635, {kTopLeft}},
        {"Paste", 57637, {kTopLeft, kCopy}},
    };
    frame.resize(640, 480);
    frame.show();
    frame.View().grab();
    const std::filesystem::path file = WriteThreeSquares();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(frame.OpenDocumentFile(file));
        QCursor::setPos(
            frame.View().mapToGlobal(QPoint(frame.View().width() / 2, frame.View().height() / 2)));
        Run(kSelectAll);
        for (std::uint32_t id : c.before) {
            Run(id);
        }
        const std::vector<std::uint8_t> before = Drawing();
        Run(c.id);
        const std::vector<std::uint8_t> after = Drawing();
        ASSERT_NE(after, before) << "the command changed nothing";
        Run(57643);
        EXPECT_EQ(Drawing(), before);
        Run(57644);
        EXPECT_EQ(Drawing(), after);
    }
}

// The hand-back recorded the placed design twice, so the first Ctrl+Z went back to the same drawing and
// seemed to do nothing.
TEST_F(DrawingCommandHistoryTest, DesignersHandBackIsOneUndoStepAndRedoBringsItBack) {
    constexpr int kCreateButton = 1214, kExportButton = 1213;  // the designer's process panel
    constexpr std::uint32_t kLgpDesign = 40055;
    frame.resize(640, 480);
    frame.show();
    ASSERT_TRUE(frame.OpenDocumentFile(WriteThreeSquares()));
    const std::vector<std::uint8_t> before = Drawing();
    bool handedBack = false;
    QTimer designer;
    QObject::connect(&designer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* create = modal != nullptr ? dialogkit::Find<QPushButton>(*modal, kCreateButton) : nullptr;
        if (create != nullptr && !handedBack) {
            handedBack = true;
            create->click();
            dialogkit::Find<QPushButton>(*modal, kExportButton)->click();
        }
    });
    designer.start(20);
    Run(kLgpDesign);
    const std::vector<std::uint8_t> after = Drawing();
    ASSERT_NE(after, before) << "nothing was handed back";
    Run(57643);
    EXPECT_EQ(Drawing(), before);
    Run(57644);
    EXPECT_EQ(Drawing(), after);
}

// The status bar once counted from the model's own corner while the rulers and the property bar counted
// from the origin corner: at one point the rulers read 271 and the status bar 929.890 on a 1200 mm page.
TEST_F(MainFrameTest, StatusBarPositionAgreesWithTheRulersForEveryOriginCorner) {
    frame.resize(900, 700);
    frame.show();
    // Once shown, the window gives the property bar a row of its own, and the view moves down by it.
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
    frame.View().grab();
    RulerMapping marker;
    QObject::connect(&frame.View(), &CCutrixView::RulersChanged,
                     [&marker](int kind, const RulerMapping& mapping) {
                         if (kind == kRulerMoveMarker) {
                             marker = mapping;
                         }
                     });
    CCutrixView& view = frame.View();
    const QPoint points[] = {{20, 30}, {150, 90}, {260, 210}};
    for (std::uint16_t corner = 0; corner < 4; ++corner) {
        manager->originCorner = corner;
        for (const QPoint& point : points) {
            SCOPED_TRACE(testing::Message()
                         << "corner " << corner << " at " << point.x() << "," << point.y());
            QTest::mouseMove(&view, point);
            QApplication::processEvents();
            ASSERT_EQ(QPoint(marker.cursorX, marker.cursorY), point);
            // The rulers count along the direction their extent runs.
            const double rulerX =
                marker.originXMm + std::copysign(marker.cursorX / marker.pixelsPerMmX, marker.extentXMm);
            const double rulerY =
                marker.originYMm + std::copysign(marker.cursorY / marker.pixelsPerMmY, marker.extentYMm);
            double statusX = 0, statusY = 0;
            const std::string status = frame.StatusBarXP().PaneText(CMainFrame::kPositionPane).toStdString();
            ASSERT_EQ(std::sscanf(status.c_str(), "X:%lfmm,Y:%lfmm", &statusX, &statusY), 2) << status;
            EXPECT_NEAR(statusX, rulerX, 0.01);
            EXPECT_NEAR(statusY, rulerY, 0.01);
        }
    }
}

namespace {

// The running copy's end of the single-instance channel, in a runtime folder of its own, its notices
// routed to the frame as the program routes them; and second copies of the program started against it.
class SecondStarts {
  public:
    SecondStarts(CMainFrame& frame, const std::filesystem::path& runtime)
        : runtimeFolder_(QString::fromStdString(runtime.string())),
          channel_(InstallationId(cutrix::testing::TempHome()), runtimeFolder_) {
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        EXPECT_EQ(channel_.Claim(), InstanceChannel::Role::kFirst);
        QObject::connect(&channel_, &InstanceChannel::openRequested, [&frame, this](const QString& file) {
            ++notices;
            frame.OpenFromAnotherCopy(file.toStdString());
        });
        QObject::connect(&channel_, &InstanceChannel::handOverRequested, [&frame, this] {
            ++notices;
            frame.OnHandOverMessage();
        });
        environment_.insert(QStringLiteral("CUTRIX_HOME"),
                            QString::fromStdString(cutrix::testing::TempHome().string()));
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder_);
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    // A second copy, with the file or without (a hand-over), started from the file's folder by its
    // name; it has sent its notice once this returns, which this event loop has not yet read.
    void Start(const std::filesystem::path& file = {}) {
        QProcess second;
        second.setProcessEnvironment(environment_);
        QStringList arguments;
        if (!file.empty()) {
            second.setWorkingDirectory(QString::fromStdString(file.parent_path().string()));
            arguments << QString::fromStdString(file.filename().string());
        }
        second.start(QStringLiteral(CUTRIX_PROGRAM), arguments);
        EXPECT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(second.exitCode(), 0);
    }

    // Handles events, user input aside, until `count` notices have reached the frame.
    void AwaitNotices(int count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (notices < count && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        }
        ASSERT_EQ(notices, count);
    }

    int notices = 0;

  private:
    QString runtimeFolder_;
    InstanceChannel channel_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

// The hand-over folder of this test, with a drawing of one line, 10 x 5 mm, left in it.
class HandOverDrawing {
  public:
    explicit HandOverDrawing(const std::filesystem::path& folder) {
        setenv("CUTRIX_HANDOVER", folder.c_str(), 1);
        std::filesystem::create_directories(folder);
        platform::Archive dest = platform::Archive::ForStoring();
        dest.WriteU16(1);
        EXPECT_TRUE(platform::WriteFileAtomically(folder / "dest.tmp", dest.Bytes()));
        EXPECT_TRUE(platform::WriteFileAtomically(
            folder / "zint.dxf",
            std::string_view(
                "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n5\n31\n0\n"
                "0\nENDSEC\n0\nEOF\n")));
    }
    ~HandOverDrawing() { unsetenv("CUTRIX_HANDOVER"); }
    HandOverDrawing(const HandOverDrawing&) = delete;
    HandOverDrawing& operator=(const HandOverDrawing&) = delete;

    // The drawing is the hand-over's line alone.
    static bool IsTheDrawing(const CCadMgr& manager) {
        CCadRect box;
        manager.GetDataRect(box);
        return manager.elementList.GetCount() == 1 && std::abs(box.x2 - box.x1 - 10) < 1e-6 &&
               std::abs(box.y2 - box.y1 - 5) < 1e-6;
    }
};

// Answers the question about unsaved changes with `answer`, and keeps every message box's text with
// the number of elements the drawing had when it was shown.
class QuestionAnswers {
  public:
    QuestionAnswers(const CCadMgr& manager, QMessageBox::StandardButton answer) {
        QObject::connect(&poll_, &QTimer::timeout, [this, &manager, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box == answered_) {
                return;
            }
            answered_ = box;
            texts.push_back(box->text().toStdString());
            elementsWhenAsked.push_back(manager.elementList.GetCount());
            lentWhenAsked.push_back(manager.LentToWorker());
            QTimer::singleShot(0, box, [box, answer] { box->done(answer); });
        });
        poll_.start(5);
    }
    std::vector<std::string> texts;
    std::vector<int> elementsWhenAsked;
    std::vector<bool> lentWhenAsked;

  private:
    QTimer poll_;
    QPointer<QMessageBox> answered_;
};

// The running copy here, a second copy of the program started with a document: the document opens here
// as File > Open opens one, after the question about unsaved changes.
TEST_F(MainFrameTest, SecondCopyStartedWithADocumentHasTheRunningCopyOpenIt) {
    SecondStarts starts(frame, TestFile("runtime-open"));
    const std::filesystem::path squares = WriteThreeSquares();
    const std::filesystem::path two = TestFile("two.lcx");
    std::filesystem::copy_file(squares, two);
    {
        // Unsaved changes: the question comes first, and a cancel keeps the drawing.
        ASSERT_TRUE(frame.OpenDocumentFile(squares));
        frame.Document().SetModifiedFlag();
        MessageTexts messages;
        starts.Start(two);
        QTRY_COMPARE_WITH_TIMEOUT(messages.texts.size(), std::size_t{1}, 10000);
        EXPECT_EQ(messages.texts[0], SaveQuestionText());
        EXPECT_TRUE(frame.windowTitle().contains(QStringLiteral("squares")));
    }
    frame.Document().SetModifiedFlag(false);
    starts.Start(two);
    QTRY_VERIFY_WITH_TIMEOUT(frame.windowTitle().contains(QStringLiteral("two")), 10000);
    EXPECT_EQ(frame.Document().GetPathName(), two);
}

// A drawing file named to a second copy was opened as a document here and refused as "damaged or not a
// Cutrix document". It is imported into the running drawing as the Import command imports it.
TEST_F(MainFrameTest, SecondCopyStartedWithADrawingFileHasTheRunningCopyImportIt) {
    SecondStarts starts(frame, TestFile("runtime-import"));
    const std::filesystem::path squares = WriteThreeSquares();
    ASSERT_TRUE(frame.OpenDocumentFile(squares));
    frame.Document().SetModifiedFlag();
    MessageTexts messages;
    starts.Start(WriteLineDxf());
    QTRY_COMPARE_WITH_TIMEOUT(manager->elementList.GetCount(), 4, 10000);
    EXPECT_EQ(manager->selectionList.GetCount(), 1);
    EXPECT_EQ(frame.Document().GetPathName(), squares);
    EXPECT_TRUE(messages.texts.empty());
}

// The file named on the command line goes the road the program's start gives it: a document opens, a
// drawing file is imported.
TEST_F(MainFrameTest, ANamedFileOpensAsADocumentOrIsImportedByItsKind) {
    struct Case {
        const char* what;
        std::function<std::filesystem::path()> write;
        bool opensAsDocument;
        int elements;
    };
    const Case cases[] = {
        {"DXF", [this] { return WriteLineDxf(); }, false, 1},
        {"document", [this] { return WriteThreeSquares(); }, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->DeleteAll();
        frame.Document().SetModifiedFlag(false);
        const std::filesystem::path before = frame.Document().GetPathName();
        const std::filesystem::path file = c.write();
        MessageTexts messages;
        EXPECT_TRUE(frame.OpenNamedFile(file));
        SettleEvents();
        EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
        EXPECT_EQ(manager->elementList.GetCount(), c.elements);
        EXPECT_EQ(frame.Document().GetPathName(), c.opensAsDocument ? file : before);
    }
}

// What the program itself did when started with one file on its command line, in a program folder of
// its own: whether it ended by itself at its first idle moment, what its message boxes said, and the
// recent files it left.
struct CommandLineStart {
    bool endedByItself = false;
    std::vector<std::string> messages;
    std::vector<std::filesystem::path> recentFiles;
};

CommandLineStart StartProgramWith(const std::filesystem::path& file, const std::filesystem::path& work) {
    const std::filesystem::path home = work / "home";
    const std::filesystem::path runtime = work / "runtime";
    const QString messages = QString::fromStdString((work / "messages").string());
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUTRIX_HOME"), QString::fromStdString(home.string()));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("CUTRIX_STARTUP_PROBE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(CUTRIX_TEST_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
                       QStringLiteral("cutrixshownmessages:") + messages);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LANGUAGE"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CUTRIX_PROGRAM),
                  {QStringLiteral("--no-splash"), QString::fromStdString(file.string())});
    // A message box waits for an answer nobody gives: the program is ended once one has shown.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    CommandLineStart start;
    while (!program.waitForFinished(100) && std::chrono::steady_clock::now() < end) {
        if (QFile::exists(messages)) {
            program.waitForFinished(1000);  // the whole line
            break;
        }
    }
    start.endedByItself = program.state() == QProcess::NotRunning &&
                          program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
    QFile shown(messages);
    if (shown.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : shown.readAll().split('\n')) {
            if (!line.isEmpty()) {
                start.messages.push_back(line.toStdString());
            }
        }
    }
    start.recentFiles = CRecentFileList(home / CRecentFileList::kStoreName).Entries();
    return start;
}

// The program started with a DXF on its command line opened it as a document, and refused it as "damaged
// or not a Cutrix document". A DXF is imported: the only word is the question about the drawing it
// changed, when the program ends. A document opens.
TEST_F(MainFrameTest, TheProgramStartedWithAFileImportsADrawingFileAndOpensADocument) {
    const std::filesystem::path dxf = WriteLineDxf();
    const CommandLineStart withDxf = StartProgramWith(dxf, TestFile("start-dxf"));
    EXPECT_EQ(withDxf.messages, std::vector<std::string>{SaveQuestionText()});
    EXPECT_TRUE(withDxf.recentFiles.empty()) << "an import is no document of the recent files";

    const std::filesystem::path document = WriteThreeSquares();
    const CommandLineStart withDocument = StartProgramWith(document, TestFile("start-document"));
    for (const std::string& message : withDocument.messages) {
        EXPECT_NE(message, DamagedDocumentText());
    }
    EXPECT_EQ(withDocument.recentFiles, std::vector<std::filesystem::path>{document});
}

}  // namespace

namespace {

// A second start with a document and a hand-over reached the window through the pump of a data check of
// a large selection: the document replaced the drawing while the check's passes held its curves (a
// use-after-free in the closure pass). They wait for the check, which finishes on the drawing it began
// with, and then run in the order they came.
TEST_F(MainFrameTest, SecondStartsDuringADataCheckWaitForItThenRunInOrder) {
    const HandOverDrawing handOver(TestFile("handover"));
    SecondStarts starts(frame, TestFile("runtime-check"));
    const std::filesystem::path two = WriteThreeSquares();
    constexpr int kCurves = 2000;
    for (int index = 0; index < kCurves; ++index) {
        AddSquare(*manager, 20.0 * (index % 50), 20.0 * (index / 50), 10);
    }
    frame.RunCommand(kSelectAll);
    manager->dataCheck = {};
    manager->dataCheck.checkClose = 1;
    manager->dataCheck.checkCross = 1;
    manager->dataCheck.checkOverlap = 1;

    dialogs::edit::ui::CDataCheckDlg check(&frame, *manager, {});
    bool checking = false;
    // The check's first pump: both second copies start, and their notices are read while it runs.
    QTimer::singleShot(0, &check, [&] {
        checking = check.IsBusy();
        starts.Start(two);
        starts.Start();
        starts.AwaitNotices(2);
    });
    check.OnCheck();
    ASSERT_TRUE(checking) << "the notices came after the check";
    EXPECT_EQ(frame.Gate().Waiting(), 2u);
    EXPECT_EQ(manager->elementList.GetCount(), kCurves) << "the check ran on its drawing to the end";
    EXPECT_TRUE(frame.Document().GetPathName().empty());

    frame.Document().SetModifiedFlag(false);
    QuestionAnswers answers(*manager, QMessageBox::No);
    QTRY_COMPARE_WITH_TIMEOUT(frame.Gate().Waiting(), std::size_t{0}, 10000);
    SettleEvents();
    EXPECT_EQ(frame.Document().GetPathName(), two) << "the document opened";
    EXPECT_TRUE(HandOverDrawing::IsTheDrawing(*manager)) << "the hand-over came after the document";
    EXPECT_TRUE(answers.texts.empty());
}

// An import pumped events for 100 ms before it placed what it had read: a document from a second start
// opened meanwhile, and the import was placed into it. Requests that come while the import's box is up
// wait for the placing: the import lands in the drawing it was made for, then the document opens
// (asking about the drawing with the import), then the hand-over replaces it.
TEST_F(MainFrameTest, SecondStartsDuringAnImportWaitForItsPlacingThenRunInOrder) {
    const HandOverDrawing handOver(TestFile("handover"));
    SecondStarts starts(frame, TestFile("runtime-import"));
    const std::filesystem::path squares = WriteThreeSquares();
    const std::filesystem::path two = TestFile("two.lcx");
    std::filesystem::copy_file(squares, two);
    ASSERT_TRUE(frame.OpenDocumentFile(squares));
    frame.Document().SetModifiedFlag();

    bool duringTheImport = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (qobject_cast<CImportDlg*>(QApplication::activeModalWidget()) == nullptr || starts.notices > 0) {
            return;
        }
        watch.stop();
        duringTheImport = true;
        starts.Start(two);
        starts.Start();
        starts.AwaitNotices(2);
    });
    watch.start(1);
    QuestionAnswers answers(*manager, QMessageBox::No);
    ASSERT_TRUE(frame.ImportFile(WriteLineDxf()));
    ASSERT_TRUE(duringTheImport) << "the notices came after the import";
    EXPECT_EQ(frame.Gate().Waiting(), 2u);
    EXPECT_EQ(manager->elementList.GetCount(), 4) << "the line joined the squares";
    EXPECT_EQ(frame.Document().GetPathName(), squares);

    QTRY_COMPARE_WITH_TIMEOUT(frame.Gate().Waiting(), std::size_t{0}, 10000);
    SettleEvents();
    EXPECT_EQ(answers.texts, std::vector<std::string>{SaveQuestionText()});
    EXPECT_EQ(answers.elementsWhenAsked, std::vector<int>{4});
    EXPECT_EQ(frame.Document().GetPathName(), two);
    EXPECT_TRUE(HandOverDrawing::IsTheDrawing(*manager));
}

// Closing the window while a long edit held the drawing behind its box was dropped: the box blocks the
// window, and the toolkit lost the close request. It waits for the edit, then asks about the drawing,
// once however often it was asked for.
TEST_F(MainFrameTest, ClosingTheWindowDuringALongEditAsksOnceTheEditHasEnded) {
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.View().grab();  // the view's first paint makes it the drawing's window
    frame.Document().SetModifiedFlag();
    QuestionAnswers answers(*manager, QMessageBox::Cancel);
    {
        DrawingLoan loan(*manager);  // as a long edit's box takes it
        QDialog box(&frame);
        box.setModal(true);
        QTimer::singleShot(0, &box, [&] {
            for (int press = 0; press < 2; ++press) {
                QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                    frame.windowHandle());
            }
            box.accept();
        });
        box.exec();
        SettleEvents();
        EXPECT_TRUE(answers.texts.empty());
    }
    QTRY_COMPARE_WITH_TIMEOUT(answers.texts.size(), std::size_t{1}, 10000);
    SettleEvents();
    EXPECT_EQ(answers.texts, std::vector<std::string>{SaveQuestionText()});
    EXPECT_EQ(answers.lentWhenAsked, std::vector<bool>{false});
    EXPECT_TRUE(frame.isVisible()) << "Cancel keeps the window";
}

}  // namespace

namespace {

// While a worker held the drawing, a document from a second start was opened over it (its elements
// deleted under the worker) and commands ran on it. They wait now, and run in the order they came once
// the worker has given the drawing back.
TEST_F(MainFrameTest, RequestsWhileAWorkerHoldsTheDrawingRunInOrderOnceItIsBack) {
    const std::filesystem::path squares = WriteThreeSquares();
    const std::filesystem::path two = TestFile("two.lcx");
    std::filesystem::copy_file(squares, two);
    frame.View().grab();  // the view's first paint makes it the drawing's window
    ASSERT_TRUE(frame.OpenDocumentFile(squares));
    const std::vector<double> drawing = ElementLefts(*manager);
    MessageTexts messages;
    {
        DrawingLoan loan(*manager);  // as a worker's box takes it
        frame.OpenFromAnotherCopy(two);
        frame.RunCommand(kSelectAll);
        frame.RunCommand(kDelete);
        frame.close();  // its save question would write the drawing
        SettleEvents();
        EXPECT_EQ(frame.Gate().Waiting(), 4u);
        EXPECT_EQ(ElementLefts(*manager), drawing);
        EXPECT_EQ(frame.Document().GetPathName(), squares);
        EXPECT_TRUE(messages.texts.empty());
    }
    QTRY_COMPARE_WITH_TIMEOUT(frame.Gate().Waiting(), std::size_t{0}, 10000);
    EXPECT_EQ(frame.Document().GetPathName(), two);
    EXPECT_EQ(manager->elementList.GetCount(), 0) << "the commands ran after the document had opened";
    // Closing came last: it asked about the drawing the commands had emptied.
    EXPECT_EQ(messages.texts, std::vector<std::string>{SaveQuestionText()});
}

// A notice of the drawing reached the view while a worker held the drawing: its undo step wrote the
// drawing the worker was changing. The notice waits for the drawing's return.
TEST_F(MainFrameTest, DrawingNoticesWaitWhileAWorkerHoldsTheDrawing) {
    frame.View().grab();
    AddSquare(*manager, 0, 0, 10);
    const int steps = frame.History().Count();
    {
        DrawingLoan loan(*manager);
        frame.View().PostMessage(kDrawingModifiedMessage, 0, 0);
        SettleEvents();
        EXPECT_EQ(frame.History().Count(), steps);
    }
    SettleEvents();
    EXPECT_EQ(frame.History().Count(), steps + 1);
}

}  // namespace

namespace {

// Keys as the window system hands them over, shortcuts and all.
void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {}) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWindowSystemInterface::handleKeyEvent(window.windowHandle(), type, key, modifiers, text);
    }
    QApplication::processEvents();
}

// After a value was typed into the property bar the keyboard stayed in the field, and the field took
// Ctrl+Z for its own empty history: the drawing's Undo never ran.
TEST_F(MainFrameTest, UndoKeysInAPropertyFieldUndoTheDrawingUnlessTheFieldHasTypingToUndo) {
    frame.resize(2400, 700);  // wide enough for every field of the bar to show
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.View().grab();
    ASSERT_TRUE(frame.OpenDocumentFile(WriteThreeSquares()));
    frame.RunCommand(kSelectAll);
    QApplication::processEvents();
    const std::vector<std::uint8_t> before = frame.Document().StoreDocument();

    QLineEdit* angle = frame.PropertyBar().Edit(CPropertyBar::kAngleEdit);
    ASSERT_TRUE(angle->isEnabled());
    angle->setFocus();
    ASSERT_TRUE(angle->hasFocus());
    angle->selectAll();
    PressKey(frame, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    PressKey(frame, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    PressKey(frame, Qt::Key_Return);
    const std::vector<std::uint8_t> rotated = frame.Document().StoreDocument();
    ASSERT_NE(rotated, before);
    ASSERT_TRUE(angle->hasFocus());

    // Escape drops what was typed and hands the keyboard back to the drawing.
    PressKey(frame, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    PressKey(frame, Qt::Key_Escape);
    EXPECT_TRUE(frame.View().hasFocus());
    EXPECT_EQ(angle->text(), QStringLiteral("0"));
    EXPECT_EQ(frame.Document().StoreDocument(), rotated);
    angle->setFocus();

    // Typing of its own: the field undoes that, and the drawing stays.
    PressKey(frame, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    const QString typed = angle->text();
    PressKey(frame, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(angle->text(), typed);
    EXPECT_EQ(frame.Document().StoreDocument(), rotated);

    PressKey(frame, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(frame.Document().StoreDocument(), before);
    PressKey(frame, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(frame.Document().StoreDocument(), rotated);
}

}  // namespace

namespace {

// Disabled commands showed their toolbar buttons enabled, and tooltips kept the old language until a
// restart.
TEST_F(MainFrameTest, ToolbarButtonsFollowTheirCommandsStateAndLanguage) {
    // The frame was made before the fixture wrote the texts: its tooltips are right only once a language
    // switch has relabelled them, which is what is checked.
    const auto checkButtons = [this](bool tooltips) {
        for (int which = 0; which < CMainToolBars::kBarCount; ++which) {
            for (QAction* button : frame.ToolBars().Bar(static_cast<CMainToolBars::Which>(which)).actions()) {
                const std::optional<int> id = platform::CommandId(*button);
                if (button->isSeparator() || !id) {
                    continue;
                }
                SCOPED_TRACE(*id);
                const QAction* command = frame.Action(static_cast<std::uint32_t>(*id));
                ASSERT_NE(command, nullptr);
                EXPECT_EQ(button->isEnabled(), command->isEnabled());
                const CommandEntry* entry = FindCommand(static_cast<std::uint32_t>(*id));
                if (tooltips) {
                    EXPECT_EQ(button->toolTip().toStdString(), CommandToolTip(std::string(entry->key)));
                }
            }
        }
    };
    frame.UpdateCommandUi();
    checkButtons(false);
    ASSERT_TRUE(frame.OpenDocumentFile(WriteThreeSquares()));
    frame.RunCommand(kSelectAll);
    checkButtons(false);
    frame.RunCommand(32898);  // Simplified Chinese
    checkButtons(true);
    frame.RunCommand(32900);  // English
    checkButtons(true);
}

// The chooser offered PLT first, so a name typed without an extension was written as PLT; AI is the
// kind the Export command writes by default.
TEST_F(MainFrameTest, ExportOfANameWithoutExtensionWritesAnAiFile) {
    ASSERT_TRUE(frame.OpenDocumentFile(WriteThreeSquares()));
    const std::filesystem::path typed = TestFile("exported");
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            if (QWidget* focused = dialog->focusWidget()) {
                focused->clearFocus();  // the name field takes a chosen name only without the focus
            }
            dialog->selectFile(QString::fromStdString(typed.string()));
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    chooser.start(10);
    frame.RunCommand(32772);
    EXPECT_TRUE(std::filesystem::exists(TestFile("exported.ai")));
    EXPECT_FALSE(std::filesystem::exists(TestFile("exported.plt")));
}

// A language file that gives a menu item an empty text showed the item's key ("MU11") instead.
TEST_F(MainFrameTest, MenuItemWhoseLanguageTextIsEmptyShowsAnEmptyItemNotItsKey) {
    std::ofstream(TestFile("Lang_eng.ini"), std::ios::binary) << "[Menu]\r\nMU11=\r\n";
    frame.RunCommand(32900);  // English, read again from its file
    const QAction* newDocument = frame.Action(57600);
    ASSERT_NE(newDocument, nullptr);
    EXPECT_EQ(newDocument->text().toStdString(), "");
    EXPECT_EQ(frame.Action(57601)->text().toStdString(), GetLangText("Menu", "MU12"));
}

// Disabled menu items said nothing in the status bar, although every command has its prompt.
TEST_F(MainFrameTest, DisabledMenuItemShowsItsStatusPrompt) {
    frame.resize(900, 600);
    frame.show();
    frame.RunCommand(32900);  // English: the menus were labelled before the fixture wrote the texts
    frame.UpdateCommandUi();
    QAction* remove = frame.Action(kDelete);
    ASSERT_FALSE(remove->isEnabled());
    QMenu* edit = nullptr;
    for (QObject* holder : remove->associatedObjects()) {
        edit = edit != nullptr ? edit : qobject_cast<QMenu*>(holder);
    }
    ASSERT_NE(edit, nullptr);
    edit->popup(frame.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    // From an enabled item to the disabled one: the menu's own clearing of the status bar, for the item
    // the pointer left, once wiped the prompt out.
    for (QAction* item : edit->actions()) {
        if (item->isEnabled() && !item->isSeparator() && item->menu() == nullptr) {
            QTest::mouseMove(edit, edit->actionGeometry(item).center());
            QApplication::processEvents();
            break;
        }
    }
    QTest::mouseMove(edit, edit->actionGeometry(remove).center());
    QApplication::processEvents();
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(), CommandStatusPrompt("MU26"));
    edit->close();
}

// The manager posts its notes to the view; the frame watches them there.
void PostToView(CMainFrame& frame, std::uint32_t message, std::intptr_t lParam) {
    frame.View().PostMessage(message, 0, lParam);
    QApplication::sendPostedEvents();
}

TEST_F(MainFrameTest, FinishedElementAppliesTheToolAgainAndRefreshesThePropertyBar) {
    AddSquare(*manager, 0, 0, 10);
    manager->AddToSelection(manager->elementList.head->next->value);
    manager->CalcSelectionRect();
    manager->SetToolMode(CCadMgr::kRectangleTool);
    const CommandEntry* rectangle = nullptr;
    for (const CommandEntry& command : CommandTable()) {
        rectangle = command.toolMode == CCadMgr::kRectangleTool ? &command : rectangle;
    }
    ASSERT_NE(rectangle, nullptr);
    QLineEdit* width = frame.PropertyBar().Edit(CPropertyBar::kWidthEdit);
    ASSERT_FALSE(width->isEnabled());  // the bar last saw an empty selection

    PostToView(frame, kElementsLoadedMessage, 0);

    EXPECT_TRUE(width->isEnabled());
    EXPECT_NEAR(width->text().toDouble(), 10.0, 1e-3);
    EXPECT_TRUE(frame.Action(rectangle->id)->isChecked());
}

TEST_F(MainFrameTest, NodeToolHoverShowsTheCursorOfWhatIsUnderThePointer) {
    struct Case {
        std::intptr_t over;
        int expected;
    };
    // In order: a value out of range leaves the cursor shown before it.
    const Case cases[] = {
        {1, kNodeHandleCursor}, {7, kNodeHandleCursor}, {2, kNodeOutlineCursor},
        {0, kNodeEditCursor},   {-1, kNodeEditCursor},
    };
    for (const Case& test : cases) {
        PostToView(frame, CCadMgr::kNodeHoverMessage, test.over);
        EXPECT_EQ(frame.View().ShownCursor(), test.expected) << "over " << test.over;
    }
}

TEST_F(MainFrameTest, ShowAllBarsBringsBackHiddenBarsAndChecksThem) {
    const std::pair<Bar, std::uint32_t> hidden[] = {{Bar::kProperty, 32813}, {Bar::kDockingPlat, 32887}};
    for (const auto& [bar, id] : hidden) {
        frame.ToggleBar(bar);
        ASSERT_FALSE(frame.Toggles().Visible()[static_cast<std::size_t>(bar)]);
    }
    frame.ShowAllBars();
    for (const auto& [bar, id] : hidden) {
        EXPECT_TRUE(frame.Toggles().Visible()[static_cast<std::size_t>(bar)]) << id;
        EXPECT_TRUE(frame.Action(id)->isChecked()) << id;
    }
}

}  // namespace
