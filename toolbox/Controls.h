// The control record of the Control Manager. Controls live in handles of tag
// 'Act5', linked into their owner window's control list; embedded controls
// name their container.
#pragma once

#include "TeloTypes.h"

extern "C" {

struct ControlRecord;
typedef ControlRecord *ControlPtr;
typedef ControlPtr *ControlHandle;

struct ControlRecord {
    ControlHandle nextControl;      // null ends the owner's list
    ControlHandle contrlContainer;  // null: embedded in the root control
    void *contrlOwner;              // the owning window record
    Rect contrlRect;                // owner's local coordinates
    uint8_t contrlVis;              // 255 shown, 0 hidden
    uint8_t contrlHilite;           // 0 active, 1..253 part pressed, 254/255 inactive
    int32_t contrlValue;
    int32_t contrlMin;
    int32_t contrlMax;
    ProcPtr contrlDefProc;
    int64_t contrlRfCon;
    Ptr contrlTitle;                // NUL-terminated, may be null
    uint16_t procID;                // every slider is stored as 48
    Handle contrlData;
    OSType controlIDSignature;
    uint32_t controlID;
    uint16_t variant;
    uint8_t customDef;
    uint16_t adornment;
    uint8_t flags;
    ProcPtr userItemProc;
    int16_t txFont;
    int16_t txSize;
    int16_t txFace;
    int16_t txMode;
    int16_t just;
    RGBColor textColor;
    ProcPtr contrlAction;
    void *collection;
};

} // extern "C"
