// The keyboard shortcut editor: the modal dialog that gives each command
// a key combination and each note a key, and either of them a MIDI note,
// over the live keyboard map (TableClavier). Assignments take effect at
// once; OK writes "default.kbd" in the settings folder and Cancel reads it
// back. Main thread only; MIDI input is read by the dialog's own loop.
#pragma once

#include "TeloTypes.h"

struct DriverEntreeMidi;

enum {
    kDialogueRaccourcis = 1077,
    kItemRaccourciOK = 1,
    kItemRaccourciAnnuler = 2,
    kItemRaccourciTaille = 3,
    kItemRaccourciListe = 4,
    kItemRaccourciImprime = 5,
    kItemRaccourciEfface = 6,
    kItemRaccourciOuvre = 7,
    kItemRaccourciEnregistre = 8,
    kItemRaccourciChoisit = 9,
    kListeTitresRaccourcis = 1058,   // section headers, entry id + 745
    kListeNomsRaccourcis = 1038,     // command labels
    kChaineQuestionRaccourci = 294,  // "%s" takes the label of the entry
    kChaineRaccourciCommande = 468,  // a combination with Command is refused
    kChaineTitreChoixClavier = 469,
    kNbLignesRaccourcis = 375,       // 264 commands, 3 more ids, notes 12 to 119
    kTailleTexteRaccourci = 256,     // the buffers of the texts below
    kModifiersRaccourci = 0x1B00     // shift, option, control, right shift
};

// Runs the editor (menu command and the keyboard page of the preferences).
void DialogueRaccourcisClavier(void);

// The number of fixed command ids: 264.
int16_t GetNbCommandesClavier(void);
// The index of the map entry of an id, -1 when none.
int16_t ChercheRaccourciCommande(int32_t id);
// The first two bytes of the name of the id's key as one value (the
// character of a one-character name); 0 when the id has no entry.
uint16_t GetLettreRaccourciCommande(int32_t id);
// The shortcut text: the key's name and the suffixes of the modifiers held,
// then ", Midi: " and the MIDI note's name; "" without key and note. key
// -1 (0xFFFF) has no key; a MIDI note of 0 or less is none.
void FormateRaccourci(int16_t cle, uint16_t modifiers, int16_t noteMidi, char *texte);
// The label of an id and the text of its entry ("" when it has none or is
// a header).
void GetTexteRaccourci(int32_t id, char *label, char *texte);
// Drops every entry without key and with MIDI note 0.
void PurgeRaccourcisVides(void);
// Asks whether the shortcut of entry `index` may be taken from it.
Boolean DemandeRemplaceRaccourci(int16_t index);
// The shortcut text of a row of the open editor from its id's entry.
void RafraichitLigneRaccourci(int16_t ligne);

// The rows: the id a row stands for (rows without a label are left out,
// so the count is that of the labels the kit gives), and whether an id is
// a section header.
int16_t GetNbLignesRaccourcis(void);
int32_t GetIdLigneRaccourci(int16_t ligne);
Boolean EstTitreRaccourci(int32_t id);
// Builds the row table from the language kit; the dialog does it when it
// opens.
void PrepareLignesRaccourcis(void);

// The assignments the dialog makes, on the row `ligne`. A key assignment
// returns true when the selection is to move one row down; a MIDI
// assignment likewise. Questions go through DemandeRemplaceRaccourci.
Boolean AssigneToucheRaccourci(int16_t ligne, int16_t cle, uint16_t modifiers);
Boolean AssigneMidiRaccourci(int16_t ligne, int16_t note);
// One turn of the dialog loop's MIDI reading: the first pending event, when
// it is a note on, is assigned to the row; the rest are read and dropped.
// The row the selection is on after it.
int16_t TraiteMidiRaccourcis(DriverEntreeMidi *driver, int16_t ligne);
