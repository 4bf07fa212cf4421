// Picture recording: OpenPicture hangs a growing handle on the port's
// picSave and RecordPictAction appends to it; ClosePicture detaches it and
// stores the final size (saturated to 16 bits as the header holds).
#include "Pictures.h"

#include "DrawText.h"
#include "Memory.h"
#include "Shapes.h"

#include <string.h>

// Recording and playback share one layout: a fixed header with the frame at offset 2 and the
// running length at offset 10, then actions from offset kTeloPicHeaderBytes on. OpenPicture writes
// that header and ClosePicture leaves the length field in place, so TeloBrowsePicture can later
// use it as the end of its walk. The walk sizes an action first, steps past it, and only then
// interprets it. Coordinates pass through a PictMapping on the way to the line and shape
// callbacks.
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
    // The frame is copied without a null test, so the caller must pass a valid rectangle.
    memcpy(*pic + 2, frame, sizeof *frame);
    uint32_t used = kTeloPicHeaderBytes;
    memcpy(*pic + kPicLengthOffset, &used, 4);
    // The handle is attached only once its header is complete; when allocation fails the port is
    // left untouched.
    port->picSave = pic;
    // Zeroed so that no state from an earlier recording on this port carries over into the new
    // picture.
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
    // Only the leading size word saturates: a picture of 70000 bytes stores 65535 here while
    // offset 10 still holds 70000.
    uint16_t size = used > 0xFFFF ? 0xFFFF : (uint16_t)used;
    memcpy(*pic, &size, 2);
}

void KillPicture(Handle pic)
{
    if (pic)
        DisposeHandleMem(pic);
}

} // extern "C"

// ---------------------------------------------------------------- playing

namespace {

// Reads the actions of a recorded picture, never past its recorded length.
struct PictReader {
    const uint8_t *p;
    uint32_t pos, end;

    // Testing pos <= end first keeps the unsigned subtraction from wrapping, and comparing n with
    // the remainder avoids an overflow in pos + n. With end 43 and pos padded to 44 it is false.
    bool Has(uint32_t n) const { return pos <= end && n <= end - pos; }
    // Reads in host order through memcpy, so the offset need not be aligned; callers check Has
    // beforehand.
    uint16_t Word(uint32_t at) const
    {
        uint16_t v;
        memcpy(&v, p + at, 2);
        return v;
    }
};

// Maps picture coordinates onto the destination rectangle.
struct PictMapping {
    float x0, y0, sx, sy, dx0, dy0;

    float X(float x) const { return dx0 + (x - x0) * sx; }
    float Y(float y) const { return dy0 + (y - y0) * sy; }
    FRect Map(const Rect &r) const { return FRect{X(r.left), Y(r.top), X(r.right), Y(r.bottom)}; }
};

// Without a destination the mapping is the identity. A frame 100 wide starting at 0, played into
// 50..250, gets sx = 2, so x = 10 lands on 70. An empty frame side gets scale 0, which avoids the
// division and puts every point on the destination's left or top edge.
PictMapping MakeMapping(const Rect &frame, const FRect *dst)
{
    PictMapping m = {(float)frame.left, (float)frame.top, 1.0f, 1.0f, (float)frame.left, (float)frame.top};
    if (!dst)
        return m;
    float fw = (float)(frame.right - frame.left), fh = (float)(frame.bottom - frame.top);
    m.dx0 = dst->left;
    m.dy0 = dst->top;
    m.sx = fw > 0 ? (dst->right - dst->left) / fw : 0.0f;
    m.sy = fh > 0 ? (dst->bottom - dst->top) / fh : 0.0f;
    return m;
}

// Bytes that follow an action whose size does not depend on its data.
int32_t FixedOperandBytes(uint16_t op)
{
    switch (op) {
    case kTeloPicPnMode:
        return 2;
    case kTeloPicPnSize:
    case kTeloPicOvSize:
    case kTeloPicOrigin:
    case kTeloPicFgColor:
    case kTeloPicBkColor:
    case kTeloPicLineFrom:
        return 4;
    case kTeloPicRGBFgCol:
    case kTeloPicRGBBkCol:
        return 6;
    case kTeloPicBkPat:
    case kTeloPicPnPat:
    case kTeloPicFillPat:
    case kTeloPicLineFrom - 1: // line: start and end
        return 8;
    default:
        break;
    }
    if (op >= kTeloPicFrameRect && op <= kTeloPicFrameOval + kTeloPicFill)
        return 8;
    // A Rect of 8 bytes plus two 16-bit angles.
    if (op >= kTeloPicFrameArc && op <= kTeloPicFrameArc + kTeloPicFill)
        return 12;
    return -1;
}

} // namespace

extern "C" {

// Polygon and region callbacks receive pointers into the picture's own block, and the walk keeps
// such a pointer too, so no callback may resize, move or dispose the handle.
void TeloBrowsePicture(Handle pic, const FRect *dst, void *userData, void *, void *, FPictLineProc lineProc, void *,
                       FPictShapeProc shapeProc, void *, void *, float)
{
    if (!pic || !*pic)
        return;
    Size size = GetTailleHandle(pic);
    if (size < kTeloPicHeaderBytes)
        return;
    PictReader in = {(const uint8_t *)*pic, kTeloPicHeaderBytes, 0};
    memcpy(&in.end, *pic + kPicLengthOffset, 4);
    // The recorded length is clamped to the real block size, so a wrong length field cannot carry
    // the walk past the handle.
    if (in.end > (uint32_t)size)
        in.end = (uint32_t)size;
    Rect frame;
    memcpy(&frame, *pic + 2, sizeof frame);
    PictMapping map = MakeMapping(frame, dst);
    // Colour actions are sized and skipped but not interpreted, so callbacks get these fixed
    // colours.
    static const float kBlack[3] = {0, 0, 0}, kWhite[3] = {1, 1, 1};
    float penSize[2] = {1, 1};
    Point pen = {0, 0}, ovalSize = {0, 0};

    for (;;) {
        in.pos += in.pos & 1; // actions sit at even offsets
        if (!in.Has(2))
            return;
        // The opcode is high byte first, unlike the operands: bytes 00 30 give 0x0030 on any host.
        uint16_t op = (uint16_t)(in.p[in.pos] << 8 | in.p[in.pos + 1]);
        in.pos += 2;
        const uint8_t *data = in.p + in.pos;
        int32_t n = FixedOperandBytes(op);
        if (n < 0) {
            // Actions sized by their own data.
            if (op == kTeloPicClip || (op >= kTeloPicInvertRgn - 3 && op <= kTeloPicInvertRgn + 1) ||
                (op >= kTeloPicFramePoly && op <= kTeloPicFramePoly + kTeloPicFill)) {
                // The record's leading size word counts itself, so nothing is added; a plain
                // rectangular region gives 10.
                n = in.Has(2) ? in.Word(in.pos) : -1;
            } else if (op == kTeloPicLongText) {
                // A 4-byte point, a count byte, then the characters: three characters make 8
                // bytes.
                n = in.Has(5) ? 5 + data[4] : -1;
            } else if (op == kTeloPicDHText) {
                n = in.Has(2) ? 2 + data[1] : -1;
            } else if (op == kTeloPicLongComment) {
                // Kind and size words come first, and the size word counts only the data after
                // them.
                n = in.Has(4) ? 4 + in.Word(in.pos + 2) : -1;
            }
            if (n < 0)
                return; // an action this reader cannot size ends the walk
        }
        if (!in.Has((uint32_t)n))
            return;
        in.pos += (uint32_t)n;

        float line[4];
        TeloPictShape shape = {};
        switch (op) {
        case kTeloPicPnSize: {
            Point pt;
            memcpy(&pt, data, sizeof pt);
            penSize[0] = pt.h * map.sx;
            penSize[1] = pt.v * map.sy;
            continue;
        }
        case kTeloPicOvSize:
            memcpy(&ovalSize, data, sizeof ovalSize); // height, then width
            continue;
        case kTeloPicLineFrom - 1:
        case kTeloPicLineFrom: {
            Point from = pen, to;
            if (op == kTeloPicLineFrom) {
                memcpy(&to, data, sizeof to);
            } else {
                memcpy(&from, data, sizeof from);
                memcpy(&to, data + 4, sizeof to);
            }
            // The pen is kept in picture coordinates and moves even without a line callback,
            // because a following kTeloPicLineFrom starts here.
            pen = to;
            line[0] = map.X(from.h);
            line[1] = map.Y(from.v);
            line[2] = map.X(to.h);
            line[3] = map.Y(to.v);
            if (lineProc)
                lineProc(userData, line, kBlack, nullptr, 0, penSize);
            continue;
        }
        default:
            break;
        }
        if (!shapeProc)
            continue;
        int32_t kind = -1, verb = 0;
        const void *geometry = &shape;
        Rect r;
        if (op >= kTeloPicFrameRect && op <= kTeloPicFrameOval + kTeloPicFill) {
            memcpy(&r, data, sizeof r);
            shape.frame = map.Map(r);
            // Tested from the highest opcode group down, which relies on rectangle < round
            // rectangle < oval. The distance from the base is then the verb, so base + 1 is paint.
            int32_t base = op >= kTeloPicFrameOval ? kTeloPicFrameOval : op >= kTeloPicFrameRRect ? kTeloPicFrameRRect
                                                                                                   : kTeloPicFrameRect;
            verb = op - base;
            kind = base == kTeloPicFrameRect ? kTeloShapeRect : base == kTeloPicFrameOval ? kTeloShapeOval
                                                                                          : kTeloShapeRoundRect;
            if (kind == kTeloShapeRect)
                geometry = &shape.frame;
            shape.ovalWidth = ovalSize.h * map.sx;
            shape.ovalHeight = ovalSize.v * map.sy;
        } else if (op >= kTeloPicFrameArc && op <= kTeloPicFrameArc + kTeloPicFill) {
            // Start angle, then arc angle; neither is affected by the mapping's scales.
            int16_t angles[2];
            memcpy(&r, data, sizeof r);
            memcpy(angles, data + 8, sizeof angles);
            shape.frame = map.Map(r);
            shape.startAngle = angles[0];
            shape.arcAngle = angles[1];
            kind = kTeloShapeArc;
            verb = op - kTeloPicFrameArc;
        } else if (op >= kTeloPicFramePoly && op <= kTeloPicFramePoly + kTeloPicFill) {
            kind = kTeloShapePolygon;
            verb = op - kTeloPicFramePoly;
            // Passed unmapped, still in picture coordinates and host order.
            geometry = data;
        } else if (op >= kTeloPicInvertRgn - 3 && op <= kTeloPicInvertRgn + 1) {
            kind = kTeloShapeRegion;
            verb = op - (kTeloPicInvertRgn - 3);
            geometry = data;
        }
        if (kind >= 0)
            shapeProc(userData, kind, verb, geometry, kBlack, kWhite, nullptr, 0, penSize, nullptr);
    }
}

} // extern "C"
