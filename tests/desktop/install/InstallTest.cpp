// `cmake --install` of this build into temporary prefixes: the layout it
// lays out, a DESTDIR staging, the uninstall, and the installed program
// started through P/bin/tovixlanch on the private desktop, where it binds
// the probe library of its own folder and registers the documents beside
// it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "ProgramStore.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"
#include "app/Autostart.h"

namespace tovix {

// Readable failures for lists of paths.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString kCommandTitle = QStringLiteral("コマンド入力モード");

// What an install lays down under its prefix: files, and links with their
// targets.
const QStringList kInstalled{
    QStringLiteral("bin/tovixlanch -> ../lib/tovixlanch/tovixlanch"),
    QStringLiteral("lib/tovixlanch/libheapgauge.so"),
    QStringLiteral("lib/tovixlanch/tovixlanch"),
    QStringLiteral("lib/tovixlanch/使い方.doc"),
    QStringLiteral("lib/tovixlanch/使い方.txt"),
    QStringLiteral("share/applications/tovixlanch.desktop"),
    QStringLiteral("share/doc/tovixlanch/changelog.gz"),
    QStringLiteral("share/doc/tovixlanch/copyright"),
    QStringLiteral("share/icons/hicolor/48x48/apps/tovixlanch.png"),
    QStringLiteral("share/icons/hicolor/scalable/apps/tovixlanch.svg"),
    QStringLiteral("share/man/man1/tovixlanch.1.gz"),
    QStringLiteral("share/metainfo/" TOVIX_APP_ID ".metainfo.xml"),
};

// A tool's exit code and what it printed.
struct ToolRun {
    int exitCode = -1;
    QString output;
};

ToolRun RunCapturing(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

bool Install(const QString& prefix, const QString& destdir = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!destdir.isEmpty()) {
        env.insert(QStringLiteral("DESTDIR"), destdir);
    }
    const ToolRun run = RunCapturing(QStringLiteral(TOVIX_CMAKE),
                                     {QStringLiteral("--install"), QStringLiteral(TOVIX_BUILD_DIR),
                                      QStringLiteral("--prefix"), prefix},
                                     env);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    return run.exitCode == 0;
}

QStringList Manifest() {
    QFile file(QStringLiteral(TOVIX_BUILD_DIR "/install_manifest.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("<no manifest>")};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

// The text of a link as it is stored (relative targets stay relative).
QString LinkText(const QString& path) {
    char target[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return length < 0 ? QString() : QString::fromUtf8(target, static_cast<qsizetype>(length));
}

// Every file and link below root, relative, sorted; links with their targets.
QStringList FilesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString entry = QDir(root).relativeFilePath(info.filePath());
        if (info.isSymLink()) {
            entry += QStringLiteral(" -> ") + LinkText(info.filePath());
        }
        files.push_back(entry);
    }
    files.sort();
    return files;
}

QStringList Prefixed(const QString& prefix, const QStringList& paths) {
    QStringList prefixed;
    for (const QString& path : paths) {
        prefixed.push_back(QDir(prefix).filePath(path.section(QStringLiteral(" -> "), 0, 0)));
    }
    prefixed.sort();
    return prefixed;
}

TEST(Install, LaysOutTheProgramFolderAndItsLink) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A blank in the prefix, as in a home folder's "My Programs".
    const QString prefix = root.filePath(QStringLiteral("my programs"));
    ASSERT_TRUE(Install(prefix));
    EXPECT_EQ(FilesUnder(prefix), kInstalled);
    EXPECT_EQ(Manifest(), Prefixed(prefix, kInstalled));
    EXPECT_TRUE(QFileInfo(prefix + QStringLiteral("/lib/tovixlanch/tovixlanch")).isExecutable());
    // The installed program does not look for libraries in the build folder.
    const ToolRun dynamic =
        RunCapturing(QStringLiteral("readelf"),
                     {QStringLiteral("-d"), prefix + QStringLiteral("/lib/tovixlanch/tovixlanch")});
    ASSERT_EQ(dynamic.exitCode, 0);
    EXPECT_FALSE(dynamic.output.contains(QStringLiteral(TOVIX_BUILD_DIR)))
        << dynamic.output.toStdString();
}

// Uninstalls what the manifest of the last install lists, under destdir.
bool Uninstall(const QString& destdir = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!destdir.isEmpty()) {
        env.insert(QStringLiteral("DESTDIR"), destdir);
    }
    const ToolRun run =
        RunCapturing(QStringLiteral(TOVIX_CMAKE),
                     {QStringLiteral("-DMANIFEST=" TOVIX_BUILD_DIR "/install_manifest.txt"),
                      QStringLiteral("-DPROGRAM_NAME=tovixlanch"), QStringLiteral("-P"),
                      QStringLiteral(TOVIX_SOURCE_DIR "/packaging/Uninstall.cmake")},
                     env);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    return run.exitCode == 0;
}

TEST(Install, DestdirStagesTheSameLayoutUnderItsRoot) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString stage = root.filePath(QStringLiteral("stage"));
    ASSERT_TRUE(Install(QStringLiteral("/usr"), stage));
    QStringList expected;
    for (const QString& path : kInstalled) {
        expected.push_back(QStringLiteral("usr/") + path);
    }
    EXPECT_EQ(FilesUnder(stage), expected);
    // The manifest names the files as they will stand, without the stage.
    EXPECT_EQ(Manifest(), Prefixed(QStringLiteral("/usr"), kInstalled));
    ASSERT_TRUE(Uninstall(stage));
    EXPECT_EQ(FilesUnder(stage), QStringList{});
}

TEST(Install, UninstallRemovesWhatWasInstalledAndNothingElse) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString prefix = root.filePath(QStringLiteral("prefix"));
    // Something of another program's in a shared folder.
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/applications")));
    QFile other(prefix + QStringLiteral("/share/applications/other.desktop"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    ASSERT_TRUE(Install(prefix));
    ASSERT_TRUE(Uninstall());
    EXPECT_EQ(FilesUnder(prefix), QStringList{QStringLiteral("share/applications/other.desktop")});
    EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("/lib/tovixlanch")));
    EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("/share/doc/tovixlanch")));
}

TEST(Install, TheUninstallTargetUndoesTheInstallAfterCpackRanInTheSameFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString prefix = root.filePath(QStringLiteral("prefix"));
    ASSERT_TRUE(Install(prefix));
    // cpack installs into its own staging folder and rewrites
    // install_manifest.txt on the way.
    QTemporaryDir packages;
    ASSERT_TRUE(packages.isValid());
    QProcess cpack;
    cpack.setWorkingDirectory(QStringLiteral(TOVIX_BUILD_DIR));
    cpack.start(QStringLiteral(TOVIX_CPACK), {QStringLiteral("-G"), QStringLiteral("TGZ"),
                                              QStringLiteral("-B"), packages.path()});
    ASSERT_TRUE(cpack.waitForFinished(120000));
    ASSERT_EQ(cpack.exitCode(), 0) << cpack.readAllStandardError().toStdString();
    const ToolRun uninstall = RunCapturing(
        QStringLiteral(TOVIX_CMAKE), {QStringLiteral("--build"), QStringLiteral(TOVIX_BUILD_DIR),
                                      QStringLiteral("--target"), QStringLiteral("uninstall")});
    ASSERT_EQ(uninstall.exitCode, 0) << uninstall.output.toStdString();
    EXPECT_EQ(FilesUnder(prefix), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("/lib/tovixlanch")));
    EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("/share/doc/tovixlanch")));
}

class InstalledProgram : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root_ = new QTemporaryDir();
        ASSERT_TRUE(root_->isValid());
        prefix_ = root_->filePath(QStringLiteral("installed"));
        ASSERT_TRUE(Install(prefix_));
    }
    static void TearDownTestSuite() {
        delete root_;
        root_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(QFileInfo::exists(link()));
        ASSERT_TRUE(x.connected());
        record = QDir(qEnvironmentVariable("TOVIX_TEST_ROOT")).filePath(QStringLiteral("argv"));
        QFile::remove(record);
    }
    static QString link() { return prefix_ + QStringLiteral("/bin/tovixlanch"); }
    static QString programFolder() { return prefix_ + QStringLiteral("/lib/tovixlanch"); }

    // Starts the installed program through its link in bin/.
    void start() { program.start({{QStringLiteral("TOVIX_RECORD_TO"), record}}); }
    ::testing::AssertionResult terminate() { return program.terminate(); }
    std::vector<xcb_window_t> programWindows() const { return x.windowsOfClass("TovixLanch"); }
    // Types a command into the command input window once it has the focus.
    void runCommand(const QString& command) {
        xcb_window_t input = 0;
        ASSERT_TRUE(WaitUntil([&] {
            input = x.clientNamed(kCommandTitle);
            return input != 0 && x.activeWindow() == input;
        }));
        ASSERT_TRUE(RunCapturing(QStringLiteral("xdotool"),
                                 {QStringLiteral("type"), QStringLiteral("--delay"),
                                  QStringLiteral("5"), command})
                        .exitCode == 0);
        ASSERT_TRUE(RunCapturing(QStringLiteral("xdotool"),
                                 {QStringLiteral("key"), QStringLiteral("Return")})
                        .exitCode == 0);
    }
    QList<QByteArray> recorded() const {
        QFile file(record);
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\0') : QList<QByteArray>{};
    }
    QString mappedFiles() const {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.pid()));
        return maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
    }

    static inline QTemporaryDir* root_ = nullptr;
    static inline QString prefix_;
    X11TestClient x;
    RunningProgram program{link()};
    QString record;
};

// The first start registers the documents of the program folder, found
// through the link's real path, and the resource warning (threshold 100,
// so any figure asks) shows that the probe library answered.
TEST_F(InstalledProgram, StartsThroughItsLinkWithItsProbeAndDocuments) {
    SeedStore(
        "[RUNDATA]\nWarnSystemResource=1\nWarnValueSystemResource=100\n"
        "[STARTDATA]\nShowCommandInput=1\n");
    start();
    runCommand(QStringLiteral(TOVIX_RECORDER " installed"));

    // The question: a third window of the program's own takes the focus.
    ASSERT_TRUE(WaitUntil([&] {
        const xcb_window_t active = x.activeWindow();
        const std::vector<xcb_window_t> windows = programWindows();
        if (windows.size() < 3 || active == x.clientNamed(kCommandTitle) ||
            std::find(windows.begin(), windows.end(), active) == windows.end()) {
            return false;
        }
        return true;
    }));
    EXPECT_TRUE(mappedFiles().contains(programFolder() + QStringLiteral("/libheapgauge.so")))
        << mappedFiles().toStdString();
    EXPECT_TRUE(recorded().isEmpty());
    // Yes: the command runs as typed.
    ASSERT_TRUE(
        RunCapturing(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")})
            .exitCode == 0);
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(record); }));
    EXPECT_EQ(recorded().mid(1), (QList<QByteArray>{"installed", ""}));
    ASSERT_TRUE(terminate());

    EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_1"), programFolder() + QStringLiteral("/使い方.txt"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_2"), programFolder() + QStringLiteral("/使い方.doc"));
    EXPECT_TRUE(QFileInfo::exists(Stored("USERCOMMAND_1", "RUN_1")));
    EXPECT_TRUE(QFileInfo::exists(Stored("USERCOMMAND_1", "RUN_2")));
}

// With a threshold of -1 only the figure "none" would ask: the installed
// probe's figures are real ones, so the command runs without a question.
TEST_F(InstalledProgram, ItsProbesFiguresAreRealOnes) {
    SeedStore(
        "[Password]\nVersion=1.10\n[RUNDATA]\nWarnSystemResource=1\nWarnValueSystemResource=-1\n"
        "[STARTDATA]\nShowCommandInput=1\n");
    start();
    runCommand(QStringLiteral(TOVIX_RECORDER " figures"));
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(record); }));
    EXPECT_EQ(recorded().mid(1), (QList<QByteArray>{"figures", ""}));
    EXPECT_EQ(programWindows().size(), 2u);  // the main and the command input window
    EXPECT_TRUE(mappedFiles().contains(programFolder() + QStringLiteral("/libheapgauge.so")));
    ASSERT_TRUE(terminate());
}

TEST_F(InstalledProgram, AutostartStartsItThroughItsLink) {
    const ToolRun on = RunCapturing(link(), {QStringLiteral("--autostart=on")});
    ASSERT_EQ(on.exitCode, 0) << on.output.toStdString();
    QFile entry(AutostartFolders::FromEnvironment().user + QStringLiteral("/tovixlanch.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(entry.readAll()), AutostartEntryText(link(), false));
    const ToolRun off = RunCapturing(link(), {QStringLiteral("--autostart=off")});
    EXPECT_EQ(off.exitCode, 0) << off.output.toStdString();
    EXPECT_FALSE(entry.exists());
}

}  // namespace
}  // namespace tovix
