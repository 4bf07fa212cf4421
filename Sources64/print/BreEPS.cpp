// The application's EPS export and the picture re-recording filter. The
// document's prolog is Setup.ps of the installation's Data folder; the
// current folder is the caller's again when FermeEPS returns. The filter
// appends to the copier's handle; every offset it patches is checked
// against the command's own data.
#include "BreEPS.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "SPOLMUSI.h"

#include "Memory.h"
#include "Paths.h"
#include "TeloEPS.h"
#include "UTFText.h"

#include <stdio.h>
#include <string.h>

namespace {

const char kPrologue[] = "Setup.ps";

// At most one document is open at a time. FermeEPS clears this before it does anything else, so
// every way out of it leaves no document open.
Handle gDocument; // the page list between OuvreEPS and FermeEPS

enum {
    kOpFgColor = 0x0E,
    kOpBkColor = 0x0F,
    kOpRGBFgCol = 0x1A,
    kOpRGBBkCol = 0x1B,
    kOpTxFont = 0x03,
    kOpBitsRect = 0x90,
    kOpPackBitsRect = 0x98,
    kOpDirectBitsRect = 0x9A,
    kOpDirectBitsRgn = 0x9B
};
// Byte offsets counted from the first byte after the opcode word. For a bitmap the mode follows
// the row bytes (2) and three rectangles (8 each): 2 + 24 = 26.
const int32_t kBitmapModeAt = 26, kPixmapModeAt = 78, kPixmapTableSizeAt = 52, kDirectModeAt = 66;
const int32_t kOffscreenModeArgument = 6;

// Failure is not reported: a caller that goes on to patch what it appended must compare the
// handle's size itself, as QuickDrawOpcode does.
void Append(ContexteRecopiePicture *c, const void *bytes, size_t n)
{
    if (c->sortie && n > 0)
        PtrAndHandMem(bytes, c->sortie, (Size)n);
}

void AppendText(ContexteRecopiePicture *c, const char *text) { Append(c, text, strlen(text)); }

// With `host` false the two bytes are swapped after loading, so on a little-endian machine the
// bytes 80 10 read as 0x8010. The memcpy allows odd addresses.
uint16_t Read16(const uint8_t *p, bool host)
{
    uint16_t v;
    memcpy(&v, p, 2);
    return host ? v : (uint16_t)(v >> 8 | v << 8);
}

void Write16(uint8_t *p, uint16_t v, bool host)
{
    if (!host)
        v = (uint16_t)(v >> 8 | v << 8);
    memcpy(p, &v, 2);
}

// Here the record's data is text, and `start` and `end` delimit one command in it. Whatever is not
// recoloured or given the forced mode is copied byte for byte.
void FloatCommand(ContexteRecopiePicture *c, int16_t command, const FPictCommandRec *r)
{
    const char *text = (const char *)r->data;
    if (!text || r->end < r->start)
        return;
    switch (command) {
    // When recolouring, brushes are dropped, so the single COLOR line written after the bounding
    // box is not overridden by them.
    case kCmdFPictBrush:
    case kCmdFPictBackBrush:
        if (!c->recolore)
            Append(c, text + r->start, (size_t)(r->end - r->start));
        return;
    case kCmdFPictBBox:
        Append(c, text + r->start, (size_t)(r->end - r->start));
        if (c->recolore) {
            char colour[64];
            snprintf(colour, sizeof colour, "\nCOLOR 4 %d %d %d 255\n", c->rouge, c->vert, c->bleu);
            AppendText(c, colour);
        }
        return;
    case kCmdFPictOffscreen:
        // Without its eighth argument the command is copied as it is.
        if (r->argumentPositions && r->argumentsRead > kOffscreenModeArgument + 1) {
            // The text from `mode` up to `next` is replaced. With mode 40, next 43 and a forced
            // mode of 1, the output is the bytes before 40, then " 1 ", then those from 43 on. The
            // spaces keep the new number apart from its neighbours.
            int32_t mode = r->argumentPositions[kOffscreenModeArgument];
            int32_t next = r->argumentPositions[kOffscreenModeArgument + 1];
            if (mode >= r->start && next >= mode && next <= r->end) {
                Append(c, text + r->start, (size_t)(mode - r->start));
                char value[16];
                snprintf(value, sizeof value, " %d ", c->modeForce);
                AppendText(c, value);
                Append(c, text + next, (size_t)(r->end - next));
                return;
            }
        }
        Append(c, text + r->start, (size_t)(r->end - r->start));
        return;
    default:
        Append(c, text + r->start, (size_t)(r->end - r->start));
    }
}

void QuickDrawOpcode(ContexteRecopiePicture *c, int16_t opcode, bool host, const uint8_t *data, int32_t length)
{
    uint16_t op = (uint16_t)opcode;
    // These two are dropped whether or not the copy is recoloured; the RGB forms below go only
    // when it is.
    if (op == kOpFgColor || op == kOpBkColor)
        return;
    if ((op == kOpRGBFgCol || op == kOpRGBBkCol) && c->recolore)
        return;
    if (!c->sortie)
        return;
    // Opcodes start on even offsets in the output: after 41 bytes, a zero goes in at 41 and the
    // opcode at 42.
    if (GetTailleHandle(c->sortie) & 1) {
        uint8_t zero = 0;
        Append(c, &zero, 1);
    }
    // The opcode is written high byte first whatever `host` says; only the data keeps its source
    // byte order, which is why the patches below take `host`.
    uint8_t big[2] = {(uint8_t)(op >> 8), (uint8_t)op};
    Append(c, big, 2);
    Size at = GetTailleHandle(c->sortie);
    if (length <= 0 || !data)
        return;
    Append(c, data, (size_t)length);
    // If the handle could not grow, the data is not there and patching it would write past the
    // block.
    if (GetTailleHandle(c->sortie) < at + length)
        return;
    // Taken after the last Append, because growing the handle can move its block and leave an
    // earlier pointer dangling.
    uint8_t *copy = (uint8_t *)*c->sortie + at;
    // A mode offset computed from the data may fall outside it; the value is written only if both
    // its bytes lie within `length`.
    auto force = [&](int32_t offset) {
        if (offset >= 0 && offset + 2 <= length)
            Write16(copy + offset, (uint16_t)c->modeForce, host);
    };
    switch (op) {
    case kOpTxFont:
        if (length >= 2 && EstPoliceMusique((int16_t)Read16(copy, host)))
            Write16(copy, lirendaPrint, host);
        break;
    case kOpBitsRect:
    case kOpPackBitsRect:
        // The high bit of the row bytes tells a pixmap from a bitmap. A pixmap's colour table
        // precedes its mode and holds one entry more than its size field says, 8 bytes each; the
        // first is already counted in 78. A size field of 255 puts the mode at 78 + 8 * 255 =
        // 2118.
        if (length >= 2 && !(Read16(copy, host) & 0x8000))
            force(kBitmapModeAt);
        else if (length >= kPixmapTableSizeAt + 2)
            force(kPixmapModeAt + 8 * Read16(copy + kPixmapTableSizeAt, host));
        break;
    // Direct pixels carry no colour table, so the offset is fixed. In the region form the region
    // comes after the mode and does not shift it.
    case kOpDirectBitsRect:
    case kOpDirectBitsRgn:
        force(kDirectModeAt);
        break;
    default:
        break;
    }
}

// The installation's Data folder, with the current folder left as it was.
bool PrologPath(char *path, size_t room)
{
    int16_t volume = 0;
    int32_t folder = 0;
    char saved[kTeloMaxFolderPath + 64];
    bool back = SaisitChemin(&volume, saved, &folder);
    char data[kTeloMaxFolderPath + 64] = "";
    // The path must be read while Data is the current folder, hence before the caller's folder is
    // put back, which happens on failure too.
    bool found = FixeDossierData() == noErr && GetNomCheminCourant(data);
    if (back)
        FixeVolPath(volume, folder);
    if (!found)
        return false;
    size_t n = strlen(data);
    const char *separator = n > 0 && data[n - 1] == '/' ? "" : "/";
    // snprintf returns the length it needed, so a path that would be cut short gives false.
    return (size_t)snprintf(path, room, "%s%s%s", data, separator, kPrologue) < room;
}

} // namespace

void OuvreEPS(void)
{
    // A document left open is dropped with its pages.
    TeloDisposeEPS(gDocument);
    gDocument = TeloOpenEPS();
}

void AjoutePageEPS(Handle picture, const Rect *page, const Rect *bounds, int16_t resolution)
{
    if (gDocument)
        TeloAddPageEPS(gDocument, picture, page, bounds, resolution, 1);
}

Boolean AjoutePageEPSPrise(Handle picture, const Rect *page, const Rect *bounds, int16_t resolution)
{
    return gDocument && TeloAddPageEPSTaking(gDocument, picture, page, bounds, resolution, 1) == 1;
}

// Returns 1 only when the whole document reached the stream, and 0 otherwise, including when no
// document was open. The stream is left open for the caller.
int16_t FermeEPS(FILE *stream)
{
    Handle pages = gDocument;
    gDocument = nullptr;
    if (!pages)
        return 0;
    // Without a stream the pages are only dropped.
    if (!stream) {
        TeloDisposeEPS(pages);
        return 0;
    }
    char path[kTeloMaxFolderPath + 64];
    // A null path is passed when the Data folder was not found or its path did not fit.
    Handle document = TeloCloseEPSDocument(pages, PrologPath(path, sizeof path) ? path : nullptr, true);
    if (!document) {
        // Without the prolog every page would stop its reader: no file.
        if (TeloEPSPrologMissing())
            Avertissement(nullptr, false,
                          "The EPS file was not written: the PostScript prolog \"%s\" is missing from the "
                          "installation's Data folder.",
                          kPrologue);
        return 0;
    }
    int16_t written = 0;
    if (stream) {
        Size size = GetTailleHandle(document);
        // fwrite reads straight from the handle's block, which must not move meanwhile. The fflush
        // counts in the result because buffered bytes can still fail to be written after fwrite
        // has accepted them.
        HLock(document);
        // A short write is a failed export, not a finished one.
        written = fwrite(*document, 1, (size_t)size, stream) == (size_t)size && fflush(stream) == 0;
    }
    DisposeHandleMem(document);
    return written;
}

// A one-page document from start to finish. It goes through the shared document, so pages gathered
// by an earlier OuvreEPS are lost.
Boolean ExporteEPS(Handle picture, const Rect *page, const Rect *bounds, int16_t resolution, FILE *stream)
{
    OuvreEPS();
    AjoutePageEPS(picture, page, bounds, resolution);
    return FermeEPS(stream) != 0;
}

void FiltreCommandePicture(void *state, int16_t command, int32_t hostOrder, int32_t, int32_t,
                           FPictCommandRec *record, int32_t length)
{
    ContexteRecopiePicture *c = (ContexteRecopiePicture *)state;
    if (!c || !record)
        return;
    // The sign of `length` says what `record` points to: negative, a parsed text command; zero or
    // more, that many raw bytes of opcode data.
    if (length < 0)
        FloatCommand(c, command, record);
    else
        QuickDrawOpcode(c, command, hostOrder != 0, (const uint8_t *)record, length);
}
