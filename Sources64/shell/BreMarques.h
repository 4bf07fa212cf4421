// Named marks of a score: bookmarks on bars, each with a unique name, that
// the user adds, renames, jumps between and plays from, that follow bar
// insertions, merges and deletions, and that the native file stores as a
// block after the other score data. The list is a handle of MarqueNommee
// records (tag 'cibl') held by the score, null when it has none; every
// mark's bar lies within the score's bars. Main thread only.
#pragma once

#include "BreMarquesSupprimees.h"
#include "TeloTypes.h"

struct SDoc;
struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    kTailleNomMarqueNommee = 256, // UTF-8, 255 bytes and the terminator
    kListeTextesMarques = 1097,
    kChaineSupprimerToutesMarques = 580
};

#pragma pack(push, 2)
struct MarqueNommee {
    char nom[kTailleNomMarqueNommee];
    int16_t mesure; // 0-based bar index
    uint8_t cachee; // 1: not shown in the score
    uint8_t reserve;
};
#pragma pack(pop)
static_assert(sizeof(MarqueNommee) == 260, "a named mark is 260 bytes");

int16_t GetNbMarquesNommees(SDoc *doc);
// Index of the mark on that bar, -1 when none.
int16_t GetMarqueNommee(DocumentModele *doc, int16_t mesure);
// Name of the last mark (in list order) at or before the bar; "" when none.
void GetNomMarqueAvant(SDoc *doc, int16_t mesure, char *nom);
// Appends a mark with the default name; its index, -1 when it could not.
int16_t AjouteMarqueNommee(DocumentModele *doc, int16_t mesure);
// Adds a mark on the bar through the rename prompt (undoable).
void AjouteMarqueMesure(SDoc *doc, int16_t mesure);
// Rename prompt, then a name no other mark has; true when confirmed.
Boolean RenommeMarque(SDoc *doc, int16_t index);
void SupprimeMarqueMesure(SDoc *doc, int16_t mesure);
void SupprimeMarqueIndex(SDoc *doc, int16_t index);
// Jumps to the next (direction 1) or previous (0) mark from the current bar.
void MarqueSuivantePrecedente(SDoc *doc, int16_t direction);
void MarqueSuivante(SDoc *doc);
void MarquePrecedente(SDoc *doc);
void MenuMarquesNommees(SDoc *doc, Point ou);
void MenuMarquesPalette(SDoc *doc, Point ou);
void JoueDepuisMarque(SDoc *doc, int16_t index);

// Clears the changed flag, and brings marks past the last bar back onto
// bars of the score.
void SynchroniseMarquesMesures(SDoc *doc);
// Whether the bar carries a mark.
Boolean MesurePorteMarque(SDoc *doc, int16_t mesure);
// True after a change of the list, until SynchroniseMarquesMesures.
Boolean GetMarquesChangees(PartitionHdl partition);
// Whether the score shows its marks as texts (new marks are then shown).
Boolean GetMontreMarques(PartitionHdl partition);
void SetMontreMarques(PartitionHdl partition, Boolean montre);

void FusionneMarquesMesures(SDoc *doc, int16_t mesure, int16_t nb);
void DecaleMarquesInsertion(SDoc *doc, int16_t mesure, int16_t nb);

// The file block, through the current file of the native format: a count
// then per mark its name, bar, hidden byte and 15 reserved bytes. The
// reader keeps only marks on bars 0 .. nbMesures - 1 and gives null for
// none.
void EcritMarquesNommees(Handle marques);
Handle LitMarquesNommees(int16_t nbMesures);

Handle DupliqueMarquesNommees(PartitionHdl partition);
void OublieMarquesNommees(PartitionHdl partition);
void DisposeMarquesNommees(PartitionHdl partition);
int CompareMarquesNommees(const void *a, const void *b);
void DecaleMarquesNommees(SDoc *doc, int16_t mesure, int16_t n);
