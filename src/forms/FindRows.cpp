/*
 * Turns found items into completion rows in two steps: FindRowIconOf picks icon names by the
 * item's kind, and IconOf loads an icon from them. The choice itself loads no icon and can be
 * compared as plain data.
 */
#include "forms/FindRows.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

#include "platform/DesktopEntries.h"

namespace tovix {

namespace {

const QString kExecutable = QStringLiteral("application-x-executable");

QIcon IconOf(const FindRowIcon& choice) {
    if (choice.own) {
        return QApplication::windowIcon();
    }
    // Without a theme icon of the fallback name, the style's standard file icon is used.
    const QIcon fallback = QIcon::fromTheme(
        choice.fallbackName,
        QApplication::style() ? QApplication::style()->standardIcon(QStyle::SP_FileIcon) : QIcon());
    if (choice.iconName.isEmpty()) {
        return fallback;
    }
    if (QFileInfo(choice.iconName).isAbsolute()) {
        const QIcon own(choice.iconName);
        // A picture that cannot be read can still give a QIcon that is not null, so the available
        // sizes tell whether it has anything to draw.
        return own.availableSizes().isEmpty() ? fallback : own;
    }
    return QIcon::fromTheme(choice.iconName, fallback);
}

}  // namespace

FindRowIcon FindRowIconOf(const FindItem& item, const DesktopEntries* entries) {
    switch (item.kind) {
        case FindKind::Application:
            return {item.icon, kExecutable, false};
        case FindKind::Slot: {
            const QString target = item.runText.trimmed();
            // Only run text that ends in .desktop, in any letter case, is looked up, so a target
            // followed by arguments gets the executable icon. Without entries the lookup is
            // skipped.
            if (entries && target.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) {
                return {entries->IconName(target), kExecutable, false};
            }
            return {QString(), kExecutable, false};
        }
        case FindKind::Word:
            return {QString(), kExecutable, true};
        case FindKind::History:
            return {QStringLiteral("document-open-recent"), kExecutable, false};
        case FindKind::Program:
            break;
    }
    return {QString(), kExecutable, false};
}

std::vector<CompletionRow> FindRowsOf(const std::vector<FindHit>& hits,
                                      const DesktopEntries* entries) {
    std::vector<CompletionRow> rows;
    rows.reserve(hits.size());
    for (const FindHit& hit : hits) {
        // Each hit must point at an item, as the pointer is not checked. Rows keep the order of
        // the hits, so a row number is also an index into them.
        rows.push_back(
            {IconOf(FindRowIconOf(*hit.item, entries)), hit.item->name, hit.item->detail});
    }
    return rows;
}

}  // namespace tovix
