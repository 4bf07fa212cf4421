// Password protection of a document: a protected document asks its
// password before the operations its author chose (opening, editing,
// printing, saving, audio export, graphic export), once per opening. The
// password is typed into a masked field that neither shows nor copies its
// text; the file keeps only a digest of it. Main thread only.
#pragma once

#include "BreDocumentModele.h"

enum {
    kDialogueProtection = 1092,
    kDialogueMotDePasse = 1093,
    kChaineRetireProtection = 206, // the yes/no question of the remove button
    kChaineMotDePasseTropLong = 1250, // a format: the most characters a password may have
    kChaineMotsDePasseDifferents = 1251,
    kChaineMauvaisMotDePasse = 290,
    kLongueurMotDePasseMax = 31
};

// The rows of the permission table (index into natif.permissions).
enum {
    kPermissionOuverture = 0,
    kPermissionEdition = 1,
    kPermissionImpression = 2,
    kPermissionSauvegarde = 3,
    kPermissionExportAudio = 4,
    kPermissionExportGraphique = 5
};

// The digest the file keeps: 32 bits, letters folded to upper case; 0 for
// an empty password.
uint32_t EmpreinteMotDePasse(const char *motDePasse);

// Who asks the password of a locked document: the interface installs its
// masked prompt, which answers true when the document may be used (and
// marks it unlocked). Installs demandeur (null: none, a locked document
// then stays locked); the one it replaces.
typedef Boolean (*DemandeurMotDePasse)(DocumentModele *doc);
DemandeurMotDePasse InstalleDemandeurMotDePasse(DemandeurMotDePasse demandeur);
// True when the document may be used: at once when it is unprotected or
// already unlocked, otherwise when the prompt installed unlocks it.
Boolean DemandeMotDePasseModele(DocumentModele *doc);

// True when the operation must be refused. Null, unprotected or unlocked
// documents and operations their author left free give false; otherwise
// demande = 0 answers true without any window, and demande != 0 runs the
// prompt (DemandeMotDePasseModele) and gives true unless it unlocked the
// document.
Boolean DocumentVerrouille(DocumentModele *doc, int16_t demande);
Boolean ImpressionVerrouillee(DocumentModele *doc, int16_t demande);
Boolean SauvegardeVerrouillee(DocumentModele *doc, int16_t demande);
Boolean ExportAudioVerrouille(DocumentModele *doc, int16_t demande);
Boolean ExportGraphiqueVerrouille(DocumentModele *doc, int16_t demande);

// The forms the print, save and export commands call: printing asks;
// the save answers nonzero when it is refused; the audio export answers
// true when it is refused.
Boolean DocumentVerrouilleImpression(DocumentModele *doc);
int32_t TestSauvegardeProtegee(DocumentModele *doc, Boolean demande);
Boolean DemandeMotDePasseExport(DocumentModele *doc);
// The check before a document is printed or exported as pictures: true
// when it must be refused. A document whose author guards its printing or
// its graphic export asks the password once (with demande != 0).
Boolean VerifieDocumentImprimable(DocumentModele *doc, int16_t demande);
