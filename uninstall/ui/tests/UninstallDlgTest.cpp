// The uninstaller's window: shown, it names what would go and what stays, and asks; only a yes removes,
// and it tells the outcome and ends. Without an installation it says so before anything is asked. The
// About entry sits in its context menu.
#include "ProgramsOwnFiles.h"
#include "SettingsGlobals.h"
#include "TempHome.h"
#include "UninstallDlg.h"
#include "UninstallTexts.h"
#include "WidgetTestApplication.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <fstream>

using cutrix::testing::TempHome;
namespace fs = std::filesystem;

namespace {

class UninstallDlgTest : public platform::WidgetTest {
  protected:
    UninstallDlgTest() {
        places_.prefix = TempHome() / "prefix";
        places_.programFolder = TempHome() / "cutrix";
        fs::create_directories(places_.prefix / "bin");
        fs::create_directories((places_.prefix / kManifestName).parent_path());
        fs::create_directories(places_.programFolder);
        std::ofstream(places_.prefix / "bin" / "CutrixV5") << "program";
        std::ofstream(places_.prefix / kManifestName)
            << (places_.prefix / "bin" / "CutrixV5").string() << '\n';
        std::ofstream(places_.programFolder / "config") << "settings";
    }

    // The folder as a start leaves it: marked, with the settings the program wrote.
    void MarkProgramFolder() {
        uninstall_testing::WriteAsTheProgram(places_.programFolder, "softcheck", "installation");
        uninstall_testing::WriteAsTheProgram(places_.programFolder, "config", "settings");
    }

    // Runs the dialog with the given answer; what was asked and told is kept.
    int Run(CUninstallDlg::Answer answer) {
        CUninstallDlg dialog(
            places_,
            [this, answer](QWidget*, const QString& question, const QString& details, bool offerCopies) {
                // Nothing has gone while the question is open.
                EXPECT_TRUE(fs::exists(places_.prefix / "bin" / "CutrixV5"));
                asked_ << question;
                details_ = details;
                offeredCopies_ = offerCopies;
                return answer;
            },
            [this](QWidget*, const QString& message) { told_ << message; });
        dialog.exec();
        EXPECT_EQ(dialog.windowTitle(), "CutrixRemove");
        EXPECT_EQ(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);
        EXPECT_TRUE(dialog.actions().contains(&dialog.AboutAction()));
        return dialog.ExitCode();
    }

    InstallPlaces places_;
    QStringList asked_;
    QString details_;
    bool offeredCopies_ = false;
    QStringList told_;
};

constexpr auto kYes = CUninstallDlg::Answer::kRemove;
constexpr auto kNo = CUninstallDlg::Answer::kCancel;

TEST_F(UninstallDlgTest, AYesRemovesTellsAndEnds) {
    MarkProgramFolder();
    EXPECT_EQ(Run(kYes), 0);
    ASSERT_EQ(asked_.size(), 1);
    EXPECT_TRUE(asked_.front().contains(QString::fromStdString(places_.programFolder.string()) + ": config"));
    EXPECT_TRUE(details_.contains(QString::fromStdString((places_.prefix / "bin" / "CutrixV5").string())));
    EXPECT_EQ(told_, QStringList{"Uninstall success"});
    EXPECT_FALSE(fs::exists(places_.prefix / "bin" / "CutrixV5"));
    EXPECT_FALSE(fs::exists(places_.programFolder / "config"));
}

TEST_F(UninstallDlgTest, ANoRemovesNothing) {
    MarkProgramFolder();
    EXPECT_EQ(Run(kNo), 1);
    EXPECT_EQ(asked_.size(), 1);
    EXPECT_TRUE(told_.isEmpty());
    EXPECT_TRUE(fs::exists(places_.prefix / "bin" / "CutrixV5"));
    EXPECT_TRUE(fs::exists(places_.programFolder / "config"));
}

// The window used to remove at once, in whatever folder $CUTRIX_HOME named. A folder the program never
// marked as its own loses nothing, and the question and the outcome name what of it stays.
TEST_F(UninstallDlgTest, AFolderNotMarkedAsTheProgramsLosesNothingAndSaysWhatStays) {
    const QString config = QString::fromStdString((places_.programFolder / "config").string());
    EXPECT_EQ(Run(kYes), 0);
    ASSERT_EQ(asked_.size(), 1);
    EXPECT_TRUE(asked_.front().contains("nothing from the folder " +
                                        QString::fromStdString(places_.programFolder.string())))
        << asked_.front().toStdString();
    EXPECT_TRUE(asked_.front().contains("These stay, as Cutrix did not write them:\n" + config));
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_.front(), "Uninstall success\nThese stay, as Cutrix did not write them:\n" + config);
    EXPECT_FALSE(fs::exists(places_.prefix / "bin" / "CutrixV5"));
    EXPECT_TRUE(fs::exists(places_.programFolder / "config"));
}

// The copies the program kept aside of files it could not read went unnamed with the rest, though they
// may be the only copy of the user's settings. They are named with what they held, offered for removal
// apart, and stay unless that is the answer.
TEST_F(UninstallDlgTest, KeptAsideCopiesWentUnnamedWithTheRest) {
    const fs::path copy = places_.programFolder / "config.damaged";
    const QString named =
        QString::fromStdString(copy.string()) + " (a copy of config, which held the program's settings)";
    for (const auto answer : {kYes, CUninstallDlg::Answer::kRemoveWithCopies}) {
        // Installed, started and the copy kept aside, for each answer.
        MarkProgramFolder();
        uninstall_testing::WriteAsTheProgram(places_.programFolder, "config.damaged", "settings of a day");
        fs::create_directories(places_.prefix / "bin");
        std::ofstream(places_.prefix / "bin" / "CutrixV5") << "program";
        asked_.clear();
        told_.clear();
        EXPECT_EQ(Run(answer), 0);
        ASSERT_EQ(asked_.size(), 1);
        EXPECT_TRUE(offeredCopies_);
        EXPECT_TRUE(asked_.front().contains(named)) << asked_.front().toStdString();
        ASSERT_EQ(told_.size(), 1);
        EXPECT_EQ(fs::exists(copy), answer == kYes);
        EXPECT_EQ(told_.front().contains("These copies Cutrix kept aside stay:\n" + named), answer == kYes)
            << told_.front().toStdString();
    }
}

TEST_F(UninstallDlgTest, WithoutAnInstallationItSaysSoAndEndsWithFailure) {
    places_ = InstallPlaces();
    EXPECT_EQ(Run(kYes), 1);
    EXPECT_TRUE(asked_.isEmpty());
    ASSERT_EQ(told_.size(), 1);
    EXPECT_NE(told_.front(), "Uninstall success");
}

// The About entry and box were Chinese on every desktop: they speak the chosen language, as the question
// does.
TEST_F(UninstallDlgTest, TheAboutEntryAndBoxSpeakTheChosenLanguage) {
    struct Case {
        std::uint16_t language;
        QString entry;
        QStringList shown;  // the box's caption, its texts and its button
    };
    const Case cases[] = {
        {kLanguageSimplifiedChinese,
         "关于 CutrixRemove(&A)...",
         {"关于 CutrixRemove", "CutrixRemove 1.0 版", "确定"}},
        {kLanguageEnglish,
         "&About CutrixRemove...",
         {"About CutrixRemove", "CutrixRemove version 1.0", "OK"}},
    };
    for (const Case& c : cases) {
        ChooseUninstallLanguage(c.language);
        CUninstallDlg dialog(places_, &CUninstallDlg::AnsweredInAdvance, &CUninstallDlg::TellInMessageBox);
        QStringList shown;
        QTimer::singleShot(0, &dialog, [&shown] {
            auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(about, nullptr) << "no About box came up";
            shown << about->windowTitle();
            for (const QLabel* label : about->findChildren<QLabel*>()) {
                shown << label->text();
            }
            for (const QPushButton* button : about->findChildren<QPushButton*>()) {
                shown << button->text();
            }
            about->accept();
        });
        dialog.AboutAction().trigger();
        ChooseUninstallLanguage(kLanguageEnglish);
        EXPECT_EQ(dialog.AboutAction().text().toStdString(), c.entry.toStdString());
        EXPECT_EQ(shown.join(" | ").toStdString(), c.shown.join(" | ").toStdString());
    }
}

}  // namespace
