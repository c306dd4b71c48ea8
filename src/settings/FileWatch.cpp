#include "settings/FileWatch.h"

#include <ctime>

namespace tovix {

namespace {

constexpr std::int64_t kSecondNs = 1'000'000'000;

// How far a file time stamp may lag behind the moment of the change, with
// room to spare. File systems that keep whole seconds only (FAT keeps even
// two) show zero nanoseconds in both stamps.
std::int64_t StampUncertaintyNs(const FileFingerprint& fingerprint) {
    if (fingerprint.modifiedNs % kSecondNs == 0 && fingerprint.changedNs % kSecondNs == 0) {
        return 3 * kSecondNs;
    }
    static const std::int64_t coarseTick = [] {
        timespec resolution{};
        if (::clock_getres(CLOCK_REALTIME_COARSE, &resolution) != 0) {
            return kSecondNs / 100;
        }
        return std::int64_t(resolution.tv_sec) * kSecondNs + resolution.tv_nsec;
    }();
    return 2 * coarseTick + kSecondNs / 100;
}

}  // namespace

FileWatch::FileWatch(QByteArray nativePath, std::int64_t maxBytes, Probes probes)
    : path_(std::move(nativePath)), maxBytes_(maxBytes), probes_(std::move(probes)) {}

void FileWatch::accept(const FileSnapshot& snapshot) {
    known_ = snapshot.fingerprint;
    if (snapshot.state == FileSnapshot::State::Read) {
        knownBytes_ = snapshot.bytes;
        trusted_ = false;
    } else {
        // Nothing to compare contents with: the stat decides.
        knownBytes_.clear();
        trusted_ = true;
    }
}

void FileWatch::acceptWritten(const FileFingerprint& fingerprint, const QByteArray& bytes) {
    known_ = fingerprint;
    knownBytes_ = bytes;
    trusted_ = false;
}

std::optional<FileSnapshot> FileWatch::check() {
    const std::int64_t now = probes_.now();
    const FileFingerprint current = probes_.stat(path_);
    if (current != known_) {
        return probes_.read(path_, maxBytes_);
    }
    if (trusted_ || !current.present()) {
        return std::nullopt;
    }
    FileSnapshot snapshot = probes_.read(path_, maxBytes_);
    if (snapshot.state != FileSnapshot::State::Read || snapshot.fingerprint != known_ ||
        snapshot.bytes != knownBytes_) {
        return snapshot;
    }
    if (now - known_.latestStampNs() > StampUncertaintyNs(known_)) {
        trusted_ = true;
        knownBytes_.clear();
    }
    return std::nullopt;
}

}  // namespace tovix
