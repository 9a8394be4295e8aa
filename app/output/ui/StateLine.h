// CStateLine: a line of words in a side panel that never widens the panel: it takes the width the panel
// gives it, shows as much of its text as fits, cut with an ellipsis, and the whole text as its tooltip.
// Its text stays whole for whoever reads it (text()); only the painting is cut.
#pragma once

#include <QLabel>

class CStateLine final : public QLabel {
    Q_OBJECT

  public:
    explicit CStateLine(QWidget* parent = nullptr);

    // The text, whole in the tooltip too.
    void SetLine(const QString& text);

    // A few characters' width: the panel's other controls decide its width, never this line's words.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
