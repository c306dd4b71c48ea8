#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <cstdint>

namespace tovix {

// Small helpers the settings dialog's pages share.

// A stored flag as a check box shows it: ticked for 1, the program's "on".
inline bool Ticked(std::int16_t flag) {
    return flag == 1;
}
// A check box as a stored flag: 1 or 0.
inline std::int16_t Flag(const QAbstractButton* box) {
    return box->isChecked() ? 1 : 0;
}

// The object name of element index of a control array: "name(index)".
inline QString ArrayName(const char* name, int index) {
    return QLatin1StringView(name) + u'(' + QString::number(index) + u')';
}

// A label that shows its text as plain text.
inline QLabel* PlainLabel(const QString& text, QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (name) {
        label->setObjectName(QLatin1StringView(name));
    }
    return label;
}

}  // namespace tovix
