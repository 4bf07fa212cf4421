// Image files meet the decoders first; a float picture is always drawn,
// and an old QuickDraw picture (or anything the decoders decline that is
// not a damaged image file) is drawn into a fully transparent offscreen the
// size of its frame.
#include "ConvertImage.h"

#include "DrawPicture.h"
#include "FPictRecord.h"
#include "Winter/GraphicFiles/GraphicFiles.h"
#include "Memory.h"
#include "OffscreenFill.h"
#include "Paths.h"
#include "PictureBits.h"
#include "QuickDrawRecords.h"
#include "Pictures.h"
#include "WinterSysPort.h"

#include <cstdio>

enum { kTagImageFile = TELO_FOURCC('T', '2', '7', '7') };

extern "C" Offscreen *TeloConvertImageToOffscreen(Handle data)
{
    if (!data || !*data)
        return nullptr;
    Size size = GetTailleHandle(data);
    if (TeloIsSVGData(*data, size) || TeloIsQDLegacyPicHandle(data)) {
        Offscreen *decoded = SystemDependantConvertImageToOffscreen(data);
        if (decoded)
            return decoded;
        // A damaged or oversized image file is an error: its bytes read as
        // a picture frame would only draw garbage.
        if (GrIsImageData(*data, (int32_t)size)) {
            fprintf(stderr, "Image data refused: damaged, or larger than %d x %d or %d pixels\n", kGrMaxImageSide,
                    kGrMaxImageSide, kGrMaxImagePixels);
            return nullptr;
        }
    }
    // A QuickDraw picture's frame is followed by its version, 0x1101 (version
    // 1) or the version opcode 0x0011 (version 2): other bytes are no
    // picture, and no offscreen of the frame they would announce is made.
    if (TeloIsQDLegacyPicHandle(data)) {
        const uint8_t *p = (const uint8_t *)*data;
        if (size < 12 || !((p[10] == 0x11 && p[11] == 0x01) || (p[10] == 0x00 && p[11] == 0x11)))
            return nullptr;
    }
    Rect frame;
    TeloGetPicFrame(data, &frame);
    if (frame.right <= frame.left || frame.bottom <= frame.top ||
        (int64_t)(frame.right - frame.left) * (frame.bottom - frame.top) > kGrMaxImagePixels)
        return nullptr;
    _OffsetRect(&frame, (int16_t)-frame.left, (int16_t)-frame.top);
    Offscreen *off = OffscreenCreate(&frame);
    if (!off)
        return nullptr;
    OffscreenCreateAlpha(off);
    OffscreenPaintRect(off, &frame, 0, 0, 0, 0, kOffscreenPaintReplace);
    GrafPort *saved = nullptr;
    GetPort(&saved);
    _SetPort(off);
    DrawPicture(data, &frame);
    _SetPort(saved);
    return off;
}

extern "C" Offscreen *TeloConvertImageFileToOffscreen(const char *path)
{
    FILE *f = path ? Telofopen(path, "rb") : nullptr;
    if (!f)
        return nullptr;
    Offscreen *off = nullptr;
    long length = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
    if (length > 0 && length <= INT32_MAX && fseek(f, 0, SEEK_SET) == 0) {
        Handle data = NewHandleMem((Size)length, kTagImageFile);
        if (data) {
            if (fread(*data, 1, (size_t)length, f) == (size_t)length)
                off = TeloConvertImageToOffscreen(data);
            DisposeHandleMem(data);
        }
    }
    fclose(f);
    return off;
}
