#pragma once

#include <QByteArray>
#include <QIcon>
#include <vector>

namespace tovix {

// An icon drawn once at the sizes it will be shown at: each picture is the
// source painted into a transparent square of that size, exactly what
// painting the source into a transparent box gives. The icon then draws
// those pictures and holds nothing of the source (no theme engine, no
// large picture it was scaled from).
struct RenderedIcon {
    QIcon icon;              // null when the source is null
    QByteArray fingerprint;  // equal for equal pictures
};
RenderedIcon RenderAtSizes(const QIcon& source, const std::vector<int>& sizes);

}  // namespace tovix
