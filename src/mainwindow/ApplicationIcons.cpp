#include "mainwindow/ApplicationIcons.h"

#include <QApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QStyle>
#include <QTextStream>

#include "mainwindow/RenderedIcon.h"
#include "mainwindow/ShellIconCache.h"

namespace tovix::ApplicationIcons {

// Returns the first Icon value of the [Desktop Entry] section, or an empty string if the file
// can't be opened or has none.
QString DesktopEntryIconName(const QString& desktopFile) {
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QString();
    }
    QTextStream in(&file);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other section header switches matching off, so an Icon key of an action section
            // is not taken.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (inEntry && line.startsWith(QLatin1String("Icon"))) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // The key must be exactly "Icon": "Icon = editor" gives "editor", while
            // "Icon[de]=editor" and "IconName=editor" are passed over.
            if (eq > 0 && line.left(eq).trimmed() == QLatin1String("Icon")) {
                return line.mid(eq + 1).trimmed();
            }
        }
    }
    return QString();
}

namespace {
QIcon StyleIcon(QStyle::StandardPixmap which) {
    return QApplication::style() ? QApplication::style()->standardIcon(which) : QIcon();
}

// Where this run's file icons come from, kept for the run so that files of
// one kind get the very same icon (and so share one rendering): the style's
// generic icons, the file icon provider with its icons, and the icons found
// per file. Only the user-interface thread draws icons, and nothing here
// holds more than what a look-up would find again.
struct RunIcons {
    QHash<int, QIcon> styleIcons;
    QFileIconProvider provider;
    ShellIconCache files;

    const QIcon& style(QStyle::StandardPixmap which) {
        auto found = styleIcons.constFind(which);
        if (found == styleIcons.constEnd()) {
            found = styleIcons.insert(which, StyleIcon(which));
        }
        return *found;
    }
};

RunIcons& IconsOfThisRun() {
    static RunIcons icons;
    return icons;
}

// One look-up: the theme answers with an icon of that name, or with one
// that names nothing.
QIcon ThemeOrNull(const QString& name) {
    if (name.isEmpty()) {
        return QIcon();
    }
    QIcon icon = QIcon::fromTheme(name);
    // An answer under another name counts as no answer, so the caller goes on to its next choice.
    return icon.name() == name ? icon : QIcon();
}

QIcon LookUpShellFileIcon(const QFileInfo& info) {
    if (info.isFile() && info.suffix() == QLatin1String("desktop")) {
        const QString name = DesktopEntryIconName(info.filePath());
        if (!name.isEmpty()) {
            if (QFileInfo(name).isAbsolute()) {
                const QIcon own(name);
                if (!own.isNull() && !own.availableSizes().isEmpty()) {
                    return own;
                }
            } else if (QIcon themed = ThemeOrNull(name); !themed.isNull()) {
                return themed;
            }
        }
        return IconsOfThisRun().style(QStyle::SP_DesktopIcon);
    }
    if (info.isFile() && info.isExecutable()) {
        if (QIcon themed = ThemeOrNull(info.fileName()); !themed.isNull()) {
            return themed;
        }
    }
    QIcon provided = IconsOfThisRun().provider.icon(info);
    if (!provided.isNull()) {
        return provided;
    }
    if (info.isDir()) {
        return IconsOfThisRun().style(QStyle::SP_DirIcon);
    }
    if (info.isExecutable()) {
        return IconsOfThisRun().style(QStyle::SP_ComputerIcon);
    }
    return IconsOfThisRun().style(QStyle::SP_FileIcon);
}
}  // namespace

QIcon ShellFileIcon(const QString& path) {
    if (path.isEmpty()) {
        return QIcon();
    }
    return IconsOfThisRun().files.icon(QFileInfo(path), LookUpShellFileIcon);
}

const QIcon& StockErrorIcon() {
    static const QIcon icon = RenderedOnce(StyleIcon(QStyle::SP_MessageBoxCritical));
    return icon;
}

}  // namespace tovix::ApplicationIcons
