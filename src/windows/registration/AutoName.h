#pragma once

#include <QString>
#include <optional>

namespace tovix {

class DesktopEntries;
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

// The names "自動" gives a run target that is a desktop entry: the whole
// target ("~/" standing for homeFolder, blanks around it left out) names a
// file ending in ".desktop" (any case) that reads as an application's
// entry. Its file name says little ("org.gnome.TextEditor"), so:
//   - the title is the entry's Japanese name, else its plain one
//     ("テキストエディター", "XTerm");
//   - the command word is its plain name, cut as MakeAutoName cuts a name
//     (before its first blank ...), a word typed without an input method
//     ("Text Editor" -> "Text", "XTerm" -> "XTerm").
// Nothing when the target is no such entry or the name is empty: then
// MakeAutoName's name is the one.
enum class AutoNameFor { Title, CommandWord };
std::optional<QString> DesktopEntryAutoName(const QString& runTarget, AutoNameFor what,
                                            const DesktopEntries& entries, const PathSyntax& syntax,
                                            const QString& homeFolder);

}  // namespace tovix
