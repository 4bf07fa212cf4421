// Stand-in for the printing subsystem's file chooser: a modal list of the
// files of one extension in two folders. Until it is built a scripted
// answer (tests, batch runs) stands for the user's choice.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

// True with the chosen file's full path in `chemin` when one was chosen.
Boolean ChoisitFichierListe(const char *extension, const char *dossier1, const char *dossier2, int32_t options,
                            const char *titre, char *chemin, size_t taille);
// The next choice: a file name looked up in dossier1 then dossier2, or
// null for a cancelled chooser (the default).
void SetReponseChoixFichierListe(const char *nom);
