// Where Save As opens its chooser: in the document's own folder, and for a new document in the folder
// where a document was last opened or saved, never in the folder the program was started from.
#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "CadMgr.h"
#include "CutrixDoc.h"
#include "LanguageTexts.h"
#include "MainFrame.h"
#include "SettingsGlobals.h"
#include "TempHome.h"
#include "WidgetTestApplication.h"

namespace {

constexpr std::uint32_t kNew = 57600;
constexpr std::uint32_t kSaveAs = 57604;

class SaveChooserTest : public platform::WidgetTest {
  protected:
    SaveChooserTest() {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
    }

    static std::filesystem::path Folder(const char* name) {
        const std::filesystem::path folder = cutrix::testing::TempHome() / name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    // Runs Save As and gives the folder its chooser showed, cancelling it.
    std::filesystem::path SaveAsChooserFolder() {
        std::filesystem::path shown;
        QTimer chooser;
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->directory().absolutePath().toStdString();
                dialog->reject();
            }
        });
        chooser.start(10);
        frame.RunCommand(kSaveAs);
        return shown;
    }

    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    CMainFrame frame{*manager};
};

// Save As opened in the folder the program was started from, wherever the document lay.
TEST_F(SaveChooserTest, SaveAsOpensInTheDocumentsFolderAndANewDocumentInTheLastFolderUsed) {
    const std::filesystem::path opened = Folder("drawings");
    const std::filesystem::path file = opened / "part.lcx";
    {
        CCadMgr other;
        CCutrixDoc document(other);
        ASSERT_TRUE(document.SaveDocument(file));
    }
    ASSERT_TRUE(frame.OpenDocumentFile(file));
    EXPECT_EQ(SaveAsChooserFolder(), opened);

    frame.RunCommand(kNew);
    ASSERT_TRUE(frame.Document().GetPathName().empty());
    EXPECT_EQ(SaveAsChooserFolder(), opened);
}

}  // namespace
