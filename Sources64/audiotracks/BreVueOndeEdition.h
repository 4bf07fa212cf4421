// The waveform view of the track edit dialog (item 3) with its scroll bar,
// zoom, time grid, selection and tools, and the preview player that plays
// the working audio through a hidden document. Its state is the edit
// record's view fields. Main thread only; the trace and the pencil take the
// audio-data lock through the stream layer.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "TeloTypes.h"

struct EtatEditionPiste;

enum { kOutilOndeSelection = 0, kOutilOndeZoom = 1, kOutilOndeCrayon = 2 };

// The first visible sample relative to the window start.
int32_t PremierVisibleOnde(void);
// The x of a sample relative to the window start (clamped to the view), and
// the sample under an x.
int16_t XEchantillonOnde(int32_t echantillon);
int32_t EchantillonXOnde(int16_t x);
// The 32-bit value the pencil writes at y in a channel of height h from t.
int32_t ValeurCrayonOnde(int16_t y, int16_t t, int16_t h);

void InitVueOnde(DialogPtr dialogue);
void MajLongueurOnde(DialogPtr dialogue);
// The scroll bar's maximum for the window and zoom.
int32_t MaximumAscenseurOnde(void);
Handle CreeImageOnde(DialogPtr dialogue, int16_t premier, int16_t second);
void RedessineOnde(DialogPtr dialogue);
void DessineZoneOnde(DialogPtr dialogue, int16_t item);
void TraceOndeFlux(int16_t flux, int16_t haut, int16_t hauteur, float parColonne);
void ActionAscenseurOnde(ControlHandle controle, int16_t partie);
void TexteAscenseurOnde(ControlHandle controle, char *texte);
void DessineEchantillons(int16_t flux, Point point, Point precedent, int16_t haut, int16_t hauteur);
// The current tool acting on a click in the view.
void ClicVueOnde(DialogPtr dialogue, Point point, Boolean majuscule);

// The preview volume (0..127), kept for the run.
int16_t *VolumeEcoute(void);
void DemarreEcoute(DialogPtr dialogue, int16_t gauche, int16_t droite);
void StopEcoute(DialogPtr dialogue);
void BasculeEcoute(DialogPtr dialogue);
void InstalleFluxEcoute(int16_t gauche, int16_t droite);
void MajSelectionEcoute(void);
// While the preview plays: the play cursor and item 21.
void SuitEcoute(DialogPtr dialogue);
