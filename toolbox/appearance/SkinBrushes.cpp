// Brushes with an image are cached as 32-bit pixel patterns, a copy of the
// theme's image for the brush (or its fallback); a slot, once filled,
// answers until the cache is freed, whatever the theme gains meanwhile.
// A brush without one is a flat background colour. Fonts: a font description lists alternatives, the
// first installed one wins; sizes in points become pixels at 4/3.
#include "SkinBrushes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Appearance.h"
#include "Diagnostics.h"
#include "FontRegistry.h"
#include "FontSettings.h"
#include "Memory.h"
#include "QuickDrawRecords.h"
#include "Resources.h"
#include "Shapes.h"
#include "TextState.h"
#include "ThemeState.h"
#include "UnicodeMode.h"
#include "Windows.h"
#include "WinterSysText.h"

namespace {

// Turns a theme brush number into the current port's background or pen, and a font kind into a
// name, pixel size and style. For a brush, Item reads from the current theme, FromImage turns an
// image into a pattern held in gBrushes, and ColourItem or a built-in colour serves when there is
// no image. For a font, ThemeFont picks a description from the theme or from BuiltIn, and
// TeloGetFontValuesFromString walks its alternatives with TeloExtractFontFromString. The pattern
// cache and the current port are the shared state, so callers set the port first and empty the
// cache when the theme changes.
const CollectionTag kBrushImage = TELO_FOURCC('t', 'b', 'r', 'h');
const CollectionTag kBrushColour = TELO_FOURCC('r', 'g', 'b', 'b');
const CollectionTag kFontTag = TELO_FOURCC('f', 'o', 'n', 't');
const OSType kTagImagePat = TELO_FOURCC('A', 'w', 'A', '1'), kTagImageMap = TELO_FOURCC('A', 'w', 'A', '2'),
             kTagImagePixels = TELO_FOURCC('A', 'w', 'A', '3'), kTagBrushItem = TELO_FOURCC('A', 'w', 'A', '7');
// Four bytes of dimensions plus 128 * 128 * 4 = 65536 bytes of pixels. It bounds the item's
// length, not its sides.
const int32_t kBrushImageLimit = 65540; // a 128 x 128 image
const int32_t kWhite = 30, kBlack = 33;
const int16_t kMenuBrush = 103;
const OSErr kThemeFontUnresolved = -30566;
const int16_t kJapanese = 5;
// Added to a font kind to form the key of its Japanese item: kind 104 is looked up under 256.
const int16_t kJapaneseFontKey = 152;

// Indexed by the brush asked for, not by the one that supplied the image: brush 3 drawn from the
// image of 1 has its own copy in slot 3. Null means not made yet; a filled slot owns its pattern.
PixPatHandle gBrushes[kThemeBrushSlots];

// Tells only that b may index gBrushes; the slot can still be empty.
bool Cached(int16_t b) { return b >= 0 && b < kThemeBrushSlots; }

// A theme item in a new pointer; null when absent or larger than limit.
Ptr Item(CollectionTag tag, int32_t id, int32_t limit, int32_t *size)
{
    Collection theme = TeloCurrentTheme();
    int32_t n = 0;
    // The first call asks only for the length, so an oversized item is refused before memory is
    // taken for it.
    if (!theme || GetCollectionItem(theme, tag, id, &n, nullptr) != noErr || n <= 0 || n > limit)
        return nullptr;
    // The caller owns this pointer and releases it with DisposePtrMem. *size is written only on
    // success.
    Ptr p = NewPtrMem(n, kTagBrushItem);
    if (!p)
        return nullptr;
    int32_t got = n;
    GetCollectionItem(theme, tag, id, &got, p);
    *size = n;
    return p;
}

bool ImageFits(const ThemeBrushImage *image, int32_t size)
{
    // The length is tested before the dimensions are read, and the product is taken in 64 bits so
    // that large sides cannot wrap. An 8 x 8 image needs 8 * 8 * 4 + 4 = 260 bytes.
    return image && size >= 4 && image->width > 0 && image->height > 0 &&
           (int64_t)image->width * image->height * 4 + 4 <= size;
}

PixPatHandle NewPattern(int16_t width, int16_t height, OSType patTag, OSType mapTag, OSType pixelsTag)
{
    PixPatHandle pat = (PixPatHandle)NewHandleMemClear(sizeof(PixPat), patTag);
    PixMapHandle map = (PixMapHandle)NewHandleMemClear(sizeof(PixMap), mapTag);
    Handle data = NewHandleMem((Size)width * height * 4, pixelsTag);
    // All three blocks or none: a partial pattern is never returned.
    if (!pat || !map || !data) {
        DisposeHandleMem((Handle)pat);
        DisposeHandleMem((Handle)map);
        DisposeHandleMem(data);
        return nullptr;
    }
    PixMap *m = *map;
    // Rows have no padding, 64 bytes for a width of 16. This must agree with TeloMakePixPat, which
    // copies the pixels as one block.
    m->rowBytes = (uint32_t)width * 4;
    m->pixMapFlag = 1;
    m->backingScale = 1;
    m->bounds = Rect{0, 0, height, width};
    m->pixelType = 16;
    m->pixelSize = 32;
    m->cmpCount = 3;
    m->cmpSize = 8;
    // 72 dots per inch as a 16.16 fixed-point number.
    m->hRes = m->vRes = 72 << 16;
    (*pat)->patType = kTeloPixPatFullColour;
    (*pat)->patMap = map;
    (*pat)->patData = data;
    return pat;
}

// Fills slot b from brush image id when the theme has one.
bool FromImage(int16_t b, int16_t id)
{
    int32_t size = 0;
    Ptr item = Item(kBrushImage, id, kBrushImageLimit, &size);
    if (!item)
        return false;
    bool ok = ImageFits((const ThemeBrushImage *)item, size);
    // A filled slot is not rebuilt; the image then only confirms that the brush still has one.
    if (ok && !gBrushes[b])
        TeloMakePixPat((const ThemeBrushImage *)item, &gBrushes[b]);
    DisposePtrMem(item);
    // TeloMakePixPat returns no result, so the slot itself shows whether the pattern was made.
    return ok && gBrushes[b];
}

bool ColourItem(int16_t id, RGBColor *out)
{
    int32_t size = 0;
    Ptr item = Item(kBrushColour, id, (int32_t)sizeof(RGBColor), &size);
    if (!item)
        return false;
    // Item has already refused anything longer, so only an item of exactly this size passes. On
    // failure *out is untouched and the caller can try another id.
    const bool ok = size == (int32_t)sizeof(RGBColor);
    if (ok)
        memcpy(out, item, sizeof *out);
    DisposePtrMem(item);
    return ok;
}

// A white pattern paints purely in the background colour. It also displaces a pixel pattern left
// by an earlier brush, which would otherwise hide the colour.
void WhiteBackPattern() { BackPat(&qd.white); }

// The ground of the dark scheme, where the theme's colours are light.
const uint16_t kDarkGround = 0x2B84;

// Whether a colour is lighter than mid-grey (its luma, in 16 bits).
bool LightColour(const RGBColor &c)
{
    // The weights add up to 1000, so the largest sum, 65,535,000, fits in 32 bits. Full green
    // gives 38,469,045, above the limit of 32,768,000, and is light; full red gives 19,594,965 and
    // is not.
    return 299u * c.red + 587u * c.green + 114u * c.blue > 1000u * 0x8000u;
}

} // namespace

extern "C" {

// Goes one step only: 3 gives 1, and callers do not follow 1 on to 15.
int16_t TeloThemeBrushFallback(int16_t brush)
{
    switch (brush) {
    case 1:
    case 2:
        return 15;
    case 3:
    case 5:
        return 1;
    case 4:
    case 6:
        return 2;
    default:
        return brush;
    }
}

// Trusts the dimensions, so the caller must have checked the item's length, as FromImage does with
// ImageFits. The slot should be empty: a pattern already there is overwritten, not disposed. On
// failure the slot is left as it was.
void TeloMakePixPat(const ThemeBrushImage *image, PixPatHandle *slot)
{
    if (!image || !slot || image->width <= 0 || image->height <= 0)
        return;
    PixPatHandle pat = NewPattern(image->width, image->height, kTagImagePat, kTagImageMap, kTagImagePixels);
    if (!pat)
        return;
    memcpy(*(*pat)->patData, image->pixels, (size_t)image->width * image->height * 4);
    *slot = pat;
}

void TeloFreeThemeBrushes(void)
{
    // By reference, so that the null reaches the array and the next use builds a pattern from the
    // theme current by then.
    for (PixPatHandle &slot : gBrushes) {
        if (slot)
            DisposePixPat((Handle)slot);
        slot = nullptr;
    }
}

Boolean TeloSetThemeBackground(int16_t b)
{
    if (!qd.thePort)
        return true;
    // These numbers are negative and must be handled before Cached turns them away. For the
    // window's own colour only the pattern is reset; the port's background colour stays.
    if (b == kThemeBrushWhite || b == kThemeBrushBlack || b == kThemeBrushOwnColour) {
        WhiteBackPattern();
        if (b == kThemeBrushWhite)
            BackColor(kWhite);
        else if (b == kThemeBrushBlack)
            BackColor(kBlack);
        return true;
    }
    // Before any theme is installed (an empty theme) there is nothing to
    // paint with: the port keeps the background it was given.
    if (!Cached(b) || CountCollectionItems(TeloCurrentTheme()) == 0)
        return true;
    const int16_t f = TeloThemeBrushFallback(b);
    // The order matters: the brush's own image, then its fallback's, then a pattern made earlier
    // whose image the theme no longer offers.
    if (FromImage(b, b) || FromImage(b, f) || gBrushes[b]) {
        BackPixPat(gBrushes[b]);
        return true;
    }
    // A flat brush is the background colour under a plain pattern rather
    // than a pattern of its colour, so that a caller who sets a colour of
    // its own afterwards (a page's white) erases in that colour.
    RGBColor c;
    // The fallback's colour is read only when b has none. When both fail c holds nothing, which is
    // why own is tested before LightColour.
    const bool own = ColourItem(b, &c) || ColourItem(f, &c);
    // A theme's flat colours are those of its light scheme: in dark mode a
    // light one gives way to the dark ground, so that the white text of
    // the dark scheme stays readable on it.
    if (!own || (TeloIsDarkMode() && LightColour(c))) {
        // Dark mode is tested first, so it decides in both looks. The menu brush gets its lighter
        // grey only in the light scheme of the look not drawn by hand.
        uint16_t grey;
        if (TeloIsDarkMode())
            grey = kDarkGround;
        else if (TeloThemeDrawByHand())
            grey = 0xEE13;
        else
            grey = b == kMenuBrush ? 0xF000 : 0xC000;
        c = RGBColor{grey, grey, grey};
    }
    WhiteBackPattern();
    RGBBackColor(&c);
    return true;
}

OSStatus TeloSetThemePen(int16_t b, int16_t, Boolean)
{
    if (!qd.thePort)
        return noErr;
    // A black pattern paints solidly in the foreground colour, so the colours set below show as
    // they are.
    PenPat(&qd.black);
    if (b == kThemeBrushWhite) {
        ForeColor(kWhite);
        return noErr;
    }
    // Numbers outside the cache, the window's own colour -3 among them, draw in black.
    if (b == kThemeBrushBlack || !Cached(b)) {
        ForeColor(kBlack);
        return noErr;
    }
    RGBColor c;
    // Unlike the background, the pen asks only for the brush's own items, not those of its
    // fallback.
    if (FromImage(b, b))
        PenPixPat(gBrushes[b]);
    else if (ColourItem(b, &c))
        RGBForeColor(&c);
    else
        ForeColor(kBlack);
    return noErr;
}

void TeloGetColorFromThemeBrush(const void *item, int32_t size, RGBColor *out)
{
    if (!out)
        return;
    *out = RGBColor{0, 0, 0};
    if (!item || size < 4)
        return;
    int16_t dims[2];
    // Copied out rather than read through a cast, so the item needs no particular alignment.
    memcpy(dims, item, 4);
    const int64_t n = (int64_t)dims[0] * dims[1];
    if (dims[0] <= 0 || dims[1] <= 0 || size < 4 + n * 4)
        return;
    // Pixels are stored blue, green, red; the fourth byte is skipped.
    const uint8_t *p = (const uint8_t *)item + 4;
    uint64_t sum[3] = {0, 0, 0};
    for (int64_t i = 0; i < n; i++, p += 4)
        for (int c = 0; c < 3; c++)
            sum[c] += p[c];
    // Multiplying before dividing keeps the fraction of the average: blues of 10 and 21 give 31 *
    // 256 / 2 = 3968, or 15.5 in the high byte. Full intensity comes out as 0xFF00.
    out->blue = (uint16_t)(sum[0] * 256 / n);
    out->green = (uint16_t)(sum[1] * 256 / n);
    out->red = (uint16_t)(sum[2] * 256 / n);
}

Boolean TeloSetThemeWindowBackground(WindowRecord *window, int16_t brush, Boolean redraw)
{
    if (!window)
        return true;
    window->backBrush = brush;
    GrafPtr was = qd.thePort;
    // The background, the erasing and the invalidating all act on the current port, so the
    // window's port is made current first and the caller's is put back at the end.
    _SetPort(&window->port);
    SetThemeBackground(brush, 24, true);
    if (redraw) {
        EraseRect(&window->port.portRect);
        InvalRect(&window->port.portRect);
    }
    _SetPort(was);
    return true;
}

int16_t GetCouleurFondStd(void) { return TeloIsDarkMode() ? kBlack : kWhite; }

void TeloSetBackColorMenuSelect(void) { HTMLBackColor(0x0000FF); }
void TeloSetBackColorMenuUnderMouse(void) { HTMLBackColor(TeloIsDarkMode() ? 0x00FFFF : 0xC0C0FF); }
void TeloSetBackColorMenuInactive(void) { HTMLBackColor(TeloIsDarkMode() ? 0xE0E0E0 : 0xECE9D8); }
void TeloSetForeColorMenuInactive(void) { HTMLForeColor(TeloIsDarkMode() ? 0x808080 : 0xB0B0B0); }
void TeloSetForeColorMenuActive(void) { HTMLForeColor(TeloIsDarkMode() ? 0xFFFFFF : 0x000000); }
void TeloSetForeColorMenuSelected(void) { HTMLForeColor(0xFFFFFF); }

const char *TeloExtractFontFromString(const char *s, char *name, float *size, uint16_t *style)
{
    if (!s || !*s)
        return nullptr;
    const char *end = strchr(s, ';');
    const size_t length = end ? (size_t)(end - s) : strlen(s);
    char entry[256];
    // An entry is cut at 255 characters, so name needs room for 256 bytes. The return value uses
    // the uncut end, so the next alternative is still found.
    const size_t n = length < sizeof entry - 1 ? length : sizeof entry - 1;
    memcpy(entry, s, n);
    entry[n] = 0;
    char *sizeText = strchr(entry, ',');
    char *styleText = nullptr;
    if (sizeText) {
        *sizeText++ = 0;
        styleText = strchr(sizeText, ',');
        if (styleText)
            *styleText++ = 0;
    }
    const char *nameText = entry;
    while (*nameText == ' ')
        nameText++;
    if (name && *nameText)
        strcpy(name, nameText);
    float value = 0;
    // sscanf stops at the unit, so "11px" gives 11, stored as -11. Text without a number leaves
    // *size as it was.
    if (sizeText && size && sscanf(sizeText, "%f", &value) == 1)
        *size = strstr(sizeText, "px") ? -value : value;
    if (styleText && style && *styleText) {
        // Each index is a QuickDraw style bit, bold being 1 and italic 2, so "bold italic" gives
        // 3. The fragments omit the opening letters so that "Bold" and "bold" both match.
        static const char *const kFragments[] = {"old", "tali", "derli", "utlin", "hadow", "ondens", "xtend"};
        uint16_t bits = 0;
        for (int i = 0; i < 7; i++)
            if (strstr(styleText, kFragments[i]))
                bits |= (uint16_t)(1 << i);
        *style = bits;
    }
    return end ? end + 1 : nullptr;
}

void TeloGetFontValuesFromString(const char *descr, char *outName, int16_t *outSize, uint8_t *outStyle)
{
    char name[256] = "";
    float size = 12;
    uint16_t style = 0;
    bool found = false;
    // Values carry over between alternatives: in "Tahoma,10;Geneva" the second is tried at size 10
    // too. A trailing ';' leaves an empty rest, which ends the loop.
    for (const char *at = descr; at && *at && !found;) {
        at = TeloExtractFontFromString(at, name, &size, &style);
        // A name with an asterisk is replaced by the best font for the current language, if there
        // is one.
        if (strchr(name, '*')) {
            char local[256] = "";
            if (SystemDependantGetBestLocalizedFont(TeloGetLangue(), local) && local[0])
                snprintf(name, sizeof name, "%s", local);
        }
        // Only the registry's own entries count: a near name would stand
        // for a font that is not there.
        TeloSetFontSearchStrict(1);
        found = name[0] && TeloGetFontIDFromName(name) != 0;
        TeloSetFontSearchStrict(0);
    }
    if (!found) {
        if (outName)
            outName[0] = 0;
        if (outSize)
            *outSize = 11;
        if (outStyle)
            *outStyle = 0;
        return;
    }
    if (outName)
        strcpy(outName, name);
    // 8 points become 11 pixels (10.67 rounded) and 10 become 13; -11, from "11px", becomes 11.
    if (outSize)
        *outSize = (int16_t)(size < 0 ? -size : floorf(size * 1.3333334f + 0.5f));
    if (outStyle)
        *outStyle = (uint8_t)style;
}

} // extern "C"

namespace {

// The built-in font description of a kind in the current look.
const char *BuiltIn(uint16_t kind)
{
    // The hand-drawn look gives its sizes in pixels, the other in points, so "Tahoma,8" ends up as
    // 11 pixels. ThemeFont adds the bold of kinds 2 and 4 afterwards.
    if (TeloThemeDrawByHand()) {
        switch (kind) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 101:
            return "Helvetica,11px";
        case 100:
        case 150:
            return "Helvetica,12px";
        case 106:
            return "Helvetica,10px";
        default:
            return "LucidaGrande,13px";
        }
    }
    switch (kind) {
    case 104:
        return "Tahoma,10,bold;MS Sans Serif,10,bold";
    case 106:
        return "Tahoma,8,bold;MS Sans Serif,6,bold";
    default:
        return "Tahoma,8;MS Sans Serif,8";
    }
}

bool ThemeFontItem(Collection theme, int32_t key, char *text, int32_t cap)
{
    int32_t n = 0;
    if (!theme || GetCollectionItem(theme, kFontTag, key, &n, nullptr) != noErr)
        return false;
    int32_t got = cap - 1;
    GetCollectionItem(theme, kFontTag, key, &got, text);
    // Ends the text after the bytes received, holding the index within 0 to cap - 1; a longer item
    // is cut.
    text[got < cap - 1 ? (got > 0 ? got : 0) : cap - 1] = 0;
    return true;
}

// Truncates rather than rounds: by 10/11, 11 becomes 10 and 13 becomes 11.
int16_t Scaled(int16_t size, double by) { return (int16_t)(size * by); }

// Tries the theme's item for the kind, then a related item scaled down, then a localized Japanese
// font, then the built-in description. The outputs must not be null and name must hold 256 bytes;
// TeloGetThemeFont provides them.
OSErr ThemeFont(Collection theme, uint16_t kind, char *name, int16_t *size, uint8_t *style)
{
    const bool japanese = TeloIsCurrentLanguageJaponais() != 0;
    const int32_t offset = japanese ? kJapaneseFontKey : 0;
    char text[1025];
    if (ThemeFontItem(theme, kind + offset, text, sizeof text)) {
        TeloGetFontValuesFromString(text, name, size, style);
        // An empty name means none of the theme's fonts is installed, and the search goes on.
        if (name[0])
            return noErr;
    }
    int32_t n = 0;
    // Kinds 1 and 2 derive from kind 0 when the theme has it: 11 pixels become 10, and kind 2 is
    // made bold. Kind 0 meets neither derived case, so the recursion is one level deep.
    if ((kind == 1 || kind == 2) && theme && GetCollectionItem(theme, kFontTag, offset, &n, nullptr) == noErr) {
        const OSErr err = ThemeFont(theme, 0, name, size, style);
        *size = Scaled(*size, 0.9090909090909092);
        if (kind == 2)
            *style |= 1;
        return err;
    }
    // The same for kinds 108 and 109 from 105: 11 pixels become 10 and 9.
    if ((kind == 108 || kind == 109) && theme &&
        GetCollectionItem(theme, kFontTag, 105 + offset, &n, nullptr) == noErr) {
        const OSErr err = ThemeFont(theme, 105, name, size, style);
        *size = Scaled(*size, kind == 108 ? 0.9090909090909092 : 0.8181818181818182);
        return err;
    }
    // These sizes are already pixels and are not scaled by 4/3. Kinds not listed, such as 6, keep
    // the size and style they arrived with.
    if (japanese && !TeloCanAllFontsDisplayJapanese()) {
        name[0] = 0;
        SystemDependantGetBestLocalizedFont(kJapanese, name);
        if (kind == 104) {
            *size = 12;
            *style = 1;
        } else if (kind <= 5 || kind == 100 || kind == 101 || kind == 150) {
            *size = 10;
            *style = (kind == 2 || kind == 4) ? 1 : 0;
        } else if (kind == 106) {
            *size = 10;
            *style = 1;
        } else if (kind == 105 || kind == 108 || kind == 109) {
            *size = kind == 108 ? 9 : kind == 109 ? 8 : 10;
            *style = 0;
        }
        return name[0] ? (OSErr)noErr : (OSErr)-1;
    }
    TeloGetFontValuesFromString(BuiltIn(kind), name, size, style);
    if (kind == 2 || kind == 4)
        *style |= 1;
    // Kind 6 at 13 pixels becomes 11, and kind 109 becomes 10.
    if (kind == 6 || kind == 108)
        *size = Scaled(*size, 0.9090909090909092);
    else if (kind == 109)
        *size = Scaled(*size, 0.8181818181818182);
    return name[0] ? (OSErr)noErr : (OSErr)-1;
}

} // namespace

extern "C" {

OSErr TeloGetThemeFont(Collection theme, uint16_t kind, char *outName, int16_t *outSize, uint8_t *outStyle)
{
    char name[256] = "";
    int16_t size = 12;
    uint8_t style = 0;
    // Kind 107 has no font of its own: it is kind 5 with the bold bit added.
    const bool header = kind == 107;
    const OSErr err = ThemeFont(theme, header ? 5 : kind, name, &size, &style);
    if (header)
        style |= 1;
    // The outputs are written on failure too, with an empty name.
    if (outName)
        strcpy(outName, name);
    if (outSize)
        *outSize = size;
    if (outStyle)
        *outStyle = style;
    return err;
}

OSStatus TeloUseThemeFont(uint16_t kind, int16_t script)
{
    Str255 name;
    int16_t size = 0;
    uint8_t style = 0;
    name[0] = 0;
    // Returning here leaves the port's font, size and style unchanged.
    if (GetThemeFont(kind, script, name, &size, &style) != noErr)
        return kThemeFontUnresolved;
    int16_t number = 0;
    // The first byte of a Pascal string is its length; an empty name keeps font number 0.
    if (name[0])
        GetFNum(name, &number);
    TextFont(number);
    TextSize(size);
    TextFace(style);
    return noErr;
}

OSStatus TeloApplyThemeBackground(uint16_t, const Rect *, uint32_t, int16_t, Boolean)
{
    TeloErreur("Fonction TeloApplyThemeBackground non implementee");
    return noErr;
}

OSStatus TeloSetThemeTextColorForWindow(WindowRecord *, Boolean, int16_t, Boolean)
{
    TeloErreur("Fonction TeloSetThemeTextColorForWindow non implementee");
    return noErr;
}

OSStatus TeloGetThemeTextColor(int16_t, int16_t, Boolean, RGBColor *out)
{
    // Black is stored even though the call is not built, so the caller never reads an unset
    // colour.
    if (out)
        *out = RGBColor{0, 0, 0};
    TeloErreur("Fonction non implementee");
    return noErr;
}

} // extern "C"
