// The models libraries: ready-made files (staff models, document models,
// scales, presets) in two areas, the application's folder (read-only for
// the user) and the same folder in the user's settings tree, both scanned
// with their sub-folders into one tree of folder records and file records;
// their order, the accessors, the list file that remembers the user's
// arrangement, and the recursive copy and deletion of folders on disk.
// The list shown in a dialog and its editing commands are
// BreModelesListeUI.h. Main thread only.
#pragma once

#include "BreDictionnaires.h"
#include "Dialogs.h"
#include "Events.h"
#include "Lists.h"
#include "QuickDraw.h"
#include "TeloTypes.h"

#include <cstddef>
#include <cstdint>

enum {
    kValeurLigneDossier = 20000, // a folder row holds 20000 + the folder's id
    kTailleNomAffiche = 120,     // display names and labels: 119 bytes and the terminator
    kTailleNomModele = 255,      // file names, folder names and relative paths
    kAucunDossier = 0xFFFF,
    kTailleCheminModele = 1100   // a full path: area folder, relative path, name
};

#pragma pack(push, 1)
struct DossierModele {
    uint16_t id;                 // equal to its index after every renumbering
    uint16_t parent;             // kAucunDossier for a root
    uint8_t ouvert;
    uint16_t profondeur;         // 0 for a root
    char chemin[kTailleNomModele];      // relative to the area, ending with "/" ("" for the root)
    char nomAffiche[kTailleNomModele];
    char nomDossier[kTailleNomModele];  // its name on disk
    uint8_t utilisateur;         // found in (or made in) the user area
    int16_t ordre;               // among its siblings, larger first
    void *donnee;                // owned block, freed with the record
    uint8_t sansBascule;         // no open/close icon
    uint8_t marque;              // scratch mark of a subtree deletion
    uint8_t reserve[17];
};

struct FichierModele {
    uint16_t index;
    uint16_t ligne;              // the list row showing it
    uint16_t dossier;            // id of its folder, kAucunDossier for none
    char nomAffiche[kTailleNomAffiche];
    char libelle[kTailleNomAffiche];    // shown after the name, kept in the list file
    char nomFichier[kTailleNomModele];
    char cheminDossier[kTailleNomModele]; // its folder's relative path
    int16_t ordre;               // inside its folder, larger first
    uint8_t utilisateur;         // the file lies in the user area
    void *donnee;                // owned block
    uint32_t taille;             // figures the file callback gives
    int64_t date;
    uint32_t ident;
    GrafPtr image;               // owned picture, closed with the record
    uint8_t marqueSelection;     // carries the selection through a sort
    // The marks of a document model, as the models chooser's filter reads them.
    uint8_t edition;
    uint8_t notes;
    uint8_t batterie;
    uint8_t accordeon;
    uint8_t rythmes;
    uint8_t drapeauK;
    uint8_t reserve[138];
};
#pragma pack(pop)
static_assert(sizeof(DossierModele) == 802, "a folder record is 802 bytes");
static_assert(sizeof(FichierModele) == 936, "a file record is 936 bytes");

// (file name in the current folder, the zeroed record, display name out
// of kTailleNomAffiche bytes): true to keep the file.
typedef Boolean (*ProcFichierModele)(const char *nomFichier, FichierModele *fichier, char *nomAffiche);
// The display name of a folder name (kTailleNomModele bytes out).
typedef void (*ProcTraduitDossier)(const char *nom, char *nomAffiche);
struct ListeFichiers;
typedef void (*ProcDessinFichier)(const FichierModele *fichier, const Rect *rect);
typedef void (*ProcDessinDossier)(const DossierModele *dossier, const Rect *rect);
typedef void (*ProcDessinItemListe)(DialogPtr dialogue, int16_t item);

// One open library; the caller owns the record.
struct ListeFichiers {
    uint32_t version;
    uint32_t revision;
    DialogPtr dialogue;
    int16_t item;
    ListHandle liste;
    int16_t nbFichiers;
    Handle fichiers;             // FichierModele records ('TMod')
    int16_t selection;           // index of the selected file, -1 none
    int16_t nbDossiers;
    Handle dossiers;             // DossierModele records ('TMoc')
    int16_t volUtilisateur;
    int32_t dossierUtilisateur;
    int16_t volApplication;
    int32_t dossierApplication;
    uint8_t renommage;
    uint8_t glisse;
    ProcDessinItemListe dessinItem;
    ProcFichierModele procFichier;
    ProcTraduitDossier traducteur;
    uint8_t recursif;
    uint8_t parDate;
    uint8_t garderVides;
    ProcDessinFichier dessinExtraFichier;
    ProcDessinDossier dessinExtraDossier;
    ProcDessinDossier dessinLigneDossier;
    ProcDessinFichier dessinLibelle;
    Rect aire;
    // The file the library's dialog last confirmed, kept in the list file.
    char fichierRetenu[kTailleNomModele];
};

// Building and freeing.
Boolean CreeListeFichiers(DialogPtr dialogue, int16_t item, ListeFichiers *liste, ProcDessinItemListe dessinItem,
                          int16_t volApplication, int32_t dossierApplication, int16_t volUtilisateur,
                          int32_t dossierUtilisateur, ProcFichierModele procFichier, ProcTraduitDossier traducteur,
                          ProcDessinFichier dessinExtraFichier, Boolean renommage, Boolean recursif, Boolean parDate,
                          Boolean garderVides);
void DisposeListeFichiers(ListeFichiers *liste);
void RechargeListeFichiers(ListeFichiers *liste);
void TrieListeFichiers(ListeFichiers *liste, Boolean parDate);
int CompareFichiersDate(const FichierModele *a, const FichierModele *b);

// The list file, in the settings folder (and the application area's copy).
void LitListeModeles(ListeFichiers *liste, const char *nomFichier);
Boolean SauveListeModeles(ListeFichiers *liste, DialogPtr dialogue, const char *nomFichier);

// Accessors.
Boolean GetDonneeListeModeles(const ListeFichiers *liste, int32_t n, FichierModele *fichier);
int16_t GetNbFichiersListeModeles(const ListeFichiers *liste);
FichierModele *GetFichierModele(const ListeFichiers *liste, int32_t n);
DossierModele *GetDossierModele(const ListeFichiers *liste, int32_t n);
int32_t GetDonneeLigneSelectionnee(const ListeFichiers *liste);
int32_t GetValeurLigneModeles(const ListeFichiers *liste, int16_t ligne);
Boolean GetCheminFichierModele(const ListeFichiers *liste, int32_t n, char *chemin, size_t taille,
                               Boolean *application);
Boolean GetCheminDossierFichier(const ListeFichiers *liste, int32_t n, char *chemin, size_t taille);
int32_t GetIndexDossierLigne(const ListeFichiers *liste, int32_t valeur);
int16_t GetProfondeurFichier(const ListeFichiers *liste, int32_t n);
int32_t ChercheDossierParChemin(const ListeFichiers *liste, const char *chemin);
int32_t ChercheOuAjouteDossier(ListeFichiers *liste, const char *chemin, const char *nomDossier,
                               const char *nomAffiche, int16_t profondeur, int32_t parent, Boolean utilisateur);
Boolean IsDossierModelesVide(const ListeFichiers *liste, int32_t id);
void CompteFichiersDossier(const ListeFichiers *liste, int32_t id, int32_t *nombre, uint32_t *taille);
int16_t ChercheLigneFichier(const ListeFichiers *liste, const char *nomFichier);
int32_t ChercheFichierParIdentifiant(const ListeFichiers *liste, uint32_t ident);
Boolean SelectionneFichierParNom(ListeFichiers *liste, const char *nomFichier);
Boolean SelectionneFichierModele(ListeFichiers *liste, const FichierModele *fichier);
Boolean SelectionneFichierParIdentifiant(ListeFichiers *liste, uint32_t ident);
void OuvreDossierEtParents(ListeFichiers *liste, int32_t valeurOuId);
void SetLabelModele(ListeFichiers *liste, int32_t n, const char *libelle);
void SetDonneeFichierModele(ListeFichiers *liste, int32_t n, void *donnee);
void DisposeDonneeFichierModele(ListeFichiers *liste, int32_t n);
void DisposeImageFichierModele(ListeFichiers *liste, int32_t n);
void SetDonneeDossierModele(ListeFichiers *liste, int32_t id, void *donnee);
void DisposeDonneeDossierModele(ListeFichiers *liste, int32_t id);
Boolean AjouteFichierModeles(ListeFichiers *liste, const FichierModele *fichier);
int32_t AjouteDossierModeles(ListeFichiers *liste, const char *chemin, const char *nomDossier,
                             const char *nomAffiche, int16_t profondeur, int32_t parent, Boolean utilisateur);
void SupprimeFichierModeles(ListeFichiers *liste, int32_t n);
void SupprimeDossierModeles(ListeFichiers *liste, int32_t id);
void SupprimeDossiersVides(ListeFichiers *liste);
void FixeProfondeurDossier(ListeFichiers *liste, int32_t id, int16_t profondeur);
typedef void (*ProcOrdreDossier)(const DossierModele *dossier);
void RenumeroteOrdreDossiers(ListeFichiers *liste, int32_t id, int32_t reference, Boolean apres,
                             ProcOrdreDossier retour);
// The folder-name translator of the staff models library.
void TraduitNomDossier(const char *nom, char *nomAffiche);
// The file the dialog last confirmed (kept in the list file).
void SetFichierRetenuListe(ListeFichiers *liste, const char *nomFichier);

// Folders on disk. The copy makes `nouveauNom` in `parentDestination` and
// copies the source's tree into it; the deletion removes the current
// folder, whose path is given, with everything in it. A link met inside is
// removed itself, never followed. Both keep the current folder.
Boolean CopieDossierRecursif(const char *source, const char *parentDestination, const char *nouveauNom);
Boolean SupprimeDossierRecursif(const char *chemin);
