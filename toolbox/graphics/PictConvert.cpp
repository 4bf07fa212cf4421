// PICT conversion and picture information. The converter walks the whole
// picture once without writing and only then rewrites it, so a picture it
// cannot convert is left exactly as it was. Byte counts come from the
// handle's size, never from the 16-bit size word, which wraps at 64 KB.
#include "PictConvert.h"

#include "Diagnostics.h"
#include "FPictRecord.h"
#include "FontSettings.h"
#include "Memory.h"
#include "PictPlayer.h"
#include "PictureBits.h"
#include "Pictures.h"
#include "Polygons.h"
#include "Regions.h"
#include "SingleByteText.h"

#include <math.h>
#include <string.h>

namespace {

const OSType kTagPolyCopy = TELO_FOURCC('A', 'p', 'c', '2');
const OSType kTagRgnCopy = TELO_FOURCC('A', 'p', 'c', '3');
const uint16_t kVersion2Opcode = 0x0011, kVersion1Word = 0x1101;
const uint16_t kStandardVersion = 0x02FF, kHostVersion = 0xCAFE, kExtendedHeader = 0xFFFE;
// The header has its size word at 0, frame at 2, version opcode at 10, version word at 12, header
// opcode at 14, header version at 16 and the first drawing opcode at 40. The bytes from 20 on have
// two layouts chosen by the header version: a fixed-point frame, or, for 0xFFFE, two resolutions
// followed at 28 by a source rectangle.
const uint32_t kFirstOpcode = 40, kVersionOffset = 10, kVersionWordOffset = 12, kHeaderVersionOffset = 16;
const uint32_t kHeaderFrameOffset = 20, kInfoResOffset = 20, kInfoSourceOffset = 28;
const Fixed kFixed72 = 72 << 16;

uint16_t BE16(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }

void PutBE16(uint8_t *p, uint16_t v)
{
    p[0] = (uint8_t)(v >> 8);
    p[1] = (uint8_t)v;
}

// One pass over the opcodes of a host-order picture: checking only, or
// turning every operand to big-endian in place.
struct Converter {
    uint8_t *p;
    uint32_t pos, end;
    // ok is sticky: once a read does not fit it stays false, the helpers stop moving pos and Word
    // gives 0, so several reads can be chained and tested once at the end.
    bool write, reEncode, ok;
    uint16_t font;
    uint16_t badOpcode;
    Rect frame;

    bool Need(uint32_t n)
    {
        if (ok && n > end - pos)
            ok = false;
        return ok;
    }
    // Does no bounds check, so the caller must have called Need(2). In the writing pass it must
    // also run before Words turns the same bytes, or it would return the swapped value.
    uint16_t Host16() const
    {
        uint16_t v;
        memcpy(&v, p + pos, 2);
        return v;
    }
    void Words(uint32_t n)
    {
        if (!Need(2 * n))
            return;
        // Both passes advance pos by the same amount; the checking pass merely leaves the bytes
        // alone. That equality is what lets the first pass vouch for the second.
        for (uint32_t i = 0; i < n; i++, pos += 2)
            if (write) {
                uint16_t v;
                memcpy(&v, p + pos, 2);
                PutBE16(p + pos, v);
            }
    }
    uint16_t Word() // a word in host order, turned; its value
    {
        if (!Need(2))
            return 0;
        // The value is taken before the word is turned, because lengths and font numbers are
        // needed in host order after the stored bytes have become big-endian.
        uint16_t v = Host16();
        Words(1);
        return v;
    }
    void Long()
    {
        if (!Need(4))
            return;
        if (write) {
            uint32_t v;
            memcpy(&v, p + pos, 4);
            v = __builtin_bswap32(v);
            memcpy(p + pos, &v, 4);
        }
        pos += 4;
    }
    void Bytes(uint32_t n)
    {
        if (Need(n))
            pos += n;
    }
    void Text()
    {
        if (!Need(1))
            return;
        uint8_t count = p[pos++];
        if (!Need(count))
            return;
        // The table maps one byte to one byte, so the text keeps its length and can be changed in
        // place. The font is the number from the last 0x03 opcode, which is why the walk has to
        // track it.
        if (write && reEncode && TeloGetFontTranscoding(font))
            for (uint32_t i = 0; i < count; i++)
                p[pos + i] = TeloTabWindowsToMac[p[pos + i]];
        pos += count;
    }
    // Size word, bounding box, then every word of the rest.
    void SizedWords()
    {
        if (!Need(2))
            return;
        // The size counts its own two bytes, so the check is made from the size word itself and a
        // size below the word plus its bounding box is refused.
        uint16_t size = Host16();
        if (size < kTeloRgnRectSize || !Need(size)) {
            ok = false;
            return;
        }
        uint32_t start = pos;
        Words(size / 2);
        // An odd size leaves its last byte unturned but still steps over it: 13 bytes are six
        // words turned and one byte skipped.
        pos = start + size;
    }
    // The recorder's clip is the open plane (-32767 to 32767); readers of
    // picture files take a rectangular clip for the picture's own area and
    // refuse negative ones, so a rectangle is kept within the frame.
    void Clip()
    {
        // The position and the rectangle test are taken first because SizedWords turns the size
        // word and moves pos past the record.
        uint32_t start = pos;
        bool rectangle = Need(2) && Host16() == kTeloRgnRectSize;
        SizedWords();
        if (!ok || !rectangle)
            return;
        uint8_t *r = p + start + 2;
        // The four sides are already big-endian here, since this method is called in the writing
        // pass alone. A clip of -32767 to 32767 in a frame of 0, 0, 100, 200 becomes 0, 0, 100,
        // 200.
        int16_t top = (int16_t)BE16(r), left = (int16_t)BE16(r + 2), bottom = (int16_t)BE16(r + 4),
                right = (int16_t)BE16(r + 6);
        if (top < frame.top)
            top = frame.top;
        if (left < frame.left)
            left = frame.left;
        if (bottom > frame.bottom)
            bottom = frame.bottom;
        if (right > frame.right)
            right = frame.right;
        // A clip that does not meet the frame keeps its own coordinates, turned but not narrowed,
        // so no inverted rectangle is written.
        if (top >= bottom || left >= right)
            return;
        PutBE16(r, (uint16_t)top);
        PutBE16(r + 2, (uint16_t)left);
        PutBE16(r + 4, (uint16_t)bottom);
        PutBE16(r + 6, (uint16_t)right);
    }
    void Pixels(uint16_t op)
    {
        bool direct = op == 0x9A || op == 0x9B;
        if (direct)
            Long(); // base address
        if (!Need(2))
            return;
        // The top bit of the row bytes marks a pixel map and the other 15 bits are the length:
        // 0x8064 is a pixel map with rows of 100 bytes. The word is read before Words turns it, as
        // the bounds are below.
        uint16_t rowBytes = Host16();
        bool pixMap = direct || (rowBytes & 0x8000);
        Words(1);
        if (!Need(8))
            return;
        Rect bounds;
        memcpy(&bounds, p + pos, sizeof bounds);
        Words(4);
        if (pixMap) {
            Words(2);  // version, pack type
            Long();    // pack size
            Long();    // horizontal resolution
            Long();    // vertical resolution
            Words(4);  // pixel type, size, component count and size
            Long();    // plane bytes
            Long();    // table
            Long();    // reserved
            if (!direct) {
                Long(); // seed
                Words(1);
                if (!Need(2))
                    return;
                // The stored size is the last index, so there is one entry more than it says, each
                // of four words: a value and three components. A size of 255 means 256 entries, or
                // 1024 words.
                uint16_t size = Host16();
                Words(1);
                Words(4 * ((uint32_t)size + 1));
            }
        }
        Words(9); // source and destination rectangles, mode
        int32_t rows = bounds.bottom - bounds.top;
        uint32_t rb = rowBytes & 0x7FFF;
        for (int32_t y = 0; y < rows && ok; y++) {
            // Rows under 8 bytes are stored unpacked and have no count in front. Longer ones have
            // a byte count, or a word count above 250 row bytes. The counts are big-endian even in
            // a host-order picture, so they and the packed data are stepped over and not turned.
            if (rb < 8) {
                Bytes(rb);
                continue;
            }
            uint32_t count;
            if (rb > 250) {
                if (!Need(2))
                    return;
                count = BE16(p + pos);
                pos += 2;
            } else {
                if (!Need(1))
                    return;
                count = p[pos++];
            }
            Bytes(count);
        }
    }

    // One opcode's operands; false at the end of the picture or on failure.
    bool Operands(uint16_t op)
    {
        // The end opcode returns false with ok still true, while a failure returns false with ok
        // cleared; Walk returns ok to tell the two apart.
        if (op == 0xFF)
            return false;
        if (op == 0x00 || op == 0x1E || (op >= 0x38 && op <= 0x3C) || (op >= 0x48 && op <= 0x4C) ||
            (op >= 0x58 && op <= 0x5C))
            return true;
        // This test has to stand before the general one for sized records, so that the writing
        // pass narrows the clip while the checking pass just measures it.
        if (op == 0x01 && write)
            Clip();
        else if (op == 0x01 || (op >= 0x70 && op <= 0x74) || (op >= 0x80 && op <= 0x84))
            SizedWords();
        else if (op == 0x02 || op == 0x09 || op == 0x0A)
            Bytes(8);
        else if (op == 0x03)
            font = Word();
        else if (op == 0x04 || op == 0x11)
            Bytes(1);
        else if (op == 0x05 || op == 0x08 || op == 0x0D || op == 0x1C || op == 0xA0)
            Words(1);
        else if (op == 0x06 || op == 0x0E || op == 0x0F)
            Long();
        else if (op == 0x07 || op == 0x0B || op == 0x0C || op == 0x21)
            Words(2);
        else if (op == 0x10 || op == 0x20 || (op >= 0x30 && op <= 0x34) || (op >= 0x40 && op <= 0x44) ||
                 (op >= 0x50 && op <= 0x54))
            Words(4);
        else if (op == 0x15 || op == 0x16 || op == 0x23)
            Bytes(2);
        else if (op == 0x1A || op == 0x1B)
            Words(3);
        else if (op == 0x22) {
            Words(2);
            Bytes(2);
        } else if ((op >= 0x24 && op <= 0x27) || (op >= 0x2D && op <= 0x2F) || (op >= 0x92 && op <= 0x97) ||
                   (op >= 0x9C && op <= 0x9F))
            Bytes(Word());
        else if (op == 0x28) {
            Words(2);
            Text();
        } else if (op == 0x29 || op == 0x2A) {
            Bytes(1);
            Text();
        } else if (op == 0x2B) {
            Bytes(2);
            Text();
        } else if (op == 0x2C) {
            // The length covers the font number that follows it, so a length of 9 is a two-byte
            // number and 7 bytes of name. Below 2 the subtraction further down would wrap to a
            // huge count.
            uint16_t length = Word();
            if (length < 2) {
                ok = false;
                return false;
            }
            Words(1);
            Bytes(length - 2u);
        } else if (op >= 0x60 && op <= 0x64)
            Words(6);
        else if (op == 0x90 || op == 0x98 || op == 0x9A || op == 0x9B)
            Pixels(op);
        else if (op == 0xA1) {
            Words(1);
            Bytes(Word());
        } else {
            // Zero can serve as the mark for no bad opcode because opcode 0x00 is a known one. The
            // caller uses this to tell an unknown opcode from a picture cut short.
            badOpcode = op;
            ok = false;
        }
        return ok;
    }

    // True when the walk reached the end opcode.
    bool Walk()
    {
        pos = kFirstOpcode;
        while (ok) {
            // Opcodes start on even offsets, so an odd operand is followed by a padding byte. A
            // text face at 40 has its one operand byte at 42, and the next opcode is at 44, not
            // 43.
            pos += pos & 1;
            if (!Need(2))
                break;
            uint16_t op = BE16(p + pos);
            pos += 2;
            if (!Operands(op))
                return ok;
        }
        return false;
    }
};

// The bits callback of GetPictInfo: the largest resolution of the picture's pixel maps.
void RaiseResolution(void *user, GrafPort *, const FRect *, const FRect *, float hRes, float vRes)
{
    TeloPictInfo *info = (TeloPictInfo *)user;
    // Resolutions are cut down to 16.16 fixed point, so 72.0 becomes 4718592. The comparison
    // starts from what info already holds, so a resolution found in the header is raised but not
    // lowered.
    Fixed h = (Fixed)floor(hRes * 65536.0), v = (Fixed)floor(vRes * 65536.0);
    if (h > info->hRes)
        info->hRes = h;
    if (v > info->vRes)
        info->vRes = v;
}

// Turns the words of big-endian data into host order in a new handle, which the caller owns. The
// length comes from the data's first word, so the caller must make sure that many bytes can be
// read.
Handle SwappedCopy(const void *data, OSType tag)
{
    if (!data)
        return nullptr;
    uint16_t size = BE16((const uint8_t *)data);
    if (size < kTeloRgnRectSize)
        return nullptr;
    Handle h = NewHandleMem(size, tag);
    if (!h)
        return nullptr;
    memcpy(*h, data, size);
    uint8_t *p = (uint8_t *)*h;
    // The size word is turned along with the rest, and an odd last byte is copied as it is.
    for (uint32_t i = 0; i + 1 < size; i += 2) {
        uint16_t v = BE16(p + i);
        memcpy(p + i, &v, 2);
    }
    return h;
}

} // namespace

extern "C" {

uint8_t CvtPict2MacPict(Handle pic, uint8_t reEncode)
{
    if (!pic || !*pic)
        return false;
    // A picture that is not in the old QuickDraw form is reported as good without being touched,
    // as are version 1 pictures and those already marked standard below.
    if (!TeloIsQDLegacyPicHandle(pic))
        return true;
    Size size = GetTailleHandle(pic);
    if (size < kTeloPicHeaderBytes)
        return false;
    uint8_t *p = (uint8_t *)*pic;
    uint16_t word = BE16(p + kVersionOffset);
    if (word == kVersion1Word)
        return true;
    if (word != kVersion2Opcode) {
        TeloErreur("Cvt : Pict de type inconnu");
        return false;
    }
    uint16_t version = BE16(p + kVersionWordOffset);
    if (version == kStandardVersion)
        return true;
    if (version != kHostVersion) {
        TeloErreur("Cvt : Version de Pict non reconnue.");
        return false;
    }
    // The frame is kept in host order before the header is rewritten; Clip and the fixed-point
    // header frame both need its values.
    Rect frame;
    memcpy(&frame, p + 2, sizeof frame);
    Converter check = {p,    kFirstOpcode, (uint32_t)(size > INT32_MAX ? INT32_MAX : size), false, false, true, 0, 0,
                       frame};
    // This walk must finish before the first byte is written. Once the header is turned there is
    // no way back, and a failure later would leave half of each byte order.
    if (!check.Walk()) {
        if (check.badOpcode)
            TeloErreur("Conversion PICT : Opcode $%04x inconnu", check.badOpcode);
        else
            TeloErreur("Conversion PICT : image tronquee");
        return false;
    }
    for (int i = 0; i < 5; i++) { // the size word and the frame
        uint16_t w;
        memcpy(&w, p + 2 * i, 2);
        PutBE16(p + 2 * i, w);
    }
    PutBE16(p + kVersionWordOffset, kStandardVersion);
    // From here the header is rebuilt as the plain kind, so any resolutions and source rectangle
    // at these offsets are overwritten by the frame.
    PutBE16(p + kHeaderVersionOffset, 0xFFFF);
    PutBE16(p + kHeaderVersionOffset + 2, 0xFFFF);
    int16_t sides[4] = {frame.top, frame.left, frame.bottom, frame.right};
    for (int i = 0; i < 4; i++) {
        // Each side becomes a 16.16 number: the integer in the high word and a zero fraction, so
        // 100 is stored as 00 64 00 00.
        PutBE16(p + kHeaderFrameOffset + 4 * i, (uint16_t)sides[i]);
        PutBE16(p + kHeaderFrameOffset + 4 * i + 2, 0);
    }
    memset(p + kFirstOpcode - 4, 0, 4);
    Converter conv = check;
    conv.write = true;
    conv.reEncode = reEncode != 0;
    conv.ok = true;
    // The checking pass left the last font of the picture here; the second walk starts again
    // without one, so early text is not judged by a later font.
    conv.font = 0;
    // The result is not tested, because each length is read before it is turned and this walk
    // therefore takes the same steps as the one that succeeded.
    conv.Walk();
    return true;
}

int16_t GetPictInfo(Handle pic, TeloPictInfo *info)
{
    if (!info)
        return kTeloPictInfoError;
    if (pic && *pic && !TeloIsQDLegacyPicHandle(pic)) {
        TeloGetPicFrame(pic, &info->frame);
        info->hRes = info->vRes = kFixed72;
        return 0;
    }
    // On failure from here on both resolutions are 0 and the frame is left as the caller had it.
    info->hRes = info->vRes = 0;
    if (!pic || !*pic || GetTailleHandle(pic) < kTeloPicHeaderBytes)
        return kTeloPictInfoError;
    const uint8_t *p = (const uint8_t *)*pic;
    Rect frame;
    memcpy(&frame, p + 2, sizeof frame);
    auto swapRect = [](Rect &r) {
        int16_t *w = (int16_t *)&r;
        for (int i = 0; i < 4; i++)
            w[i] = (int16_t)__builtin_bswap16((uint16_t)w[i]);
    };
    uint16_t word = BE16(p + kVersionOffset);
    if (word == kVersion1Word) {
        swapRect(frame);
    } else if (word == kVersion2Opcode) {
        uint16_t version = BE16(p + kVersionWordOffset);
        if (version != kStandardVersion && version != kHostVersion)
            return kTeloPictInfoError;
        bool big = version == kStandardVersion;
        if (big)
            swapRect(frame);
        if (BE16(p + kHeaderVersionOffset) == kExtendedHeader) {
            Fixed h, v;
            memcpy(&h, p + kInfoResOffset, 4);
            memcpy(&v, p + kInfoResOffset + 4, 4);
            // With an extended header the source rectangle replaces the frame at the start of the
            // picture, and the header's resolutions are the starting values for RaiseResolution.
            memcpy(&frame, p + kInfoSourceOffset, sizeof frame);
            if (big) {
                h = (Fixed)__builtin_bswap32((uint32_t)h);
                v = (Fixed)__builtin_bswap32((uint32_t)v);
                swapRect(frame);
            }
            info->hRes = h;
            info->vRes = v;
        }
    } else {
        return kTeloPictInfoError;
    }
    info->frame = frame;
    FRect own;
    RectToFRect(&frame, &own);
    // An empty frame is passed as null, since the legacy player draws nothing into an empty
    // destination but takes null as the picture's own frame.
    TeloBrowsePicture(pic, FEmptyRect(&own) ? nullptr : &own, info, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, RaiseResolution, 0.0f);
    // Neither the header nor a pixel map gave a value, so the classic 72 per inch is reported.
    if (info->hRes == 0)
        info->hRes = kFixed72;
    if (info->vRes == 0)
        info->vRes = kFixed72;
    return 0;
}

Handle polyintel2moto(const void *data) { return SwappedCopy(data, kTagPolyCopy); }

Handle rgnintel2moto(const void *data) { return SwappedCopy(data, kTagRgnCopy); }

} // extern "C"
