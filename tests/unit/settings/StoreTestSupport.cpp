/*
 * Gives the store tests a temporary folder and raw access to the file in it, past the store
 * itself. Reading goes from bytes to UTF-8 text to trimmed content lines, and both ways of saving
 * go through the same plain write. Failures are reported to the running test, but a failed ASSERT
 * leaves only the helper, so the calling test goes on.
 */
#include "StoreTestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace tovix::test {

StoreFolder::StoreFolder() {
    EXPECT_TRUE(dir_.isValid());
}

QStringList StoreFolder::folderEntries() const {
    return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList StoreFolder::backups() const {
    return QDir(folder()).entryList({QStringLiteral("TovixLanch.ini.broken-*")}, QDir::Files,
                                    QDir::Name);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QString ReadText(const QString& path) {
    return QString::fromUtf8(ReadBytes(path));
}

void WriteInPlace(const QString& path, const QByteArray& bytes) {
    // O_TRUNC empties the existing file and keeps its inode; O_CREAT makes a missing file but no
    // missing folder.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
    ::close(fd);
}

void ReplaceByRename(const QString& path, const QByteArray& bytes) {
    // The temporary file lies beside the target, because rename works only within one file system.
    const QString temporary = path + QStringLiteral(".editor~");
    WriteInPlace(temporary, bytes);
    ASSERT_EQ(
        ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()), 0);
}

QStringList ContentLines(const QString& path) {
    QStringList lines;
    for (const QString& line : ReadText(path).split(u'\n')) {
        const QString trimmed = line.trimmed();
        // The line is trimmed first, so indented comments are dropped too.
        if (!trimmed.isEmpty() && !trimmed.startsWith(u';') && !trimmed.startsWith(u'#')) {
            lines.append(trimmed);
        }
    }
    return lines;
}

}  // namespace tovix::test
