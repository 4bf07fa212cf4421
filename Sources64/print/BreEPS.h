// The application's EPS export over the toolbox's EPS writer (one document
// at a time, kept here between OuvreEPS and FermeEPS), and the filter that
// the picture copier hands to the picture player to re-record a picture:
// every command copied, the music font replaced by the print music font,
// image transfer modes forced and, on request, the drawing recoloured.
// Main thread only.
#pragma once

#include "FPictPlay.h"
#include "TeloTypes.h"

#include <stdio.h>

// The re-recording filter's state; it belongs to the copier and lives for
// one copy.
struct ContexteRecopiePicture {
    Handle sortie;      // receives the copied commands
    Boolean recolore;   // recolour the drawing
    int16_t modeForce;  // transfer mode of every image
    uint16_t rouge, vert, bleu; // recolour colour, 0..255 for float pictures
};

// Float picture commands the filter changes.
enum { kCmdFPictBBox = 2, kCmdFPictBrush = 5, kCmdFPictBackBrush = 6, kCmdFPictOffscreen = 15 };

// Starts the application's EPS document.
void OuvreEPS(void);
// Adds a page (upright) to the document.
void AjoutePageEPS(Handle picture, const Rect *page, const Rect *bounds, int16_t resolution);
// The same with the picture itself, which the document owns once it
// answers true (the caller keeps it on false: no document, memory short).
Boolean AjoutePageEPSPrise(Handle picture, const Rect *page, const Rect *bounds, int16_t resolution);
// Writes the document, an EPS file ("EPSF-3.0") whose prolog is the
// installation's Data/Setup.ps, to the open stream and frees it: 1 when the
// whole document was written; 0 without a document, without a stream (the
// pages are only dropped), without the prolog (the person is told) or on a
// short write.
int16_t FermeEPS(FILE *stream);
// One picture as a one-page document into the stream; false when it could
// not be written.
Boolean ExporteEPS(Handle picture, const Rect *page, const Rect *bounds, int16_t resolution, FILE *stream);

// The player's command callback while a picture is re-recorded. A negative
// length is a float picture command given by its record; otherwise the
// command is a QuickDraw opcode and record points to its length bytes of
// data, in host order when hostOrder is true, else big-endian.
void FiltreCommandePicture(void *state, int16_t command, int32_t hostOrder, int32_t, int32_t,
                           FPictCommandRec *record, int32_t length);
