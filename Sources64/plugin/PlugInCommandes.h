// The viewer's commands on the whole document: the information page of the
// maker's site, page setup and printing, saving to a local file, the about
// box and a mail to the document's author. URL requests go through the
// host (NPN_GetURL); a save writes a temporary file beside the destination
// and renames it only when every write and the close succeeded. Main thread
// only.
#pragma once

#include "TeloTypes.h"

#include <string>

struct EtatPlugIn;

enum { kTailleRequetePlugIn = 311, kTailleAdressePlugIn = 255 };

// The address base?query&computer=linux&url=<page>&vers=<version>, its
// query at most 311 characters and the whole at most 255; empty when it
// would be longer (nothing is cut into a different request).
std::string PlugInAdresseRequete(EtatPlugIn *etat, const char *base, const char *requete);
// Asks the host for that address in a new window or this one; a host
// error is reported.
void PlugInDemandeURL(EtatPlugIn *etat, const char *base, const char *requete, Boolean nouvelleFenetre);
void PlugInInfo(EtatPlugIn *etat);
void PlugInMiseEnPage(void);
void PlugInPrint(EtatPlugIn *etat);
// Prints the record's page range of the loaded document, each page once per
// copy of the record: the pages printed (0 when none was).
int16_t PlugInImprimePages(EtatPlugIn *etat, Handle record);
void PlugInSave(EtatPlugIn *etat);
// The name the save dialog proposes.
void PlugInNomPropose(EtatPlugIn *etat, char *nom, size_t taille);
// Copies the document (the cached copy, or the album item) into `chemin`
// through a temporary file beside it; false, the destination untouched,
// when anything failed.
Boolean PlugInCopieDocument(EtatPlugIn *etat, const char *chemin);
void PlugInAPropos(EtatPlugIn *etat);
// The about box's text and, drawn in the viewer, the box itself (each
// redraw draws it again while it is shown).
void PlugInTexteAPropos(EtatPlugIn *etat, char *texte, size_t taille);
void PlugInDessineAPropos(EtatPlugIn *etat);
void PlugInMail(EtatPlugIn *etat);
void PlugInPasFait(void);
