// The conversion of one SoundFont into instrument files says it is not
// available yet, naming the file.
#include "BaseSonProvisoire.h"
#include "BreAlertes.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void ImporteSoundFontDossier(const char *nom)
{
    Avertissement(nullptr, true, "The conversion of \"%s\" into instruments is not available yet.", nom ? nom : "");
}
