#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/PathSyntax.h"

namespace tovix {

class FileSystem;

// The path rules of the file and folder pickers. The program passes the
// POSIX syntax; the Windows one checks the same rules against drive-letter
// examples.

// The file a picker answers: the folder, one separator, the name ("/" and
// "notes.txt" give "/notes.txt", never "//notes.txt").
QString PickedFilePath(const PathSyntax& syntax, const QString& folder, const QString& name);

// The folder the folder picker answers: always ending with one separator
// (the root "/" stays "/").
QString PickedFolderPath(const PathSyntax& syntax, const QString& folder);

// The folder to make for a typed name inside base. Nothing when the name
// cannot name one new folder there: it is empty, holds a separator or a
// character no name may hold ("\0"; on Windows also : * ? " < > |).
std::optional<QString> NewFolderPath(const PathSyntax& syntax, const QString& base,
                                     const QString& name);

// An absolute POSIX folder and every folder above it, the root first:
// "/home/u" gives "/", "/home", "/home/u". The path is cleaned first
// ("/home//u/" is "/home/u"); a relative one gives nothing.
std::vector<QString> FolderAncestors(const QString& folder);

// Where a picker opens: the process's current folder; when that has gone,
// the nearest folder above it that is still there; at worst the root.
QString PickerStartFolder(const FileSystem& files);

}  // namespace tovix
