// How a screen reader sees the program's combo boxes: named by what they are
// for, with their text as the value.
#pragma once

namespace app {

// Puts the combo boxes' interface in place for the rest of the run; later
// calls do nothing. Call it before the first combo box is made: Qt makes an
// interface, and keeps it, as soon as a control exists.
void installComboBoxAccessibility();

}  // namespace app
