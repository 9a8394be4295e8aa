// CDockPage: a page of the docking panel, and the table through which each family hands the panel its
// pages. The panel makes every page once, tells the pages that show drawing data when the drawing or
// its selection changed, relays the view's spacing keys and retakes their texts after a language switch.
#pragma once

#include <QWidget>

#include <cstdint>
#include <span>
#include <vector>

class ShellContext;

class CDockPage : public QWidget {
  public:
    explicit CDockPage(QWidget* parent) : QWidget(parent) {}

    // Fills the page from the records and the drawing as they are now.
    virtual void Refresh() {}
    // Retakes the page's texts from the language tables.
    virtual void UpdateLanguage() {}
    // The drawing or its selection changed (the drawing manager's 2028 or the main window's data change).
    virtual void OnRedrawNotify() {}
    // The view's 1134: a spacing key (A, D, S, W) with the parameters the view posted.
    virtual void OnPanelKey(std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) {}
    // True while the page talks to the controller; whoever would close the page waits for it.
    virtual bool IsBusy() const { return false; }
};

// A family's page, by its dialog template: the panel calls make once, with the tab as parent.
using DockPageFactory = CDockPage* (*)(QWidget* parent, ShellContext& shell);

struct DockPageBinding {
    std::uint32_t dialogTemplate;
    DockPageFactory make;
};

class DockPageRegistry {
  public:
    // Each template once; a second registration of one is a programming error.
    void Register(std::span<const DockPageBinding> bindings);
    // The factory of the template, or nullptr when no family has its page yet.
    DockPageFactory Find(std::uint32_t dialogTemplate) const;

  private:
    std::vector<DockPageBinding> bindings_;
};
