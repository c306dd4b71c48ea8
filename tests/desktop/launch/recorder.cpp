// A stand-in for any program the launcher starts: it writes its argument
// vector, argv[0] included, to the file named by TOVIX_RECORD_TO, each
// argument followed by a NUL byte, so that blanks, quotes and line breaks
// come back exactly. The file appears complete or not at all (written
// beside it, then renamed).
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* target = std::getenv("TOVIX_RECORD_TO");
    if (target == nullptr || *target == '\0') {
        return 2;
    }
    const std::string partial = std::string(target) + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (out == nullptr) {
        return 3;
    }
    bool written = true;
    for (int i = 0; i < argc; ++i) {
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
