// Jump and repeat marks of a score: the Renvoi records of its 'T098' table,
// kept sorted by bar then by category, the 22 templates new marks are made
// from, insertion, removal, lookups, the space a mark's bar line reserves
// and the text placeholders the editing operations keep. The table is the
// play order's only input. Main thread only.
#pragma once

#include "BreStyleTexte.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct LongRect;

enum { kTailleTexteRenvoi = 128, kNbDrapeauxRenvoi = 16 };

#pragma pack(push, 2)
// One jump or repeat mark. Positions 0 and 1 stand at the start of the bar,
// 2 inside it (a sign), 3 at its end (on the next bar line).
struct Renvoi {
    int16_t mesure;
    int32_t position;
    int32_t styleBarre;         // 0 none, 1..9 a bar-line style
    char texte[kTailleTexteRenvoi]; // UTF-8 with "$" placeholders
    StyleTexte style;
    int16_t decalageH;          // text offsets, layout units scaled by the resolution
    int16_t decalageV;
    uint16_t couleur;           // 0 default; stored as one byte
    int32_t genre;              // kind 0..14
    int16_t cible;              // kind 2: bar; kinds 5..8: pairing number (-1 any)
    int32_t armement;           // 1 al Coda, 2 al Fine
    int32_t condition;          // 0 always, 1 first N+1, 2 every N+1th, 3 pass flags, 4 armed
    int16_t nombre;             // N; for a repeat end the times the music goes back
    uint8_t passages[kNbDrapeauxRenvoi]; // flag k: passage k+1, or ending k+1 of a bracket
    uint16_t compteur;          // passages met by the play order builder; never stored
    uint32_t selectionne;       // the marks dialog's selection; never stored
};
#pragma pack(pop)
static_assert(sizeof(Renvoi) == 196, "a jump or repeat mark is 196 bytes");

enum {
    kRenvoiAucun = 0,
    kRenvoiFine = 1,
    kRenvoiAllerMesure = 2,
    kRenvoiDaCapo = 3,
    kRenvoiRetourDepart = 4,
    kRenvoiDalSegno = 5,
    kRenvoiToCoda = 6,
    kRenvoiSegno = 7,
    kRenvoiCoda = 8,
    kRenvoiDepart = 9,
    kRenvoiBarreFinale = 10,
    kRenvoiDebutVolta = 11,
    kRenvoiFinVolta = 12,
    kRenvoiDebutReprise = 13,
    kRenvoiFinReprise = 14,

    kRenvoiFinMesure = 3,       // position of an end-of-bar mark
    kRenvoiDansMesure = 2,
    kNbModelesRenvoi = 22,
    kModeleBarreFinale = 2,     // thin-thick bar line that ends the score
    kModeleBarreSimple = 21,
    kDerniereMesureRenvoi = 7998
};

// The mark table of a score: its count and records (null without table).
int16_t GetNbRenvois(PartitionHdl partition);
Renvoi *GetRenvoi(PartitionHdl partition, int16_t i);
// Template n (0..21), null out of range.
const Renvoi *GetModeleRenvoi(int16_t n);

int16_t NouveauRenvoi(PartitionHdl partition);
int16_t GetCategorieRenvoi(const Renvoi *renvoi);
int16_t TrieRenvois(PartitionHdl partition, int16_t index);
int16_t PlaceRenvoi(PartitionHdl partition, int16_t modele, int16_t mesure, Boolean auDebut, Boolean surBarre);
// A run of placements on one score (an import): between the two calls each
// mark placed costs in proportion to the marks of its bar, and the end of the
// change (the bar starts laid out again) comes once, at the end. The table may
// change meanwhile only in ways that keep its order (marks placed, inserted or
// removed, bars inserted); the result is that of the marks placed one by one.
void DebutPoseRenvois(PartitionHdl partition);
void FinPoseRenvois(PartitionHdl partition);
int16_t InsereRenvoi(PartitionHdl partition, int16_t modele, int32_t temps, Boolean surBarre);
void SupprimeRenvoi(PartitionHdl partition, int16_t index, Boolean ajuste);
void ReserveEspaceBarreRenvoi(PartitionHdl partition, int16_t mesure, int16_t index);
// Recomputes the highest bar carrying a mark (0 for none).
void RecalculeDerniereMesureRenvoi(PartitionHdl partition);

int16_t ChercheRenvoiCategorie(PartitionHdl partition, int16_t categorie, int16_t mesure);
int16_t ChercheRenvoiGenre(PartitionHdl partition, int16_t depuis, int16_t mesure, int32_t genre, int16_t cible);
int16_t ChercheRenvoiMesure(PartitionHdl partition, int16_t depuis, int16_t barre);
int16_t ChercheBarreRenvoi(PartitionHdl partition, int16_t barre);
int16_t ChercheRenvoiPosition(PartitionHdl partition, int16_t depuis, int16_t mesure, int16_t cote);

// Count and target with their placeholders. An insertion into the text that
// would not fit leaves the text as it was.
void SetNombrePassagesRenvoi(Renvoi *renvoi, int16_t n);
void SetCibleRenvoi(Renvoi *renvoi, int16_t n);
