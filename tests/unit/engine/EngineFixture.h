#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "FakeEngineUi.h"
#include "FakePlatform.h"
#include "engine/tovixCommandRunApp.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

// The run-failure message: kFailed, the text passed, kTried, the command
// that was to run.
inline const QString kFailed =
    QStringLiteral("アプリケーションの実行に失敗しました。\r\n\r\n渡されたコマンド:");
inline const QString kTried = QStringLiteral("\r\n\r\n実行しようとしたコマンド:");

// The engine over a fake platform, a real store in a temporary folder and a
// recording user interface. Failures are reported by beep and message.
struct EngineHarness {
    explicit EngineHarness(FakeFileSystem::Style style)
        : fakes(style),
          platform(fakes.platform()),
          syntax(style == FakeFileSystem::Style::Windows ? PathSyntax::windows()
                                                         : PathSyntax::posix()),
          store(storeFolder.filePath(QStringLiteral("TovixLanch.ini"))),
          ui(fakes.files, syntax),
          engine(store, records, platform, ui, syntax) {
        records.run.UseSound = QStringLiteral("1");
        records.run.UseMessage = QStringLiteral("1");
        records.resourceWarn.WarnValueSystemResource = 25;
    }

    void registerCommand(int slot, const QString& word, const QString& target) {
        WriteUserCommand(store, slot, UserCommand{QStringLiteral("title"), word, target});
    }
    QString history(int place) {
        return store.ReadSetting(QStringLiteral("HISTORY"), QString::number(place));
    }
    QString cached(const QString& name) {
        return store.ReadSetting(QStringLiteral("APPDATA"), name);
    }

    FakePlatform fakes;
    Platform platform;
    PathSyntax syntax;
    QTemporaryDir storeFolder;
    SettingsStore store;
    SettingsRecords records;
    FakeEngineUi ui;
    tovixCommandRunApp engine;
};

}  // namespace tovix
