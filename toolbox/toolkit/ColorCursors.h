// The cursor calls: one-bit cursors, standard system cursors by number,
// colour cursors from 'crsr' resources and cursors made from an image (an
// offscreen port, or an image file whose name carries the hot spot as
// "(h,v)"). Each fills the one current cursor, which owns copies of what
// it shows, and hands it to telo_setCursor; a request equal to the last
// one handed over is dropped for standard, one-bit and colour cursors.
// The classic desk-accessory calls remain as stubs. Main thread only.
#pragma once

#include "OffscreenPixels.h"
#include "QuickDraw.h"

struct EventRecord;
struct WindowRecord;

extern "C" {

void InitCursor(void);
void _SetCursor(const Cursor *cursor);
void TeloSetStandardCursor(int16_t number);
// A colour cursor record ('AcU1') from 'crsr' id; null when it is missing
// or damaged.
CCrsrHandle GetCCursor(int16_t id);
void DisposeCCursor(CCrsrHandle cursor);
void SetCCursor(CCrsrHandle cursor);
void TeloSetOffscreenCursor(Offscreen *port, const Point *hotSpot);
// The first image file in path's folder whose name begins with path's base
// name and holds its extension; true on success.
Boolean TeloLoadOffscreenCursor(const char *path, Offscreen **port, Point *hotSpot);
Boolean TeloSetGraphicFileCursor(const char *path);
void TeloSetCursorScale(float scale);
double TeloGetCursorScale(void);
// A new handle ('Acr2') holding a copy of h's bytes.
Handle DupliqueHandle(Handle h);

// Desk accessories.
int16_t OpenDeskAcc(const char *name);
void CloseDeskAcc(int16_t refNum);
void SystemTask(void);
void SystemMenu(int32_t menuResult);
Boolean SystemEvent(EventRecord *event);
Boolean SystemEdit(int16_t editCommand);
int16_t SystemClick(const EventRecord *event, WindowRecord *window);

} // extern "C"
