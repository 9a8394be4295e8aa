// The "Doc" page offscreen, driven by control id against a controller on loopback: what the list shows
// after each button, its columns, the boxes it raises, its texts after a language switch, and that it
// reports itself busy exactly while an operation's box runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "ControllerFixture.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "DlgFileMgrPage.h"
#include "Motionlink.h"
#include "ProgramFolder.h"
#include "RecordingMessageSink.h"
#include "ScriptedStore.h"
#include "SendEnd.h"
#include "TestJobs.h"
#include "TransferFiles.h"
#include "WidgetTestApplication.h"
#include "WorkerDlg.h"
#include "WorkerTask.h"

namespace {

using Page = output::ui::CDlgFileMgr;
using motionlink::testing::InProcessEmulator;

// The page with its file choosers answered by the test instead of a window.
class AnsweredPage final : public Page {
  public:
    explicit AnsweredPage(QWidget* parent = nullptr) : Page(parent) {}
    std::optional<std::string> ChooseFileToDownload() override { return fileToDownload; }
    std::optional<std::string> ChooseFileToUpload() override { return fileToUpload; }

    std::optional<std::string> fileToDownload;
    std::optional<std::string> fileToUpload;
};

// Each row as "number|name|time".
QStringList Rows(const QTableWidget& list) {
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column) {
            cells << list.item(row, column)->text();
        }
        rows << cells.join('|');
    }
    return rows;
}

int SelectedRow(const QTableWidget& list) {
    const QModelIndexList selected = list.selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

std::vector<std::string> StoredNames(InProcessEmulator& controller) {
    std::vector<std::string> names;
    for (const auto& document : controller.Server().StateSnapshot().documents) {
        names.push_back(document.name);
    }
    return names;
}

const std::vector<std::uint8_t>& ShortJob() {
    static const std::vector<std::uint8_t> job = motionlink::testing::SampleJobBytes(3, 40.0);
    return job;
}

class DlgFileMgrPageTest : public platform::WidgetTest {
  protected:
    void SetUp() override {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        joboutput::testing::ConnectToLoopback();
        dialogkit::SetMessageSink(&messages_);
        page_.resize(300, 400);
    }
    void TearDown() override { dialogkit::SetMessageSink(nullptr); }

    void Press(int id) { dialogkit::Find<QPushButton>(page_, id)->click(); }

    static void Store(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            ASSERT_EQ(motionlink::testing::DownloadDocument(name, ShortJob()), 0) << name;
        }
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const platform::ShownMessageBox& box : messages_.Shown()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    platform::RecordingMessageSink messages_;
    AnsweredPage page_;
    QTableWidget& list_ = page_.DocumentList();
};

TEST_F(DlgFileMgrPageTest, ReadListsTheStoredDocumentsAndSelectsTheFirst) {
    InProcessEmulator controller;
    Store({"ONE", "TWO", "THREE"});
    EXPECT_EQ(list_.rowCount(), 0);  // empty until Read
    Press(Page::kReadButton);
    EXPECT_EQ(Rows(list_), (QStringList{"1|ONE|0:00:00:000", "2|TWO|0:00:00:000", "3|THREE|0:00:00:000"}));
    EXPECT_EQ(SelectedRow(list_), 0);
    EXPECT_EQ(list_.item(1, 1)->textAlignment(), Qt::AlignCenter);
    EXPECT_TRUE(messages_.Shown().empty());
}

TEST_F(DlgFileMgrPageTest, DeleteRemovesTheRowTheOperatorSelected) {
    InProcessEmulator controller;
    Store({"ONE", "TWO", "THREE"});
    Press(Page::kReadButton);
    list_.selectRow(1);
    Press(Page::kDeleteButton);
    EXPECT_EQ(StoredNames(controller), (std::vector<std::string>{"ONE", "THREE"}));
    EXPECT_EQ(Rows(list_), (QStringList{"1|ONE|0:00:00:000", "3|THREE|0:00:00:000"}));
    EXPECT_EQ(SelectedRow(list_), -1);

    // With nothing selected Delete does nothing.
    Press(Page::kDeleteButton);
    EXPECT_EQ(StoredNames(controller).size(), 2u);
    EXPECT_TRUE(messages_.Shown().empty());
}

TEST_F(DlgFileMgrPageTest, DeleteAllEmptiesStoreAndListAndSaysSoInThePagesBox) {
    InProcessEmulator controller;
    Store({"ONE", "TWO"});
    Press(Page::kReadButton);
    Press(Page::kDeleteAllButton);
    EXPECT_TRUE(StoredNames(controller).empty());
    EXPECT_EQ(list_.rowCount(), 0);
    ASSERT_EQ(messages_.Shown().size(), 1u);
    EXPECT_EQ(messages_.Shown()[0].text, "All File Delete Success!");
    EXPECT_EQ(messages_.Shown()[0].caption, "");
}

// The computed time showed only after a second Read.
TEST_F(DlgFileMgrPageTest, CalTimeOfTheSelectedDocumentShowsAtOnce) {
    InProcessEmulator controller;
    Store({"ONE", "TWO"});
    Press(Page::kReadButton);
    list_.selectRow(1);
    Press(Page::kCalTimeButton);
    const std::int32_t computedMs = controller.Server().StateSnapshot().documents[1].workTimeMs;
    EXPECT_GT(computedMs, 0);
    EXPECT_EQ(list_.item(1, 2)->text().toStdString(), ::CDlgFileMgr::FormatDocTime(computedMs));
    EXPECT_EQ(list_.item(0, 2)->text(), "0:00:00:000");
    Press(Page::kReadButton);
    EXPECT_EQ(list_.item(1, 2)->text().toStdString(), ::CDlgFileMgr::FormatDocTime(computedMs));
}

TEST_F(DlgFileMgrPageTest, DeadControllerGivesOneMessageAndKeepsTheList) {
    struct Case {
        const char* name;
        int button;
        const char* message;
    };
    const Case cases[] = {
        {"Read", Page::kReadButton, "Communication Error!"},
        {"Delete", Page::kDeleteButton, "Communication Error!"},
        {"Delete All", Page::kDeleteAllButton, "Communication Error!"},
        {"Process", Page::kProcessButton, "Communication Error!"},
    };
    QStringList rowsBefore;
    {
        InProcessEmulator controller;
        Store({"ONE", "TWO"});
        Press(Page::kReadButton);
        rowsBefore = Rows(list_);
    }
    motionlink::testing::NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    ConnectSetting.defaultAddress = {127, 83, 91, 7};
    for (const Case& c : cases) {
        messages_.Clear();
        list_.selectRow(0);
        Press(c.button);
        EXPECT_EQ(Texts(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(Rows(list_), rowsBefore) << c.name;
    }
}

TEST_F(DlgFileMgrPageTest, DownloadStoresTheFileAndShowsItInTheProgramsBox) {
    InProcessEmulator controller;
    page_.fileToDownload = joboutput::testing::WriteTestFile("part7.zint", ShortJob()).string();
    Press(Page::kDownloadButton);
    EXPECT_EQ(StoredNames(controller), std::vector<std::string>{"PART7"});
    EXPECT_EQ(Rows(list_), QStringList{"1|PART7|0:00:00:000"});
    ASSERT_EQ(messages_.Shown().size(), 1u);
    EXPECT_EQ(messages_.Shown()[0].text, "Download file success!");
    EXPECT_EQ(messages_.Shown()[0].caption, QApplication::applicationName().toStdString());
}

TEST_F(DlgFileMgrPageTest, UploadCopiesTheSelectedDocumentIntoAJobFile) {
    InProcessEmulator controller;
    Store({"ONE"});
    ASSERT_EQ(motionlink::testing::DownloadDocument("TWO", motionlink::testing::SampleJobBytes(5, 20.0)), 0);
    Press(Page::kReadButton);
    list_.selectRow(1);
    const std::filesystem::path copy = platform::ProgramFile("copy.zint");
    page_.fileToUpload = copy.string();
    Press(Page::kUploadButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Upload file success!"});
    EXPECT_TRUE(joboutput::testing::FileBytes(copy) == motionlink::testing::SampleJobBytes(5, 20.0));
}

// Stands in for the progress box: notes whether the page said it was busy while the box ran.
class BusyProbe final : public ModalRunner {
  public:
    explicit BusyProbe(const Page& page) : page_(page) {}
    int Run(WorkerTask& task) override {
        busyWhileRunning.push_back(page_.IsBusy());
        return SynchronousModalRunner().Run(task);
    }
    std::vector<bool> busyWhileRunning;

  private:
    const Page& page_;
};

TEST_F(DlgFileMgrPageTest, PageIsBusyWhileATransferRunsAndOnlyThen) {
    InProcessEmulator controller;
    page_.fileToDownload = joboutput::testing::WriteTestFile("part8.zint", ShortJob()).string();
    BusyProbe probe(page_);
    SetModalRunner(&probe);
    EXPECT_FALSE(page_.IsBusy());
    Press(Page::kDownloadButton);
    SetModalRunner(nullptr);
    // The connection check's box, the idle check's, the look through the stored names, the job file's
    // check, the download's, then the connection check's and the reading's of the list read again.
    EXPECT_EQ(probe.busyWhileRunning, (std::vector<bool>(7, true)));
    EXPECT_FALSE(page_.IsBusy());
    EXPECT_EQ(StoredNames(controller), std::vector<std::string>{"PART8"});
}

// Process started the document on the window's thread and, when the start's answer was lost, asked the
// machine there too: the window froze for seconds with a silent controller. It goes on handling its
// events while the start's box waits on the machine now.
TEST_F(DlgFileMgrPageTest, TheWindowHandlesItsEventsWhileADocumentStarts) {
    using joboutput::testing::Machine;
    using joboutput::testing::Start;
    const joboutput::testing::ScriptedStore controller(joboutput::testing::CheckedJob(ShortJob()),
                                                       Start::kUnansweredAndSilent, Machine::kRunsIt);
    Press(Page::kReadButton);
    WorkerDlgRunner boxes(&page_);
    SetModalRunner(&boxes);
    int ticksWhileStarting = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] { ticksWhileStarting += controller.Started() ? 1 : 0; });
    ticks.start();
    Press(Page::kProcessButton);
    ticks.stop();
    SetModalRunner(nullptr);
    EXPECT_GT(ticksWhileStarting, 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{LostEndText(motionlink::SendOutcome::kUnknown)});
    motionlink::ForgetUnknownSendOutcome();
}

TEST_F(DlgFileMgrPageTest, ColumnsShareTheListWidthLessThreePixels) {
    page_.show();
    const int width = list_.width() - 3;
    ASSERT_GT(width, 100);
    EXPECT_EQ(list_.columnWidth(0), static_cast<int>(width * 0.2));
    EXPECT_EQ(list_.columnWidth(1), static_cast<int>(width * 0.3));
    EXPECT_EQ(list_.columnWidth(2), static_cast<int>(width * 0.5));
    EXPECT_TRUE(list_.horizontalHeader()->sectionsMovable());
}

TEST_F(DlgFileMgrPageTest, LanguageSwitchRelabelsButtonsAndColumns) {
    struct Case {
        int language;
        QStringList columns;
        QString read;
        QString calTime;
    };
    const Case cases[] = {
        {kLanguageEnglish, {"Number", "File Name", "Time(H:M:S:MS)"}, "Read", "Cal time"},
        {kLanguageSimplifiedChinese,
         {QString::fromUtf8("编号"), QString::fromUtf8("文件名"), QString::fromUtf8("工时(时:分:秒:毫秒)")},
         QString::fromUtf8("读取"),
         QString::fromUtf8("工时计算")},
    };
    for (const Case& c : cases) {
        LanguageIndex = c.language;
        WriteDefaultTexts();
        page_.UpdateLanguage();
        QStringList columns;
        for (int column = 0; column < Page::kColumnCount; ++column) {
            columns << list_.horizontalHeaderItem(column)->text();
        }
        EXPECT_EQ(columns, c.columns) << c.language;
        EXPECT_EQ(dialogkit::Find<QPushButton>(page_, Page::kReadButton)->text(), c.read);
        EXPECT_EQ(dialogkit::Find<QPushButton>(page_, Page::kCalTimeButton)->text(), c.calTime);
    }
}

}  // namespace
