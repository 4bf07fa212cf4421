// Editing a chord symbol by hand: the chord symbol dialog (one chord
// definition in radio buttons, an exotic box, a name field read back into
// the buttons and, in the full form, the octave and the inversion), and the
// pop-up menu of a chord label on a staff's chord line, which offers the
// label's chord in root position and over each of its tones as a bass and
// rewrites the label with the choice and its playing codes. Names are Mac
// Roman bytes. Main thread only.
#pragma once

#include "BreAccords.h"
#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
struct Tonalite;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueDefAccord = 1039,
    kMenuRenversementsAccord = 403,  // the inversion pop-up of the full form
    kListeRenversementsAccord = 1027, // its entries 1 .. 9
    kListeLettresAccord = 1021,      // letter names of the root buttons
    kChaineTitreAccordGrille = 111,  // the full form's title
    kChaineCodesEtiquette = 732      // the label menu's first item
};

// Dialog 1039's items.
enum {
    kItemAccordRacine = 3,        // 3 .. 9: C .. B
    kItemAccordNaturel = 10,
    kItemAccordDiese = 11,
    kItemAccordBemol = 12,
    kItemAccordTierce = 13,       // 13 .. 16
    kItemAccordQuinte = 17,       // 17 .. 20
    kItemAccordSeptieme = 21,     // 21 .. 24
    kItemAccordNeuvieme = 25,     // 25 .. 28
    kItemAccordExotique = 29,
    kItemAccordNom = 30,
    kItemAccordTitre = 31,
    kItemAccordOctave = 33,
    kItemAccordLibelleOctave = 34,
    kItemAccordEcoute = 35,
    kItemAccordLettres = 36,      // 36 .. 42: labels of the root letters
    kItemAccordLibelleRenversement = 68,
    kItemAccordRenversement = 69,
    kItemAccordApercu = 70
};

// The chord symbol dialog on a definition: 1 when confirmed; on cancel the
// definition is as it was passed in. compact: the fingering editor's form
// (no octave or inversion, the preview keeps the exotic name); otherwise
// the chord grid's form, which starts exotic. The listen button shows only
// with a document.
int16_t DialogueDefAccord(SDoc *doc, DefAccord *def, Boolean compact, const Tonalite *tonalite, uint32_t drapeaux);
// Sets items 3 .. 29 and 33 from the definition (a value outside its group
// selects the group's last button); with apercu, item 70 shows the name
// formatted with the exotic mark cleared.
void AfficheDefAccordDialogue(DialogPtr dialogue, const DefAccord *def, Boolean apercu, const Tonalite *tonalite,
                              uint32_t drapeaux);
// Reads items 3 .. 33 back into the definition (the inversion is the
// caller's: the pop-up is not an item control).
void LitDefAccordDialogue(DialogPtr dialogue, DefAccord *def);
// FormateNomAccord, the exotic mark cleared for the call unless avecExotique.
void FormateNomDefAccord(const DefAccord *def, char *dst, Boolean avecExotique, const Tonalite *tonalite,
                         uint32_t drapeaux);

// The label menu's content for a label of a staff's bar: the codes in
// force, the chord's name and one item per tone.
enum { kMaxItemsEtiquetteAccord = 5 };
struct MenuEtiquette {
    DefAccord def;           // the parsed chord, its name the label cut at its first slash
    int16_t octave;          // codes read from the label
    int16_t renversement;
    int16_t arpege;
    int16_t arpegeDefaut;    // the staff's
    Boolean codesEnForce;    // any code differs from its default
    int16_t nbItems;         // the tones: item k + 2 of the menu
    int16_t coche;           // the item (from 0) equal to the label, -1 none
    char items[kMaxItemsEtiquetteAccord][kTailleMaxNomAccord + 16];
};
// Fills the content; false when the label names no chord.
Boolean PrepareMenuEtiquette(PorteeHdl portee, int16_t mesure, const char *etiquette, MenuEtiquette *menu);
// The label for tone item k (from 0): the codes not at their default, the
// inversion, the item's text, slashes written as backslashes. False when
// the label does not fit in taille bytes (the label is left as it was).
Boolean RecritEtiquetteMenu(const MenuEtiquette *menu, int16_t k, char *etiquette, int16_t taille);
// The chord line's click on a label (Mac Roman, in a buffer of
// kMotTexteMesure bytes): 0 when the label is not a chord; 1 otherwise,
// the label rewritten when a chord over one of its tones was chosen.
Boolean MenuEtiquetteAccord(PorteeHdl portee, int16_t mesure, char *etiquette, int16_t longueur);
