#include "platform/linux/HeapGaugeBinding.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace tovix {

namespace {

constexpr char kLibraryFileName[] = "libheapgauge.so";
constexpr char kExportName[] = "GetUserGdiResource";

// The folders the dynamic loader goes through for a bare file name asked for
// by this program: LD_LIBRARY_PATH, the program's run path and the system's
// folders. The loader takes a relative entry (an empty one included) from the
// current folder; the search by name is made only when there is none.
bool librarySearchIsAbsolute() {
    void* program = dlopen(nullptr, RTLD_LAZY);
    if (program == nullptr) {
        return false;
    }
    bool absolute = false;
    Dl_serinfo size{};
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::vector<std::max_align_t> storage(size.dls_size / sizeof(std::max_align_t) + 1);
        auto* info = reinterpret_cast<Dl_serinfo*>(storage.data());
        info->dls_size = size.dls_size;
        info->dls_cnt = size.dls_cnt;
        if (dlinfo(program, RTLD_DI_SERINFO, info) == 0) {
            absolute = true;
            for (unsigned int i = 0; i < info->dls_cnt; ++i) {
                const char* folder = info->dls_serpath[i].dls_name;
                if (folder == nullptr || folder[0] != '/') {
                    absolute = false;
                }
            }
        }
    }
    dlclose(program);
    return absolute;
}

void* openLibrary(const QByteArray& path) {
    return dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

HeapGaugeBinding::HeapGaugeBinding(QString programFolder)
    : programFolder_(std::move(programFolder)) {}

HeapGaugeBinding::~HeapGaugeBinding() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

std::optional<int> HeapGaugeBinding::GetUserGdiResource(int kind) {
    if (!tried_) {
        bind();
    }
    if (export_ == nullptr) {
        return std::nullopt;
    }
    return export_(kind);
}

void HeapGaugeBinding::bind() {
    tried_ = true;
    // The program folder counts only as an absolute path: a relative one
    // would be taken from the current folder, which folder commands change.
    if (QDir::isAbsolutePath(programFolder_)) {
        QString path = QDir(programFolder_).filePath(QString::fromLatin1(kLibraryFileName));
        handle_ = openLibrary(QFile::encodeName(path));
    }
    if (handle_ == nullptr && librarySearchIsAbsolute()) {
        handle_ = openLibrary(QByteArray(kLibraryFileName));
    }
    if (handle_ == nullptr) {
        return;
    }
    // The library that loaded is the one bound; without the export the call
    // cannot be made, as with no library at all.
    void* entry = dlsym(handle_, kExportName);
    if (entry == nullptr) {
        dlclose(handle_);
        handle_ = nullptr;
        return;
    }
    static_assert(sizeof(entry) == sizeof(export_));
    std::memcpy(&export_, &entry, sizeof(export_));
}

}  // namespace tovix
