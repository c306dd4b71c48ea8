#pragma once

#include <QString>
#include <vector>

#include "engine/find/FindRanking.h"
#include "forms/CompletionList.h"

namespace tovix {

class DesktopEntries;

// The icon a found row shows, by its kind: an application's own Icon= (a
// name of the icon theme or an absolute picture), a slot's desktop entry's
// icon where it runs one, the launcher's own icon for the "@" words, the
// recent-document icon for history texts, the theme's executable icon for
// programs and the rest. `iconName` is tried first, then `fallbackName`.
struct FindRowIcon {
    QString iconName;
    QString fallbackName;
    bool own = false;  // the launcher's own icon
    friend bool operator==(const FindRowIcon&, const FindRowIcon&) = default;
};
FindRowIcon FindRowIconOf(const FindItem& item, const DesktopEntries* entries);

// The rows of a completion list for found items.
std::vector<CompletionRow> FindRowsOf(const std::vector<FindHit>& hits,
                                      const DesktopEntries* entries);

}  // namespace tovix
