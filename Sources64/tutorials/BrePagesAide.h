// The help page builder: turns the single-file manual ("printable.htm")
// into the documentation folder's separate pages, each made from the
// shared template ("templates/template.htm" beside the language folders)
// with a navigation header, a menu built from the manual's outline (its
// "summary.txt" page, a small line language) and a footer. Runs at build
// time (tools/mkhelp) and from the toolbox's folder copy. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

enum { kLongueurChampSommaire = 255, kLongueurLigneSommaire = 254 };

#define kPageSommaire "summary.txt"
#define kModelePagesAide "template.htm"
#define kDossierModelesAide "templates"

// One node of the outline (tag 'trel', zero-filled).
struct NoeudSommaire {
    char texte[kLongueurChampSommaire + 1];
    char lien[kLongueurChampSommaire + 1];
    uint8_t etoile;
    int16_t nouveau;
    int16_t anglais;
    int16_t valeur;
    NoeudSommaire *parent;
    NoeudSommaire *premierEnfant;
    NoeudSommaire *frerePrecedent, *frereSuivant;
    NoeudSommaire *lienPrecedent, *lienSuivant;
    // The next head of a chain a top-level "-" detached (owned here so
    // that it is freed with the outline).
    NoeudSommaire *detacheSuivant;
};

// The outline (tag 'Tree', zero-filled).
struct SommaireAide {
    char titre[kLongueurChampSommaire + 1];
    char commentaire[kLongueurChampSommaire + 1];
    char precedent[kLongueurChampSommaire + 1];
    char suivant[kLongueurChampSommaire + 1];
    char pied[kLongueurChampSommaire + 1];
    char valeurs[9][kLongueurChampSommaire + 1];
    NoeudSommaire *premier;
    NoeudSommaire *premierLie;
    NoeudSommaire *detaches;
};

// 0 when the file cannot be opened, 1 otherwise.
int32_t ConstruitPagesAide(const char *chemin);
SommaireAide *LitSommaireAide(const char *texte);
// The line (cut after 254 characters, trimmed of bytes below 33) at the
// position; the position after its end, or null when the text ended.
const char *LitLigneSommaire(const char *position, char *ligne);
// Appends the menu lines of the node, its open descendants and its
// following siblings for the current page; returns the (maybe moved) block.
Ptr EcritMenuSommaire(Ptr bloc, const NoeudSommaire *noeud, int16_t profondeur, const char *page);
Ptr ImageLienHTML(Ptr bloc, const char *image, const char *lien);
// Whether the node, a descendant or a following sibling (and theirs) has a
// link beginning with the file name.
Boolean ContientLienSommaire(const NoeudSommaire *noeud, const char *fichier);
void LibereNoeudSommaire(NoeudSommaire *noeud);
void LibereSommaire(SommaireAide *sommaire);

// Text blocks (tag 'mlgr') sized to the text and its terminator rounded up
// to 16384 bytes. Each returns the block to use from then on (null when
// memory lacks; the old block is then freed).
Ptr NouveauBlocTexte(int32_t taille);
Ptr AjouteBlocTexte(Ptr bloc, const char *texte);
Ptr RemplaceBlocTexte(Ptr bloc, const char *motif, const char *remplacement);
Ptr LitFichierTexte(const char *dossier, const char *nom);
// False when the file cannot be written whole.
Boolean EcritFichierTexte(const char *dossier, const char *nom, const char *texte);
