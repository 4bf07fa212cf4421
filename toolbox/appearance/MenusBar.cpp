// The menu bar's band and titles. Titles are laid out on every redraw, even
// when the platform has no band to show (no display yet, or the tests' bar
// without pixels), because MenuSelect hit-tests the title rectangles; the
// pixels are only touched when the bar's port can show them. A theme with
// menu-bar pieces (one a state) has them stretched across the bar and its
// titles; without them the bar uses the built-in colours of the look.
#include "MenusBar.h"

#include "Appearance.h"
#include "ColorManager.h"
#include "ThemeState.h"
#include "Controls.h"
#include "DialogPlacement.h"
#include "FontSettings.h"
#include "MenuTracking.h"
#include "PhysicalWindows.h"
#include "Regions.h"
#include "Shapes.h"
#include "SkinIconItems.h"
#include "SkinTiles.h"
#include "ThemeFile.h"
#include "TextState.h"
#include "UTFText.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "WinterSysStubs.h"

#include <cmath>
#include <cstring>

namespace {

// Half of this lies on each side of the text: TeloDrawMenuTitleText starts 7 pixels inside the
// title's edge, and TeloDrawMenuBar adds the full 14 to the measured width.
const int16_t kTitleExtra = 14;
// Used when the title font measures no height, so that the bar does not collapse to nothing.
const int16_t kDefaultBarHeight = 22;
// Added to ascent plus descent and then floored: 12 + 4 gives 20.5, so a bar of 20.
const float kBarHeightMargin = 4.5f;
const uint8_t kMacRomanEllipsis = 0xC9;
const int16_t kUnderlineFace = 4;

const RGBColor kSelected = {0x0000, 0x0000, 0xFFFF};
const RGBColor kUnderMouse = {0xC0C0, 0xC0C0, 0xFFFF};
const RGBColor kUnderMouseDark = {0x0000, 0xFFFF, 0xFFFF};
const RGBColor kNormal = {0xECEC, 0xE9E9, 0xD8D8};
const RGBColor kNormalDark = {0xE0E0, 0xE0E0, 0xE0E0};
const RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kBlack = {0, 0, 0};
const RGBColor kBottomLine = {0x7F00, 0x9D00, 0xB900};
const RGBColor kDisabledText = {0xA000, 0xA000, 0xA000};

// Set by TeloSetMenuBarUnderlineFlag and read while a title is drawn. An open menu shows the
// letters too, whatever this flag says.
Boolean gUnderline = false;

GrafPort *BarPort() { return SystemDependantGetMenuBarGrafPort(); }

// The bar at the origin: the platform band's width and MBarHeight (the
// band's port may still have the size it was opened with until the next
// composite resizes it).
Rect BarRect()
{
    // The width comes from the platform rectangle, moved to zero: left 10 and right 1034 give 0 to
    // 1024. While MBarHeight is not yet positive, the rectangle's own height stands in for it.
    Rect r;
    SystemDependantGetRectMenu(&r);
    const int16_t w = (int16_t)(r.right - r.left);
    const int16_t h = MBarHeight > 0 ? MBarHeight : (int16_t)(r.bottom - r.top);
    return Rect{0, 0, h, w};
}

// Guards the pixels, not the layout: a missing port, a missing window or an empty portRect stops
// drawing, while TeloDrawMenuBar still places the titles.
bool BarVisible()
{
    GrafPort *bar = BarPort();
    return bar && TeloMenuBarWnd && bar->portRect.right > bar->portRect.left &&
           bar->portRect.bottom > bar->portRect.top;
}

// Changes the font of the current port, so callers choose the port first and put back what they
// found. If the theme font is refused, the standard font is set in full (font, size and face),
// leaving nothing from earlier text.
void UseTitleFont()
{
    if (UseThemeFont(kThemeMenuTitleFont, 0) != noErr) {
        TextFont(TeloGetStdFont());
        TextSize(kTeloDefaultTextSize);
        TextFace(0);
    }
}

// Null when either the handle or its block is missing. TeloDrawMenuBar asks again at each step
// instead of keeping the pointer, because a handle's block may move while titles are measured or
// drawn.
MenuListHeader *List() { return MenuList && *MenuList ? (MenuListHeader *)*MenuList : nullptr; }

bool InBar(MenuHandle menu)
{
    MenuListHeader *list = List();
    if (!menu || !*menu || !list)
        return false;
    for (int16_t i = 0; i < list->barCount; i++)
        if (list->entries[i].menu == menu)
            return true;
    return false;
}

// Measures in the current port's font, so UseTitleFont must have run on that port before.
float TitleWidth(const char *title) { return UTFTextWidth(qd.thePort, title, 0, (int32_t)strlen(title)); }

const int32_t kMenuBarElement = 39;
const int32_t kTitleEffectForm = 1003;
const CollectionTag kTextEffectTag = TELO_FOURCC('t', 't', 'x', 'e');

// The item's id joins form and state: state 1 gives 1003 * 256 + 1 = 256769. The size goes in as
// the room available and is compared afterwards, so a record of another length is refused, as is
// one with a count of zero or less.
bool TitleEffect(uint16_t state, ThemeTextEffect &effect)
{
    Collection theme = TeloCurrentTheme();
    memset(&effect, 0, sizeof effect);
    int32_t size = sizeof effect;
    return theme &&
           GetCollectionItem(theme, kTextEffectTag, kTitleEffectForm * 256 + state, &size, &effect) == noErr &&
           size == (int32_t)sizeof effect && effect.count > 0;
}

void Background(const Rect &r, uint16_t state)
{
    // A theme piece for this state replaces the whole built-in look, lines included, hence the
    // early return.
    if (const skin_items::Piece piece = skin_items::Piece(kMenuBarElement, state)) {
        TeloPlotAppearanceCicnSliced(piece.get(), &r);
        return;
    }
    const bool dark = TeloIsDarkMode();
    // Normal and disabled titles share the plain bar colour; a disabled title differs by its text
    // ink, chosen in TeloDrawThemeMenuTitle.
    const RGBColor &back = state == kThemeMenuBarSelected       ? kSelected
                           : state == kThemeMenuTitleUnderMouse ? (dark ? kUnderMouseDark : kUnderMouse)
                                                                : (dark ? kNormalDark : kNormal);
    RGBBackColor(&back);
    EraseRect(&r);
    // The last two rows are a white line and the darker bottom line, rows 20 and 21 of a 22-pixel
    // bar. A rectangle one row high gets the bottom line alone. The ends use right - 1 because the
    // pen also paints its end point.
    if (r.bottom - r.top >= 2) {
        RGBForeColor(&kWhite);
        _MoveTo(r.left, (int16_t)(r.bottom - 2));
        _LineTo((int16_t)(r.right - 1), (int16_t)(r.bottom - 2));
    }
    RGBForeColor(&kBottomLine);
    _MoveTo(r.left, (int16_t)(r.bottom - 1));
    _LineTo((int16_t)(r.right - 1), (int16_t)(r.bottom - 1));
}

// Draws text[from, to) at the pen.
void Run(const char *text, int32_t from, int32_t to)
{
    if (to > from)
        UTFDrawText(qd.thePort, text, from, to - from, 0);
}

// Draws a title at the pen: its keyboard letter underlined when asked, a
// trailing Mac Roman ellipsis byte as three dots outside Japanese.
void DrawTitleRun(MenuHandle menu, bool underline)
{
    const char *title = (*menu)->title;
    int32_t length = (int32_t)strlen(title);
    bool dots = false;
    // The byte is compared as unsigned, since a plain char may be negative here. It is cut from
    // the length before the letter is looked for, so the underline cannot fall on it.
    if (length > 0 && (uint8_t)title[length - 1] == kMacRomanEllipsis && !TeloIsCurrentLanguageJaponais()) {
        length--;
        dots = true;
    }
    const int32_t pos = (*menu)->mnemonicPos;
    const int16_t face = qd.thePort->txFace;
    // The position is used only if the title still has the expected letter there. Masking with
    // 0xDF turns ASCII lower case into capitals ('f' 0x66 becomes 'F' 0x46), so mnemonicLetter has
    // to be a capital to match. On a mismatch the title is drawn plain.
    if (underline && pos >= 0 && pos < length && (*menu)->mnemonicLetter &&
        ((uint8_t)title[pos] & 0xDF) == (*menu)->mnemonicLetter) {
        // The three runs follow one another at the pen. With the letter at position 0 the first
        // run is empty and Run skips it. The face goes back before the last run, or the rest would
        // be underlined too.
        Run(title, 0, pos);
        TextFace((int16_t)(face | kUnderlineFace));
        Run(title, pos, pos + 1);
        TextFace(face);
        Run(title, pos + 1, length);
    } else {
        Run(title, 0, length);
    }
    if (dots)
        UTFDrawText(qd.thePort, "...", 0, 3, 0);
}

void DrawTitle(const Rect &bar, MenuHandle menu, uint16_t state)
{
    // The menu handle travels as userData through the Appearance entry point and comes back to
    // TeloDrawMenuTitleText.
    DrawThemeMenuTitle(&bar, &(*menu)->titleRect, state, 0, TeloDrawMenuTitleText, (uintptr_t)menu);
}

uint16_t TitleState(MenuHandle menu)
{
    // Bit 0 of enableFlags stands for the menu as a whole; the higher bits are its items.
    return ((*menu)->enableFlags & 1) ? kThemeMenuBarNormal : kThemeMenuTitleDisabledState;
}

} // namespace

extern "C" {

int16_t TeloGetThemeMenuBarHeight(void)
{
    Rect r;
    SystemDependantGetRectMenu(&r);
    return (int16_t)(r.bottom - r.top);
}

int16_t TeloGetThemeMenuTitleExtra(int16_t *width)
{
    if (width)
        *width = kTitleExtra;
    return 0;
}

OSStatus GetThemeMenuTitleExtra(int16_t *width, Boolean)
{
    if (!width)
        return paramErr;
    TeloGetThemeMenuTitleExtra(width);
    return noErr;
}

void TeloDrawThemeMenuBarBackground(const Rect *bounds, uint16_t state)
{
    GrafPort *bar = BarPort();
    if (!bounds || !bar)
        return;
    // The port is switched before the drawing state is saved, so the state belongs to the bar's
    // port. Restoring runs the other way round: state first, then the caller's port. The true
    // argument also disposes of the saved state.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(bar);
    ThemeDrawingState drawing = nullptr;
    GetThemeDrawingState(&drawing);
    NormalizeThemeDrawingState();
    Background(*bounds, state);
    if (drawing)
        SetThemeDrawingState(drawing, true);
    _SetPort(saved);
}

OSStatus DrawThemeMenuBarBackground(const Rect *bounds, uint16_t state)
{
    if (!bounds)
        return paramErr;
    TeloDrawThemeMenuBarBackground(bounds, state);
    return noErr;
}

void TeloDrawThemeMenuTitle(const Rect *menuBar, const Rect *title, uint16_t state, MenuTitleDrawingProcPtr proc,
                            uintptr_t userData)
{
    (void)menuBar;
    GrafPort *bar = BarPort();
    if (!title || !bar)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(bar);
    ThemeDrawingState drawing = nullptr;
    GetThemeDrawingState(&drawing);
    NormalizeThemeDrawingState();
    // The title's background goes down before the text, in the same state. This call saves and
    // restores port and state itself, so the bar's port is still current afterwards.
    DrawThemeMenuBarBackground(title, state);
    if (proc) {
        UseTitleFont();
        TeloSystemAntialiasing();
        ThemeTextEffect effect;
        // A theme effect draws the text by calling proc itself; otherwise the ink is set here and
        // proc draws with the current colour. Either way the font and antialiasing are already
        // set.
        if (TitleEffect(state, effect)) {
            TeloDrawEffectText(&effect, (int16_t)kTitleEffectForm, (void *)proc, title, 24, 1, userData);
        } else {
            const RGBColor &ink = state == kThemeMenuTitleDisabledState ? kDisabledText
                                  : state == kThemeMenuBarSelected      ? kWhite
                                                                        : kBlack;
            RGBForeColor(&ink);
            proc(title, 24, true, userData);
        }
        TeloRestaureAntialiasing();
    }
    if (drawing)
        SetThemeDrawingState(drawing, true);
    _SetPort(saved);
}

OSStatus DrawThemeMenuTitle(const Rect *menuBar, const Rect *title, uint16_t state, uint32_t,
                            MenuTitleDrawingProcPtr proc, uintptr_t userData)
{
    if (!menuBar || !title)
        return paramErr;
    TeloDrawThemeMenuTitle(menuBar, title, state, proc, userData);
    return noErr;
}

void TeloDrawMenuTitleText(const Rect *title, int16_t, Boolean, uintptr_t userData)
{
    MenuHandle menu = (MenuHandle)userData;
    if (!title || !menu || !*menu)
        return;
    TeloFontInfo info;
    GetFontInfo(&info);
    const int16_t height = (int16_t)(title->bottom - title->top);
    // Centres the line of text, then goes down to its baseline: height 20, ascent 12 and descent 4
    // give 2 + 12 = 14 below the top.
    const float baseline = title->top + (height - (info.ascent + info.descent)) / 2 + info.ascent;
    if (TeloIsRightToLeft()) {
        const float width = TitleWidth((*menu)->title);
        // The text ends 7 pixels inside the right edge: right 100 and width 40 start the pen at
        // 53. No letter is underlined in this layout.
        _MoveTo((int16_t)(title->right - kTitleExtra / 2 - width), (int16_t)lroundf(baseline));
        DrawTitleRun(menu, false);
        return;
    }
    _MoveTo((int16_t)(title->left + kTitleExtra / 2), (int16_t)lroundf(baseline));
    DrawTitleRun(menu, gUnderline || TeloIsInMenu());
}

void TeloDrawMenuBar(void)
{
    MenuListHeader *list = List();
    if (!list)
        return;
    const Rect bar = BarRect();
    const bool visible = BarVisible();
    // Measuring uses a temporary port, so the layout works without a bar port. The caller's port
    // returns before anything is drawn.
    GrafPtr saved = TeloSetPortTemporaire();
    UseTitleFont();
    int16_t extra = kTitleExtra;
    GetThemeMenuTitleExtra(&extra, false);
    const bool mirrored = TeloIsRightToLeft();
    int16_t x = 0;
    for (int16_t i = 0; i < List()->barCount; i++) {
        MenuHandle m = List()->entries[i].menu;
        if (!m || !*m)
            continue;
        // Titles sit edge to edge: a text 40.4 wide takes 14 + 40 = 54, and the next title starts
        // at 54. Entries without a menu take no room.
        const int16_t w = (int16_t)(extra + lroundf(TitleWidth((*m)->title)));
        Rect r = {bar.top, x, bar.bottom, (int16_t)(x + w)};
        // x keeps counting from the left and only the stored rectangle is flipped: in a bar 1000
        // wide, 0 to 54 becomes 946 to 1000.
        if (mirrored)
            r = Rect{bar.top, (int16_t)(bar.right - r.right), bar.bottom, (int16_t)(bar.right - r.left)};
        (*m)->titleRect = r;
        x = (int16_t)(x + w);
    }
    _SetPort(saved);
    if (!visible)
        return;
    // The full background must precede the titles, as it would cover them. The list is checked
    // again on each turn of the loop below.
    DrawThemeMenuBarBackground(&bar, kThemeMenuBarNormal);
    for (int16_t i = 0; List() && i < List()->barCount; i++) {
        MenuHandle m = List()->entries[i].menu;
        if (m && *m)
            DrawTitle(bar, m, TitleState(m));
    }
}

void TeloDrawMenuBarItem(MenuHandle menu, int16_t state)
{
    if (!BarVisible() || !InBar(menu))
        return;
    // Draws into the rectangle left by the last TeloDrawMenuBar, so the bar must have been laid
    // out with this menu in it.
    DrawTitle(BarRect(), menu, (uint16_t)state);
}

void TeloCalculeMBarHeight(void)
{
    GrafPtr saved = TeloSetPortTemporaire();
    UseTitleFont();
    TeloFontInfo info;
    GetFontInfo(&info);
    _SetPort(saved);
    const float text = info.ascent + info.descent;
    const int16_t height = text > 0 ? (int16_t)floorf(text + kBarHeightMargin) : kDefaultBarHeight;
    // Compared before the new height is stored, and stored before the frame is resized, because
    // BarRect reads MBarHeight. The redraw follows even when the height is the same.
    const bool changed = height != MBarHeight;
    MBarHeight = height;
    if (changed && (TeloFrameWnd || TeloMenuBarWnd))
        TeloResizeFrame(-1, -1);
    _DrawMenuBar();
}

void TeloSetMenuBarUnderlineFlag(Boolean on)
{
    // Compares truth values, so 1 and 255 count as the same setting and cause no redraw. The flag
    // is stored before the redraw because the title procedure reads it.
    if ((on != 0) == (gUnderline != 0))
        return;
    gUnderline = on;
    _DrawMenuBar();
}

} // extern "C"
