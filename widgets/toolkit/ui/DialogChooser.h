// The colour, font and file dialogs the controls open, behind one interface so that tests can answer
// them without showing a window.
#pragma once

#include "GdiTypes.h"
#include "MessageSink.h"

#include <QString>

#include <optional>

class QWidget;

struct FontChoice {
    QString face;
    int height = 0;  // logical height, as the font dialog reports it
    platform::ColorRef color = 0;
};

class DialogChooser {
  public:
    virtual ~DialogChooser() = default;
    // Each returns nothing when the user cancels.
    virtual std::optional<platform::ColorRef> ChooseColor(QWidget* parent, platform::ColorRef start) = 0;
    virtual std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& start) = 0;
    virtual std::optional<QString> ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter,
                                                  const QString& startFolder) = 0;
    // The file to write: a name typed without a suffix gets `defaultSuffix` (without its dot), and an
    // existing file is replaced only when the user says so. Choosers that answer open dialogs only
    // cancel, so that none of them shows a window by accident.
    virtual std::optional<QString> ChooseSaveFile(QWidget* parent, const QString& title, const QString& filter,
                                                  const QString& defaultSuffix);
};

// The chosen save path as it is to be written: the default suffix added to a file name without one; an
// existing file asked about through `prompt` (Yes keeps it, anything else gives nothing).
std::optional<QString> ConfirmSavePath(const QString& chosen, const QString& defaultSuffix,
                                       platform::MessageSink& prompt);

// The chooser that shows Qt's own dialogs.
DialogChooser& StandardDialogChooser();
