/*
 * Reads memory figures from a meminfo text and hands freed heap pages back to the system.
 * memoryStatus() opens the file anew and passes its whole text to parseMemInfo(), which picks
 * lines by key and lets bytesOf() convert their values. A file that can't be opened, an absent key
 * and an unreadable number all end as an empty optional, so callers can't tell them apart.
 */
#include "platform/linux/ProcMemory.h"

#include <malloc.h>

#include <QFile>
#include <QList>

namespace tovix {

namespace {

// "MemTotal:       16338108 kB" -> the number in bytes.
std::optional<std::uint64_t> bytesOf(const QByteArray& value) {
    const QList<QByteArray> parts = value.simplified().split(' ');
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const qulonglong number = parts.front().toULongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    // Without the unit the number is taken as bytes already: "16338108 kB" gives 16338108 * 1024 =
    // 16730222592, a bare "5" stays 5.
    const bool kiloBytes = parts.size() > 1 && parts.at(1) == "kB";
    return kiloBytes ? number * 1024u : number;
}

}  // namespace

std::optional<MemoryStatus> parseMemInfo(const QByteArray& text) {
    std::optional<std::uint64_t> total, available, swapTotal, swapFree;
    for (const QByteArray& line : text.split('\n')) {
        const int colon = line.indexOf(':');
        // Skips lines with no colon or no key before it, such as the empty piece after the last
        // newline.
        if (colon <= 0) {
            continue;
        }
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 1);
        if (key == "MemTotal") {
            total = bytesOf(value);
        } else if (key == "MemAvailable") {
            available = bytesOf(value);
        } else if (key == "SwapTotal") {
            swapTotal = bytesOf(value);
        } else if (key == "SwapFree") {
            swapFree = bytesOf(value);
        }
    }
    if (!total || !available || !swapTotal || !swapFree) {
        return std::nullopt;
    }
    return MemoryStatus{*total, *available, *swapTotal, *swapFree};
}

ProcMemory::ProcMemory(QString memInfoPath) : memInfoPath_(std::move(memInfoPath)) {}

std::optional<MemoryStatus> ProcMemory::memoryStatus() const {
    QFile file(memInfoPath_);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // /proc files report size 0; read until the end.
    return parseMemInfo(file.readAll());
}

void ProcMemory::returnFreedMemory() {
    malloc_trim(0);
}

}  // namespace tovix
