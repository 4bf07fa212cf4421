// What the interpretation rules need from dialogs not built yet: the drum
// kit chooser and the rules-file save dialog. Each answers what a caller
// (a test or a batch run) set; the save dialog otherwise falls back to the
// plain save selector, the kit chooser cancels. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

// The chosen kit, -1 when cancelled.
int16_t ChoisitKitBatterie(void *proprietaire, int16_t preselection, void *rappel);
void SetReponseKitBatterie(int16_t kit);
// nom: the proposed name in, the chosen full path out; false when cancelled.
Boolean DialogueEnregistrerLois(char *nom, size_t taille, OSType type, int16_t invite);
// The answer of the next save dialogs; null goes back to the selector.
void SetReponseEnregistrerLois(const char *chemin);
