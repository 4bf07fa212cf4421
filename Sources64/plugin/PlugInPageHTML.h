// The page that embeds the viewer full-window with the current document and
// every viewer setting that differs from its default, written into the
// cache folder and opened in the browser; and the reader of those
// parameters, which recreates the settings in a viewer (a browser host reads
// the page's parameters through it). Every text of the document that goes
// into the page is escaped and every attribute value quoted. Main thread
// only.
#pragma once

#include "TeloTypes.h"

#include <string>

struct EtatPlugIn;

// The viewer's type and the maker's plug-in page, which the pages name.
#define kTypeMimePlugIn "application/x-zelvor-music"
std::string PlugInAdressePagePlugIn(void);

// The parameters of the state: the object's param lines and the embed's
// attribute text. joue: this viewer's document is being played.
void PlugInConstruitParametres(EtatPlugIn *etat, Boolean joue, std::string *lignes, std::string *attributs);
// The whole page for the document at `adresseDocument` (a file:// address).
std::string PlugInTextePage(EtatPlugIn *etat, Boolean joue, const char *adresseDocument);
// Writes the page into `chemin` (a temporary file beside it, renamed when
// every write and the close succeeded).
Boolean PlugInEcritFichierPage(const char *chemin, const std::string &texte);
// The page-export command: writes the page beside the document's cached
// copy and asks the browser to open it.
void PlugInExportePage(EtatPlugIn *etat);
// One parameter of a page (its name in any case) into the state; false for
// a name the viewer does not know.
Boolean PlugInLitParametre(EtatPlugIn *etat, const char *nom, const char *valeur);

extern "C" {
// For a browser host: a parameter of its page into the viewer, and the
// embed attribute text the viewer's settings give now.
Boolean PlugInFixeParametre(const char *nom, const char *valeur);
void PlugInGetAttributsPage(char *texte, int32_t taille);
}
