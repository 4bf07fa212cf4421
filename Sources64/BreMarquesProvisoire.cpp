// Weak stand-ins for the text prompt and the jump to a bar: the prompt
// accepts the text unchanged, the jump is recorded in the command journal.
#include "BreMarquesProvisoire.h"

#include "BreCommandesProvisoire.h"

__attribute__((weak)) Boolean DemandeTexte(const char *, char *, int16_t) { return 1; }

__attribute__((weak)) void AllerMesure(SDoc *, int16_t mesure) { NoteAppelCommande("AllerMesure", mesure, 0, 0, 0); }
