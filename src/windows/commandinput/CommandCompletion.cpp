/*
 * Ties the input line's completion list to the finder and remembers which application the line
 * stands for. Each search refills the rows that a later take or completion picks from by number;
 * taking runs the item at once, while completing or picking from the history only updates the
 * remembered choice. That choice counts only while the line still holds its exact text.
 */
#include "windows/commandinput/CommandCompletion.h"

#include <QComboBox>
#include <QLineEdit>

#include "engine/find/Finder.h"
#include "forms/CompletionList.h"
#include "forms/FindRows.h"

namespace tovix {

CommandCompletion::CommandCompletion(QComboBox& input, QWidget& window, Finder& finder,
                                     const DesktopEntries* entries, Run run)
    : QObject(&window), input_(input), finder_(finder), entries_(entries), run_(std::move(run)) {
    list_ = new LineCompletion(
        *input_.lineEdit(), window,
        [this](const QString& text) {
            const std::vector<FindHit> hits = finder_.Find(text, LineCompletion::kMostRows);
            // Kept in the order of the hits, since Take and Complete look items up by the list's
            // row number.
            rows_.clear();
            for (const FindHit& hit : hits) {
                rows_.push_back(*hit.item);
            }
            return FindRowsOf(hits, entries_);
        },
        &input_);
    connect(list_, &LineCompletion::taken, this, &CommandCompletion::Take);
    connect(list_, &LineCompletion::completed, this, &CommandCompletion::Complete);
    connect(&input_, &QComboBox::textActivated, this, &CommandCompletion::HistoryPicked);
}

CommandCompletion::~CommandCompletion() = default;

std::optional<FindItem> CommandCompletion::ChosenApplication(const QString& line) const {
    if (chosen_ && chosen_->lineText == line) {
        return chosen_;
    }
    return std::nullopt;
}

void CommandCompletion::Take(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
        return;
    }
    const FindItem item = rows_[static_cast<std::size_t>(row)];
    chosen_.reset();
    run_(item);  // last: the run may close the window
}

void CommandCompletion::Complete(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
        return;
    }
    // A copy, so the item outlives a refill of rows_ while the text is set.
    const FindItem item = rows_[static_cast<std::size_t>(row)];
    input_.setEditText(item.lineText);
    chosen_.reset();
    if (item.kind == FindKind::Application) {
        chosen_ = item;
    }
}

void CommandCompletion::HistoryPicked(const QString& text) {
    chosen_.reset();
    // An application recorded by its name is found by it.
    for (const FindHit& hit : finder_.FindApplications(text, LineCompletion::kMostRows)) {
        if (hit.item->name.compare(text, Qt::CaseInsensitive) == 0) {
            chosen_ = *hit.item;
            // The match ignores case but ChosenApplication compares exactly: picking "editor" for
            // an item named "Editor" needs lineText to become "editor".
            chosen_->lineText = text;
            return;
        }
    }
}

}  // namespace tovix
