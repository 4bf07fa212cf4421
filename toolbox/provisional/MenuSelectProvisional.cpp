// Least form of where a dialog keeps its saved menu state, until the
// dialog record holds it: a small table keyed by the dialog's address.
// Weak, so the Dialog Manager replaces it. Main thread only.
#include "MenuSelect.h"

#define PROVISIONAL __attribute__((weak))

namespace {

// More dialogs than this saving at once is far past any nesting of modal
// dialogs; a dialog that finds no room saves nothing and its menus stay
// enabled.
const int kDialogSlots = 16;

struct Slot {
    WindowPtr dialog;
    TeloSavedMenuState state;
};

Slot gSlots[kDialogSlots];

bool Empty(const TeloSavedMenuState &s) { return !s.menuList && !s.flags && !s.barCount; }

} // namespace

extern "C" {

PROVISIONAL TeloSavedMenuState *TeloDialogMenuState(WindowPtr dialog)
{
    if (!dialog)
        return nullptr;
    for (Slot &slot : gSlots)
        if (slot.dialog == dialog)
            return &slot.state;
    for (Slot &slot : gSlots)
        if (!slot.dialog || Empty(slot.state)) {
            slot.dialog = dialog;
            slot.state = TeloSavedMenuState{};
            return &slot.state;
        }
    return nullptr;
}

} // extern "C"
