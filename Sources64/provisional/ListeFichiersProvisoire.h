// The file/model list of the model chooser, until the models library of the
// preferences subsystem lands: the installation's and the user's models
// folders, each shown as one folder row followed by the model files the
// list filter accepts (no sub-folders, nothing folds), a plain List Manager
// list over a dialog user item, the 936-byte list entries, and the list
// state file that keeps the order numbers. Main thread only.
#pragma once

#include "Dialogs.h"
#include "Events.h"
#include "Lists.h"
#include "TeloTypes.h"

#include <cstddef>

enum {
    kDonneeLigneDossier = 20000, // row data of folder rows: 20000 + folder index
    kTailleNomAffiche = 122,     // 120 characters and the terminator, padded
    kTailleCheminListe = 512
};

#pragma pack(push, 2)
// One file of the list. The model fields are filled by the list filter;
// the list clears the whole entry before calling it.
struct EntreeListeFichiers {
    int16_t ordre;              // higher first within a folder
    uint8_t edition;
    uint8_t notes;
    uint8_t batterie;
    uint8_t accordeon;
    uint8_t rythmes;
    uint8_t drapeauK;
    char nomAffiche[kTailleNomAffiche];
    char nomFichier[256];
    char cheminDossier[kTailleCheminListe]; // ends with "/"
    int16_t indexDossier;       // 0 the first (installation) folder, 1 the second
    uint8_t reserve[36];
};
#pragma pack(pop)
static_assert(sizeof(EntreeListeFichiers) == 936, "a list entry is 936 bytes");

// (file name, cleared entry, display name out of kTailleNomAffiche bytes):
// true to list the file. The current folder is the file's folder.
typedef Boolean (*FiltreListeFichiers)(const char *nomFichier, EntreeListeFichiers *entree, char *nomAffiche);
// Draws the icons of an entry at the right end of its row's rectangle.
typedef void (*ProcIconesLigne)(const EntreeListeFichiers *entree, const Rect *rect);

struct ListeFichiers;

// Builds the list over a dialog's user item from both folders; false when
// no file was accepted (the list then exists, with its folder rows only).
// The list state is written to *etat in every case but a memory failure.
Boolean CreeListeFichiers(DialogPtr dialogue, int16_t item, ListeFichiers **etat, const char *premierDossier,
                          const char *secondDossier, FiltreListeFichiers filtre, ProcIconesLigne icones);
// Sorts the entries (folder, order number higher first, file name, display
// name) and fills the List Manager list; the selection is cleared.
ListHandle RemplitListeFichiers(ListeFichiers *etat);
void DisposeListeFichiers(ListeFichiers **etat);
ListHandle GetListeFichiers(ListeFichiers *etat);
// The names the two folder rows show (the models' names by default).
void SetNomsDossiersListe(ListeFichiers *etat, const char *premier, const char *second);
int16_t GetNbEntreesListe(ListeFichiers *etat);

// The list state file in the settings folder: the order number of each
// row, by folder path and file name, and the file name the list keeps for
// its user (the model last confirmed). Reading replaces the order numbers
// of the rows it names; call it before RemplitListeFichiers.
void ChargeEtatListeFichiers(ListeFichiers *etat, const char *nomFichier);
Boolean SauveEtatListeFichiers(ListeFichiers *etat, const char *nomFichier);
void SetFichierRetenuListe(ListeFichiers *etat, const char *nomFichier);
const char *GetFichierRetenuListe(ListeFichiers *etat);

// Rows: data below 20000 is an entry index, 20000 + i the row of folder i,
// negative no row.
int32_t GetDonneeLigne(ListeFichiers *etat, int16_t ligne);
int32_t GetDonneeLigneSelectionnee(ListeFichiers *etat);
Boolean GetDonneeListeModeles(ListeFichiers *etat, int32_t index, EntreeListeFichiers *entree);
// Selects the row of the file of that name (letter case ignored); false
// and no change when no row holds it.
Boolean SelectionneFichierListe(ListeFichiers *etat, const char *nomFichier);
// Selects the row of the entry with the same display name and folder.
Boolean ChercheLigneListeModeles(ListeFichiers *etat, const EntreeListeFichiers *entree);
// The full path of an entry (row data below 20000) and whether it comes from
// the first folder; false for a folder row or a bad index.
Boolean GetCheminLigneListe(ListeFichiers *etat, int32_t donnee, char *chemin, size_t taille, Boolean *installation);
// A click in the list's item: the selected entry index or -1; *doubleClic
// tells a double click.
int32_t TraiteClicListeModeles(ListeFichiers *etat, int16_t item, Point souris, Boolean *doubleClic);
// Keys in the list: up and down move the selection; false when not taken.
Boolean TraiteToucheListeFichiers(ListeFichiers *etat, const EventRecord *evenement);
void DessineListeFichiers(ListeFichiers *etat);

