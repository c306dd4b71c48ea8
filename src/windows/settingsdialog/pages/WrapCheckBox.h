#pragma once

#include <QCheckBox>

namespace tovix {

// A check box whose caption wraps onto further lines when its column is
// narrower than the caption, the indicator standing by the first line.
// Clicking anywhere on the caption toggles it, as on a plain check box.
class WrapCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit WrapCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

  private:
    // Indicator and spacing, left of the caption.
    int captionIndent() const;
    // One line: the indicator's height or the font's, whichever is taller.
    int lineHeight() const;
    QRect captionRect(int width) const;
};

}  // namespace tovix
