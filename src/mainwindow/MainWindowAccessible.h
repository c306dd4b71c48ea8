#pragma once

class QWidget;

namespace tovix {

// What assistive technology sees of the main window's own controls, which
// Qt's accessibility knows only as plain widgets: the window itself (a
// window, named by its accessible name), the tool buttons and the compact
// style's icons (push buttons), the large style's launcher buttons (push
// buttons with the launcher's names), the drag labels and the page label
// (labels that take the focus).
//
// A control's name is its accessible name, else its tool tip, a label's
// text after it; its description its accessible description only; its
// help text the property kAccessibleHelp. Every one has the action
// "Press", and those whose property kAccessibleMenu is true "ShowMenu"
// too: an action is the key that stands for it (Space, the menu key)
// posted to the control, so it runs exactly as that key does, once the
// caller has had its answer.
//
// Installed once for the process; installing again does nothing.
void InstallMainWindowAccessibility();

// The properties the controls carry for it.
inline constexpr char kAccessibleHelp[] = "tovixAccessibleHelp";
inline constexpr char kAccessibleMenu[] = "tovixAccessibleMenu";

}  // namespace tovix
