// The parameter library dialog by control ids over the test's own Param.lib: a duplicate answered No
// leaves the file's bytes, a set of the other kind is refused with its message, deleting the last of
// three shows the first, a file that could not be read is reported and never written over, a loaded set
// reaches the edited layer, a cut library lists its whole sets and names the one left out, and a shared
// library that cannot be written is named and its set kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include "AtomicFile.h"
#include "CadVectorLayer.h"
#include "DialogMessages.h"
#include "LayerDialogFixture.h"
#include "ParamLibDlg.h"
#include "RecordingMessageSink.h"
#include "TempHome.h"
#include "TestControllers.h"
#include "UnwritableFolder.h"
#include "WindowWatch.h"
#include "WorkerDlg.h"

namespace {

using Lib = CParamLibDlg;

std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    return platform::ReadWholeFile(file).value_or(std::vector<std::uint8_t>{});
}

class ParamLibDlgTest : public LayerDialogFixture {
  protected:
    void SetUp() override {
        LayerDialogFixture::SetUp();
        dialogkit::SetMessageSink(&messages);
        std::filesystem::remove_all(GetParamLibPath());
        vectorLayer = AddSquare(0, 0, 5)->layer;
        bitmapLayer = Add(MakeBitmap(4, 4, {20, 20}))->layer;
        vectorLayer->BeginEdit();
        bitmapLayer->BeginEdit();
        CurrentEditLayer = vectorLayer;
    }
    void TearDown() override {
        dialogkit::SetMessageSink(nullptr);
        LayerDialogFixture::TearDown();
    }
    // Saves the edited layer under the name through the dialog's Save as.
    static void SaveAs(Lib& dialog, const std::string& name) {
        dialog.SetNameAsker([name](QWidget*, std::string& asked, std::string& note) {
            asked = name;
            note = "from a test";
            return true;
        });
        Click(dialog, Lib::kSaveAsButton);
    }
    static QStringList Listed(const Lib& dialog) {
        QStringList names;
        const auto& list = Get<QListWidget>(dialog, Lib::kSetList);
        for (int row = 0; row < list.count(); ++row) {
            names << list.item(row)->text();
        }
        return names;
    }

    platform::RecordingMessageSink messages;
    CCadLayer* vectorLayer = nullptr;
    CCadLayer* bitmapLayer = nullptr;
};

TEST_F(ParamLibDlgTest, DuplicateAnsweredNoLeavesTheFileAsItWas) {
    {
        Lib dialog(nullptr);
        SaveAs(dialog, "Wood");
    }
    const std::vector<std::uint8_t> before = Bytes(GetParamLibPath());
    ASSERT_FALSE(before.empty());
    vectorLayer->editCommonParams.COM_Speed = 77.0;
    Lib dialog(nullptr);
    messages.ScriptAnswers({platform::kResultNo});
    SaveAs(dialog, "WOOD");
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Parameters is duplicate,cover it?");
    EXPECT_EQ(Bytes(GetParamLibPath()), before);
    EXPECT_EQ(Listed(dialog), QStringList{"Wood"});
}

TEST_F(ParamLibDlgTest, SetOfTheOtherKindIsRefusedAndTheDialogStays) {
    {
        Lib dialog(nullptr);
        SaveAs(dialog, "Photo engraving");  // from the vector layer
    }
    CurrentEditLayer = bitmapLayer;
    Lib dialog(nullptr);
    dialog.show();
    Get<QListWidget>(dialog, Lib::kSetList).setCurrentRow(0);
    Click(dialog, Lib::kLoadButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Layer type is not match,Target layer is Dib,Para layer is Vector.");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ParamLibDlgTest, DeletingTheLastOfThreeShowsTheFirst) {
    Lib dialog(nullptr);
    for (const char* name : {"One", "Two", "Three"}) {
        SaveAs(dialog, name);
    }
    EXPECT_EQ(Get<QListWidget>(dialog, Lib::kSetList).currentRow(), 2);
    Click(dialog, Lib::kDeleteButton);
    EXPECT_EQ(Listed(dialog), (QStringList{"One", "Two"}));
    EXPECT_EQ(Get<QListWidget>(dialog, Lib::kSetList).currentRow(), 0);
    EXPECT_EQ(Get<QPlainTextEdit>(dialog, Lib::kNoteBox).toPlainText(), "from a test");
    Lib reopened(nullptr);
    EXPECT_EQ(Listed(reopened), (QStringList{"One", "Two"}));
}

TEST_F(ParamLibDlgTest, LibraryThatCouldNotBeReadIsReportedAndKeptAsItIs) {
    std::filesystem::create_directories(GetParamLibPath());
    Lib dialog(nullptr);
    dialog.ReportOpening();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find("The file is kept"), std::string::npos);
    EXPECT_FALSE(Get<QPushButton>(dialog, Lib::kSaveAsButton).isEnabled());
    EXPECT_FALSE(Get<QPushButton>(dialog, Lib::kDeleteButton).isEnabled());
    EXPECT_TRUE(std::filesystem::is_directory(GetParamLibPath()));
}

TEST_F(ParamLibDlgTest, LoadedSetReachesTheEditedLayerAndTheSummaryShowsIt) {
    vectorLayer->editCommonParams.COM_Speed = 42.0;
    vectorLayer->editCommonParams.COM_Pmin1 = 10.0;
    {
        Lib dialog(nullptr);
        SaveAs(dialog, "Fast");
    }
    CCadLayer* other = AddSquare(30, 0, 5, 0x00FF00)->layer;
    other->BeginEdit();
    CurrentEditLayer = other;
    Lib dialog(nullptr);
    Get<QListWidget>(dialog, Lib::kSetList).setCurrentRow(0);
    const QString summary = Get<QPlainTextEdit>(dialog, Lib::kSummaryBox).toPlainText();
    EXPECT_TRUE(summary.contains("Speed:42.0")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Laser1:10.0%--30.0%")) << summary.toStdString();
    Click(dialog, Lib::kLoadButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(other->editCommonParams.COM_Speed, 42.0);
}

// A set whose speed an editor turned into text that is no number loaded at 0.01 mm/s without a word, and
// its summary showed a speed of 0.0. Load now tells the set's name, the key and its text, the dialog
// stays open and the layer keeps its parameters, and the summary shows the text as it stands; a set of
// the same library that reads whole still loads.
TEST_F(ParamLibDlgTest, SetWhoseValueCannotBeReadIsToldAndTheLayerKeepsItsParameters) {
    vectorLayer->editCommonParams.COM_Speed = 42.0;
    {
        Lib dialog(nullptr);
        SaveAs(dialog, "Wood");
        SaveAs(dialog, "Felt");
    }
    std::vector<std::uint8_t> bytes = Bytes(GetParamLibPath());
    std::string text(bytes.begin(), bytes.end());
    text.replace(text.find("COM_Speed=42.000000"), 19, "COM_Speed = fast");
    ASSERT_TRUE(platform::WriteFileAtomically(GetParamLibPath(), text));
    CCadLayer* other = AddSquare(30, 0, 5, 0x00FF00)->layer;
    other->BeginEdit();
    other->editCommonParams.COM_Speed = 15.0;
    CurrentEditLayer = other;

    Lib dialog(nullptr);
    dialog.show();
    Get<QListWidget>(dialog, Lib::kSetList).setCurrentRow(0);
    const QString summary = Get<QPlainTextEdit>(dialog, Lib::kSummaryBox).toPlainText();
    EXPECT_TRUE(summary.contains("Speed:fast\n"))
        << "the text as it stands, no 0.0: " << summary.toStdString();
    Click(dialog, Lib::kLoadButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(
        messages.Shown()[0].text,
        "The parameter set \"Wood\" was not loaded: its value of COM_Speed cannot be read (\"fast\"). The "
        "layer keeps its parameters; correct the value in the parameters lib, or save the set anew from "
        "a layer.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(other->editCommonParams.COM_Speed, 15.0);

    Get<QListWidget>(dialog, Lib::kSetList).setCurrentRow(1);
    Click(dialog, Lib::kLoadButton);
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(other->editCommonParams.COM_Speed, 42.0);
}

// A library cut short inside its last set opened empty, every set out of reach, with only its copy named.
// The dialog lists every whole set now and says once which set the cut went through and where the file
// as it was is kept; a whole set loads, and the next save writes the library without the cut set.
TEST_F(ParamLibDlgTest, CutLibraryListsItsWholeSetsAndSaysWhichSetIsLeftOut) {
    vectorLayer->editCommonParams.COM_Speed = 42.0;
    {
        Lib dialog(nullptr);
        SaveAs(dialog, "Wood");
        SaveAs(dialog, "Felt");
    }
    const std::vector<std::uint8_t> bytes = Bytes(GetParamLibPath());
    const std::string whole(bytes.begin(), bytes.end());
    const std::string cut = whole.substr(0, whole.find("COM_Pmax1=", whole.find("[Felt]")) + 12);
    ASSERT_TRUE(platform::WriteFileAtomically(GetParamLibPath(), cut));
    const std::filesystem::path aside = std::filesystem::path(GetParamLibPath()) += ".damaged";
    CCadLayer* other = AddSquare(30, 0, 5, 0x00FF00)->layer;
    other->BeginEdit();
    CurrentEditLayer = other;

    Lib dialog(nullptr);
    dialog.ReportOpening();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text,
              "Parameters lib stops inside its set \"Felt\": the file was cut short there. That set is left "
              "out, so that it is never loaded with 0 in place of what the cut took; every set before it is "
              "whole and listed, and the next save writes the library without it. The file as it was is "
              "kept in: " +
                  aside.string());
    EXPECT_EQ(Listed(dialog), QStringList{"Wood"});
    EXPECT_TRUE(Get<QPushButton>(dialog, Lib::kSaveAsButton).isEnabled());
    const std::vector<std::uint8_t> cutBytes(cut.begin(), cut.end());
    EXPECT_EQ(Bytes(aside), cutBytes);

    SaveAs(dialog, "Plywood");
    EXPECT_EQ(messages.Shown().size(), 1u);
    Get<QListWidget>(dialog, Lib::kSetList).setCurrentRow(0);
    Click(dialog, Lib::kLoadButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(other->editCommonParams.COM_Speed, 42.0);
    Lib reopened(nullptr);
    reopened.ReportOpening();
    EXPECT_EQ(messages.Shown().size(), 1u) << "said once";
    EXPECT_EQ(Listed(reopened), (QStringList{"Wood", "Plywood"}));
    EXPECT_EQ(Bytes(aside), cutBytes);
    std::filesystem::remove(aside);
}

// Param.lib a link to the shop's shared library in a folder that cannot be written: Save as says which
// file could not be written, once, and lists the set, which the next Save as writes with its own.
TEST_F(ParamLibDlgTest, SharedLibraryThatCannotBeWrittenIsNamedAndTheSetStaysListed) {
    const std::filesystem::path shop = cutrix::testing::TempHome() / "shop-dialog";
    std::filesystem::remove_all(shop);
    std::filesystem::create_directories(shop);
    const std::filesystem::path shared = shop / "materials.lib";
    std::filesystem::create_symlink(shared, GetParamLibPath());
    Lib dialog(nullptr);
    {
        cutrix::testing::UnwritableFolder locked(shop);
        if (!locked.Holds()) {
            GTEST_SKIP() << "no folder here can be made unwritable for this user";
        }
        SaveAs(dialog, "Plywood");
    }
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(
        messages.Shown()[0].text,
        "Parameters lib is a link to a shared library, which could not be written (its folder cannot be "
        "written); nothing was saved there. The change stays in this list until the dialog closes: make "
        "the folder writable and save again. Shared library: " +
            std::filesystem::weakly_canonical(shared).string());
    EXPECT_EQ(Listed(dialog), QStringList{"Plywood"});
    EXPECT_FALSE(std::filesystem::exists(shared));
    SaveAs(dialog, "Leather");
    EXPECT_EQ(messages.Shown().size(), 1u);
    Lib reopened(nullptr);
    EXPECT_EQ(Listed(reopened), (QStringList{"Plywood", "Leather"}));
    EXPECT_TRUE(std::filesystem::is_symlink(GetParamLibPath()));
    std::filesystem::remove(GetParamLibPath());
}

// A save into the shared library while another computer's save held its lock froze the dialog for 10 s,
// with no box and no repaint, and then listed the set as if it were saved. The save waits behind a box now
// that names that computer and has Cancel, while the window's timer goes on ticking; Cancel ends the wait
// with nothing written, nothing more to tell, and the list as it was.
TEST_F(ParamLibDlgTest, SaveWaitingForAnotherComputersLockWaitsBehindABoxWhoseCancelSavesNothing) {
    const std::filesystem::path shop = cutrix::testing::TempHome() / "shop-locked";
    std::filesystem::remove_all(shop);
    std::filesystem::create_directories(shop);
    const std::filesystem::path shared = shop / "materials.lib";
    std::filesystem::create_symlink(shared, GetParamLibPath());
    Lib dialog(nullptr);
    SaveAs(dialog, "Acrylic");
    const std::vector<std::uint8_t> before = Bytes(shared);
    const std::filesystem::path lock = std::filesystem::path(shared) += ".lock";
    const std::string otherLock = "computer=cutter-2\nmachine=5f3e\nprocess=4242\n";
    ASSERT_TRUE(platform::WriteFileAtomically(lock, otherLock));
    WorkerDlgRunner boxes(&dialog);
    SetModalRunner(&boxes);
    // Cancel once the box has been up a few of its ticks, while the window is watched.
    std::string boxText;
    int ticksUp = 0;
    QTimer operatorHand;
    operatorHand.setInterval(50);
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || box == &dialog || ++ticksUp < 5) {
            return;
        }
        boxText = box->findChild<QLabel*>("1170")->text().toStdString();
        box->findChild<QPushButton*>("2")->click();
    });
    operatorHand.start();
    const platform::WindowWatch watch = platform::WatchWindow([&] { SaveAs(dialog, "Plywood"); });
    operatorHand.stop();
    SetModalRunner(nullptr);
    EXPECT_LT(watch.largestGap, motionlink::testing::kWindowAnswersWithin);
    EXPECT_EQ(watch.boxesShown, 1);
    EXPECT_EQ(watch.boxesWithoutStop, std::vector<std::string>{});
    EXPECT_TRUE(
        boxText.starts_with("Another computer (cutter-2) is saving into the shared parameters lib. "
                            "Waiting for it to finish; Cancel saves nothing. Please wait"))
        << boxText;
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(Listed(dialog), QStringList{"Acrylic"});
    EXPECT_EQ(Bytes(shared), before);
    EXPECT_EQ(Bytes(lock), std::vector<std::uint8_t>(otherLock.begin(), otherLock.end()));
    std::filesystem::remove(GetParamLibPath());
}

// Param.lib a link to a letter of the user's: the dialog opens empty and says why, where the letter's
// copy is kept and that what the link leads to stays as it is; nothing can be saved over the letter.
TEST_F(ParamLibDlgTest, LinkToATextThatIsNoLibraryIsToldWithWhereItsCopyIsAndLeftAsItIs) {
    const std::filesystem::path letter = cutrix::testing::TempHome() / "letter.txt";
    const std::string_view letterText("Dear committee,\n\nsee you.\n\n");
    ASSERT_TRUE(platform::WriteFileAtomically(letter, letterText));
    std::filesystem::create_symlink(letter, GetParamLibPath());
    const std::filesystem::path aside = std::filesystem::path(GetParamLibPath()) += ".damaged";
    std::filesystem::remove(aside);
    Lib dialog(nullptr);
    dialog.ReportOpening();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(
        messages.Shown()[0].text,
        "Parameters lib holds no parameter set, so it is no parameters lib, and the library starts empty; "
        "its content is kept in: " +
            aside.string() +
            "\nParameters lib is a link to a shared library, which stays as it is: nothing is saved or "
            "deleted there until it is mended. Shared library: " +
            std::filesystem::weakly_canonical(letter).string());
    EXPECT_TRUE(Listed(dialog).isEmpty());
    EXPECT_FALSE(Get<QPushButton>(dialog, Lib::kSaveAsButton).isEnabled());
    EXPECT_EQ(Bytes(aside), Bytes(letter));
    EXPECT_EQ(Bytes(letter), std::vector<std::uint8_t>(letterText.begin(), letterText.end()));
    std::filesystem::remove(GetParamLibPath());
    std::filesystem::remove(aside);
}

}  // namespace
