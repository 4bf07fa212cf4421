// Button accordion definitions: names, bellows labels, the treble side's
// pitches per button and the bass side's note and chord texts, kept in
// keyword text files ("Accordeon.def" of the installation and the user's
// ".acc" files). Every text is zero-terminated
// and holds at most its field size minus one characters. Main thread only.
#pragma once

#include "TeloTypes.h"

enum {
    kNbRangeesAccordeon = 3,
    kNbLignesMainDroite = 16,
    kNbLignesMainGauche = 8
};

struct BoutonMainGauche {
    char notePousse[12];
    char textePousse[36];
    char noteTire[12];
    char texteTire[36];
};
static_assert(sizeof(BoutonMainGauche) == 96, "a bass button is 96 bytes");

// MIDI note numbers, 0 when the button has none.
struct BoutonMainDroite {
    int8_t pousse;
    int8_t tire;
};

struct DefAccordeon {
    char nomFr[64];
    char nomGb[64];
    char commentaire[255];
    char libPousse[32];
    char libTire[32];
    char libMainGauche[255];
    int16_t baseNum;             // number shown for the first treble row
    int16_t nbRangeesMainDroite; // 0..3
    int16_t nbRangeesMainGauche; // 0..3
    BoutonMainGauche mainGauche[kNbLignesMainGauche][kNbRangeesAccordeon];
    BoutonMainDroite mainDroite[kNbLignesMainDroite][kNbRangeesAccordeon];
    char nomsRangees[kNbRangeesAccordeon][32];
};
static_assert(sizeof(DefAccordeon) == 3204, "an accordion definition is 3204 bytes");

// Reads every block of a file into `def`, zeroed first; false when the
// file cannot be opened (the definition then stays zeroed).
Boolean LitDefinitionAccordeon(const char *fichier, DefAccordeon *def);
// The installation's "Accordions/Accordeon.def".
Boolean LitAccordeonDef(DefAccordeon *def);
// Writes one block, replacing the file only once it is whole.
Boolean EcritDefinitionAccordeon(const char *fichier, const DefAccordeon *def);
