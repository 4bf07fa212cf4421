// Alerts from 'ALRT' resources and the ParamText strings their static
// texts (and every static text drawn later) substitute for ^0 to ^3.
#include "Alerts.h"

#include "ColorCursors.h"
#include "ControlData.h"
#include "CursorMouse.h"
#include "Diagnostics.h"
#include "DialogPlacement.h"
#include "DialogsPrivate.h"
#include "EncodedStrings.h"
#include "Icons.h"
#include "Memory.h"
#include "MenuSelect.h"
#include "MouseKeys.h"
#include "Resources.h"
#include "ShiftJIS.h"
#include "SingleByteText.h"
#include "StringObjects.h"
#include "WinterSysStartup.h"

#include <string.h>

using namespace dialogs;

char prmtexte[kParamTextSlots][kParamTextSlotSize];

namespace {

const ResType kALRT = TELO_FOURCC('A', 'L', 'R', 'T');
const ResType kDITL = TELO_FOURCC('D', 'I', 'T', 'L');
const ResType kICON = TELO_FOURCC('I', 'C', 'O', 'N');
const OSType kTemplateTag = TELO_FOURCC('a', 'd', 'm', '2');
// Bounds, 'DITL' id and stage word; a position code may follow.
const int32_t kALRTFixed = 12;
// The window definition variant of alerts.
const int16_t kAlertProcID = 7;
// The kinds that draw an icon, and where.
const int16_t kLastIconKind = 8;
const Rect kIconBounds = {10, 20, 42, 52};

// The alert template: bounds, 'DITL' id and the stage fields.
struct AlertTemplate {
    Rect bounds;
    int16_t ditlID;
    uint16_t stages; // per stage, from stage 4: bold bit, box bit, 2-bit sound
};

int16_t ReadI16(const uint8_t *p) { return (int16_t)(p[0] << 8 | p[1]); }

// The default button the stage word names: item 2 with the bold bit of
// stage 4, else item 1.
int16_t BoldItem(uint16_t stages) { return (stages & 0x8000) ? 2 : 1; }

void AddIcon(DialogPtr alert, int16_t kind)
{
    CIconHandle colour = GetCIcon(kind);
    ControlHandle c = NewControl(alert, &kIconBounds, "", true, 0, 0, 0,
                                 colour ? kControlColorIconProc : kControlIconProc, 0);
    if (!c) {
        if (colour)
            DisposCIcon(colour);
        return;
    }
    if (colour) {
        // The control keeps the icon and frees it with itself.
        SetControlData(c, 0, kControlColorIconTag, sizeof colour, &colour);
        return;
    }
    Handle icon = GetResource(kICON, kind);
    if (!icon)
        return;
    DetachResource(icon);
    if (*icon)
        SetControlData(c, 0, kControlIconTag, GetTailleHandle(icon), *icon);
    DisposeHandle(icon);
}

} // namespace

extern "C" {

void ParamText(const char *s0, const char *s1, const char *s2, const char *s3)
{
    memset(prmtexte, 0, sizeof prmtexte);
    const char *in[kParamTextSlots] = {s0, s1, s2, s3};
    bool japanese = TeloGetSysCFEncoding() == kCFStringEncodingShiftJIS;
    for (int i = 0; i < kParamTextSlots; i++) {
        if (!in[i])
            continue;
        int32_t n = (int32_t)strlen(in[i]);
        int32_t length = 0;
        char *utf8 = n == 0 ? nullptr
                   : japanese ? ShiftJisTextToUTF(in[i], 0, n, &length)
                              : MacRomanTextToUTF(in[i], 0, n, &length);
        if (!utf8)
            continue;
        int32_t keep = TeloFitAtCharacter(utf8, length, kParamTextSlotSize - 1, kTeloCharsetUTF8);
        memcpy(prmtexte[i], utf8, (size_t)keep);
        prmtexte[i][keep] = 0;
        DisposeEncodedStr(utf8);
    }
}

int32_t TeloSubstitueParamText(const char *text, char *out)
{
    int32_t at = 0;
    if (!out)
        return 0;
    for (const char *p = text ? text : ""; *p && at < kParamTextOutputMax; p++) {
        if (p[0] == '^' && p[1] >= '0' && p[1] <= '3') {
            for (const char *s = prmtexte[p[1] - '0']; *s && at < kParamTextOutputMax; s++)
                out[at++] = *s;
            p++;
            continue;
        }
        out[at++] = *p;
    }
    out[at] = 0;
    return at;
}

int16_t telo_alerte(int16_t alertID, ModalFilterProcPtr filter, int16_t kind)
{
    Handle h = GetResource(kALRT, alertID);
    if (!h || !*h || GetTailleHandle(h) < kALRTFixed) {
        if (h)
            ReleaseResource(h);
        if (teloSettings.alerts)
            TeloErreur("Adialmgr: Ressource '%c%c%c%c' id %d non trouvee", 'A', 'L', 'R', 'T', alertID);
        return -1;
    }
    AlertTemplate *t = (AlertTemplate *)NewPtrMemClear(sizeof(AlertTemplate), kTemplateTag);
    if (!t) {
        ReleaseResource(h);
        return -1;
    }
    const uint8_t *p = (const uint8_t *)*h;
    t->bounds = Rect{ReadI16(p), ReadI16(p + 2), ReadI16(p + 4), ReadI16(p + 6)};
    t->ditlID = ReadI16(p + 8);
    t->stages = (uint16_t)ReadI16(p + 10);
    if (GetTailleHandle(h) >= kALRTFixed + 2)
        telo_AutoPosition(kPlaceAlert, &t->bounds, ReadI16(p + kALRTFixed));
    ReleaseResource(h);

    Handle items = GetResource(kDITL, t->ditlID);
    if (!items) {
        TeloErreur("ALRT: DITL inconnu");
        DisposePtrMem((Ptr)t);
        return 0;
    }
    DetachResource(items);
    DialogPtr alert = NewDialog(nullptr, &t->bounds, "", false, kAlertProcID, (WindowPtr)(intptr_t)-1, false, 0,
                                items);
    if (!alert) {
        DisposePtrMem((Ptr)t);
        return -1;
    }
    DialogRecord *d = Dlg(alert);
    int16_t bold = BoldItem(t->stages);
    ControlHandle button = ItemControl(d, bold);
    if (button && IsPushButtonProc(ProcOf(button))) {
        SetDialogDefaultItem(alert, bold);
    } else {
        // NewDialog may have made item 1 the default; the stage word decides.
        if (ControlHandle first = ItemControl(d, d->defaultItem))
            (*first)->adornment &= (uint16_t)~kControlAdornDefault;
        d->defaultItem = 0;
    }
    if (kind >= 0 && kind <= kLastIconKind)
        AddIcon(alert, kind);

    GrafPtr saved;
    GetPort(&saved);
    ShowHide(alert, true);
    SelectWindow(alert);
    DrawDialog(alert);
    Handle arrow = _GetCursor(0);
    if (arrow && *arrow)
        _SetCursor((const Cursor *)*arrow);
    _ShowCursor();

    int16_t item = 0;
    do
        ModalDialog(filter, &item);
    while (item == 0);

    _SetPort(saved);
    // CloseDialog frees the items and the text record and restores the
    // menu state; the record was allocated by NewDialog.
    DisposDialog(alert);
    DisposePtrMem((Ptr)t);
    return item;
}

int16_t Alert(int16_t alertID, ModalFilterProcPtr filter) { return telo_alerte(alertID, filter, -1); }
int16_t StopAlert(int16_t alertID, ModalFilterProcPtr filter) { return telo_alerte(alertID, filter, 0); }
int16_t NoteAlert(int16_t alertID, ModalFilterProcPtr filter) { return telo_alerte(alertID, filter, 1); }
int16_t CautionAlert(int16_t alertID, ModalFilterProcPtr filter) { return telo_alerte(alertID, filter, 2); }
void CouldAlert(int16_t) {}
void FreeAlert(int16_t) {}

} // extern "C"
