// The launcher's binding of libheapgauge.so: where it looks, where it never
// looks, and what it reports when the call cannot be made. Stand-in libraries
// with the right file name tell which one was bound: one answers 177 (a
// figure the real library never gives: it answers 0 to 100, or -1), one
// lacks the export.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/linux/HeapGaugeBinding.h"

namespace {

using tovix::HeapGaugeBinding;

constexpr char kFileName[] = "libheapgauge.so";

// Changes the current folder for the span of a test.
class CurrentFolder {
  public:
    explicit CurrentFolder(const QString& folder) : saved_(QDir::currentPath()) {
        changed_ = QDir::setCurrent(folder);
    }
    ~CurrentFolder() { QDir::setCurrent(saved_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
    bool changed() const { return changed_; }

  private:
    QString saved_;
    bool changed_ = false;
};

class HeapGaugeBindingTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }

    // A new empty folder under the test's temporary root.
    QString folder(const QString& name) {
        const QString path = root_.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    // A folder that holds a copy of the library at `source` as libheapgauge.so.
    QString folderWith(const QString& name, const QString& source) {
        const QString path = folder(name);
        EXPECT_TRUE(QFile::copy(source, QDir(path).filePath(kFileName))) << source.toStdString();
        return path;
    }

    static QString fake177() { return QDir(FAKE_177_DIR).filePath(kFileName); }
    static QString fakeWithoutExport() { return QDir(FAKE_NO_EXPORT_DIR).filePath(kFileName); }

    // True when a bare-name load would find some libheapgauge.so outside the
    // test's folders; the "nowhere" cases mean nothing then.
    static bool foundOnTheSystemPath() {
        void* handle = dlopen(kFileName, RTLD_LAZY | RTLD_LOCAL);
        if (handle != nullptr) {
            dlclose(handle);
        }
        return handle != nullptr;
    }

    static void expectCannotBeMade(HeapGaugeBinding& binding) {
        for (int kind : {0, 1, 2, 0}) {
            EXPECT_EQ(binding.GetUserGdiResource(kind), std::nullopt) << "kind " << kind;
        }
    }

    QTemporaryDir root_;
};

TEST_F(HeapGaugeBindingTest, BindsTheLibraryInTheProgramFolderByName) {
    HeapGaugeBinding binding(folderWith("program", fake177()));
    for (int kind : {0, 1, 2}) {
        EXPECT_EQ(binding.GetUserGdiResource(kind), 177);
    }
}

TEST_F(HeapGaugeBindingTest, PassesTheRealLibrarysAnswersThrough) {
    HeapGaugeBinding binding(folderWith("program", HEAPGAUGE_LIBRARY_PATH));
    for (int kind : {0, 1, 2}) {
        const std::optional<int> figure = binding.GetUserGdiResource(kind);
        ASSERT_TRUE(figure) << "kind " << kind;
        EXPECT_GE(*figure, 0);
        EXPECT_LE(*figure, 100);
    }
    EXPECT_EQ(binding.GetUserGdiResource(3), -1) << "a kind no caller passes";
}

TEST_F(HeapGaugeBindingTest, CannotBeMadeWhenTheLibraryIsNowhere) {
    if (foundOnTheSystemPath()) {
        GTEST_SKIP() << "a libheapgauge.so is installed on this system's library path";
    }
    HeapGaugeBinding binding(folder("program"));
    expectCannotBeMade(binding);
}

TEST_F(HeapGaugeBindingTest, CannotBeMadeWhenTheLibraryLacksTheExport) {
    HeapGaugeBinding binding(folderWith("program", fakeWithoutExport()));
    expectCannotBeMade(binding);
}

TEST_F(HeapGaugeBindingTest, NeverLoadsTheLibraryInTheCurrentFolder) {
    if (foundOnTheSystemPath()) {
        GTEST_SKIP() << "a libheapgauge.so is installed on this system's library path";
    }
    const QString here = folderWith("current", fake177());
    const QString program = folder("program");
    CurrentFolder current(here);
    ASSERT_TRUE(current.changed());
    // An absolute program folder without the library, and program folders
    // that would only mean something relative to the current folder.
    for (const QString& programFolder : {program, QString(), QString("."), QString("./")}) {
        HeapGaugeBinding binding(programFolder);
        SCOPED_TRACE(programFolder.toStdString());
        expectCannotBeMade(binding);
    }
}

// The cases below need the loader's search path set before the program
// starts; each has a run of its own with LD_LIBRARY_PATH set, and is
// skipped elsewhere.
bool librarySearchPathIs(const std::string& expected) {
    const char* value = std::getenv("LD_LIBRARY_PATH");
    return value != nullptr && expected == value;
}

TEST_F(HeapGaugeBindingTest, SystemPathFindsTheLibraryByItsSoname) {
    if (!librarySearchPathIs(FAKE_177_DIR)) {
        GTEST_SKIP() << "runs with LD_LIBRARY_PATH=" << FAKE_177_DIR;
    }
    HeapGaugeBinding fromSystemPath(folder("program"));
    EXPECT_EQ(fromSystemPath.GetUserGdiResource(2), 177);
    // The program folder comes first.
    HeapGaugeBinding fromProgramFolder(folderWith("other-program", HEAPGAUGE_LIBRARY_PATH));
    const std::optional<int> figure = fromProgramFolder.GetUserGdiResource(2);
    ASSERT_TRUE(figure);
    EXPECT_NE(*figure, 177);
}

TEST_F(HeapGaugeBindingTest, SearchPathWithARelativeEntryIsNotUsed) {
    // The empty entry makes the loader look in the current folder.
    const std::string searchPath = std::string(":") + FAKE_NO_EXPORT_DIR;
    if (!librarySearchPathIs(searchPath)) {
        GTEST_SKIP() << "runs with LD_LIBRARY_PATH=" << searchPath;
    }
    const QString here = folderWith("current", fake177());
    CurrentFolder current(here);
    ASSERT_TRUE(current.changed());
    HeapGaugeBinding binding(folder("program"));
    expectCannotBeMade(binding);
    // The program folder still counts.
    HeapGaugeBinding fromProgramFolder(folderWith("other-program", fake177()));
    EXPECT_EQ(fromProgramFolder.GetUserGdiResource(2), 177);
}

}  // namespace
