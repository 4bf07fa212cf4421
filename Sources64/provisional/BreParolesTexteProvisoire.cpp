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

// Written whole to a temporary file beside the target, then renamed over
// it, so that a failed write never leaves half a file.
PROVISOIRE Boolean SauveFichierTexte(const char *chemin, Handle texte, int16_t, int16_t)
{
    if (!chemin || !*chemin || !texte)
        return false;
    // The record need not end with a NUL: read it through a terminated copy.
    const Size taille = GetHandleSize(texte);
    std::string copie(taille > 0 ? *texte : "", taille > 0 ? (size_t)taille : 0);
    const char *brut = GetTexteBrut(copie.c_str());
    const size_t n = strlen(brut);
    char temporaire[1024];
    if (snprintf(temporaire, sizeof temporaire, "%s.tmp%d", chemin, (int)getpid()) >= (int)sizeof temporaire)
        return false;
    FILE *f = fopen(temporaire, "wb");
    if (!f)
        return false;
    const bool ecrit = fwrite(brut, 1, n, f) == n;
    if (fclose(f) != 0 || !ecrit || rename(temporaire, chemin) != 0) {
        unlink(temporaire);
        return false;
    }
    return true;
}

PROVISOIRE Handle DialogueEditionParoles(const char *, const char *, const char *, const StyleTexte *, int32_t,
                                         const char *, ProcOptionParoles)
{
    return nullptr;
}

PROVISOIRE void SupprimeLigneTextePortee(PorteeHdl, int16_t) {}
PROVISOIRE Boolean TraiteSyllabesPortee(PorteeHdl, int16_t) { return false; }
PROVISOIRE void AffecteChantPortee(PorteeHdl, int16_t) {}
PROVISOIRE Boolean DialogueChoixPortees(SDoc *, uint8_t *, int16_t) { return false; }
PROVISOIRE void AfficheTexteParoles(SDoc *, Handle) {}
