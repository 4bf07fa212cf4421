// The Appearance interface: thin entry points that narrow their arguments
// and hand them to the vector or the skinned look, the calls answered from
// the current theme alone, drawing-state snapshots and themed text boxes.
// Until a theme is loaded the look cannot tell its menu-bar height, and the
// callers fall back to their own default. Main thread only.
#include "Appearance.h"

#include <cstring>

#include "SkinBrushes.h"
#include "SkinMenus.h"
#include "SkinWindow.h"
#include "VectButtons.h"
#include "ColorManager.h"
#include "Controls.h"
#include "CopyBits.h"
#include "DialogPlacement.h"
#include "ExtendedTEDraw.h"
#include "Icons.h"
#include "Memory.h"
#include "MenusBar.h"
#include "Offscreen.h"
#include "OffscreenWorlds.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "SkinControls.h"
#include "SkinTracks.h"
#include "TextState.h"
#include "ThemeState.h"
#include "VectFrame.h"
#include "VectTracks.h"
#include "Collections.h"
#include "Regions.h"
#include "WindowProc.h"

// Turns calls on rectangles, states and flags into work for one of two looks, chosen afresh from
// the current theme's collection by TeloThemeDrawByHand; calls without that choice go straight to
// the skinned look or are answered here. A PortKept local saves and normalises the current port
// before a look draws and restores it on return, while the text boxes and the icon plot save and
// restore without normalising. Both ways rest on GetThemeDrawingState and SetThemeDrawingState,
// whose record owns its pixel patterns. The callers share gMacOSVers, which is only as fresh as
// the last look choice, and gPortTmp.
static const OSType kTagDrawingState = TELO_FOURCC('A', 'a', 'P', '1');
static const CollectionTag kThemeValueTag = TELO_FOURCC('t', 'v', 'a', 'l');
static const CollectionTag kThemeTextColourTag = TELO_FOURCC('r', 'g', 'b', 'c');
static const CollectionTag kThemeBrushTag = TELO_FOURCC('t', 'b', 'r', 'h');
// Item ids under kThemeValueTag. Ids 5 and 6 are read as one byte, 7 and 9 as 16-bit integers that
// must be at least two bytes long.
static const int32_t kDrawByHandValue = 5;
static const int32_t kAllowUnderMouseValue = 6;
static const int32_t kMenuFlashesValue = 7;
static const int32_t kStyleGenerationValue = 9;

// The style generation of the vector look, reloaded whenever the look is
// chosen.
static int16_t gMacOSVers = 0;
// The shared measuring port.
static GrafPtr gPortTmp = nullptr;

// Reads a theme item into buf (at most cap bytes); false when the theme
// lacks it. size receives the item's whole size when given.
static bool ThemeItem(CollectionTag tag, int32_t id, void *buf, int32_t cap, int32_t *size = nullptr)
{
    Collection theme = TeloCurrentTheme();
    if (!theme)
        return false;
    // n goes in as the room in buf and comes back as the item's size, so a 6-byte item read with
    // cap 2 fills two bytes and reports 6. Callers compare that size with what they need to refuse
    // a short item. A null buf with cap 0 only asks whether the item exists and how long it is. On
    // failure size is not written, so callers set it beforehand.
    int32_t n = cap;
    if (GetCollectionItem(theme, tag, id, &n, buf) != noErr)
        return false;
    if (size)
        *size = n;
    return true;
}

// Gives missing when there is no theme, no item or fewer than two bytes. The bytes are taken in
// the machine's own order: on a little-endian machine 0A 00 reads as 10.
static int16_t ThemeI16(int32_t id, int16_t missing)
{
    uint8_t b[2] = {0, 0};
    int32_t size = 0;
    if (!ThemeItem(kThemeValueTag, id, b, 2, &size) || size < 2)
        return missing;
    int16_t v;
    memcpy(&v, b, 2);
    return v;
}

// The brush a brush without an item of its own falls back to; 0 for none.
static int16_t FallbackBrush(int16_t brush)
{
    // Each call takes a single step. Brush 3 leads to 1 and brush 4 to 2, while 1 and 2 lead to
    // 15; the caller decides whether to go further.
    switch (brush) {
    case 1:
    case 2:
        return kThemeBrushDocumentWindowBackground;
    case 3:
    case 5:
        return 1;
    case 4:
    case 6:
        return 2;
    default:
        return 0;
    }
}

// Around a drawing call: the port's state saved and normalised on entry,
// restored into that same port on the way out, whatever the look did to it.
// A port recording a picture is left alone: the restore sets the port's
// fields directly, which the picture would not follow.
struct PortKept {
    GrafPtr port = nullptr;
    ThemeDrawingState saved = nullptr;
    PortKept()
    {
        // The port is remembered here because a look or a callback may make another one current
        // before the destructor runs.
        port = qd.thePort;
        // The snapshot has to come before the normalising, or it would hold the plain white and
        // black instead of the caller's state. With no port, a picture being recorded or a failed
        // snapshot, saved stays null: nothing is normalised, the destructor does nothing, and the
        // drawing goes ahead in the port as it stands.
        if (port && !port->picSave && GetThemeDrawingState(&saved) == noErr)
            NormalizeThemeDrawingState();
    }
    ~PortKept()
    {
        if (!saved)
            return;
        // SetThemeDrawingState writes to whichever port is current, so the remembered port is
        // selected first. The port that the drawing left current is then selected again, so a
        // switch made inside the call survives it. Passing true frees the snapshot.
        GrafPtr now = qd.thePort;
        _SetPort(port);
        SetThemeDrawingState(saved, true);
        _SetPort(now);
    }
};

extern "C" {

// Has a side effect besides its answer: when the theme carries the value, gMacOSVers is reloaded
// even if the answer is false. Without a theme or the value it answers false, meaning the skinned
// look, and gMacOSVers keeps its earlier contents. Since it is asked on each call rather than
// cached, a change of theme takes effect at the next call.
Boolean TeloThemeDrawByHand(void)
{
    uint8_t on = 0;
    if (!ThemeItem(kThemeValueTag, kDrawByHandValue, &on, 1))
        return false;
    gMacOSVers = ThemeI16(kStyleGenerationValue, 0);
    return on != 0;
}

// Only reads the stored number. Call TeloThemeDrawByHand first when the theme may have changed, as
// that is where it is reloaded.
int16_t TeloGetMacOSVers(void) { return gMacOSVers; }

OSStatus DrawThemeButton(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *newInfo,
                         const ThemeButtonDrawInfo *previousInfo, ThemeEraseProcPtr erase,
                         ThemeButtonDrawProcPtr label, void *userData)
{
    // kept must be declared before the look is called. The label procedure then starts from a
    // normalised port unless the look has changed it, and whatever it does to the pen, text
    // settings or colours is undone on return. The result is noErr whichever look ran, so a caller
    // learns nothing about failed drawing from it.
    PortKept kept;
    if (TeloThemeDrawByHand())
        TeloMacDrawThemeButton(bounds, kind, newInfo, previousInfo, erase, label, userData);
    else
        TeloDrawThemeButton(bounds, kind, newInfo, previousInfo, erase, label, userData);
    return noErr;
}

// Makes the same look choice as DrawThemeButton, so the content rectangle matches the button that
// gets drawn. There is no PortKept for geometry: the look sees the port as the caller left it.
OSStatus GetThemeButtonContentBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                     Rect *content)
{
    if (TeloThemeDrawByHand())
        TeloMacGetThemeButtonContentBounds(bounds, kind, info, content);
    else
        TeloGetThemeButtonContentBounds(bounds, kind, info, content);
    return noErr;
}

OSStatus GetThemeButtonBackgroundBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                        Rect *background)
{
    if (TeloThemeDrawByHand())
        TeloMacGetThemeButtonBackgroundBounds(bounds, kind, info, background);
    else
        TeloGetThemeButtonBackgroundBounds(bounds, kind, info, background);
    return noErr;
}

// The track leaves the port's pen normal and black, as the page view's
// drawing after its scroll bars expects: its state is not put back.
OSStatus DrawThemeTrack(const ThemeTrackDrawInfo *info, RgnHandle ghost, ThemeEraseProcPtr erase,
                        uint32_t eraseData)
{
    PortKept kept;
    if (TeloThemeDrawByHand())
        TeloMacDrawThemeTrack(info, ghost, erase, eraseData);
    else
        TeloDrawThemeTrack(info, ghost, erase, eraseData);
    return noErr;
}

OSStatus DrawThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState, Boolean horizontal,
                                  Rect *trackBounds)
{
    PortKept kept;
    // Comparing with 0 turns the byte-sized Boolean into a strict true or false, so a caller's 2
    // counts as horizontal just as 1 does.
    if (TeloThemeDrawByHand())
        TeloMacDrawThemeScrollBarArrows(bounds, enableState, pressState, horizontal != 0, trackBounds);
    else
        TeloDrawThemeScrollBarArrows(bounds, enableState, pressState, horizontal != 0, trackBounds);
    return noErr;
}

OSStatus GetThemeWindowRegion(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                              uint32_t attributes, uint16_t code, RgnHandle region)
{
    if (!content || !region)
        return paramErr;
    // The side utility window is computed unmirrored.
    const uint8_t rightToLeft = windowType == 9 ? TeloSetRightToLeft(0) : 0;
    if (TeloThemeDrawByHand())
        TeloMacGetThemeWindowRegion(windowType, content, state, metrics, attributes, code, region);
    else
        TeloGetThemeWindowRegion(windowType, content, state, metrics, attributes, code, region);
    // The direction is global state, so it must be put back once the region is computed, or later
    // layout would stay unmirrored. The value that TeloSetRightToLeft returned above is used as
    // the earlier setting. Leave no early return between the two calls.
    if (windowType == 9)
        TeloSetRightToLeft(rightToLeft);
    return noErr;
}

OSStatus DrawThemeWindowFrame(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                              uint32_t attributes, WindowTitleDrawingProcPtr titleProc, uintptr_t titleData,
                              const char *title)
{
    // Tested before kept is built, so a null content leaves the port untouched.
    if (!content)
        return paramErr;
    PortKept kept;
    // The look works from this copy, so a change to the caller's rectangle while the frame is
    // drawn, for instance by titleProc, does not reach it.
    const Rect copy = *content;
    if (TeloThemeDrawByHand())
        TeloMacDrawThemeWindowFrame(windowType, &copy, state, metrics, attributes, titleProc, titleData, title);
    else
        TeloDrawThemeWindowFrame(windowType, &copy, state, metrics, attributes, titleProc, titleData, title);
    return noErr;
}

OSStatus DrawThemeTitleBarWidget(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                 uint32_t attributes, uint16_t widget)
{
    PortKept kept;
    if (TeloThemeDrawByHand())
        TeloMacDrawThemeTitleBarWidget(windowType, content, state, metrics, attributes, widget);
    else
        TeloDrawThemeTitleBarWidget(windowType, content, state, metrics, attributes, widget);
    return noErr;
}

OSStatus DrawThemeStandaloneGrowBox(Point origin, uint16_t growDirection, Boolean small, uint32_t state)
{
    PortKept kept;
    if (TeloThemeDrawByHand())
        TeloMacDrawThemeStandaloneGrowBox(origin, growDirection, small != 0, state);
    else
        TeloDrawThemeStandaloneGrowBox(origin, growDirection, small != 0, state);
    return noErr;
}

OSStatus DrawThemeStandaloneNoGrowBox(Point origin, uint16_t growDirection, Boolean small)
{
    PortKept kept;
    if (TeloThemeDrawByHand())
        TeloMacDrawThemeStandaloneNoGrowBox(origin, growDirection, small != 0);
    else
        TeloDrawThemeStandaloneNoGrowBox(origin, growDirection, small != 0);
    return noErr;
}

// Frames and groups of the skinned look, drawn with the port kept.
#define THEME_FRAME_CALL(name)                                                                                  \
    OSStatus name(const Rect *r, uint32_t state)                                                                \
    {                                                                                                           \
        PortKept kept;                                                                                          \
        Telo##name(r, state);                                                                                   \
        return noErr;                                                                                           \
    }
// Token pasting adds the prefix: DrawThemePlacard calls TeloDrawThemePlacard. A search for the
// Telo names will therefore not find these calls. The wrappers do not ask TeloThemeDrawByHand, so
// they neither offer the vector look nor reload gMacOSVers themselves.
THEME_FRAME_CALL(DrawThemePlacard)
THEME_FRAME_CALL(DrawThemePrimaryGroup)
THEME_FRAME_CALL(DrawThemeSecondaryGroup)
THEME_FRAME_CALL(DrawThemeSeparator)
THEME_FRAME_CALL(DrawThemeWindowHeader)
THEME_FRAME_CALL(DrawThemeWindowListViewHeader)
THEME_FRAME_CALL(DrawThemeModelessDialogFrame)
THEME_FRAME_CALL(DrawThemeTickMark)
#undef THEME_FRAME_CALL

OSStatus DrawThemeGenericWell(const Rect *r, uint32_t state, Boolean fillCentre)
{
    PortKept kept;
    TeloDrawThemeGenericWell(r, state, fillCentre != 0);
    return noErr;
}

OSStatus DrawThemeFocusRgn(RgnHandle region, Boolean hasFocus)
{
    PortKept kept;
    TeloDrawThemeFocusRgn(region, hasFocus != 0);
    return noErr;
}

OSStatus GetThemeTabRegion(const Rect *r, uint16_t style, uint16_t direction, RgnHandle region)
{
    TeloGetThemeTabRegion(r, style, direction, region);
    return noErr;
}

OSStatus DrawThemeTrackTickMarks(const ThemeTrackDrawInfo *info, uint32_t count)
{
    PortKept kept;
    TeloDrawThemeTrackTickMarks(info, count);
    return noErr;
}

OSStatus GetThemeTrackThumbPositionFromRegion(const ThemeTrackDrawInfo *info, RgnHandle thumb,
                                              int32_t *relativePosition)
{
    TeloGetThemeTrackThumbPositionFromRegion(info, thumb, relativePosition);
    return noErr;
}

OSStatus GetThemeStandaloneGrowBoxBounds(Point origin, uint16_t growDirection, Boolean small, Rect *bounds)
{
    TeloGetThemeStandaloneGrowBoxBounds(origin, growDirection, small != 0, bounds);
    return noErr;
}

OSStatus DrawThemePopupArrow(const Rect *bounds, uint16_t orientation, uint16_t size, uint32_t state,
                             ThemeEraseProcPtr erase, uint32_t eraseData)
{
    PortKept kept;
    TeloDrawThemePopupArrow(bounds, orientation, size, state, erase, eraseData);
    return noErr;
}

// The Boolean is the hit itself and not a result code, so it must be passed through unchanged,
// unlike the calls around it that return noErr.
Boolean GetThemeWindowRegionHit(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                uint32_t attributes, Point pt, uint16_t *code)
{
    return TeloGetThemeWindowRegionHit(windowType, content, state, metrics, attributes, pt, code);
}

OSStatus DrawThemeScrollBarDelimiters(uint16_t flavour, const Rect *content, uint32_t state, uint32_t attributes)
{
    PortKept kept;
    TeloDrawThemeScrollBarDelimiters(flavour, content, state, attributes);
    return noErr;
}

OSStatus GetThemeButtonRegion(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info, RgnHandle region)
{
    TeloGetThemeButtonRegion(bounds, kind, info, region);
    return noErr;
}

OSStatus ApplyThemeBackground(uint16_t kind, const Rect *bounds, uint32_t state, int16_t depth, Boolean colorDevice)
{
    TeloApplyThemeBackground(kind, bounds, state, depth, colorDevice);
    return noErr;
}

OSStatus SetThemeTextColorForWindow(WindowRecord *window, Boolean active, int16_t depth, Boolean colorDevice)
{
    TeloSetThemeTextColorForWindow(window, active, depth, colorDevice);
    return noErr;
}

OSStatus SetThemeCursor(uint32_t cursor)
{
    TeloSetThemeCursor(cursor);
    return noErr;
}

OSStatus SetAnimatedThemeCursor(uint32_t cursor, uint32_t animationStep)
{
    TeloSetAnimatedThemeCursor(cursor, animationStep);
    return noErr;
}

OSStatus PlayThemeSound(OSType kind)
{
    TeloPlayThemeSound(kind);
    return noErr;
}

OSStatus BeginThemeDragSound(OSType kind)
{
    TeloBeginThemeDragSound(kind);
    return noErr;
}

OSStatus EndThemeDragSound(void)
{
    TeloEndThemeDragSound();
    return noErr;
}

OSStatus DrawThemeChasingArrows(const Rect *bounds, uint32_t index, uint32_t state, ThemeEraseProcPtr erase,
                                uint32_t eraseData)
{
    PortKept kept;
    TeloDrawThemeChasingArrows(bounds, index, state, erase, eraseData);
    return noErr;
}

namespace {
// Bridges two callback shapes. TeloIterateThemes calls back with a name, a number, a collection
// and one data pointer, while the public procedure takes only the name and its own data; this
// record carries both the procedure and that data through the one pointer.
struct NamesOnly {
    ThemeIteratorProcPtr proc;
    void *data;
};
Boolean PassName(const char *name, int16_t, Collection, void *data)
{
    const NamesOnly *names = (const NamesOnly *)data;
    // The answer goes back as it is, because a false from the caller's procedure is what ends the
    // listing.
    return names->proc(name, names->data);
}
} // namespace

OSStatus IterateThemes(ThemeIteratorProcPtr proc, void *data)
{
    if (!proc)
        return paramErr;
    // Lives on the stack, so the pointer handed over below is valid only until IterateThemes
    // returns.
    NamesOnly names = {proc, data};
    TeloIterateThemes(PassName, &names);
    return noErr;
}

OSStatus DrawThemeListBoxFrame(const Rect *r, uint32_t state)
{
    PortKept kept;
    TeloDrawThemeListBoxFrame(r, state);
    return noErr;
}

OSStatus SetThemeBackground(int16_t brush, int16_t, Boolean)
{
    // No PortKept here: the new background has to outlast the call, and the guard would put the
    // old one back. The depth and colour-device arguments are ignored.
    return TeloSetThemeBackground(brush) ? (OSStatus)noErr : (OSStatus)appearanceBadBrushIndexErr;
}

OSErr GetThemeFont(uint16_t kind, int16_t, Str255 name, int16_t *size, uint8_t *style)
{
    char text[256] = "";
    int16_t points = 0;
    uint8_t face = 0;
    const OSErr err = TeloGetThemeFont(TeloCurrentTheme(), kind, text, &points, &face);
    if (name) {
        // A Pascal string keeps its length in one byte, so at most 255 characters are taken. A
        // font called Geneva gives name[0] = 6 followed by the six letters, with no terminating
        // zero. On an error the outputs become an empty name, size 0 and style 0, never the
        // caller's old contents, and each output pointer may be null.
        const size_t n = err == noErr ? strnlen(text, 255) : 0;
        name[0] = (uint8_t)n;
        memcpy(name + 1, text, n);
    }
    if (size)
        *size = err == noErr ? points : 0;
    if (style)
        *style = err == noErr ? face : 0;
    return err;
}

OSStatus SetThemeWindowBackground(WindowRecord *window, int16_t brush, Boolean update)
{
    // Only tests that the brush has an item of its own. FallbackBrush is not consulted, so brush 3
    // can be refused here although GetThemeBrushAsColor would answer for it through brush 1.
    if (!ThemeItem(kThemeBrushTag, brush, nullptr, 0))
        return appearanceBadBrushIndexErr;
    TeloSetThemeWindowBackground(window, brush, update);
    return noErr;
}

OSStatus DrawThemeEditTextFrame(const Rect *r, uint32_t state)
{
    PortKept kept;
    TeloDrawThemeEditTextFrame(r, state);
    return noErr;
}

OSStatus DrawThemeFocusRect(const Rect *r, Boolean hasFocus)
{
    PortKept kept;
    TeloDrawThemeFocusRect(r, hasFocus != 0);
    return noErr;
}

OSStatus DrawThemeTabPane(const Rect *r, uint32_t state)
{
    PortKept kept;
    TeloDrawThemeTabPane(r, state);
    return noErr;
}

OSStatus DrawThemeTab(const Rect *r, uint16_t style, uint16_t direction, ThemeTabTitleDrawProcPtr label,
                      void *userData)
{
    PortKept kept;
    TeloDrawThemeTab(r, style, direction, label, userData);
    return noErr;
}

Boolean HitTestThemeTrack(const ThemeTrackDrawInfo *info, Point pt, int16_t *part)
{
    return TeloHitTestThemeTrack(info, pt, part);
}

OSStatus GetThemeTrackBounds(const ThemeTrackDrawInfo *info, Rect *bounds)
{
    TeloGetThemeTrackBounds(info, bounds);
    return noErr;
}

OSStatus GetThemeTrackThumbRgn(const ThemeTrackDrawInfo *info, RgnHandle rgn)
{
    TeloGetThemeTrackThumbRgn(info, rgn);
    return noErr;
}

OSStatus GetThemeTrackDragRect(const ThemeTrackDrawInfo *info, Rect *dragRect)
{
    TeloGetThemeTrackDragRect(info, dragRect);
    return noErr;
}

// In 16.16 form a thumb 12 pixels from the track's start is 12 * 65536 = 786432. Pass that number
// to GetThemeTrackLiveValue as it is, without shifting it down to pixels first.
OSStatus GetThemeTrackThumbPositionFromOffset(const ThemeTrackDrawInfo *info, Point offset,
                                              int32_t *relativePosition)
{
    TeloGetThemeTrackThumbPositionFromOffset(info, offset, relativePosition);
    return noErr;
}

OSStatus GetThemeTrackLiveValue(const ThemeTrackDrawInfo *info, int32_t relativePosition, int32_t *value)
{
    TeloGetThemeTrackLiveValue(info, relativePosition, value);
    return noErr;
}

OSStatus GetThemeScrollBarTrackRect(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                    Boolean horizontal, Rect *trackBounds)
{
    TeloGetThemeScrollBarTrackRect(bounds, enableState, pressState, horizontal != 0, trackBounds);
    return noErr;
}

Boolean HitTestThemeScrollBarArrows(const Rect *bounds, uint8_t enableState, uint8_t pressState,
                                    Boolean horizontal, Point pt, Rect *trackBounds, int16_t *part)
{
    return TeloHitTestThemeScrollBarArrows(bounds, enableState, pressState, horizontal != 0, pt, trackBounds, part);
}

OSStatus UseThemeFont(uint16_t fontKind, int16_t script) { return TeloUseThemeFont(fontKind, script); }

OSStatus SetThemePen(int16_t brush, int16_t depth, Boolean colorDevice)
{
    // Whatever error the look gives is reported as a bad brush index, so callers need to test for
    // only one code.
    return TeloSetThemePen(brush, depth, colorDevice) == noErr ? (OSStatus)noErr : (OSStatus)appearanceBadBrushIndexErr;
}

OSStatus GetThemeTextColor(int16_t colour, int16_t depth, Boolean colorDevice, RGBColor *out)
{
    TeloGetThemeTextColor(colour, depth, colorDevice, out);
    return noErr;
}

// Every caller counts as a client: registering records nothing, so the two calls need not be
// paired. The queries that follow are fixed answers too and do not look at the theme.
OSStatus RegisterAppearanceClient(void) { return noErr; }
OSStatus UnRegisterAppearanceClient(void) { return noErr; }
Boolean IsAppearanceClient(void) { return true; }
Boolean IsThemeInColor(int16_t, Boolean) { return true; }
OSStatus GetThemeAccentColors(Handle *) { return appearanceThemeHasNoAccents; }
Boolean IsValidAppearanceFileType(OSType) { return false; }

OSStatus GetThemeScrollBarArrowStyle(uint16_t *style)
{
    if (style)
        *style = 0;
    return noErr;
}

OSStatus GetTheme(Collection into)
{
    Collection theme = TeloCurrentTheme();
    // CopyCollection gives null when it fails, so a missing destination, a missing theme and a
    // failed copy all end in paramErr. The caller provides and keeps the destination collection.
    if (!into || !theme || !CopyCollection(theme, into))
        return paramErr;
    return noErr;
}

OSStatus SetThemeTextColor(int16_t colour, int16_t, Boolean)
{
    RGBColor rgb;
    int32_t size = 0;
    // An item shorter than three 16-bit channels is refused, since part of rgb would otherwise be
    // used without having been filled. The port's colour is changed only after this test.
    if (!ThemeItem(kThemeTextColourTag, colour, &rgb, sizeof rgb, &size) || size < (int32_t)sizeof rgb)
        return appearanceBadTextColorIndexErr;
    RGBForeColor(&rgb);
    return noErr;
}

OSStatus GetThemeBrushAsColor(int16_t brush, int16_t, Boolean, RGBColor *out)
{
    int32_t size = 0;
    int16_t found = brush;
    // The null read fetches only the length, which sizes the block below. One fallback step is
    // tried: brush 5 without an item looks for 1 and, if that is missing too, the call fails
    // without going on to 15.
    if (!ThemeItem(kThemeBrushTag, brush, nullptr, 0, &size)) {
        found = FallbackBrush(brush);
        if (!found || !ThemeItem(kThemeBrushTag, found, nullptr, 0, &size))
            return appearanceBadBrushIndexErr;
    }
    // An item of length 0 still gets a one-byte block, so a null result can only mean that memory
    // ran out. size itself stays 0 and is what the colour reader is told.
    Ptr bytes = NewPtrMem(size > 0 ? size : 1, kTagDrawingState);
    if (!bytes)
        return memFullErr;
    int32_t n = size;
    ThemeItem(kThemeBrushTag, found, bytes, n);
    // Black is the answer if the colour reader leaves rgb alone.
    RGBColor rgb = {0, 0, 0};
    TeloGetColorFromThemeBrush(bytes, size, &rgb);
    DisposePtrMem(bytes);
    if (out)
        *out = rgb;
    return noErr;
}

// Acts on the current port and saves nothing. PortKept takes its snapshot first; any other caller
// that needs the old state must do the same.
OSStatus NormalizeThemeDrawingState(void)
{
    if (!qd.thePort)
        return paramErr;
    RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF}, black = {0, 0, 0};
    RGBBackColor(&white);
    RGBForeColor(&black);
    BackPat(&qd.white);
    PenNormal();
    PenMode(8); // pattern copy
    TextMode(srcOr);
    return noErr;
}

Boolean TeloGetAllowUnderMouse(void)
{
    // Tracking under the mouse counts as allowed unless the theme stores a zero byte.
    uint8_t on = 1;
    if (!ThemeItem(kThemeValueTag, kAllowUnderMouseValue, &on, 1))
        return true;
    return on != 0;
}

void TeloSetAllowUnderMouse(Boolean on)
{
    Collection theme = TeloCurrentTheme();
    uint8_t b = on ? 1 : 0;
    // Adding an item under an existing tag and id replaces it, so repeated calls do not pile up.
    // The setting lives in the current theme's collection: another theme brings its own value, and
    // without a theme the call has no effect and the getter goes on answering true.
    if (theme)
        AddCollectionItem(theme, kThemeValueTag, kAllowUnderMouseValue, 1, &b);
}

int16_t TeloGetNbFlashesMenu(void) { return ThemeI16(kMenuFlashesValue, 0); }

OSStatus DrawThemeTextBox(CFStringRef string, uint16_t fontKind, uint32_t, Boolean wrap, const Rect *box,
                          int16_t just)
{
    if (!string || !box)
        return paramErr;
    ThemeDrawingState saved = nullptr;
    // Saved directly and not through PortKept, so the port is not normalised and the text box
    // starts from the caller's colours. If the snapshot fails, the text is still drawn but the
    // font chosen below stays in the port.
    GetThemeDrawingState(&saved);
    UseThemeFont(fontKind, 0);
    TeloCFStringTextBox(true, string, wrap, box, just, nullptr, nullptr, nullptr);
    if (saved)
        SetThemeDrawingState(saved, true);
    return noErr;
}

OSStatus DrawThemeTextBoxUTF8(const char *text, uint16_t fontKind, uint32_t, Boolean wrap, const Rect *box,
                              int16_t just, int16_t mode)
{
    if (!text || !box)
        return paramErr;
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    UseThemeFont(fontKind, 0);
    Rect r = *box;
    // A single unjustified line is never cut at the box's edge.
    if (!wrap && just == 0)
        r.right = 32000;
    TeloTextBoxEx(text, (int32_t)strlen(text), nullptr, &r, wrap, false, just, mode);
    if (saved)
        SetThemeDrawingState(saved, true);
    return noErr;
}

OSStatus GetThemeTextDimensions(CFStringRef string, uint16_t fontKind, uint32_t, Boolean wrap, Point *size,
                                int16_t *baseline)
{
    if (!string || !size)
        return paramErr;
    // Measuring happens in the shared port so that choosing the font does not disturb the
    // caller's. If that port could not be made, the caller's own port stays current, which the
    // snapshot below then covers.
    GrafPtr previous = TeloSetPortTemporaire();
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    UseThemeFont(fontKind, 0);
    // The fields run top, left, bottom, right. Wrapping with size->h = 200 gives a box 200 wide
    // and 32000 high; without wrapping both limits are 32000, so neither cuts the text short.
    Rect box = {0, 0, 32000, (int16_t)(wrap ? size->h : 32000)};
    int16_t width = 0, height = 0, base = 0;
    TeloCFStringTextBox(false, string, wrap, &box, 0, &width, &height, &base);
    // When wrapping, size->h remains the width the caller asked for, even if the text turns out
    // narrower.
    if (!wrap)
        size->h = width;
    size->v = height;
    if (baseline)
        *baseline = base;
    // The snapshot belongs to the measuring port, so it must be restored before the previous port
    // is selected again. The other way round would write the measuring port's font and colours
    // into the caller's port.
    if (saved)
        SetThemeDrawingState(saved, true);
    _SetPort(previous);
    return noErr;
}

GrafPtr TeloSetPortTemporaire(void)
{
    GrafPtr previous = nullptr;
    GetPort(&previous);
    // Made on first use and kept for later calls; a failed attempt is tried again next time. The
    // caller must hand the returned port back to _SetPort when done.
    if (!gPortTmp)
        gPortTmp = TeloCreatePortOffscreen(1, 1, 32);
    if (gPortTmp)
        _SetPort(gPortTmp);
    return previous;
}

// Moves the region in place, relative to the current port. With the port at h 100, v 50, a corner
// at global (130, 70) becomes local (30, 20). TeloRgnLocalToGlobal is the exact reverse as long as
// the same port is current and has not moved. Without a port or region nothing happens.
void TeloRgnGlobalToLocal(RgnHandle rgn)
{
    GrafPort *port = qd.thePort;
    if (rgn && port)
        _OffsetRgn(rgn, (int16_t)-port->globalPosition.h, (int16_t)-port->globalPosition.v);
}

void TeloRgnLocalToGlobal(RgnHandle rgn)
{
    GrafPort *port = qd.thePort;
    if (rgn && port)
        _OffsetRgn(rgn, port->globalPosition.h, port->globalPosition.v);
}

OSStatus DisposeThemeDrawingState(ThemeDrawingState state)
{
    if (!state)
        return paramErr;
    // The patterns go first because their handles are read from the record. The pointer is dead
    // afterwards, so a state already restored with dispose set must not be passed here.
    DisposePixPat(state->pnPixPat);
    DisposePixPat(state->bkPixPat);
    DisposePtrMem((Ptr)state);
    return noErr;
}

OSStatus GetThemeDrawingState(ThemeDrawingState *state)
{
    if (!state)
        return paramErr;
    *state = nullptr;
    GrafPort *port = qd.thePort;
    if (!port)
        return paramErr;
    // Cleared memory means no field holds leftovers. Running out of memory is reported as
    // paramErr, the same as having no port, so callers test the pointer and not the cause.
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
    // Duplicated because the port may drop its own patterns while the record is alive. Sharing the
    // handles would leave the record pointing at freed patterns, and SetThemeDrawingState and
    // DisposeThemeDrawingState would then free the same one twice.
    s->pnPixPat = (Handle)TeloDuplicatePixPat((PixPatHandle)port->pnPixPat);
    s->bkPixPat = (Handle)TeloDuplicatePixPat((PixPatHandle)port->bkPixPat);
    s->pnLoc = port->pnLoc;
    *state = s;
    return noErr;
}

// The target is the current port, which need not be the one the state was taken from; a caller
// that may have switched ports must select the right one first. Only the fields in the record come
// back, so things such as the clip region and opColor are the caller's business.
OSStatus SetThemeDrawingState(ThemeDrawingState state, Boolean dispose)
{
    if (!state)
        return paramErr;
    GrafPort *port = qd.thePort;
    if (port) {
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
        // The port gets copies, so that the record serves another restore.
        DisposePixPat(port->pnPixPat);
        DisposePixPat(port->bkPixPat);
        port->pnPixPat = (Handle)TeloDuplicatePixPat((PixPatHandle)state->pnPixPat);
        port->bkPixPat = (Handle)TeloDuplicatePixPat((PixPatHandle)state->bkPixPat);
        if (port->picSave)
            _MoveTo(state->pnLoc.h, state->pnLoc.v);
    }
    // Runs even when there is no current port, so with dispose set the record is gone whatever the
    // result says.
    if (dispose)
        DisposeThemeDrawingState(state);
    return port ? noErr : paramErr;
}

OSStatus GetThemeMenuBarHeight(int16_t *height)
{
    if (!height)
        return paramErr;
    *height = TeloGetThemeMenuBarHeight();
    return noErr;
}

OSStatus DrawThemeMenuBackground(const Rect *bounds, uint16_t)
{
    PortKept kept;
    // Returning early still runs kept's destructor, so the port is restored on this path as well.
    if (!bounds)
        return paramErr;
    TeloDrawThemeMenuBackground(bounds);
    return noErr;
}

OSStatus GetThemeMenuBackgroundRegion(const Rect *bounds, uint16_t menuType, RgnHandle region)
{
    if (!bounds || !region)
        return paramErr;
    return TeloGetThemeMenuBackgroundRegion(bounds, menuType, region);
}

OSStatus DrawThemeMenuItem(const Rect *menuRect, const Rect *itemRect, int16_t virtualTop, int16_t virtualBottom,
                           uint16_t state, uint16_t itemType, MenuItemDrawingProcPtr proc, uintptr_t userData)
{
    PortKept kept;
    if (!menuRect || !itemRect)
        return paramErr;
    TeloDrawThemeMenuItem(menuRect, itemRect, virtualTop, virtualBottom, state, itemType, proc, userData);
    return noErr;
}

OSStatus DrawThemeMenuSeparator(const Rect *bounds)
{
    PortKept kept;
    if (!bounds)
        return paramErr;
    TeloDrawThemeMenuSeparator(bounds);
    return noErr;
}

OSStatus GetThemeMenuSeparatorHeight(int16_t *height)
{
    if (!height)
        return paramErr;
    *height = TeloGetThemeMenuSeparatorHeight();
    return noErr;
}

OSStatus GetThemeMenuItemExtra(uint16_t itemType, int16_t *height, int16_t *width)
{
    // The locals let the look fill both numbers while the caller may pass null for either, and
    // give 0 for one the look does not set.
    int16_t h = 0, w = 0;
    TeloGetThemeMenuItemExtra(itemType, &h, &w);
    if (height)
        *height = h;
    if (width)
        *width = w;
    return noErr;
}

void TeloPlotColoredIcon(const Rect *r, int16_t id, Boolean enabled)
{
    CIconHandle icon = GetCIcon(id);
    // Without a colour icon the one-bit icon is drawn the same way whether enabled or not. Its
    // handle is a resource that GetIcon lends, so it is not freed here, whereas GetCIcon makes a
    // new record that must be disposed of at the end.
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
        // opColor is not part of ThemeDrawingStateRec, so it has to be saved and put back by hand
        // around the blend.
        RGBColor savedOp = qd.thePort->opColor;
        // The blend weight per channel: 0x4000 of 0xFFFF is about a quarter icon and three
        // quarters port. A black icon pixel over white comes out near 0xBFFF, a light grey.
        const RGBColor quarter = {0x4000, 0x4000, 0x4000};
        OpColor(&quarter);
        TeloPlotCIconUsingMode(r, icon, blend);
        qd.thePort->opColor = savedOp;
        if (saved)
            SetThemeDrawingState(saved, true);
    }
    // Reached by the enabled and the dimmed path, and also when a disabled icon was not drawn for
    // want of a port, so the icon is freed in each case.
    DisposCIcon(icon);
}

} // extern "C"
