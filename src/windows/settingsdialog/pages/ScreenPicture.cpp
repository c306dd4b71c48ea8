#include "windows/settingsdialog/pages/ScreenPicture.h"

#include <QCheckBox>
#include <QStyle>

#include "windows/settingsdialog/pages/SettingControls.h"

namespace tovix {

namespace {
// The corner boxes, in twips.
constexpr int kCornerWidth = 255;
constexpr int kCornerHeight = 300;
// The desktop has no colour of its own to ask for here; the picture keeps
// the classic desktop teal.
const QColor kDesktopColour(0, 128, 128);
}  // namespace

ScreenPicture::ScreenPicture(TwipsScale scale, TwipsSize size, int first, QWidget* parent)
    : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFixedSize(scale.toPixelsX(size.width), scale.toPixelsY(size.height));
    setAutoFillBackground(true);
    QPalette desktop = palette();
    desktop.setColor(QPalette::Window, kDesktopColour);
    setPalette(desktop);

    const int w = scale.toPixelsX(kCornerWidth);
    const int h = scale.toPixelsY(kCornerHeight);
    const int inset = frameWidth();
    const int right = width() - inset - w;
    const int bottom = height() - inset - h;
    const QPoint places[4] = {{inset, inset}, {right, inset}, {inset, bottom}, {right, bottom}};
    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(this);
        box->setObjectName(ArrayName("checkViewWindow", first + i));
        // The corner the box stands for, said where the picture says it.
        static const char* const kCornerNames[4] = {"画面の左上", "画面の右上", "画面の左下",
                                                    "画面の右下"};
        box->setAccessibleName(QString::fromUtf8(kCornerNames[i]));
        box->setGeometry(QRect(places[i], QSize(w, h)));
        // The box itself in the window colour, on the desktop's.
        box->setAutoFillBackground(true);
        QPalette face = box->palette();
        face.setColor(QPalette::Window, style()->standardPalette().color(QPalette::Window));
        box->setPalette(face);
        corners[static_cast<std::size_t>(i)] = box;
    }
}

}  // namespace tovix
