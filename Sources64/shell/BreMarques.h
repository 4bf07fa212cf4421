// Named marks of a score: bookmarks on bars, each with a unique name, that
// the user adds, renames, jumps between and plays from, that follow bar
// insertions, merges and deletions, and that the native file stores as a
// block after the other score data. The list is a handle of MarqueNommee
// records (tag 'cibl') held by the score, null when it has none; every
// mark's bar lies within the score's bars. Main thread only.
#pragma once

#include "BreCodecMarques.h"
#include "BreMarquesDocument.h"
#include "BreMarquesNommees.h"
#include "BreMarquesSupprimees.h"
#include "TeloTypes.h"

struct SDoc;
struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    kListeTextesMarques = 1097,
    kChaineSupprimerToutesMarques = 580
};

int16_t GetNbMarquesNommees(SDoc *doc);
// Name of the last mark (in list order) at or before the bar; "" when none.
void GetNomMarqueAvant(SDoc *doc, int16_t mesure, char *nom);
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

void FusionneMarquesMesures(SDoc *doc, int16_t mesure, int16_t nb);
void DecaleMarquesInsertion(SDoc *doc, int16_t mesure, int16_t nb);

Handle DupliqueMarquesNommees(PartitionHdl partition);
void OublieMarquesNommees(PartitionHdl partition);
void DisposeMarquesNommees(PartitionHdl partition);
int CompareMarquesNommees(const void *a, const void *b);
