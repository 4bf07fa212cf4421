// The visible side of a models library (BreModelesListe.h): a one-column
// list over a dialog item showing the library as a tree of folders and
// model files, folders that open and close (with an animated slide), a
// mark on the user's own entries, and the editing commands of the user
// area: dragging files and folders, and the context menu (new folder,
// rename, publish, delete, hide empty folders). Main thread only.
#pragma once

#include "BreModelesListe.h"

enum {
    kListeMenuModeles = 1092,
    kStrFichierExiste = 515,
    kStrSupprimeFichierModele = 530,
    kStrSortFichierApplication = 532,
    kStrSupprimeDossierModele = 533,
    kStrTextePublication = 534,
    kIconeDossierFerme = 92,
    kIconeDossierOuvert = 93,
    kIconeModeleUtilisateur = 82,
    kRetraitNiveauModele = 16
};

// Creates or resizes the list in its item, sorts the library and rebuilds
// the rows (animation 0 none, 1 animated, 2 redraw only). Returns the list.
ListHandle RemplitListeFichiers(ListeFichiers *liste, int16_t animation, Boolean parDate);
void RefaitLignesListeModeles(ListeFichiers *liste, int32_t selection, int16_t animation);
// Adds the rows of the folder tree below `parent` (-1 the whole tree).
void RemplitListeArbre(ListeFichiers *liste, ListHandle l, int32_t parent, Boolean montre, int32_t selection);
void DessineCelluleModele(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t decalage,
                          int16_t longueur, ListHandle l);
// A click on the list's item: the clicked file's index or -1.
int32_t TraiteClicListeModeles(ListeFichiers *liste, int16_t item, Point souris, Boolean *doubleClic);
ListHandle BasculeDossierSelectionne(ListeFichiers *liste);
void GlisseElementListeModeles(ListeFichiers *liste, ListHandle l, int16_t ligne, Point souris);
void MenuContextuelListeModeles(ListeFichiers *liste, int32_t valeur, int16_t ligne, Point souris);

// The steps of the slide that opens or shuts `hauteur` pixels of rows:
// max(2, hauteur / 15) to begin with.
int16_t PasAnimationListe(int16_t hauteur);
// The step after one that took `ticks` ticks (more than one: it grows).
int16_t PasSuivantAnimationListe(int16_t pas, uint32_t ticks);

// A typed new name for an entry: the name made usable as a file name, or
// false when it cannot name an entry of the library (a path, "." or "..",
// nothing left).
Boolean NomEntreeValide(const char *tape, char *nom, size_t taille);
// Renames file n (its extension kept); an application file is copied into
// the user area under the new name. False when nothing was renamed.
Boolean RenommeFichierModele(ListeFichiers *liste, int32_t n, const char *tape);
// Renames the folder of that id on disk (user folders only).
Boolean RenommeDossierModele(ListeFichiers *liste, int32_t id, const char *tape);
// Makes a folder `tape` in the user area's copy of the folder of id
// `parent`; its id, or -1.
int32_t CreeDossierModele(ListeFichiers *liste, int32_t parent, const char *tape);
// Moves (user file) or copies (application file) file n into the folder
// of id `dossier` of the user area, placed with `ordre`; false when
// nothing moved. Questions are asked as a drag asks them.
Boolean DeplaceFichierModele(ListeFichiers *liste, int32_t n, int32_t dossier, int16_t ordre);

// The services the libraries' dialogs call.
ListHandle GetListeFichiers(const ListeFichiers *liste);
void DessineListeFichiers(ListeFichiers *liste);
// Up and down arrows move the selection; false when the key is not taken.
Boolean TraiteToucheListeFichiers(ListeFichiers *liste, const EventRecord *evenement);
// Selects the row holding that value (a file index, or 20000 + a folder id).
void SelectionneLigneValeurUI(ListeFichiers *liste, int32_t valeur);
void RemplitListeFichiersUI(ListeFichiers *liste, int16_t animation, Boolean parDate);
// Called when a library is freed: its item draws no more.
void OublieListeFichiersUI(ListeFichiers *liste);
