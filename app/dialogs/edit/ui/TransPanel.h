// CTransPanel: the "Transform" page of the docking panel. Five icon buttons switch between the move,
// rotate, scale-and-mirror, size and skew pages, one shown at a time, and every page follows the
// selection of the drawing.
#pragma once

#include <array>
#include <functional>

#include "DockPage.h"

class CCadMgr;
class CIconButton;
class DockPageRegistry;
class QKeyEvent;
class QStackedLayout;

namespace dialogs::edit::ui {

class CTransPage;

class CTransPanel : public CDockPage {
  public:
    static constexpr std::uint32_t kDialogTemplate = 120;
    static constexpr int kPageCount = 5;
    // The page buttons by page index: move, rotate, scale and mirror, size, skew.
    static constexpr std::array<int, kPageCount> kPageButtons = {1000, 1001, 1002, 1003, 1004};

    // After an Apply, `drawingChanged` tells the program; without it the panel refreshes its pages.
    CTransPanel(QWidget* parent, CCadMgr& manager, std::function<void()> drawingChanged = {});

    // Shows the page (index kept within 0..4) and marks its button.
    void ShowPage(int index);
    int CurrentPage() const { return current_; }
    CTransPage& Page(int index) const;

    // Every page's fields from the selection, in the order move, scale, rotate, skew, size.
    void UpdateFromSelection();

    void Refresh() override { UpdateFromSelection(); }
    void UpdateLanguage() override;
    void OnRedrawNotify() override { UpdateFromSelection(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::array<CTransPage*, kPageCount> pages_{};
    std::array<CIconButton*, kPageCount> buttons_{};
    QStackedLayout* stack_;
    int current_ = 0;
};

// Hands the docking panel the transform page.
void RegisterEditPages(DockPageRegistry& registry);

}  // namespace dialogs::edit::ui
