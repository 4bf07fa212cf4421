// The application's open and save dialogs over the toolbox's standard file
// calls: each starts in the folder last used for its kind of document and
// records the folder the user ends in; extension lists become the
// selector's filters. Names come back as full paths (the chosen folder is
// current too); a path longer than the caller's buffer counts as
// cancelled. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

enum { kTypeDocumentAucun = TELO_FOURCC('N', 'O', 'N', 'E') };

// "mid,kar" -> "|mid,kar|*.mid;*.kar|"; false when it does not fit.
Boolean ConstruitFiltreFichiers(const char *extensions, char *filtre, size_t taille);

// Save dialog. nom: the proposed name in (a proposed full path starts the
// dialog in that folder instead of the kind's), the chosen path out.
Boolean DialogueEnregistrerSous(char *nom, size_t taille, OSType type);
// The same with a filter and no kind: the entry chosen (from 1), 0 when
// cancelled.
int16_t DialogueEnregistrerSousFiltre(char *nom, size_t taille, const char *filtre);
// Audio export: the document type code of the chosen format, the name given
// that format's extension; -1 when cancelled.
int16_t DialogueExportAudio(char *nom, size_t taille);
// Open dialog of the files of an extension list ("" or null: every file).
Boolean DialogueOuvrirFichier(char *nom, size_t taille, const char *extensions, const char *types, OSType type);
// The same in the folder of the kind 'NONE'.
Boolean DialogueOuvrirFichierType(char *nom, size_t taille, const char *extensions);
// Open dialog of documents, with the documents' prompt.
Boolean DialogueOuvrirDocument(char *nom, size_t taille, OSType type = TELO_FOURCC('M', 'U', 'S', 'L'));

// The current folder made the default of the save or open selector.
void FixeDossierDefautEnregistrer(void);
void FixeDossierDefautOuvrir(void);

// The audio export's filter, its entries in order Wave, Aiff, Mpeg, raw,
// Ogg Vorbis.
extern const char kFiltreExportAudio[];
