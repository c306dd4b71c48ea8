#pragma once

#include <QHash>
#include <QStringList>
#include <atomic>
#include <mutex>

#include "platform/ProgramFiles.h"
#include "platform/TextReadings.h"

namespace tovix {

// The programs of each folder, from a table. Read from the index's build
// thread: fill it before the build starts.
class FakeProgramFiles final : public ProgramFiles {
  public:
    QHash<QString, QStringList> folders;
    QStringList ProgramsIn(const QString& folder) const override { return folders.value(folder); }
};

// Readings from a table; every text asked for is counted.
class FakeTextReadings final : public TextReadings {
  public:
    QHash<QString, TextReadingList> table;
    bool installed = true;

    bool available() const override { return installed; }
    std::vector<TextReadingList> Read(const QStringList& texts) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::vector<TextReadingList> readings;
        for (const QString& text : texts) {
            asked_.append(text);
            readings.push_back(table.value(text));
        }
        return readings;
    }
    QStringList asked() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return asked_;
    }

  private:
    mutable std::mutex mutex_;
    QStringList asked_;
};

}  // namespace tovix
