// The EPS document writer. TeloCloseEPS plays every page twice: a silent
// pass into a small offscreen (no current output) in which the text
// callback records the fonts and characters used, then the writing pass
// after the header, the prolog and the embedded fonts. The page list and
// its pictures are freed whatever happens; the document is the caller's.
#include "TeloEPS.h"

#include "TeloEPSDraw.h"
#include "TeloEPSText.h"

#include "Memory.h"
#include "PageLists.h"
#include "PendingText.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PictureBits.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "TimeManager.h"

#include <cmath>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

namespace {

const OSType kTagPages = TELO_FOURCC('A', 'e', 'p', '3');
const OSType kTagPicture = TELO_FOURCC('A', 'e', 'p', '4');
const OSType kTagOutput = TELO_FOURCC('A', 'e', 'p', '5');
const int kFirstPassPortSize = 128; // only the callbacks matter in the silent pass
const size_t kPrologChunk = 1024;
const char kPrologName[] = "Setup.ps";
const int16_t kToolboxFolder = 2; // the toolbox's own slot of the resource search path

#pragma pack(push, 1)
struct EPSPageEntry {
    int16_t pageTop, pageLeft, pageBottom, pageRight;       // 72-dpi points
    int16_t boundsTop, boundsLeft, boundsBottom, boundsRight; // 72-dpi points
    int16_t resolution;
    int16_t upright;
    Handle picture; // 'Aep4', owned by the entry
};
#pragma pack(pop)

Handle gOutput;     // where the document text goes; null drops it
// Text is gathered in one growing buffer, appended when someone takes the output.
PendingText gPending;
float gFrameBottom; // H of the page being played
Boolean gClipOpen;
bool gWriteFailed; // a piece of the document could not be appended
bool gPrologMissing; // the last document had no prolog to copy

int32_t PageCount(Handle pages) { return PageListCount<EPSPageEntry>(pages); }
EPSPageEntry Entry(Handle pages, int32_t i) { return PageListEntry<EPSPageEntry>(pages, i); }
void FreePages(Handle pages) { PageListFree<EPSPageEntry>(pages); }

// Rectangles of an entry as the page writer takes them.
void EntryRects(const EPSPageEntry &e, Rect *page, Rect *bounds)
{
    *page = {e.pageTop, e.pageLeft, e.pageBottom, e.pageRight};
    *bounds = {e.boundsTop, e.boundsLeft, e.boundsBottom, e.boundsRight};
}

// The prolog: the given file, or "Setup.ps" of the toolbox's resource
// folder. The current folder is left as it was.
FILE *OpenProlog(const char *path)
{
    if (path)
        return Telofopen(path, "rb");
    int16_t volume = 0;
    int32_t folder = 0;
    Boolean saved = TeloGetVol(&volume, &folder) == noErr;
    FILE *f = nullptr;
    char name[kTeloMaxFolderPath + 64] = "";
    if (telo_fixe_path_ressource(kToolboxFolder) == noErr && GetNomCheminCourant(name)) {
        size_t n = strlen(name);
        if (n + sizeof kPrologName + 1 < sizeof name) {
            if (n > 0 && name[n - 1] != '/')
                name[n++] = '/';
            memcpy(name + n, kPrologName, sizeof kPrologName);
            f = Telofopen(name, "rb");
        }
    }
    if (saved)
        FixeVolPath(0, folder);
    return f;
}

// False when the prolog cannot be read: the pages call its procedures, so
// a document without it would stop its reader at the first of them.
bool CopyProlog(const char *path)
{
    FILE *f = OpenProlog(path);
    if (!f)
        return false;
    char buffer[kPrologChunk];
    for (;;) {
        size_t n = fread(buffer, 1, sizeof buffer, f);
        if (n > 0)
            EPSWriteBytes(buffer, (Size)n);
        if (n < sizeof buffer)
            break;
    }
    const bool read = !ferror(f);
    fclose(f);
    return read;
}

void WriteHeader(Handle pages, int32_t count, bool encapsulated)
{
    uint32_t secs = 0;
    GetDateTime(&secs);
    char date[256] = "";
    DateString(secs, 0, date);
    time_t now = time(nullptr);
    struct tm t;
    localtime_r(&now, &t);
    EPSPageEntry first = Entry(pages, 0);
    // An exported page says it is encapsulated, so that programs placing it
    // take its bounding box; a print job, like any document of several
    // pages, is a plain document.
    EPSPrintf(encapsulated && count == 1 ? "%%!PS-Adobe-3.0 EPSF-3.0\n" : "%%!PS-Adobe-3.0\n");
    EPSPrintf("%%%%Creator: (Zelvor TELO EPS File)\n");
    EPSPrintf("%%%%CreationDate: (%s %2d:%02d:%02d)\n", date, t.tm_hour, t.tm_min, t.tm_sec);
    EPSPrintf("%%%%Pages: %d\n", count);
    EPSPrintf("%%%%BoundingBox:%d %d %d %d\n", first.boundsLeft - first.pageLeft, first.boundsTop - first.pageTop,
              first.boundsRight - first.pageLeft, first.boundsBottom - first.pageTop);
    EPSPrintf("%%%%EndComments\n");
}

void PlayPages(Handle pages, int32_t count, GrafPort *port, GrafPtr saved, bool writing)
{
    for (int32_t i = 0; i < count; i++) {
        if (port)
            _SetPort(port);
        EPSPageEntry e = Entry(pages, i);
        if (writing)
            EPSPrintf("\n%%%%Page: %d %d\n%%%%BeginPageSetup\n%%%%EndPageSetup\n", i + 1, i + 1);
        Rect frame, page, bounds;
        TeloGetPicFrame(e.picture, &frame);
        EntryRects(e, &page, &bounds);
        EPSWritePage(e.picture, &frame, &page, &bounds, e.upright);
        _SetPort(saved);
    }
}

void Flush()
{
    if (!FlushPendingText(&gPending, gOutput))
        gWriteFailed = true;
}

void Append(const void *bytes, size_t n)
{
    if (gOutput && !AppendPendingText(&gPending, bytes, n))
        gWriteFailed = true;
}

} // namespace

extern "C" {

void EPSPrintf(const char *format, ...)
{
    if (!gOutput)
        return;
    char text[kEPSPrintfRoom];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n > 0)
        Append(text, (size_t)(n < (int)sizeof text ? n : (int)sizeof text - 1));
}

int32_t EPSFormatFixed(char *out, float value, int32_t decimals)
{
    static const double kScale[] = {1.0, 10.0, 100.0, 1000.0};
    if (decimals < 0)
        decimals = 0;
    if (decimals > 3)
        decimals = 3;
    // A float has 24 bits of mantissa and 1000 needs 10: the product is
    // exact in a double, and rounding it to an integer, ties to even, gives
    // the digits printf gives the float's exact value.
    const double scaled = (double)value * kScale[decimals];
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e15) {
        const int n = snprintf(out, kEPSNumberRoom, "%.*f", (int)decimals, (double)value);
        return n < 0 ? 0 : n < kEPSNumberRoom ? n : kEPSNumberRoom - 1;
    }
    uint64_t whole = (uint64_t)std::fabs(std::nearbyint(scaled));
    char digits[24];
    int32_t k = 0;
    for (int32_t i = 0; i < decimals; i++) {
        digits[k++] = (char)('0' + whole % 10);
        whole /= 10;
    }
    if (decimals > 0)
        digits[k++] = '.';
    do {
        digits[k++] = (char)('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    int32_t n = 0;
    if (std::signbit(value))
        out[n++] = '-';
    while (k > 0)
        out[n++] = digits[--k];
    out[n] = 0;
    return n;
}

void EPSWriteBytes(const void *bytes, Size count)
{
    if (bytes && count > 0)
        Append(bytes, (size_t)count);
}

Boolean EPSWriting(void) { return gOutput != nullptr; }

// Whoever takes the output appends to it directly: what is gathered goes first.
Handle EPSCurrentOutput(void)
{
    Flush();
    return gOutput;
}

void EPSSetCurrentOutput(Handle output)
{
    Flush();
    gOutput = output;
}
void EPSSetFrameBottom(float bottom) { gFrameBottom = bottom; }

float EPSFlipY(float y) { return gFrameBottom - y; }
Boolean EPSClipOpen(void) { return gClipOpen; }
void EPSSetClipOpen(Boolean open) { gClipOpen = open; }

void EPSResetPageState(EPSPageState *state)
{
    memset(state, 0xFF, sizeof *state);
    state->flags = 0;
    state->clipCount = 0;
    state->clip = nullptr;
    state->fontName[0] = 0;
}

Handle TeloOpenEPS(void) { return NewHandleMem(0, kTagPages); }

static int32_t AddPage(Handle pages, Handle picture, const Rect *page, const Rect *bounds, int16_t resolution,
                       int16_t upright, bool copy)
{
    if (!pages || !picture || !page || !bounds || resolution == 0)
        return 0;
    auto points = [resolution](int16_t v) { return (int16_t)((int32_t)v * 72 / resolution); };
    EPSPageEntry e;
    e.pageTop = points(page->top);
    e.pageLeft = points(page->left);
    e.pageBottom = points(page->bottom);
    e.pageRight = points(page->right);
    e.boundsTop = points(bounds->top);
    e.boundsLeft = points(bounds->left);
    e.boundsBottom = points(bounds->bottom);
    e.boundsRight = points(bounds->right);
    e.resolution = resolution;
    e.upright = upright;
    e.picture = copy ? HandToHandMem(picture, kTagPicture) : picture;
    if (!e.picture)
        return 0;
    if (PtrAndHandMem(&e, pages, (Size)sizeof e) != noErr) {
        if (copy)
            DisposeHandleMem(e.picture);
        return 0;
    }
    return 1;
}

int32_t TeloAddPageEPS(Handle pages, Handle picture, const Rect *page, const Rect *bounds, int16_t resolution,
                       int16_t upright)
{
    return AddPage(pages, picture, page, bounds, resolution, upright, true);
}

int32_t TeloAddPageEPSTaking(Handle pages, Handle picture, const Rect *page, const Rect *bounds, int16_t resolution,
                             int16_t upright)
{
    return AddPage(pages, picture, page, bounds, resolution, upright, false);
}

int32_t EPSWritePage(Handle picture, const Rect *frame, const Rect *page, const Rect *bounds, int16_t upright)
{
    EPSPageState state;
    EPSResetPageState(&state);
    EPSPrintf("gsave\n");
    if (upright) {
        EPSPrintf("%d %d translate\n", -page->left, -page->top);
    } else {
        // Turned a quarter: the page's left edge runs along the sheet's
        // top, the paper's left margin below the sheet's top edge, as the
        // upright page's left lies that margin in from the sheet's left.
        EPSPrintf("-90 rotate\n");
        EPSPrintf("%d %d translate\n", -page->right, -page->top);
    }
    // An empty frame would divide by zero: such a page is drawn unscaled.
    float fw = (float)(frame->right - frame->left), fh = (float)(frame->bottom - frame->top);
    float sx = fw != 0 ? (float)(bounds->right - bounds->left) / fw : 1.0f;
    float sy = fh != 0 ? (float)(bounds->bottom - bounds->top) / fh : 1.0f;
    EPSPrintf("%f %f scale\n", sx, sy);
    gClipOpen = false;
    gFrameBottom = (float)frame->bottom;
    FRect dst = {(float)frame->left, (float)frame->top, (float)frame->right, (float)frame->bottom};
    TeloBrowsePicture(picture, &dst, &state, nullptr, nullptr, EPSLineProc, EPSClipProc, EPSPathProc, EPSTextProc,
                      EPSImageProc, 0.0f);
    if (gClipOpen)
        EPSPrintf("grestore\n");
    gClipOpen = false;
    EPSPrintf("grestore\n");
    EPSPrintf("showpage\n");
    if (state.clip)
        DisposePtrMem(state.clip);
    return 1;
}

Boolean TeloEPSPrologMissing(void) { return gPrologMissing; }

void TeloDisposeEPS(Handle pages)
{
    if (pages)
        FreePages(pages);
}

Handle TeloCloseEPS(Handle pages, const char *prologPath) { return TeloCloseEPSDocument(pages, prologPath, false); }

Handle TeloCloseEPSDocument(Handle pages, const char *prologPath, Boolean encapsulated)
{
    gPrologMissing = false;
    if (!pages)
        return nullptr;
    int32_t count = PageCount(pages);
    if (count == 0) {
        FreePages(pages);
        return nullptr;
    }
    GrafPtr saved = qd.thePort;
    GrafPort *port = TeloCreatePortOffscreenScaled(kFirstPassPortSize, kFirstPassPortSize, 32, 1);
    gOutput = nullptr;
    PlayPages(pages, count, port, saved, false);

    Handle out = NewHandleMem(0, kTagOutput);
    if (out) {
        gOutput = out;
        gWriteFailed = false;
        WriteHeader(pages, count, encapsulated);
        EPSPrintf("%%%%BeginSetup\n");
        gPrologMissing = !CopyProlog(prologPath);
        EPSEmbedFonts();
        EPSPrintf("%%%%EndSetup\n");
        PlayPages(pages, count, port, saved, true);
        EPSPrintf("%%%%Trailer\n");
        EPSPrintf("%%%%EOF\n");
        Flush();
        // A document that could not grow to its full length, or lacks the
        // procedures its pages call, is no document.
        if (gWriteFailed || gPrologMissing) {
            DisposeHandleMem(out);
            out = nullptr;
        }
    }
    gOutput = nullptr;
    if (port)
        TeloClosePortOffscreen(port);
    _SetPort(saved);
    FreePages(pages);
    return out;
}

} // extern "C"
