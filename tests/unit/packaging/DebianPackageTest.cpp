// The Debian package the build makes with cpack: its files, its control
// fields (dependencies computed from the binaries), and the program in it
// running from an unpacked copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace tovix {
namespace {

// What a finished child process left behind. exitCode stays -1 unless the process ended normally,
// so a program that did not start, ran too long or crashed never looks like one that returned 0.
struct Tool {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs one program and waits for it. The arguments go over as a list with no shell between, so
// blanks and other special characters in a path need no quoting. An empty folder leaves the child
// in the test's own working directory.
Tool RunTool(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    if (!folder.isEmpty()) {
        process.setWorkingDirectory(folder);
    }
    process.start(program, arguments);
    Tool tool;
    // waitForFinished is false for a program that could not start as well as for one still running
    // after 120000 ms, two minutes. A crash passes that check, so the exit status is asked too.
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit) {
        tool.exitCode = process.exitCode();
    }
    // The output is read whatever the outcome, so that a failing check can print what the tool
    // said.
    tool.out = QString::fromUtf8(process.readAllStandardOutput());
    tool.err = QString::fromUtf8(process.readAllStandardError());
    return tool;
}

// Running cpack is done once for the whole suite: SetUpTestSuite makes the package before the
// first test and the static members hand it to each test. The tests only read or unpack it, so
// their order does not matter.
class DebianPackage : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // On the heap, so that TearDownTestSuite decides when it ends: deleting it removes the
        // folder and the package in it.
        folder_ = new QTemporaryDir();
        ASSERT_TRUE(folder_->isValid());
        // cpack runs in the build folder, where it finds its configuration, but -B sends the
        // package to the temporary folder.
        const Tool cpack = RunTool(
            QStringLiteral(TOVIX_CPACK),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), folder_->path()},
            QStringLiteral(TOVIX_BUILD_DIR));
        // A failure here leaves only this function. package_ is then still empty, which is what
        // SetUp looks at.
        ASSERT_EQ(cpack.exitCode, 0) << cpack.out.toStdString() << cpack.err.toStdString();
        const QStringList packages =
            QDir(folder_->path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
        // Exactly one: with none, front() below would have nothing to return, and with two it
        // would be unclear which one the tests are about.
        ASSERT_EQ(packages.size(), 1) << packages.join(u' ').toStdString();
        package_ = QDir(folder_->path()).filePath(packages.front());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        if (package_.isEmpty()) {
            GTEST_SKIP() << "no package was made";
        }
    }
    // With a single field asked for, dpkg-deb prints its value without the field's name, and
    // trimming takes off the line's end. The exit code is not passed on: a run that prints nothing
    // gives an empty string. Each call starts a process of its own.
    static QString field(const char* name) {
        return RunTool(QStringLiteral("dpkg-deb"),
                       {QStringLiteral("-f"), package_, QString::fromLatin1(name)})
            .out.trimmed();
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline QString package_;
};

TEST_F(DebianPackage, HoldsTheProgramFolderAndTheDesktopFiles) {
    const Tool list = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), package_});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    // "mode owner size date time path [-> target]"
    const QRegularExpression entry(
        QStringLiteral(R"(^(\S+) (\S+)\s+\d+ \S+ \S+ \./(\S*)(?: -> (\S+))?$)"));
    QStringList files;
    for (const QString& line : list.out.split(u'\n', Qt::SkipEmptyParts)) {
        // For the link in usr/bin, group 1 is the mode starting with l, group 2 root/root, group 3
        // usr/bin/tovixlanch without its ./ and group 4 ../lib/tovixlanch/tovixlanch. The root
        // folder's own line, ./, matches with an empty path.
        const QRegularExpressionMatch m = entry.match(line);
        // A line of another form ends the test, so no entry can drop out of the comparison unseen.
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        EXPECT_EQ(m.captured(2), QStringLiteral("root/root")) << line.toStdString();
        const QString mode = m.captured(1);
        const QString path = m.captured(3);
        // Folders have their owner checked above but are left out of the list.
        if (mode.startsWith(u'd')) {
            continue;
        }
        // A link is noted together with its target, so one that points elsewhere fails the
        // comparison too.
        files.push_back(path + (m.captured(4).isEmpty() ? QString() : " -> " + m.captured(4)));
        // Only the program itself may be executable; the shared library falls under the plain
        // files' mode. Links are left out, as their own mode bits say nothing about access.
        if (path == QLatin1String("usr/lib/tovixlanch/tovixlanch")) {
            EXPECT_EQ(mode, QStringLiteral("-rwxr-xr-x"));
        } else if (!mode.startsWith(u'l')) {
            EXPECT_EQ(mode, QStringLiteral("-rw-r--r--")) << path.toStdString();
        }
    }
    // Sorted by code units, so the order in the archive does not matter. The expected list must be
    // kept in that same order: the Japanese names come after tovixlanch, and .doc before .txt.
    files.sort();
    const QStringList expected{
        QStringLiteral("usr/bin/tovixlanch -> ../lib/tovixlanch/tovixlanch"),
        QStringLiteral("usr/lib/tovixlanch/libheapgauge.so"),
        QStringLiteral("usr/lib/tovixlanch/tovixlanch"),
        QStringLiteral("usr/lib/tovixlanch/使い方.doc"),
        QStringLiteral("usr/lib/tovixlanch/使い方.txt"),
        QStringLiteral("usr/share/applications/tovixlanch.desktop"),
        QStringLiteral("usr/share/doc/tovixlanch/changelog.gz"),
        QStringLiteral("usr/share/doc/tovixlanch/copyright"),
        QStringLiteral("usr/share/icons/hicolor/48x48/apps/tovixlanch.png"),
        QStringLiteral("usr/share/icons/hicolor/scalable/apps/tovixlanch.svg"),
        QStringLiteral("usr/share/man/man1/tovixlanch.1.gz"),
        QStringLiteral("usr/share/metainfo/" TOVIX_APP_ID ".metainfo.xml"),
    };
    // Whole lists are compared, so an extra file fails as much as a missing one.
    EXPECT_EQ(files, expected);
}

TEST_F(DebianPackage, NamesItselfAndWhatItNeeds) {
    EXPECT_EQ(field("Package"), QStringLiteral("tovixlanch"));
    EXPECT_EQ(field("Version"), QStringLiteral(TOVIX_VERSION));
    // dpkg names the architecture of the machine running the test, so nothing here is tied to one
    // processor.
    EXPECT_EQ(
        field("Architecture"),
        RunTool(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).out.trimmed());
    EXPECT_EQ(field("Section"), QStringLiteral("utils"));
    EXPECT_FALSE(field("Maintainer").isEmpty());
    EXPECT_TRUE(field("Description").startsWith(QStringLiteral("Japanese application launcher")));

    // The dependencies dpkg-shlibdeps found in the program and the probe
    // library, each with the version its symbols need. Every symbol the
    // program takes from libxcb-record0 is there since its first version
    // (its symbols file says 0), so that one needs none.
    const QSet<QString> anyVersion = {QStringLiteral("libxcb-record0")};
    QSet<QString> depends;
    // An item such as " libxcb1 (>= N)" is trimmed and cut at its first blank, which leaves
    // libxcb1. Of alternatives joined by a bar, only the first name is kept.
    for (const QString& item : field("Depends").split(u',')) {
        const QString name = item.trimmed().section(u' ', 0, 0);
        EXPECT_TRUE(item.contains(QStringLiteral("(>= ")) || anyVersion.contains(name))
            << item.toStdString();
        depends.insert(name);
    }
    // Names are compared whole. Dependencies beyond these are allowed.
    for (const char* library : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6",
                                "libqt6widgets6", "libqt6svg6", "libqt6dbus6", "libglib2.0-0",
                                "libxcb1", "libxcb-res0", "libxcb-keysyms1", "libxcb-record0"}) {
        SCOPED_TRACE(library);
        EXPECT_TRUE(depends.contains(QString::fromLatin1(library)));
    }
    EXPECT_TRUE(field("Recommends").contains(QStringLiteral("fonts-noto-cjk")));
    // Japanese typing: the input methods' Qt 6 module.
    EXPECT_TRUE(field("Recommends").contains(QStringLiteral("fcitx5-frontend-qt6 | ibus")));
    // The readings of kanji names: optional, so recommended, never depended on.
    EXPECT_TRUE(field("Recommends").contains(QStringLiteral("mecab-ipadic-utf8")));
    EXPECT_FALSE(depends.contains(QStringLiteral("mecab")));
    EXPECT_FALSE(depends.contains(QStringLiteral("libmecab2")));
    // A maintainer with an address.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^.+ <[^@ ]+@[^@ ]+\.[a-z]+>$)"))
                    .match(field("Maintainer"))
                    .hasMatch())
        << field("Maintainer").toStdString();
}

// As clean as the archive's own: lintian reports no error and no warning.
// The private probe library gets no ldconfig calls, so the package has no
// maintainer scripts at all.
TEST_F(DebianPackage, LintianFindsNoErrorAndNoWarning) {
    // --fail-on makes warnings count in the exit code as well as errors, and the tag limit is
    // lifted so that a failure prints all that lintian found.
    const Tool lintian = RunTool(QStringLiteral("lintian"),
                                 {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
                                  QStringLiteral("--no-tag-display-limit"), package_});
    EXPECT_EQ(lintian.exitCode, 0) << lintian.out.toStdString() << lintian.err.toStdString();
    EXPECT_FALSE(lintian.out.contains(
        QRegularExpression(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption)))
        << lintian.out.toStdString();
    // -I prints the package's control information, which names the maintainer scripts it holds.
    const Tool control = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), package_});
    EXPECT_FALSE(control.out.contains(QStringLiteral("postinst"))) << control.out.toStdString();
    EXPECT_FALSE(control.out.contains(QStringLiteral("postrm"))) << control.out.toStdString();
}

TEST_F(DebianPackage, TheUnpackedProgramRuns) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // -x only unpacks the files: nothing is installed or registered and no maintainer script runs.
    const Tool unpack =
        RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), package_, root.path()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.err.toStdString();
    // Started through the link in usr/bin. Its target is relative, so it leads to the program
    // inside the unpacked copy and not to one installed on the system.
    const Tool version =
        RunTool(root.filePath(QStringLiteral("usr/bin/tovixlanch")), {QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QStringLiteral("tovixlanch (tovixLanch) " TOVIX_VERSION "\n"));
    // Stripped: no debugging sections left in the program.
    const Tool sections = RunTool(
        QStringLiteral("readelf"),
        {QStringLiteral("-S"), root.filePath(QStringLiteral("usr/lib/tovixlanch/tovixlanch"))});
    EXPECT_FALSE(sections.out.contains(QStringLiteral(".debug_info")));
}

}  // namespace
}  // namespace tovix
