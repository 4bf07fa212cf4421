// The digital track of an audio staff drawn in the score, bar by bar in
// playing order: a bar that repeats shows one cell per pass, stacked in
// lanes down the staff's band, each with the audio of that pass (frame,
// background, waveform, start time, and in bar 0 the format). Markers are
// thin strips across the cell of the pass that plays them. Drawing goes to
// the current port in window coordinates; `decalage` is the staff
// segment's x offset from layout to window. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct LongRect;
struct LongPoint;

// Colour indices of the track display.
enum {
    kCouleurCadrePisteDefaut = 254,
    kCouleurFondMarqueurPiste = 205,
    kCouleurFondPiste = 30,
    kCouleurNoirPiste = 33
};

// The lane count and height of the staff's band (a lane count of 0 is one
// lane), from top to bottom less the shown text lines (each its height and
// 4 scaled, never below 4).
int32_t GetHauteurVoiePiste(PorteeHdl portee, int32_t haut, int32_t bas);

// One cell: `segment` is the play-order entry (the bar itself without an
// order, -1 for a cell without audio); an inactive cell is drawn pale.
void DessineCellulePiste(PartitionHdl partition, PorteeHdl portee, int16_t mesure, int32_t segment, int16_t voie,
                         int32_t decalage, Boolean actif);
// The cell's rectangle in layout coordinates (the bar's content start to
// the next bar's start less 1, the lane's rows of the staff's band).
void RectCellulePiste(PartitionHdl partition, PorteeHdl portee, int16_t mesure, int16_t voie, LongRect *rect);
// The cell's rectangle as drawn, in window coordinates; 1.
int16_t RectCellulePisteDessin(PartitionHdl partition, PorteeHdl portee, int16_t mesure, int16_t voie,
                               int32_t decalage, Rect *rect);

// Markers: the strip (4 wide, scaled) of marker `index` across the cell of
// the pass that plays it; false when the marker lies past the score.
Boolean RectMarqueurPisteDecale(PorteeHdl portee, int16_t index, int32_t decalage, Rect *rect);
Boolean RectMarqueurPiste(PorteeHdl portee, int16_t index, Rect *rect);
Boolean RectMarqueurPisteLong(PorteeHdl portee, int16_t index, LongRect *rect);
// The first marker whose strip holds the layout point, borders included;
// -1 when none.
int16_t MarqueurAuPoint(PorteeHdl portee, LongPoint point);
void DessineMarqueurPiste(PorteeHdl portee, int16_t index);
void DessineMarqueursPiste(PartitionHdl partition, PorteeHdl portee);
void RafraichitPiste(SDoc *doc);
// The played time in milliseconds of the audio under a layout point of the
// staff, -1 when the point is on no audio.
int32_t GetTempsAudioAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point);

// The cells of the bars from the one at `debut` to the one at `fin`
// (ticks of the notated timeline), then every marker. Past the score's
// last bar, cells are drawn only as far as the track has sound.
void DessinePisteEntreTemps(PartitionHdl partition, PorteeHdl portee, int32_t decalage, uint32_t debut,
                            uint32_t fin);
