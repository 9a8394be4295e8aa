// Opening the text dialog with both font lists filled from this machine's fonts, built anew and kept as
// the program keeps it, and its owner-drawn TrueType list alone, each beside a plain dialog with one
// combo box of the same family names. The dialog should cost at most a few times the plain one; the
// whole dialog well under 200 ms. The same controls made bare, with none of the dialog's code, show
// how much of a new dialog's cost is the toolkit's own for that many controls.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogMessages.h"
#include "FontCombos.h"
#include "FontFamilies.h"
#include "RecordingMessageSink.h"
#include "TextDlg.h"
#include "TextEdit.h"

namespace {

// One application for the whole run, offscreen, over a program folder of its own without SHX fonts.
QApplication& Application() {
    static int argc = 1;
    static char name[] = "TextDlgBench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        const auto home =
            std::filesystem::temp_directory_path() / ("text-dialog-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        setenv("CUTRIX_HOME", home.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *application;
}

platform::RecordingMessageSink& Messages() {
    static platform::RecordingMessageSink messages;  // the missing big font's notice goes here
    return messages;
}

void ShowAndSettle(QDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
}

void BM_OpenTextDialog(benchmark::State& state) {
    Application();
    dialogkit::SetMessageSink(&Messages());
    letterforge::DialogLanguage = 1;
    for (auto _ : state) {
        letterforge::EditTextParam = CTextParam();
        letterforge::CTextDlg dialog(nullptr);
        ShowAndSettle(dialog);
        Messages().Clear();
    }
    dialogkit::SetMessageSink(nullptr);
}
BENCHMARK(BM_OpenTextDialog)->Unit(benchmark::kMillisecond);

// Every later opening in the program: the dialog kept over the main window, loaded with the record,
// shown and hidden again as the modal loop does, through the same call _text_edit makes.
void BM_ReopenTextDialog(benchmark::State& state) {
    Application();
    dialogkit::SetMessageSink(&Messages());
    letterforge::DialogLanguage = 1;
    QWidget mainWindow;
    mainWindow.show();
    letterforge::EditTextParam = CTextParam();
    letterforge::KeptTextDialog(&mainWindow);  // the first opening builds it
    for (auto _ : state) {
        letterforge::EditTextParam = CTextParam();
        letterforge::CTextDlg& dialog = *letterforge::KeptTextDialog(&mainWindow);
        ShowAndSettle(dialog);
        dialog.hide();
        Messages().Clear();
    }
    dialogkit::SetMessageSink(nullptr);
}
BENCHMARK(BM_ReopenTextDialog)->Unit(benchmark::kMillisecond);

void BM_OpenDialogWithFamilyCombo(benchmark::State& state) {
    Application();
    // Listed once, as the text dialog lists them once per process: both sides fill from names at hand.
    const std::vector<platform::FontFamily> families = platform::ListFontFamilies();
    for (auto _ : state) {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* combo = new QComboBox(&dialog);
        QStringList names;
        for (const platform::FontFamily& family : families) {
            names.push_back(QString::fromStdString(family.name));
        }
        combo->addItems(names);
        layout->addWidget(combo);
        ShowAndSettle(dialog);
    }
}
BENCHMARK(BM_OpenDialogWithFamilyCombo)->Unit(benchmark::kMillisecond);

// The controls the text dialog is made of, bare: the same Qt classes with the same captions in the same
// grid and the dialog's unshaped caption font, the combo boxes empty, none of the dialog's own code.
// What the toolkit alone asks for these controls, below which no text dialog with them can open.
void BM_OpenSameControlsBare(benchmark::State& state) {
    Application();
    for (auto _ : state) {
        QDialog dialog;
        QFont unshaped = dialog.font();
        unshaped.setStyleStrategy(QFont::PreferNoShaping);
        dialog.setFont(unshaped);
        auto* grid = new QGridLayout(&dialog);
        grid->addWidget(new QRadioButton("TrueType font:", &dialog), 0, 0);
        grid->addWidget(new QComboBox(&dialog), 0, 1, 1, 3);
        grid->addWidget(new QRadioButton("SHX font:", &dialog), 1, 0);
        grid->addWidget(new QComboBox(&dialog), 1, 1, 1, 3);
        const char* captions[] = {"Height:", "Width:", "Char space:", "Line space:"};
        for (int i = 0; i < 4; ++i) {
            grid->addWidget(new QLabel(captions[i], &dialog), 2 + i / 2, (i % 2) * 2);
            grid->addWidget(new QLineEdit(&dialog), 2 + i / 2, (i % 2) * 2 + 1);
        }
        grid->addWidget(new QPlainTextEdit(&dialog), 4, 0, 1, 4);
        grid->addWidget(new QCheckBox("Enable variable text", &dialog), 5, 0, 1, 4);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(new QPushButton("OK", &dialog));
        buttons->addWidget(new QPushButton("Cancel", &dialog));
        grid->addLayout(buttons, 7, 0, 1, 4);
        ShowAndSettle(dialog);
    }
}
BENCHMARK(BM_OpenSameControlsBare)->Unit(benchmark::kMillisecond);

// The TrueType list alone in the same plain dialog: what the owner-drawn list costs beside the plain one.
void BM_OpenDialogWithTrueTypeList(benchmark::State& state) {
    Application();
    for (auto _ : state) {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* combo = new letterforge::CTrueTypeFontCombo(&dialog);
        combo->SetItemFontHeight(14, true);
        layout->addWidget(combo);
        ShowAndSettle(dialog);
    }
}
BENCHMARK(BM_OpenDialogWithTrueTypeList)->Unit(benchmark::kMillisecond);

}  // namespace
