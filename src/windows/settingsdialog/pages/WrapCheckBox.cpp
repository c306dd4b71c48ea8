#include "windows/settingsdialog/pages/WrapCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <climits>

namespace tovix {

namespace {
constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// The narrowest caption column it accepts, in average characters.
constexpr int kMinimumCaptionCharacters = 8;
}  // namespace

WrapCheckBox::WrapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrapCheckBox::captionIndent() const {
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

int WrapCheckBox::lineHeight() const {
    return std::max(style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this),
                    fontMetrics().height());
}

QRect WrapCheckBox::captionRect(int width) const {
    const int indent = captionIndent();
    const int captionWidth = std::max(1, width - indent);
    const QRect needed =
        fontMetrics().boundingRect(QRect(0, 0, captionWidth, INT_MAX), kCaptionFlags, text());
    // The first line stands centred on the indicator.
    const int top = (lineHeight() - fontMetrics().height()) / 2;
    return QRect(indent, top, captionWidth, needed.height());
}

QSize WrapCheckBox::sizeHint() const {
    // One line when there is room for it.
    const int oneLine = fontMetrics().horizontalAdvance(text());
    return QSize(captionIndent() + oneLine + 2, lineHeight());
}

QSize WrapCheckBox::minimumSizeHint() const {
    // The height follows the width it gets (heightForWidth).
    return QSize(captionIndent() + fontMetrics().averageCharWidth() * kMinimumCaptionCharacters,
                 lineHeight());
}

int WrapCheckBox::heightForWidth(int width) const {
    const QRect caption = captionRect(width);
    return std::max(lineHeight(), caption.bottom() + 1);
}

void WrapCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The indicator alone, on the first line; the caption is drawn wrapped.
    option.text.clear();
    option.rect.setHeight(lineHeight());
    painter.drawControl(QStyle::CE_CheckBox, option);
    painter.drawItemText(captionRect(width()), kCaptionFlags, palette(), isEnabled(), text(),
                         QPalette::WindowText);
}

bool WrapCheckBox::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

}  // namespace tovix
