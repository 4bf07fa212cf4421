// Pictures leaving the program: host-order QuickDraw pictures (version word
// 0xCAFE) rewritten in place as standard big-endian PICT 2, the frame and
// resolution of any picture, and the byte-order converters of single
// polygons and regions. No state; main thread only (the player it uses).
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

// What GetPictInfo reports of a picture: its frame, then the horizontal and
// vertical resolutions in 16.16 fixed point.
#pragma pack(push, 1)
struct TeloPictInfo {
    Rect frame;
    Fixed hRes;
    Fixed vRes;
};
#pragma pack(pop)
static_assert(sizeof(TeloPictInfo) == 16, "picture information is a frame and two resolutions");

enum { kTeloPictInfoError = -11005 };

extern "C" {

// True when the picture is, or now is, a standard picture; false, with the
// bytes left as they were, when it cannot be converted. With reEncode set,
// text in fonts that have a transcoding charset goes from the Windows code
// page to Mac Roman.
uint8_t CvtPict2MacPict(Handle pic, uint8_t reEncode);
// 0, or kTeloPictInfoError when the picture cannot be read.
int16_t GetPictInfo(Handle pic, TeloPictInfo *info);
// A new host-order copy (tags 'Apc2', 'Apc3') of big-endian polygon or
// region data; null when the data is malformed or memory is short.
Handle polyintel2moto(const void *data);
Handle rgnintel2moto(const void *data);

} // extern "C"
