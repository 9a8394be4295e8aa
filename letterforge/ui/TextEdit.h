// The text engine's text dialog as one call: the program hands it a text's parameters and the language
// of its captions, and gets the edited parameters back when the operator confirms.
#pragma once

#include "TextParam.h"

class QWidget;

// Shows the text dialog modally over the active window on a copy of *params. 0 when the operator
// confirmed (the record now holds the edited values), 1 when cancelled or params is null (the record
// is unchanged). language 0 gives Chinese captions, any other value English ones.
short _text_edit(CTextParam* params, int language);

namespace letterforge {

// The working record of the text dialogs: every call of _text_edit starts it from the caller's record,
// the dialogs edit it, and OK hands it back.
extern CTextParam EditTextParam;
// The caption language of the last _text_edit.
extern short DialogLanguage;

class CTextDlg;

// The text dialog _text_edit opens over parent, loaded with EditTextParam in the captions of
// DialogLanguage: built at the first opening and kept, hidden, between openings as parent's child, since
// building its controls costs more than showing them. Built anew when parent or the language changes;
// null when parent is null or the kept dialog is open, when the caller builds a dialog of its own.
CTextDlg* KeptTextDialog(QWidget* parent);

}  // namespace letterforge
