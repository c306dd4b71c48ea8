// A stand-in for any program the launcher starts: it writes its argument
// vector, argv[0] included, to the file named by TOVIX_RECORD_TO, each
// argument followed by a NUL byte, so that blanks, quotes and line breaks
// come back exactly. With TOVIX_RECORD_DESCRIPTORS set it writes instead
// the descriptors it was started with beyond 0, 1 and 2, one number to a
// line. With TOVIX_RECORD_CONTEXT set it writes instead the folder it was
// started in and its DESKTOP_STARTUP_ID, each followed by a NUL byte. The
// file appears complete or not at all (written beside it, then renamed).
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The open descriptors above standard error, but for the one listing them.
std::string InheritedDescriptors() {
    std::string lines;
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr) {
        return "unreadable\n";
    }
    while (const dirent* entry = readdir(folder)) {
        const int fd = std::atoi(entry->d_name);
        if (entry->d_name[0] != '.' && fd > 2 && fd != dirfd(folder)) {
            lines += std::string(entry->d_name) + "\n";
        }
    }
    closedir(folder);
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    const char* target = std::getenv("TOVIX_RECORD_TO");
    if (target == nullptr || *target == '\0') {
        return 2;
    }
    // Taken before the record file is opened, which would be one more.
    const bool recordDescriptors = std::getenv("TOVIX_RECORD_DESCRIPTORS") != nullptr;
    const bool recordContext = std::getenv("TOVIX_RECORD_CONTEXT") != nullptr;
    const std::string descriptors = recordDescriptors ? InheritedDescriptors() : std::string();
    std::string context;
    if (recordContext) {
        char folder[4096] = {};
        const char* startupId = std::getenv("DESKTOP_STARTUP_ID");
        context = std::string(getcwd(folder, sizeof folder) ? folder : "") + '\0' +
                  (startupId ? startupId : "") + '\0';
    }
    const std::string partial = std::string(target) + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (out == nullptr) {
        return 3;
    }
    bool written = true;
    if (recordDescriptors) {
        written = std::fwrite(descriptors.data(), 1, descriptors.size(), out) == descriptors.size();
    } else if (recordContext) {
        written = std::fwrite(context.data(), 1, context.size(), out) == context.size();
    }
    for (int i = 0; i < argc && !recordDescriptors && !recordContext; ++i) {
        const std::string argument(argv[i]);
        written = written &&
                  std::fwrite(argument.c_str(), 1, argument.size() + 1, out) == argument.size() + 1;
    }
    written = std::fclose(out) == 0 && written;
    if (!written || std::rename(partial.c_str(), target) != 0) {
        return 4;
    }
    return 0;
}
