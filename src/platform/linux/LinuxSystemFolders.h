#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

#include "platform/SystemFolders.h"

namespace tovix {

// The absolute folders of a PATH value (its bytes) in their order, each
// cleaned ("/usr/bin/" and "/usr/./bin" are "/usr/bin"). Empty and relative
// entries are skipped: they name the current folder, which the launcher
// changes. So is an entry that is not UTF-8 (platform/NativeName.h): its
// text would name another folder. A folder named twice is kept at its first
// place only; the later one could never find anything the first did not.
QStringList absoluteSearchFolders(const QByteArray& pathVariable);

// The first executable regular file of that name in the folders of PATH
// (absoluteSearchFolders: entries that are relative or not UTF-8 are not
// searched, where QStandardPaths::findExecutable would read a bad byte as
// U+FFFD and find another program); empty when there is none.
QString FindProgramOnPath(const QString& name);

// The real path of the running executable as the kernel names it, every
// link resolved (a start through bin/tovixlanch, a link, gives the file in
// the program folder); empty when the kernel cannot tell (no /proc).
QByteArray ExecutableRealPathBytes();
// The same as text; empty when the kernel cannot tell or the path is not
// UTF-8, so no text names it.
QString ExecutableRealPath();

// The home folder from $HOME, cleaned, as QDir::homePath() gives it ("/"
// when HOME is not set); empty when $HOME is not UTF-8.
QString HomeFolderFromEnvironment();

// What the launcher cannot use because its name is not UTF-8, one line
// each for standard error (without the program's name): the program folder
// (no program or document is looked for there, heapgauge is bound from the
// system's library path only, the first start registers the documents
// without a folder), $HOME ("~" is not expanded, the home folder is not
// opened) and every PATH entry left out. Empty when everything can be used.
QStringList UnusableFolderNotes();

// The program folder is the folder of the executable's real path, so a
// program started through a link finds the files installed beside it; it is
// empty when that path is not UTF-8 (or the kernel cannot tell), and every
// use of it then skips it. PATH is read at every look and split only when
// its value changed since the last one. One thread at a time.
class LinuxSystemFolders final : public SystemFolders {
  public:
    QString programFolder() const override;
    QStringList pathFolders() const override;
    QString homeFolder() const override;

  private:
    mutable std::optional<QString> programFolder_;
    mutable QByteArray pathValue_;
    mutable QStringList pathFolders_;  // absoluteSearchFolders of pathValue_
};

}  // namespace tovix
