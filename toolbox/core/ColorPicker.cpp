// The colour picker dialog, built in code. Colour components are floats in
// 0..1; the RGB and HSL forms of the current colour are kept in step on
// every change. The preference file stores little-endian 16-bit words and
// is written through a temporary file. Main thread only.
#include "ColorPicker.h"

#include "Appearance.h"
#include "Accessors.h"
#include "ColorCursors.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "FontSettings.h"
#include "Folders.h"
#include "Memory.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "MouseKeys.h"
#include "Offscreen.h"
#include "Paths.h"
#include "Shapes.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "WinterSysTimer.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const char kPrefName[] = "WteloColorPicker.pref";
const char kDefaultTitle[] = "ICON:color, Color Picker";
const int16_t kWidth = 306, kHeight = 497;
const int16_t kFieldSize = 256;
const int16_t kPaletteButton = 18, kPaletteStep = 21;
const int kIdlePolls = 300;
const uint32_t kIdleSleepMs = 100;
// Components shown as whole numbers: a value that is an exact step in
// floats (128/255) must not show one less.
const float kDisplayEpsilon = 1e-4f;

struct ButtonTitles {
    int16_t language;
    const char *cancel, *ok, *none;
};
const ButtonTitles kTitles[] = {
    {0, "Annuler", "OK", "Aucune"},   {2, "Annulla", "OK", "Nessuno"}, {3, "Abbrechen", "OK", "Keine"},
    {4, "Cancelar", "Aceptar", "Ninguno"}, {6, "Cancelar", "OK", "Nenhuma"}, {7, "Annuleren", "OK", "Geen"},
};
const ButtonTitles kEnglishTitles = {1, "Cancel", "OK", "None"};

struct State {
    float rgb[3];
    float hsl[3];
    RGBColor start;
    int16_t mode;
    int16_t palette;
    RGBColor recent[kPickerMaxRecent];
    int16_t recentCount;
    const RGBColor *callerPalette;
    int16_t callerCount;
    RGBColor standard[256];
    RGBColor greys[256];
    int16_t editing;
    char shown[kPickerHtmlItem + 1][kDialogTextBufferSize];
    Point click; // global position of the last press, seen by the filter // the text last written into each edit item
};
State S;

float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

uint8_t ComponentByte(float v) { return (uint8_t)(Clamp01(v) * 255.0f + kDisplayEpsilon); }

RGBColor CurrentRGB(void)
{
    RGBColor c;
    c.red = (uint16_t)(Clamp01(S.rgb[0]) * 65535.0f + 0.5f);
    c.green = (uint16_t)(Clamp01(S.rgb[1]) * 65535.0f + 0.5f);
    c.blue = (uint16_t)(Clamp01(S.rgb[2]) * 65535.0f + 0.5f);
    return c;
}

void RGBFromHSL(void)
{
    if (S.hsl[1] == 0.0f)
        S.rgb[0] = S.rgb[1] = S.rgb[2] = S.hsl[2];
    else
        TeloHSLToRGB(&S.rgb[0], &S.rgb[1], &S.rgb[2], S.hsl[0], S.hsl[1], S.hsl[2]);
}

float HueComponent(float p, float q, float t)
{
    if (t < 0.0f)
        t += 1.0f;
    if (t > 1.0f)
        t -= 1.0f;
    if (6.0f * t < 1.0f)
        return p + (q - p) * 6.0f * t;
    if (2.0f * t < 1.0f)
        return q;
    if (3.0f * t < 2.0f)
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}

bool SameHighBytes(const RGBColor &a, const RGBColor &b)
{
    return (a.red >> 8) == (b.red >> 8) && (a.green >> 8) == (b.green >> 8) && (a.blue >> 8) == (b.blue >> 8);
}

bool SameColour(const RGBColor &a, const RGBColor &b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// ---------------------------------------------------------------------------
// Preference file

bool PrefPath(char *out, size_t size)
{
    int16_t vol = 0;
    int32_t folder = 0;
    char path[1100];
    if (FindFolder(0, TELO_FOURCC('p', 'r', 'e', 'f'), 1, &vol, &folder) != noErr || !TeloGetNomChemin(folder, path))
        return false;
    return (size_t)snprintf(out, size, "%s%s", path, kPrefName) < size;
}

bool ReadWord(FILE *f, int16_t *v)
{
    uint8_t b[2];
    if (fread(b, 1, 2, f) != 2)
        return false;
    *v = (int16_t)(b[0] | b[1] << 8);
    return true;
}

void LoadPrefs(void)
{
    S.mode = 0;
    S.palette = 0;
    S.recentCount = 0;
    char path[1200];
    FILE *f = PrefPath(path, sizeof path) ? Telofopen(path, "rb") : nullptr;
    if (!f)
        return;
    int16_t magic = 0, mode = 0, palette = 0, count = 0;
    if (ReadWord(f, &magic) && magic == kPickerPrefMagic && ReadWord(f, &mode) && ReadWord(f, &palette) &&
        ReadWord(f, &count)) {
        S.mode = mode >= 0 && mode <= 2 ? mode : 0;
        S.palette = palette >= 0 && palette <= 3 ? palette : 0;
        if (count < 0)
            count = 0;
        if (count > kPickerMaxRecent)
            count = kPickerMaxRecent;
        for (int16_t i = 0; i < count; i++) {
            int16_t r, g, b;
            if (!ReadWord(f, &r) || !ReadWord(f, &g) || !ReadWord(f, &b))
                break;
            S.recent[S.recentCount++] = RGBColor{(uint16_t)r, (uint16_t)g, (uint16_t)b};
        }
    }
    fclose(f);
}

void SavePrefs(void)
{
    char path[1200], temp[1220];
    if (!PrefPath(path, sizeof path))
        return;
    snprintf(temp, sizeof temp, "%s.tmp", path);
    FILE *f = Telofopen(temp, "wb");
    if (!f)
        return;
    uint16_t words[4 + 3 * kPickerMaxRecent];
    int n = 0;
    words[n++] = kPickerPrefMagic;
    words[n++] = (uint16_t)S.mode;
    words[n++] = (uint16_t)S.palette;
    words[n++] = (uint16_t)S.recentCount;
    for (int16_t i = 0; i < S.recentCount; i++) {
        words[n++] = S.recent[i].red;
        words[n++] = S.recent[i].green;
        words[n++] = S.recent[i].blue;
    }
    uint8_t bytes[sizeof words];
    for (int i = 0; i < n; i++) {
        bytes[2 * i] = (uint8_t)words[i];
        bytes[2 * i + 1] = (uint8_t)(words[i] >> 8);
    }
    bool ok = fwrite(bytes, 1, (size_t)n * 2, f) == (size_t)n * 2;
    ok = fclose(f) == 0 && ok;
    if (!ok || RenommeFichier(temp, path) != 0)
        SupprimeFichier(temp);
}

void Remember(const RGBColor &c)
{
    int16_t kept = 0;
    RGBColor list[kPickerMaxRecent];
    list[kept++] = c;
    for (int16_t i = 0; i < S.recentCount && kept < kPickerMaxRecent; i++)
        if (!SameHighBytes(S.recent[i], c))
            list[kept++] = S.recent[i];
    memcpy(S.recent, list, sizeof(RGBColor) * (size_t)kept);
    S.recentCount = kept;
}

// ---------------------------------------------------------------------------
// Palettes

const RGBColor *PaletteColours(int16_t palette, int16_t *count)
{
    switch (palette) {
    case 0:
        *count = S.callerCount;
        return S.callerPalette;
    case 1:
        *count = S.recentCount;
        return S.recent;
    case 2:
        *count = 256;
        return S.standard;
    default:
        *count = 256;
        return S.greys;
    }
}

void FillTables(void)
{
    for (int i = 0; i < 256; i++)
        Index2Color(i, &S.standard[i]);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    GrafPort *grey = TeloCreatePortOffscreen256Gray(1, 1);
    if (grey) {
        _SetPort(grey);
        for (int i = 0; i < 256; i++)
            Index2Color(i, &S.greys[i]);
        TeloClosePortOffscreen(grey);
    } else {
        for (int i = 0; i < 256; i++)
            S.greys[i] = RGBColor{(uint16_t)(i * 257), (uint16_t)(i * 257), (uint16_t)(i * 257)};
    }
    _SetPort(saved);
}

void CorrectPalette(void)
{
    if (S.palette == 0 && (!S.callerPalette || S.callerCount <= 0))
        S.palette = 1;
    if (S.palette == 1 && S.recentCount <= 0)
        S.palette = 2;
}

// Rows and columns of a grid for count colours: k rows of 4k for 4k²
// colours, else the squarest grid with no more rows than columns.
void GridShape(int16_t count, int16_t *rows, int16_t *columns)
{
    int16_t k = (int16_t)lround(sqrt(count / 4.0));
    if (k > 0 && 4 * k * k == count) {
        *rows = k;
        *columns = (int16_t)(4 * k);
        return;
    }
    int16_t c = (int16_t)ceil(sqrt((double)(count > 0 ? count : 1)));
    *columns = c;
    *rows = (int16_t)((count + c - 1) / c);
}

// ---------------------------------------------------------------------------
// Field and slider geometry

// Which components the field's x and y and the slider show, by mode.
void ModeAxes(int16_t mode, int *x, int *y, int *slider)
{
    static const int axes[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
    const int *a = axes[mode >= 0 && mode <= 2 ? mode : 0];
    *x = a[0];
    *y = a[1];
    *slider = a[2];
}

void ColourOf(const float hsl[3], RGBColor *out)
{
    float r, g, b;
    if (hsl[1] == 0.0f)
        r = g = b = hsl[2];
    else
        TeloHSLToRGB(&r, &g, &b, hsl[0], hsl[1], hsl[2]);
    out->red = (uint16_t)(Clamp01(r) * 65535.0f);
    out->green = (uint16_t)(Clamp01(g) * 65535.0f);
    out->blue = (uint16_t)(Clamp01(b) * 65535.0f);
}

Rect ItemRect(DialogPtr d, int16_t item)
{
    Rect r = {0, 0, 0, 0};
    TeloGetDialogItemRect(d, item, &r);
    return r;
}

void DrawField(const Rect &r)
{
    int ax, ay, as;
    ModeAxes(S.mode, &ax, &ay, &as);
    int w = r.right - r.left - 1, h = r.bottom - r.top - 1;
    float hsl[3] = {S.hsl[0], S.hsl[1], S.hsl[2]};
    // Pixel by pixel into a 32-bit offscreen, then one transfer.
    GrafPtr port = nullptr;
    GetPort(&port);
    GrafPort *pixels = TeloCreatePortOffscreen((int16_t)(w + 1), (int16_t)(h + 1), 32);
    _SetPort(port);
    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    uint8_t *base = pixels ? (uint8_t *)TeloGetInfoOffscreen(pixels, nullptr, &rowBytes, &depth) : nullptr;
    if (base && depth == 32) {
        for (int y = 0; y <= h; y++) {
            hsl[ay] = 1.0f - (float)y / (float)(h > 0 ? h : 1);
            uint8_t *row = base + (size_t)y * rowBytes;
            for (int x = 0; x <= w; x++) {
                hsl[ax] = (float)x / (float)(w > 0 ? w : 1);
                RGBColor c;
                ColourOf(hsl, &c);
                uint8_t *p = row + 4 * (size_t)x; // blue, green, red, opacity
                p[0] = (uint8_t)(c.blue >> 8);
                p[1] = (uint8_t)(c.green >> 8);
                p[2] = (uint8_t)(c.red >> 8);
                p[3] = 255;
            }
        }
        Rect from = {0, 0, (int16_t)(h + 1), (int16_t)(w + 1)};
        CopyBits(&pixels->portBits, &port->portBits, &from, &r, srcCopy, nullptr);
    }
    if (pixels)
        TeloClosePortOffscreen(pixels);
    // A cross of short ticks, black inside white, at the current colour.
    int16_t cx = (int16_t)(r.left + lroundf(S.hsl[ax] * (float)w));
    int16_t cy = (int16_t)(r.top + lroundf((1.0f - S.hsl[ay]) * (float)h));
    RGBColor white = {65535, 65535, 65535}, black = {0, 0, 0};
    PenNormal();
    RGBForeColor(&white);
    _MoveTo((int16_t)(cx - 6), cy);
    _LineTo((int16_t)(cx - 3), cy);
    _MoveTo((int16_t)(cx + 3), cy);
    _LineTo((int16_t)(cx + 6), cy);
    RGBForeColor(&black);
    _MoveTo(cx, (int16_t)(cy - 6));
    _LineTo(cx, (int16_t)(cy - 3));
    _MoveTo(cx, (int16_t)(cy + 3));
    _LineTo(cx, (int16_t)(cy + 6));
}

void DrawSlider(const Rect &r)
{
    int ax, ay, as;
    ModeAxes(S.mode, &ax, &ay, &as);
    int h = r.bottom - r.top - 1;
    float hsl[3] = {S.hsl[0], S.hsl[1], S.hsl[2]};
    // Arrowheads beside the slider take its 8 rightmost pixels.
    Rect bar = {r.top, r.left, r.bottom, (int16_t)(r.right - 8)};
    for (int y = 0; y <= h; y++) {
        hsl[as] = 1.0f - (float)y / (float)(h > 0 ? h : 1);
        RGBColor c;
        ColourOf(hsl, &c);
        RGBForeColor(&c);
        Rect row = {(int16_t)(bar.top + y), bar.left, (int16_t)(bar.top + y + 1), bar.right};
        PaintRect(&row);
    }
    Rect side = {r.top, bar.right, r.bottom, r.right};
    RGBColor white = {65535, 65535, 65535}, black = {0, 0, 0};
    RGBForeColor(&white);
    PaintRect(&side);
    int16_t y = (int16_t)(r.top + lroundf((1.0f - S.hsl[as]) * (float)h));
    RGBForeColor(&black);
    for (int16_t i = 0; i < 5; i++) {
        _MoveTo((int16_t)(side.left + 1 + i), (int16_t)(y - (4 - i)));
        _LineTo((int16_t)(side.left + 1 + i), (int16_t)(y + (4 - i)));
    }
}

void DrawPaletteSelector(const Rect &r)
{
    static const RGBColor faces[4] = {{65535, 32768, 0}, {0, 32768, 65535}, {52428, 0, 52428}, {32768, 32768, 32768}};
    RGBColor black = {0, 0, 0}, white = {65535, 65535, 65535};
    for (int16_t i = 0; i < 4; i++) {
        Rect b = {r.top, (int16_t)(r.left + i * kPaletteStep), (int16_t)(r.top + kPaletteButton),
                  (int16_t)(r.left + i * kPaletteStep + kPaletteButton)};
        RGBForeColor(&faces[i]);
        PaintRect(&b);
        RGBForeColor(i == S.palette ? &black : &white);
        _FrameRect(&b);
    }
}

void DrawSwatch(const Rect &r)
{
    int16_t middle = (int16_t)((r.top + r.bottom) / 2);
    RGBColor now = CurrentRGB(), black = {0, 0, 0};
    Rect top = {r.top, r.left, middle, r.right}, bottom = {middle, r.left, r.bottom, r.right};
    RGBForeColor(&now);
    PaintRect(&top);
    RGBForeColor(&S.start);
    PaintRect(&bottom);
    RGBForeColor(&black);
    _FrameRect(&r);
}

void DrawModeSwitch(const Rect &r)
{
    RGBColor black = {0, 0, 0}, white = {65535, 65535, 65535};
    RGBForeColor(&white);
    PaintRect(&r);
    RGBForeColor(&black);
    _FrameRect(&r);
    // One mark per mode, the current one filled.
    for (int16_t i = 0; i < 3; i++) {
        Rect m = {(int16_t)(r.top + 4), (int16_t)(r.left + 4 + i * 10), (int16_t)(r.top + 10),
                  (int16_t)(r.left + 10 + i * 10)};
        if (i == S.mode)
            PaintRect(&m);
        else
            _FrameRect(&m);
    }
}

void Redraw(DialogPtr d, int16_t item, Boolean now)
{
    if (now) {
        GrafPtr saved = nullptr;
        GetPort(&saved);
        _SetPort(GetDialogPort(d));
        TeloDrawPickerItem(d, item);
        _SetPort(saved);
    } else {
        InvalItem(d, item);
    }
}

void SetField(DialogPtr d, int16_t item, const char *text)
{
    ControlHandle c = nullptr;
    if (item == S.editing || GetDialogItemAsControl(d, item, &c) != noErr || !c)
        return;
    SetITextUTF((Handle)c, text);
    snprintf(S.shown[item], sizeof S.shown[item], "%s", text);
}

void Track(DialogPtr d, int16_t item)
{
    Rect r = ItemRect(d, item);
    int ax, ay, as;
    ModeAxes(S.mode, &ax, &ay, &as);
    int w = r.right - r.left - 1, h = r.bottom - r.top - 1;
    Point last = {-32768, -32768};
    int polls = 0;
    // The press itself is the first position; the mouse is followed after.
    Point p = S.click;
    GlobalToLocal(&p);
    bool first = true;
    do {
        if (!first)
            GetMouse(&p);
        first = false;
        if (p.h == last.h && p.v == last.v) {
            if (++polls > kIdlePolls)
                SystemDependantSleepMs(kIdleSleepMs);
            continue;
        }
        polls = 0;
        last = p;
        int x = p.h - r.left, y = p.v - r.top;
        x = x < 0 ? 0 : x > w ? w : x;
        y = y < 0 ? 0 : y > h ? h : y;
        if (item == kPickerFieldItem) {
            S.hsl[ax] = (float)x / (float)(w > 0 ? w : 1);
            S.hsl[ay] = 1.0f - (float)y / (float)(h > 0 ? h : 1);
        } else {
            S.hsl[as] = 1.0f - (float)y / (float)(h > 0 ? h : 1);
        }
        RGBFromHSL();
        TeloUpdatePickerFields(d, true);
    } while (StillDown());
}

void ClickPalette(DialogPtr d, Point p)
{
    Rect r = ItemRect(d, kPickerPaletteItem);
    int16_t i = (int16_t)((p.h - r.left) / kPaletteStep);
    if (i < 0 || i > 3 || p.h - r.left - i * kPaletteStep >= kPaletteButton)
        return;
    if ((i == 0 && (!S.callerPalette || S.callerCount <= 0)) || (i == 1 && S.recentCount <= 0))
        return;
    S.palette = i;
    Redraw(d, kPickerPaletteItem, true);
    Redraw(d, kPickerGridItem, true);
}

void ClickGrid(DialogPtr d, Point p)
{
    int16_t count = 0;
    const RGBColor *colours = PaletteColours(S.palette, &count);
    if (!colours || count <= 0)
        return;
    Rect r = ItemRect(d, kPickerGridItem);
    int16_t rows, columns;
    GridShape(count, &rows, &columns);
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    int column = (p.h - r.left) * columns / w, row = (p.v - r.top) * rows / h;
    int i = row * columns + column;
    if (column < 0 || row < 0 || column >= columns || row >= rows || i >= count)
        return;
    TeloSetPickerColor(colours[i].red / 65535.0f, colours[i].green / 65535.0f, colours[i].blue / 65535.0f);
    TeloUpdatePickerFields(d, true);
}

const ButtonTitles &TitlesFor(int16_t language)
{
    for (const ButtonTitles &t : kTitles)
        if (t.language == language)
            return t;
    return kEnglishTitles;
}

// The item list in resource form: 'DITL' words are big-endian.
void Put16(Handle h, int32_t v)
{
    uint8_t b[2] = {(uint8_t)(v >> 8), (uint8_t)v};
    PtrAndHandMem(b, h, 2);
}

void AddItem(Handle h, Rect r, uint8_t type, const char *text)
{
    uint8_t zero[4] = {0, 0, 0, 0};
    PtrAndHandMem(zero, h, 4);
    Put16(h, r.top);
    Put16(h, r.left);
    Put16(h, r.bottom);
    Put16(h, r.right);
    size_t n = strlen(text);
    if (n > 255)
        n = 255;
    uint8_t head[2] = {type, (uint8_t)n};
    PtrAndHandMem(head, h, 2);
    PtrAndHandMem(text, h, (Size)n);
    if (n & 1)
        PtrAndHandMem(zero, h, 1);
}

Handle BuildItems(const char *ok, const char *cancel, const char *none)
{
    Handle h = NewHandle(0);
    if (!h)
        return nullptr;
    Put16(h, (none ? 23 : 22) - 1);
    AddItem(h, Rect{6, 8, 24, 48}, userItem, "");
    AddItem(h, Rect{30, 8, (int16_t)(30 + kFieldSize), (int16_t)(8 + kFieldSize)}, userItem, "");
    AddItem(h, Rect{30, 268, (int16_t)(30 + kFieldSize), 300}, userItem, "");
    AddItem(h, Rect{318, 8, 382, 264}, userItem, "");
    AddItem(h, Rect{294, 8, 312, 89}, userItem, "");
    AddItem(h, Rect{294, 272, 382, 300}, userItem, "");
    static const char *const labels[7] = {"R", "G", "B", "H", "S", "L", "HTML"};
    for (int i = 0; i < 6; i++) {
        int16_t top = (int16_t)(392 + (i % 3) * 26), left = (int16_t)(i < 3 ? 8 : 92);
        AddItem(h, Rect{(int16_t)(top + 2), left, (int16_t)(top + 18), (int16_t)(left + 16)}, statText, labels[i]);
        AddItem(h, Rect{top, (int16_t)(left + 20), (int16_t)(top + 20), (int16_t)(left + 64)}, editText, "");
    }
    AddItem(h, Rect{472, 8, 488, 48}, statText, labels[6]);
    AddItem(h, Rect{470, 52, 490, 132}, editText, "");
    AddItem(h, Rect{420, 176, 440, 236}, ctrlItem | btnCtrl, cancel);
    AddItem(h, Rect{420, 240, 440, 300}, ctrlItem | btnCtrl, ok);
    if (none)
        AddItem(h, Rect{450, 176, 470, 236}, ctrlItem | btnCtrl, none);
    return h;
}

bool AllDigits(const char *t, int maxLength)
{
    int n = 0;
    for (; t[n]; n++)
        if (t[n] < '0' || t[n] > '9' || n >= maxLength)
            return false;
    return n > 0;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsEditItem(int16_t item) { return item >= kPickerRedItem && item <= kPickerHtmlItem && item % 2 == 0; }

} // namespace

extern "C" {

void TeloRGBToHSL(float red, float green, float blue)
{
    float M = fmaxf(red, fmaxf(green, blue)), m = fminf(red, fminf(green, blue));
    float l = (M + m) / 2.0f, h = 0.0f, s = 0.0f;
    if (M != m) {
        float span = M - m;
        s = l < 0.5f ? span / (M + m) : span / (2.0f - M - m);
        float dR = ((M - red) / 6.0f + span / 2.0f) / span;
        float dG = ((M - green) / 6.0f + span / 2.0f) / span;
        float dB = ((M - blue) / 6.0f + span / 2.0f) / span;
        if (red == M)
            h = dB - dG;
        else if (green == M)
            h = 1.0f / 3.0f + dR - dB;
        else
            h = 2.0f / 3.0f + dG - dR;
        if (h < 0.0f)
            h += 1.0f;
        if (h > 1.0f)
            h -= 1.0f;
    }
    S.hsl[0] = h;
    S.hsl[1] = s;
    S.hsl[2] = l;
}

void TeloHSLToRGB(float *red, float *green, float *blue, float hue, float saturation, float lightness)
{
    float q = lightness < 0.5f ? lightness * (1.0f + saturation) : lightness + saturation - lightness * saturation;
    float p = 2.0f * lightness - q;
    if (red)
        *red = HueComponent(p, q, hue + 1.0f / 3.0f);
    if (green)
        *green = HueComponent(p, q, hue);
    if (blue)
        *blue = HueComponent(p, q, hue - 1.0f / 3.0f);
}

void TeloGetPickerColor(float *rgb, float *hsl)
{
    if (rgb)
        memcpy(rgb, S.rgb, sizeof S.rgb);
    if (hsl)
        memcpy(hsl, S.hsl, sizeof S.hsl);
}

void TeloSetPickerColor(float red, float green, float blue)
{
    S.rgb[0] = Clamp01(red);
    S.rgb[1] = Clamp01(green);
    S.rgb[2] = Clamp01(blue);
    TeloRGBToHSL(S.rgb[0], S.rgb[1], S.rgb[2]);
}

Boolean TeloPickerTypedValue(int16_t item, const char *text)
{
    if (!text)
        return false;
    if (item == kPickerHtmlItem) {
        if (text[0] == '#')
            text++;
        if (strlen(text) != 6)
            return false;
        int v[6];
        for (int i = 0; i < 6; i++)
            if ((v[i] = HexValue(text[i])) < 0)
                return false;
        TeloSetPickerColor((v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f);
        return true;
    }
    if (!IsEditItem(item) || !AllDigits(text, 9))
        return false;
    long n = strtol(text, nullptr, 10);
    if (item <= kPickerBlueItem) {
        S.rgb[(item - kPickerRedItem) / 2] = fminf((float)n / 255.0f, 1.0f);
        TeloRGBToHSL(S.rgb[0], S.rgb[1], S.rgb[2]);
    } else {
        S.hsl[(item - kPickerHueItem) / 2] = fminf((float)n / 100.0f, 1.0f);
        RGBFromHSL();
    }
    return true;
}

void TeloDrawColorGrid(const RGBColor *colours, int16_t count, const Rect *rect, const RGBColor *highlight)
{
    if (!colours || count <= 0 || !rect)
        return;
    int16_t rows, columns;
    GridShape(count, &rows, &columns);
    int w = rect->right - rect->left, h = rect->bottom - rect->top;
    RGBColor black = {0, 0, 0}, white = {65535, 65535, 65535};
    int marked = -1;
    for (int i = 0; i < count; i++) {
        int row = i / columns, column = i % columns;
        Rect cell = {(int16_t)(rect->top + row * h / rows), (int16_t)(rect->left + column * w / columns),
                     (int16_t)(rect->top + (row + 1) * h / rows), (int16_t)(rect->left + (column + 1) * w / columns)};
        RGBForeColor(&colours[i]);
        PaintRect(&cell);
        if (cell.right - cell.left > 4 && cell.bottom - cell.top > 4) {
            RGBForeColor(&black);
            _FrameRect(&cell);
        }
        if (highlight && marked < 0 && SameColour(colours[i], *highlight))
            marked = i;
    }
    if (marked >= 0) {
        int row = marked / columns, column = marked % columns;
        Rect cell = {(int16_t)(rect->top + row * h / rows), (int16_t)(rect->left + column * w / columns),
                     (int16_t)(rect->top + (row + 1) * h / rows), (int16_t)(rect->left + (column + 1) * w / columns)};
        RGBForeColor(&black);
        _FrameRect(&cell);
        InsetRect(&cell, 1, 1);
        RGBForeColor(&white);
        _FrameRect(&cell);
    }
}

void TeloDrawPickerItem(DialogPtr dialog, int16_t item)
{
    if (!dialog)
        return;
    Rect r = ItemRect(dialog, item);
    RGBColor fore;
    GetForeColor(&fore);
    switch (item) {
    case kPickerModeItem:
        DrawModeSwitch(r);
        break;
    case kPickerFieldItem:
        DrawField(r);
        break;
    case kPickerSliderItem:
        DrawSlider(r);
        break;
    case kPickerGridItem: {
        RGBColor white = {65535, 65535, 65535};
        RGBForeColor(&white);
        PaintRect(&r);
        int16_t count = 0;
        const RGBColor *colours = PaletteColours(S.palette, &count);
        RGBColor now = CurrentRGB();
        TeloDrawColorGrid(colours, count, &r, &now);
        break;
    }
    case kPickerPaletteItem:
        DrawPaletteSelector(r);
        break;
    case kPickerSwatchItem:
        DrawSwatch(r);
        break;
    default:
        break;
    }
    RGBForeColor(&fore);
}

void TeloUpdatePickerFields(DialogPtr dialog, Boolean drawNow)
{
    if (!dialog)
        return;
    char text[32];
    for (int i = 0; i < 3; i++) {
        snprintf(text, sizeof text, "%d", (int)ComponentByte(S.rgb[i]));
        SetField(dialog, (int16_t)(kPickerRedItem + 2 * i), text);
        snprintf(text, sizeof text, "%d", (int)(Clamp01(S.hsl[i]) * 100.0f + kDisplayEpsilon));
        SetField(dialog, (int16_t)(kPickerHueItem + 2 * i), text);
    }
    snprintf(text, sizeof text, "#%02X%02X%02X", ComponentByte(S.rgb[0]), ComponentByte(S.rgb[1]), ComponentByte(S.rgb[2]));
    SetField(dialog, kPickerHtmlItem, text);
    static const int16_t drawn[] = {kPickerFieldItem, kPickerSliderItem, kPickerSwatchItem, kPickerGridItem};
    for (int16_t item : drawn)
        Redraw(dialog, item, drawNow);
}

Boolean TeloPickColorFilter(DialogPtr dialog, EventRecord *event, int16_t *item)
{
    if (!dialog || !event || !item)
        return false;
    if (event->what == keyDown || event->what == autoKey) {
        uint8_t ch = (uint8_t)(event->message & 0xFF);
        if (ch == 3) { // the keypad's Enter
            *item = kPickerOKItem;
            return true;
        }
        if (ch == 27) {
            *item = kPickerCancelItem;
            return true;
        }
        if (!(event->modifiers & cmdKey) && ch >= ' ' && ch != 127) {
            int16_t focus = GetDialogKeyboardFocusItem(dialog);
            bool allowed = (ch >= '0' && ch <= '9') ||
                           (focus == kPickerHtmlItem && (HexValue((char)ch) >= 0 || ch == '#'));
            if (!allowed) {
                event->what = nullEvent;
                return false;
            }
            S.editing = focus;
        }
    } else if (event->what == mouseDown) {
        S.click = event->where;
        WindowPtr w = nullptr;
        int16_t part = _FindWindow(event->where, &w);
        if (w == GetDialogWindow(dialog)) {
            if (part == inDrag) {
                DragWindow(w, event->where, &qd.screenBits.bounds);
                event->what = nullEvent;
                return false;
            }
            if (part == inGoAway) {
                if (TrackGoAway(w, event->where)) {
                    *item = kPickerCancelItem;
                    return true;
                }
                event->what = nullEvent;
                return false;
            }
        }
    }
    return TeloModalDialogStdFilter(dialog, event, item);
}

int16_t TeloPickColor(const Point *where, const char *title, const char *okTitle, const char *cancelTitle,
                      const char *noneTitle, const RGBColor *palette, int16_t paletteCount, RGBColor *colour)
{
    RGBColor start = colour ? *colour : RGBColor{0, 0, 0};
    memset(&S, 0, sizeof S);
    S.start = start;
    TeloSetPickerColor(start.red / 65535.0f, start.green / 65535.0f, start.blue / 65535.0f);
    LoadPrefs();
    S.callerPalette = palette;
    S.callerCount = palette ? paletteCount : 0;
    CorrectPalette();
    FillTables();

    int16_t menuBar = 0;
    if (GetThemeMenuBarHeight(&menuBar) != noErr)
        menuBar = 20;
    int16_t top = (int16_t)(menuBar + 30), left = 20;
    if (where) {
        left = (int16_t)(where->h - kWidth / 2 > 20 ? where->h - kWidth / 2 : 20);
        if (where->v - kHeight / 2 > top)
            top = (int16_t)(where->v - kHeight / 2);
    }
    Rect bounds = {top, left, (int16_t)(top + kHeight), (int16_t)(left + kWidth)};
    const ButtonTitles &defaults = TitlesFor(TeloGetLangue());
    const char *none = noneTitle ? (noneTitle[0] ? noneTitle : defaults.none) : nullptr;
    Handle items = BuildItems(okTitle && okTitle[0] ? okTitle : defaults.ok,
                              cancelTitle && cancelTitle[0] ? cancelTitle : defaults.cancel, none);
    if (!items)
        return kPickCancel;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    DialogPtr d = NewCDialog(nullptr, &bounds, title && title[0] ? title : kDefaultTitle, false, 4,
                             (WindowPtr)(intptr_t)-1, true, 0, items);
    if (!d) {
        _SetPort(saved);
        return kPickCancel;
    }
    // A modal window, opaque whatever the theme's translucency.
    SetWindowClass(GetDialogWindow(d), kModalWindowClass);
    GetDialogWindow(d)->transparency = 0;
    for (int16_t item = kPickerModeItem; item <= kPickerSwatchItem; item++) {
        Rect r = ItemRect(d, item);
        SetDItem(d, item, userItem, (Handle)TeloDrawPickerItem, &r);
    }
    SetDialogDefaultItem(d, kPickerOKItem);
    SetDialogCancelItem(d, kPickerCancelItem);
    TeloUpdatePickerFields(d, false);
    // The bar's menus are disabled while the picker is up.
    telo_PreserveEtatMenu(GetDialogWindow(d));
    _DrawMenuBar();
    _ShowWindow(GetDialogWindow(d));
    SelectWindow(GetDialogWindow(d));
    _SetPort(GetDialogPort(d));
    DrawDialog(d);
    InitCursor();

    int16_t hit = 0;
    for (;;) {
        ModalDialog(TeloPickColorFilter, &hit);
        if (hit == kPickerOKItem || hit == kPickerCancelItem || (none && hit == kPickerNoneItem))
            break;
        if (IsEditItem(hit)) {
            ControlHandle c = nullptr;
            char text[kDialogTextBufferSize];
            if (GetDialogItemAsControl(d, hit, &c) == noErr && c) {
                GetITextUTF((Handle)c, text);
                // Only a changed text is a typed value: moving the focus
                // must not round the colour to the field's whole number.
                if (strcmp(text, S.shown[hit]) != 0) {
                    snprintf(S.shown[hit], sizeof S.shown[hit], "%s", text);
                    S.editing = hit;
                    if (TeloPickerTypedValue(hit, text))
                        TeloUpdatePickerFields(d, true);
                }
            }
            continue;
        }
        S.editing = 0;
        // Where the press was, not where the mouse is now.
        Point p = S.click;
        _SetPort(GetDialogPort(d));
        GlobalToLocal(&p);
        switch (hit) {
        case kPickerModeItem:
            S.mode = (int16_t)((S.mode + 1) % 3);
            Redraw(d, kPickerModeItem, true);
            TeloUpdatePickerFields(d, true);
            break;
        case kPickerFieldItem:
        case kPickerSliderItem:
            Track(d, hit);
            break;
        case kPickerPaletteItem:
            ClickPalette(d, p);
            break;
        case kPickerGridItem:
            ClickGrid(d, p);
            break;
        default:
            break;
        }
    }
    int16_t result = hit == kPickerOKItem ? kPickOK : hit == kPickerNoneItem ? kPickNone : kPickCancel;
    if (result != kPickCancel) {
        RGBColor chosen = CurrentRGB();
        if (colour)
            *colour = chosen;
        Remember(chosen);
        SavePrefs();
    }
    telo_RestaureEtatMenu(GetDialogWindow(d));
    DisposDialog(d);
    _SetPort(saved);
    return result;
}

} // extern "C"
