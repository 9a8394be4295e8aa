// CLayerPage: what the process pages of the layer parameter dialog share. A page works on the edit copy
// of the edited layer (through the dialog's edit state): every entry is stored the moment its edit is
// left, corrected by its rule and shown back; committing is the dialog's business.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include "DialogPage.h"
#include "LayerEntryRules.h"

class LayerEditState;
class QCheckBox;
class QGridLayout;
class QLineEdit;

// A text of the layer dialogs' language section.
QString LayerText(std::string_view key);
// A text of any section.
QString LangText(std::string_view section, std::string_view key);

// An edit whose text its rule refuses, and why.
struct RefusedEdit {
    QLineEdit* edit = nullptr;
    dialogkit::FormProblem problem;
};

// The edits of a layer window that go through a checked entry rule. When an edit is left, an entry its
// rule takes is stored at once; a refused one stays as typed and stores nothing, so that OK can report
// it on that edit and keep the window open, as every record dialog does.
class CheckedEdits {
  public:
    // The rule for the edit's text and its control id.
    using Rule = std::function<layer_entry::Checked(std::string_view text, int controlId)>;
    // Stores an entry that the rule took; the edit's text is the store's business.
    using Store = std::function<void(const layer_entry::Entry&)>;

    void Bind(QLineEdit* edit, Rule rule, Store store);
    // The first enabled edit, in the order bound, whose text its rule refuses.
    std::optional<RefusedEdit> FirstRefused() const;

  private:
    struct Binding {
        QLineEdit* edit;
        Rule rule;
    };
    std::vector<Binding> bindings_;
};

// Shows the refusal over its window and puts the focus on the edit.
void ReportRefusedEdit(const RefusedEdit& refused);

class CLayerPage : public dialogkit::DialogPage {
  public:
    CLayerPage(QWidget* parent, LayerEditState& state);
    // Shows the edited layer's values; a page ignores a layer that is not of its kind.
    virtual void Refresh() = 0;
    // The first of the page's edits whose text its rule refuses, while the page is the one in use.
    std::optional<RefusedEdit> FirstRefusedEntry() const { return checked_.FirstRefused(); }

  protected:
    // The field an entry stores into; null while the edited layer has no such field.
    using FieldOf = std::function<double*()>;

    // A label, an edit and an optional unit on one row of the grid.
    QLineEdit* AddEditRow(QGridLayout& grid, int row, int labelId, const QString& label, int editId,
                          const QString& unit = {});
    // When the edit is left: the rule stores the entry into the field and the edit shows what was stored;
    // a refused text stays as typed. `showStored` false leaves a taken text as typed too.
    void BindRoundedEntry(QLineEdit* edit, const layer_entry::RoundedRule& rule, FieldOf field,
                          bool showStored = true);
    // When the box is clicked: its state into the field.
    template <typename Field>
    void BindCheck(QCheckBox* box, std::function<Field*()> field);

    static void ShowStored(QLineEdit* edit, double value);

    LayerEditState& state_;
    CheckedEdits checked_;
};
