#include "PosRefDlg.h"

#include <QAbstractButton>

#include "EditWindowFixture.h"

namespace {

using namespace dialogs::edit::ui;

class PosRefDlgTest : public EditWindowFixture {
  protected:
    static std::vector<int> Ticked(QWidget& dialog) {
        std::vector<int> ticked;
        for (int position = 1; position <= 9; ++position) {
            if (dialogkit::Find<QAbstractButton>(dialog, kFirstReferenceBox + position - 1)->isChecked()) {
                ticked.push_back(position);
            }
        }
        return ticked;
    }
    static void ClickBox(QWidget& dialog, int position) {
        dialogkit::Find<QAbstractButton>(dialog, kFirstReferenceBox + position - 1)->click();
    }
};

TEST_F(PosRefDlgTest, OneBoxIsTickedWhateverIsClicked) {
    struct Case {
        int opened;
        std::vector<int> clicks;
        int chosen;
    };
    const Case cases[] = {
        {3, {}, 3},
        {3, {9}, 9},
        {1, {5, 5}, 5},  // the ticked box clicked again stays ticked
        {7, {7}, 7},
        {0, {}, 5},      // no such position: the centre
        {12, {2}, 2},
    };
    for (const Case& c : cases) {
        CPosRefDlg dialog(nullptr, c.opened);
        dialog.show();
        for (int position : c.clicks) ClickBox(dialog, position);
        EXPECT_EQ(Ticked(dialog), std::vector<int>{c.chosen}) << c.opened;
        Click(dialog, dialogkit::kOkButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Position(), c.chosen) << c.opened;
    }
}

TEST_F(PosRefDlgTest, CaptionComesFromTheLanguageTable) {
    CPosRefDlg dialog(nullptr, 5);
    EXPECT_EQ(dialog.windowTitle(), "Select position reference");
}

}  // namespace
