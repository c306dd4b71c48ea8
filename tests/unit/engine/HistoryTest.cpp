// AddCommandHistory: nine entries, most recent first, each once whatever its
// letter case.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace tovix {
namespace {

class History : public ::testing::Test {
  protected:
    History() : h(FakeFileSystem::Style::Posix) {}

    // Fills places 1 to n and leaves the places after them as they are.
    void store(const QStringList& entries) {
        for (int i = 0; i < entries.size(); ++i) {
            h.store.WriteSetting(QStringLiteral("HISTORY"), QString::number(i + 1), entries[i]);
        }
    }
    // Gives nine strings whatever is stored; a missing key cannot be told from an empty one here,
    // which is why keyExists is needed.
    QStringList entries() {
        QStringList list;
        for (int place = 1; place <= 9; ++place) {
            list.append(h.history(place));
        }
        return list;
    }
    bool keyExists(int place) {
        // Passed as the default value: getting it back means that the key is missing, while a key
        // stored empty gives an empty string.
        const QString missing = QStringLiteral("\x01missing");
        return h.store.ReadSetting(QStringLiteral("HISTORY"), QString::number(place), missing) !=
               missing;
    }

    EngineHarness h;
};

TEST_F(History, TheFiveCases) {
    struct Case {
        QStringList before;
        QString added;
        QStringList after;
    };
    const QStringList nine{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // Adding C moves it from place 3 to 1 and shifts A and B down. Adding "a" over a top entry "A"
    // keeps the old spelling, but "b" replaces "B" further down with the new one. With nine
    // entries the last drops out.
    const Case cases[] = {
        {{}, "A", {"A"}},
        {{"A", "B", "C"}, "C", {"C", "A", "B"}},
        {{"A", "B", "C"}, "a", {"A", "B", "C"}},
        {{"A", "B", "C"}, "b", {"b", "A", "C"}},
        {nine, "new", {"new", "1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added.toStdString());
        for (int place = 1; place <= 9; ++place) {
            // The cases share one store, so what the case before left must go first.
            h.store.RemoveSetting(QStringLiteral("HISTORY"), QString::number(place));
        }
        store(c.before);
        EXPECT_EQ(h.engine.AddCommandHistory(c.added), 0);
        QStringList expected = c.after;
        while (expected.size() < 9) {
            expected.append(QString());
        }
        EXPECT_EQ(entries(), expected);
    }
}

TEST_F(History, FirstEntryWritesAllNineKeys) {
    EXPECT_EQ(h.engine.AddCommandHistory(QStringLiteral("A")), 0);
    for (int place = 1; place <= 9; ++place) {
        EXPECT_TRUE(keyExists(place)) << place;
    }
}

TEST_F(History, SameTopEntryWritesNothing) {
    store({"A"});
    EXPECT_EQ(h.engine.AddCommandHistory(QStringLiteral("a")), 0);
    // Key 2 stays missing, whereas a real write would have created all nine keys.
    EXPECT_FALSE(keyExists(2));
}

}  // namespace
}  // namespace tovix
