/*
 * Turns desktop entry files into DesktopApplication records, for one file or for every application
 * GIO lists. Both ways meet in ApplicationOf, which reads the key file itself and takes from GIO
 * only the program. A listing reuses records of files whose stamp is unchanged, then rebuilds the
 * program-to-icon table that IconOfProgram searches, so that table is empty until the first
 * listing. A listing holds parsedLock_ throughout and takes programIconsLock_ inside it, just for
 * the swap; code that needs both must keep that order.
 */
#include "platform/linux/LinuxDesktopEntries.h"

#include <gio/gdesktopappinfo.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <memory>

#include "platform/linux/KeyFileValue.h"

namespace tovix {

namespace {

constexpr const char* kGroup = "Desktop Entry";
// The Japanese translations: ja_JP first, then ja (GLib tries both).
constexpr const char* kJapanese = "ja_JP";

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileFree>;

struct StringListFree {
    void operator()(gchar** list) const { g_strfreev(list); }
};

// Takes ownership of a string GLib allocated; null, GLib's answer for a missing key, becomes an
// empty text.
QString TakeString(gchar* text) {
    const GCharPtr owned(text);
    return owned ? QString::fromUtf8(owned.get()) : QString();
}

QString PlainString(GKeyFile* file, const char* key) {
    return TakeString(g_key_file_get_string(file, kGroup, key, nullptr)).trimmed();
}

// Takes ownership of a null-terminated GLib list and frees it with its strings. Items that are
// blank after trimming are dropped, so "a; ;b" read as a list gives "a" and "b". A null list gives
// an empty one.
QStringList TakeList(gchar** list) {
    const std::unique_ptr<gchar*, StringListFree> owned(list);
    QStringList texts;
    for (gchar** item = list; item != nullptr && *item != nullptr; ++item) {
        const QString text = QString::fromUtf8(*item).trimmed();
        if (!text.isEmpty()) {
            texts.append(text);
        }
    }
    return texts;
}

// A translation that says the same as the untranslated text says nothing.
QString JapaneseString(GKeyFile* file, const char* key, const QString& plain) {
    // GLib falls back to the untranslated value when there is no Japanese one, so the comparison
    // below also catches a missing translation. Both sides are trimmed, or stray blanks would pass
    // for a difference.
    const QString japanese =
        TakeString(g_key_file_get_locale_string(file, kGroup, key, kJapanese, nullptr)).trimmed();
    return japanese == plain ? QString() : japanese;
}

QStringList JapaneseList(GKeyFile* file, const char* key, const QStringList& plain) {
    QStringList japanese =
        TakeList(g_key_file_get_locale_string_list(file, kGroup, key, kJapanese, nullptr, nullptr));
    return japanese == plain ? QStringList() : japanese;
}

// A name given in bytes that survives the way back through text, or
// nothing: such a name could not be opened again by what it reads as.
std::optional<QString> StrictFileName(const char* bytes) {
    if (bytes == nullptr) {
        return std::nullopt;
    }
    const QByteArray native(bytes);
    const QString name = QFile::decodeName(native);
    // Where names are UTF-8, the single byte FF decodes to U+FFFD, which encodes as the three
    // bytes EF BF BD; the mismatch rejects the name.
    if (native.isEmpty() || QFile::encodeName(name) != native) {
        return std::nullopt;
    }
    return name;
}

// Null when the file cannot be loaded or lacks the main group. Without the keep-translations flag
// GLib drops translations outside the user's own languages, and the Japanese texts would be found
// on some desktops only.
KeyFilePtr LoadWithTranslations(const QString& path) {
    KeyFilePtr file(g_key_file_new());
    if (!g_key_file_load_from_file(file.get(), QFile::encodeName(path).constData(),
                                   G_KEY_FILE_KEEP_TRANSLATIONS, nullptr) ||
        !g_key_file_has_group(file.get(), kGroup)) {
        return nullptr;
    }
    return file;
}

// The program of Exec= as GIO reads it when GIO takes the entry, else the
// first word of Exec= split the way GLib splits a command line.
QString ProgramOf(GKeyFile* file, GDesktopAppInfo* entry) {
    if (entry != nullptr) {
        if (const char* program = g_app_info_get_executable(G_APP_INFO(entry))) {
            return QString::fromUtf8(program);
        }
    }
    // GLib's split honours quotes: Exec="/opt/My App/run" %U gives /opt/My App/run, not a word cut
    // at the blank. A missing Exec or an unclosed quote gives an empty program.
    const GCharPtr exec(g_key_file_get_string(file, kGroup, "Exec", nullptr));
    gchar** words = nullptr;
    if (!exec || !g_shell_parse_argv(exec.get(), nullptr, &words, nullptr)) {
        return QString();
    }
    const QStringList list = TakeList(words);
    return list.isEmpty() ? QString() : list.front();
}

// A program found on PATH as GLib finds it (a path with a slash as it
// is), absolute; empty when it is not found or its name is not text.
QString FoundProgram(const QString& program) {
    if (program.isEmpty()) {
        return QString();
    }
    const GCharPtr found(g_find_program_in_path(QFile::encodeName(program).constData()));
    const std::optional<QString> strict = StrictFileName(found.get());
    return strict ? QFileInfo(*strict).absoluteFilePath() : QString();
}

// Builds the record from the file at path; entry may be null, which changes only how the program
// is found. Nothing is returned for a file that does not load, for a Type other than Application,
// or when no name is left to show. The untranslated texts are read before the Japanese ones, which
// are compared with them.
std::optional<DesktopApplication> ApplicationOf(const QString& path, GDesktopAppInfo* entry) {
    const KeyFilePtr file = LoadWithTranslations(path);
    if (!file || PlainString(file.get(), "Type") != QLatin1String("Application")) {
        return std::nullopt;
    }
    DesktopApplication application;
    application.desktopFile = QFileInfo(path).absoluteFilePath();
    application.name = PlainString(file.get(), "Name");
    application.nameJa = JapaneseString(file.get(), "Name", application.name);
    application.genericName = PlainString(file.get(), "GenericName");
    application.genericNameJa = JapaneseString(file.get(), "GenericName", application.genericName);
    application.keywords =
        TakeList(g_key_file_get_string_list(file.get(), kGroup, "Keywords", nullptr, nullptr));
    application.keywordsJa = JapaneseList(file.get(), "Keywords", application.keywords);
    application.program = ProgramOf(file.get(), entry);
    application.programPath = FoundProgram(application.program);
    application.tryExec = PlainString(file.get(), "TryExec");
    application.icon = PlainString(file.get(), "Icon");
    application.workingFolder = PlainString(file.get(), "Path");
    if (application.shownName().isEmpty()) {
        return std::nullopt;
    }
    return application;
}

}  // namespace

LinuxDesktopEntries::LinuxDesktopEntries() = default;

LinuxDesktopEntries::~LinuxDesktopEntries() {
    // The handler holds a bare pointer to this object, and GIO may share the monitor with other
    // users who keep it alive, so releasing our reference alone would not stop the calls.
    if (monitor_ && handler_ != 0) {
        g_signal_handler_disconnect(monitor_.get(), handler_);
    }
}

QString LinuxDesktopEntries::IconName(const QString& desktopFile) const {
    return KeyFileString(desktopFile, "Desktop Entry", "Icon").trimmed();
}

// Listings from several threads run one after another, since each reads parsed_ and replaces it at
// the end.
std::vector<DesktopApplication> LinuxDesktopEntries::InstalledApplications() const {
    std::vector<DesktopApplication> applications;
    const std::lock_guard<std::mutex> parsing(parsedLock_);
    QHash<QString, Parsed> parsedNow;
    GList* all = g_app_info_get_all();
    for (GList* item = all; item != nullptr; item = item->next) {
        auto* info = static_cast<GAppInfo*>(item->data);
        if (!G_IS_DESKTOP_APP_INFO(info) || !g_app_info_should_show(info)) {
            continue;
        }
        GDesktopAppInfo* entry = G_DESKTOP_APP_INFO(info);
        const std::optional<QString> path = StrictFileName(g_desktop_app_info_get_filename(entry));
        if (!path) {
            continue;
        }
        // The stamp is taken before the file is read: an edit made in between leaves an older
        // stamp beside the newer text, and the next listing reads the file again. The other order
        // could keep stale text under a fresh stamp.
        struct stat status {};
        if (::stat(QFile::encodeName(*path).constData(), &status) != 0) {
            continue;
        }
        Parsed stamp;
        stamp.size = status.st_size;
        // One number in nanoseconds: 2 s and 5 ns give 2000000005. The cast widens before the
        // multiplication.
        stamp.modified =
            static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
        stamp.inode = status.st_ino;
        const auto known = parsed_.constFind(*path);
        if (known != parsed_.constEnd() && known->size == stamp.size &&
            known->modified == stamp.modified && known->inode == stamp.inode) {
            stamp.application = known->application;
            if (stamp.application) {
                // Programs come and go on PATH without the entry file changing, so the remembered
                // path cannot be trusted.
                stamp.application->programPath = FoundProgram(stamp.application->program);
            }
        } else {
            stamp.application = ApplicationOf(*path, entry);
        }
        if (stamp.application) {
            applications.push_back(*stamp.application);
        }
        // Files that gave no application are remembered too, which spares parsing them again at
        // each listing.
        parsedNow.insert(*path, std::move(stamp));
    }
    // The entries used in the loop belong to this list, so it is freed only after the last of them
    // has been read.
    g_list_free_full(all, g_object_unref);
    // Replacing the whole table forgets files that are no longer listed.
    parsed_ = std::move(parsedNow);

    // The icons of the programs they run, for IconOfProgram.
    QHash<QString, QString> icons;
    // The first icon noted for a path stays. If /usr/bin/edit links to /opt/ed/run, both paths get
    // the icon, unless an earlier application already claimed one of them.
    const auto note = [&icons](const QString& program, const QString& icon) {
        if (program.isEmpty()) {
            return;
        }
        if (!icons.contains(program)) {
            icons.insert(program, icon);
        }
        // A link (an alternative, say) is known by what it leads to too.
        if (const QFileInfo file(program); file.isSymLink()) {
            const QString target = file.canonicalFilePath();
            if (!target.isEmpty() && !icons.contains(target)) {
                icons.insert(target, icon);
            }
        }
    };
    for (const DesktopApplication& application : applications) {
        // An entry without an icon is passed over, so it cannot claim a program that a later entry
        // has an icon for.
        if (!application.icon.isEmpty()) {
            note(FoundProgram(application.tryExec), application.icon);
            note(application.programPath, application.icon);
        }
    }
    {
        const std::lock_guard<std::mutex> lock(programIconsLock_);
        programIcons_ = std::move(icons);
    }
    // Raised after the new icon table is in place, so a caller that sees the new number also finds
    // the new icons.
    ++generation_;
    return applications;
}

QString LinuxDesktopEntries::IconOfProgram(const QString& programPath) const {
    if (programPath.isEmpty()) {
        return QString();
    }
    const std::lock_guard<std::mutex> lock(programIconsLock_);
    const auto found = programIcons_.constFind(programPath);
    if (found != programIcons_.constEnd()) {
        return *found;
    }
    // The path may be another link to a known program, one that no entry names; its final target
    // is tried before giving up.
    const QString canonical = QFileInfo(programPath).canonicalFilePath();
    return canonical.isEmpty() ? QString() : programIcons_.value(canonical);
}

std::optional<DesktopApplication> LinuxDesktopEntries::ReadApplication(
    const QString& desktopFile) const {
    if (desktopFile.isEmpty() || !QFileInfo(desktopFile).isFile()) {
        return std::nullopt;
    }
    // GIO gives null for an entry it does not accept; the file is still read, with the program
    // then taken from Exec= directly.
    const GObjectPtr<GDesktopAppInfo> entry(
        g_desktop_app_info_new_from_filename(QFile::encodeName(desktopFile).constData()));
    return ApplicationOf(desktopFile, entry.get());
}

// A later call only swaps the callback and keeps the one connection. An empty function silences
// the notices without disconnecting, which is why MonitorChanged tests it.
void LinuxDesktopEntries::WatchInstalledApplications(std::function<void()> changed) {
    changed_ = std::move(changed);
    if (changed_ && !monitor_) {
        monitor_.reset(g_app_info_monitor_get());
        handler_ = g_signal_connect(monitor_.get(), "changed",
                                    G_CALLBACK(&LinuxDesktopEntries::MonitorChanged), this);
    }
}

void LinuxDesktopEntries::MonitorChanged(GAppInfoMonitor*, gpointer self) {
    auto* entries = static_cast<LinuxDesktopEntries*>(self);
    if (entries->changed_) {
        entries->changed_();
    }
}

}  // namespace tovix
