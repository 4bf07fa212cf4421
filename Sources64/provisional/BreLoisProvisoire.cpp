// Scripted stand-ins for the drum kit chooser and the rules-file save
// dialog; weak, so that the real dialogs replace them at link time.
#include "BreLoisProvisoire.h"

#include "BreOuvreSauveProvisoire.h"

#include <cstdio>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

static int16_t sKit = -1;
static char sChemin[1024];
static Boolean sCheminDonne;

PROVISOIRE int16_t ChoisitKitBatterie(void *, int16_t, void *) { return sKit; }
PROVISOIRE void SetReponseKitBatterie(int16_t kit) { sKit = kit; }

PROVISOIRE Boolean DialogueEnregistrerLois(char *nom, size_t taille, OSType type, int16_t)
{
    if (!nom || taille == 0)
        return false;
    if (!sCheminDonne)
        return DialogueEnregistrerSous(nom, taille, type);
    if (strlen(sChemin) >= taille)
        return false;
    strcpy(nom, sChemin);
    return true;
}

PROVISOIRE void SetReponseEnregistrerLois(const char *chemin)
{
    sCheminDonne = chemin != nullptr;
    snprintf(sChemin, sizeof sChemin, "%s", chemin ? chemin : "");
}
