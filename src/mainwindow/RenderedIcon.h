#pragma once

#include <QIcon>

namespace tovix {

// An icon that renders each size it is drawn at once and then draws the
// rendered picture again: painting it gives exactly the pixels painting
// the source icon gives, without looking up, loading or scaling anything
// a second time. Copies share the rendered pictures.
QIcon RenderedOnce(const QIcon& source);

}  // namespace tovix
