// QuickDraw ports and drawing globals: the port record, qd and the current
// port, the port's clip and visible regions, and the effective clip
// TeloRgnClip that the rasteriser clips against. All of it is main-thread
// state without locks; every change of the current port, its regions or its
// origin marks the effective clip stale and the rasteriser rebuilds it.
#pragma once

#include "QuickDrawRecords.h"
#include "Offscreen.h"
#include "Regions.h"

enum {
    kTeloPatCopy = 8,
    kTeloBlackColor = 33,
    kTeloWhiteColor = 30,
    kTeloOpaque = 255,
    kTeloPlainDevice = 0,
    kTeloGrayDownDevice = 255, // grey ramp, index 0 white
    kTeloGrayUpDevice = 254    // grey ramp, index 0 black
};

// Picture actions recorded by the port calls in a legacy-mode recording.
enum {
    kTeloPicClip = 1,
    kTeloPicPnSize = 7,
    kTeloPicPnMode = 8,
    kTeloPicPnPat = 9,
    kTeloPicOrigin = 12,
    kTeloPicFgColor = 14,
    kTeloPicBkColor = 15,
    kTeloPicRGBFgCol = 26,
    kTeloPicRGBBkCol = 27
};

// One record of fixed size for every port; windows, dialogs and offscreens
// embed it first. A colour port (CGrafPort) is the same record with the
// pixel-map flag of portBits set.
struct GrafPort {
    int16_t device; // colour-table selector, see kTelo...Device
    BitMap portBits;
    Rect portRect;
    RgnHandle visRgn;
    RgnHandle clipRgn;
    float pictureScale;
    uint8_t legacyQD; // 1: integer rasteriser and QuickDraw pictures
    float fPnLocH, fPnLocV;
    float fPnSizeH, fPnSizeV;
    uint32_t lineCap;
    RGBColor rgbFgColor;
    uint16_t fgOpacity; // 0..255, 255 opaque
    RGBColor rgbBkColor;
    uint16_t bkOpacity;
    Pattern bkPat;
    Pattern fillPat;
    Point pnLoc;
    Point pnSize; // h width, v height
    int16_t pnMode;
    Pattern pnPat;
    int16_t pnVis; // drawing suppressed while negative
    uint16_t txFont;
    uint8_t txFace;
    uint8_t txFaceSpare;
    uint16_t txMode;
    float txSize; // points
    float txAngle; // degrees
    uint16_t txAttrib;
    uint8_t preciseText;
    uint8_t textSetting;
    uint8_t clipAngle[4]; // f32 degrees, unaligned: read through TeloGetClipAngle
    uint8_t spare1[4];
    uint32_t spExtra; // 16.16 fixed point
    uint32_t fgColor; // classic colour constant
    uint32_t bkColor;
    uint16_t colrBit;
    uint16_t spare2;
    Handle picSave; // picture being recorded, or null
    uint8_t picRecordState[80];
    RgnHandle rgnUnderConstruction;
    uint8_t spare3[8];
    void *commentProc;
    uint32_t fgColorIndex;
    uint32_t bkColorIndex;
    RGBColor opColor;
    uint8_t spare4[8];
    Handle pnPixPat;
    Handle bkPixPat;
    uint32_t picStateLong;
    uint8_t picStateByte1;
    uint8_t picStateByte2;
    Rect frameMargins;       // top, left, bottom, right widths
    uint8_t systemDrawFlag;  // 1: the port covers the whole buffer, no margins
    uint8_t opacityInAlpha;  // 1: the fourth byte of each 32-bit pixel is its opacity
    void *translucencyData;
    Rect dirtyRects[5];
    uint8_t platformFields1[136];
    void *drawArea[2]; // platform draw area (both copies)
    uint8_t platformFields2[34]; // cleared whenever the backing store is reallocated
    Ptr pixelBuffer;
    int16_t pixelWidth, pixelHeight; // device pixels
    uint16_t pixelDepth;             // 8 or 32 (24 stored as 32)
    Ptr originPixel;                 // pixel of the port origin in the buffer
    Point globalPosition;
    uint8_t platformFields3[64];
};
typedef GrafPort *GrafPtr;
typedef GrafPort CGrafPort;
typedef CGrafPort *CGrafPtr;

struct PenState {
    Point pnLoc;
    Point pnSize;
    int16_t pnMode;
    Pattern pnPat;
    float fPnLocH, fPnLocV;
    float fPnSizeH, fPnSizeV;
    uint32_t lineCap;
    RGBColor rgbFgColor;
    uint16_t fgOpacity;
    RGBColor rgbBkColor;
    uint16_t bkOpacity;
};

struct QDGlobals {
    GrafPtr thePort;
    uint32_t randSeed;
    BitMap screenBits;
    Cursor arrow;
    Pattern dkGray;
    Pattern ltGray;
    Pattern gray;
    Pattern black;
    Pattern white;
};

// Dead-key state of the keyboard translation.
struct TeloKeyState {
    uint32_t deadKeyState;
    uint32_t lastRepeatTick;
    uint8_t lastKey; // 255: none
};

typedef void (*TeloMouseReader)(Point *globalPt);

extern "C" {

extern QDGlobals qd;
extern GrafPort TeloFrameGrafPort;
extern RgnHandle TeloRgnClip;
extern uint8_t TeloIsRecalculeRgnClip;
extern int16_t premLigneSeg;
extern uint16_t patChanged;
extern Rect rect_defaut;
extern RgnHandle rgnDesk;
extern Handle telo_Kchr;         // keyboard layout ('KCHR'), or null
extern int16_t TeloIdClavier;    // id of that layout
extern TeloKeyState telo_KeyState;
extern TeloMouseReader vect_mouse; // reads the global mouse position

// Ports.
void OpenPort(GrafPtr port);
void OpenPortWithScale(GrafPtr port, int16_t scale);
void InitPort(GrafPtr port);
GrafPtr CreateNewPort(void);
void DisposePort(GrafPtr port);
void ClosePort(GrafPtr port);
void _SetPort(GrafPtr port);
void GetPort(GrafPtr *port);
void PortSize(int16_t width, int16_t height);
void SetOrigin(int16_t h, int16_t v);
void MovePortTo(int16_t h, int16_t v);
void ClipRect(const Rect *r);
void fixe_fenetre_abs(const Rect *r);
void GlobalToLocal(Point *pt);
void LocalToGlobal(Point *pt);
void GlobalToLocalRect(Rect *r);
void TeloInitPort(GrafPtr port);
void TeloInitPortWithScale(GrafPtr port, int16_t scale);
void TeloDisposePortData(GrafPtr port);
void TeloClosePort(GrafPtr port);
void GetPenState(PenState *state);
void SetPenState(const PenState *state);

// Clip of the current port and the effective clip.
void SetClip(RgnHandle rgn);
void GetClip(RgnHandle rgn);
void calcule_portclip(void);
void TeloEnableComputeClip(Boolean on);
void SetTeloRgnClip(int16_t left, int16_t top, int16_t right, int16_t bottom);
void TeloRecalculeRgnClip(void);
void TeloRecalculeRgnClipPort(GrafPtr port);

// Pixel-engine switches.
void TeloSetCopyBitsSmoothing(Boolean on);
Boolean TeloGetCopyBitsSmoothing(void);
void TeloSetCopyBitsCache(Boolean on);
Boolean TeloGetCopyBitsCache(void);
void TeloSetDithering(Boolean on);
Boolean TeloGetDithering(void);

// Accessors.
uint16_t GetPortTextFont(GrafPtr port);
uint8_t GetPortTextFace(GrafPtr port);
uint16_t GetPortTextMode(GrafPtr port);
float GetPortTextSize(GrafPtr port);
uint16_t GetPortTextAttrib(GrafPtr port);
uint32_t GetPortSpExtra(GrafPtr port);
Rect *GetPortBounds(GrafPtr port, Rect *r);
void GetPortBoundsWithMargins(GrafPtr port, Rect *r);
void GetRegionBounds(RgnHandle rgn, Rect *r);
GrafPtr GetQDGlobalsThePort(void);
BitMap *GetQDGlobalsScreenBits(BitMap *bm);
Cursor *GetQDGlobalsArrow(Cursor *c);
uint32_t GetQDGlobalsRandomSeed(void);
void SetQDGlobalsRandomSeed(uint32_t n);
Boolean IsPortPictureBeingDefined(GrafPtr port);
void GetPortPenLocation(GrafPtr port, Point *pt);
int16_t GetPortPenMode(GrafPtr port);
void GetPortPenSize(GrafPtr port, Point *pt);
void GetPortForeColor(GrafPtr port, RGBColor *c);
void GetPortBackColor(GrafPtr port, RGBColor *c);
void GetPortVisibleRegion(GrafPtr port, RgnHandle rgn);
void GetPortClipRegion(GrafPtr port, RgnHandle rgn);
void SetPortVisibleRegion(GrafPtr port, RgnHandle rgn);
void SetPortClipRegion(GrafPtr port, RgnHandle rgn);
int16_t GetPixDepth(const PixMap *pm);
Boolean IsPortColor(GrafPtr port);
PixMap *GetPortPixMap(GrafPtr port);
BitMap *GetPortBitMapForCopyBits(GrafPtr port);
Boolean TeloIsColorPort(GrafPtr port);
void GetPen(Point *pt);
void FGetPen(FPoint *p);

// True while the current port records a QuickDraw (legacy) picture.
Boolean TeloIsRecordingLegacy(void);

} // extern "C"
