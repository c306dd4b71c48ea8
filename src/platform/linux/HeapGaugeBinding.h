#pragma once

#include <QString>
#include <QStringList>

#include "platform/ResourceProbe.h"

namespace tovix {

// Binds GetUserGdiResource of libheapgauge.so at the first query: first by
// absolute path from the program folder, then by soname from the system's
// library search path, never relative to the current folder (the search by
// soname is skipped when the loader's search path holds a relative entry).
// An empty program folder (none known, or one whose name is not UTF-8, see
// LinuxSystemFolders.h) is skipped.
// The first library that loads is the one bound; without the export, as
// without a library, the call cannot be made. The outcome holds for the run.
class HeapGaugeBinding final : public ResourceProbe {
  public:
    explicit HeapGaugeBinding(QString programFolder);
    ~HeapGaugeBinding() override;
    HeapGaugeBinding(const HeapGaugeBinding&) = delete;
    HeapGaugeBinding& operator=(const HeapGaugeBinding&) = delete;

    std::optional<int> GetUserGdiResource(int kind) override;

  private:
    using Export = int (*)(int);
    void bind();

    QString programFolder_;
    bool tried_ = false;
    void* handle_ = nullptr;
    Export export_ = nullptr;
};

}  // namespace tovix
