// The custom items of the singer's fragment recording dialogs: the status
// line, and the waveform view that shows the recording (red) with its
// energy contour (blue) and selection (inverted), or the reference (green)
// before anything was recorded. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

// The sample's waveform across the rectangle in the current port and pen
// colour: one vertical line a column from the highest to the lowest of its
// samples, a full-scale signal spanning the rectangle's height.
void DessineFormeOnde(const Rect *r, Handle sample);
// The waveform view in the rectangle of the current port: its dark blue
// background and bevel, then the reference alone, or the recording's
// contour, waveform and selection.
void DessineOndeRect(const Rect *r);
// Draw procedures of dialog items: the waveform view and the status line
// (TexteStatut centred in font 20 at 24 points).
void DessineItemOnde(DialogPtr dialogue, int16_t item);
void DessineItemStatut(DialogPtr dialogue, int16_t item);

enum {
    kDialogueReglageVoix = 10101,
    kItemReglageCalibre = 1,
    kItemReglageManuel = 2,
    kItemReglageAnnule = 3,
    kItemReglageNiveau = 4,
    kItemReglageStatut = 5,
    kDialogueReglageManuel = 10103,
    kItemManuelOK = 1,
    kItemManuelAnnule = 2,
    kItemManuelEfface = 3,
    kItemManuelBruit = 4,
    kItemManuelHauteur = 5,
};

// The recording set-up: measures the room's noise and the singer's pitch
// (or takes a typed pitch and a noise file). True when a pitch was
// measured or entered, false on cancel.
Boolean DialogueReglageVoix(void);

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueFragmentsLangue = 10100,
    kItemFragValide = 1,
    kItemFragEnregistre = 2,
    kItemFragFerme = 3,
    kItemFragReference = 4,
    kItemFragEcoute = 5,
    kItemFragEcouteSelection = 6,
    kItemFragReglage = 7,
    kItemFragEnchaine = 8,
    kItemFragListe = 9,
    kItemFragExemple = 10,
    kItemFragStatut = 11,
    kItemFragOnde = 12,
    kItemFragExporte = 13,
    kItemFragImporte = 14,
};

// The fragment recording of a language (0: the one last edited) for the
// staff (or none), its row `fragment` selected first: every fragment of
// the language is listed, recorded or imported, and the validated ones go
// to the staff's voice when the dialog closes. False only when no pitch
// was known and the set-up was cancelled.
Boolean EditeFragmentsLangue(uint16_t langue, PorteeHdl portee, int32_t fragment);
// The same for the one fragment of that name (validating it closes).
Boolean EditeFragmentLangueNomme(uint16_t langue, PorteeHdl portee, const char *nom);
