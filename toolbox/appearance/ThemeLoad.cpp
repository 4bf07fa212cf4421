// Theme folders into theme Collections. A theme's image sheet is a grid of
// cells told by marker pixels: the colour at (0, 1) marks, down column 0,
// the rows of cells (runs of it or of the second marker at (1, 1)), and
// along a column-marker row their columns. Each cell is cut into a piece
// (its key colour, the sheet's top-left pixel, transparent), a mask layer
// or a brush; pieces of the theme's colour family are recoloured towards
// the application's colour on the way. Main thread only.
#include "ThemeLoad.h"

#include "ConvertImage.h"
#include "CopyBits.h"
#include "Diagnostics.h"
#include "Folders.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PhysicalWindows.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "ThemeFile.h"
#include "ThemeState.h"
#include "WinterSysFiles.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// These four-character tags sort the items of the theme Collection, and an item is found again by
// tag and id together. Pieces, mask layers and box edges pack several numbers into one id, so the
// writers and readers of a tag have to agree on that packing.
const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
const CollectionTag kString = TELO_FOURCC('t', 'h', 's', 't');
const CollectionTag kTextColour = TELO_FOURCC('r', 'g', 'b', 'c');
const CollectionTag kPiece = TELO_FOURCC('t', 'i', 'c', 'o');
const CollectionTag kMask = TELO_FOURCC('t', 'i', 'c', 'l');
const CollectionTag kBoxEdge = TELO_FOURCC('t', 'b', 'e', 'd');
const CollectionTag kShape = TELO_FOURCC('t', 'w', 's', 'h');
const CollectionTag kBrush = TELO_FOURCC('t', 'b', 'r', 'h');
const CollectionTag kPicture = TELO_FOURCC('t', 'p', 'c', 't');
// These three label memory handles when they are allocated; they are not tags of Collection items.
const OSType kTagFile = TELO_FOURCC('A', 's', 'l', '1');
const OSType kTagPicture = TELO_FOURCC('A', 's', 'l', '2');
const OSType kTagPiece = TELO_FOURCC('A', 's', 'l', '3');

// Stands for no recolouring. No case in IsMember matches it, and TeloSetupThemeRecolouring falls
// back to it when the family or the colour cannot be read.
const int16_t kNoFamily = 33;
// One bit per channel, so that a rank in Recolouring can hold several channels at once: red and
// green both high is 1 | 2 = 3.
const int kRed = 1, kGreen = 2, kBlue = 4;
const size_t kPathBytes = 2048;

// The recolouring of the theme read last.
struct Recolouring {
    // Matches the 16-bit item it is read from, so a stored 65535 arrives as -1, the value IsMember
    // tests for.
    int16_t family = kNoFamily;
    bool on = false;
    // After a successful setup each channel sits in exactly one of the three masks, and high holds
    // at least one, because the largest component always ranks high.
    int high = 0, middle = 0, low = 0; // channel masks
    // A percentage applied by Scaled: half the largest 8-bit component of the application's
    // colour, so 200 gives 100 and 255 gives 128.
    int brightness = 0;
};
// Shared by everything that cuts pieces. TeloSetupThemeRecolouring must run before the cutting,
// since PieceFrom reads this state and takes no colour argument.
Recolouring gRecolour;

// Holds at most 255 characters and the terminator. TeloGetDefaultThemeName hands out this buffer
// itself, so a later TeloSetDefaultTheme changes what earlier callers see.
char gDefaultTheme[256] = "";
TeloThemeHookProc gHook = nullptr;

// The background picture converted last, kept for the same bytes.
Offscreen *gPicture = nullptr;
// Sum and size together identify the bytes from which the kept picture was converted.
uint32_t gPictureSum = 0;
// -1 means no converted picture; it cannot equal the size of an item, as sizes of zero or less are
// turned away before the comparison.
int32_t gPictureSize = -1;

// A sheet's pixels, blue, green, red, opacity, read once.
struct Sheet {
    // The pixels are w * h groups of four bytes, row after row with no padding, so pixel (x, y)
    // starts at (y * w + x) * 4.
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    // Packs blue, green and red into the low 24 bits and leaves opacity out, so marker and key
    // comparisons ignore it.
    uint32_t At(int x, int y) const
    {
        // A real colour has a zero top byte, so this value matches no marker, frame or key colour.
        // The searches can therefore look one pixel past an edge without a test of their own.
        if (x < 0 || y < 0 || x >= w || y >= h)
            return 0xFFFFFFFFu;
        const uint8_t *p = &px[((size_t)y * w + x) * 4];
        return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16;
    }
    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// Fills s with a private copy of the pixels, so the caller may close the Offscreen afterwards.
// Returns false for a null or empty one, and s must not be searched then.
bool LoadSheet(Offscreen *off, Sheet &s)
{
    if (!off)
        return false;
    s.w = TeloGetPortPhysicalWidth(off);
    s.h = TeloGetPortPhysicalHeight(off);
    if (s.w <= 0 || s.h <= 0)
        return false;
    s.px.resize((size_t)s.w * s.h * 4);
    OffscreenGetRawData(off, s.px.data());
    return true;
}

// The cell at run `row`, column `column` of a sheet in layout A (column 0
// runs of either marker).
bool FindCellA(const Sheet &s, int row, int column, uint32_t m, uint32_t n, Rect *cell)
{
    int markerRow = -1, count = 0, top = -1, bottom = -1;
    for (int y = 2; y < s.h;) {
        const uint32_t c = s.At(0, y);
        const uint32_t side = s.At(1, y);
        // The last hit at or above the wanted run becomes the ruler for columns, so a sheet can
        // change its column widths further down. Within a run only its first line is tested,
        // because the loop then jumps to the run's end.
        if (side == m || side == n)
            markerRow = y;
        if (c != m && c != n) {
            y++;
            continue;
        }
        int end = y + 1;
        // A run ends where the colour changes, even to the other marker. Two cells can thus touch
        // without a gap if their markers alternate.
        while (end < s.h && s.At(0, end) == c)
            end++;
        if (++count == row) {
            top = y;
            bottom = end;
            break;
        }
        y = end;
    }
    if (top < 0 || markerRow < 0)
        return false;
    count = 0;
    // Starts at 1 because column 0 carries the row markers, which would otherwise count as a cell.
    for (int x = 1; x < s.w;) {
        const uint32_t c = s.At(x, markerRow);
        if (c != m && c != n) {
            x++;
            continue;
        }
        int end = x + 1;
        while (end < s.w && s.At(end, markerRow) == c)
            end++;
        if (++count == column) {
            cell->top = (int16_t)top;
            cell->bottom = (int16_t)bottom;
            cell->left = (int16_t)x;
            cell->right = (int16_t)end;
            return true;
        }
        x = end;
    }
    return false;
}

// Layout B: cells between grid lines of the marker colour, trimmed by the
// frame colour when the sheet has one.
bool FindCellB(const Sheet &s, int row, int column, uint32_t m, bool hasFrame, uint32_t frame, Rect *cell)
{
    // Here a run of the marker is a grid line, and row r lies between line r and line r + 1.
    int markerRow = -1, count = 0, top = -1;
    for (int y = 1; y < s.h;) {
        if (s.At(0, y) != m) {
            y++;
            continue;
        }
        int end = y;
        while (end < s.h && s.At(0, end) == m) {
            // Unlike layout A, every line of a run is tested, and the last one whose second pixel
            // is also the marker becomes the ruler for columns.
            if (s.At(1, end) == m)
                markerRow = end;
            end++;
        }
        if (++count == row) {
            top = end - 1;
            break;
        }
        y = end;
    }
    if (top < 0 || markerRow < 0)
        return false;
    int bottom = top + 1;
    while (bottom < s.h && s.At(0, bottom) != m)
        bottom++;
    // A cell needs a closing grid line; the space after the last one is not a cell.
    if (bottom >= s.h)
        return false;
    const int b = bottom;
    if (hasFrame && s.At(0, b - 1) == frame)
        bottom--;
    if (hasFrame && s.At(0, b + 1) == frame)
        bottom++;
    count = 0;
    int left = -1;
    for (int x = 0; x < s.w;) {
        if (s.At(x, markerRow) != m) {
            x++;
            continue;
        }
        int end = x;
        while (end < s.w && s.At(end, markerRow) == m)
            end++;
        if (++count == column) {
            left = end - 1;
            break;
        }
        x = end;
    }
    if (left < 0)
        return false;
    int right = left + 1;
    while (right < s.w && s.At(right, markerRow) != m)
        right++;
    if (right >= s.w)
        return false;
    // The same adjustment as for the bottom, measured along the ruler line from the unadjusted
    // right edge.
    const int r = right;
    if (hasFrame && s.At(r - 1, markerRow) == frame)
        right--;
    if (hasFrame && s.At(r + 1, markerRow) == frame)
        right++;
    cell->top = (int16_t)top;
    cell->left = (int16_t)left;
    cell->bottom = (int16_t)bottom;
    cell->right = (int16_t)right;
    return true;
}

// Reads the sheet's legend from its top-left corner and picks the layout. Rows and columns count
// from 1. On success the cell lies inside the sheet, which lets PieceFrom and CopyFrom index the
// pixels directly.
bool FindCell(const Sheet &s, int row, int column, Rect *cell)
{
    if (row < 1 || column < 1 || s.w < 3 || s.h < 3)
        return false;
    const uint32_t m = s.At(0, 1), n = s.At(1, 1);
    const uint32_t frame = s.At(1, 0);
    // The sheet has a frame colour only if pixel (1, 0) differs from its right neighbour (2, 0).
    const bool hasFrame = s.At(2, 0) != frame;
    // The marker at (0, 1) repeated directly below it selects layout B; a single marker pixel
    // there selects layout A.
    if (s.At(0, 2) != m)
        return FindCellA(s, row, column, m, n, cell);
    return FindCellB(s, row, column, m, hasFrame, frame, cell);
}

// A located, non-empty cell cut to limit x limit from its top-left.
bool CutCell(const Sheet &s, int row, int column, int limit, Rect *cell)
{
    if (!FindCell(s, row, column, cell) || cell->bottom <= cell->top || cell->right <= cell->left)
        return false;
    if (cell->right - cell->left > limit)
        cell->right = (int16_t)(cell->left + limit);
    if (cell->bottom - cell->top > limit)
        cell->bottom = (int16_t)(cell->top + limit);
    return true;
}

// Decides by comparing channels, with a margin of 4 for one channel to lead and 19 for two to
// count as equal. In the two-channel families only one of the pair is compared with the third: for
// 273, green 100, blue 82 and red 90 passes, as 100 - 82 is 18 and 100 exceeds 94. An unknown
// family has no members.
bool IsMember(int16_t family, int b, int g, int r)
{
    switch (family) {
    case 409:
        return b > g + 4 && b > r + 4;
    case 341:
        return g > b + 4 && g > r + 4;
    case 205:
        return r > b + 4 && r > g + 4;
    case 273:
        return std::abs(g - b) <= 19 && g > r + 4;
    case 137:
        return std::abs(b - r) <= 19 && b > g + 4;
    case 69:
        return std::abs(r - g) <= 19 && g > b + 4;
    case -1: // 65535 as an i16
        return std::abs(b - r) <= 19 && std::abs(b - g) <= 19;
    default:
        return false;
    }
}

// Brightness can reach 128 percent, so the result is capped: 255 gives 326 and is cut to 255.
// There is no lower bound, so callers pass values of zero or more.
int Scaled(double v)
{
    const long x = std::lround(v * gRecolour.brightness * 0.01);
    return x > 255 ? 255 : (int)x;
}

// Recolours one member pixel (bytes b, g, r) in place.
void Recolour(uint8_t *p)
{
    // The new channels are dealt out by rank, not by hue. For an application colour of red 200,
    // green 100, blue 50 the brightness is 100, and a pixel of blue 150, green 80, red 60 becomes
    // red 150, green 80, blue 60.
    const int b = p[0], g = p[1], r = p[2];
    int mx = std::max(b, std::max(g, r)), mn = std::min(b, std::min(g, r));
    const int sum = b + g + r;
    int mid = sum - mx - mn;
    // A grey pixel has no ranks to deal out, so a middle of half its value and a low of zero are
    // made up; otherwise it would stay grey under a coloured target.
    if (mx == mn) {
        mid = mx / 2;
        mn = 0;
    }
    int hi = mx, lo = mn;
    if (gRecolour.low) {
        if (!gRecolour.middle) {
            const bool oneLow = gRecolour.low == kRed || gRecolour.low == kGreen || gRecolour.low == kBlue;
            // With no middle channel, the pixel's three values must serve two ranks. One low
            // channel means two high ones, so the low is what remains of the sum after twice the
            // maximum: 200, 180, 60 gives 440 - 400 = 40. Two low channels share the average of
            // the two smaller values.
            lo = oneLow ? sum - 2 * mx : (sum - mx) / 2;
        }
    } else if (gRecolour.middle) {
        mid = std::max(mid, mn);
    } else {
        // All three channels rank high, so the target is grey and the pixel becomes its own
        // average, scaled.
        hi = sum / 3;
    }
    // The subtraction above can go below zero: 200, 100, 50 gives 350 - 400 = -50, which would
    // wrap when stored as a byte.
    lo = std::min(255, std::max(0, lo));
    const int h = Scaled(hi), m = Scaled(mid), l = Scaled(lo);
    // In the pixel's byte order, blue first, so that index i selects both the byte and its mask
    // bit.
    const int masks[3] = {kBlue, kGreen, kRed};
    for (int i = 0; i < 3; i++) {
        if (gRecolour.high & masks[i])
            p[i] = (uint8_t)h;
        if (gRecolour.middle & masks[i])
            p[i] = (uint8_t)m;
        if (gRecolour.low & masks[i])
            p[i] = (uint8_t)l;
    }
}

// A new record for a located cell cut to limit: its header (width and
// height first) and pixelBytes per pixel after it; null when the cell is
// missing or empty.
Handle NewCellRecord(const Sheet &s, int row, int column, int limit, int header, int pixelBytes, Rect *cell)
{
    if (!CutCell(s, row, column, limit, cell))
        return nullptr;
    const int w = cell->right - cell->left, h = cell->bottom - cell->top;
    // The record has to start out cleared: PieceFrom skips transparent pixels and leaves their
    // zero bytes as the mask value for clear.
    Handle out = NewHandleMemClear(header + w * h * pixelBytes, kTagPiece);
    if (!out)
        return nullptr;
    const int16_t size[2] = {(int16_t)w, (int16_t)h};
    memcpy(*out, size, sizeof size);
    return out;
}

// The record holds the header, then w * h colour pixels, then w * h mask pixels, four bytes each.
// The caller owns the handle.
Handle PieceFrom(const Sheet &s, int row, int column)
{
    Rect c;
    Handle out = NewCellRecord(s, row, column, kThemePieceMax, kAppearanceCicnHeader, 8, &c);
    if (!out)
        return nullptr;
    const int w = c.right - c.left, h = c.bottom - c.top;
    AppearanceCicn *piece = (AppearanceCicn *)*out;
    // Assumed opaque until one key pixel turns up.
    piece->opaque = 1;
    const uint32_t key = s.At(0, 0);
    uint8_t *colour = (uint8_t *)*out + kAppearanceCicnHeader;
    uint8_t *mask = colour + w * h * 4;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int sx = c.left + x, sy = c.top + y;
            uint8_t *d = colour + (y * w + x) * 4;
            uint8_t *k = mask + (y * w + x) * 4;
            // The key is compared with the sheet's own colour, before any recolouring, so a
            // recoloured pixel that happens to match the key stays visible.
            if (s.At(sx, sy) == key) {
                piece->opaque = 0;
                continue;
            }
            const uint8_t *p = &s.px[((size_t)sy * s.w + sx) * 4];
            d[0] = p[0];
            d[1] = p[1];
            d[2] = p[2];
            // Works on the copy in the record; the sheet keeps its original colours for other
            // cells.
            if (gRecolour.on && IsMember(gRecolour.family, p[0], p[1], p[2]))
                Recolour(d);
            k[0] = k[1] = k[2] = 255;
        }
    return out;
}

// A mask layer or a brush: the cell's pixels copied, inverted or not.
Handle CopyFrom(const Sheet &s, int row, int column, int limit, bool invert)
{
    Rect c;
    Handle out = NewCellRecord(s, row, column, limit, kAppearanceMaskHeader, 4, &c);
    if (!out)
        return nullptr;
    const int w = c.right - c.left, h = c.bottom - c.top;
    uint8_t *d = (uint8_t *)*out + kAppearanceMaskHeader;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++, d += 4) {
            const uint8_t *p = &s.px[((size_t)(c.top + y) * s.w + c.left + x) * 4];
            // Key pixels get no special treatment here and nothing is recoloured, so masks and
            // brushes keep the sheet's values apart from the inversion.
            for (int i = 0; i < 3; i++)
                d[i] = invert ? (uint8_t)(255 - p[i]) : p[i];
        }
    return out;
}

// Stores a record handle as an item and frees it.
void Store(Collection theme, CollectionTag tag, int32_t id, Handle h)
{
    // A cell that was not found arrives as null and simply leaves no item, so a sheet with fewer
    // rows still yields the pieces it has.
    if (!h)
        return;
    AddCollectionItem(theme, tag, id, (int32_t)GetHandleSize(h), *h);
    DisposeHandle(h);
}

// The pieces of one box element in one state, as read back from the theme.
struct PieceView {
    std::vector<uint8_t> bytes;
    int w = 0, h = 0;
    // Asks for the size first, then for the bytes. Clear and ClearRun may be used only after this
    // returned true, since the last check ensures that both pixel planes are present.
    bool Load(Collection theme, int32_t id)
    {
        int32_t size = 0;
        if (GetCollectionItem(theme, kBoxEdge, id, &size, nullptr) != noErr || size < kAppearanceCicnHeader)
            return false;
        bytes.resize(size);
        GetCollectionItem(theme, kBoxEdge, id, &size, bytes.data());
        int16_t v[2];
        memcpy(v, bytes.data(), 4);
        w = v[0];
        h = v[1];
        return size >= kAppearanceCicnHeader + w * h * 8;
    }
    // The mask plane follows w * h colour pixels, hence the extra w * h in the index; a zero first
    // byte means transparent.
    bool Clear(int x, int y) const { return bytes[kAppearanceCicnHeader + (w * h + y * w + x) * 4] == 0; }
};

// Transparent pixels from one end of a line of a piece.
int ClearRun(const PieceView &p, int x, int y, int dx, int dy)
{
    int n = 0;
    while (x >= 0 && y >= 0 && x < p.w && y < p.h && p.Clear(x, y)) {
        n++;
        x += dx;
        y += dy;
    }
    return n;
}

// Derives margins, corner rounding and shadow from the mask planes of the stored edge pieces, so
// they must be in the theme first. A missing piece leaves its value at zero.
void MeasureShape(Collection theme, int16_t element, int16_t state)
{
    ThemeWindowShape shape;
    memset(&shape, 0, sizeof shape);
    PieceView p;
    // A margin is the piece's thickness less the clear pixels on its inner side, taken at the
    // middle of the edge. A top piece 20 high with 5 clear lines at its bottom gives 15.
    if (p.Load(theme, GetThemeBoxEdgeID(element, kThemeBoxTop, state)))
        shape.top = (int16_t)(p.h - ClearRun(p, p.w / 2, p.h - 1, 0, -1));
    if (p.Load(theme, GetThemeBoxEdgeID(element, kThemeBoxBottom, state)))
        shape.bottom = (int16_t)(p.h - ClearRun(p, p.w / 2, 0, 0, 1));
    if (p.Load(theme, GetThemeBoxEdgeID(element, kThemeBoxLeft, state)))
        shape.left = (int16_t)(p.w - ClearRun(p, p.w - 1, p.h / 2, -1, 0));
    if (p.Load(theme, GetThemeBoxEdgeID(element, kThemeBoxRight, state)))
        shape.right = (int16_t)(p.w - ClearRun(p, 0, p.h / 2, 1, 0));
    int t = 0;
    if (p.Load(theme, GetThemeBoxEdgeID(element, kThemeBoxTopLeft, state)))
        t = 2 * ClearRun(p, 0, 0, 1, 0);
    if (element == 9) {
        shape.roundTopLeft = shape.roundBottomLeft = (int16_t)t;
        // For element 9 the shadow is read from the difference between bottom and top; the other
        // elements use right minus left. The same figure serves both directions.
        shape.shadowH = shape.shadowV = (int16_t)(shape.bottom - shape.top);
        if (p.Load(theme, GetThemeBoxEdgeID(element, kThemeBoxTopRight, state))) {
            const int u = ClearRun(p, p.w - 1, 0, -1, 0);
            // The clear run at a corner on the shadow's side includes the shadow's offset, which
            // is taken off first. A run of 8 with a shadow of 3 leaves 8 - 3 - 1 = 4, so the
            // rounding is 8; a result of zero or less leaves it at zero.
            if (u - shape.shadowH - 1 > 0)
                shape.roundTopRight = shape.roundBottomRight = (int16_t)(2 * (u - shape.shadowH - 1));
        }
    } else {
        shape.roundTopLeft = shape.roundTopRight = (int16_t)t;
        shape.shadowH = shape.shadowV = (int16_t)(shape.right - shape.left);
        if (p.Load(theme, GetThemeBoxEdgeID(element, kThemeBoxBottomLeft, state))) {
            const int u = ClearRun(p, 0, p.h - 1, 0, -1);
            if (u - shape.shadowH - 1 > 0)
                shape.roundBottomLeft = shape.roundBottomRight = (int16_t)(2 * (u - shape.shadowH - 1));
        }
    }
    // Takes the shadow out of the thicker side. Left 4 and right 7 give a shadow of 3 and right
    // becomes 4; left 6 and right 4 give -2 and left becomes 4.
    if (shape.shadowH < 1)
        shape.left = (int16_t)(shape.left + shape.shadowH);
    else
        shape.right = (int16_t)(shape.right - shape.shadowH);
    if (shape.shadowV < 1)
        shape.top = (int16_t)(shape.top + shape.shadowV);
    else
        shape.bottom = (int16_t)(shape.bottom - shape.shadowV);
    // The first 8 bytes of a shape already in the theme win over the measured ones. The item is
    // kept per element, not per state, so when a box is cut in two states the second measurement
    // also keeps the first 8 bytes of the first.
    uint8_t old[sizeof shape];
    int32_t size = sizeof old;
    if (GetCollectionItem(theme, kShape, element, &size, old) == noErr && size >= 8)
        memcpy(&shape, old, 8);
    AddCollectionItem(theme, kShape, element, sizeof shape, &shape);
}

// A name from the command file that must stay inside the theme folder.
bool SafeName(const char *name)
{
    // Refuses an empty name, a name with a slash and two dots in a row anywhere, so "a..b" is
    // turned down as well.
    return name[0] && !strchr(name, '/') && !strstr(name, "..");
}

// The bytes of a file named by the theme item 'thst' id, inside its folder.
Handle ReadThemeFile(Collection theme, const char *themeName, int32_t id)
{
    char name[256];
    // One byte is held back for the terminator, which the item itself need not contain.
    int32_t size = sizeof name - 1;
    if (GetCollectionItem(theme, kString, id, &size, name) != noErr)
        return nullptr;
    // Limits the index in case the reported size is larger than the buffer.
    name[size < (int32_t)sizeof name ? size : (int32_t)sizeof name - 1] = 0;
    if (!SafeName(name)) {
        TeloErreur("Theme : %s\n Error : the file name [%s] leaves the theme folder", themeName, name);
        return nullptr;
    }
    char path[kPathBytes];
    // Relative to the current folder, so the folder that contains the themes must be current, as
    // SetThemeDir leaves it.
    snprintf(path, sizeof path, "./%s/%s", themeName, name);
    return TeloReadPictureFile(path);
}

// The sum wraps at 32 bits and then loses its top bit. It only has to tell one background picture
// from the next, together with the size.
uint32_t ByteSum(const uint8_t *p, int32_t n)
{
    uint32_t sum = 0;
    for (int32_t i = 0; i < n; i++)
        sum += p[i];
    return sum & 0x7FFFFFFFu;
}

// The id keeps the state in its low byte: element 33 in state 2 is stored as 33 * 256 + 2 = 8450.
void PieceAt(const Sheet &s, Collection theme, int row, int column, int16_t element, int16_t state)
{
    Store(theme, kPiece, (element << 8) + state, PieceFrom(s, row, column));
}

// The cutting steps below work on a sheet read once: a theme's sheet is
// cut into some sixty elements and boxes, and reading its pixels again for
// each one copied the whole sheet every time.
void ElementFrom(const Sheet &s, Collection theme, int16_t row, int16_t element, const int16_t *states,
                 int16_t count)
{
    // Column k + 1 holds states[k], and the two mask layers follow. For the states 3, 0, 1, 4
    // state 0 is in column 2, the inverted layer in column 5 and the plain one in column 6.
    for (int k = 0; k < count; k++)
        PieceAt(s, theme, row, k + 1, element, states[k]);
    Store(theme, kMask, (element << 8) + 0, CopyFrom(s, row, count + 1, kThemePieceMax, true));
    Store(theme, kMask, (element << 8) + 1, CopyFrom(s, row, count + 2, kThemePieceMax, false));
}

void ElementRow(const Sheet &s, Collection theme, int16_t row, int16_t element, std::initializer_list<int16_t> st)
{
    ElementFrom(s, theme, row, element, st.begin(), (int16_t)st.size());
}

// Cuts a block of three by three cells whose top-left cell is at row, column. Without the centre
// that cell is still counted in the grid but not stored.
void BoxFrom(const Sheet &s, Collection theme, int16_t row, int16_t column, int16_t boxElement, int16_t state,
             Boolean withCentre)
{
    static const int kEdges[3][3] = {{kThemeBoxTopLeft, kThemeBoxTop, kThemeBoxTopRight},
                                     {kThemeBoxLeft, kThemeBoxCentre, kThemeBoxRight},
                                     {kThemeBoxBottomLeft, kThemeBoxBottom, kThemeBoxBottomRight}};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            if (kEdges[r][c] == kThemeBoxCentre && !withCentre)
                continue;
            Store(theme, kBoxEdge, GetThemeBoxEdgeID(boxElement, kEdges[r][c], state),
                  PieceFrom(s, row + r, column + c));
        }
    // Reads the edges back from the theme, so it has to follow the loop that stores them.
    MeasureShape(theme, boxElement, state);
}

// Layer 0 is the inverted block at column, layer 1 the plain block three columns further right.
// The layer takes the place of the state in the id.
void BoxMasksFrom(const Sheet &s, Collection theme, int16_t row, int16_t column, int16_t boxElement)
{
    static const int kEdges[3][3] = {{kThemeBoxTopLeft, kThemeBoxTop, kThemeBoxTopRight},
                                     {kThemeBoxLeft, kThemeBoxCentre, kThemeBoxRight},
                                     {kThemeBoxBottomLeft, kThemeBoxBottom, kThemeBoxBottomRight}};
    for (int layer = 0; layer < 2; layer++)
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++)
                Store(theme, kMask, GetThemeBoxEdgeID(boxElement, kEdges[r][c], layer),
                      CopyFrom(s, row + r, column + layer * 3 + c, kThemePieceMax, layer == 0));
}

} // namespace

extern "C" {

// With all bits set the pattern paints only the foreground colour; the background colour shows
// once a pattern with clear bits is put here.
Pattern deskPat = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
RGBColor deskForeC = {0x5A5A, 0x6E6E, 0x8282};
RGBColor deskBackC = {0xFFFF, 0xFFFF, 0xFFFF};

// Changes the current folder of the whole process and leaves it changed, so a caller that needs
// the old one must save it first, as ReadTheme does.
Boolean SetThemeDir(void)
{
    const OSType prefs = TELO_FOURCC('p', 'r', 'e', 'f');
    int16_t volume = 0;
    int32_t folder = 0;
    if (FindFolder(kUserDomain, prefs, true, &volume, &folder) != noErr &&
        FindFolder(kOnSystemDisk, prefs, true, &volume, &folder) != noErr)
        return false;
    char path[kPathBytes];
    if (!TeloGetNomChemin(folder, path) || TeloSetCurrentDir(path) != 0)
        printf("SetThemeDir: Can't set preference path\n");
    if (TeloSetCurrentDir("Themes") == 0)
        return true;
    // Reached when the folder could not be entered, normally on first use; the second attempt
    // decides the result, so a failed creation is reported as false.
    SystemDependant_mkdir("Themes");
    return TeloSetCurrentDir("Themes") == 0;
}

// A null name is stored as an empty one, and a name over 255 characters is cut. A null hook
// removes the previous one; TeloReadThemeHere calls the hook for the themes it reads.
const char *TeloSetDefaultTheme(const char *name, TeloThemeHookProc hook)
{
    snprintf(gDefaultTheme, sizeof gDefaultTheme, "%s", name ? name : "");
    gHook = hook;
    return gDefaultTheme;
}

const char *TeloGetDefaultThemeName(void) { return gDefaultTheme; }

// Returns the whole file in a handle that the caller disposes of, or null when it cannot be
// opened, measured, allocated or read in full.
Handle TeloReadPictureFile(const char *path)
{
    FILE *f = path ? Telofopen(path, "rb") : nullptr;
    if (!f)
        return nullptr;
    Handle h = nullptr;
    long size = -1;
    if (fseek(f, 0, SEEK_END) == 0)
        size = ftell(f);
    if (size >= 0 && fseek(f, 0, SEEK_SET) == 0 && size < 0x7FFFFFFF) {
        // An empty file still gets a one-byte block, which is then shrunk to size 0. Callers can
        // thus tell an empty file from a failed read.
        h = NewHandleMem(size > 0 ? size : 1, kTagFile);
        if (h && size > 0 && fread(*h, 1, (size_t)size, f) != (size_t)size) {
            DisposeHandle(h);
            h = nullptr;
        }
        if (h)
            SetHandleSize(h, size);
    }
    fclose(f);
    return h;
}

// Edge and state each have eight bits, so both must stay below 256: element 1, edge 2, state 4
// gives 65536 + 512 + 4 = 66052.
int32_t GetThemeBoxEdgeID(int32_t boxElement, int32_t edge, int32_t state)
{
    return (boxElement << 16) + (edge << 8) + state;
}

void TeloSetupThemeRecolouring(Collection theme)
{
    // Resets first, so that each early return below leaves recolouring off and nothing remains of
    // the previous theme.
    gRecolour = Recolouring();
    int16_t family = kNoFamily;
    int32_t size = 2;
    if (!theme || GetCollectionItem(theme, kValue, 1, &size, &family) != noErr || size < 2)
        family = kNoFamily;
    RGBColor colour = {0, 0, 0};
    size = sizeof colour;
    if (!theme || GetCollectionItem(theme, kTextColour, 0, &size, &colour) != noErr)
        family = kNoFamily;
    // Black counts as no colour set.
    if (family == kNoFamily || (!colour.red && !colour.green && !colour.blue))
        return;
    gRecolour.family = family;
    // Only the high bytes of the 16-bit components are used below. If all of them are zero the
    // brightness would be 0 and member pixels would turn black.
    if (colour.red <= 255 && colour.green <= 255 && colour.blue <= 255)
        return;
    gRecolour.on = true;
    const int c[3] = {colour.red >> 8, colour.green >> 8, colour.blue >> 8};
    const int bit[3] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; i++) {
        const int a = c[(i + 1) % 3], b = c[(i + 2) % 3];
        // A channel is high if neither other exceeds it by more than 4, low if both do, and middle
        // otherwise. Red 200, green 100, blue 50 rank high, middle and low; with green 198 both
        // red and green are high.
        const bool high = a <= c[i] + 4 && b <= c[i] + 4;
        const bool low = !high && a > c[i] + 4 && b > c[i] + 4;
        (high ? gRecolour.high : low ? gRecolour.low : gRecolour.middle) |= bit[i];
    }
    gRecolour.brightness = (int)std::lround(std::max(c[0], std::max(c[1], c[2])) * 0.5);
}

// Gives the cell at its full size, without the limits that cutting applies.
Boolean FindThemeSheetCell(Offscreen *sheet, int16_t row, int16_t column, Rect *cell)
{
    Sheet s;
    return cell && LoadSheet(sheet, s) && FindCell(s, row, column, cell);
}

// Recolours with the state of the last TeloSetupThemeRecolouring call. Like the other Extract
// functions it copies the whole sheet on each call, so cutting many cells is cheaper through
// ExtractThemeSheet.
Handle ExtractThemePiece(Offscreen *sheet, int16_t row, int16_t column)
{
    Sheet s;
    return LoadSheet(sheet, s) ? PieceFrom(s, row, column) : nullptr;
}

Handle ExtractThemeMask(Offscreen *sheet, int16_t row, int16_t column)
{
    Sheet s;
    return LoadSheet(sheet, s) ? CopyFrom(s, row, column, kThemePieceMax, true) : nullptr;
}

Handle ExtractThemeMaskPlain(Offscreen *sheet, int16_t row, int16_t column)
{
    Sheet s;
    return LoadSheet(sheet, s) ? CopyFrom(s, row, column, kThemePieceMax, false) : nullptr;
}

// A brush is the first cell of its row, cut to the brush limit instead of the piece limit.
Handle ExtractThemeBrush(Offscreen *sheet, int16_t row)
{
    Sheet s;
    return LoadSheet(sheet, s) ? CopyFrom(s, row, 1, kThemeBrushMax, false) : nullptr;
}

void ExtractThemeElement(Offscreen *sheet, Collection theme, int16_t row, int16_t element, const int16_t *states,
                         int16_t count)
{
    Sheet s;
    if (!theme || !LoadSheet(sheet, s))
        return;
    ElementFrom(s, theme, row, element, states, count);
}

void ExtractThemeBox(Offscreen *sheet, Collection theme, int16_t row, int16_t column, int16_t boxElement,
                     int16_t state, Boolean withCentre)
{
    Sheet s;
    if (!theme || !LoadSheet(sheet, s))
        return;
    BoxFrom(s, theme, row, column, boxElement, state, withCentre);
}

void ExtractThemeBoxMasks(Offscreen *sheet, Collection theme, int16_t row, int16_t column, int16_t boxElement)
{
    Sheet s;
    if (!theme || !LoadSheet(sheet, s))
        return;
    BoxMasksFrom(s, theme, row, column, boxElement);
}

// The fixed map from sheet rows to element numbers and states; moving a row here changes which
// picture an element gets. Masks of elements and of boxes share one tag without clashing, because
// element ids stay below 48 * 256 while box ids start at 1000 * 65536.
void ExtractThemeSheet(Offscreen *sheet, Collection theme)
{
    Sheet s;
    if (!theme || !LoadSheet(sheet, s))
        return;
    for (int16_t i = 0; i < 5; i++)
        ElementRow(s, theme, (int16_t)(1 + i), (int16_t)(33 + i), {0, 1, 2, 4});
    ElementRow(s, theme, 6, 39, {3, 0, 1, 4});
    ElementRow(s, theme, 7, 40, {1});
    static const int16_t kRow8[] = {31, 29, 28, 30};
    for (int16_t i = 0; i < 4; i++)
        ElementRow(s, theme, (int16_t)(8 + i), kRow8[i], {0, 1, 2, 4});
    // Rows cut with PieceAt alone carry no mask cells, so these elements get no mask layers.
    PieceAt(s, theme, 12, 1, 26, 1);
    PieceAt(s, theme, 12, 2, 27, 1);
    for (int16_t i = 0; i < 4; i++)
        ElementRow(s, theme, (int16_t)(13 + i), i, {0, 1, 2, 4});
    static const int16_t kStates[] = {0, 1, 2, 4};
    // Here the states run down the rows and the elements across the columns, the reverse of
    // ElementRow: row 18, column 3 is element 10 in state 1.
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            PieceAt(s, theme, 17 + r, c + 1, (int16_t)(8 + c), kStates[r]);
            PieceAt(s, theme, 24 + r, c + 1, (int16_t)(4 + c), kStates[r]);
        }
    for (int i = 0; i < 3; i++) {
        PieceAt(s, theme, 21 + i, 1, (int16_t)(15 + i), 0);
        PieceAt(s, theme, 21 + i, 2, (int16_t)(15 + i), 1);
        PieceAt(s, theme, 28, 1 + i, (int16_t)(12 + i), 0);
        PieceAt(s, theme, 28, 4 + i, (int16_t)(12 + i), 1);
        PieceAt(s, theme, 30 + i, 1, (int16_t)(23 + i), 1);
        PieceAt(s, theme, 34, 1 + i, (int16_t)(19 + i), 1);
    }
    for (int c = 0; c < 4; c++) {
        PieceAt(s, theme, 29, c + 1, 22, kStates[c]);
        PieceAt(s, theme, 33, c + 1, 18, kStates[c]);
    }
    // Each type takes three sheet rows, with state 0 in columns 1 to 3 and state 1 in columns 4 to
    // 6. Type 9, which MeasureShape treats apart, is at rows 62 to 64.
    for (int16_t type = 0; type < 10; type++) {
        BoxFrom(s, theme, (int16_t)(35 + 3 * type), 1, type, 0, false);
        BoxFrom(s, theme, (int16_t)(35 + 3 * type), 4, type, 1, false);
    }
    for (int16_t i = 0; i < 2; i++) {
        const int16_t row = (int16_t)(65 + 3 * i);
        BoxFrom(s, theme, row, 1, (int16_t)(1000 + i), 0, false);
        BoxFrom(s, theme, row, 4, (int16_t)(1000 + i), 1, false);
        BoxMasksFrom(s, theme, row, 7, (int16_t)(1000 + i));
        const int16_t row2 = (int16_t)(71 + 3 * i);
        BoxFrom(s, theme, row2, 1, (int16_t)(1002 + i), 1, false);
        BoxMasksFrom(s, theme, row2, 4, (int16_t)(1002 + i));
    }
    // This box stacks its states downwards, three rows each, filling rows 77 to 91; its masks
    // begin at row 92.
    static const int16_t kButtonStates[] = {0, 1, 2, 4, 5};
    for (int i = 0; i < 5; i++)
        BoxFrom(s, theme, (int16_t)(77 + 3 * i), 1, 1004, kButtonStates[i], true);
    BoxMasksFrom(s, theme, 92, 1, 1004);
    // Here the states lie side by side, three columns each, so four states fill columns 1 to 12
    // and the masks start at 13.
    for (int i = 0; i < 4; i++)
        BoxFrom(s, theme, 95, (int16_t)(1 + 3 * i), 1005, kStates[i], true);
    BoxMasksFrom(s, theme, 95, 13, 1005);
    ElementRow(s, theme, 98, 38, {0, 1, 2, 4});
    static const int16_t kBevelStates[] = {0, 1, 2, 4, 6};
    for (int i = 0; i < 5; i++)
        BoxFrom(s, theme, 99, (int16_t)(1 + 3 * i), 1007, kBevelStates[i], true);
    BoxMasksFrom(s, theme, 99, 16, 1007);
    for (int16_t i = 0; i < 2; i++) {
        const int16_t row = (int16_t)(102 + 3 * i);
        BoxFrom(s, theme, row, 1, (int16_t)(1009 + i), 0, true);
        BoxFrom(s, theme, row, 4, (int16_t)(1009 + i), 1, true);
        BoxMasksFrom(s, theme, row, 7, (int16_t)(1009 + i));
    }
    static const int16_t kBrushes[] = {1, 3, 7, 15, 103};
    for (int i = 0; i < 5; i++)
        Store(theme, kBrush, kBrushes[i], CopyFrom(s, 108 + i, 1, kThemeBrushMax, false));
    for (int row = 113; row <= 114; row++)
        for (int i = 0; i < 3; i++) {
            // Both rows hold three elements: pieces in columns 1 to 3, inverted masks in 4 to 6
            // and plain masks in 7 to 9.
            const int16_t element = (int16_t)((row == 113 ? 41 : 44) + i);
            PieceAt(s, theme, row, 1 + i, element, 1);
            Store(theme, kMask, (element << 8) + 0, CopyFrom(s, row, 4 + i, kThemePieceMax, true));
            Store(theme, kMask, (element << 8) + 1, CopyFrom(s, row, 7 + i, kThemePieceMax, false));
        }
    PieceAt(s, theme, 115, 1, 47, 1);
}

// Reads the theme from the current folder. The caller owns the Collection; null means that there
// was no name, no memory or a command file that could not be read in full.
Collection TeloReadThemeHere(const char *name, Boolean withImages)
{
    if (!name || !name[0])
        return nullptr;
    Collection theme = NewCollection();
    if (!theme)
        return nullptr;
    if (!ReadThemeConfigFile(name, theme)) {
        DisposeCollection(theme);
        return nullptr;
    }
    // Runs after the command file and before any image work, so changes the hook makes to the
    // colour or the file names take effect below.
    if (gHook)
        gHook(theme);
    if (!withImages)
        return theme;
    // Must precede the cutting, because the pieces are recoloured as they are cut and are not
    // touched again.
    TeloSetupThemeRecolouring(theme);
    if (Handle bytes = ReadThemeFile(theme, name, 0)) {
        Offscreen *sheet = TeloConvertImageToOffscreen(bytes);
        if (sheet) {
            ExtractThemeSheet(sheet, theme);
            TeloClosePortOffscreen(sheet);
        } else {
            // A broken or absent sheet does not fail the theme; it is returned with the items of
            // its command file.
            TeloErreur("Theme : %s\n Error : its image sheet cannot be read", name);
        }
        DisposeHandle(bytes);
    }
    if (Handle bytes = ReadThemeFile(theme, name, 1)) {
        // The picture is stored as undecoded file bytes; TeloLoadBackgroundPicture converts them
        // when the desktop is painted.
        AddCollectionItem(theme, kPicture, 0, (int32_t)GetHandleSize(bytes), *bytes);
        DisposeHandle(bytes);
    }
    return theme;
}

// Wraps TeloReadThemeHere in a change of the current folder and goes back afterwards, whether or
// not the theme could be read.
Collection ReadTheme(const char *name, Boolean withImages)
{
    char saved[kPathBytes];
    const bool haveSaved = TeloGetCurrentDir(saved, sizeof saved) != nullptr;
    Collection theme = SetThemeDir() ? TeloReadThemeHere(name, withImages) : nullptr;
    if (haveSaved)
        TeloSetCurrentDir(saved);
    return theme;
}

Offscreen *TeloLoadBackgroundPicture(void)
{
    Collection theme = TeloCurrentTheme();
    int32_t size = 0;
    if (!theme || GetCollectionItem(theme, kPicture, 0, &size, nullptr) != noErr || size <= 0)
        return nullptr;
    Handle bytes = NewHandleMem(size, kTagPicture);
    if (!bytes)
        return nullptr;
    // The bytes are copied out on each call, even when the kept picture still fits, because the
    // comparison needs their sum.
    GetCollectionItem(theme, kPicture, 0, &size, *bytes);
    const uint32_t sum = ByteSum((const uint8_t *)*bytes, size);
    if (!gPicture || sum != gPictureSum || size != gPictureSize) {
        if (gPicture)
            TeloClosePortOffscreen(gPicture);
        gPicture = TeloConvertImageToOffscreen(bytes);
        gPictureSum = sum;
        gPictureSize = gPicture ? size : -1;
    }
    DisposeHandle(bytes);
    // The caller gets its own duplicate to close with TeloDisposeBackgroundPicture, while the
    // converted original stays for the next repaint.
    return gPicture ? OffscreenDuplicate(gPicture) : nullptr;
}

void TeloDisposeBackgroundPicture(Offscreen *picture)
{
    if (picture)
        TeloClosePortOffscreen(picture);
}

// Paints the theme's background picture stretched or tiled, or the desktop pattern when there is
// none. The port that was current is put back at the end.
void TeloPaintDesktop(GrafPort *port)
{
    if (!port)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(port);
    Offscreen *picture = TeloLoadBackgroundPicture();
    if (!picture) {
        RGBForeColor(&deskForeC);
        RGBBackColor(&deskBackC);
        PenMode(8); // pattern copy
        PenPat(&deskPat);
        PaintRect(&port->portRect);
        PenNormal();
    } else {
        const Rect src = picture->portRect;
        // Stays 0 when the theme has no such item, which means tiling.
        int16_t stretch = 0;
        int32_t size = 2;
        GetCollectionItem(TeloCurrentTheme(), kValue, 0, &size, &stretch);
        if (stretch == 1) {
            Rect dst = port->portRect;
            // Begins above the port by the height of the menu bar, so the picture is stretched
            // over that strip too and its top part falls outside the port.
            dst.top = (int16_t)(dst.top - MBarHeight);
            CopyBits(&picture->portBits, &port->portBits, &src, &dst, srcCopy, nullptr);
        } else {
            const int w = src.right - src.left, h = src.bottom - src.top;
            // The tests of w and h also keep the loops finite, as a zero step would not advance.
            // Tiles start at (0, 0) and the last ones may run past the edge: a picture 256 wide in
            // a port 800 wide is drawn at 0, 256, 512 and 768.
            for (int y = 0; w > 0 && h > 0 && y < port->portRect.bottom; y += h)
                for (int x = 0; x < port->portRect.right; x += w) {
                    Rect dst = {(int16_t)y, (int16_t)x, (int16_t)(y + h), (int16_t)(x + w)};
                    CopyBits(&picture->portBits, &port->portBits, &src, &dst, srcCopy, nullptr);
                }
        }
        TeloDisposeBackgroundPicture(picture);
    }
    _SetPort(saved);
}

void TeloDrawDesktopBackground(void)
{
    // Nothing is painted while the frame port has no first draw area.
    if (!TeloFrameGrafPort.drawArea[0])
        return;
    TeloPaintDesktop(&TeloFrameGrafPort);
}

// Ignores the region and repaints the whole desktop, provided the frame window exists.
void TeloRetraceDesktop(RgnHandle)
{
    if (TeloGetFrameWnd())
        TeloDrawDesktopBackground();
}

} // extern "C"
