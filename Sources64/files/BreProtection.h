// Password protection of a document: a protected document asks its
// password before the operations its author chose (opening, editing,
// printing, saving, audio export, graphic export), once per opening. The
// password is typed into a masked field that neither shows nor copies its
// text; the file keeps only a digest of it. Main thread only.
#pragma once

#include "BreDocumentModele.h"
struct SDoc;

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

// True when the operation must be refused. Null, unprotected or unlocked
// documents and operations their author left free give false; otherwise
// demande = 0 answers true without any window, and demande != 0 runs the
// prompt (DemandeMotDePasseDocument) and gives true unless it unlocked the
// document.
Boolean DocumentVerrouille(SDoc *doc, int16_t demande);
Boolean ImpressionVerrouillee(SDoc *doc, int16_t demande);
Boolean SauvegardeVerrouillee(SDoc *doc, int16_t demande);
Boolean ExportAudioVerrouille(SDoc *doc, int16_t demande);
Boolean ExportGraphiqueVerrouille(SDoc *doc, int16_t demande);

// The forms the print, save and export commands call: printing asks;
// the save answers nonzero when it is refused; the audio export answers
// true when it is refused.
Boolean DocumentVerrouilleImpression(SDoc *doc);
int32_t TestSauvegardeProtegee(SDoc *doc, Boolean demande);
Boolean DemandeMotDePasseExport(SDoc *doc);
// The check before a document is printed or exported as pictures: true
// when it must be refused. A document whose author guards its printing or
// its graphic export asks the password once (with demande != 0).
Boolean VerifieDocumentImprimable(SDoc *doc, int16_t demande);
