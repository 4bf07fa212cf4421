// Staff groups of a score: braces and brackets over a range of consecutive
// staves, with their names and the way bar lines join the grouped staves.
// The score owns its groups as an array of records in one handle ('grou');
// no handle means no group. Staff indexes in the records follow the staff
// list through the upkeep routines below. Main thread only.
#pragma once

struct VueDocument;

#include "BreStyles.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct ElementPageMep;

// Symbols.
enum {
    kGroupeAccolade = 0,        // brace
    kGroupeCrochet = 1,         // bracket with hooks at both ends
    kGroupeCrochetHaut = 2,     // hook at the top only
    kGroupeCrochetBas = 3,      // hook at the bottom only
    kGroupeCrochetSimple = 4,   // no hook
    kGroupeInvisible = 5,
    kGroupeCrochetCarre = 6     // square bracket of thin lines
};

// Bar-line joins.
enum {
    kLiaisonParPortee = 0,      // bar lines stop at each staff
    kLiaisonTraversante = 1,    // bar lines run through the group
    kLiaisonEntrePortees = 2    // bar lines only between the staves
};

enum { kTailleNomGroupe = 256 };

// The score's display option word (`optionAffichage2`): which kinds of
// group symbol are drawn. The Show Braces and Show Brackets commands toggle
// them; a new score and a file that stores no word show both.
enum {
    kOptionAccoladesMontrees = 1,
    kOptionCrochetsMontres = 2,
    kOptionsGroupesParDefaut = kOptionAccoladesMontrees | kOptionCrochetsMontres
};

#pragma pack(push, 2)
// Lengths are unscaled layout units (1/72 inch); rotations whole degrees.
struct GroupePortees {
    uint32_t symbole;
    uint32_t liaison;
    int16_t premiere;           // first staff index
    int16_t derniere;           // last staff index
    int16_t decalage;           // symbol's distance left of the system
    int16_t extensionHaut;      // symbol length above the first staff
    int16_t extensionBas;       // below the last staff
    char nomLong[kTailleNomGroupe];   // first system and normal view
    int16_t nomLongX;           // 6: no shift
    int16_t nomLongY;
    StyleTexte styleNomLong;
    int16_t rotationNomLong;    // 0, 90, 180 or -90
    char nomCourt[kTailleNomGroupe];  // the other systems
    int16_t nomCourtX;
    int16_t nomCourtY;
    StyleTexte styleNomCourt;
    int16_t rotationNomCourt;
    uint8_t unePortee;          // non-zero: kept and drawn over a single staff
    uint8_t reserve[5];         // keeps the record at the size other code counts with
};
#pragma pack(pop)
static_assert(sizeof(GroupePortees) == 576, "a staff group record is 576 bytes");

// Whether the score's display options let a symbol of this kind be drawn:
// braces under the brace option, the bracket kinds under the bracket
// option; an invisible group is not concerned (true).
Boolean SymboleGroupeMontre(PartitionHdl partition, uint32_t symbole);
// The option word as a file byte, and back: the byte holds the hidden
// kinds, so that the zero of a file that stored nothing shows them all.
uint8_t OctetOptionsGroupesFichier(uint16_t options);
uint16_t OptionsGroupesDepuisFichier(uint16_t options, uint8_t octet);

// Number of groups in a group handle (0 for null).
int16_t GetNbGroupes(Handle groupes);
// Group i of the score, or null.
GroupePortees *GetGroupePortees(PartitionHdl partition, int16_t i);

// Appends a group with empty names and both name styles set to text style
// preference 2, creating the handle when missing; its index, -1 on failure.
int16_t NouveauGroupe(PartitionHdl partition, uint32_t symbole, uint32_t liaison, int16_t premiere,
                      int16_t derniere, int16_t decalage);
// The same with names (each optional) copied, cut to what the record holds.
int16_t NouveauGroupeNomme(PartitionHdl partition, uint32_t symbole, uint32_t liaison, int16_t premiere,
                           int16_t derniere, int16_t decalage, const char *nomLong, const char *nomCourt);
void DisposeGroupes(PartitionHdl partition);
// A copy of the score's group handle (tag 'dPG1'); null without groups or
// memory.
Handle CopieGroupes(PartitionHdl partition);

// The group block of the native score file through the current file. The
// writer follows the write version; false on a file error.
Boolean EcritGroupes(Handle groupes);
// Reads a block; the score (optional) bounds the last staff indexes. Returns
// the new handle, or null for an empty block or a block that cannot be read:
// a negative count, a count beyond the data left, a name longer than the
// record holds or data that end inside the block. A failure marks the data
// as ended (DonneesEpuisees) and leaves nothing allocated.
Handle LitGroupes(PartitionHdl partition);

// Upkeep when the staff list changes; called before the list itself changes
// for a deletion, after it for an insertion or a move.
void GroupesSupprimePortee(PorteeHdl portee);
void GroupesInserePortee(PartitionHdl partition, int16_t i);
void GroupesDeplacePortee(PartitionHdl partition, int16_t depuis, int16_t vers);
// Groups ending at the head of the linked group of staff i end at the
// linked group's last staff instead.
void GroupesEtendLienPortee(PartitionHdl partition, int16_t i);
// Every group's ends move to the heads of their linked groups; degenerate
// groups go.
void NormaliseGroupes(PartitionHdl partition);
// The nesting level for a new group over staves premiere..derniere: 2 when
// the score has no group, else the largest of 2 and, for every group whose
// staves overlap that range, its level + 12 for a brace or + 6 for another
// symbol. With a view, only the groups it shows count: those whose first
// staff it lists.
int16_t GetNiveauLibreGroupe(PartitionHdl partition, const VueDocument *vue, int16_t premiere, int16_t derniere);

// Width (unscaled) the group symbols need left of staves premiere..derniere,
// at least 2. With a page system, a group counts only when the system shows
// at least two of its staves or it keeps single staves.
int16_t LargeurGroupesPortees(PartitionHdl partition, const ElementPageMep *systeme, int16_t premiere,
                              int16_t derniere);
// The bar-line joins of every staff entry of a page system.
void CalculeLiaisonsSysteme(PartitionHdl partition, ElementPageMep *systeme);
// Builds groups from the group marks older files stored in the staves.
void ConvertitMarquesGroupes(PartitionHdl partition);

Boolean DebutAccoladePortee(PorteeHdl portee);
Boolean FinAccoladePortee(PorteeHdl portee);
Boolean DansAccoladePortee(PorteeHdl portee);
int16_t GetNbInstrumentsAccolade(PorteeHdl portee);

// Staff edges for bar lines: 0 top of the staff's area, 1 top line,
// 2 bottom line, 3 bottom of the area, 4 base line of the previous shown
// staff.
enum { kBordHaut = 0, kBordLigneHaute = 1, kBordLigneBasse = 2, kBordBas = 3, kBordPrecedente = 4 };
// Window y of an edge of the staff; 0 for another edge.
int32_t GetYBordPortee(PorteeHdl portee, int16_t bord);
// The staff's bar-line extent as edge codes: top and bottom, then the pair
// kept where bar lines must stay on the staff.
void CalculeBordsLiaisonBarres(PorteeHdl portee, int16_t bords[4]);
// Computes the edges and stores their window y in the staff.
void CalculeLiaisonBarresGroupe(PorteeHdl portee);
// The top (1) or bottom (2) of the staff's bar lines as its groups join
// them, window y, as CalculeLiaisonBarresGroupe last measured them.
float GetEtenduGroupePortee(PorteeHdl portee, int16_t bord);
