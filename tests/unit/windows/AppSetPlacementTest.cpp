// Where the registration dialog opens.
#include <gtest/gtest.h>

#include "windows/registration/AppSetPlacement.h"

namespace tovix {
namespace {

// Runs AppSetLoadPosition over a table of saved texts, for a dialog of 6915 x 3150 twips on a
// screen of 15360 x 11520.
TEST(AppSetPlacement, SavedCentredAndPulledOntoTheScreen) {
    const TwipsSize screen{15360, 11520};
    const TwipsSize dialog{6915, 3150};
    struct Case {
        const char* name;
        QString top;
        QString left;
        TwipsPoint expected;
    };
    // The texts come top first but the expected point is left first, so top 1500 and left 3000
    // give {3000, 1500}. Centring gives left 4222, cut from 4222.5, and top 4185. The last
    // position that still fits is {8445, 8370}.
    const Case cases[] = {
        {"never saved: centred", QString(), QString(), {(15360 - 6915) / 2, (11520 - 3150) / 2}},
        {"not a number: centred",
         QStringLiteral("abc"),
         QStringLiteral("x1"),
         {(15360 - 6915) / 2, (11520 - 3150) / 2}},
        {"saved", QStringLiteral("1500"), QStringLiteral("3000"), {3000, 1500}},
        {"a fraction, halves to even",
         QStringLiteral("1500.5"),
         QStringLiteral("2999.5"),
         {3000, 1500}},
        {"negative", QStringLiteral("-300"), QStringLiteral("-1"), {0, 0}},
        {"beyond the right and bottom edges",
         QStringLiteral("11000"),
         QStringLiteral("15000"),
         {15360 - 6915, 11520 - 3150}},
        {"exactly at the edges", QStringLiteral("8370"), QStringLiteral("8445"), {8445, 8370}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppSetLoadPosition(c.top, c.left, dialog, screen), c.expected);
    }
}

}  // namespace
}  // namespace tovix
