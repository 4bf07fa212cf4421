// Played length by slurs: the selected notes under a slur take one played
// length (percent of their value), the notes that end a slur and those
// outside slurs another; a small dialog (1146) chooses both and whether
// each applies. One undo step. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

enum { kDialogueLegato = 1146, kLegatoMax = 500 };

struct ReglagesLegato {
    uint8_t sousLiaison;    // apply the value under slurs
    int16_t pourcentSous;   // 110 at start
    uint8_t ailleurs;       // apply the value elsewhere
    int16_t pourcentAilleurs; // 40 at start
};

// The values, kept for the life of the process.
ReglagesLegato *GetReglagesLegato(void);
// A typed percentage limited to 0..500.
int16_t BornePourcentLegato(int32_t valeur);

// The dialog on the values; true for OK.
Boolean DialogueLegatoLiaisons(void);
// The dialog, then the played lengths of the document's selection.
void AppliqueLegatoLiaisons(SDoc *doc);
// The played lengths alone, by the values given (the command's work after
// its dialog).
void LegatoSelection(SDoc *doc, const ReglagesLegato *reglages);
