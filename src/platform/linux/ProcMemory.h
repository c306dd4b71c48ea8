#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Memory.h"

namespace tovix {

// The figures of a /proc/meminfo text: MemTotal, MemAvailable, SwapTotal and
// SwapFree, converted from kB to bytes. Nothing unless all four are there.
std::optional<MemoryStatus> parseMemInfo(const QByteArray& text);

// Memory figures read from /proc/meminfo at every call.
class ProcMemory final : public Memory {
  public:
    explicit ProcMemory(QString memInfoPath = QStringLiteral("/proc/meminfo"));
    std::optional<MemoryStatus> memoryStatus() const override;
    // glibc's malloc_trim: the free pages of every arena, not only those at
    // the top of the heap.
    void returnFreedMemory() override;

  private:
    QString memInfoPath_;
};

}  // namespace tovix
