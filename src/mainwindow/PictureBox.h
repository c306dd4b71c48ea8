#pragma once

#include <QPixmap>
#include <QWidget>

class QIcon;

namespace tovix {

// A picture control with a border style (1: a single border, the normal
// and the pressed look; 0: none, the highlighted look). It shows either a
// fixed picture, centred (the tool buttons), or what was drawn into its
// persistent picture, from the top-left corner (the launcher icons).
class PictureBox : public QWidget {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);

    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

    // The fixed picture, drawn centred.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

    // The persistent picture: cleared, or an icon drawn into it at (0, 0)
    // with the given size in pixels.
    void ClearPicture();
    void DrawIcon(const QIcon& icon, int sizePixels);
    bool hasDrawnPicture() const { return !drawn_.isNull(); }
    const QPixmap& drawnPicture() const { return drawn_; }
    // The size in pixels of the icon drawn last; 0 when the picture is clear.
    int drawnIconSize() const { return drawnIconSize_; }

    // The keyboard's focus mark shows while the box has the focus and its
    // owner has marked it (KeyboardFocusShows).
    bool focusMarkShown() const { return hasFocus() && focusMarked_; }
    bool focusMarked() const { return focusMarked_; }
    void setFocusMarked(bool marked);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int borderStyle_ = 1;
    QPixmap picture_;
    QPixmap drawn_;
    int drawnIconSize_ = 0;
    bool focusMarked_ = false;
};

// Whether a focus that arrives shows the keyboard's focus mark: only once
// the keyboard is in use in the window (a window activated or used with the
// mouse alone shows none), and not for a click; a focus back from a menu
// shows it as it was before (`before`).
bool KeyboardFocusShows(bool keyboardInUse, Qt::FocusReason reason, bool before);

}  // namespace tovix
