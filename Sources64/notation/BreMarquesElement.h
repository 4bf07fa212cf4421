// Element marks and grace notes: the three mark palettes offered to the
// user, the parameter words of an attachment record, the grace notes of a
// record (their drawing view, list lines and remembered settings) and the
// user's per-kind mark defaults kept in "MarksUserSetting.dat".
// Main thread only.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

#include <cstddef>

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct AttributsElement;
struct EltPortee;
struct MarqueElement;

// ---- Mark palettes ----------------------------------------------------
// The bar palette (per-staff bar records), the element palette (notes, or
// every object with the preference "AllEffectsOnRests") and the rest
// palette. Cells are 10 to a row; cell 0 of every palette is kind 0 (no
// mark); a cell past the palette's end holds no kind (-1).
enum {
    kPaletteMarquesMesure = 0,
    kPaletteMarquesElement = 1,
    kPaletteMarquesSilence = 2,
    kColonnesPaletteMarques = 10
};

// The palette for a bar record (modeMesure) or an object of that pitch
// byte.
int16_t ChoisitPaletteMarques(Boolean modeMesure, int8_t hauteur);
void SetPaletteMarquesEnVigueur(int16_t palette);
int16_t GetPaletteMarquesEnVigueur(void);
// Kinds and rows of a palette.
int16_t GetNbMarquesPaletteNumero(int16_t palette);
int16_t GetNbLignesPaletteMarques(int16_t palette);
int16_t GetMarquePaletteNumero(int16_t palette, int32_t i);
// The element palette: 111 kinds; kind at index i, -1 past the end.
int16_t GetNbMarquesPalette(void);
int16_t GetMarquePalette(int32_t i);
// The kind at a cell of the palette in force: row in the low 16 bits,
// column in the high 16 bits; -1 for a blank cell.
int16_t GetMarqueCellule(int32_t cellule);
// Every kind may be added through the generic mark insertion.
Boolean MarqueAutorisee(int16_t genre);

// ---- Parameter words --------------------------------------------------
// The 39 consecutive 16-bit words W0..W38 of an attachment record that
// follow the presence word of kinds 8, 9 and 10.
enum { kNbMotsParametresMarques = 39 };
uint16_t GetMotParametreMarque(const AttributsElement *attributs, int16_t k);
void SetMotParametreMarque(AttributsElement *attributs, int16_t k, uint16_t valeur);

// ---- Grace notes ------------------------------------------------------
// The grace notes of an attachment record as the staff drawing reads them:
// the 16 slots followed by the settings after the share value.
#pragma pack(push, 1)
struct PetiteNoteAttributs {
    uint8_t presente;
    uint8_t apres;           // 0 before the note
    int8_t decalageHauteur;  // added to the main pitch
    uint8_t orthographe;
    int8_t decalageDuree;    // the grace duration is halved this many times
    uint8_t libre;
    uint8_t accord;          // bit 0: chained with the next as a chord
    uint8_t source2;         // bit 0 goes to bit 5 of the second flag byte
};
struct PetitesNotesAttributs {
    PetiteNoteAttributs notes[16];
    uint8_t uniteDuree;      // plain grace duration = 40320 x unit / 64
    uint8_t barrees;
    uint8_t liaisonNote;
    uint8_t barre;           // acciaccatura slash
    uint8_t cachees;
    uint8_t hampesBas;
    int16_t decalage;        // units, gap between a group and its note
};
#pragma pack(pop)
static_assert(sizeof(PetitesNotesAttributs) == 136, "a grace block is 136 bytes");

enum { kNbAppogiatures = 16 };

// The grace block of the record in slot `attributs` of the staff; false
// (block untouched) when the slot holds no record.
Boolean GetPetitesNotesAttributs(PorteeHdl portee, int16_t attributs, PetitesNotesAttributs *notes);
// Writes a grace block back into the record of the slot.
void SetPetitesNotesAttributs(PorteeHdl portee, int16_t attributs, const PetitesNotesAttributs *notes);
// Removes small note n of element i's group, the later ones moving up;
// false when the element has no such small note.
Boolean SupprimePetiteNoteElement(PorteeHdl portee, int32_t i, int16_t n);
void LitPetitesNotes(const AttributsElement *attributs, PetitesNotesAttributs *notes);
void EcritPetitesNotes(AttributsElement *attributs, const PetitesNotesAttributs *notes);

// Used entries, packed from the first.
int16_t GetNbAppogiatures(const AttributsElement *attributs);
// Adds a used entry after the others; its index, or -1 when all 16 are used.
int16_t AjouteAppogiatureAttributs(AttributsElement *attributs, uint8_t apres, int8_t decalage, uint8_t orthographe);
// A grace note of pitch `hauteur` before element i of the staff, after the
// ones it has (an attachment record is made when the element has none);
// false when there is no room or no memory.
Boolean AjouteAppogiatureElement(PorteeHdl portee, int32_t i, int16_t hauteur);
// The list line of entry n (0-based) for a main note of that pitch.
void LigneAppogiature(const AttributsElement *attributs, int16_t n, int16_t hauteurPrincipale, char *ligne,
                      size_t taille);

// Settings remembered for the next first grace note: the share value, the
// duration code and the first three flags.
struct ReglagesAppogiatures {
    uint16_t valeur;
    uint8_t codeDuree;
    uint8_t drapeaux[3];
};
void GetReglagesAppogiaturesRetenus(ReglagesAppogiatures *reglages);
void RetientReglagesAppogiatures(const AttributsElement *attributs);
void InitReglagesAppogiatures(AttributsElement *attributs);

// ---- User mark defaults ----------------------------------------------
#pragma pack(push, 1)
struct ReglageMarque {
    uint16_t genre;
    uint16_t cases[28];      // slot k at cases[k - 1]
};
#pragma pack(pop)
static_assert(sizeof(ReglageMarque) == 58, "a mark default is 58 bytes");

// Lays the stored defaults of the kind over the record's parameter words;
// nothing when the kind has none.
void AppliqueReglageMarque(AttributsElement *attributs, int16_t genre);
// Keeps the record's parameter words as the defaults of the kind.
void EnregistreReglageMarque(const AttributsElement *attributs, int16_t genre);
void OublieReglageMarque(int16_t genre);
void OublieReglagesMarques(void);
// Writes the table at exit (through a temporary file); nothing when the
// table does not exist.
void EcritReglagesMarques(void);
// The table as loaded: -1 when absent, else its record count; a record.
int32_t GetNbReglagesMarques(void);
Boolean GetReglageMarqueIndex(int32_t index, ReglageMarque *reglage);
// Drops the table in memory without writing it (the next use loads the
// file again).
void AbandonneReglagesMarques(void);

// ---- The mark parameter dialog ------------------------------------------
// Puts back the parameters of a kind in an attachment record: the factory
// values (from the element's duration, its effect on the element), then
// the user's defaults of the kind over them. The dialog's presets button
// uses it after forgetting defaults.
void RechargeParametresMarque(int16_t genre, EltPortee *element, AttributsElement *attributs);
// Brings what the staff plays for element (an element of the staff, or a
// copy being auditioned) up to date with the parameters of a kind before a
// trial: the kind's effect on the element, the arpeggio of its chord, the
// trill and ornament pitches.
void AppliqueParametresMarque(PorteeHdl portee, int16_t genre, EltPortee *element);


// ---- Mark icons -----------------------------------------------------------
// Draws a mark kind as an icon centred in a rectangle of the current port
// at a percentage of its natural size: on the dialog background when asked
// (selected or not), with the corner markers when asked (top right: a kind
// with an effect; bottom right: kinds 1..11).
void DessineIconeMarque(int16_t genre, const Rect *rect, Boolean selectionne, Boolean coins, Boolean fond,
                        int16_t pourcent);

// The same drawn four times larger into an offscreen over what lies under
// the rectangle, then scaled down into it: smooth icons at small sizes.
void DessineIconeMarqueLisse(int16_t genre, const Rect *rect, Boolean selectionne, Boolean coins, Boolean fond,
                             int16_t pourcent);

// ---- Palette lists ----------------------------------------------------
// A palette of mark kinds as a list on a dialog item: 10 columns of square
// cells (item width - 16) / 10 pixels wide, as many rows as the palette
// has, a vertical scroll bar, one cell selected at most. The item's own
// drawing procedure (it draws the list) is the caller's. Null when the
// list cannot be made.
ListHandle CreePaletteMarques(DialogPtr dialogue, int16_t item, int16_t palette, TeloDialogItemProc dessinItem);
void DisposePaletteMarques(ListHandle *liste);
// The list's cell procedure: each kind drawn smooth at 100 %, with its
// corner markers and background; cells past the palette's end erased.
void DessineCellulePaletteMarques(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                                  int16_t longueur, ListHandle liste);
// The kind of the selected cell, -1 when none is selected.
int16_t GetMarquePaletteListe(ListHandle liste);
// Deselects the palette, then selects the first cell holding the kind and
// scrolls it into view; nothing stays selected for a kind it lacks.
void SelectMarquePalette(ListHandle liste, int16_t genre);

// ---- Text style of a mark -------------------------------------------------
// The text dialog on a mark's style: its font, size and face (the
// preference text style 6 when none is set) and its colour; the text too
// for the text kinds 99, 100 and 112. On OK the mark takes the style (size
// 12 when none was chosen), the palette colour nearest the chosen one and
// the text. True when confirmed.
Boolean EditeStyleTexteMarque(MarqueElement *marque);
