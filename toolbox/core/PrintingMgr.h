// The Printing Manager's outer layer: pages are recorded as pictures drawn
// into a printing port and handed to the platform, which owns printer
// choice, page setup, the job dialogs and the output. The print error is
// process-wide. Main thread only.
#pragma once

#include "QuickDraw.h"
#include "WinterSysPrint.h"

extern "C" {

enum {
    kPrIOAbort = -27,      // the print command failed or did not finish
    kPrNoPortMemory = 9998, // no memory for a printing port
    kPrGeneralUnsupported = 2
};

// PrGeneral opcodes.
enum { kPrGetRslData = 4, kPrSetRsl = 5, kPrDraftMode = 6, kPrGetRotn = 7, kPrNoDraft = 8 };

enum { kPrMinResolution = 15, kPrMaxResolution = 1540, kPrOfferedResolution = 600, kPrFallbackResolution = 72 };

// The printing port: a colour port, then the job's own state.
struct TPrPort {
    CGrafPort port;
    Handle printRecord; // copy of the caller's record ('AWp1')
    int32_t pagesClosed;
    Handle pagePicture; // the picture of the page being drawn
    uint8_t allocated;  // 1 when PrOpenDoc made the port
    WinterPrJob job;
};
typedef TPrPort *TPPrPort;

#pragma pack(push, 1)
// The request block of PrGeneral: opcode and error, then per opcode.
struct TGnlData {
    int16_t iOpCode;
    int16_t iError;
    int32_t lReserved;
};
struct TRslRg {
    int16_t iMin;
    int16_t iMax;
};
struct TRslRec {
    int16_t iXRsl;
    int16_t iYRsl;
};
struct TGetRslBlk {
    int16_t iOpCode;
    int16_t iError;
    int32_t lReserved;
    int16_t iRgType;
    TRslRg xRslRg;
    TRslRg yRslRg;
    int16_t iRslRecCnt;
    TRslRec rgRslRec[27];
};
struct TSetRslBlk {
    int16_t iOpCode;
    int16_t iError;
    int32_t lReserved;
    Handle hPrint;
    int16_t iXRsl;
    int16_t iYRsl;
};
#pragma pack(pop)
static_assert(sizeof(TGnlData) == 8, "opcode, error, reserved");
static_assert(sizeof(TGetRslBlk) == 128, "resolution data");
static_assert(sizeof(TSetRslBlk) == 20, "record and requested resolutions");

int16_t PrError(void);
void PrSetError(int16_t code);
void TeloFixePageMaxImprimante(int16_t maximum);
int16_t TeloGetPageMaxImprimante(void);

void PrOpen(void);
void PrClose(void);
void PrintDefault(Handle hPrint);
Boolean PrValidate(Handle hPrint);
Boolean PrStlDialog(Handle hPrint);
Boolean PrJobDialog(Handle hPrint);
void PrJobMerge(Handle hSource, Handle hDestination);
void TeloSetPrJobName(const char *name);
// Reports the port record's orientation (1 portrait, 2 landscape), changes
// it when orientation is non-zero and different, then copies the port's
// record into hPrint; returns the orientation now in force.
int16_t PrSetOrientation(TPPrPort port, Handle hPrint, int16_t orientation, int16_t *previous);
TPPrPort PrOpenDoc(Handle hPrint, TPPrPort port);
void PrOpenPage(TPPrPort port, const Rect *frame);
void PrClosePage(TPPrPort port);
void PrCloseDoc(TPPrPort port);
// Returns the print error it leaves (2 for the unsupported opcodes).
int16_t PrGeneral(Ptr block);

void PrDrvrOpen(void);
void PrDrvrClose(void);
void PrCtlCall(int16_t kind, int32_t p1, int32_t p2, int32_t p3);
void PrPicFile(Handle hPrint, TPPrPort port, Ptr buffer, Ptr device, void *status);
Handle PrDrvrDCE(void);
int16_t PrDrvrVers(void);
Boolean PrDlgMain(Handle hPrint, void *init);
void *PrStlInit(Handle hPrint);
void *PrJobInit(Handle hPrint);

} // extern "C"
