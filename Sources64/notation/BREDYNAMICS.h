// Dynamics objects of a staff: marks, hairpins, octave lines, tempo marks
// and level marks ('T172' list, count in the staff). A record owns nothing.
// The table, its geometry, the 'DYNA' clipboard flavour, the changes of
// bars and time, and dynamics derived from note velocities. Main thread.
#pragma once

#include "BreStyles.h"

#pragma pack(push, 2)
struct DynamiquePortee {
    int32_t genre;             // 1, 2 hairpins; 3..17, 25..33 marks; 18..21 octave lines; 22 tempo; 23, 24 levels
    char texte[512];           // UTF-8, zero-terminated
    StyleTexte style;
    uint8_t joue;              // 1: acts on playback
    uint8_t reserve1;          // own colour: 1 drawn in couleur, 0 in the default grey
    int32_t mode;              // staves acted on: 0 own .. 3 every staff
    int32_t debut;             // ticks
    int32_t fin;
    int32_t haut;              // staff size 72 units
    int32_t bas;
    int16_t decalageGauche;
    int16_t decalageDroite;
    uint16_t couleur;
    int16_t niveau;            // percent; tempo marks: integer tempo
    int16_t niveauFin;         // percent; tempo marks: hundredths
    uint16_t reserve2;
    uint32_t passages;         // bit i: acts on pass i + 1
    uint8_t relatif;
    uint8_t reserve3[3];
    int32_t uniteTemps;        // ticks
    int32_t affichageTempo;    // 0..2
    uint8_t progressif;
    uint8_t optionTempo;
    uint16_t courbe1;
    uint16_t courbe2;
    uint8_t visible;
    uint8_t selectionne;
    uint32_t ancrageElement;   // not stored
    int32_t ancrageDecalage;
    int16_t angle;             // degrees
    int16_t taille;            // percent, 100 by default
};
#pragma pack(pop)
static_assert(sizeof(DynamiquePortee) == 600, "a dynamics record is 600 bytes");

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;

enum {
    kCategorieDynamiqueAucune = 0,
    kCategorieDynamiqueMarque = 1,
    kCategorieDynamiqueSoufflet = 2,
    kCategorieDynamiqueOctave = 3,
    kCategorieDynamiqueTempo = 4,
    kCategorieDynamiqueNiveau = 5
};

enum : uint32_t {
    kTypeScrapDynamiques = 0x44594E41u, // 'DYNA'
    kMagicScrapDynamiques = 0xCAFEDECAu
};

// ---- The table ---------------------------------------------------------
// The category of a kind: 0 none, 1 a mark (3..17 and above 24), 2 a
// hairpin (1, 2), 3 an octave line (18..21), 4 a tempo mark (22), 5 the
// level marks (23, 24).
int16_t GetCategorieDynamique(int32_t genre);
// Appends a zero-filled record of size 100; its index, or -1 when memory is
// short (the table is then unchanged).
int16_t AjouteDynamiquePortee(PorteeHdl portee);
// Appends a copy of a record; its index, or -1.
int16_t AjouteNuancePortee(PorteeHdl portee, const DynamiquePortee *nuance);
// Removes record i, the later ones moving down. Octave lines mark the
// tablature; a tempo mark refreshes the time slider and, with maintenant,
// rebuilds the tempos. 1 for a tempo mark, 0 otherwise, -1 (reported) for
// an index outside the table.
int32_t SupprimeDynamiquePortee(PorteeHdl portee, int16_t i, int16_t maintenant);
void EffaceDynamiquesPortee(PorteeHdl portee);
void SetEtatSelectDynamique(PorteeHdl portee, int16_t i, uint8_t etat);
// Record i, or null for an index outside the table. Valid until the table
// changes.
DynamiquePortee *GetDynamiquePortee(PorteeHdl portee, int16_t i);
int16_t GetNbDynamiquesPortee(PorteeHdl portee);
// Whether [debut, fin] meets [t0, t1], ends included.
Boolean DynamiqueDansIntervalle(const DynamiquePortee *d, int32_t t0, int32_t t1);
// Top and bottom of every record times the factor, truncated.
void EchelleVerticaleDynamiques(PorteeHdl portee, float facteur);
// A hairpin from two different levels (kind 2 when level0 > level1), else
// the mark of that level one quarter long; its index, or -1.
int16_t CreeDynamiqueNiveaux(PartitionHdl partition, PorteeHdl portee, int32_t t0, int32_t t1, int16_t niveau0,
                             int16_t niveau1);

// The mode of a new object placed at layout height y: mode (its category's
// default), except on a brace group of two staves (a linked chain counting
// once), where it acts on both (2): on the group's first staff when y is
// at or below the staff's middle line, on its last one when above, on a
// staff between always.
int32_t GetModeAccoladeDynamique(PorteeHdl portee, int32_t mode, int32_t y);

// Appends to liste the window rectangles of object i: with page negative
// the one of the normal view, otherwise one per system the object crosses.
// An empty rectangle is widened to 2. Whether any was appended.
Boolean GetRectsFenetreDynamique(SDoc *doc, PorteeHdl portee, int16_t i, int16_t page, Handle liste);

// ---- Selection and the clipboard ----------------------------------------
// Whether an object is selected, or lies in the score's range selection.
Boolean IsDynamiqueSelectionnee(PartitionHdl partition);
// Unions (start, staff, end, staff + 1) of every selected object into rect.
void GetRectSelectionDynamiques(PartitionHdl partition, LongRect *rect);
// Puts the chosen objects on the clipboard as 'DYNA' (nothing when none).
int32_t CopieDynamiques(PartitionHdl partition);
// Pastes 'DYNA' at the insertion staff and time.
int32_t CollerDynamiques(PartitionHdl partition);
// The entry count of the 'DYNA' flavour, 0 when absent, empty or not ours;
// then LitScrapDynamique until it answers false (which closes the reading).
int32_t DebutLectureScrapDynamiques(void);
Boolean LitScrapDynamique(int16_t *porteeRelative, DynamiquePortee *d);
void FinLectureScrapDynamiques(void);
int32_t CompteScrapDynamiques(void);
int32_t EffaceDynamiquesSelectionnees(PartitionHdl partition);
void SetCouleurDynamiquesSelectionnees(PartitionHdl partition, uint16_t couleur);
// The same objects get the colour index as their own colour (they were
// drawn in the default grey until then).
void ColoreNuancesSelection(PartitionHdl partition, uint16_t couleur);

// ---- Changes of bars and time -------------------------------------------
// After `nombre` bars were inserted at `mesure`: starts and ends from the
// bar's start on move by duree (negative: the inserted bars' length).
void DecaleDynamiquesInsertion(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t duree);
// After [t0, t1) was removed; garde keeps objects lying wholly inside at t0.
void SupprimeTempsDynamiques(PorteeHdl portee, int32_t t0, int32_t t1, Boolean garde);
// After `nombre` bars from `premiere` were removed (times taken before the
// bar table changes).
void SupprimeMesuresDynamiques(PorteeHdl portee, int16_t premiere, int16_t nombre);
// Anchor every start to its element before the bar table changes, and
// place it back afterwards, lengths kept.
void AncreDynamiques(PartitionHdl partition, int16_t parX);
void RepositionneDynamiques(PartitionHdl partition, int16_t parX);

// ---- Velocities -----------------------------------------------------------
// Hairpins and marks derived from the note velocities of a staff, the
// velocities divided by the levels made.
void CalculeDynamiquesVelocites(PartitionHdl partition, PorteeHdl portee);
