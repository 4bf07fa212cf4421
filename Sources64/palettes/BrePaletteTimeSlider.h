// The time-slider palette ("TimeSlider", kPaletteTimeSlider): a strip 16
// pixels high showing where playback of the document under the palettes
// stands, with a thumb on a track, the time beside it and the total playing
// time. A click or drag on the track plays from there. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;

enum {
    kItemTimeSlider = 2,
    kLargeurMinTimeSlider = 170,
    kHauteurTimeSlider = 16
};

void EnregistrePaletteTimeSlider(void);

// The score's timing changed: its tempo table is rebuilt and, when the
// strip shows it, the total time is measured again and the strip redrawn.
void MetAJourTimeSlider(PartitionHdl partition);
// The document the strip shows (null: none); redrawn in the dialog given.
void SetDocumentTimeSlider(DialogPtr dialogue, SDoc *doc);
SDoc *GetDocumentTimeSlider(void);
// The document tracking of the strip without drawing.
void ActualiseDocumentTimeSlider(void);
// The total playing time of the shown score in milliseconds.
int32_t GetTotalTimeSlider(void);
// Where the strip stands, in ticks: the start-of-play position of the
// shown document, or where its playback is; 0 without a document.
int32_t GetTempsTimeSlider(void);
// Draws the strip into the current port: the strip's rectangle and the
// track's (the same rectangle twice: the track is taken inside it).
void DessineTimeSlider(const Rect *bande, const Rect *piste);
// The seek: stops playback, sets the start-of-play position from the
// mouse and plays from there (with `glisse`, while the button is held).
void SuitSourisTimeSlider(Boolean pisteDonnee, const Rect *rect, Point souris, Boolean glisse);
// The millisecond under a point of a track, 0..total.
int32_t MsSousPointTimeSlider(const Rect *piste, int16_t h);
