#include "windows/settingsdialog/pages/SliderBands.h"

#include <QLabel>
#include <algorithm>

#include "forms/Twips.h"

namespace tovix {

SliderBands::SliderBands(const std::array<Band, 3>& bands, int heightPixels, QWidget* parent)
    : QWidget(parent), bands_(bands) {
    setFixedHeight(heightPixels);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        auto* label = new QLabel(this);
        label->setAutoFillBackground(true);
        QPalette colour = label->palette();
        colour.setColor(QPalette::Window, bands_[i].colour);
        label->setPalette(colour);
        label->setToolTip(bands_[i].toolTip);
        labels[i] = label;
    }
}

void SliderBands::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int from = bands_.front().left;
    const int to = bands_.back().left + bands_.back().width;
    const double perTwip = to > from ? width() / double(to - from) : 0.0;
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        const int left = RoundHalfEven((bands_[i].left - from) * perTwip);
        const int right = RoundHalfEven((bands_[i].left + bands_[i].width - from) * perTwip);
        labels[i]->setGeometry(left, 0, std::max(1, right - left), height());
    }
}

}  // namespace tovix
