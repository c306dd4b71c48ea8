#include "InputMethodSession.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <iostream>

#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"

namespace tovix {

namespace {

// fcitx5's controller on its bus.
const QString kFcitxService = QStringLiteral("org.fcitx.Fcitx5");
const QString kFcitxPath = QStringLiteral("/controller");
const QString kFcitxController = QStringLiteral("org.fcitx.Fcitx.Controller1");
constexpr int kFcitxActive = 2;

// Mozc's engine in IBus.
const QString kIBusMozc = QStringLiteral("mozc-jp");
// The plain keyboard the harness leaves IBus with.
const QString kIBusKeyboard = QStringLiteral("xkb:us::eng");

// How long fcitx5 has to give a window that took the focus its own, before
// the test moves the focus away and back as a user would.
constexpr int kFcitxFocusGraceMs = 3000;

// The capability bit fcitx5's Qt module sets on a context whose focus is
// on nothing that takes input.
constexpr quint64 kFcitxCapabilityDisable = quint64{1} << 40;

// The program's name as fcitx5 lists its input contexts.
const QString kProgramName = QStringLiteral("program:tovixlanch");

bool Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

}  // namespace

InputMethodSession::InputMethodSession() {
    const QString kind = qEnvironmentVariable("TOVIX_TEST_IM");
    kind_ = kind == QLatin1String("fcitx5") ? Kind::Fcitx5
            : kind == QLatin1String("ibus") ? Kind::IBus
                                            : Kind::None;
    module_ = qEnvironmentVariable("TOVIX_TEST_IM_MODULE");
    userRoot_ = qEnvironmentVariable("TOVIX_TEST_IM_ROOT");
    uid_ = qEnvironmentVariable("TOVIX_TEST_IM_UID").toUInt();
    gid_ = qEnvironmentVariable("TOVIX_TEST_IM_GID").toUInt();
    if (kind_ == Kind::None || userRoot_.isEmpty()) {
        kind_ = Kind::None;
        return;
    }
    const QDir root(userRoot_);
    qputenv("HOME", root.filePath(QStringLiteral("home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", root.filePath(QStringLiteral("cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", root.filePath(QStringLiteral("runtime")).toLocal8Bit());
}

QDBusConnection InputMethodSession::bus() const {
    return QDBusConnection::connectToBus(qEnvironmentVariable("TOVIX_TEST_IM_BUS"),
                                         QStringLiteral("tovix-test-input-method-bus"));
}

QString InputMethodSession::name() const {
    switch (kind_) {
        case Kind::Fcitx5:
            return QStringLiteral("fcitx5");
        case Kind::IBus:
            return QStringLiteral("ibus");
        case Kind::None:
            break;
    }
    return QStringLiteral("none");
}

bool InputMethodSession::differentUser() const {
    return uid_ != ::getuid();
}

QString InputMethodSession::makeUserFolder(const QString& name) const {
    const QString folder = QDir(userRoot_).filePath(name);
    QDir().mkpath(folder);
    return folder;
}

bool InputMethodSession::installProgram(const QString& source, const QString& folder,
                                        const QString& name) const {
    const QString target = QDir(folder).filePath(name);
    QFile::remove(target);
    return QFile::copy(source, target) &&
           QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::ExeOther);
}

QString InputMethodSession::program() {
    if (!program_.isEmpty()) {
        return program_;
    }
    const QString built = RunningProgram::programPath();
    if (!differentUser() || runAsUser(QStringLiteral("test"), {QStringLiteral("-x"), built})) {
        program_ = built;
    } else if (installProgram(built, makeUserFolder(QStringLiteral("program")),
                              QStringLiteral("tovixlanch"))) {
        program_ = QDir(userRoot_).filePath(QStringLiteral("program/tovixlanch"));
    }
    return program_;
}

bool InputMethodSession::handOver() const {
    if (!differentUser()) {
        return true;
    }
    // Only what is not the user's yet: a change of owner, even to the same
    // one, tells file watchers that the file changed (Qt's IBus module then
    // drops its connection to IBus, whose address file lies here).
    const auto own = [this](const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        struct stat status {};
        if (::lstat(name.constData(), &status) != 0) {
            return false;
        }
        return (status.st_uid == uid_ && status.st_gid == gid_) ||
               ::lchown(name.constData(), static_cast<uid_t>(uid_), static_cast<gid_t>(gid_)) == 0;
    };
    bool handed = own(userRoot_);
    QDirIterator entries(userRoot_,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        handed = own(entries.next()) && handed;
    }
    return handed;
}

bool InputMethodSession::prepare(RunningProgram& program, const QString& pathFolder,
                                 const QString& qtModule) {
    if (kind_ == Kind::None || !handOver()) {
        return false;
    }
    QProcessEnvironment& env = program.environment();
    env.insert(QStringLiteral("QT_IM_MODULE"), qtModule.isEmpty() ? module_ : qtModule);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               qEnvironmentVariable("TOVIX_TEST_IM_BUS"));
    env.insert(QStringLiteral("TMPDIR"), makeUserFolder(QStringLiteral("runtime")));
    if (!pathFolder.isEmpty()) {
        env.insert(
            QStringLiteral("PATH"),
            pathFolder + u':' + env.value(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin")));
    }
    if (differentUser()) {
        // The sanitizers' suppression files (the instrumented build) must be
        // readable by the user too, or the program ends at its start.
        for (const QString& variable :
             {QStringLiteral("ASAN_OPTIONS"), QStringLiteral("LSAN_OPTIONS")}) {
            QStringList options = env.value(variable).split(u':');
            for (QString& option : options) {
                const QString file = option.section(u'=', 1);
                if (!option.startsWith(QLatin1String("suppressions=")) ||
                    runAsUser(QStringLiteral("test"), {QStringLiteral("-r"), file})) {
                    continue;
                }
                const QString copy = QDir(makeUserFolder(QStringLiteral("sanitizer")))
                                         .filePath(QFileInfo(file).fileName());
                QFile::remove(copy);
                if (QFile::copy(file, copy) && handOver()) {
                    option = QStringLiteral("suppressions=") + copy;
                }
            }
            if (env.contains(variable)) {
                env.insert(variable, options.join(u':'));
            }
        }
        program.runAs(uid_, gid_);
    }
    return true;
}

std::optional<QByteArray> InputMethodSession::runAsUser(const QString& command,
                                                        const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       qEnvironmentVariable("TOVIX_TEST_IM_BUS"));
    process.setProcessEnvironment(environment);
    if (differentUser()) {
        QStringList dropped{QStringLiteral("--reuid=") + QString::number(uid_),
                            QStringLiteral("--regid=") + QString::number(gid_),
                            QStringLiteral("--clear-groups"), QStringLiteral("--"), command};
        process.start(QStringLiteral("setpriv"), dropped + arguments);
    } else {
        process.start(command, arguments);
    }
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

int InputMethodSession::fcitxState() const {
    if (kind_ != Kind::Fcitx5) {
        return -1;
    }
    const QDBusReply<int> state = bus().call(QDBusMessage::createMethodCall(
        kFcitxService, kFcitxPath, kFcitxController, QStringLiteral("State")));
    return state.isValid() ? state.value() : -1;
}

bool InputMethodSession::japaneseOn() const {
    return kind_ == Kind::Fcitx5 ? fcitxState() == kFcitxActive : ibusEngine() == kIBusMozc;
}

QString InputMethodSession::ibusEngine() const {
    if (kind_ != Kind::IBus) {
        return QString();
    }
    const std::optional<QByteArray> engine =
        runAsUser(QStringLiteral("ibus"), {QStringLiteral("engine")});
    return engine ? QString::fromUtf8(*engine).trimmed() : QString();
}

bool InputMethodSession::noFocusedContext() const {
    switch (kind_) {
        case Kind::Fcitx5: {
            // A context of the program with the focus that takes input: a
            // window without a text box (the main window) has its context
            // marked disabled.
            for (const QString& line : fcitxContexts().split(u'\n')) {
                const qsizetype cap = line.indexOf(QStringLiteral("cap:"));
                const quint64 capability =
                    cap < 0 ? 0 : line.mid(cap + 4).section(u' ', 0, 0).toULongLong(nullptr, 16);
                if (line.contains(kProgramName) && line.contains(QStringLiteral("focus:1")) &&
                    (capability & kFcitxCapabilityDisable) == 0) {
                    return false;
                }
            }
            return true;
        }
        case Kind::IBus: {
            // IBus answers for a context of its own while no client has
            // the focus.
            const std::optional<QByteArray> focused =
                runAsUser(QStringLiteral("gdbus"),
                          {QStringLiteral("call"), QStringLiteral("--address"),
                           qEnvironmentVariable("IBUS_ADDRESS"), QStringLiteral("--dest"),
                           QStringLiteral("org.freedesktop.IBus"), QStringLiteral("--object-path"),
                           QStringLiteral("/org/freedesktop/IBus"), QStringLiteral("--method"),
                           QStringLiteral("org.freedesktop.IBus.CurrentInputContext")});
            const QByteArray idle = qgetenv("TOVIX_TEST_IBUS_IDLE_CONTEXT");
            return !focused || idle.isEmpty() || focused->contains("'" + idle + "'");
        }
        case Kind::None:
            break;
    }
    return true;
}

QString InputMethodSession::fcitxContexts() const {
    const QDBusReply<QString> info = bus().call(QDBusMessage::createMethodCall(
        kFcitxService, kFcitxPath, kFcitxController, QStringLiteral("DebugInfo")));
    return info.isValid() ? info.value() : QString();
}

bool InputMethodSession::waitForProgram(int milliseconds) const {
    return kind_ == Kind::IBus ||
           (kind_ == Kind::Fcitx5 &&
            WaitUntil([this] { return fcitxContexts().contains(kProgramName); }, milliseconds));
}

bool InputMethodSession::waitForFocusedContext(int milliseconds) const {
    if (kind_ == Kind::None) {
        return false;
    }
    if (kind_ == Kind::Fcitx5 &&
        !WaitUntil([this] { return !noFocusedContext(); }, kFcitxFocusGraceMs)) {
        // fcitx5's Qt module now and again leaves a window that has just
        // taken the focus without its own (its input context was made while
        // the focus was still on no text box, and is marked disabled): the
        // user's remedy, the focus moved away and back, brings it.
        std::cerr << "fcitx5 gave the window no focus: " << fcitxContexts().toStdString()
                  << "moving the focus away and back\n";
        Xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("shift+Tab")});
    }
    const bool ok = WaitUntil([this] { return !noFocusedContext(); }, milliseconds);
    if (!ok && kind_ == Kind::Fcitx5) {
        std::cerr << "fcitx5 lists: " << fcitxContexts().toStdString() << '\n';
    }
    return ok;
}

bool InputMethodSession::switchOn() const {
    switch (kind_) {
        case Kind::Fcitx5:
            if (fcitxState() != kFcitxActive &&
                !Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+space")})) {
                return false;
            }
            return WaitUntil([this] { return fcitxState() == kFcitxActive; });
        case Kind::IBus:
            // IBus names the engine once the focused context has it. A
            // switch from the plain keyboard every time, so that a context
            // that just took the focus gets Mozc only now.
            for (const QString& engine : {kIBusKeyboard, kIBusMozc}) {
                runAsUser(QStringLiteral("ibus"), {QStringLiteral("engine"), engine});
                if (!WaitUntil([&] { return ibusEngine() == engine; })) {
                    return false;
                }
            }
            return true;
        case Kind::None:
            break;
    }
    return false;
}

}  // namespace tovix
