// The chord builder: single notes become chords of a chosen type (major,
// minor, seventh chords ...) and inversion, or of up to eight interval
// rows set by hand, each above or below the note, counted in scale steps
// of the key at the note (diatonic) or in semitones (chromatic). The
// settings live in one record of the process, kept between uses. The
// builder serves the Transpose menu's chord command (dialog 1159 on the
// selection) and the right click that enters a note. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueAccordNote = 1159,
    kListeRenversementsNote = 1027, // entry 1 root position, 6..9 inversions 1..4
    kListeModesAccordNote = 1084,   // entry mode + 1
    kListeIntervallesChromatiques = 1085, // entry interval + 1
    kListeIntervallesDiatoniques = 1086,
    kChaineRangeesManuelles = 258,
    kChaineTypeInvalide = 742,
    kChaineRacineInconnue = 744,
    kChaineTypeZero = 745,

    kNbRangeesAccordNote = 8,
    kNbTypesAccordNote = 26,   // types 1..26 of the chord-type table
    kModeChromatique = 0,
    kModeDiatonique = 1,
    kTypeRangeesEditees = -1,  // the rows were changed after a type was chosen
    kTailleTexteTypeAccord = 64,
};

struct RangeeAccordNote {
    uint8_t dessus;      // 1 above the note, 0 below
    int16_t intervalle;  // 1 the note itself, k: k - 1 steps; 0 or -1 unused
};

struct EtatAccordNote {
    uint8_t initialise;
    int16_t type;        // 0 presets, 1..26 a chord type, -1 rows edited
    int16_t renversement; // 0 root position, 1..4 the tone put in the bass
    int16_t mode;        // kModeDiatonique, kModeChromatique
    RangeeAccordNote rangees[kNbRangeesAccordNote];
    uint8_t noteEnBasse; // the inversion is built with the note as lowest tone
    uint8_t rangeesMontrees; // the dialog was opened once
    char texteType[kTailleTexteTypeAccord];
};

// The settings record, set to its defaults on first use: a diatonic triad
// above the note.
EtatAccordNote *GetEtatAccordNote(void);
void InitEtatAccordNote(void);

// The dialog on the selection (staff -1) or on one element; 1 when its
// chords were made.
int16_t DialogueAccordNote(SDoc *doc, int16_t portee, int32_t element, Boolean ecoute);
// Adds the rows' notes to the selected notes (staff -1) or to one
// element, in one undo unit. Rows at 0 or -1 are unused; without a row at
// 1 or more nothing changes. The notes stay when a row is at 1, else they
// are replaced by the added ones.
void AppliqueAccordNotes(SDoc *doc, int16_t mode, int16_t portee, int32_t element, Boolean ecoute);
// The current settings applied to one element.
void AppliqueAccordNoteDernier(SDoc *doc, int16_t portee, int32_t element, Boolean ecoute);
// Chooses a type (0 the diatonic presets) and inversion, rebuilds the rows
// and applies them; 0 for a type outside 0..26.
int16_t AppliqueTypeAccordNote(int16_t type, int16_t renversement, SDoc *doc, int16_t portee, int32_t element,
                               Boolean ecoute);
// The rows of the current type and inversion.
void IntervallesAccordCourant(void);

// The chord-type pop-up: the chosen entry (a type, or past the table the
// hand-set rows entry), or -1 (nothing, or an inversion chosen, which is
// then set and the rows rebuilt).
int16_t MenuTypesAccord(int16_t hauteur, int16_t typeCourant, Boolean avecCommeAvant, Boolean avecRenversements);
// The inversion pop-up: the chosen inversion or -1.
int16_t MenuRenversementsAccord(void);
// The display text of a type (UTF-8), rooted on the pitch; dst holds
// kTailleTexteTypeAccord bytes.
void NomTypeAccord(int16_t hauteur, int16_t type, char *dst);

int16_t GetTypeAccordNote(void);
int16_t GetRenversementAccordNote(void);
void SetRenversementAccordNote(int16_t renversement);

// Reduces the chord holding the element to one note: the kept element
// when it is in the chord, else the chord's last note taking its lowest
// pitch; the others are marked for removal. The index after the chord.
int32_t ReduitAccordElement(PorteeHdl portee, int32_t element, int32_t garde);
void ReduitAccordsPlage(PorteeHdl portee, int32_t premier, int32_t fin, int32_t garde);

// ------------------------------------------------------ the chord chooser
// What note entry and the menu commands ask of the chooser: the pending
// flag of a type chosen for the next right click, the chord of a type on a
// pitch, the chords built on an entered note, and the chooser dialog.

Boolean GetAccordChoisiEnAttente(void);
void SetAccordChoisiEnAttente(Boolean enAttente);
// The end of a right click that entered a note: the pending flag kept at
// its start (where SetAccordChoisiEnAttente cleared it) comes back,
// unless the dialog opened during the click ended it (hand-set rows).
void RestaureAccordChoisiEnAttente(Boolean garde);
// A chord type chosen from a note's pop-up (the chooser on one note):
// it stays pending, so that the next notes entered with the right button
// become chords of it; anything but a type (hand-set rows) ends it.
void ChoisitAccordEnAttente(int16_t type);
// The chord of the type on the pitch (the type itself), -1 when none can
// be built.
int32_t ChercheAccordChoisi(int16_t hauteur, int32_t type);
// The note just entered becomes a chord of the current settings.
void AccordChoisiSurNote(SDoc *doc, int16_t portee, int32_t element, Boolean enAttente);
// Builds the chord of the type on the note; false when it cannot.
Boolean CompleteAccordChoisi(int32_t accord, int32_t type, SDoc *doc, int16_t portee, int32_t element,
                             Boolean enAttente);
// The dialog on the note; false when cancelled.
Boolean PlaceAccordChoisi(SDoc *doc, int16_t portee, int32_t element, Boolean enAttente);
// The chord type last chosen.
int32_t DernierTypeAccord(void);
// The chooser dialog on one element or (-1, -1) the selection, starting
// from a chord type; 1 when applied.
int32_t DialogueChoixAccord(SDoc *doc, int16_t portee, int32_t element, int32_t type);
