// A laid-out line cut into segments of one style run and one direction, or
// of tabs, each with its x position and width; on that the point of an
// offset and the offset under a point. Segment lists are built on demand
// and freed after each use. Main thread only.
#pragma once

#include "ExtendedTE.h"

extern "C" {

struct ExtendedSegment {
    int32_t start;
    int32_t end;
    int32_t runIndex;
    uint8_t isTab;       // only tab characters
    uint8_t rightToLeft;
    int16_t x;           // from the line's left, before justification
    int16_t width;       // -1 while a tab's width is pending
};

// Segments in a handle (tag 'xtbh'); their count is its size over the
// segment size.
int32_t ExtendedSegmentCount(Handle segments);

float ExtendedRunWidth(const char *text, ExtendedTEHandle te, ExtendedStylHandle sh, int32_t runIndex,
                       int32_t offset, int32_t length);
Handle DecomposeLigne(const char *text, ExtendedTEHandle te, Boolean isUTF8, ExtendedStylHandle sh,
                      int32_t runIndex, int32_t start, int32_t end, Boolean computePositions, Boolean splitTabs);
float ExtendedSegmentPosition(const char *text, int32_t offset, ExtendedTEHandle te, Boolean isUTF8,
                              ExtendedStylHandle sh, int32_t runIndex, int32_t start, int32_t end);
void ExtendedTEGetPoint(int32_t offset, ExtendedTEHandle te, LongPoint *point);
int32_t ExtendedTEGetOffset(LongPoint point, ExtendedTEHandle te);
int32_t ExtendedMirrorH(int32_t h, ExtendedTEHandle te);

} // extern "C"
