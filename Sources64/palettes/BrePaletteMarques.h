// The mark palettes: fingering ("Doigte", 6013) and two marks palettes
// ("Mark2", 6014, "Mark3", 6015). Each holds one chosen mark that the next
// notes entered carry. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct MarqueElement;

enum {
    kItemMarquesOrigine = 2,
    kItemMarquesPosition = 3,
    kPremierItemSymbole = 4,
    kFinTableMarques = 255,
    kColonnesPaletteSymboles = 12
};

void EnregistrePaletteDoigte(void);
void EnregistrePaletteMark2(void);
void EnregistrePaletteMark3(void);
void ReinitialiseDoigte(void);
void ReinitialiseMark2(void);
void ReinitialiseMark3(void);
// The chosen mark copied into the record (when one is given), its kind's
// preferred origin and position resolved; false with no mark chosen.
Boolean CopieMarqueDoigte(MarqueElement *marque);
Boolean CopieMarqueMark2(MarqueElement *marque);
Boolean CopieMarqueMark3(MarqueElement *marque);
// The symbol table of a palette (ended by 255); null for another id.
const int16_t *GetTableMarquesPalette(int16_t id);
// The palette mark's kind, origin and position (tests and the dock).
int16_t GetGenreMarquePalette(int16_t id);
// An item hit of one of the three palettes.
void ClicPaletteMarquesId(int16_t id, int16_t item);
int16_t EtatItemMarquesId(int16_t id, int16_t item);
// Draws item n of a palette into a rectangle of the current port.
void DessineItemMarquesId(int16_t id, int16_t item, const Rect *rect, int16_t zoom);
