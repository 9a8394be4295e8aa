#include "HatchDlg.h"

#include "EditWindowFixture.h"

namespace {

using namespace dialogs::edit;
using namespace dialogs::edit::ui;

class HatchDlgTest : public EditWindowFixture {};

TEST_F(HatchDlgTest, LeavingTheEditShowsTheResolutionTheHatchTakes) {
    struct Case {
        const char* typed;
        const char* shown;
        std::uint32_t dpi;
    };
    for (const Case c : {Case{"50", "100", 100}, Case{"20000", "10000", 10000}, Case{"254.9", "254", 254}}) {
        CHatchDlg dialog(nullptr, 300);
        dialog.show();
        QLineEdit& edit = Edit(dialog, kHatchResolutionEdit);
        EXPECT_EQ(edit.text(), "300");
        edit.setText(c.typed);
        emit edit.editingFinished();
        EXPECT_EQ(edit.text(), c.shown) << c.typed;
        Click(dialog, dialogkit::kOkButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(dialog.GetForm().Dpi(), c.dpi) << c.typed;
    }
}

// Typed straight into OK, without leaving the edit, the resolution is brought into range all the same.
TEST_F(HatchDlgTest, OkBringsAnUnleftEntryIntoRange) {
    CHatchDlg dialog(nullptr, 300);
    dialog.show();
    Edit(dialog, kHatchResolutionEdit).setText("12");
    Click(dialog, dialogkit::kOkButton);
    EXPECT_EQ(dialog.GetForm().Dpi(), 100u);
}

// A resolution that is not finite, or of 0 dpi or less, is no resolution: the window stays open with the
// message (0 was raised to 100 silently), and leaving the edit does not dress it up as 100 first.
TEST_F(HatchDlgTest, NonFiniteOrZeroEntryKeepsTheWindowOpen) {
    for (const char* typed : {"1e999", "0", "-300"}) {
        CHatchDlg dialog(nullptr, 300);
        dialog.show();
        QLineEdit& edit = Edit(dialog, kHatchResolutionEdit);
        edit.setText(typed);
        emit edit.editingFinished();
        EXPECT_EQ(edit.text(), typed);
        Click(dialog, dialogkit::kOkButton);
        EXPECT_TRUE(dialog.isVisible()) << typed;
        EXPECT_EQ(messages.Shown().size(), 1u) << typed;
        messages.Clear();
    }
}

}  // namespace
