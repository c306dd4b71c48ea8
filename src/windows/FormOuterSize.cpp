/*
 * Gives a form's size with its frame; a visible form whose frame adds nothing is taken as
 * measured, not estimated.
 */
#include "windows/FormOuterSize.h"

#include <QWidget>

#include "platform/FormWindows.h"

namespace tovix {

QSize FormOuterSize(const QWidget& form, FormWindows& formWindows) {
    const QSize outer = form.frameGeometry().size();
    if (outer == form.size() && !form.isVisible()) {
        return form.size().grownBy(
            formWindows.EstimatedFrame(form.windowFlags(), form.size()).value_or(QMargins()));
    }
    return outer;
}

}  // namespace tovix
