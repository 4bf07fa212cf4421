// Image files meet the decoders first; a float picture is always drawn,
// and an old QuickDraw picture (or anything the decoders decline) is drawn
// into a fully transparent offscreen the size of its frame.
#include "ConvertImage.h"

#include "DrawPicture.h"
#include "FPictRecord.h"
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
    }
    Rect frame;
    TeloGetPicFrame(data, &frame);
    if (frame.right <= frame.left || frame.bottom <= frame.top)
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
