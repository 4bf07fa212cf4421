// The scales offered by the key page of the clef, key and time dialog: the
// "mtd" files of the installation's and the user's "Modes" folders, each
// named "<number>-<name>.mtd" (the number orders the list), kept as entries
// behind the rows of the file list. Only scales without a microtonal degree
// are listed. One list at a time; main thread only.
#pragma once

#include "ListeFichiersProvisoire.h"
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
Boolean FiltreFichierGammeMicrotonale(const char *nomFichier, EntreeListeFichiers *ligne, char *nomAffiche);
Boolean ChargeGammeMicrotonale(const char *nomFichier, EntreeListeFichiers *ligne, char *nomAffiche);
// The entry a row keeps, -1 for none.
int16_t GetIndexEntreeGamme(const EntreeListeFichiers *ligne);
int16_t GetNbEntreesGammes(void);
Boolean GetEntreeGamme(int16_t index, EntreeListeGammes *entree);
void DisposeListeGammes(void);
