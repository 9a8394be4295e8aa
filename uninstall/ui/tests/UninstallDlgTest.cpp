// The uninstaller's window: shown, it removes at once, tells the outcome and ends; the About entry sits
// in its context menu.
#include "UninstallDlg.h"
#include "TempHome.h"
#include "WidgetTestApplication.h"

#include <QAction>

#include <fstream>

using cutrix::testing::TempHome;
namespace fs = std::filesystem;

namespace {

class UninstallDlgTest : public platform::WidgetTest {};

TEST_F(UninstallDlgTest, ShownItRemovesTellsAndEnds) {
    const fs::path prefix = TempHome() / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories((prefix / kManifestName).parent_path());
    std::ofstream(prefix / "bin" / "CutrixV5") << "program";
    std::ofstream(prefix / kManifestName) << (prefix / "bin" / "CutrixV5").string() << '\n';

    InstallPlaces places;
    places.prefix = prefix;
    QStringList told;
    CUninstallDlg dialog(places, [&told](QWidget*, const QString& message) { told << message; });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(told, QStringList{"Uninstall success"});
    EXPECT_EQ(dialog.ExitCode(), 0);
    EXPECT_FALSE(fs::exists(prefix / "bin" / "CutrixV5"));
    EXPECT_EQ(dialog.windowTitle(), "CutrixRemove");
    EXPECT_EQ(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(dialog.actions().contains(&dialog.AboutAction()));
}

TEST_F(UninstallDlgTest, WithoutAnInstallationItSaysSoAndEndsWithFailure) {
    QStringList told;
    CUninstallDlg dialog(InstallPlaces(), [&told](QWidget*, const QString& message) { told << message; });
    dialog.exec();
    ASSERT_EQ(told.size(), 1);
    EXPECT_NE(told.front(), "Uninstall success");
    EXPECT_EQ(dialog.ExitCode(), 1);
}

}  // namespace
