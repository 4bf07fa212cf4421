// The viewer's keyboard panel: a band across the bottom of the viewer with
// a 32-pixel header (staff selector, octave label, four octave buttons and
// the resize grip) above a piano keyboard whose keys light while their
// notes sound and fade after. The keys are those of the keyboard view
// (BreVueClavier); one panel for the process. Main thread only, but for
// the two recorders playback calls as it sounds and ends its notes.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;
struct VueClavier;

enum {
    kHauteurClavierDefaut = 128,
    kHauteurClavierMin = 80,
    kHauteurEnteteClavier = 32,
    kIconePoigneeClavier = 3012,
    kNbOctavesPlugInMax = 9,
    kPremiereOctavePlugInMin = 1,
    kPremiereOctavePlugInMax = 6,
    kDureeFonduClavier = 10,    // ticks a released key fades
    kMenuSelecteurClavier = 310
};

// The panel's height, 0 while hidden.
int16_t PlugInGetHauteurClavier(EtatPlugIn *etat);
// Sets the height, kept between 80 and the room the bands above leave.
void PlugInFixeHauteurClavier(EtatPlugIn *etat, int16_t hauteur);
void PlugInGetRectClavier(EtatPlugIn *etat, Rect *r);
int16_t PlugInGetRectEnteteClavier(EtatPlugIn *etat, Rect *r);
void PlugInGetRectPoigneeClavier(EtatPlugIn *etat, Rect *r);
void PlugInGetRectSelecteur(EtatPlugIn *etat, Rect *r);
// The four octave buttons: more, fewer, first octave down, first octave up.
void PlugInGetRectsOctavesClavier(EtatPlugIn *etat, Rect boutons[4]);
// Their icons for the state's octaves, in the same order.
void PlugInIconesOctavesClavier(EtatPlugIn *etat, int16_t icones[4]);
// The octave label: "C%d" with the first octave - 1.
void PlugInTexteOctaveClavier(EtatPlugIn *etat, char *texte, size_t taille);

void PlugInPlaceClavier(EtatPlugIn *etat);
void PlugInDessineClavier(EtatPlugIn *etat);
void PlugInRedessineClavier(EtatPlugIn *etat);
void PlugInDessineEnteteClavier(EtatPlugIn *etat);
// A press on the panel: the grip resizes it while the button is held, the
// octave buttons step their values. Always false, so that the other
// regions are offered the press too.
Boolean PlugInClicClavier(EtatPlugIn *etat, Point pt);
// The staff selector: a press on it pops up "All" and the score's played
// slots, the current one checked; the choice filters the lit keys (true
// when the press was on the selector).
Boolean PlugInClicSelecteurClavier(EtatPlugIn *etat, Point pt);
// The selector's text: "All", or the filtered slot's name ("???" unnamed).
void PlugInNomFiltreClavier(EtatPlugIn *etat, char *nom, size_t taille);
// The octave button under the point stepped (true when one was hit).
Boolean PlugInCliqueOctaveClavier(EtatPlugIn *etat, Point pt);

// The key a note lights (-1 outside the keyboard).
int16_t PlugInToucheClavier(EtatPlugIn *etat, int16_t hauteur);
void PlugInSetNoteOnClavier(EtatPlugIn *etat, int16_t instrument, int16_t hauteur, int16_t marque, int16_t velocite,
                            uint32_t couleur);
void PlugInRelacheNoteClavier(EtatPlugIn *etat, int16_t instrument, int16_t hauteur, Boolean maintenant);
void PlugInRazClavier(EtatPlugIn *etat);
// The idle animation: at play time t and tick `maintenant` each lit key
// goes new -> struck -> held -> (once its end has passed) fading -> freed
// 10 ticks later.
void PlugInAnimeClavier(EtatPlugIn *etat);
void PlugInAnimeClavierA(EtatPlugIn *etat, int32_t t, uint32_t maintenant);
// Playback's side (the timer thread, or the main thread): a note that
// starts or ends, recorded with the player clock for the viewer's keyboard;
// no lock, no allocation, dropped when the record is full or while no
// viewer shows its keyboard. The same values as the palette keyboard's.
void PlugInNoteJoueeClavier(int16_t instrument, int16_t hauteur, int16_t marque, int16_t velocite, uint32_t couleur);
void PlugInNoteFinieClavier(int16_t instrument, int16_t hauteur, Boolean maintenant);
// The idle task's side: the notes recorded since, handed in order to the
// keyboard of the viewer (none: dropped).
void PlugInVideNotesJoueesClavier(EtatPlugIn *etat);

// The panel's key records (the tests look at them).
VueClavier *PlugInGetVueClavier(void);
