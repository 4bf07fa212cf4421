// The viewer's pop-up value sliders (volume, metronome count-in and
// volume, tempo, zoom, sounding transposition), shown under the mouse when
// their button is pressed and driven by the idle task through the state's
// tracking callback; the output volume; the tempo change of the score; the
// written and sounding transpositions. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

enum {
    kLongueurGlissiere = 100,   // pixels of the track
    kIconeCurseurGlissiere = 1858,
    kDelaiClicMetronome = 30,   // ticks: a shorter press toggles the metronome
    kVolumeSortieMax = 200,
    kVolumeMetronomeMin = 20,
    kVolumeMetronomeMax = 255
};

// The slider shown: its label, range and track rectangle.
struct GlissierePlugIn {
    char libelle[10];
    int16_t minimum, maximum;
    Rect rect;
};
const GlissierePlugIn *PlugInGetGlissiere(void);

// Opens a slider whose knob lies under the mouse at `valeur`.
void PlugInOuvreGlissiere(EtatPlugIn *etat, const char *libelle, int16_t minimum, int16_t maximum, int16_t valeur,
                          void (*suivi)(EtatPlugIn *, Boolean));
// The value under the mouse (clamped to the range), the slider drawn at it.
int16_t PlugInSuitGlissiere(void);
int16_t PlugInValeurGlissiere(const Rect *rect, Point pt, int16_t minimum, int16_t maximum);
void PlugInDessineGlissiere(int16_t valeur, const Rect *rect, int16_t minimum, int16_t maximum);
void PlugInDessineValeur(int16_t valeur, const Rect *rect);

void PlugInOuvreGlissiereVolume(EtatPlugIn *etat);
void PlugInOuvreGlissiereTempo(EtatPlugIn *etat);
void PlugInOuvreGlissiereZoom(EtatPlugIn *etat);
void PlugInOuvreGlissiereTranspose(EtatPlugIn *etat);
void PlugInClicMetronome(EtatPlugIn *etat);
void PlugInSuitMetronome(EtatPlugIn *etat, Boolean enfonce);
// The same at tick `maintenant`: within 30 ticks of the press a release
// toggles the metronome; a longer press opens the count-in slider, or the
// metronome's volume with the middle or right button.
void PlugInSuitMetronomeA(EtatPlugIn *etat, Boolean enfonce, uint32_t maintenant);
void PlugInSuitGlissiereVolume(EtatPlugIn *etat, Boolean enfonce);
void PlugInSuitGlissiereMesures(EtatPlugIn *etat, Boolean enfonce);
void PlugInSuitGlissiereVolumeMetronome(EtatPlugIn *etat, Boolean enfonce);
void PlugInSuitGlissiereTempo(EtatPlugIn *etat, Boolean enfonce);
void PlugInSuitGlissiereZoom(EtatPlugIn *etat, Boolean enfonce);
void PlugInSuitGlissiereTranspose(EtatPlugIn *etat, Boolean enfonce);

// The output volume in percent (0 to 200, 100 at the start): the document's
// master volume becomes its volume at load time x percent / 100 (at most
// 127); a negative value silences it.
void PlugInAppliqueVolume(EtatPlugIn *etat, int16_t pourcent);
int16_t PlugInGetVolumeSortie(void);
// The metronome's volume (20 to 255).
int16_t PlugInGetVolumeMetronome(void);
void PlugInFixeVolumeMetronome(int16_t volume);

// The tempo the state holds applied to the score.
void PlugInAppliqueTempo(EtatPlugIn *etat);
// The written transposition's difference split into the steps the score
// is transposed by: ±12 while more than 12 is left, then the rest. Answers
// the number of steps written into pas (at most `max`).
int32_t PlugInPasTransposition(int32_t difference, int16_t *pas, int32_t max);
void PlugInAppliqueTranspositionEcrite(EtatPlugIn *etat);
void PlugInAppliqueTranspositionJouee(EtatPlugIn *etat);
void PlugInTranspose(EtatPlugIn *etat, int16_t demiTons);
void PlugInTransposeEcrit(EtatPlugIn *etat, int16_t delta);
