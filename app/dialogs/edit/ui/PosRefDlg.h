// CPosRefDlg: which of the nine reference points of the selection box (corners, edge middles, centre)
// the property bar shows and edits position and size against. Positions run row by row from the top
// left, 1..9.
#pragma once

#include <QDialog>

class QAbstractButton;

namespace dialogs::edit::ui {

// The box of position 1; position n is box kFirstReferenceBox + n - 1.
inline constexpr int kFirstReferenceBox = 1296;
inline constexpr int kReferenceCentre = 5;

class CPosRefDlg : public QDialog {
  public:
    // A position outside 1..9 opens at the centre.
    CPosRefDlg(QWidget* parent, int position);
    int Position() const { return position_; }

  private:
    void Tick(int position);

    int position_;
    QAbstractButton* boxes_[9] = {};
};

}  // namespace dialogs::edit::ui
