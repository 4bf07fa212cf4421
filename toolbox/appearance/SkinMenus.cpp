// Menu panes, items and separators of the skinned look, and the list of
// installed themes.
#include "SkinMenus.h"

#include "ColorManager.h"
#include "CopyBits.h"
#include "FontSettings.h"
#include "Paths.h"
#include "Polygons.h"
#include "Shapes.h"
#include "SkinBrushes.h"
#include "SkinIconItems.h"
#include "SkinTiles.h"
#include "StandardFile.h"
#include "TextState.h"
#include "ThemeFile.h"
#include "ThemeLoad.h"
#include "ThemeSelect.h"
#include "ThemeState.h"
#include "WinterSysFiles.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

using skin_items::Piece;

namespace {

const uint16_t kItemHierarchical = 1;
const int16_t kMenuBrush = 103;
const int16_t kSeparatorHeight = 2, kItemExtraSize = 2, kSeparatorInset = 4;
const int32_t kHighlightElement = 40, kHighlightPiece = 1;
const int32_t kItemEffectForm = 1004;
const CollectionTag kTextEffectTag = TELO_FOURCC('t', 't', 'x', 'e');
const char kCommandFile[] = "setup.txt";
const size_t kPathBytes = 1024;

const RGBColor kSelected = {0x0000, 0x0000, 0xFFFF};
const RGBColor kUnderMouse = {0xC0C0, 0xC0C0, 0xFFFF};
const RGBColor kUnderMouseDark = {0x0000, 0xFFFF, 0xFFFF};
const RGBColor kNormal = {0xECEC, 0xE9E9, 0xD8D8};
const RGBColor kNormalDark = {0xE0E0, 0xE0E0, 0xE0E0};
const RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kGroove = {0xA000, 0xA000, 0xA000};
const RGBColor kGrooveDark = {0x8080, 0x8080, 0x8080};

// The object owns the state it reads. The destructor puts that state back and, through the true
// argument, disposes of it, so an early return in a painter is covered. A copied object would
// dispose of the same state twice.
struct SavedState {
    ThemeDrawingState saved = nullptr;
    SavedState() { GetThemeDrawingState(&saved); }
    ~SavedState()
    {
        if (saved)
            SetThemeDrawingState(saved, true);
    }
};

// The collection id packs the effect number and the item state together: state 1 gives 1004 * 256
// + 1 = 257025. The result is true only when a theme is current, the item read has exactly the
// structure's size and its count is above zero. On false the caller must not use effect and draws
// with the menu colours.
bool ItemEffect(uint16_t state, ThemeTextEffect &effect)
{
    Collection theme = TeloCurrentTheme();
    memset(&effect, 0, sizeof effect);
    int32_t size = sizeof effect;
    return theme &&
           GetCollectionItem(theme, kTextEffectTag, kItemEffectForm * 256 + state, &size, &effect) == noErr &&
           size == (int32_t)sizeof effect && effect.count > 0;
}

// The triangle points right, its tip 6 pixels inside the item's right edge, and its size follows
// the item's height. For an item from 0 to 18 ending at 200, side is 6 and middle 9, giving the
// corners (188, 3), (194, 9) and (188, 15). It is painted in whatever foreground colour the port
// has at that moment.
void SubmenuTriangle(const Rect &item)
{
    const int16_t side = (int16_t)((item.bottom - item.top) / 3);
    const int16_t right = (int16_t)(item.right - 6);
    const int16_t middle = (int16_t)((item.top + item.bottom) / 2);
    PolyHandle triangle = OpenPoly();
    _MoveTo((int16_t)(right - side), (int16_t)(middle - side));
    _LineTo(right, middle);
    _LineTo((int16_t)(right - side), (int16_t)(middle + side));
    _LineTo((int16_t)(right - side), (int16_t)(middle - side));
    ClosePoly();
    if (triangle) {
        PaintPoly(triangle);
        KillPoly(triangle);
    }
}

// Whether the folder (relative to the current one) holds a command file in
// any letter case.
bool HoldsCommandFile(const char *folder)
{
    char pattern[kPathBytes];
    // snprintf returns the length the full text needs, so a result at or above the buffer size
    // means the pattern was cut. Such a folder counts as holding no command file, rather than
    // being searched under a shortened name.
    if (snprintf(pattern, sizeof pattern, "%s/*.*", folder) >= (int)sizeof pattern)
        return false;
    TeloFindFileRec rec;
    rec.recordSize = kTeloFindFileRecordSize;
    bool found = false;
    for (bool more = TeloFindFirstFile(pattern, &rec); more && !found; more = TeloFindNextFile(&rec))
        found = !(rec.foundAttributes & kTeloAttrFolder) && strcasecmp(rec.name, kCommandFile) == 0;
    TeloFindClose(&rec);
    return found;
}

} // namespace

extern "C" {

void TeloDrawThemeMenuBackground(const Rect *bounds)
{
    if (!bounds || !qd.thePort)
        return;
    // The state must be saved before it is normalised, or the caller's pen and colours would be
    // lost.
    SavedState kept;
    NormalizeThemeDrawingState();
    TeloSetThemeBackground(kMenuBrush);
    EraseRect(bounds);
}

OSStatus TeloGetThemeMenuBackgroundRegion(const Rect *bounds, uint16_t, RgnHandle region)
{
    if (!bounds || !region)
        return paramErr;
    RectRgn(region, bounds);
    return noErr;
}

// The background is painted first, chosen by state, and the text goes over it. Without proc only
// the background is drawn, and the submenu triangle is left out too.
void TeloDrawThemeMenuItem(const Rect *, const Rect *itemRect, int16_t, int16_t, uint16_t state, uint16_t itemType,
                           MenuItemDrawingProcPtr proc, uintptr_t userData)
{
    if (!itemRect || !qd.thePort)
        return;
    const bool dark = TeloIsDarkMode();
    TeloSystemAntialiasing();
    {
        // This inner block ends before the antialiasing call at the bottom, so the port's drawing
        // state is restored first.
        SavedState kept;
        NormalizeThemeDrawingState();
        if (state == kTeloMenuItemActive || state == kTeloMenuItemDisabled) {
            // The erased area reaches one row below the item, so the menu brush also covers the
            // row right under it.
            Rect back = *itemRect;
            back.bottom = (int16_t)(back.bottom + 1);
            TeloSetThemeBackground(kMenuBrush);
            EraseRect(&back);
        } else if (const Piece piece = Piece(kHighlightElement, kHighlightPiece)) {
            TeloPlotAppearanceCicnSliced(piece.get(), itemRect);
        } else {
            // Without a highlight piece in the theme the item gets a flat colour. Any state other
            // than active, disabled or selected takes the under-mouse colour, which depends on
            // dark mode, while the selected colour does not.
            RGBBackColor(state == kTeloMenuItemSelected ? &kSelected : dark ? &kUnderMouseDark : &kUnderMouse);
            EraseRect(itemRect);
        }
        if (proc) {
            // If the theme font cannot be set, the standard font at the default size and plain
            // style is used, so the text never inherits the caller's font.
            if (UseThemeFont(kThemeMenuItemFont, 0) != noErr) {
                TextFont(TeloGetStdFont());
                TextSize(kTeloDefaultTextSize);
                TextFace(0);
            }
            // srcOr paints only the glyphs and leaves the background drawn above visible between
            // them.
            TextMode(srcOr);
            ThemeTextEffect effect;
            if (ItemEffect(state, effect)) {
                // The effect drawer receives proc and calls for the text itself, so proc is not
                // called directly on this path. In both paths 24 and 1 or true are the depth and
                // the colour flag handed on for the callback.
                TeloDrawEffectText(&effect, (int16_t)kItemEffectForm, (void *)proc, itemRect, 24, 1, userData);
            } else {
                if (state == kTeloMenuItemSelected)
                    TeloSetForeColorMenuSelected();
                else if (state == kTeloMenuItemDisabled)
                    TeloSetForeColorMenuInactive();
                else
                    TeloSetForeColorMenuActive();
                proc(itemRect, 24, true, userData);
            }
            // The triangle comes last and takes the foreground colour left by the text drawing.
            if (itemType == kItemHierarchical)
                SubmenuTriangle(*itemRect);
        }
    }
    TeloRestaureAntialiasing();
}

void TeloDrawThemeMenuSeparator(const Rect *r)
{
    if (!r || !qd.thePort)
        return;
    const bool dark = TeloIsDarkMode();
    SavedState kept;
    NormalizeThemeDrawingState();
    // A rectangle wider than it is tall gets a horizontal groove; a square one counts as vertical.
    // In light mode the groove is a grey line with a white one beside it, while dark mode draws
    // only the second line, in grey.
    if (r->right - r->left > r->bottom - r->top) {
        const int16_t v = (int16_t)((r->top + r->bottom) / 2);
        const int16_t from = (int16_t)(r->left + kSeparatorInset), to = (int16_t)(r->right - kSeparatorInset);
        if (!dark) {
            RGBForeColor(&kGroove);
            _MoveTo(from, v);
            _LineTo(to, v);
        }
        RGBForeColor(dark ? &kGrooveDark : &kWhite);
        _MoveTo(from, (int16_t)(v + 1));
        _LineTo(to, (int16_t)(v + 1));
    } else {
        if (!dark) {
            RGBForeColor(&kGroove);
            _MoveTo(r->left, r->top);
            // A line paints its end pixel as well, so it stops at bottom - 1 to stay inside the
            // rectangle.
            _LineTo(r->left, (int16_t)(r->bottom - 1));
        }
        RGBForeColor(dark ? &kGrooveDark : &kWhite);
        _MoveTo((int16_t)(r->left + 1), r->top);
        _LineTo((int16_t)(r->left + 1), (int16_t)(r->bottom - 1));
    }
}

int16_t TeloGetThemeMenuSeparatorHeight(void) { return kSeparatorHeight; }

void TeloGetThemeMenuItemExtra(uint16_t, int16_t *height, int16_t *width)
{
    if (height)
        *height = kItemExtraSize;
    if (width)
        *width = kItemExtraSize;
}

void TeloIterateThemes(TeloThemeIteratorProcPtr proc, void *data)
{
    if (!proc)
        return;
    TeloMajSkinDir();
    char saved[kPathBytes];
    // The current folder is put back only if it could be read here. That includes the early return
    // below, where choosing the themes folder failed.
    const bool haveSaved = TeloGetCurrentDir(saved, sizeof saved) != nullptr;
    if (!SetThemeDir()) {
        if (haveSaved)
            TeloSetCurrentDir(saved);
        return;
    }
    TeloFindFileRec rec;
    rec.recordSize = kTeloFindFileRecordSize;
    for (bool more = TeloFindFirstFile("*.*", &rec); more; more = TeloFindNextFile(&rec)) {
        // HoldsCommandFile searches relative to the current folder, so proc must leave the current
        // folder unchanged while the enumeration runs.
        if (!(rec.foundAttributes & kTeloAttrFolder) || strcmp(rec.name, ".") == 0 || strcmp(rec.name, "..") == 0 ||
            !HoldsCommandFile(rec.name))
            continue;
        char name[kPathBytes];
        // The reader and the callback get their own copy of the name, apart from the search record
        // that the next step refills.
        snprintf(name, sizeof name, "%s", rec.name);
        Collection theme = ReadTheme(name, false);
        if (!theme)
            continue;
        // The answer is kept until the collection has been disposed of, so stopping early does not
        // leak the theme.
        const Boolean goOn = proc(name, 0, theme, data);
        DisposeCollection(theme);
        if (!goOn)
            break;
    }
    TeloFindClose(&rec);
    if (haveSaved)
        TeloSetCurrentDir(saved);
}

} // extern "C"
