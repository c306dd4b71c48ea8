/*
 * Carries out the steps of a session's end on the program context: closing the main window,
 * finding out what was not saved, telling the user and leaving the event loops. The order of the
 * steps is the caller's; each method does one and keeps no state.
 */
#include "app/ProgramSessionEnd.h"

#include <QCoreApplication>
#include <cstdio>

#include "app/ProgramContext.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageBoxes.h"
#include "settings/SettingsStore.h"

namespace tovix {

QString NotSavedMessage(const QString& file, const QString& reason, const QStringList& sections) {
    // Both values go into one arg call, as they do below, so a file name holding "%2" is kept as
    // it is instead of being filled in by a second pass.
    const QString where = reason.isEmpty()
                              ? QStringLiteral("設定ファイル「%1」").arg(file)
                              : QStringLiteral("設定ファイル「%1」: %2").arg(file, reason);
    return QStringLiteral(
               "設定を保存できませんでした。\n%1\n保存されなかった設定: %2\n"
               "トヴィクスランチを終了します。")
        .arg(where, sections.join(QStringLiteral("、")));
}

// May be refused, giving false; CloseWhateverHappens gives no answer and does nothing without a
// loaded window.
bool ProgramSessionEnd::Close() {
    return context_.UnloadMainWindow();
}

void ProgramSessionEnd::CloseWhateverHappens() {
    if (frmMain* window = context_.mainWindow()) {
        window->UnloadAtSessionEnd();
    }
}

bool ProgramSessionEnd::StoreRefusesWrites() {
    return context_.store().writesRefused();
}

std::optional<QString> ProgramSessionEnd::NotSaved() {
    SettingsStore& store = context_.store();
    // The unsaved sections alone decide whether there is anything to report; the write error only
    // adds the reason and may be empty.
    const QStringList sections = store.unsavedSections();
    if (sections.isEmpty()) {
        return std::nullopt;
    }
    return NotSavedMessage(store.filePath(), store.lastWriteError(), sections);
}

void ProgramSessionEnd::Say(const QString& text) {
    // For a terminal and the session's log, one line.
    QString line = QStringLiteral("tovixlanch: ") + text;
    // Pairs go first: replacing the line feed alone would leave a stray carriage return in the
    // line.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\n', u' ');
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

void ProgramSessionEnd::Tell(const QString& text) {
    context_.messages().messageBox(text, MessageIcon::Exclamation, kApplicationTitle);
}

void ProgramSessionEnd::LeaveEventLoops() {
    // Every loop of the thread, the message boxes' too; a loop begun
    // afterwards returns at once until the main loop starts anew.
    QCoreApplication::exit(0);
}

}  // namespace tovix
