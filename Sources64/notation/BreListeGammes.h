// The scales offered by the key page of the clef, key and time dialog: the
// "mtd" files of the installation's and the user's "Modes" folders, each
// named "<number>-<name>.mtd" (the number orders the list), kept as entries
// behind the rows of the file list. Only scales without a microtonal degree
// are listed. One list at a time; main thread only.
#pragma once

#include "Dialogs.h"
#include "BreModelesListe.h"
#include "TonalitesCles.h"
#include "TeloTypes.h"

#include <cstddef>

#pragma pack(push, 2)
// One scale of the list ('eltr' handle): its display name and its key.
struct EntreeListeGammes {
    char nomAffiche[256];
    Tonalite tonalite;
};
#pragma pack(pop)
static_assert(sizeof(EntreeListeGammes) == 380, "a scale entry is 380 bytes");

// From a file name: the sort key (1000 minus the leading number, truncated)
// and the scale's name (after the number and one "-", without the
// extension), cut on a character boundary to fit taille bytes with its
// terminator.
void LitNomFichierGamme(const char *nomFichier, int16_t *cleTri, char *nom, size_t taille);
// The list filter: a "*.mtd" file of the current folder read into a new
// entry, whose index the row keeps; false for any other file and for a
// scale with a microtonal degree.
Boolean FiltreFichierGammeMicrotonale(const char *nomFichier, FichierModele *ligne, char *nomAffiche);
Boolean ChargeGammeMicrotonale(const char *nomFichier, FichierModele *ligne, char *nomAffiche);
// The entry a row keeps, -1 for none.
int16_t GetIndexEntreeGamme(const FichierModele *ligne);
int16_t GetNbEntreesGammes(void);
Boolean GetEntreeGamme(int16_t index, EntreeListeGammes *entree);
// Frees the entries and the list.
void DisposeListeGammes(void);

// The list over a dialog's item, read from the installation's and the
// user's "Modes" folders; false when no scale was found (the list is made
// all the same).
Boolean RemplitListeGammes(DialogPtr dialogue, int16_t item);
// A click in the list: a double click copies the scale into the key
// unchanged; a single click moves it to the key's tonic when the tonic is
// kept (NoteBaseArmatureGelee), else to the first tonic on which it has the
// key's degrees, else to the key's tonic. A click on no scale changes
// nothing. Always true.
Boolean ClicListeGammes(int16_t item, Point souris, Tonalite *tonalite);
// The same choice without the list, for an entry: the key the click on
// entry `index` leaves (double or single click).
Boolean ChoisitGammeEntree(int16_t index, Boolean doubleClic, Tonalite *tonalite);
// Selects the row of the scale the key is: same name, else same tonic and
// degrees, else the first scale that has the key's degrees once moved to
// its tonic. False (no selection) when none matches.
Boolean SelectionneGammeListe(const Tonalite *tonalite);
// The entry SelectionneGammeListe would select, -1 for none.
int16_t ChercheGammeTonalite(const Tonalite *tonalite);
void DeselectionneListeGammes(void);
// The scale entry of the selected row, -1 when no scale row is selected.
int16_t GetGammeSelectionnee(void);
// Draws the list (its dialog item's drawing routine).
void DessineListeGammes(void);
