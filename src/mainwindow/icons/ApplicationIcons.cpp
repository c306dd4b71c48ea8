/*
 * Finds the icon for a file or folder by trying sources from the most specific to the most
 * generic, and keeps what it found in a cache that can be backed by a picture store on disk.
 * ShellFileIcon hands the cache a look-up to run, and that look-up also records each program it is
 * run for. TendStore uses that record to drop the programs' icons once the listing of installed
 * applications changes. Otherwise it does one piece of store work per call, in a fixed order, so
 * it has to be called repeatedly until NeedsUpkeep answers false.
 */
#include "mainwindow/icons/ApplicationIcons.h"

#include <QApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStyle>

#include "mainwindow/icons/RenderedIcon.h"
#include "platform/DesktopEntries.h"

namespace tovix {

namespace {
QIcon StyleIcon(QStyle::StandardPixmap which) {
    return QApplication::style() ? QApplication::style()->standardIcon(which) : QIcon();
}

// One look-up: the theme answers with an icon of that name, or with one
// that names nothing.
QIcon ThemeOrNull(const QString& name) {
    if (name.isEmpty()) {
        return QIcon();
    }
    QIcon icon = QIcon::fromTheme(name);
    // An icon under any other name counts as not found, so the caller goes on to its next
    // candidate.
    return icon.name() == name ? icon : QIcon();
}

QIcon LookUpShellFileIcon(const DesktopEntries& entries, const QFileInfo& info) {
    if (info.isFile() && info.suffix() == QLatin1String("desktop")) {
        const QString name = entries.IconName(info.filePath());
        if (!name.isEmpty()) {
            if (QFileInfo(name).isAbsolute()) {
                const QIcon own(name);
                // A QIcon made from a path can be non-null although the file gives no picture, so
                // its sizes are asked for as well.
                if (!own.isNull() && !own.availableSizes().isEmpty()) {
                    return own;
                }
            } else if (QIcon themed = ThemeOrNull(name); !themed.isNull()) {
                return themed;
            }
        }
        // A launcher without a usable icon ends here, even when it is marked executable, and so
        // never reaches the program branch below.
        return StyleIcon(QStyle::SP_DesktopIcon);
    }
    // Folders usually carry the execute permission too; isFile keeps them out of this branch.
    if (info.isFile() && info.isExecutable()) {
        // The installed application that runs it shows what it is.
        const QString entryIcon = entries.IconOfProgram(info.absoluteFilePath());
        // An empty name is not absolute, gives a null icon from ThemeOrNull, and so falls through
        // to the file's own name.
        if (QFileInfo(entryIcon).isAbsolute()) {
            const QIcon own(entryIcon);
            if (!own.isNull() && !own.availableSizes().isEmpty()) {
                return own;
            }
        } else if (QIcon themed = ThemeOrNull(entryIcon); !themed.isNull()) {
            return themed;
        }
        if (QIcon themed = ThemeOrNull(info.fileName()); !themed.isNull()) {
            return themed;
        }
        // A script is a program here, not the text document it also is.
        if (QIcon program = ThemeOrNull(QStringLiteral("application-x-executable"));
            !program.isNull()) {
            return program;
        }
        return StyleIcon(QStyle::SP_ComputerIcon);
    }
    QIcon provided = QFileIconProvider().icon(info);
    if (!provided.isNull()) {
        return provided;
    }
    if (info.isDir()) {
        return StyleIcon(QStyle::SP_DirIcon);
    }
    if (info.isExecutable()) {
        return StyleIcon(QStyle::SP_ComputerIcon);
    }
    return StyleIcon(QStyle::SP_FileIcon);
}
}  // namespace

ApplicationIcons::ApplicationIcons(const DesktopEntries& entries) : entries_(entries) {}

ApplicationIcons::ApplicationIcons(const DesktopEntries& entries, const QString& storeFolder,
                                   QList<int> shownSizes)
    : entries_(entries),
      store_(std::make_unique<IconPictureStore>(storeFolder)),
      shownSizes_(std::move(shownSizes)) {
    icons_.useStore(store_.get(), shownSizes_);
}

QIcon ApplicationIcons::ShellFileIcon(const QString& path) {
    if (path.isEmpty()) {
        return QIcon();
    }
    return icons_.icon(QFileInfo(path), [this](const QFileInfo& info) {
        if (info.isFile() && info.isExecutable()) {
            // The same absolute path is later passed to forget, so the two must stay in the same
            // form.
            programsLookedUp_.insert(info.absoluteFilePath());
        }
        return LookUpShellFileIcon(entries_, info);
    });
}

const QIcon& ApplicationIcons::StockErrorIcon() {
    if (stockError_) {
        return *stockError_;
    }
    // Kept by the style and the icon theme it may be drawn from.
    StoredPictures stored;
    if (store_) {
        const QStyle* style = QApplication::style();
        stored = StoredPictures{store_.get(), "tovixlanch stock error icon 1\nstyle " +
                                                  (style ? style->name().toUtf8() : QByteArray()) +
                                                  "\ntheme " + QIcon::themeName().toUtf8()};
    }
    stockErrorPictures_ = StoredOrFound([] { return StyleIcon(QStyle::SP_MessageBoxCritical); },
                                        icons_.shelf(), stored, shownSizes_);
    // A null icon is kept too: the optional then holds a value, and the style is not asked again.
    stockError_ = stockErrorPictures_ ? IconOf(stockErrorPictures_) : QIcon();
    return *stockError_;
}

bool ApplicationIcons::TendStore() {
    if (const std::uint64_t listing = entries_.ListingGeneration(); listing != listingSeen_) {
        // Noted even when no program was looked up; the call then goes on to the store's work.
        listingSeen_ = listing;
        if (!programsLookedUp_.isEmpty()) {
            for (const QString& program : std::as_const(programsLookedUp_)) {
                icons_.forget(program);
            }
            // Emptied because a program is recorded again when its next look-up runs.
            programsLookedUp_.clear();
            return true;
        }
    }
    if (!store_) {
        return false;
    }
    if (store_->hasPending()) {
        store_->writePending();
        // Writing changes no picture on show, so nothing needs redrawing.
        return false;
    }
    if (icons_.hasUncheckedIcons()) {
        return icons_.checkOneStoredIcon();
    }
    if (stockErrorPictures_ && stockErrorPictures_->hasUncheckedPictures()) {
        return stockErrorPictures_->checkStoredPictures();
    }
    if (!tidied_) {
        // Reached only with nothing left to write or check.
        tidied_ = true;
        store_->tidy();
    }
    return false;
}

bool ApplicationIcons::NeedsUpkeep() {
    if (!store_) {
        return false;
    }
    // With a store this stays true at least until TendStore has tidied once.
    return store_->hasPending() || icons_.hasUncheckedIcons() ||
           (stockErrorPictures_ && stockErrorPictures_->hasUncheckedPictures()) || !tidied_;
}

void ApplicationIcons::setUpkeepArrived(std::function<void()> arrived) {
    // Without a store the callback is dropped and never called.
    if (store_) {
        store_->setWorkArrived(std::move(arrived));
    }
}

}  // namespace tovix
