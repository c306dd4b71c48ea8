#pragma once

#include <map>
#include <optional>

#include "platform/ResourceProbe.h"

namespace tovix {

// Answers per kind (nothing = the call cannot be made); counts calls.
class FakeResourceProbe final : public ResourceProbe {
  public:
    std::optional<int> GetUserGdiResource(int kind) override {
        ++calls[kind];
        const auto it = answers.find(kind);
        return it == answers.end() ? std::nullopt : it->second;
    }

    int callCount(int kind) const {
        const auto it = calls.find(kind);
        return it == calls.end() ? 0 : it->second;
    }

    std::map<int, std::optional<int>> answers;
    std::map<int, int> calls;
};

}  // namespace tovix
