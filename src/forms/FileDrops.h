#pragma once

#include <QString>
#include <Qt>
#include <optional>

class QMimeData;

namespace tovix {

// Files dropped on the launcher's windows. Only a list of files counts:
// the entries of text/uri-list that are file: URLs of this machine (no
// host, "localhost" or localHostName) with an absolute path. Remote URLs,
// plain text and anything else are no file drop.

// The first such file of a drop. Its path is bytes on Linux; one that is
// not UTF-8 (platform/NativeName.h) has no text that names it, so the file
// is not usable: the drop is refused with UnusableDropMessage, never
// carried on as the text, which would name another file.
struct DropFile {
    // The file's path; when it is not usable, the path as shown to the
    // user, its bad bytes written \xHH.
    QString path;
    bool usable = true;
    friend bool operator==(const DropFile&, const DropFile&) = default;
};

// The first file of a drop; nothing when the drop carries none.
std::optional<DropFile> FirstDroppedFile(const QMimeData& data, const QString& localHostName);

// The first file of a drop, as a local path; nothing when the drop carries
// none or the first one is not usable.
std::optional<QString> DroppedFile(const QMimeData& data, const QString& localHostName);

// The message a refused drop shows: the file cannot be used (shown: the
// path as DropFile gives it).
QString UnusableDropMessage(const QString& shown);

// The action a file drop is taken with. The launcher only refers to the
// file, so a link, else a copy; never a move, after which the source may
// delete what it thinks was moved. Nothing when the source offers neither.
std::optional<Qt::DropAction> FileDropAction(Qt::DropActions possible);

// The command a file dropped on a registered slot runs: the slot's command
// word, a blank and the file. With a word, the file is quoted as the
// launcher's argument splitter reads it (double quotes around it, a double
// quote inside written three times), so the program gets exactly one
// argument, the file, whatever blanks, quotes or option-like words its name
// holds. Without a word the file stays as it is: the engine strips the
// blank and resolves the path itself.
QString DropCommandLine(const QString& commandWord, const QString& file);

}  // namespace tovix
