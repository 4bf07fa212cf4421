// The staff lines dialog (1140): which line positions a staff draws, the
// vertical range it occupies between two handles, and its stem direction,
// on a preview of a sample staff. The staff takes the settings on OK only.
// Modal, main thread.
//
// The lines block of the staff record: `lignes` (one byte per position
// -5..10, byte i for position i - 5), the handles `reglagesLignes[0]`
// (lower) and `reglagesLignes[1]` (upper), and `SensHampesPortee`.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueLignesPortee = 1140,
    kNbPositionsLignes = 16,
    kPremierePositionLigne = -5
};

struct BlocLignesPortee {
    uint8_t lignes[kNbPositionsLignes];
    int16_t limiteBasse;
    int16_t limiteHaute;
    uint8_t directionHampes; // 0 automatic, 1 down, 2 up
};

void LitBlocLignesPortee(PorteeHdl portee, BlocLignesPortee *bloc);
void EcritBlocLignesPortee(PorteeHdl portee, const BlocLignesPortee *bloc);
// The presets of items 4 (five lines, range 0..4), 5 (one line, range
// 1..3) and 6 (one line, range 0..4); false for other items.
Boolean AppliquePresetLignes(BlocLignesPortee *bloc, int16_t item);
// Moves the lower (or upper) handle to a position; a lower handle left
// above the upper one pushes the upper one to the position above it.
void DeplacePoigneeLignes(BlocLignesPortee *bloc, Boolean basse, int16_t position);
void BasculeLigne(BlocLignesPortee *bloc, int16_t position);

// The preview's geometry in item 3: line position p lies at
// y = top + 120 - p * kEcartApercuLignes; the click zone of a position is
// the square left of the staff, the handles sit at the item's left edge.
enum { kBaseApercuLignes = 120, kEcartApercuLignes = 12, kMargeApercuLignes = 32, kLargeurPoignee = 16 };
// The position whose click zone holds the point (-5..10), or -99.
int16_t PositionSousPoint(const Rect *item, Point point);
// The handle position a mouse at height v gives.
int16_t PositionPoignee(const Rect *item, int16_t v);

// The preview shows a sample score: one staff of the staff's kind and
// clef at size 108 with six notes under and over its lines, drawn with
// the block's lines. Made when the dialog opens, freed when it closes.
Boolean PrepareApercuLignes(PorteeHdl portee, const BlocLignesPortee *bloc);
void LibereApercuLignes(void);
void DessineApercuLignesPortee(DialogPtr dialogue, int16_t item);
// True when closed with OK.
Boolean DialogueLignesPortee(PorteeHdl portee);
