// The main window comes back as it was when the program last closed, by File > Exit or at an end by a
// signal alike: its place and size, maximised or not. A first start maximises it, as does a start
// whose kept place lies on no screen any more.
#pragma once

class QWidget;

// Shows the window where it stood when the program last closed.
void ShowAsLastClosed(QWidget& window);
// Keeps where the window stands now for the next start.
void KeepPlacement(const QWidget& window);
