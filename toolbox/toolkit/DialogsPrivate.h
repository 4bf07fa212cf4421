// What the Dialog Manager's files share: the record and item look-ups, the
// kinds of controls items are made of, and a port scope.
#pragma once

#include "Dialogs.h"

namespace dialogs {

const OSType kItemListTag = TELO_FOURCC('A', 'd', 'm', '3');
const OSType kEditTextTag = TELO_FOURCC('A', 'd', 'm', '1');

inline DialogRecord *Dlg(DialogPtr d) { return (DialogRecord *)d; }
inline bool IsDialogWindow(WindowPtr w) { return w && w->windowKind == kDialogWindowKind; }

int16_t ItemCount(DialogRecord *d);
DialogItem *Entry(DialogRecord *d, int16_t item);
ControlHandle ItemControl(DialogRecord *d, int16_t item);
inline uint16_t ProcOf(ControlHandle c) { return c && *c ? (*c)->procID : 0xFFFF; }
inline bool IsEditProc(uint16_t p) { return p == kControlEditTextProc || p == kControlEditTextPasswordProc; }
inline bool IsPushButtonProc(uint16_t p) { return p == kControlPushButtonThemeProc || p == kControlPushButtonProc; }
inline bool IsButtonKind(uint16_t p)
{
    return p == kControlPushButtonProc || p == kControlCheckBoxProc || p == kControlRadioButtonProc ||
           p == kControlPushButtonThemeProc || p == kControlCheckBoxThemeProc || p == kControlRadioButtonThemeProc;
}
bool IsHiddenEntry(const DialogItem *e);
// Appends the items of a 'DITL' in resource form as NewDialog makes them;
// the handle stays the caller's.
void AppendItemList(DialogRecord *d, Handle ditl);
// The record edits an item's text.
bool EditActive(DialogRecord *d);
// Detaches the record from any text, leaving it without a selection.
void DetachText(DialogRecord *d);
void RedrawIfVisible(ControlHandle c);

// Makes a port current for the life of the object.
struct PortScope {
    GrafPtr saved = nullptr;
    explicit PortScope(WindowPtr w)
    {
        GetPort(&saved);
        if (w)
            _SetPort(&w->port);
    }
    ~PortScope() { _SetPort(saved); }
};

} // namespace dialogs
