// The folder and open-file dialogs the file utilities use, in the form
// they take until the dialogs are built: they answer what a caller (a test
// or a batch run) set, else they cancel.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

// The chosen folder in chemin (which holds the current choice on entry);
// false when cancelled.
Boolean DialogueChoixDossier(char *chemin, size_t taille);
// The chosen file; false when cancelled. The prompts are application strings.
Boolean DialogueOuvrirFichier(char *chemin, size_t taille, OSType type, int16_t titre, int16_t invite);
// The answers the two dialogs give; null cancels.
void SetReponseChoixDossier(const char *chemin);
void SetReponseOuvrirFichier(const char *chemin);
