#pragma once

#include <QButtonGroup>
#include <QRadioButton>
#include <QStringList>
#include <array>
#include <cstdint>

#include "windows/settingsdialog/pages/SettingControls.h"

namespace tovix {

// A group of option buttons whose stored value is the chosen index.

// Creates name(0) ... name(n - 1) with the captions, in one exclusive group
// whose ids are the indices.
template <std::size_t N>
QButtonGroup* MakeOptionGroup(const char* name, const QStringList& captions,
                              std::array<QRadioButton*, N>& options, QWidget* parent) {
    auto* group = new QButtonGroup(parent);
    for (std::size_t i = 0; i < N; ++i) {
        auto* option = new QRadioButton(captions.value(static_cast<int>(i)), parent);
        option->setObjectName(ArrayName(name, static_cast<int>(i)));
        group->addButton(option, static_cast<int>(i));
        options[i] = option;
    }
    return group;
}

// Selects the option of the stored index; an index that names no option
// selects nothing.
inline void SelectOption(QButtonGroup* group, std::int16_t index) {
    if (QAbstractButton* option = group->button(index)) {
        option->setChecked(true);
    }
}

// The chosen index into field; with no option chosen the field keeps its
// value.
inline void ApplyOption(const QButtonGroup* group, std::int16_t& field) {
    if (const int chosen = group->checkedId(); chosen >= 0) {
        field = static_cast<std::int16_t>(chosen);
    }
}

}  // namespace tovix
