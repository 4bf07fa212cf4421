// The answer the toolbox's file selector gives where a caller (a test or a
// batch run) set one: the file's folder and name; null puts the selector
// back.
#pragma once

#include "BreDialoguesFichiers.h"
#include "TeloTypes.h"

void SetReponseOuvrirFichier(const char *chemin);
