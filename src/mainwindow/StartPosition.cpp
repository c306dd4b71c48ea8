/*
 * Picks the starting point from the setting alone, without the window's size: on a screen of 15360
 * by 11520, setting 3 gives left 15360 and top 11520.
 */
#include "mainwindow/StartPosition.h"

namespace tovix {

std::optional<TwipsPoint> StartPosition(std::int16_t StartPos, TwipsSize screen,
                                        TwipsPoint storedPosition) {
    switch (StartPos) {
        case 0:
            return TwipsPoint{0, 0};
        case 1:
            return TwipsPoint{screen.width, 0};
        case 2:
            return TwipsPoint{0, screen.height};
        case 3:
            return TwipsPoint{screen.width, screen.height};
        case 4:
            return storedPosition;
        default:
            return std::nullopt;
    }
}

}  // namespace tovix
