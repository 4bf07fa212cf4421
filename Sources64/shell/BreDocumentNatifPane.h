// A pane's document and its native file: the reader and the writer take
// the document's model record (files/BreDocumentNatif.h); these entry
// points take the pane's record, and this file installs what the file
// keeps of the panes (the views) and the undo units. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

int32_t ChargeDocument(SDoc *doc, Boolean drapeauEnregistrement, Boolean afficheErreurs, Boolean ajusteFenetre);
int32_t LitDocumentNatif(SDoc *doc, Boolean drapeauEnregistrement, Boolean afficheErreurs, Boolean ajusteFenetre);
int32_t SauveDocumentNatif(SDoc *doc, Boolean exporte, int16_t modeCompact, uint16_t version, Boolean premiereSauvegarde,
                           Boolean garderAnnulations);
Handle CreeApercuDocument(SDoc *doc, int16_t taille);

// Saves a document as a native file under a path through the save
// dispatcher: a new temporary file in the same folder, every write and the
// close checked, the backups rotated, then the temporary file renamed over
// the target. The undo units go into the file when the document's undo mode
// is 1. False, with the target and its backups untouched, on any failure.
Boolean SauveDocumentNatifChemin(SDoc *doc, const char *chemin, uint16_t version, Boolean compresse);
// Opens a file into a new document through the open dispatcher (type
// detected, not interactive, silent): the views and the rhythm material are dropped
// as on every open. Null when the file is refused (everything read so far
// is freed).
SDoc *OuvreDocumentNatifChemin(const char *chemin);
// Frees a document record with its scores and native settings.
void LibereDocumentNatif(SDoc *doc);

// Zip packages of a pane's document (files/BreZip.h).
int32_t EcritPaquetZip(SDoc *doc, const char *destination, const char *temporaire);
int32_t LitPaquetZip(SDoc *doc, const char *chemin);

// Opening and saving a pane's document (files/BreOuvreSauve.h).
int32_t OuvreDocumentParType(SDoc *doc, const char *nom, int16_t indexMorceau, Boolean interactif, int16_t type,
                             int32_t inutile, Boolean verifieSorties, Boolean ajusteFenetre);
int32_t OuvreDocument(SDoc *doc, const char *nom, Boolean interactif, int16_t type, int32_t valeur,
                      Boolean verifieSorties);
int32_t OuvreDocumentSansReglages(SDoc *doc, const char *nom);
// Opens interactively with detection and shows the document.
int32_t OuvreDocumentEtAffiche(SDoc *doc, const char *nom);
void AfficheDocumentCharge(SDoc *doc, Boolean ajuste, Boolean joue, Boolean montre);
int32_t SauveDocumentParType(SDoc *doc, Boolean sauveSous, Boolean renommeDocument, int16_t type, int32_t optionAudio,
                             Boolean ajouteRecents, int32_t inutile, Boolean premiereSauvegarde, char *cheminComplet,
                             Boolean garderAnnulations);
