// A box is all eight of its sides and corners from the theme or none: a
// theme lacking one piece of a state gets the built-in frame for the whole
// box, so that a half-drawn frame never shows. Corners follow the margins
// actually asked for (a window's border widens them) in proportion to the
// margins the pieces were cut for.
#include "SkinBox.h"

#include <cstring>
#include <vector>

#include "Appearance.h"
#include "Collections.h"
#include "ColorManager.h"
#include "Offscreen.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "SkinFrames.h"
#include "SkinTiles.h"
#include "ThemeLoad.h"
#include "ThemeState.h"

namespace {

// Box pieces come from the first tag and shade masks from the second; the last two give PushFace
// the space around its face.
const CollectionTag kBoxEdgeTag = TELO_FOURCC('t', 'b', 'e', 'd');
const CollectionTag kMaskTag = TELO_FOURCC('t', 'i', 'c', 'l');
const CollectionTag kShapeTag = TELO_FOURCC('t', 'w', 's', 'h');
const CollectionTag kRectTag = TELO_FOURCC('t', 'r', 'c', 't');

const uint16_t kMidGrey = 0xC000, kShadowGrey = 0x7000, kTitleGrey = 0xA000;
const RGBColor kTitleFrom = {0x0A00, 0x2400, 0x6A00}, kTitleTo = {0xA600, 0xCA00, 0xF000};
const uint32_t kAdornDefault = 1, kAdornUnderMouse = 0x40;
// Elements 0, 1 and 2 can have their margins widened when a border is asked for; higher ones
// ignore that request.
const int16_t kFirstWindowWithoutBorder = 3;
// The order must match the enum below: pieces are loaded by index through this table, and
// FromPieces and the shade pick them by TL to B.
const int16_t kEdges[8] = {kThemeBoxTopLeft, kThemeBoxTopRight, kThemeBoxBottomLeft, kThemeBoxBottomRight,
                           kThemeBoxTop,     kThemeBoxLeft,     kThemeBoxRight,      kThemeBoxBottom};
enum { TL, TR, BL, BR, T, L, RT, B };

// A theme item copied out, or empty when absent.
std::vector<uint8_t> Item(CollectionTag tag, int32_t id)
{
    // Asks for the size first, with no buffer, then copies. The second resize follows the size
    // reported by the copy. An absent item comes back empty, which the two Fits checks refuse.
    std::vector<uint8_t> out;
    Collection theme = TeloCurrentTheme();
    int32_t size = 0;
    if (!theme || GetCollectionItem(theme, tag, id, &size, nullptr) != noErr || size <= 0)
        return out;
    out.resize((size_t)size);
    GetCollectionItem(theme, tag, id, &size, out.data());
    out.resize((size_t)size);
    return out;
}

bool PieceFits(const std::vector<uint8_t> &b)
{
    if (b.size() < kAppearanceCicnHeader)
        return false;
    const AppearanceCicn *p = (const AppearanceCicn *)b.data();
    // The dimensions in the header are checked against the bytes really there, at 8 bytes a pixel:
    // a 10 by 4 piece needs the header plus 320. Without this a short item would be read past its
    // end.
    return p->width > 0 && p->height > 0 && b.size() >= kAppearanceCicnHeader + (size_t)p->width * p->height * 8;
}

bool MaskFits(const std::vector<uint8_t> &b)
{
    if (b.size() < kAppearanceMaskHeader)
        return false;
    const AppearanceMask *p = (const AppearanceMask *)b.data();
    // The same check for masks, at 4 bytes a pixel: 10 by 4 needs the header plus 160.
    return p->width > 0 && p->height > 0 && b.size() >= kAppearanceMaskHeader + (size_t)p->width * p->height * 4;
}

bool HasPiece(uint16_t element, int16_t edge, int32_t state)
{
    return PieceFits(Item(kBoxEdgeTag, GetThemeBoxEdgeID(element, edge, state)));
}

void Fore(uint16_t grey) { SetRGBForeGray(grey); }
void Line(int16_t h1, int16_t v1, int16_t h2, int16_t v2)
{
    _MoveTo(h1, v1);
    _LineTo(h2, v2);
}

void ShadowLines(Rect &r)
{
    // The grey shadow runs along the bottom and right edges, and the black frame sits on a
    // rectangle one pixel smaller. For 0 to 10, the shadow is on row and column 9 and the frame
    // covers 0 to 9. The caller's r stays shrunk afterwards.
    Fore(kShadowGrey);
    _MoveTo((int16_t)(r.left + 1), (int16_t)(r.bottom - 1));
    _LineTo((int16_t)(r.right - 1), (int16_t)(r.bottom - 1));
    _LineTo((int16_t)(r.right - 1), (int16_t)(r.top + 2));
    r.right = (int16_t)(r.right - 1);
    r.bottom = (int16_t)(r.bottom - 1);
    Fore(0);
    _FrameRect(&r);
}

void RaisedFrame(const Rect &r, const Rect &m)
{
    // The pen is as thick as the left margin, so one frame call paints the whole grey band
    // inwards. It must return to 1 before the edge lines.
    PenSize(m.left, m.left);
    Fore(kMidGrey);
    _FrameRect(&r);
    PenSize(1, 1);
    // One pixel inside, white runs along the top and left and grey along the bottom and right, as
    // if lit from the top left. Black then closes the outer bottom and right edges.
    Fore(0xFFFF);
    _MoveTo((int16_t)(r.right - 2), (int16_t)(r.top + 1));
    _LineTo((int16_t)(r.left + 1), (int16_t)(r.top + 1));
    _LineTo((int16_t)(r.left + 1), (int16_t)(r.bottom - 2));
    Fore(0x8000);
    _LineTo((int16_t)(r.right - 2), (int16_t)(r.bottom - 2));
    _LineTo((int16_t)(r.right - 2), (int16_t)(r.top + 2));
    Fore(0);
    _MoveTo(r.left, (int16_t)(r.bottom - 1));
    _LineTo((int16_t)(r.right - 1), (int16_t)(r.bottom - 1));
    _LineTo((int16_t)(r.right - 1), r.top);
}

// Blends from a at i = 0 towards b at i = n: halfway from 0 to 0x8000 is 0x4000. The products are
// 64-bit, so wide bars do not overflow. n must not be zero, which TitleGradient ensures by leaving
// on an empty bar.
uint16_t Mix(uint16_t a, uint16_t b, int32_t i, int32_t n) { return (uint16_t)(((int64_t)a * (n - i) + (int64_t)b * i) / n); }

// The title gradient in the top margin (one line per column) or, for the
// side bar, the left margin (one line per row).
void TitleGradient(const Rect &r, const Rect &m, bool side, uint32_t s)
{
    // The band keeps clear of the frame by the thickness of the plain border, which is the left
    // margin for a top title and the top margin for a side bar. With left 4 and top 22, the title
    // fills rows 4 to 21.
    const int16_t thickness = side ? m.top : m.left;
    Rect bar = r;
    InsetRect(&bar, thickness, thickness);
    if (side)
        bar.right = (int16_t)(r.left + m.left);
    else
        bar.bottom = (int16_t)(r.top + m.top);
    if (bar.right <= bar.left || bar.bottom <= bar.top)
        return;
    // State 1 blends between two blues. Other states have the same grey at both ends, so the band
    // comes out flat.
    const RGBColor a = s == 1 ? kTitleFrom : RGBColor{kTitleGrey, kTitleGrey, kTitleGrey};
    const RGBColor b = s == 1 ? kTitleTo : RGBColor{kTitleGrey, kTitleGrey, kTitleGrey};
    const int32_t n = side ? bar.bottom - bar.top : bar.right - bar.left;
    for (int32_t i = 0; i < n; i++) {
        const RGBColor c = {Mix(a.red, b.red, i, n), Mix(a.green, b.green, i, n), Mix(a.blue, b.blue, i, n)};
        RGBForeColor(&c);
        if (side)
            Line(bar.left, (int16_t)(bar.top + i), (int16_t)(bar.right - 1), (int16_t)(bar.top + i));
        else
            Line((int16_t)(bar.left + i), bar.top, (int16_t)(bar.left + i), (int16_t)(bar.bottom - 1));
    }
}

void Bevel(const Rect &r, uint16_t a, uint16_t b) { TeloFrameBevel(&r, a, a, a, b, b, b); }

void PushFace(const Rect &r, uint32_t s, uint32_t adornment)
{
    Rect p = {0, 0, 0, 0};
    // The theme may set how far the face lies inside r; without the item the distance is zero. The
    // bytes are copied into a struct, since the buffer is plain bytes.
    const std::vector<uint8_t> shape = Item(kShapeTag, 1004);
    if (shape.size() >= sizeof(ThemeWindowShape)) {
        ThemeWindowShape w;
        memcpy(&w, shape.data(), sizeof w);
        p = Rect{w.top, w.left, w.bottom, w.right};
    }
    // A default button pulls its face in further, by the theme's rectangle or one pixel a side, to
    // make room for the black ring drawn last along r. With no other inset, a box 20 high has its
    // face on rows 1 to 18 and the ring on rows 0 and 19. An inactive one gets neither.
    const bool isDefault = s != 0 && (adornment & kAdornDefault);
    if (isDefault) {
        const std::vector<uint8_t> extra = Item(kRectTag, 0);
        if (extra.size() >= sizeof(Rect)) {
            Rect e;
            memcpy(&e, extra.data(), sizeof e);
            p = Rect{(int16_t)(p.top + e.top), (int16_t)(p.left + e.left), (int16_t)(p.bottom + e.bottom),
                     (int16_t)(p.right + e.right)};
        } else {
            p = Rect{(int16_t)(p.top + 1), (int16_t)(p.left + 1), (int16_t)(p.bottom + 1), (int16_t)(p.right + 1)};
        }
    }
    Rect f = {(int16_t)(r.top + p.top), (int16_t)(r.left + p.left), (int16_t)(r.bottom - p.bottom),
              (int16_t)(r.right - p.right)};
    // A pressed face is darker, so that it shows held down.
    Fore(s == 2 ? kTitleGrey : kMidGrey);
    PaintRect(&f);
    // Two nested bevels give the depth. Pressed, the dark edges are at the top and left, so the
    // face looks sunken; otherwise the light is there and it looks raised.
    if (s == 2) {
        Bevel(f, 0, kMidGrey);
        InsetRect(&f, 1, 1);
        Bevel(f, 0x8000, 0xFFFF);
    } else if (s == 0) {
        // Inactive: the same bevel without its black edge.
        Bevel(f, kMidGrey, 0x8000);
        InsetRect(&f, 1, 1);
        Bevel(f, 0xF000, 0xA000);
    } else {
        Bevel(f, kMidGrey, 0);
        InsetRect(&f, 1, 1);
        Bevel(f, 0xFFFF, 0x8000);
    }
    if (isDefault)
        Bevel(r, 0, 0);
}

void TabFace(Rect r, bool front)
{
    const RGBColor back = front ? RGBColor{0xE000, 0xE000, 0xE000} : RGBColor{0xB000, 0xB000, 0xB000};
    RGBBackColor(&back);
    EraseRect(&r);
    // Six shaded rows: on a front tab they run down from the top, from 0xB000 to 0xD800; on a back
    // tab they run up from the bottom, from 0x8000 to 0xA800.
    for (int16_t i = 0; i < 6; i++) {
        if (front) {
            Fore((uint16_t)(0xB000 + 0x800 * i));
            Line(r.left, (int16_t)(r.top + i), (int16_t)(r.right - 1), (int16_t)(r.top + i));
        } else {
            Fore((uint16_t)(0x8000 + 0x800 * i));
            Line((int16_t)(r.left + 1), (int16_t)(r.bottom - 1 - i), (int16_t)(r.right - 2), (int16_t)(r.bottom - 1 - i));
        }
    }
    // The front tab's outline is one pixel larger than its face and ends early at the bottom: a
    // bottom of 30 grows to 31 and the sides stop at 28. r is a copy, so the caller's rectangle is
    // unchanged.
    if (front)
        InsetRect(&r, -1, -1);
    const int16_t low = front ? (int16_t)(r.bottom - 3) : r.bottom;
    Fore(0);
    // One path up the left side, across the top and down the right, with the two upper corners
    // cut. No line is drawn along the bottom, so the tab stays open there.
    _MoveTo(r.left, low);
    _LineTo(r.left, (int16_t)(r.top + 2));
    _LineTo((int16_t)(r.left + 2), r.top);
    _LineTo((int16_t)(r.right - 3), r.top);
    _LineTo((int16_t)(r.right - 1), (int16_t)(r.top + 2));
    _LineTo((int16_t)(r.right - 1), low);
    Fore(kTitleGrey);
    Line(r.right, low, r.right, (int16_t)(r.top + 3));
}

// The built-in frame of an element around the grown rectangle r.
void VectorFrame(uint16_t element, Rect r, const Rect &m, uint32_t s, uint32_t adornment)
{
    // r is a copy, which the cases may shrink as they draw nested lines. An element not listed
    // draws nothing.
    switch (element) {
    case 0:
    case 2:
    case 4:
        RaisedFrame(r, m);
        TitleGradient(r, m, false, s);
        break;
    case 1:
    case 3:
    case 6:
        RaisedFrame(r, m);
        break;
    case 5:
        Fore(0);
        _FrameRect(&r);
        break;
    case 7:
    case 1001:
        ShadowLines(r);
        break;
    case 8:
    case 9: {
        // ShadowLines shrinks r, but the title band is measured from the full rectangle, so that
        // is kept first.
        const Rect whole = r;
        ShadowLines(r);
        TitleGradient(whole, m, element == 9, s);
        break;
    }
    case 1000:
        Bevel(r, 0x8000, 0xD000);
        InsetRect(&r, 1, 1);
        Bevel(r, 0, 0xF000);
        break;
    case 1002:
        // The grey pattern makes the frame dotted. Black comes back at once, because later lines
        // and frames use the same pen pattern.
        PenPat(&qd.gray);
        InsetRect(&r, 1, 1);
        _FrameRect(&r);
        PenPat(&qd.black);
        break;
    case 1003:
        Fore(kShadowGrey);
        _FrameRect(&r);
        break;
    case 1004:
    case 1006:
    case 1007:
    case 1008:
        PushFace(r, s, adornment);
        break;
    case 1005:
        Fore(kMidGrey);
        PaintRect(&r);
        Bevel(r, 0xF000, 0x8000);
        InsetRect(&r, 1, 1);
        Bevel(r, 0xD000, 0);
        break;
    case 1009:
    case 1010:
        TabFace(r, element == 1009);
        break;
    default:
        break;
    }
}

// Multiplies before dividing to keep precision: a corner 12 wide, cut for a margin of 4 and used
// with 6, becomes 18. A cut of zero leaves the size as it is and avoids the division.
int32_t Scale(int32_t size, int32_t actual, int32_t cut) { return cut == 0 ? size : size * actual / cut; }

void FromPieces(const std::vector<uint8_t> (&p)[8], const Rect &r, const Rect &m, uint16_t element, uint32_t s,
                bool inFrame, bool fillCentre)
{
    // Views into the caller's buffers; all eight must have passed PieceFits, since nothing is
    // checked here.
    auto piece = [&](int i) { return (const AppearanceCicn *)p[i].data(); };
    Rect b;
    // These are the margins without a border, the ones the pieces were cut for; m holds those in
    // use and may be wider.
    TeloGetBoxMargins(element, false, &b);
    const int32_t leftW = Scale(piece(TL)->width, m.left, b.left);
    int32_t topH = Scale(piece(TL)->height, m.top, b.top);
    const int32_t rightW = Scale(piece(TR)->width, m.right, b.right);
    int32_t botH = Scale(piece(BL)->height, m.bottom, b.bottom);
    const int32_t H = r.bottom - r.top;
    // In a low box the corners would overlap, so they share the height in proportion: 30 and 10 in
    // a box of 20 become 15 and 5. The bottom takes the remainder, so rounding leaves no gap.
    if (topH + botH > H && topH + botH > 0) {
        topH = H * topH / (topH + botH);
        botH = H - topH;
    }
    const Rect left = {(int16_t)(r.top + topH), r.left, (int16_t)(r.bottom - botH), (int16_t)(r.left + leftW)};
    TeloFillVertAppearanceCicn(nullptr, piece(L), nullptr, &left, nullptr, true, inFrame);
    const Rect right = {(int16_t)(r.top + topH), (int16_t)(r.right - rightW), (int16_t)(r.bottom - botH), r.right};
    TeloFillVertAppearanceCicn(nullptr, piece(RT), nullptr, &right, nullptr, true, inFrame);
    const Rect bottom = {(int16_t)(r.bottom - botH), r.left, r.bottom, r.right};
    // How much wider each bottom corner must be than its own piece: a side of 18 over a piece of
    // 12 asks for 6 more. The sides are sized from the top corners, so this keeps the bottom ones
    // in line with them.
    const Rect bottomExtra = {0, (int16_t)(leftW - piece(BL)->width), 0, (int16_t)(rightW - piece(BR)->width)};
    TeloFillHorizAppearanceCicn(piece(BL), piece(B), piece(BR), &bottom, &bottomExtra, true, inFrame);
    // The top corners take the widths of the sides too, so that a border
    // widens the corner with the side below it.
    const Rect top = {r.top, r.left, (int16_t)(r.top + topH), r.right};
    const Rect topExtra = {0, (int16_t)(leftW - piece(TL)->width), 0, (int16_t)(rightW - piece(TR)->width)};
    TeloFillHorizAppearanceCicn(piece(TL), piece(T), piece(TR), &top, &topExtra, true, inFrame);
    // The centre is optional: if the theme has none for this state, the inside keeps what was
    // there, and the frame is still drawn from its pieces.
    if (fillCentre) {
        const std::vector<uint8_t> centre = Item(kBoxEdgeTag, GetThemeBoxEdgeID(element, kThemeBoxCentre, s));
        if (PieceFits(centre)) {
            const Rect inside = {(int16_t)(r.top + topH), (int16_t)(r.left + leftW), (int16_t)(r.bottom - botH),
                                 (int16_t)(r.right - rightW)};
            TeloPlotAppearanceCicn((const AppearanceCicn *)centre.data(), &inside, inFrame);
        }
    }
}

} // namespace

extern "C" {

void TeloFrameBevel(const Rect *r, uint16_t red1, uint16_t green1, uint16_t blue1, uint16_t red2, uint16_t green2,
                    uint16_t blue2)
{
    if (!r)
        return;
    const RGBColor first = {red1, green1, blue1}, second = {red2, green2, blue2};
    // The first colour takes the left and top edges with the bottom-left and top-right corner
    // pixels; the second starts one pixel in and does not cover them. The foreground colour is
    // left at the second one.
    RGBForeColor(&first);
    _MoveTo(r->left, (int16_t)(r->bottom - 1));
    _LineTo(r->left, r->top);
    _LineTo((int16_t)(r->right - 1), r->top);
    RGBForeColor(&second);
    _MoveTo((int16_t)(r->right - 1), (int16_t)(r->top + 1));
    _LineTo((int16_t)(r->right - 1), (int16_t)(r->bottom - 1));
    _LineTo((int16_t)(r->left + 1), (int16_t)(r->bottom - 1));
}

void TeloDrawThemeBox(Boolean inFrame, Boolean fillCentre, const Rect *bounds, Boolean withBorder, uint16_t element,
                      uint32_t drawState, uint32_t adornment)
{
    GrafPort *port = qd.thePort;
    if (!bounds || !port)
        return;
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    NormalizeThemeDrawingState();
    Rect r = *bounds;
    uint8_t previous = 0;
    // Frame drawing uses system coordinates, so the bounds are converted and the port's flag is
    // switched on. Its earlier value is kept and put back at the end, which lets such calls nest.
    if (inFrame) {
        RectLocalToSystem(bounds, &r);
        previous = TeloSetSystemDrawFlag(port, 1);
    }
    Rect m;
    TeloGetBoxMargins(element, withBorder && element < kFirstWindowWithoutBorder, &m);
    // bounds is the inside of the box; the frame grows outwards from it by the margins.
    r = Rect{(int16_t)(r.top - m.top), (int16_t)(r.left - m.left), (int16_t)(r.bottom + m.bottom),
             (int16_t)(r.right + m.right)};
    // Turns state and adornment into the theme's state number. For state 1, under the mouse wins
    // over default: adornment 0x41 gives 4, and 1 alone gives 5. State 2 under the mouse becomes 6
    // if the theme has a top-left piece for it and otherwise stays 2. Other states pass unchanged.
    uint32_t s = drawState;
    if (drawState == 1)
        s = (adornment & kAdornUnderMouse) ? 4 : (adornment & kAdornDefault) ? 5 : 1;
    else if (drawState == 2)
        s = (adornment & kAdornUnderMouse) && HasPiece(element, kThemeBoxTopLeft, 6) ? 6 : 2;
    std::vector<uint8_t> pieces[8];
    bool all = true;
    // Stops at the first piece that is absent or too short. The later buffers then stay empty,
    // which does no harm because VectorFrame does not use them.
    for (int i = 0; i < 8 && all; i++) {
        pieces[i] = Item(kBoxEdgeTag, GetThemeBoxEdgeID(element, kEdges[i], (int32_t)s));
        all = PieceFits(pieces[i]);
    }
    if (all)
        FromPieces(pieces, r, m, element, s, inFrame != 0, fillCentre != 0);
    else
        VectorFrame(element, r, m, s, adornment);
    if (inFrame)
        TeloSetSystemDrawFlag(port, previous);
    if (saved)
        SetThemeDrawingState(saved, true);
}

void TeloDrawThemeBoxShade(const Rect *bounds, uint16_t element, int16_t layer)
{
    if (!bounds)
        return;
    Rect m;
    TeloGetBoxMargins(element, false, &m);
    const Rect r = {(int16_t)(bounds->top - m.top), (int16_t)(bounds->left - m.left),
                    (int16_t)(bounds->bottom + m.bottom), (int16_t)(bounds->right + m.right)};
    std::vector<uint8_t> masks[8];
    // All eight masks are loaded before any is drawn, so an incomplete set leaves the port
    // untouched. There is no built-in shade to fall back on.
    for (int i = 0; i < 8; i++) {
        masks[i] = Item(kMaskTag, GetThemeBoxEdgeID(element, kEdges[i], layer));
        if (!MaskFits(masks[i]))
            return;
    }
    auto mask = [&](int i) { return (const AppearanceMask *)masks[i].data(); };
    // layer chooses both the set of masks and their grey: 0 draws with 0, any other layer with
    // 255.
    const int16_t grey = layer ? 255 : 0;
    // The corners keep the size of their masks here, with no scaling to the margins. The sides
    // fill the height left between them.
    const Rect top = {r.top, r.left, (int16_t)(r.top + mask(TL)->height), r.right};
    TeloFillHorizAppearanceMask(mask(TL), mask(T), mask(TR), &top, nullptr, true, grey);
    const Rect left = {(int16_t)(r.top + mask(TL)->height), r.left, (int16_t)(r.bottom - mask(BL)->height),
                       (int16_t)(r.left + mask(TL)->width)};
    TeloFillVertAppearanceMask(nullptr, mask(L), nullptr, &left, nullptr, true, grey);
    const Rect right = {(int16_t)(r.top + mask(TR)->height), (int16_t)(r.right - mask(TR)->width),
                        (int16_t)(r.bottom - mask(BR)->height), r.right};
    TeloFillVertAppearanceMask(nullptr, mask(RT), nullptr, &right, nullptr, true, grey);
    const Rect bottom = {(int16_t)(r.bottom - mask(BL)->height), r.left, r.bottom, r.right};
    TeloFillHorizAppearanceMask(mask(BL), mask(B), mask(BR), &bottom, nullptr, true, grey);
    // The centre is again optional; its rectangle is taken from the top-left and bottom-right
    // corner masks.
    const std::vector<uint8_t> centre = Item(kMaskTag, GetThemeBoxEdgeID(element, kThemeBoxCentre, layer));
    if (MaskFits(centre)) {
        const Rect inside = {(int16_t)(r.top + mask(TL)->height), (int16_t)(r.left + mask(TL)->width),
                             (int16_t)(r.bottom - mask(BR)->height), (int16_t)(r.right - mask(BR)->width)};
        TeloPlotAppearanceMask((const AppearanceMask *)centre.data(), &inside, grey);
    }
}

} // extern "C"
