// Entries reaching the jukebox list: one file at a time (every tune of an
// ABC file, every item of an album archive), a whole folder tree (the
// rebuild, a folder dropped from outside), and the removal of an entry;
// the conversion of the list to folders relative to its own. Main thread
// only.
#pragma once

#include "TeloTypes.h"

// The document kinds the folder scans accept (extension without case).
Boolean EstDocumentJukebox(const char *nom);
Boolean FiltreFichierHorsListe(const char *chemin);
// -1 when the user declined a duplicate; otherwise a row (0 or more). The
// file lies in the current folder.
int32_t AjouteFichierJukebox(const char *nom, Boolean verifieDoublon, Boolean interactif);
int32_t AjouteFichierJukeboxInteractif(const char *nom, Boolean verifieDoublon);
// Scans the current folder tree; non-zero when the scan must stop.
int16_t ParcourtDossierJukebox(Boolean compteSeul);
// Every accepted document of the current folder tree, with the duplicate
// check; non-zero while not interrupted.
int16_t AjouteDossierCourantJukebox(void);
void AjouteFichiersDialogue(void);
void ReconstruitListeDossier(void);
// The tools menu's rebuild: its alert and question first.
void CommandeReconstruitListe(void);
Boolean RendCheminsRelatifs(Boolean confirme);
Boolean SupprimeEntreeJukebox(int16_t ligne, Boolean confirme);

// Whether the counting pass shows its text for the document numbered
// `trouves`: the first 99 of them, then every hundredth.
Boolean CompteScanAffiche(int32_t trouves);
