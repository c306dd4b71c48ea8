/*
 * Reads the two stored texts with the centred position as the fallback, then limits each
 * coordinate to the screen, the far edge last.
 */
#include "windows/registration/AppSetPlacement.h"

#include "forms/StoredPositions.h"

namespace tovix {

TwipsPoint AppSetLoadPosition(const QString& savedTop, const QString& savedLeft, TwipsSize size,
                              TwipsSize screen) {
    int top = SavedCoordinate(savedTop, (screen.height - size.height) / 2.0);
    int left = SavedCoordinate(savedLeft, (screen.width - size.width) / 2.0);
    if (top < 0) {
        top = 0;
    }
    if (left < 0) {
        left = 0;
    }
    // Being last, this wins: height 9000 on a screen of 8000 gives top -1000.
    if (top > screen.height - size.height) {
        top = screen.height - size.height;
    }
    if (left > screen.width - size.width) {
        left = screen.width - size.width;
    }
    return {left, top};
}

}  // namespace tovix
