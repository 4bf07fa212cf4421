// The preview pane and the selector's picture makers. Every picture falls
// back to a smaller one: the caller's hook, then the image decoder, then
// the desktop icon, then the type icon; nothing is reported but the size
// message of a file too large to decode in the pane.
#include "WinterSelectorPreview.h"

#include "BackingScale.h"
#include "ColorManager.h"
#include "Compositing.h"
#include "CrashSafe.h"
#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenPack.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Shapes.h"
#include "TextState.h"
#include "Windows.h"
#include "WinterPopup.h"
#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorIdle.h"
#include "WinterSelectorList.h"
#include "WinterSelectorSidebar.h"
#include "WinterIcons.h"
#include "WinterSelectorViews.h"
#include "WinterSysMime.h"
#include "WinterSysTimer.h"

#include <math.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>

namespace {

const char *const kImageExtensions[] = {"jpg", "jpeg", "png", "bmp", "tiff", "tif", "pdf", "svg"};
// Seconds from the start of 1904, where classic Mac dates begin, to the start of 1970, where Unix
// times begin. DrawInformation adds it to a modification time before the toolbox formats the date.
const uint32_t kMacEpochOffset = 2082844800u;

// Turns a side in points into pixels by the default backing scale: 128 at scale 2 gives 256. A
// scale of zero or less counts as 1. The product is made in 32 bits, so the cap at 4096 is applied
// before the value is narrowed to 16 bits.
int16_t ScaledSide(int16_t size)
{
    int32_t scale = TeloGetDefaultBackingScale();
    int32_t side = size * (scale > 0 ? scale : 1);
    return (int16_t)(side > 4096 ? 4096 : side);
}

bool HasExtension(const char *path, const char *extension)
{
    // The dot is looked for after the last slash only, so that a dot in a folder's name is not
    // taken for an extension: "/a.pdf/readme" has none. In "a.tar.png" the last dot counts, and a
    // name that is only ".pdf" passes as a pdf.
    const char *name = strrchr(path, '/');
    name = name ? name + 1 : path;
    const char *dot = strrchr(name, '.');
    return dot && strcasecmp(dot + 1, extension) == 0;
}

// Volumes count as folders here, so DrawPreview never tries to decode them nor tells the user that
// they are too large.
bool IsFolderEntry(const SelectorFileEntry *e)
{
    return e && ((e->attributes & kSelectorAttrFolder) || e->kind == kSelectorEntryVolume);
}

void Grey(uint32_t packed)
{
    uint16_t g = (uint16_t)(packed & 0xFFFF);
    SetRGBForeColor(g, g, g);
}

// A frame in the grey of the dark or the light palette.
void FrameInGreys(const Rect *r, uint16_t dark, uint16_t light)
{
    // The low 16 bits of the background grey decide the look: below half intensity it is dark.
    bool darkLook = (SelectorBackGray() & 0xFFFF) < 0x8000;
    uint16_t g = darkLook ? dark : light;
    SetRGBForeColor(g, g, g);
    _FrameRect(r);
}

// An image file decoded into rect of the current port; the rectangle used
// in drawn.
bool DecodeInto(const char *path, const Rect *rect, Rect *drawn)
{
    if (!WinterSysIsImageFile(path))
        return false;
    // Only a result of exactly 1 counts as drawn; with anything else the caller goes on to the
    // icon.
    return WinterSysDrawImageFile(path, 0, rect, 0, true, drawn) == 1;
}

// A picture's rectangle in exact coordinates, which a zoomed picture
// leaves far behind the 16 bits of a Rect.
struct PictureBox {
    double left, top, right, bottom;
};

// Brings each edge to within 32000 either way, so that an edge at 40000 becomes 32000 instead of
// wrapping to a negative number. The margin below 32767 leaves room for the small offsets added to
// these edges later. Rect takes its members in the order top, left, bottom, right.
Rect Clamped(const PictureBox &b)
{
    auto c = [](double v) { return (int16_t)(v < -32000 ? -32000 : v > 32000 ? 32000 : v); };
    return Rect{c(b.top), c(b.left), c(b.bottom), c(b.right)};
}

// Edges that touch still count as inside. DrawPreview uses this to choose between decoding
// straight into the pane and copying the visible part.
bool Inside(const PictureBox &b, const Rect &r)
{
    return b.left >= r.left && b.top >= r.top && b.right <= r.right && b.bottom <= r.bottom;
}

// The image decoded once at up to 2048 pixels a side, kept for the next
// drawing of the same file (the viewer redraws at every step of a pan).
const int16_t kVisibleSourceSide = 2048;
// Path and source change together: the path is empty whenever there is no source. The offscreen
// stays owned by VisibleSource, so whoever gets it from there must not close it.
char gVisiblePath[kSelectorEntryPathBytes];
Offscreen *gVisibleSource = nullptr;

Offscreen *VisibleSource(const char *path)
{
    if (gVisibleSource && strcmp(gVisiblePath, path) == 0)
        return gVisibleSource;
    // The old image is closed before the new one is loaded, so that two large decoded pictures are
    // not held at once.
    if (gVisibleSource)
        TeloClosePortOffscreen(gVisibleSource);
    gVisibleSource = nullptr;
    gVisiblePath[0] = 0;
    if (!WinterSysIsImageFile(path))
        return nullptr;
    Rect square = {0, 0, kVisibleSourceSide, kVisibleSourceSide};
    GrafPtr saved = nullptr;
    // The port is saved and put back around the load, so that DrawPreview goes on drawing in its
    // own port.
    GetPort(&saved);
    gVisibleSource = WinterSysLoadImagePreview(path, &square, true);
    _SetPort(saved);
    // The path is noted only after a successful load. After a failure it stays empty and the next
    // call tries again.
    if (gVisibleSource)
        snprintf(gVisiblePath, sizeof gVisiblePath, "%s", path);
    return gVisibleSource;
}

// A picture larger than the pane or beyond it: only the part that shows
// is copied, from the decoded image, so that the cost follows the pane and
// not the zoom.
bool DecodeVisible(const char *path, const PictureBox &box, const Rect &pane)
{
    Offscreen *source = VisibleSource(path);
    if (!source)
        return false;
    double sw = source->portRect.right - source->portRect.left, sh = source->portRect.bottom - source->portRect.top;
    double bw = box.right - box.left, bh = box.bottom - box.top;
    if (sw <= 0 || sh <= 0 || bw <= 0 || bh <= 0)
        return false;
    // The smaller of the two ratios fits the whole image into the box with its proportions kept. A
    // source of 2000 by 1000 in a box of 3000 by 3000 has ratios 1.5 and 3, so it is drawn 3000 by
    // 1500, and ty moves it down by 750 to centre it.
    double scale = bw / sw < bh / sh ? bw / sw : bh / sh;
    double tx = box.left + (bw - sw * scale) / 2, ty = box.top + (bh - sh * scale) / 2;
    // l, t, r and b are the part of the scaled image that lies within the pane, in the port's
    // coordinates.
    double l = tx > pane.left ? tx : pane.left, t = ty > pane.top ? ty : pane.top;
    double r = tx + sw * scale < pane.right ? tx + sw * scale : pane.right;
    double b = ty + sh * scale < pane.bottom ? ty + sh * scale : pane.bottom;
    // True means handled, not drawn: a false here would make DrawPreview put the icon in place of
    // an image that is merely panned out of sight.
    if (r - l < 1 || b - t < 1)
        return true; // nothing of the picture shows
    // The visible part is mapped back to source pixels. Near edges are cut down and far edges
    // rounded up, so that pixels showing only in part are included: at scale 4, a part from 10 to
    // 30 behind tx is 2.5 to 7.5 in the source and takes pixels 2 up to 8.
    Rect from = {(int16_t)((t - ty) / scale), (int16_t)((l - tx) / scale), (int16_t)((b - ty) / scale + 0.999),
                 (int16_t)((r - tx) / scale + 0.999)};
    // At a very high zoom both edges can fall on the same source pixel; one pixel is then kept so
    // that the copy is not empty.
    if (from.right <= from.left)
        from.right = (int16_t)(from.left + 1);
    if (from.bottom <= from.top)
        from.bottom = (int16_t)(from.top + 1);
    // The destination follows the source's whole pixels.
    Rect to = {(int16_t)(ty + from.top * scale), (int16_t)(tx + from.left * scale), (int16_t)(ty + from.bottom * scale),
               (int16_t)(tx + from.right * scale)};
    // Whole source pixels can begin before the pane's edge or end after it: in the case of scale
    // 4, pixel 2 starts at 8, not 10. The clip that DrawPreview sets to the pane cuts off the
    // excess.
    OffscreenCopyBits(source, &from, &to, 1);
    return true;
}

// The pdf reader of this platform: none, so no page count.
uint32_t PdfPageCount(const char *) { return 0; }

// The large icon of an entry that shows no picture: the drive's, the
// folder's, or the file type's (its rendered icon, the icon set's picture
// of the extension, its plain file, else the vector page).
void DrawTypeIcon(SelectorFileEntry *e, const char *path, const Rect &square)
{
    bool enabled = !(e->attributes & kSelectorAttrHidden);
    if (e->kind == kSelectorEntryVolume) {
        // The icon set is asked first; the vector drawing is used only when it has no such
        // picture.
        if (!WinterDrawWinterIcon(nullptr, "drive", &square, enabled))
            DrawDriveIcon(&square, e->removable, enabled);
        return;
    }
    if (IsFolderEntry(e)) {
        if (!WinterDrawWinterIcon(nullptr, "folder", &square, enabled))
            DrawFolderIcon(&square, enabled);
        return;
    }
    if (Offscreen *icon = SelectorTypeIcon(path, 0)) {
        DrawAndCloseOffscreen(icon, &square);
        return;
    }
    // "photo.png" asks the icon set for "ext.png". A name without a dot is used whole, so
    // "Makefile" asks for "ext.Makefile".
    const char *dot = strrchr(e->name, '.');
    char named[sizeof e->name + 8];
    snprintf(named, sizeof named, "ext.%s", dot ? dot + 1 : e->name);
    // The tests run in order and stop at the first picture drawn, so the plain page appears only
    // when both names fail.
    if (!WinterDrawWinterIcon(nullptr, named, &square, true) && !WinterDrawWinterIcon(nullptr, "file", &square, true))
        DrawDocumentIcon(&square, enabled);
}

void DrawTextLine(const char *text, int16_t left, int16_t top, int16_t right, bool dimmed)
{
    Rect box = {top, left, (int16_t)(top + kSelectorInfoLineHeight), right};
    // The header colour comes first because the mid grey of a dimmed line has to replace it.
    SetSelectorHeaderColor();
    if (dimmed)
        Grey(SelectorMidGray());
    WinterDrawTextInBox(text, &box, 1, dimmed ? 0 : 1, 0, false, false, 1, false);
}

// Writes the drive's name and free space under its icon, then a disc showing the share that is
// free. All positions follow from square, so it must be the square in which the icon stands, or
// would stand.
void DrawDriveMarks(const char *path, const Rect &square)
{
    const char *name = strrchr(path, '/');
    char shown[1024];
    snprintf(shown, sizeof shown, "%s", path);
    size_t n = strlen(shown);
    // Trailing slashes go, so that "/Volumes/Disk/" gives "Disk". The first character is kept, so
    // the root stays "/", and as nothing follows its slash the whole text is then shown as the
    // name.
    while (n > 1 && shown[n - 1] == '/')
        shown[--n] = 0;
    name = strrchr(shown, '/');
    name = name && name[1] ? name + 1 : shown;
    // The text may run 64 points past the icon on either side, which makes it 256 wide for an icon
    // of 128.
    Rect box = {(int16_t)(square.bottom - 13), (int16_t)(square.left - 64), (int16_t)(square.bottom + 78),
                (int16_t)(square.right + 64)};
    SetSelectorHeaderColor();
    Rect line = {box.top, box.left, (int16_t)(box.top + 16), box.right};
    WinterDrawTextInBox(name, &line, 0, 1, 1, false, false, 1, false);
    float freeBytes = 0, totalBytes = 0;
    // Without a known total the name stands alone; this also keeps the division for the arc away
    // from zero.
    if (!GetDriveSpace(path, &freeBytes, &totalBytes) || totalBytes <= 0.5f)
        return;
    char freeText[kSelectorSizeTextBytes], totalText[kSelectorSizeTextBytes], text[300];
    SizeText((int64_t)freeBytes, freeText);
    SizeText((int64_t)totalBytes, totalText);
    snprintf(text, sizeof text, SelectorString(116, "%s free on %s"), freeText, totalText);
    Rect second = {(int16_t)(line.bottom), box.left, (int16_t)(line.bottom + 16), box.right};
    WinterDrawTextInBox(text, &second, 0, 1, 1, false, false, 1, false);
    Rect disc = {(int16_t)(box.bottom), square.left, (int16_t)(box.bottom + kSelectorPreviewIconSide), square.right};
    // The order matters: the full orange disc, the green share of free space over it, then the
    // outline, which the fills would otherwise cover. With a quarter of the drive free the arc
    // spans 90 degrees, clockwise from the top.
    SetRGBForeColor(0xFFFF, 0x8000, 0);
    PaintOval(&disc);
    SetRGBForeColor(0, 0xFFFF, 0);
    PaintArc(&disc, 0, (int16_t)lround(freeBytes / totalBytes * 360.0));
    SetRGBForeColor(0x6060, 0x6060, 0x6060);
    FrameOval(&disc);
}

// Writes downwards from the picture's bottom edge, into the room that DrawPreview took off the
// picture in mode 1. A value that is empty takes no row, so the lines below it move up.
void DrawInformation(SelectorFileEntry *e, const char *path, const char *target, const Rect &picture, int64_t size)
{
    bool dimmed = (e->attributes & kSelectorAttrHidden) != 0;
    int16_t left = (int16_t)(picture.left + 8), right = (int16_t)(picture.right - 8);
    int16_t y = picture.bottom;
    char line[2400];
    if (target) {
        snprintf(line, sizeof line, "Alias on : %s", target);
        DrawTextLine(line, left, y, right, dimmed);
        y = (int16_t)(y + kSelectorInfoLineHeight);
    }
    char sizeText[kSelectorSizeTextBytes] = "", date[256] = "";
    // Folders and volumes keep an empty size text, and so get no size line. The size passed in is
    // 0 when the limit was not applied, and the entry's own size is then used.
    if (e->kind == kSelectorEntryPlain && !IsFolderEntry(e))
        SizeText(size ? size : e->size, sizeText);
    if (e->modificationTime != 0)
        SystemDependantDateToString((uint32_t)(e->modificationTime + kMacEpochOffset), 4, nullptr, date);
    const char *kind = SelectorKindText(e);
    // The order here is the order on screen. Five rows of 13 take 65 of the block's 78 points; the
    // alias row makes it 78 of 91. Another row has to be weighed against these heights in the
    // header.
    const struct {
        int16_t string;
        const char *fallback, *value;
    } lines[] = {
        {60, "Name", path},
        {61, "Size", sizeText},
        {62, "Date modified", date},
        {63, "Kind", kind ? kind : ""},
        {64, "Information", e->infoText ? e->infoText : ""},
    };
    for (const auto &l : lines) {
        if (!l.value || !l.value[0])
            continue;
        snprintf(line, sizeof line, "%s : %s", SelectorString(l.string, l.fallback), l.value);
        DrawTextLine(line, left, y, right, dimmed);
        y = (int16_t)(y + kSelectorInfoLineHeight);
    }
}

void DrawPageButtons(const Rect &picture, uint32_t page, uint32_t count)
{
    Rect minus, plus;
    PreviewPageButtons(&picture, &minus, &plus);
    // Pages count from 0, while the counter shows them from 1: on page 0 of 3 only plus is enabled
    // and the text is "1/3".
    bool canPlus = page + 1 < count, canMinus = page > 0;
    TextFont(20);
    TextSize(8);
    TextFace(0);
    for (int i = 0; i < 2; i++) {
        const Rect &b = i ? plus : minus;
        bool enabled = i ? canPlus : canMinus;
        uint16_t fill = (SelectorBackGray() & 0xFFFF) < 0x8000 ? 0x4000 : 0xF000;
        SetRGBForeColor(fill, fill, fill);
        PaintRect(&b);
        SetSelectorFrameColor(enabled);
        _FrameRect(&b);
        if (enabled) {
            SetSelectorTextColor();
            // 43 is the character code of plus and 45 that of minus.
            char sign[2] = {(char)(i ? 43 : 45), 0};
            int16_t w = StringWidth(sign);
            _MoveTo((int16_t)((b.left + b.right - w) / 2), (int16_t)(b.bottom - 1));
            DrawString(sign);
        }
    }
    char counter[32];
    snprintf(counter, sizeof counter, "%u/%u", page + 1, count);
    SetSelectorHeaderColor();
    int16_t w = StringWidth(counter);
    // The counter is set flush right, ending 4 points before the minus button, so it grows to the
    // left as its digits increase.
    _MoveTo((int16_t)(minus.left - 4 - w), minus.bottom);
    DrawString(counter);
    // Text settings belong to the port, so font 0 at size 12 is set again for the drawing that
    // follows.
    TextFont(0);
    TextSize(12);
}

} // namespace

extern "C" {

// Judges by the name alone and does not open the file. The decoding paths in this module ask
// WinterSysIsImageFile instead.
Boolean IsImageFile(const char *path)
{
    if (!path)
        return false;
    for (const char *ext : kImageExtensions)
        if (HasExtension(path, ext))
            return true;
    return false;
}

// Drawing and clicking both take their rectangles from here, so the buttons react where they are
// seen, provided both pass the same picture rectangle. For a picture ending at right 400 and
// bottom 300, plus covers 380 to 396 across and 288 to 296 down; minus lies 20 to its left. Either
// result may be null.
void PreviewPageButtons(const Rect *image, Rect *minus, Rect *plus)
{
    if (!image)
        return;
    Rect p = {(int16_t)(image->bottom - 12), (int16_t)(image->right - 20), (int16_t)(image->bottom - 4),
              (int16_t)(image->right - 4)};
    if (plus)
        *plus = p;
    if (minus) {
        *minus = p;
        _OffsetRect(minus, -20, 0);
    }
}

Boolean PreviewPageClick(Point point, const Rect *image)
{
    SelectorRequest *q = InSelData;
    // A document of one page shows no buttons, so a click there changes nothing.
    if (!q || !image || q->previewPageCount <= 1)
        return false;
    Rect minus, plus;
    PreviewPageButtons(image, &minus, &plus);
    if (_PtInRect(point, &plus)) {
        // Together with the test for minus this keeps previewPage between 0 and the count less
        // one. A click on a disabled button returns false, so the caller need not redraw.
        if (q->previewPage + 1 < q->previewPageCount) {
            q->previewPage++;
            return true;
        }
        return false;
    }
    if (_PtInRect(point, &minus) && q->previewPage > 0) {
        q->previewPage--;
        return true;
    }
    return false;
}

// Works out the picture's rectangle, tries the hook, the decoder and the icons in turn until one
// has drawn, then adds the frame, drive marks, information lines and page buttons. The clip is set
// to the pane meanwhile, because a zoomed picture reaches beyond it.
void DrawPreview(int16_t mode, int32_t index, const Rect *pane, Boolean limitSize, Rect *imageRect, float zoom,
                 float panX, float panY)
{
    SelectorRequest *q = InSelData;
    if (!entryList || !pane || !q)
        return;
    RgnHandle savedClip = NewRgn();
    if (savedClip)
        GetClip(savedClip);
    ClipRect(pane);
    SetSelectorBackColor();
    EraseRect(pane);

    SelectorFileEntry *e = index >= 0 ? SelectorEntryAt(index) : nullptr;
    char path[kSelectorEntryPathBytes] = "", target[kSelectorEntryPathBytes] = "";
    int64_t size = 0;
    bool folder = false, hasPath = false;
    if (e) {
        SelectorEntryPath(e, path, false);
        hasPath = path[0] != 0;
        folder = IsFolderEntry(e);
        // Without the limit size stays 0, which passes the test against previewMaxKB below.
        if (limitSize && !folder)
            size = e->size;
    }

    // The picture's rectangle: the pane scaled about its centre, then
    // panned; kept exact apart from the 16-bit rectangle the drawing gets.
    double cx = (pane->left + pane->right) / 2, cy = (pane->top + pane->bottom) / 2;
    double w = (pane->right - pane->left) * (double)zoom, h = (pane->bottom - pane->top) * (double)zoom;
    // Panning is given in unzoomed points and grows with the zoom. A pane from 0 to 400 at zoom 2
    // with panX 10 gives a width of 800 and a left edge of 200 - 400 + 20 = -180; the right edge
    // follows at 620.
    PictureBox box = {cx - (int32_t)w / 2 + (int32_t)(panX * zoom), cy - (int32_t)h / 2 + (int32_t)(panY * zoom), 0, 0};
    box.right = box.left + (int32_t)w;
    box.bottom = box.top + (int32_t)h;
    Rect picture = Clamped(box);

    const char *alias = nullptr;
    if (e && e->isLink) {
        SelectorEntryPath(e, target, true);
        // alias is set only when the resolved path differs from the entry's own. It points into
        // target, and being non-null it also adds the alias line and its room.
        if (target[0] && strcmp(target, path) != 0)
            alias = target;
    }
    int16_t block = alias ? kSelectorAliasInfoBlockHeight : kSelectorInfoBlockHeight;
    if (mode == 1) {
        // The exact box and its 16-bit copy must shrink together: the box decides which way of
        // decoding is used, and either of them may be the one drawn into.
        box.bottom -= 4 + block;
        picture = Clamped(box);
    }

    bool done = false;
    if (hasPath && q->hookProc) {
        struct timespec start, end;
        clock_gettime(CLOCK_MONOTONIC, &start);
        // The hook gets a copy, so that whatever it does to the rectangle leaves the frame and the
        // text below in place.
        Rect r = picture;
        const char *sent = alias ? alias : path;
        if (q->hookProc(kSelectorHookPreviewDraw, sent, &r, &q->previewPage, nullptr, q->hookData)) {
            clock_gettime(CLOCK_MONOTONIC, &end);
            printf("VP_PREVIEW on [%s]= %f secs\n", sent,
                   (double)(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9);
            done = true;
        }
    }
    // An empty square means that no icon was drawn; the volume branch further down tests for it.
    Rect square = {0, 0, 0, 0};
    if (!done && hasPath) {
        struct stat st;
        bool exists = stat(alias ? alias : path, &st) == 0;
        Rect drawn;
        // The order of the tests matters, since the last one draws. The size may equal the limit:
        // with previewMaxKB at 1024 a file of 1048576 bytes is decoded and one byte more is not. A
        // pdf is exempt from the limit.
        if (exists && !folder &&
            ((uint64_t)size <= (uint64_t)q->previewMaxKB * 1024 || HasExtension(path, "pdf")) &&
            (Inside(box, *pane) ? DecodeInto(alias ? alias : path, &picture, &drawn)
                                : DecodeVisible(alias ? alias : path, box, *pane)))
            done = true;
        if (!done) {
            int16_t px = (int16_t)((picture.left + picture.right) / 2), py = (int16_t)((picture.top + picture.bottom) / 2);
            square = Rect{(int16_t)(py - 64), (int16_t)(px - 64), (int16_t)(py + 64), (int16_t)(px + 64)};
            EraseRect(&square);
            Handle icon = IconForPath(path, kSelectorPreviewIconSide);
            Offscreen *unpacked = icon ? OffscreenUnpack(icon) : nullptr;
            // The packed handle is released before the unpacked picture is drawn, so the picture
            // must not depend on it.
            if (icon)
                DisposeHandleMem(icon);
            if (unpacked)
                DrawAndCloseOffscreen(unpacked, &square);
            else
                DrawTypeIcon(e, path, square);
            if (size > (int64_t)q->previewMaxKB * 1024 && !folder) {
                Rect box = {(int16_t)(square.bottom + 32), (int16_t)(picture.left + 16),
                            (int16_t)(square.bottom + 132), (int16_t)(picture.right - 16)};
                SetSelectorHeaderColor();
                WinterDrawTextInBox(SelectorString(28, "Preview is disabled because of excessive file size"), &box,
                                    0, 1, 1, true, false, -1, false);
            }
        }
    }
    // This is the rectangle after the information block is taken off, the one that the page
    // buttons are placed by.
    if (imageRect)
        *imageRect = picture;

    if (!e) {
        FrameInGreys(&picture, 0x9000, 0xA000);
    } else if (e->kind == kSelectorEntryVolume) {
        // When the hook drew the volume there is no icon square, so the marks are placed as if an
        // icon stood at the picture's centre.
        if (square.bottom == 0) {
            int16_t px = (int16_t)((picture.left + picture.right) / 2), py = (int16_t)((picture.top + picture.bottom) / 2);
            square = Rect{(int16_t)(py - 64), (int16_t)(px - 64), (int16_t)(py + 64), (int16_t)(px + 64)};
        }
        DrawDriveMarks(path, square);
    } else if (!folder) {
        FrameInGreys(&picture, 0x9000, 0xA000);
    }

    if (mode == 1 && e)
        DrawInformation(e, path, alias, picture, size);

    if (hasPath && HasExtension(path, "pdf")) {
        uint32_t pages = PdfPageCount(path);
        if (pages) {
            q->previewPageCount = pages;
            if (pages > 1)
                DrawPageButtons(picture, q->previewPage, pages);
        }
    }
    if (savedClip) {
        SetClip(savedClip);
        DisposeRgn(savedClip);
    }
    // The pane's frame comes last, after the caller's clip is back, so that no part of the picture
    // covers it.
    FrameInGreys(pane, 0x6000, 0xA000);
}

// Has the system draw the file type's icon into a transparent offscreen and packs the result. Null
// when the request has icon previews turned off, so that callers turn to another icon. The caller
// disposes of the handle.
Handle IconForPath(const char *path, int16_t size)
{
    SelectorRequest *q = InSelData;
    if (!path || size <= 0 || !q || !q->iconPreviews)
        return nullptr;
    int16_t side = ScaledSide(size);
    GrafPort *off = TeloCreatePortOffscreen(side, side, 32);
    if (!off)
        return nullptr;
    // Opacity is cleared before drawing, so that pixels the icon leaves untouched stay transparent
    // in the packed picture.
    OffscreenSetOpacity(off, 0);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(off);
    Rect square = {0, 0, side, side};
    bool drawn = WinterSysDrawFileTypeIcon(path, &square) == 1;
    // The old port must be current again before the offscreen is closed; otherwise the current
    // port would be one that no longer exists.
    _SetPort(saved);
    Handle packed = drawn ? OffscreenPack(off, 1) : nullptr;
    TeloClosePortOffscreen(off);
    return packed;
}

Handle DriveIcon(const char *path) { return IconForPath(path, kSelectorPreviewIconSide); }

// Tries the preview loader first and draws the file itself only when that gives nothing. Both ways
// end in one offscreen, which is packed and closed at the end; the caller owns the handle.
Handle ImageThumbnail(const char *path, int16_t size)
{
    if (!path || size <= 0 || !WinterSysIsImageFile(path))
        return nullptr;
    int16_t side = ScaledSide(size);
    Rect square = {0, 0, side, side};
    GrafPtr saved = nullptr;
    GetPort(&saved);
    GrafPort *off = WinterSysLoadImagePreview(path, &square, true);
    if (!off) {
        // Decoded straight into a transparent square.
        off = TeloCreatePortOffscreen(side, side, 32);
        if (off) {
            OffscreenSetOpacity(off, 0);
            _SetPort(off);
            Rect drawn;
            if (WinterSysDrawImageFile(path, 0, &square, 0, true, &drawn) != 1) {
                // A failed drawing leaves this offscreen as the current port, so the port is
                // changed back before it is closed.
                _SetPort(saved);
                TeloClosePortOffscreen(off);
                off = nullptr;
            }
        }
    }
    _SetPort(saved);
    if (!off)
        return nullptr;
    Handle packed = OffscreenPack(off, 1);
    TeloClosePortOffscreen(off);
    return packed;
}

// Makes an offscreen the current port while the hook draws, since the hook is handed only a
// rectangle. A false from the hook gives null, and nothing is packed.
Handle HookThumbnail(const char *path, int16_t size)
{
    SelectorRequest *q = InSelData;
    if (!q || !q->hookProc || !path || size <= 0)
        return nullptr;
    int16_t side = ScaledSide(size);
    GrafPort *off = TeloCreatePortOffscreen(side, side, 32);
    if (!off)
        return nullptr;
    OffscreenSetOpacity(off, 0);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(off);
    Rect square = {0, 0, size, size};
    Boolean drawn = q->hookProc(kSelectorHookThumbnail, path, &square, nullptr, nullptr, q->hookData);
    _SetPort(saved);
    Handle packed = drawn ? OffscreenPack(off, 1) : nullptr;
    TeloClosePortOffscreen(off);
    return packed;
}

Boolean HookInfoText(SelectorFileEntry *entry)
{
    SelectorRequest *q = InSelData;
    if (!entry)
        return false;
    // With no hook to ask, the answer is whether a text is already there.
    if (!q || !q->hookProc)
        return entry->infoText != nullptr;
    char path[kSelectorEntryPathBytes];
    SelectorEntryPath(entry, path, true);
    // A banned file is not handed to the hook again. Its text is freed and cleared, and infoDone
    // records that the question is settled.
    if (entry->banned || TeloIsInErrorList(path)) {
        entry->banned = 1;
        if (entry->infoText)
            DisposePtrMem(entry->infoText);
        entry->infoText = nullptr;
        entry->infoDone = 1;
        return false;
    }
    // The mark names the file only while the hook runs, so it must be set just before the call and
    // cleared right after it.
    TeloCrashSafeMarkDoc(path);
    q->hookProc(kSelectorHookInfoText, path, nullptr, &entry->infoText, nullptr, q->hookData);
    TeloCrashSafeClear();
    if (!entry->infoText) {
        entry->infoDone = 1;
        return false;
    }
    return true;
}

// Takes over the offscreen: it is closed in every case, even when r is null and nothing is copied,
// so the caller must not use it afterwards.
void DrawAndCloseOffscreen(Offscreen *offscreen, const Rect *r)
{
    if (!offscreen)
        return;
    if (r)
        OffscreenCopyBits(offscreen, &offscreen->portRect, r, 1);
    TeloClosePortOffscreen(offscreen);
}

} // extern "C"
