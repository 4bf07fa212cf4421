// Services the graphics export calls of modules not written yet: the save
// dialog with a list of filters, the permission check before a document is
// printed or exported, the folder remembered per file kind, folder
// creation and fitting a score on a number of pages. Every function is
// weak, so that the real routine replaces it at link time. Provisional.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct ReglagesPartition;
struct PageSetup;

// The save dialog with the filters "Name|*.ext|Name|*.ext..."; the proposed
// name in, the chosen name out (the chosen folder current); the number
// (from 1) of the filter in use, 0 when cancelled.
int16_t DialogueEnregistrerSousFiltre(char *nom, size_t taille, const char *filtres);
// True when the document may be printed or exported now.
Boolean VerifieDocumentImprimable(SDoc *doc);
// Makes the folder remembered for a file kind current (here: left as is).
void FixeDossierTypeFichier(OSType type);
// Creates a folder and its missing parents; true when it exists after.
Boolean CreeDossierChemin(const char *chemin);
// Lays the score out again to fit `nbPages` pages (here: left as it is).
void MiseEnPageNombrePages(SDoc *doc, ReglagesPartition *reglages, const PageSetup *infos, int16_t nbPages);
