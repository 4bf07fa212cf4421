// The application's open, save, several-files and folder dialogs over the
// toolbox's standard file calls: each starts in the folder last used for
// its kind of document and the open and save dialogs record the folder the
// user ends in; extension lists become the selector's filters. Names come
// back as full paths (the chosen folder is current too); a path longer
// than the caller's buffer counts as cancelled. While one is up the help
// tip is closed and the floating palettes are hidden. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

enum { kTypeDocumentAucun = TELO_FOURCC('N', 'O', 'N', 'E') };

// "mid,kar" -> "|mid,kar|*.mid;*.kar|"; false when it does not fit.
Boolean ConstruitFiltreFichiers(const char *extensions, char *filtre, size_t taille);

// Save dialog. nom: the proposed name in (a proposed full path starts the
// dialog in that folder instead of the kind's), the chosen path out.
Boolean DialogueEnregistrerSous(char *nom, size_t taille, OSType type);
// The same under the prompt of application string `chaineInvite`.
Boolean DialogueEnregistrerSous(char *nom, size_t taille, OSType type, int16_t chaineInvite);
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

// Procedure of the multiple-file chooser: true when the file at this full
// path may be listed.
typedef Boolean (*ProcChoixFichier)(const char *chemin);
// Several files of an extension list ("" or null: every file), starting in
// the kind's folder, which is not recorded: an array of full paths ending
// with a null entry (each path and the array its own block, freed by the
// caller, see LibereListeFichiers), or null when cancelled.
Ptr *DialogueChoixFichier(const char *extensions, ProcChoixFichier procedure, OSType type);
void LibereListeFichiers(Ptr *liste);
// Open dialog starting in the folder of chemin (when given), else in the
// scores' folder: chemin becomes the chosen file's full path. The current
// folder is the caller's again afterwards.
Boolean DialogueChoixFichierChemin(char *chemin, size_t taille, const char *extensions);
// Folder chooser starting at chemin: chemin becomes the chosen folder's
// path (ending with "/"); false when cancelled or when it does not fit.
Boolean DialogueChoixDossier(char *chemin, size_t taille);
// At start-up: the selector keeps its settings in the user's settings
// folder.
void FixeFichierReglagesSelecteur(void);
extern const char kNomReglagesSelecteur[];

// The current folder made the default of the save or open selector.
void FixeDossierDefautEnregistrer(void);
void FixeDossierDefautOuvrir(void);

// The audio export's filter, its entries in order Wave, Aiff, Mpeg, raw,
// Ogg Vorbis.
extern const char kFiltreExportAudio[];
