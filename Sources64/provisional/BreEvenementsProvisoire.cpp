// Stand-ins for what the event loop calls of other modules, until those
// modules exist. Every one is weak, so the real routine replaces it at link
// time; most do nothing and answer "none". Provisional. Main thread only.
#include "BreEvenementsProvisoire.h"
#include "BreDocument.h"
#include "BreMain.h"
#include "BreFenetresProvisoire.h"
#include "Controls.h"
#include "MenuSelect.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))



PROVISOIRE void AgranditRechercheAide(WindowPtr fenetre)
{
    (void)fenetre;
}

PROVISOIRE void ActiveLienReconnaissance(Boolean actif)
{
    (void)actif;
}

PROVISOIRE Boolean EstLienReconnaissanceActif(void)
{
    return 0;
}

PROVISOIRE void TraiteFichierCommandesReconnaissance(void) {}






