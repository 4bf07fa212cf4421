// How notes are played, edited on a strip over their staff (velocities, or
// played starts and lengths), and the audio-track ranges: the audio
// selection on the played timeline and the audio of the tracks kept in
// step when bars come and go. Audio positions are in units of 10
// microseconds of played time. Main thread only.
#pragma once

#include "BreMesuresAudio.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

enum {
    kInterpretationAucune = 0,
    kInterpretationVelocites = 1,
    kInterpretationDurees = 2
};

// The staff's interpretation strip (0 none, 1 velocities, 2 played
// lengths); the click hit test turns a click on such a staff in insert
// mode into the interpretation tool.
int16_t GetCalqueEditionPortee(PorteeHdl portee);
// Shows or hides the strip and redraws the document.
void SetAffichageInterpretationPortee(SDoc *doc, PorteeHdl portee, uint32_t affichage);
// The strip in window units: the staff's band, past the ruler column in
// normal view. False when the staff shows no strip.
Boolean GetRectInterpretationPortee(SDoc *doc, PorteeHdl portee, Rect *rect);
// Draws the strip of a staff in `rect` (window units, moved up by
// decalageV) from the elements at tempsGauche on.
void DessineInterpretationPortee(SDoc *doc, PorteeHdl portee, const Rect *rect, int32_t decalageV,
                                 uint32_t tempsGauche);
// The mouse tool of the strip: drags velocities (the whole chord takes
// the value, 0..127) or played starts and lengths (at least 1 percent)
// while the button is down. 1 when an edit was made, 0 when nothing under
// the point can be edited.
int16_t OutilInterpretation(SDoc *doc, Point point, LongPoint position);

// Stores the audio range and derives the selection's times (an empty range
// covers one tick).
void SetSelectionAudio(PartitionHdl partition, int32_t debut, int32_t fin);
void SetSelectionAudioActive(SDoc *doc, Boolean actif);

// The audio staff under a layout position: a shown track with audio at
// that x. False when there is none.
Boolean GetPorteeAudioAuPoint(SDoc *doc, PorteeHdl *portee, LongPoint position);
// The window rectangle the audio selection covers on the audio staves of
// its staff range in the normal view; false when it covers none there.
Boolean GetRectSelectionAudio(SDoc *doc, Rect *rect);
// Highlights the audio selection on those staves while the selection is in
// audio mode (not in page view, nor while a picture is recorded).
void DessineSelectionAudio(SDoc *doc);

// The audio position (10-microsecond units of played time) of a layout x
// on an audio staff; -1 when the staff has no track or the x lies past it.
int32_t PositionAudioPortee(PorteeHdl portee, int32_t x);
// The audio-range tool on an audio staff: a click and drag selects audio
// across audio staves, Shift extends the selection, a double click takes
// the played bar, a triple click the span between the track's markers;
// with the right button or Option the audio-track menu opens on the
// selection. 0 when the point is on no audio.
int16_t OutilSelectionPlage(SDoc *doc, PorteeHdl portee, LongPoint position);
// Erases the track marker under the position (within 4 pixels), as one
// undo step. Returns 1.
int16_t OutilEffaceMarqueur(SDoc *doc, PorteeHdl portee, LongPoint position);
// The marker of a track (sample positions) nearest to a sample within
// [debut, fin]; -1 when none lies there.
int32_t ChercheMarqueurPiste(PorteeHdl portee, int32_t debut, int32_t fin, int32_t echantillon);
// The samples between the markers around a sample: from the last marker
// at or before it (0 without one) to the first after it (the track's end
// without one).
void BornesMarqueursPiste(PorteeHdl portee, int32_t echantillon, int32_t longueur, int32_t *debut, int32_t *fin);
