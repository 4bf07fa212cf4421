// Least forms of the Dialog Manager and alert calls the built-in control
// definitions make: no dialog has a text record or a focus yet, no control
// is a dialog item, and no ParamText string is set. Each is weak so that
// the real module replaces it.
#include "ControlDefsProvisional.h"

#include <cstring>

#include "Collections.h"
#include "ControlData.h"
#include "Memory.h"

#define PROVISIONAL __attribute__((weak))

namespace {
const OSType kEditTextHandleTag = TELO_FOURCC('A', 'd', 'm', '1');
const int32_t kSubstitutedMax = 240;
} // namespace

extern "C" {

PROVISIONAL ExtendedTEHandle GetDialogTextEditHandle(WindowRecord *) { return nullptr; }

PROVISIONAL int16_t GetDialogKeyboardFocusItem(WindowRecord *) { return 0; }

PROVISIONAL int16_t TeloGetItemNumFromControl(WindowRecord *, ControlHandle) { return 0; }

PROVISIONAL Handle TeloGetEditHText(ControlHandle control)
{
    if (!control || !*control)
        return nullptr;
    uint16_t kind = (*control)->procID;
    if (kind != kControlEditTextProc && kind != kControlEditTextPasswordProc)
        return nullptr;
    Handle h = nullptr;
    Size size = 0;
    if (GetControlData(control, 0, kControlEditHandleTag, sizeof h, &h, &size) == noErr && size == sizeof h)
        return h;
    Size length = 0;
    if (GetControlDataSize(control, 0, kControlTextTag, &length) != noErr)
        length = 0;
    h = NewHandleMem(length, kEditTextHandleTag);
    if (!h)
        return nullptr;
    if (length > 0)
        GetControlData(control, 0, kControlTextTag, length, *h, nullptr);
    if (SetControlData(control, 0, kControlEditHandleTag, sizeof h, &h) != noErr) {
        DisposeHandleMem(h);
        return nullptr;
    }
    if ((*control)->collection)
        RemoveCollectionItem((*control)->collection, kControlTextTag, 0);
    return h;
}

PROVISIONAL void TeloParamTextSubstitute(const char *text, char *out)
{
    if (!out)
        return;
    int32_t n = 0;
    for (const char *p = text; p && *p && n < kSubstitutedMax; p++) {
        // With every slot empty a placeholder disappears with its digit.
        if (p[0] == '^' && p[1] >= '0' && p[1] <= '3') {
            p++;
            continue;
        }
        out[n++] = *p;
    }
    out[n] = 0;
}

} // extern "C"
