// What controls carry besides their fixed fields: the embedding hierarchy
// (each control names its container; there are no child lists, children
// are found by walking the owner's control list), tagged data in the
// control's collection, control IDs, and the process-wide table of
// definitions the application registers by CDEF id. Main thread only.
#pragma once

#include "Controls.h"

#include <stdio.h>

extern "C" {

struct ControlID {
    OSType signature;
    uint32_t id;
};
static_assert(sizeof(ControlID) == 8, "a control ID is a signature and a number");

// A registered definition: kind 0 is a procedure pointer.
enum { kControlDefProcPtr = 0 };
struct ControlDefinition {
    uint32_t defType;
    ControlDefProc defProc;
};

// Tags of the tagged control data.
enum : uint32_t {
    kControlFeaturesTag = TELO_FOURCC('c', 'f', 'e', 'a'),
    kControlTextTag = TELO_FOURCC('t', 'e', 'x', 't'),
    kControlStringTag = TELO_FOURCC('c', 'f', 's', 't'),
    kControlEditHandleTag = TELO_FOURCC('t', 'h', 'a', 'n'),
    kControlViewSizeTag = TELO_FOURCC('v', 'i', 'e', 'w'),
    kControlSizeTag = TELO_FOURCC('s', 'i', 'z', 'e'),
    kControlColorIconTag = TELO_FOURCC('c', 'i', 'c', 'n'),
    kControlIconTag = TELO_FOURCC('i', 'c', 'o', 'n'),
    kControlPictureTag = TELO_FOURCC('p', 'i', 'c', 't'),
    kControlDrawProcTag = TELO_FOURCC('d', 'r', 'a', 'w'),
    kControlTrackProcTag = TELO_FOURCC('t', 'r', 'a', 'k'),
    kControlHitTestProcTag = TELO_FOURCC('h', 'i', 't', 't'),
    kControlFontStyleTag = TELO_FOURCC('f', 'o', 'n', 't'),
    kControlTabInfoTag = TELO_FOURCC('t', 'a', 'b', 'i')
};

// A user pane's procedures, stored as 'draw', 'trak' and 'hitt' data. The
// hit test is asked for a point inside the pane: the part hit, or 0 for a
// point the pane does not take (a click there is no click on it).
typedef void (*ControlUserPaneDrawProcPtr)(ControlHandle control, int16_t part);
typedef int16_t (*ControlUserPaneHitTestProcPtr)(ControlHandle control, Point where);
typedef int16_t (*ControlUserPaneTrackingProcPtr)(ControlHandle control, Point start, ControlActionProcPtr action);

// Embedding.
OSErr GetRootControl(WindowRecord *window, ControlHandle *out);
OSErr EmbedControl(ControlHandle control, ControlHandle container);
OSErr AutoEmbedControl(ControlHandle control, WindowRecord *window);
OSErr CountSubControls(ControlHandle control, uint16_t *outCount);
OSErr GetIndexedSubControl(ControlHandle control, uint16_t index, ControlHandle *out);
void TeloFreeControlChildren(ControlHandle control);
OSErr DumpControlHierarchy(WindowRecord *window, FILE *stream);

// Tagged data; part is the collection item id (0 for the whole control).
OSErr SetControlData(ControlHandle control, int16_t part, ResType tag, Size size, const void *data);
OSErr GetControlData(ControlHandle control, int16_t part, ResType tag, Size bufferSize, void *buffer,
                     Size *outSize);
OSErr GetControlDataSize(ControlHandle control, int16_t part, ResType tag, Size *outSize);
OSErr GetControlFeatures(ControlHandle control, uint32_t *features);
OSErr SetControlFeatures(ControlHandle control, uint32_t features);
void TeloControlSupportUnderMouse(ControlHandle control, Boolean on);
void TeloItemSupportUnderMouse(WindowRecord *dialog, int16_t item, Boolean on);

// Identifiers.
OSErr GetControlID(ControlHandle control, ControlID *out);
OSErr SetControlID(ControlHandle control, const ControlID *in);

// Definitions and constructors.
OSStatus RegisterControlDefinition(int16_t cdefID, const ControlDefinition *definition, uint32_t flags);
OSStatus TeloGetRegisteredControlDefinition(int16_t procID, ControlDefinition *outDefinition);
OSStatus CreateProgressBarControl(WindowRecord *window, const Rect *bounds, int32_t value, int32_t minimum,
                                  int32_t maximum, Boolean indeterminate, ControlHandle *out);
OSStatus CreateUserPaneControl(WindowRecord *window, const Rect *bounds, uint32_t features, ControlHandle *out);

} // extern "C"
