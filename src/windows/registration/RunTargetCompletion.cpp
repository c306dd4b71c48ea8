/*
 * Ties a completion list to the run-target box. Every search fills rows_ and the shown rows from
 * the same hits in the same order, so a row number from the list finds its item.
 */
#include "windows/registration/RunTargetCompletion.h"

#include <QLineEdit>

#include "engine/find/Finder.h"
#include "forms/CompletionList.h"
#include "forms/FindRows.h"

namespace tovix {

RunTargetCompletion::RunTargetCompletion(QLineEdit& target, QLineEdit& title, QWidget& window,
                                         Finder& finder, const DesktopEntries* entries)
    : QObject(&window), target_(target), title_(title), finder_(finder), entries_(entries) {
    list_ = new LineCompletion(target_, window, [this](const QString& text) {
        const std::vector<FindHit> hits = finder_.FindApplications(text, LineCompletion::kMostRows);
        // Copies of the items, because the hits end with this call while a choice comes later.
        rows_.clear();
        for (const FindHit& hit : hits) {
            rows_.push_back(*hit.item);
        }
        return FindRowsOf(hits, entries_);
    });
    connect(list_, &LineCompletion::taken, this, &RunTargetCompletion::Choose);
    connect(list_, &LineCompletion::completed, this, &RunTargetCompletion::Choose);
}

RunTargetCompletion::~RunTargetCompletion() = default;

void RunTargetCompletion::Choose(int row) {
    // A row outside the latest search's items changes nothing.
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
        return;
    }
    const FindItem& item = rows_[static_cast<std::size_t>(row)];
    target_.setText(item.desktopFile);
    // A title already there is kept.
    if (title_.text().isEmpty()) {
        title_.setText(item.name);
    }
}

}  // namespace tovix
