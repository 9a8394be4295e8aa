// The real-window checkers run the main window headless, where nobody answers a dialog.
#pragma once

// From now on, every 100 ms: a modal dialog other than the import's wait box, which closes by itself
// when the import is done, would wait for a user who is not there; it is closed, named on the standard
// output, and `dialogShown` turns true. Needs the running QApplication.
void CloseEveryDialog(bool& dialogShown);
