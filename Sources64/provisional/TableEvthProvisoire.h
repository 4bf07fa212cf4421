// Stand-ins for what the page-layout view and the text lines will provide
// to the layout adjustments and the page objects: the page-layout settings
// of a document, the text-line operation of legacy masks, the display
// recomputation and the staff's own adjusted
// values. Each does the least these callers need and gives way to the real
// one at link time (weak definitions). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// The three page-layout settings blocks of a document: a flag byte and the
// two 16-bit values that follow it.
struct ReglageMiseEnPage {
    int8_t drapeau;
    int16_t valeur1;
    int16_t valeur2;
};
enum { kNbReglagesMiseEnPage = 3 };
ReglageMiseEnPage *GetReglagesMiseEnPage(SDoc *doc);

// Text-line operation over a bar range of a staff (operation 2 turns on
// text line `ligne` there).
void OperationLigneTexteMesures(PorteeHdl portee, int16_t operation, int16_t premiere, int16_t derniere,
                                int16_t ligne);



// The staff's own value that a code adjusts ('H', 'B', 'N', 'A', 'P' and
// 'T', the line spacing of the staff's own tablature record), unscaled; its
// setter also refreshes the scaled copies. SetCopieEchelleEvth sets only
// the resolution-scaled copy of 'B', 'A', 'P' or 'T'.
int32_t GetValeurPropreEvth(PorteeHdl portee, int32_t code);
void SetValeurPropreEvth(PorteeHdl portee, int32_t code, int32_t valeur);
void SetCopieEchelleEvth(PorteeHdl portee, int32_t code, int32_t valeurEchelle);
