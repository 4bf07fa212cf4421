// The two optional text lines of a staff: line 1 the lyrics, line 2 the
// chord names (with diagrams when switched on). Accessors, line 2 on and
// off, copying its settings between staves, its pop-up menu items, the
// syllable index of a time on line 2 and the chord diagrams of line 2.
// Main thread only.
#pragma once

#include "Menus.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct DefLigneTexte;

enum {
    kNbItemsMenuLigneTexte2 = 8, // seven items and a separator
    kStrStyleLigneTexte2 = 332
};

// The definition of line n (1 or 2) when that line is present, else null.
DefLigneTexte *GetBlocAffichageOptionnel(PorteeHdl portee, int16_t n);
Boolean IsLigneTexteAffichee(PorteeHdl portee, int16_t n);
Boolean IsLigneTexteActive(PorteeHdl portee, int16_t n);
// The staves of a score that show their lyrics line, which the karaoke
// window displays; the first of them into `premiere` when it is given
// (null when none).
int16_t CompteDiagrammesAffiches(PartitionHdl partition, PorteeHdl *premiere = nullptr);
void AppliqueAffichageOptionnel(PorteeHdl portee);
void BasculeLigneTexte2(PorteeHdl portee);
void CopieReglagesLigneTexte2(PorteeHdl source, PorteeHdl cible);
// The display settings of the staff display dialog (chord line, chord
// names, diagrams) copied from one staff to another, whose generated chord
// names are then made again.
void CopieAffichagePortee(PorteeHdl source, PorteeHdl cible);
int32_t GetIndexSyllabeLigne2AuTemps(PorteeHdl portee, uint32_t temps);
// The chord line's play flag.
Boolean GetJeuLigneTexte2(PorteeHdl portee);
void SetJeuLigneTexte2(PorteeHdl portee, Boolean joue);
// The diagram identifiers a staff uses (a new 'diag' handle of u32): the
// known chords of its chord list when diagrams are shown, then its own
// diagram records. Null only when memory is short.
Handle ListeDiagrammesPortee(PorteeHdl portee);

// The slot routine of line 2's definition: draws the diagram of the chord
// named at a slot of an item's bar, centred on x, above or below the text
// whose baseline is the pen's position. The clip and the pen are left as
// they were. Always 1.
int32_t DessineDiagrammeLigne2(PorteeHdl portee, int32_t item, int32_t position, int32_t x);

// The chords of the staff's chord list bar by bar: a new handle ('xxxx')
// of one record per bar of the score. Chords past the record's room are
// left out. Null when memory is short or the staff has no score.
enum { kNbMaxAccordsMesure = 15 };
#pragma pack(push, 2)
struct AccordsMesure {
    uint8_t suivant;                        // next free place, places counted from 1
    uint8_t reserve;
    int16_t entrees[kNbMaxAccordsMesure];   // chord-list entries, in list order
};
#pragma pack(pop)
static_assert(sizeof(AccordsMesure) == 32, "a bar's chord record is 32 bytes");
Handle ConstruitAccordsMesures(PorteeHdl portee);
// Removes from the staff's chord-grid list every chord whose diagram the
// staff no longer uses (ListeDiagrammesPortee). Nothing is removed when
// memory is short.
void PurgeGrillesAccordsPortee(PorteeHdl portee);
