#pragma once

#include <optional>

namespace tovix {

// The launcher's side of the resource probe library.
class ResourceProbe {
  public:
    virtual ~ResourceProbe() = default;
    // The probe's answer for the kind (0 GDI, 1 USER, 2 the smaller), which
    // is a percentage or -1. Nothing when the call cannot be made: the
    // library or its export is missing.
    virtual std::optional<int> GetUserGdiResource(int kind) = 0;
};

}  // namespace tovix
