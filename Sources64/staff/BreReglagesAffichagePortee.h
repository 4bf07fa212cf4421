// The chord line and chord diagram settings of a staff, read from and
// written into the staff record (all of them saved with it): the chord
// line is text line 2 (`ligneTexte2Presente`, its style the line's label
// style); the diagram block holds, in `diagrammes1`, bit 0 the diagrams
// shown, bit 1 the automatic chord names and bit 2 the neck diagrams
// switch; `diagrammes2` the diagram style (3 to 5) and the repetition mode
// (0 to 4); `diagrammes3` the mode's count and the spacing; the neck is
// `identifiantManche` (4000 the piano). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kMancheDiagrammesPiano = 4000,
    kBitAfficheDiagrammes = 0x1,
    kBitAccordsAutomatiques = 0x2,
    kBitDiagrammesManche = 0x4
};

// The staff's chord and diagram settings, as a working copy (what the
// staff display dialog edits).
struct ReglagesAffichagePortee {
    uint8_t ligneAccords;
    uint8_t accordsAutomatiques;
    uint8_t afficheDiagrammes;
    uint8_t diagrammesManche;
    uint8_t styleDiagrammes;   // 3, 4 or 5
    uint8_t modeDiagrammes;    // 0 to 4
    int16_t nombreDiagrammes;  // 1..8 in mode 0, 1..128 in mode 1
    int16_t ecartDiagrammes;
    int32_t mancheDiagrammes;
};

void LitReglagesAffichagePortee(PorteeHdl portee, ReglagesAffichagePortee *r);
// Stores the settings into the staff: the count kept within its mode's
// range, the chord line made or removed, the staff's height adjusted and
// its generated chord names marked stale.
void EcritReglagesAffichagePortee(PorteeHdl portee, const ReglagesAffichagePortee *r);
// The count's range in a repetition mode.
int16_t BorneNombreDiagrammes(int16_t mode, int32_t nombre);
