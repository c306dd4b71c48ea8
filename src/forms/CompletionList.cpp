/*
 * Turns edits of a text box into a floating list of rows, and keys or clicks on that list into
 * signals. An edit leads to Refilter, which asks the owner for rows, fills the list and places it.
 * Key presses come through the event filter to Apply, where CompletionKeyMove decides the step
 * from the row count, the chosen row and the composing flag. Closing hides the list widget and
 * keeps it for the next rows, so visibility, not the pointer, tells whether a list is up.
 */
#include "forms/CompletionList.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTreeWidget>

namespace tovix {

namespace {

std::optional<CompletionKey> KeyOf(const QKeyEvent& event) {
    // Shift is not in this mask: Shift+Enter still counts as Enter, while Ctrl+Enter stays with
    // the line.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    switch (event.key()) {
        case Qt::Key_Up:
            return CompletionKey::Up;
        case Qt::Key_Down:
            return CompletionKey::Down;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return CompletionKey::Enter;
        case Qt::Key_Tab:
            return CompletionKey::Tab;
        case Qt::Key_Escape:
            return CompletionKey::Escape;
        default:
            return std::nullopt;
    }
}

}  // namespace

LineCompletion::LineCompletion(QLineEdit& line, QWidget& window, RowsFor rowsFor, QWidget* keys)
    : QObject(&window), line_(line), window_(window), keys_(keys), rowsFor_(std::move(rowsFor)) {
    connect(&line_, &QLineEdit::textEdited, this, &LineCompletion::Refilter);
    line_.installEventFilter(this);
    if (keys_ && keys_ != &line_) {
        keys_->installEventFilter(this);
    }
    window_.installEventFilter(this);
}

LineCompletion::~LineCompletion() {
    // The list is created without a parent, so no other widget deletes it. The QPointer is null
    // when no list was made, and deleting null does nothing.
    delete list_.data();
}

bool LineCompletion::isShown() const {
    return list_ && list_->isVisible();
}

int LineCompletion::rowCount() const {
    // A hidden list still holds its old rows. Counting them as 0 makes CompletionKeyMove pass the
    // keys on to the line.
    return isShown() ? list_->topLevelItemCount() : 0;
}

QWidget* LineCompletion::listWindow() const {
    return list_.data();
}

QStringList LineCompletion::rowNames() const {
    QStringList names;
    for (int row = 0; row < rowCount(); ++row) {
        names.append(list_->topLevelItem(row)->text(0));
    }
    return names;
}

void LineCompletion::MakeList() {
    if (list_) {
        return;
    }
    // A window of its own that never takes the focus, so that the keyboard
    // (and the input method) stay in the line.
    auto* list = new QTreeWidget();
    list->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    list->setAttribute(Qt::WA_ShowWithoutActivating);
    list->setObjectName(QStringLiteral("completionList"));
    list->setFocusPolicy(Qt::NoFocus);
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // No scrolling is needed, since Place makes the window tall enough for all its rows.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideMiddle);
    list->setMouseTracking(true);
    list->setFont(line_.font());
    // The list's window is never the active one: its chosen row is drawn as
    // in an active window, or it would hardly show.
    QPalette palette = list->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    list->setPalette(palette);
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (!list_) {
            return;
        }
        // The row is looked up before the owner hears of it, and -1 (not a top-level item) is
        // dropped.
        const int row = list_->indexOfTopLevelItem(item);
        if (row >= 0) {
            Close();
            Q_EMIT taken(row);
        }
    });
    list_ = list;
}

void LineCompletion::Refilter() {
    if (composing_) {
        return;
    }
    const QString text = line_.text();
    std::vector<CompletionRow> rows;
    // Blanks alone ask for no rows, but other text goes to the owner untrimmed.
    if (!text.trimmed().isEmpty()) {
        rows = rowsFor_(text);
    }
    // A list shown while the window is hidden would float on the screen by itself, so that case
    // closes too.
    if (rows.empty() || !window_.isVisible()) {
        Close();
        return;
    }
    if (rows.size() > static_cast<std::size_t>(kMostRows)) {
        rows.resize(kMostRows);
    }
    MakeList();
    list_->clear();
    const QColor detailColour = list_->palette().color(QPalette::Disabled, QPalette::Text);
    for (const CompletionRow& row : rows) {
        auto* item = new QTreeWidgetItem(list_);
        item->setIcon(0, row.icon);
        item->setText(0, row.name);
        item->setText(1, row.detail);
        item->setForeground(1, detailColour);
        // The whole of what it runs, as plain text: a path or a command is
        // never read as markup.
        item->setToolTip(1, QStringLiteral("<p style='white-space:pre'>") +
                                row.detail.toHtmlEscaped() + QStringLiteral("</p>"));
    }
    // The rows are new, so an old index could point at a different item. The choice goes back to
    // the line.
    chosen_ = -1;
    list_->clearSelection();
    list_->setCurrentItem(nullptr);
    // Placed before it is shown, so that the list first appears in its final position. This also
    // fits an already visible list to its new row count.
    Place();
    if (!list_->isVisible()) {
        list_->show();
        list_->raise();
    }
}

void LineCompletion::RefilterIfUntouched() {
    // Once the user has moved into the list, refilling would drop the chosen row, so the rows stay
    // as they are.
    if (isShown() && chosen_ < 0 && !composing_) {
        Refilter();
    }
}

void LineCompletion::Place() {
    if (!list_) {
        return;
    }
    const QRect frame = window_.frameGeometry();
    const int rows = list_->topLevelItemCount();
    // The size hint is -1 when there is no row to measure, so the font height plus 4 pixels serves
    // as the lower limit.
    const int rowHeight = std::max(list_->sizeHintForRow(0), list_->fontMetrics().height() + 4);
    // Ten rows of 20 pixels with a frame of 1 give 10 * 20 + 2 * 1 = 202.
    const int height = rows * rowHeight + 2 * list_->frameWidth();
    const int width = std::max(frame.width(), 320);
    // The name column gets nine twentieths of the width: 144 of 320 pixels.
    list_->header()->resizeSection(0, width * 9 / 20);
    QRect place(frame.left(), frame.bottom() + 1, width, height);
    if (const QScreen* screen = window_.screen()) {
        const QRect room = screen->availableGeometry();
        // The list moves above the window only when it fits there whole; otherwise it stays below,
        // even if it runs off the screen.
        if (place.bottom() > room.bottom() && frame.top() - height >= room.top()) {
            place.moveBottom(frame.top() - 1);
        }
        if (place.right() > room.right()) {
            place.moveRight(room.right());
        }
        // Checked after the right edge, so a list wider than the screen keeps its left edge, where
        // the names begin, in view.
        if (place.left() < room.left()) {
            place.moveLeft(room.left());
        }
    }
    list_->setGeometry(place);
}

void LineCompletion::Close() {
    // Reset even when no list is visible, so that the next list starts with nothing chosen.
    chosen_ = -1;
    if (list_ && list_->isVisible()) {
        list_->hide();
    }
}

void LineCompletion::Choose(int row) {
    chosen_ = row;
    if (!list_) {
        return;
    }
    if (row < 0) {
        list_->clearSelection();
        list_->setCurrentItem(nullptr);
    } else if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
        list_->setCurrentItem(item);
        item->setSelected(true);
    }
}

bool LineCompletion::Apply(CompletionKey key) {
    // Returning true from here keeps the key from the text box; false lets the box handle it as
    // usual.
    const CompletionMove move = CompletionKeyMove(key, rowCount(), chosen_, composing_);
    switch (move.step) {
        case CompletionStep::PassOn:
            return false;
        case CompletionStep::Nothing:
            return true;
        case CompletionStep::Choose:
            Choose(move.row);
            return true;
        case CompletionStep::Close:
            Close();
            return true;
        case CompletionStep::Take:
            // Close resets chosen_, but the row is kept in move. The items also survive hiding, so
            // the index still matches the rows last shown.
            Close();
            Q_EMIT taken(move.row);
            return true;
        case CompletionStep::Complete:
            Close();
            Q_EMIT completed(move.row);
            return true;
    }
    return false;
}

bool LineCompletion::LineEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (const std::optional<CompletionKey> key = KeyOf(*static_cast<QKeyEvent*>(event))) {
                return Apply(*key);
            }
            break;
        case QEvent::InputMethod: {
            // What the input method composes is not the line's yet.
            const auto* input = static_cast<QInputMethodEvent*>(event);
            // The filter sees the event before the line does. When a commit arrives with an empty
            // pre-edit text, the flag is already false by the time textEdited calls Refilter.
            composing_ = !input->preeditString().isEmpty();
            break;
        }
        case QEvent::FocusOut:
            // A popup such as the line's context menu takes the focus only for a while, so the
            // list stays up for it.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                Close();
            }
            break;
        default:
            break;
    }
    return false;
}

bool LineCompletion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &line_ || (keys_ && watched == keys_)) {
        return LineEvent(event);
    }
    if (watched == &window_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
                // The list is a separate window and does not follow by itself, so it is placed
                // again whenever its window moves or changes size.
                if (isShown()) {
                    Place();
                }
                break;
            case QEvent::Hide:
            case QEvent::WindowDeactivate:
                Close();
                break;
            default:
                break;
        }
    }
    return false;
}

}  // namespace tovix
