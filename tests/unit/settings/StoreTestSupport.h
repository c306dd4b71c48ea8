#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tovix::test {

// A fresh folder for one test, with the store's file path inside a
// "TovixLanch" folder that does not exist yet.
class StoreFolder {
  public:
    StoreFolder();
    QString root() const { return dir_.path(); }
    QString folder() const { return dir_.path() + QStringLiteral("/TovixLanch"); }
    QString file() const { return folder() + QStringLiteral("/TovixLanch.ini"); }
    // Names in the store's folder, sorted.
    QStringList folderEntries() const;
    QStringList backups() const;

  private:
    QTemporaryDir dir_;
};

QByteArray ReadBytes(const QString& path);
QString ReadText(const QString& path);
// Overwrites the file in place (same inode), as many editors save.
void WriteInPlace(const QString& path, const QByteArray& bytes);
// Writes a new file and renames it over the old one, as other editors save.
void ReplaceByRename(const QString& path, const QByteArray& bytes);
// The lines of the file that hold a key or a section header, in file order.
QStringList ContentLines(const QString& path);

}  // namespace tovix::test
