// CDockPlatDlg: the tab panel of the main window's "DockingPlat" bar. It holds six pages, made by the
// families that own them, and shows one at a time; a page whose dialog the program does not have yet
// stands disabled and says so. It passes the main window's drawing notes on to the pages.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

#include "DockPage.h"

class QTabWidget;

class CDockPlatDlg : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kTabControlId = 1004;
    static constexpr int kPageCount = 6;
    // The pages in tab order: work layers, output options, controller documents, user machine, axis
    // test, transform; each with its "DockPlat" caption key and its dialog template.
    struct PageInfo {
        const char* captionKey;
        const char* builtInCaption;
        std::uint32_t dialogTemplate;
    };
    static constexpr std::array<PageInfo, kPageCount> kPages = {{
        {"1", "加工", 130},
        {"2", "输出", 126},
        {"3", "文档", 187},
        {"4", "用户", 127},
        {"5", "调试", 114},
        {"6", "变换", 120},
    }};

    // Without a shell every page stands as a placeholder.
    explicit CDockPlatDlg(QWidget* parent = nullptr);
    CDockPlatDlg(const DockPageRegistry& pages, ShellContext& shell, QWidget* parent = nullptr);

    // Tab captions from the language's "DockPlat" texts, and the pages' own texts.
    void UpdateTexts();
    // Shows the page (index kept within 0..5), enabled unless it is not built yet; hides the others.
    void ShowPage(int index);
    int CurrentPage() const;
    QTabWidget& Tabs() const { return *tabs_; }
    QWidget* Page(int index) const;
    // The family's page at the index, or nullptr while it stands as a placeholder.
    CDockPage* DockPage(int index) const;

    // After a language switch: every page retakes its texts and refills.
    void UpdatePages();
    // The drawing or its selection changed.
    void OnRedrawNotify();
    // The view's spacing keys go to the work page.
    void OnPanelKey(std::uintptr_t wParam, std::intptr_t lParam);
    // True while a page talks to the controller.
    bool IsBusy() const;

  private:
    // Makes the pages (the registered ones, placeholders for the rest), their tabs and texts, and shows
    // the first page.
    void OnInitDialog(const DockPageRegistry* pages, ShellContext* shell);
    bool IsPlaceholder(int index) const { return DockPage(index) == nullptr; }

    QTabWidget* tabs_;
    std::array<QWidget*, kPageCount> pages_{};
    std::array<CDockPage*, kPageCount> dockPages_{};
};
