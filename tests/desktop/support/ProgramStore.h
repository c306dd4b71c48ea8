#pragma once
// The settings file of the program under test, seeded before it starts and
// read back after it has run.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "settings/SettingsStore.h"

namespace tovix {

inline QString StorePath() {
    return SettingsStore::defaultFilePath();
}

// Replaces the settings file with the given INI text (nothing: no file).
inline void SeedStore(const QByteArray& text) {
    QFile::remove(StorePath());
    if (text.isEmpty()) {
        return;
    }
    QDir().mkpath(QFileInfo(StorePath()).path());
    QFile file(StorePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The stored text, or "<missing>".
inline QString Stored(const char* section, const char* key) {
    SettingsStore store(StorePath());
    return store.ReadSetting(QString::fromLatin1(section), QString::fromLatin1(key),
                             QStringLiteral("<missing>"));
}

}  // namespace tovix
