// Until a theme is loaded the look cannot tell its menu-bar height, and the
// callers fall back to their own default. Main thread only.
#include "Appearance.h"

#include <cstring>

#include "ColorManager.h"
#include "CopyBits.h"
#include "Icons.h"
#include "Memory.h"

// Copies drawing fields between the current port and a heap record, and draws colour icons with
// that pair guarding the dimmed case. The caller owns a saved record until a restore with dispose
// frees it. The menu-bar height and window shadow calls give fixed answers and consult no theme.
static const OSType kTagDrawingState = TELO_FOURCC('A', 'a', 'P', '1');

extern "C" {

OSStatus GetThemeDrawingState(ThemeDrawingState *state)
{
    if (!state)
        return paramErr;
    *state = nullptr;
    GrafPort *port = qd.thePort;
    if (!port)
        return paramErr;
    ThemeDrawingState s = (ThemeDrawingState)NewPtrMemClear(sizeof *s, kTagDrawingState);
    if (!s)
        return paramErr;
    GetPenState(&s->pen);
    s->txMode = port->txMode;
    s->txFont = port->txFont;
    s->txFace = port->txFace;
    s->txSize = port->txSize;
    s->bkPat = port->bkPat;
    s->fgColor = port->fgColor;
    s->bkColor = port->bkColor;
    s->fgColorIndex = port->fgColorIndex;
    s->bkColorIndex = port->bkColorIndex;
    *state = s;
    return noErr;
}

OSStatus SetThemeDrawingState(ThemeDrawingState state, Boolean dispose)
{
    if (!state)
        return paramErr;
    GrafPort *port = qd.thePort;
    if (port) {
        // The record does not remember its port, so the state goes into whichever port is current
        // now; switch back to the saved one first.
        SetPenState(&state->pen);
        port->txMode = state->txMode;
        port->txFont = state->txFont;
        port->txFace = state->txFace;
        port->txSize = state->txSize;
        port->bkPat = state->bkPat;
        port->fgColor = state->fgColor;
        port->bkColor = state->bkColor;
        port->fgColorIndex = state->fgColorIndex;
        port->bkColorIndex = state->bkColorIndex;
    }
    // This runs even when there was no port to restore, so after a call with dispose the record is
    // gone whatever the result.
    if (dispose)
        DisposePtrMem((Ptr)state);
    return port ? noErr : paramErr;
}

OSStatus GetThemeMenuBarHeight(int16_t *height)
{
    (void)height;
    // The output is left unwritten, so check the result before reading the height.
    return -1;
}

OSStatus TeloGetDefaultWindowClassShadow(int16_t, TeloWindowShadow *shadow)
{
    if (shadow)
        memset(shadow, 0, sizeof *shadow);
    return 0;
}

void TeloPlotColoredIcon(const Rect *r, int16_t id, Boolean enabled)
{
    CIconHandle icon = GetCIcon(id);
    if (!icon) {
        Handle plain = GetIcon(id);
        if (plain)
            PlotIcon(r, plain);
        return;
    }
    if (enabled) {
        PlotCIcon(r, icon);
    } else if (qd.thePort) {
        ThemeDrawingState saved = nullptr;
        GetThemeDrawingState(&saved);
        // The saved state has no opColor field, so it is kept separately here and put back by
        // hand.
        RGBColor savedOp = qd.thePort->opColor;
        // 0x4000 of 0xFFFF weighs the icon at about 25%: a full channel over black comes out near
        // 0x4000.
        const RGBColor quarter = {0x4000, 0x4000, 0x4000};
        OpColor(&quarter);
        TeloPlotCIconUsingMode(r, icon, blend);
        qd.thePort->opColor = savedOp;
        if (saved)
            SetThemeDrawingState(saved, true);
    }
    DisposCIcon(icon);
}

} // extern "C"
