#pragma once

#include <QString>

#include "forms/Twips.h"

namespace tovix {

// Where the registration dialog opens, in twips: the position saved when it
// last closed (APPSET_TOP, APPSET_LEFT as stored; empty or not a number:
// centred on the screen), pulled onto the screen so that the whole dialog
// of the given outer size is visible. A dialog larger than the screen ends
// with its bottom or right edge on the screen's.
TwipsPoint AppSetLoadPosition(const QString& savedTop, const QString& savedLeft, TwipsSize size,
                              TwipsSize screen);

}  // namespace tovix
