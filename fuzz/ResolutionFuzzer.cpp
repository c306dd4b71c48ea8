// Feeds arbitrary command texts to the resolution routines on a fake file
// system, with both path policies. Any crash, out-of-range access, sanitizer
// report or broken invariant below is a finding.
//
// Input: the first byte chooses the policy (bit 0: Windows), AddExe (bit 1)
// and whether folder search runs (bit 2); the rest is the text in UTF-8.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FakeEngineUi.h"
#include "FakePlatform.h"
#include "FuzzCheck.h"
#include "engine/CommandCandidates.h"
#include "engine/tovixCommandRunApp.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {
namespace {

// One fake machine for one path policy: the engine with what it is built on, a few known files and
// two registered commands. A World is kept from input to input, so whatever one input changes must
// be set again or cleared by fuzzOne().
struct World {
    explicit World(FakeFileSystem::Style style)
        : fakes(style),
          platform(fakes.platform()),
          syntax(style == FakeFileSystem::Style::Windows ? PathSyntax::windows()
                                                         : PathSyntax::posix()),
          store(folder.filePath(QStringLiteral("TovixLanch.ini"))),
          ui(fakes.files, syntax),
          engine(store, records, platform, ui, syntax) {
        const bool windows = style == FakeFileSystem::Style::Windows;
        FakeFileSystem& fs = fakes.files;
        if (windows) {
            fakes.folders.program = QStringLiteral("C:\\TOVIX");
            fakes.folders.path = {QStringLiteral("C:\\WINDOWS"),
                                  QStringLiteral("C:\\WINDOWS\\SYSTEM")};
            // The names cover spaces in folders and files, a file without an extension beside its
            // .EXE twin, and files one and two folders below the search folder D:\APPS.
            for (const char* path : {"C:\\WINDOWS\\notepad.exe", "C:\\Program Files\\Ed\\ed.exe",
                                     "C:\\TOOLS\\grep", "C:\\TOOLS\\grep.EXE", "C:\\a b\\c d.txt",
                                     "D:\\APPS\\x\\tool.exe", "D:\\APPS\\y\\z\\a.exe"}) {
                fs.addFile(QString::fromUtf8(path));
            }
            records.search.SearchFolderName[0] = QStringLiteral("D:\\APPS");
        } else {
            fakes.folders.program = QStringLiteral("/opt/tovix");
            fakes.folders.path = {QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
            for (const char* path : {"/usr/bin/gedit", "/opt/My Tools/edit", "/bin/ls",
                                     "/apps/x/tool", "/apps/y/z/a", "/home/user/bin/t"}) {
                fs.addFile(QString::fromUtf8(path), true);
            }
            // Added without the flag the files above get, so /usr/bin and /opt/My Tools each hold
            // both kinds.
            fs.addFile(QStringLiteral("/usr/bin/readme"));
            fs.addFile(QStringLiteral("/opt/My Tools/notes.txt"));
            records.search.SearchFolderName[0] = QStringLiteral("/apps");
        }
        records.search.SearchSubFolder = 1;
        // fuzzOne() expects this same 3 in every recorded search, so the two must change together.
        records.search.SearchRank = 3;
        // The first and the last slot are filled, to have an entry at both ends of the table; the
        // last one's key is in full-width letters.
        WriteUserCommand(
            store, 1,
            UserCommand{QStringLiteral("t"), QStringLiteral("MAIL"), QStringLiteral("x")});
        WriteUserCommand(
            store, 200,
            UserCommand{QStringLiteral("t"), QStringLiteral("ＡＢ"), QStringLiteral("x")});
    }

    // Members are built in this order, whatever the initialiser list says: ui takes fakes.files
    // and syntax, store needs the path of folder, and engine takes objects from above it. Moving
    // one below its user would hand out an object not yet built.
    FakePlatform fakes;
    Platform platform;
    PathSyntax syntax;
    QTemporaryDir folder;
    SettingsStore store;
    SettingsRecords records;
    FakeEngineUi ui;
    tovixCommandRunApp engine;
};

bool isSuffix(const QString& text, const QString& part) {
    return text.endsWith(part);
}

void checkStatus(std::int16_t status) {
    REQUIRE(status >= -2 && status <= kUserCommandCount);
}

void fuzzOne(World& world, const QString& text, bool addExe, bool folderSearch) {
    world.records.run.AddExe = addExe ? 1 : 0;

    const auto candidates = CommandCandidates(text, world.syntax);
    REQUIRE(candidates.size() <= static_cast<size_t>(kMaxCommandCandidates));
    // Starting at 0 rules out an empty first candidate, and each later one must be longer than the
    // one before. In the text "ab cd", a candidate ending at 2 must be named "ab".
    qsizetype previousEnd = 0;
    for (const CommandCandidate& candidate : candidates) {
        REQUIRE(candidate.end > previousEnd && candidate.end <= text.size());
        REQUIRE(candidate.name == text.left(candidate.end));
        previousEnd = candidate.end;
    }

    QString command;
    QString options;
    const std::int16_t status = world.engine.CheckCommandName(text, command, options);
    checkStatus(status);
    // The options must be an unchanged tail of the text. Empty options pass too, since every text
    // ends with the empty one.
    REQUIRE(isSuffix(text, options));
    REQUIRE(status != 2 || !command.isEmpty());

    // -1 lies outside the accepted range, so a path returned without setting cut is caught.
    qsizetype cut = -1;
    const QString path = world.engine.SearchFilePath(text, &cut);
    REQUIRE(path.isEmpty() || (cut >= 0 && cut <= text.size()));

    // Emptied so that results left by CheckCommandName() cannot satisfy the checks on this call.
    command.clear();
    options.clear();
    checkStatus(world.engine.SearchFileName(text, folderSearch ? 1 : 0, 1, command, options));
    REQUIRE(isSuffix(text, options));
    REQUIRE(world.ui.searchWindowsOpen == 0);
    for (const FakeEngineUi::SearchCall& search : world.ui.searches) {
        REQUIRE(search.rank == 3);
    }
    world.ui.searches.clear();

    QString real;
    const std::int16_t lite = world.engine.CheckCommandNameLite(text, real);
    REQUIRE(lite == 0 || lite == 1);
}

}  // namespace
}  // namespace tovix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tovix;
    // QCoreApplication refers to argc and argv for as long as it lives, so they are static as
    // well.
    static int argc = 1;
    static char name[] = "resolution_fuzzer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static World posix(FakeFileSystem::Style::Posix);
    static World windows(FakeFileSystem::Style::Windows);
    if (size == 0) {
        return 0;
    }
    // At least one byte is certain here. A first byte of 5 picks Windows and folder search without
    // AddExe; an input of that byte alone tests the empty text.
    const std::uint8_t flags = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    fuzzOne((flags & 1) ? windows : posix, text, (flags & 2) != 0, (flags & 4) != 0);
    return 0;
}
