#pragma once

#include <QString>

namespace tovix {

class FileSystem;
class PathSyntax;

// The name the two "自動" buttons of the registration dialog make from a run
// target: the part after the last separator whose prefix (the text up to
// and including that separator) names an existing folder, cut before its
// first blank, ">", "<", "|", "\", ".", "/", double quote, "?" or "*".
// Separators inside the arguments normally fail the folder test, so only
// the folder part of a real path counts; with no prefix passing it the
// whole text is cut. "~/" stands for homeFolder in the folder test.
//
//   "/opt/Program Files/Tools/edit -x" -> "edit"   (the folders exist)
//   "notepad"                          -> "notepad"
//
// Empty for an empty run target, and empty when the text begins with a
// character it is cut at. A folder test that cannot answer counts as no.
QString MakeAutoName(const QString& runTarget, const FileSystem& files, const PathSyntax& syntax,
                     const QString& homeFolder);

}  // namespace tovix
