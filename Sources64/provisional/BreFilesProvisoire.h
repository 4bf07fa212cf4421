// The folder and open-file dialogs the file utilities use, in the form
// they take until the dialogs are built: they answer what a caller (a test
// or a batch run) set, else they cancel.
#pragma once

#include "BreDialoguesFichiers.h"
#include "TeloTypes.h"

#include <stddef.h>

// The chosen folder in chemin (which holds the current choice on entry);
// false when cancelled.
Boolean DialogueChoixDossier(char *chemin, size_t taille);
// The answers the folder dialog and the toolbox's file selector give (the
// selector answers the file's folder and name); null cancels.
void SetReponseChoixDossier(const char *chemin);
void SetReponseOuvrirFichier(const char *chemin);
