#include "PlugInParolesProvisoire.h"

#include "PlugInDessin.h"
#include "PlugInEtat.h"

#define PROVISOIRE __attribute__((weak))

// Without a lyrics view the view is only switched and the viewer redrawn.
PROVISOIRE void PlugInBasculeParoles(EtatPlugIn *etat)
{
    etat->vueParolesActive = (uint8_t)(etat->vueParolesPresente && !etat->vueParolesActive);
    PlugInDoDraw(etat, true);
}

// No text is ever built here, so there is nothing to free.
PROVISOIRE void PlugInDisposeParoles(EtatPlugIn *) {}

// No lyrics view takes a click.
PROVISOIRE Boolean PlugInCliqueBarreParoles(EtatPlugIn *, Point) { return false; }
PROVISOIRE Boolean PlugInCliqueParoles(EtatPlugIn *, Point) { return false; }
PROVISOIRE Boolean PlugInMenuParoles(EtatPlugIn *, Point) { return false; }
PROVISOIRE Boolean PlugInCliqueBandeChant(EtatPlugIn *, Point) { return false; }
