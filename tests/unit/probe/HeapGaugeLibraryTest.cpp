// The built libheapgauge.so, loaded by path and called by name as the
// launcher does: its export list, what it links, and its answers on this
// machine. The same program runs with no display (USER from the process
// capacity) and under the test desktop's X server (USER from the client
// slots).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>

#include "probe/Probe.h"

namespace {

using Export = std::int32_t (*)(std::int32_t);

QString runTool(const char* tool, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromLocal8Bit(tool), arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << tool;
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

TEST(HeapGaugeLibraryFile, ExportsOnlyGetUserGdiResource) {
    const QString out = runTool(TOVIX_NM, {"-D", "--defined-only", HEAPGAUGE_LIBRARY_PATH});
    std::set<std::string> defined;
    std::string exportType;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        // "0000000000001234 T GetUserGdiResource"
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        defined.insert(fields[2].toStdString());
        if (fields[2] == "GetUserGdiResource") {
            exportType = fields[1].toStdString();
        }
    }
    EXPECT_EQ(defined, std::set<std::string>{"GetUserGdiResource"});
    EXPECT_EQ(exportType, "T") << "a function in the text section";
}

TEST(HeapGaugeLibraryFile, NamesItselfByItsFileNameAndLinksNoQtNorCxxRuntime) {
    const QString out = runTool(TOVIX_READELF, {"-d", HEAPGAUGE_LIBRARY_PATH});
    EXPECT_TRUE(out.contains("Library soname: [libheapgauge.so]")) << out.toStdString();
    QStringList needed;
    for (const QString& line : out.split('\n')) {
        if (line.contains("(NEEDED)")) {
            needed << line.section('[', 1).section(']', 0, 0);
        }
    }
    EXPECT_TRUE(needed.contains("libc.so.6")) << needed.join(' ').toStdString();
    for (const QString& library : needed) {
        EXPECT_FALSE(library.startsWith("libQt")) << library.toStdString();
        EXPECT_FALSE(library.startsWith("libstdc++")) << library.toStdString();
    }
}

class HeapGaugeLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        handle_ = dlopen(HEAPGAUGE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        void* entry = dlsym(handle_, "GetUserGdiResource");
        ASSERT_NE(entry, nullptr) << dlerror();
        std::memcpy(&call_, &entry, sizeof call_);
    }
    void TearDown() override {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }

    struct Reading {
        int gdi;
        int user;
        int system;
        bool operator==(const Reading&) const = default;
    };

    Reading read() const { return {call_(0), call_(1), call_(2)}; }

    // The figures follow the machine: memory and task counts move with
    // whatever else runs. A reading counts once two in a row agree.
    std::optional<Reading> steadyReading() const {
        for (int attempt = 0; attempt < 200; ++attempt) {
            Reading first = read();
            if (read() == first) {
                return first;
            }
        }
        return std::nullopt;
    }

    void* handle_ = nullptr;
    Export call_ = nullptr;
};

TEST_F(HeapGaugeLibrary, EveryKindIsAPercentageAndTheSystemKindTheSmaller) {
    const std::optional<Reading> r = steadyReading();
    ASSERT_TRUE(r) << "the figures never held still";
    for (int figure : {r->gdi, r->user, r->system}) {
        EXPECT_GE(figure, 0);
        EXPECT_LE(figure, 100);
    }
    EXPECT_EQ(r->system, std::min(r->gdi, r->user));
    // Only the low byte of the argument is examined.
    EXPECT_EQ(call_(256 + 1), call_(1));
}

TEST_F(HeapGaugeLibrary, AnswersAsTheProbeComputedInThisProgram) {
    // This program's own copy of the probe reads the same sources. Under X
    // both keep a connection, each counted in the other's figure, so both
    // are called once before the comparison.
    call_(2);
    hg_probe_user(&hg_system_sources);
    std::optional<Reading> last;
    int gdi = -1;
    int user = -1;
    for (int attempt = 0; attempt < 200; ++attempt) {
        last = read();
        gdi = hg_probe_gdi(&hg_system_sources);
        user = hg_probe_user(&hg_system_sources);
        if (read() == *last && last->gdi == gdi && last->user == user) {
            return;
        }
    }
    FAIL() << "library " << last->gdi << "/" << last->user << ", in this program " << gdi << "/"
           << user;
}

TEST_F(HeapGaugeLibrary, TheUserFigureComesFromTheXServerOnlyWhenThereIsOne) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        // No display: the process capacity, as the probe computes it without X.
        hg_sources withoutX = hg_system_sources;
        withoutX.use_x = false;
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (call_(1) == hg_probe_user(&withoutX)) {
                return;
            }
        }
        FAIL() << "the USER figure is not the process capacity";
    }
    // Under X the figure is the client slots'; repeated calls agree exactly,
    // since no client comes or goes on the test server meanwhile.
    const int first = call_(1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(call_(1), first);
    }
}

}  // namespace
