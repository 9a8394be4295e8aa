// CTransPage: what the transform panel's five pages share: their texts, the 3 x 3 anchor grid, the rule
// that an empty selection disables every input, reading and showing the fields, and the end of Apply.
// Enter and Escape inside a page do nothing.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <optional>

#include "DialogPage.h"
#include "TransApply.h"

class CCadMgr;
class QAbstractButton;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace dialogs::edit::ui {

class CTransPage : public dialogkit::DialogPage {
  public:
    static constexpr int kApplyButton = 1000;
    static constexpr int kApplyToCopyButton = 1280;

    // Each page's language section, and the id of the first of its nine anchor boxes.
    CTransPage(QWidget* parent, CCadMgr& manager, const char* section, int firstAnchorId);

    // Takes the anchor 1..9, ticks its box alone and refreshes the fields.
    void SetAnchor(int index);
    virtual void UpdateFromSelection() = 0;
    virtual void UpdateLanguage() = 0;
    // Transforms the selection in place, or clones of it that become the selection.
    virtual void Apply(bool toCopy) = 0;
    // What follows a change of the drawing: the panel refreshes the pages, the program its windows.
    void SetAfterApply(std::function<void()> afterApply) { afterApply_ = std::move(afterApply); }

  protected:
    // The page's opening: texts, then anchor 5. Each page calls it once its controls are made.
    void Open();
    QString Text(const char* key) const;
    // Gives each label, box or button of the page its text of the page's section.
    void SetTexts(std::initializer_list<std::pair<int, const char*>> texts);
    // A label, an edit and its unit on a row of the layout; returns the edit.
    QLineEdit* AddFieldRow(QGridLayout& layout, int row, int labelId, int editId, const QString& unit,
                           int unitId = -1);
    // The anchor the page's form keeps.
    virtual int& Anchor() = 0;

    // The 3 x 3 grid of anchor boxes (the centre a round one), placed in the layout at the cell.
    void AddAnchorGrid(QGridLayout& layout, int row, int column, int rowSpan = 1, int columnSpan = 1);
    // The two Apply buttons on a row of the layout.
    void AddApplyButtons(QGridLayout& layout, int row, int copyId = kApplyToCopyButton);
    // Every edit, box and button of the page follows the selection.
    void EnableInputs(bool enabled);
    void EnableAnchors(bool enabled);
    // A field's number; with none, the message says so, the field takes the focus and nothing follows.
    std::optional<double> ReadField(int id);
    // The same for an angle, which must also lie within the angle range (TypedAngle.h).
    std::optional<double> ReadAngleField(int id);
    void ShowField(int id, double value);
    QLineEdit& Edit(int id) const;
    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    // Tells the panel and the program after a change of the drawing.
    void Finish(TransOutcome outcome);
    bool HasSelection() const;

    CCadMgr& manager_;
    const char* section_;

  private:
    int firstAnchorId_;
    std::array<QAbstractButton*, 9> anchors_{};
    std::function<void()> afterApply_;
};

}  // namespace dialogs::edit::ui
