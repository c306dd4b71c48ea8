#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tovix {

// QT_IM_MODULE names the toolkit's module that connects text boxes to the
// desktop's input method (fcitx for fcitx5, ibus for IBus). A name Qt has
// no module for leaves every text box without Japanese input, silently; the
// program says so once, at its start.

// The warning for the requested module when no installed module answers to
// that name (compared without regard to case); nothing when none was asked
// for or the module is there. Pure.
std::optional<QString> MissingInputMethodModuleWarning(const QString& requested,
                                                       const QStringList& installedKeys);

// The names the installed input method modules answer to, read from their
// metadata in Qt's plugin folders (the modules are not loaded). Empty when
// none is found.
QStringList InstalledInputMethodModules();

// Writes the warning to standard error when QT_IM_MODULE names a module
// that is not installed; looks at the plugin folders only when the
// variable is set.
void WarnOfMissingInputMethodModule();

}  // namespace tovix
