// Picture recording: OpenPicture hangs a growing handle on the port's
// picSave and RecordPictAction appends to it; ClosePicture detaches it and
// stores the final size (saturated to 16 bits as the header holds).
#include "Pictures.h"

#include "Memory.h"

#include <string.h>

enum {
    kTagPicture = TELO_FOURCC('A', 'p', 'c', 't'),
    kPicLengthOffset = 10
};

extern "C" {

Handle OpenPicture(const Rect *frame)
{
    GrafPort *port = qd.thePort;
    if (!port)
        return nullptr;
    Handle pic = NewHandleMemClear(kTeloPicHeaderBytes, kTagPicture);
    if (!pic)
        return nullptr;
    memcpy(*pic + 2, frame, sizeof *frame);
    uint32_t used = kTeloPicHeaderBytes;
    memcpy(*pic + kPicLengthOffset, &used, 4);
    port->picSave = pic;
    memset(port->picRecordState, 0, sizeof port->picRecordState);
    return pic;
}

void ClosePicture(void)
{
    GrafPort *port = qd.thePort;
    if (!port || !port->picSave)
        return;
    Handle pic = port->picSave;
    port->picSave = nullptr;
    uint32_t used;
    memcpy(&used, *pic + kPicLengthOffset, 4);
    uint16_t size = used > 0xFFFF ? 0xFFFF : (uint16_t)used;
    memcpy(*pic, &size, 2);
}

void KillPicture(Handle pic)
{
    if (pic)
        DisposeHandleMem(pic);
}

} // extern "C"
