#include "mainwindow/PictureBox.h"

#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace tovix {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

bool KeyboardFocusShows(bool keyboardInUse, Qt::FocusReason reason, bool before) {
    if (!keyboardInUse) {
        return false;
    }
    switch (reason) {
        case Qt::ActiveWindowFocusReason:
        case Qt::MouseFocusReason:
            return false;
        case Qt::PopupFocusReason:
            return before;
        default:
            return true;
    }
}

void PictureBox::setFocusMarked(bool marked) {
    if (marked != focusMarked_) {
        focusMarked_ = marked;
        update();
    }
}

void PictureBox::setBorderStyle(int style) {
    if (style != borderStyle_) {
        borderStyle_ = style;
        update();
    }
}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::ClearPicture() {
    drawn_ = QPixmap();
    drawnIconSize_ = 0;
    update();
}

void PictureBox::DrawIcon(const QIcon& icon, int sizePixels) {
    // A picture of the right size is kept and painted over, so an earlier icon shows through
    // transparent parts unless ClearPicture came first.
    if (drawn_.isNull() || drawn_.size() != size()) {
        drawn_ = QPixmap(size());
        drawn_.fill(Qt::transparent);
    }
    QPainter painter(&drawn_);
    icon.paint(&painter, QRect(0, 0, sizePixels, sizePixels));
    drawnIconSize_ = sizePixels;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!drawn_.isNull()) {
        painter.drawPixmap(0, 0, drawn_);
    }
    if (!picture_.isNull()) {
        const QSize logical = picture_.size() / picture_.devicePixelRatio();
        painter.drawPixmap((width() - logical.width()) / 2, (height() - logical.height()) / 2,
                           picture_);
    }
    if (borderStyle_ == 1) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // The keyboard's focus mark, inside the border.
    if (focusMarkShown()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        focus.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

}  // namespace tovix
