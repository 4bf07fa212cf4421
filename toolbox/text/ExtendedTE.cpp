// The styled-text record: creation and disposal, the text handle, the
// settings, the default callback table and the port text state that every
// measuring routine brackets its work with. The record's handle is resized
// by the line breaker, so nothing here keeps a pointer across a call that
// may lay out.
#include "ExtendedTE.h"

#include "ColorManager.h"
#include "DrawText.h"
#include "ExtendedTELayout.h"
#include "ExtendedTEDraw.h"
#include "CompatAccessors.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "Appearance.h"
#include "QuickDrawText.h"
#include "Scrap.h"
#include "Shapes.h"
#include "TextState.h"
#include "UTFText.h"
#include "UnicodeInput.h"
#include "WinterSysConsole.h"

#include <stddef.h>
#include <string.h>

namespace {

const OSType kTagText = TELO_FOURCC('a', 'a', 'a', '1');
const OSType kScrapText = TELO_FOURCC('T', 'E', 'X', 'T');
// DefaultTextSize replaces sizes up to and including this one with kTeloDefaultTextSize.
const float kSmallestTextSize = 0.1111f;

// Defaults of the callback table.

uint16_t DefaultInEscape(ExtendedTEHandle, int32_t) { return 0; }

int16_t DefaultDrawText(ExtendedTEHandle te, int32_t, const char *text, int32_t length)
{
    // Only the UTF-8 branch uses the record's port and rotation. The other goes through the
    // current port and takes a 16-bit length, so a run there must stay within 32,767 bytes.
    if ((*te)->mode == kExtendedTEModeUTF8)
        UTFDrawText((*te)->port, text, 0, length, (*te)->rotation);
    else
        _DrawText(text, 0, (int16_t)length);
    return 1;
}

void DefaultTextFont(int16_t font) { TextFont(font); }
void DefaultTextFace(uint8_t face) { TextFace(face); }
void DefaultTextMode(int16_t mode) { TextMode(mode); }

void DefaultTextSize(float size)
{
    // Other sizes lose their fraction: 12.7 becomes 12, while 0 and negative sizes select the
    // default.
    TextSize(size <= kSmallestTextSize ? (float)kTeloDefaultTextSize : (float)(int32_t)size);
}

void DefaultTextAttrib(int16_t attrib) { TextAttrib((uint16_t)attrib); }
void DefaultSpaceExtra(int16_t extra) { SpaceExtra(extra); }
void DefaultForeColor(const RGBColor *color) { RGBForeColor(color); }
void DefaultFontInfo(TeloFontInfo *info) { GetFontInfo(info); }
void DefaultMoveTo(float h, float v) { _MoveTo((int16_t)h, (int16_t)v); }
// Does nothing, but keeps alphaProc filled so that it can be called like the other callbacks.
void DefaultAlpha(float) {}
void DefaultEraseRect(uint64_t, const Rect *rect, const RGBColor *color) { CarboniseEraseColorRect(rect, color); }
void DefaultEraseRgn(uint64_t, RgnHandle rgn, const RGBColor *color) { CarboniseEraseColorRgn(rgn, color); }

// Sets what must not start as zero; the remaining fields depend on the cleared handle
// ExtendedTENew asks for. It has to run before the first layout, so that the callback table is
// complete by then.
void InstallDefaults(ExtendedTERec *r)
{
    const RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF};
    r->backColor = white;
    // The same white as the background, in line with lineColorOn, which stays 0 until
    // ExtendedTESetCurrentLineColor gets a colour that differs.
    r->lineColor = white;
    r->backAlpha = 1.0f;
    r->wordBreakProc = ExtendedDefaultWordBreak;
    r->inEscapeProc = DefaultInEscape;
    r->clikLoopProc = ExtendedDefaultClikLoop;
    r->drawTextProc = DefaultDrawText;
    r->textWidthProc = ExtendedDefaultTextWidth;
    r->textFontProc = DefaultTextFont;
    r->textFaceProc = DefaultTextFace;
    r->textModeProc = DefaultTextMode;
    r->textSizeProc = DefaultTextSize;
    r->textAttribProc = DefaultTextAttrib;
    r->spaceExtraProc = DefaultSpaceExtra;
    r->foreColorProc = DefaultForeColor;
    r->fontInfoProc = DefaultFontInfo;
    r->moveToProc = DefaultMoveTo;
    r->alphaProc = DefaultAlpha;
    r->eraseRectProc = DefaultEraseRect;
    r->eraseRgnProc = DefaultEraseRgn;
    r->caretWidth = 1;
    r->tabWidth = (float)kExtendedTEDefaultTabWidth;
    r->mode = kExtendedTEModeUTF8;
    r->eraseBackground = 1;
}

} // namespace

extern "C" {

// Returns 0 for a space, a control character, a hyphen or an offset outside the text, and nonzero
// for other bytes. Bytes of a multi-byte UTF-8 character are 0x80 or more, so none of them gives
// 0. In UTF-8 mode offset 0 gives 1 even when the text starts with a space.
uint16_t ExtendedDefaultWordBreak(ExtendedTEHandle te, int32_t offset)
{
    const ExtendedTERec *r = *te;
    if (!r->hText || offset < 0 || offset >= r->length)
        return 0;
    // Without the unsigned type, bytes from 0x80 up could be negative and would fail the test c >
    // 32.
    uint8_t c = (uint8_t)(*r->hText)[offset];
    if (r->mode == kExtendedTEModeUTF8 && (offset == 0 || (c & 0xC0) == 0x80))
        return 1;
    return c > 32 && c != '-';
}

float ExtendedDefaultTextWidth(ExtendedTEHandle te, int32_t, const char *text, int32_t offset, int32_t length)
{
    if (length <= 0)
        return 0;
    // -1 is a signal, not a width: the run starts with a tab, whose width this routine does not
    // work out. Only the first byte is tested, so a tab must be passed at the start of its run.
    if (text[offset] == '\t')
        return -1.0f;
    if ((*te)->mode == kExtendedTEModeUTF8)
        return UTFTextWidth((*te)->port, text, offset, length);
    return (float)TextWidth(text, (int16_t)offset, (int16_t)length);
}

void ExtendedTEInit(void) {}

// Makes both handles first, so a failure has little to undo, then fills in the defaults, takes
// font, size, face, mode and colour from the current port, and lays out the empty text. The caller
// owns the result and gives it back through ExtendedTEDispose.
ExtendedTEHandle ExtendedTENew(const Rect *dest, const Rect *view)
{
    // Asked for cleared, because the optional rectangles and the style handle are not set below
    // when they are absent.
    ExtendedTEHandle te = (ExtendedTEHandle)NewHandleMemClear((Size)sizeof(ExtendedTERec), kTagText);
    if (!te)
        return nullptr;
    // An empty handle rather than none, so that hText is present even before any text is set.
    Handle text = NewHandleMem(0, kTagText);
    if (!text) {
        DisposeHandleMem((Handle)te);
        return nullptr;
    }
    ExtendedTERec *r = *te;
    if (dest)
        ExtendedRectToLongRect(dest, &r->destRect);
    if (view)
        r->viewRect = *view;
    InstallDefaults(r);
    r->hText = text;
    // The current port becomes the record's port. Without one, port stays null and the style
    // passed below is all zeros.
    GrafPtr port = qd.thePort;
    r->port = port;
    ExtendedTextStyle style = {};
    if (port) {
        r->txMode = (int16_t)port->txMode;
        style.font = (int16_t)port->txFont;
        style.face = port->txFace;
        style.size = (int16_t)port->txSize;
        style.color = port->rgbFgColor;
    }
    // From here on the record is reached through te again instead of r, since these calls may
    // resize the handle and move it.
    ExtendedTESetStyle(doAll, &style, false, te);
    ExtendedTESetStartEnd(te, 0, 0);
    (*te)->lineStarts[0] = 0;
    (*te)->drawSuspended = 0;
    // ExtendedTERecalText hands back a range here that a new record has no use for.
    int32_t from, to;
    ExtendedTERecalText(-1, -1, -1, te, &from, &to);
    return te;
}

// Builds a plain record and then attaches a style handle to it. Once the plain record exists, a
// failure at any later step disposes of it and returns null.
ExtendedTEHandle ExtendedTEStylNew(const Rect *dest, const Rect *view)
{
    ExtendedTEHandle te = ExtendedTENew(dest, view);
    if (!te)
        return nullptr;
    ExtendedStylHandle sh = ExtendedNewStylHandle();
    if (!sh) {
        ExtendedTEDispose(te);
        return nullptr;
    }
    (*te)->lineHeight = -1;
    (*te)->fontAscent = -1.0f;
    (*te)->defaultStyle.size = -1;
    // Attached before it is filled, because Extended_InitStyle is given only the record.
    ExtendedSetStylHandle(sh, te);
    Extended_InitStyle(te);
    // Extended_InitStyle returns no result, so success is read from the tables it should have
    // made.
    if ((*sh)->nStyles < 1 || !(*sh)->lineMetrics || !(*sh)->nullStyle) {
        ExtendedTEDispose(te); // the style tables could not be made
        return nullptr;
    }
    // ExtendedTENew laid out the text before the styles were attached, so it is laid out again
    // with them.
    ExtendedTECalText(te);
    return te;
}

// Releases the style record only; the text handle is left to ExtendedTEDispose.
void ExtendedDisposeExtText(ExtendedTEHandle te)
{
    if (te && *te)
        ExtendedDisposeStylHandle((*te)->hStyle);
}

void ExtendedTEDispose(ExtendedTEHandle te)
{
    if (!te)
        return;
    // The styles and the text are reached through the record, so the record itself goes last.
    ExtendedDisposeExtText(te);
    if (*te && (*te)->hText)
        DisposeHandleMem((*te)->hText);
    DisposeHandleMem((Handle)te);
}

// Replaces the whole text, starts afresh with new styles if the record had any, and puts the
// insertion point at the end. There is no return value: a failed copy or layout shows in the
// memory error.
void ExtendedTESetText(const void *text, int32_t length, ExtendedTEHandle te)
{
    if (!te || length < 0)
        return;
    // Everything the new text needs is made before the old text goes, so
    // that a failure keeps the record as it was.
    Handle copy = NewHandleMem(length, kTagText);
    // The size is compared as well, so a handle shorter than asked for cannot be overrun by the
    // copy below.
    if (!copy || GetTailleHandle(copy) != length) {
        if (copy)
            DisposeHandleMem(copy);
        TeloSetMemCodeErreur(memFullErr);
        return;
    }
    if (length > 0 && text)
        memcpy(*copy, text, (size_t)length);
    ExtendedTERec *r = *te;
    // The old text, styles and selection are held in locals until the layout has succeeded; the
    // failure branch puts them back from there.
    const Handle oldText = r->hText;
    const int32_t oldLength = r->length;
    const int32_t oldSel[4] = {r->selStart, r->selEnd, r->selAnchor, r->selActive};
    const ExtendedStylHandle oldStyles = r->hStyle;
    ExtendedStylHandle fresh = nullptr;
    // A plain record has no style handle and gets none, so from here on a null fresh means plain
    // text and not a failure.
    if (oldStyles && !(fresh = ExtendedNewStylHandle())) {
        DisposeHandleMem(copy);
        return;
    }
    // The new handles go into the record first because the selection, style and layout routines
    // below work on the record.
    r->hText = copy;
    r->length = length;
    if (fresh)
        r->hStyle = fresh;
    ExtendedTESetStartEnd(te, length, length);
    Extended_InitStyle(te);
    // A plain record passes at once; a styled one must have a style, line metrics and a null
    // style.
    bool ok = !fresh || ((*fresh)->nStyles > 0 && (*fresh)->lineMetrics && (*fresh)->nullStyle);
    if (ok) {
        // Cleared first so that MemError below reports only what went wrong in this layout, not an
        // earlier error.
        TeloClearMemCodeErreur();
        ExtendedTECalText(te);
        ok = MemError() == noErr;
    }
    // Fetched again: the layout may have resized the record's handle, and the earlier pointer
    // could then be stale.
    r = *te;
    if (!ok) {
        // The old handles return to the record before the new ones are released, so it never
        // points at disposed memory.
        r->hText = oldText;
        r->length = oldLength;
        r->hStyle = oldStyles;
        r->selStart = oldSel[0];
        r->selEnd = oldSel[1];
        r->selAnchor = oldSel[2];
        r->selActive = oldSel[3];
        DisposeHandleMem(copy);
        ExtendedDisposeStylHandle(fresh);
        TeloSetMemCodeErreur(memFullErr);
        return;
    }
    // The old text and styles are given up only now that nothing can fail any more.
    if (oldText)
        DisposeHandleMem(oldText);
    ExtendedDisposeStylHandle(oldStyles);
}

Handle ExtendedTEGetText(ExtendedTEHandle te) { return te ? (*te)->hText : nullptr; }

int32_t ExtendedTEGetScrapLen(void)
{
    int32_t offset;
    // A null destination asks GetScrap for the length alone. A negative result is an error code,
    // such as no text in the scrap, and is reported as 0.
    int32_t length = GetScrap(nullptr, kScrapText, &offset);
    return length > 0 ? length : 0;
}

int32_t ExtendedTEFromScrap(void) { return 0; }
int32_t ExtendedTEToScrap(void) { return 0; }
Handle ExtendedTEScrapHandle(void) { return nullptr; }
void ExtendedTESetScrapLen(int32_t) {}

// Like the plain setters that follow, this stores the value without laying out or redrawing, and
// needs a valid te because it does not test it.
void ExtendedTESetMaxSize(ExtendedTEHandle te, int32_t bytes) { (*te)->maxLength = bytes; }
void ExtendedTESetForbidden(ExtendedTEHandle te, uint32_t mask) { (*te)->forbidden = mask; }
void ExtendedTESetBackColor(ExtendedTEHandle te, const RGBColor *color) { (*te)->backColor = *color; }
void ExtendedTEGetBackColor(ExtendedTEHandle te, RGBColor *color) { *color = (*te)->backColor; }

void ExtendedTESetCurrentLineColor(ExtendedTEHandle te, const RGBColor *color)
{
    ExtendedTERec *r = *te;
    r->lineColor = *color;
    // The line colour is switched on only when it differs from the background as it is now. The
    // comparison is not repeated when the background changes, so set the background first.
    r->lineColorOn = color->red != r->backColor.red || color->green != r->backColor.green ||
                     color->blue != r->backColor.blue;
}

void ExtendedTESetAlphaBackground(ExtendedTEHandle te, float alpha) { (*te)->backAlpha = alpha; }
float ExtendedTEGetAlphaBackground(ExtendedTEHandle te) { return (*te)->backAlpha; }

void ExtendedActiveModeBlendSelection(ExtendedTEHandle te, const RGBColor *color)
{
    (*te)->blendSelection = 1;
    (*te)->blendColor = *color;
}

void ExtendedSetWordBreak(ExtendedWordBreakProc proc, ExtendedTEHandle te) { (*te)->wordBreakProc = proc; }
void ExtendedSetInEscape(ExtendedWordBreakProc proc, ExtendedTEHandle te) { (*te)->inEscapeProc = proc; }
void ExtendedSetClikLoop(ExtendedClikLoopProc proc, ExtendedTEHandle te) { (*te)->clikLoopProc = proc; }

void ExtendedSetUnicodeMode(ExtendedTEHandle te, Boolean on)
{
    (*te)->mode = on ? kExtendedTEModeUTF8 : kExtendedTEModeRoman;
}

Boolean ExtendedGetUnicodeMode(ExtendedTEHandle te) { return (*te)->mode == kExtendedTEModeUTF8; }
void ExtendedTESetJust(int16_t just, ExtendedTEHandle te) { (*te)->just = just; }

void ExtendedTESetRotation(ExtendedTEHandle te, int16_t angle)
{
    // Outside a Unicode application the angle is dropped and rotation keeps its value.
    if (IsUnicodeApplication())
        (*te)->rotation = angle;
}

void ExtendedTESetEraseBackground(Boolean on, ExtendedTEHandle te) { (*te)->eraseBackground = on; }
// Stored the other way round, so that a cleared record wraps its lines.
void ExtendedTESetWrap(Boolean on, ExtendedTEHandle te) { (*te)->noWrap = !on; }
void ExtendedTESetNoClipToViewRect(Boolean on, ExtendedTEHandle te) { (*te)->noClipToView = on; }
// Only the low byte of on counts: 0x0100 is stored as 0.
void ExtendedTEAutoView(int16_t on, ExtendedTEHandle te) { (*te)->autoView = (int16_t)(uint8_t)on; }
void ExtendedTESetTabWidth(ExtendedTEHandle te, float width) { (*te)->tabWidth = width; }
// The old stops stay in the array; ExtendedTEAddTab overwrites them as the count grows again.
void ExtendedTEClearTabs(ExtendedTEHandle te) { (*te)->tabCount = 0; }

// distance is measured from the previous stop, or from 0 for the first, and the result is the
// absolute position. Adding 36 and then 50 returns 36 and 86.
float ExtendedTEAddTab(int16_t kind, ExtendedTEHandle te, float distance)
{
    ExtendedTERec *r = *te;
    // A full table is left unchanged, and -1 tells the caller that no stop was added.
    if (r->tabCount < 0 || r->tabCount >= kExtendedTEMaxTabs)
        return -1.0f;
    float position = r->tabCount ? r->tabStops[r->tabCount - 1].position + distance : distance;
    r->tabStops[r->tabCount].kind = kind;
    r->tabStops[r->tabCount].position = position;
    r->tabCount++;
    return position;
}

// Sets the flag that ExtendedActivateDraw clears. The calls do not nest: one activation ends any
// number of suspensions.
void ExtendedDeactivateDraw(ExtendedTEHandle te) { (*te)->drawSuspended = 1; }

void ExtendedActivateDraw(ExtendedTEHandle te)
{
    (*te)->drawSuspended = 0;
    // Brings the lines up to date with whatever changed while drawing was suspended.
    ExtendedTECalText(te);
}

// Saves the port's text settings before measuring and must be paired with ExtendedSetTextState.
// Until then the port has no picSave, so an open picture would stay cut off from recording.
void ExtendedGetTextState(ExtendedTextState *state)
{
    if (!state)
        return;
    *state = {};
    GrafPort *port = qd.thePort;
    if (!port) {
        // Placeholders only: with a temporary port, the restoring call disposes of it and returns
        // before it reads these fields.
        state->font = -1;
        state->size = -1;
        state->mode = 1;
        state->tempPort = CarboniseCreatePort();
        return;
    }
    state->font = (int16_t)port->txFont;
    state->size = (int16_t)port->txSize;
    state->face = port->txFace;
    state->mode = (int16_t)port->txMode;
    state->spExtra = (int16_t)port->spExtra;
    state->attrib = (int16_t)CarboniseGetTextAttribPortCourant();
    state->picSave = port->picSave;
    port->picSave = nullptr; // measuring is not recorded into an open picture
}

// Undoes ExtendedGetTextState. The port that was current then must be current again, because the
// settings and picSave are written to whichever port is current now.
void ExtendedSetTextState(ExtendedTextState *state, ExtendedTEHandle te)
{
    if (!state)
        return;
    if (state->tempPort) {
        CarboniseDisposePort(state->tempPort);
        // Cleared so that a second call with the same state does not dispose of the port twice.
        state->tempPort = nullptr;
        return;
    }
    GrafPort *port = qd.thePort;
    if (!port)
        return;
    // With a record, its own callbacks restore the settings, so a host that replaced them sees the
    // change; without one, the calls go straight to the port.
    if (te) {
        const ExtendedTERec *r = *te;
        r->textFontProc(state->font);
        r->textSizeProc((float)state->size);
        r->textFaceProc(state->face);
        r->textModeProc(state->mode);
        r->spaceExtraProc(state->spExtra);
    } else {
        TextFont(state->font);
        TextSize((float)state->size);
        TextFace(state->face);
        TextMode(state->mode);
        SpaceExtra(state->spExtra);
    }
    // Comes last, while picSave is still null during the calls above, so that restoring the
    // settings is not recorded in the picture either.
    port->picSave = state->picSave;
}

Boolean TEIsKeyPressed(int16_t keyCode)
{
    // The key map holds 128 bits in four 32-bit words; another code would index past them.
    if (keyCode < 0 || keyCode >= 128)
        return false;
    KeyMap keys;
    GetKeys(keys);
    // Each word holds its first byte in its top bits, and the exclusive-or with 24 reverses the
    // byte order within the word. Code 0 is bit 24 of word 0, and code 55 is bit 15 of word 1.
    return (keys[keyCode / 32] >> ((keyCode ^ 24) % 32)) & 1;
}

void GetFontMetrics(TeloFontInfo *info) { GetFontInfo(info); }

void ExtendedRectToLongRect(const Rect *rect, LongRect *out)
{
    out->left = rect->left;
    out->right = rect->right;
    out->top = rect->top;
    out->bottom = rect->bottom;
}

// The narrowing suits only coordinates from -32,768 to 32,767; check the range before converting a
// long text's rectangle.
void ExtendedLongRectToRect(const LongRect *rect, Rect *out)
{
    out->left = (int16_t)rect->left;
    out->right = (int16_t)rect->right;
    out->top = (int16_t)rect->top;
    out->bottom = (int16_t)rect->bottom;
}

// The arguments run left, top, right, bottom, unlike the top, left, bottom, right order of a
// QuickDraw Rect.
void ExtendedSetLongRect(LongRect *out, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    out->left = left;
    out->top = top;
    out->right = right;
    out->bottom = bottom;
}

void ExtendedTETrace(ExtendedTEHandle te)
{
    if (!te)
        return;
    const ExtendedTERec *r = *te;
    ExtendedStylHandle sh = r->hStyle;
    SystemDependantLogConsole("Taille du texte  %4d\n", (int)r->length);
    SystemDependantLogConsole("Nombre de lignes %4d\n", (int)r->nLines);
    // A plain record has no styles or runs to list, so the trace ends after the two counts.
    if (!sh)
        return;
    const ExtendedStylRec *s = *sh;
    SystemDependantLogConsole("Nombre de styles : %4d\n", (int)s->nStyles);
    SystemDependantLogConsole("Nombre de runs   : %4d\n", (int)s->nRuns);
    SystemDependantLogConsole("Liste des styles : \n");
    const ExtendedSTElement *styles = ExtendedStyleEntries(sh);
    for (int32_t i = 0; i < s->nStyles; i++) {
        const ExtendedSTElement &e = styles[i];
        SystemDependantLogConsole("Used : %2d : Font %2d Face %2d Size %.2f Linespacing %d Color [%x %x %x]\n",
                                  (int)e.useCount, (int)e.font, (int)e.face, (double)e.size, (int)e.lineSpacing,
                                  (unsigned)e.color.red, (unsigned)e.color.green, (unsigned)e.color.blue);
    }
    SystemDependantLogConsole("Liste des runs : \n");
    const char *text = r->hText ? *r->hText : "";
    for (int32_t i = 0; i < s->nRuns; i++) {
        // A run ends where the next one starts, so the table must hold one entry beyond the last
        // run.
        int32_t a = (int32_t)s->runs[i].start, b = (int32_t)s->runs[i + 1].start;
        // The closing entry may lie past the text. With a length of 10, a run from 10 to 11 is cut
        // to 10 to 10 and prints nothing.
        if (b > r->length)
            b = r->length;
        if (a > b)
            a = b;
        // The byte count is passed because the text handle has no terminator. The start shown is
        // the stored one, before any clamping.
        SystemDependantLogConsole("N_ %2d : Start : %2d Style %2d Datas :%.*s<EOL>              \n", (int)i,
                                  (int)s->runs[i].start, (int)s->runs[i].styleIndex, (int)(b - a), text + a);
    }
    SystemDependantLogConsole("Null Style :\n");
    // Two steps lead to the scrap: the null-style handle gives a record, and that record holds the
    // scrap handle; either may be missing.
    Handle nullScrap = s->nullStyle ? ((ExtendedNullStRec *)*s->nullStyle)->nullScrap : nullptr;
    if (!nullScrap) {
        SystemDependantLogConsole("None\n");
        return;
    }
    const ExtendedStScrpRec *scrap = (const ExtendedStScrpRec *)*nullScrap;
    // The label states the expected count of 1, and only entry 0 is printed below whatever the
    // count says.
    SystemDependantLogConsole("Nb entrees (=1) %d \n", (int)scrap->scrpNStyles);
    SystemDependantLogConsole("Style : Font %d Face %d Size %d\n", (int)scrap->scrpStyleTab[0].font,
                              (int)scrap->scrpStyleTab[0].face, (int)scrap->scrpStyleTab[0].size);
}

} // extern "C"
