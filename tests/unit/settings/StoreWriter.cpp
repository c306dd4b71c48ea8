// Writes complete states of the store in a loop, one batch each, and
// prints each generation number once its state is in the file:
//   store_writer <file>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "StoreWriterState.h"
#include "settings/SettingsStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_writer <file>\n");
        return 2;
    }
    tovix::SettingsStore store(QString::fromLocal8Bit(argv[1]));
    qint64 generation =
        store
            .ReadSetting(QStringLiteral("STATE"), QStringLiteral("Generation"), QStringLiteral("0"))
            .toLongLong();
    for (;;) {
        ++generation;
        {
            tovix::SettingsStore::Batch batch(store);
            store.WriteSetting(QStringLiteral("STATE"), QStringLiteral("Generation"),
                               QString::number(generation));
            for (int i = 0; i < tovix::test::kStateKeys; ++i) {
                store.WriteSetting(tovix::test::StateSection(i), tovix::test::StateKey(i),
                                   tovix::test::StateValue(generation, i));
            }
        }
        if (!store.lastWriteSucceeded()) {
            return 1;
        }
        const std::string line = std::to_string(generation) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != ssize_t(line.size())) {
            return 1;
        }
    }
}
