// Least forms of the lyrics layout, singing voice, text file and editing
// dialog calls the lyrics text commands use; their own modules replace them.
#include "BreParolesTexteProvisoire.h"

#include "BreDialogueProvisoire.h"
#include "Memory.h"

#include <stdio.h>
#include <string>
#include <string.h>
#include <unistd.h>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean PlaceTextePortee(PorteeHdl, int16_t, const char *, int32_t, const StyleTexte *, Boolean)
{
    return true;
}

PROVISOIRE Handle DialogueEditionParoles(const char *, const char *, const char *, const StyleTexte *, int32_t,
                                         const char *, ProcOptionParoles)
{
    return nullptr;
}

PROVISOIRE Boolean TraiteSyllabesPortee(PorteeHdl, int16_t) { return false; }
PROVISOIRE void AffecteChantPortee(PorteeHdl, int16_t) {}
PROVISOIRE Boolean DialogueChoixPortees(SDoc *, uint8_t *, int16_t) { return false; }
PROVISOIRE void AfficheTexteParoles(SDoc *, Handle) {}
