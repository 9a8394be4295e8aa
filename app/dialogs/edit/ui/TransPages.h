// The transform panel's five pages: move, rotate, scale with mirroring, size and skew. Each binds its
// controls to the form that does its arithmetic (TransMoveForms.h, TransScaleForms.h).
#pragma once

#include <QImage>

#include <vector>

#include "TransMoveForms.h"
#include "TransPage.h"
#include "TransScaleForms.h"

namespace dialogs::edit::ui {

class CTransMove : public CTransPage {
  public:
    static constexpr int kHEdit = 1292;
    static constexpr int kVEdit = 1293;
    static constexpr int kRelativeBox = 1270;

    CTransMove(QWidget* parent, CCadMgr& manager);
    void UpdateFromSelection() override;
    void UpdateLanguage() override;
    void Apply(bool toCopy) override;
    const TransMoveForm& Form() const { return form_; }

  protected:
    int& Anchor() override { return form_.anchor; }

  private:
    TransMoveForm form_;
};

class CTransRotate : public CTransPage {
  public:
    static constexpr int kAngleEdit = 1049;
    static constexpr int kHEdit = 1292;
    static constexpr int kVEdit = 1293;
    static constexpr int kLockBox = 1307;
    static constexpr int kRelativeBox = 1270;
    static constexpr int kCopyButton = 1306;

    CTransRotate(QWidget* parent, CCadMgr& manager);
    void UpdateFromSelection() override;
    void UpdateLanguage() override;
    void Apply(bool toCopy) override;
    const TransRotateForm& Form() const { return form_; }

  protected:
    int& Anchor() override { return form_.anchor; }

  private:
    void OnLockClicked();
    TransRotateForm form_;
};

class CTransMirror : public CTransPage {
  public:
    static constexpr int kHEdit = 1010;
    static constexpr int kVEdit = 1011;
    static constexpr int kHMirrorButton = 1266;
    static constexpr int kVMirrorButton = 1267;
    static constexpr int kDisproportionateBox = 1270;

    CTransMirror(QWidget* parent, CCadMgr& manager);
    void UpdateFromSelection() override;
    void UpdateLanguage() override;
    void Apply(bool toCopy) override;
    const TransScaleForm& Form() const { return form_; }

  protected:
    int& Anchor() override { return form_.anchor; }

  private:
    // The field left: both read and checked, then shown.
    void CheckPercentages(TransField left);
    void ShowMirrorImages();
    TransScaleForm form_;
    std::vector<QImage> images_;
    // A field typed into and not yet checked, so that Apply checks it first.
    std::optional<TransField> typed_;
};

class CTransSize : public CTransPage {
  public:
    static constexpr int kWidthEdit = 1040;
    static constexpr int kHeightEdit = 1041;
    static constexpr int kDisproportionateBox = 1270;

    CTransSize(QWidget* parent, CCadMgr& manager);
    void UpdateFromSelection() override;
    void UpdateLanguage() override;
    void Apply(bool toCopy) override;
    const TransSizeForm& Form() const { return form_; }

  protected:
    int& Anchor() override { return form_.anchor; }

  private:
    bool CheckSize(TransField left);
    TransSizeForm form_;
    std::optional<TransField> typed_;
};

class CTransSkew : public CTransPage {
  public:
    static constexpr int kHEdit = 1311;
    static constexpr int kVEdit = 1312;
    static constexpr int kUseAnchorBox = 1270;

    CTransSkew(QWidget* parent, CCadMgr& manager);
    void UpdateFromSelection() override;
    void UpdateLanguage() override;
    void Apply(bool toCopy) override;
    const TransSkewForm& Form() const { return form_; }

  protected:
    int& Anchor() override { return form_.anchor; }

  private:
    TransSkewForm form_;
};

}  // namespace dialogs::edit::ui
