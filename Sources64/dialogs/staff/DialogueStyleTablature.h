// The tablature style dialog (1015): the staff's name and how it shows,
// the tablature's drawing level and options, and the three text styles of
// its fret numbers, second digits and heading, each shown on a sample.
// It edits a tablature record the caller gives (a copy, written back on
// OK) and the staff's name fields; the note display mode is written into
// the staff as soon as it is chosen. Modal, main thread.
//
// Fields: the styles `styles[0..2]`, `couleur`, `options` (bits 0, 2, 3 the
// level: none 0, 1, 5 or 13; bit 1 a tablature the staff properties dialog
// handles; bits 4 and 5 options), `affichage[0..3]` four options,
// `affichage[4]` and `affichage[6]` two settings, `affichage[5]` a fifth
// option.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct TablaturePortee;

enum {
    kDialogueStyleTablature = 1015,
    kBitTablatureProprietes = 0x2,
    kMasqueNiveauTablature = 0x0D,
    kBitOptionTablature4 = 0x10,
    kBitOptionTablature5 = 0x20
};

// The options byte OK stores: bit 1 kept unless the staff is of kind 11,
// the level (0, 1, 5 or 13) and the two option bits.
uint8_t CalculeOptionsTablature(uint8_t anciennes, int32_t typePortee, uint8_t niveau, Boolean option4,
                                Boolean option5);
// The sample texts of items 9, 11 and 13 and the style each shows.
const char *GetTexteEchantillonTablature(int16_t item);
// The options and settings items 23 to 26 and 28 to 30 show, and the
// colour of frame 15 as a standard colour index (-1: the record's colour
// is not in use).
struct OptionsStyleTablature {
    Boolean options[5];  // optionTab1 to optionTab5: items 25, 23, 26, 24, 29
    int16_t reglages[2]; // items 28 and 30, signed
    int16_t couleur;
};
void LitOptionsStyleTablature(const TablaturePortee *tablature, OptionsStyleTablature *o);
// An option byte keeps its value while its box keeps its state; a colour
// chosen is stored as the standard colour, in use.
void EcritOptionsStyleTablature(TablaturePortee *tablature, const OptionsStyleTablature *o);
// Draws the sample of item 9, 11 or 13 in its style, from the open dialog's
// record (or the one given to SetTablatureEchantillon).
void DessineEchantillonTablature(DialogPtr dialogue, int16_t item);
void SetTablatureEchantillon(TablaturePortee *tablature);
// True when closed with OK; the record is written only then.
Boolean DialogueStyleTablature(PorteeHdl portee, TablaturePortee *tablature);
