// Chord diagrams of a staff: the diagram record of a staff's diagram list
// ('T167', count in the staff) and the guitar chord record of the chord
// lists, each holding a chord definition. A diagram owns nothing.
#pragma once

#include "BreAccords.h"
#include "TeloTypes.h"

#pragma pack(push, 2)

// One finger of a fingering: fret row from the base fret, strings covered.
struct DoigtAccord {
    int8_t fret;
    int8_t fromString;
    int8_t toString;
};

enum { kNbCordesDiagramme = 6, kNbDoigtsDiagramme = 5 };

struct DiagrammeAccord {
    uint32_t id;               // fingerprint of the chord shown
    DefAccord def;
    int32_t debut;             // ticks, or x x 32 at staff size 72 when absolu
    int32_t fin;
    int32_t haut;
    int32_t bas;
    int16_t decalageGauche;
    int16_t decalageDroite;
    int16_t indexAccord;       // last lookup, -1 none; not stored
    int16_t transposition;     // semitones; not stored
    uint16_t reserve;
    uint8_t afficheNom;
    uint8_t reserve2;
    uint16_t couleurGrille;    // colour numbers, 0 inherited; stored as bytes
    uint16_t couleurPoints;
    uint16_t couleurTexte;
    uint8_t absolu;            // 1: debut and fin are positions, not times
    uint8_t selectionne;
    uint32_t etat;             // always 0
    char stringMarks[kNbCordesDiagramme];
    int8_t position;           // base fret
    int8_t fingerCount;        // 0..5
    DoigtAccord fingers[kNbDoigtsDiagramme];
    uint8_t reserve3;
    uint32_t ancrageElement;   // kept while bar tables change; not stored
    int32_t ancrageDecalage;
};

// A guitar chord: one fingering of one chord on one neck (`def.Nom`), as
// the chord dictionary, a staff's chord set and the chord grids keep it.
// The block from `stringMarks` to `fingers` is laid out as in a diagram.
struct AccordGuitare {
    uint32_t id;               // digest of the fingering
    DefAccord def;
    uint8_t defaultMark;       // the preferred fingering of its name
    uint8_t transposable;      // every string covered: the shape moves along the neck
    char stringMarks[kNbCordesDiagramme]; // 'X' muted, '0' open, ' ' fretted, 0 unset
    int8_t position;           // fret of the first row, at least 1
    int8_t fingerCount;        // 0..5
    DoigtAccord fingers[kNbDoigtsDiagramme];
    uint8_t autoCreated;       // made by the tablature naming on its own
    uint8_t used;              // taken by a label in the last naming pass
};
#pragma pack(pop)
static_assert(sizeof(DiagrammeAccord) == 128, "a chord diagram is 128 bytes");
static_assert(sizeof(AccordGuitare) == 84, "a guitar chord is 84 bytes");

struct Portee;
typedef Portee **PorteeHdl;

// Grows the staff's list by one zeroed record (making the list when it has
// none) and returns its index, the old count; -1 when memory runs out or
// the list is full, the list then unchanged.
int16_t AjouteDiagramme(PorteeHdl portee);
// The records the staff's list holds (its count, within the handle's size).
int16_t GetNbDiagrammes(PorteeHdl portee);
// A staff took neck `manche`: the diagrams of its set (`diagrammes`, the
// staff's diagram list) take that neck and forget their last chord lookup,
// unless the neck is a user neck of the neck table, whose fingerings are
// its own. Piano diagrams stay piano diagrams.
void NoteMancheUtilisee(Handle diagrammes, int32_t manche);
// Diagram i of the staff, or null outside the list. The pointer lives until
// the list next changes size.
DiagrammeAccord *GetDiagramme(PorteeHdl portee, int16_t i);

struct Partition;
typedef Partition **PartitionHdl;
struct LongRect;

// Removes diagram i, the later ones moving down; an index outside the
// list is reported as a file fault of this module and changes nothing.
void SupprimeDiagramme(PorteeHdl portee, int16_t i);
// Frees the staff's diagram list (count and handle 0), or its own
// fingering list. Called when a staff is freed or replaced.
void LibereDiagrammes(PorteeHdl portee);
void LibereDoigtesPortee(PorteeHdl portee);
// Copies of the staff's diagram list and of its own fingerings, null when
// it has none or memory is short.
Handle DupliqueDiagrammes(PorteeHdl portee);
Handle DupliqueDoigtesPortee(PorteeHdl portee);
// Ordering of a staff's list: by start, then top, then bottom.
int CompareDiagrammes(const DiagrammeAccord *a, const DiagrammeAccord *b);
void TrieDiagrammes(PorteeHdl portee);
// Sets the selected flag of diagram i; outside the list a collapse.
void SetEtatSelectDiagramme(PorteeHdl portee, int16_t i, uint8_t etat);

// The diagram's time span (an absolute one's positions turned into times).
void GetTempsDiagramme(PartitionHdl partition, const DiagrammeAccord *d, int32_t *debut, int32_t *fin);
// Whether a span [s, e] overlaps the times [a, b].
Boolean ChevaucheTemps(int32_t s, int32_t e, int32_t a, int32_t b);
// Whether the score has a time range (as against selected objects).
Boolean SelectionPlageDiagrammes(PartitionHdl partition);
// Whether diagram i of staff `indexPortee` counts as selected: inside the
// range's staves and times when the score has a range, else its flag.
Boolean DiagrammeEstSelectionne(PartitionHdl partition, int16_t indexPortee, int16_t i);
// Whether some diagram of the score counts as selected.
Boolean DiagrammeSelectionnePartition(PartitionHdl partition);
// Gives every diagram of the score that counts as selected the colour
// index `couleur` for its grid, dots and name.
void ColoreDiagrammesSelection(PartitionHdl partition, uint16_t couleur);
// Whether diagram i overlaps a range longer than one tick.
Boolean DiagrammeDansSelection(PartitionHdl partition, PorteeHdl portee, int16_t i);
// Widens `rect` by (start time, staff, end time, staff + 1) of every
// diagram whose flag is set.
void RectDiagrammesSelectionnes(PartitionHdl partition, LongRect *rect);

// Re-links every diagram to the dictionary or the staff's fingerings by
// its fingerprint, else by its chord; true when an index changed.
Boolean RecaleAccordsDiagrammes(PorteeHdl portee);
// Upkeep when `nombre` bars go in at bar `mesure` (`duree` ticks; negative:
// measured from the bar table) or are deleted, and for a cut of [t1, t2)
// (`garde`: diagrams starting inside move to t1 instead of going).
void DecaleDiagrammesInsertionMesures(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t duree);
void DecaleDiagrammesSuppressionMesures(PorteeHdl portee, int16_t mesure, int16_t nombre);
void DecaleDiagrammesIntervalle(PorteeHdl portee, int32_t t1, int32_t t2, Boolean garde);
// Ties every diagram to an element before the bar tables change and puts
// it back after; nested pairs act once, at the outermost.
void PreserveAncragesDiagrammes(PartitionHdl partition, int16_t mode);
void RestaureAncragesDiagrammes(PartitionHdl partition, int16_t mode);
int16_t GetImbricationAncragesDiagrammes(void);
// Appends an absolute diagram for a chord name at (x, y), the name cut
// short until the dictionary knows a fingering for it; its index or -1.
int16_t CreeDiagrammeNomAccord(PorteeHdl portee, const char *nom, int32_t x, int32_t y);
// The model of the next new diagram, made on first use.
DiagrammeAccord *GetDiagrammeDefaut(void);

// The diagrams that are in the selection, as the 'DIAG' clipboard flavour,
// and back at the insertion point.
void CopieDiagrammes(PartitionHdl partition);
int32_t ColleDiagrammes(PartitionHdl partition);
// Removes the diagrams in the selection range (a cut or a clear).
void EffaceSelectionDiagrammes(PartitionHdl partition);
// Reading the 'DIAG' flavour entry by entry.
int32_t OuvreScrapDiagrammes(void);
Boolean LitDiagrammeScrap(int16_t *porteeRelative, DiagrammeAccord *diagramme);
int32_t NbDiagrammesScrap(void);
void FermeScrapDiagrammes(Boolean fermer);

struct SDoc;
struct LongPoint;
// The first diagram whose anchored rectangle holds the point (layout
// units, borders included) on a shown staff that shows its diagrams; -1
// when none.
int16_t TrouveDiagrammeClic(SDoc *doc, PorteeHdl portee, const LongPoint *point);
