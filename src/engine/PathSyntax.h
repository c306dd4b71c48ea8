#pragma once

#include <QChar>
#include <QString>

namespace tovix {

class FileSystem;

// Everything about paths that differs between the desktop the launcher was
// born on and POSIX: the route test, separators, characters that cannot
// appear in a name, the program suffix, what counts as a program and when a
// folder text needs a separator before a name. The product uses the POSIX
// policy; the Windows policy exists so the resolution code can be checked
// against drive-letter examples on a fake file system.
class PathSyntax {
  public:
    enum class Style { Posix, Windows };

    explicit PathSyntax(Style style) : style_(style) {}
    static PathSyntax posix() { return PathSyntax(Style::Posix); }
    static PathSyntax windows() { return PathSyntax(Style::Windows); }

    Style style() const { return style_; }
    bool isWindows() const { return style_ == Style::Windows; }

    // The folder separator: "\" or "/".
    QChar separator() const;

    // Whether a command text takes the path route: "\\" or a drive letter
    // with ":\" on Windows; "/" or "~/" on POSIX.
    bool isPathRoute(const QString& text) const;
    // An absolute path (a route that needs no current folder).
    bool isAbsolute(const QString& path) const;
    // "~/..." with the home folder in place of "~" (POSIX only); any other
    // text unchanged, and so is every text when there is no home folder
    // (empty: its name cannot be carried as text).
    QString expandHome(const QString& text, const QString& homeFolder) const;
    // A relative path joined to the folder; an absolute one unchanged.
    QString makeAbsolute(const QString& path, const QString& currentFolder) const;

    // The folder text, a separator when it needs one, and the name. Windows
    // adds "\" to folders longer than three characters (a drive root
    // already ends with one); both add nothing to a folder text that already
    // ends with its separator.
    QString joinFolder(const QString& folder, const QString& name) const;

    // Characters of the path route (SearchFilePath).
    // Ends the walk for folder prefixes (Windows: "/", the option marker).
    bool endsFolderPrefixWalk(QChar c) const;
    bool isFolderSeparator(QChar c) const;
    // A character no file name on the route may contain.
    bool isInvalidInPath(QChar c) const;
    // A character besides the blank where the options may begin
    // (Windows: "/").
    bool cutsPathOptions(QChar c) const;
    // A character in the file part that means a folder part does not exist.
    bool endsPathRoute(QChar c) const;

    // Characters of the name route (SearchFileName).
    // Records the word read so far as a candidate, then ends the walk.
    bool recordsAndEndsNameWalk(QChar c) const;
    // Ends the walk without recording.
    bool endsNameWalk(QChar c) const;

    // Appended to a dot-less typed path when AddExe is on (empty on POSIX,
    // where AddExe has no effect).
    QString addExeSuffix() const;
    // Appended to a dot-less program candidate (empty on POSIX).
    QString programSuffix() const;

    // Whether a candidate of the name route counts: a file, and on POSIX a
    // dot-less name only when it is an executable regular file.
    bool countsAsProgram(const FileSystem& files, const QString& path, bool hasDot) const;
    // Names of listed files compared with a wanted name: letter case ignored
    // on Windows, where a wanted name ending in "." also matches the file of
    // that name without extension.
    bool listingNameMatches(const QString& listedName, const QString& wantedName) const;
    // The form of a candidate name compared with the end of a found path
    // (Windows drops one trailing ".").
    QString foundPathComparisonName(const QString& name) const;

    // Launching.
    // Goes to the launcher without an association test: on Windows the
    // program extensions; on POSIX an executable regular file or a .desktop
    // launcher.
    bool goesStraightToLaunch(const FileSystem& files, const QString& command) const;
    // A control-panel item (Windows only), opened by the control-panel
    // program with the item and its options as parameters.
    bool isControlPanelItem(const QString& command) const;
    static QString controlPanelProgram() { return QStringLiteral("Control"); }
    // Whether the configured editor may be started: an existing program.
    bool editorUsable(const FileSystem& files, const QString& editor) const;
    // The text a failed folder opening reports as the command that was run.
    QString fileManagerCommandText(const QString& folder) const;

  private:
    static QString lastFourUpper(const QString& text);
    Style style_;
};

}  // namespace tovix
