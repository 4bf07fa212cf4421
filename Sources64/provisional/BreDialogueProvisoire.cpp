// Weak stand-ins for the modules the dialog kit calls and that are not
// built yet: menu masks over the real menus, palette visibility as a flag,
// item calls over the Dialog Manager, and quiet forms of the help, playback
// and event-loop handlers. The real routines replace them at link time.
// Provisional.
#include "BreItems.h"
#include "BreDialogueProvisoire.h"

#include "Accessors.h"
#include "BreDossiers.h"
#include "Folders.h"
#include "Paths.h"
#include "CompatAccessors.h"
#include "QuickDrawRecords.h"
#include "BreDialogue.h"
#include "DialogPlacement.h"
#include "EventWait.h"
#include "Memory.h"
#include "MenuItems.h"
#include "Menus.h"
#include "Resources.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#define PROVISOIRE __attribute__((weak))

static const int16_t kPremierMenuApp = 1000;
static const int16_t kMenuEdition = 1002;
static const int16_t kMenuFichier = 1001;
static const int16_t kMenuLecture = 1004;
static const int16_t kMenuSansRestriction = 1011;

// Menus ---------------------------------------------------------------------

PROVISOIRE void ChargePageAideDialogue(ContexteDialogue *contexte, int16_t id)
{
    (void)id;
    contexte->aPageAide = 0;
    contexte->pageAide[0] = 0;
}

PROVISOIRE void CliqueBoutonAideDialogue(ContexteDialogue *contexte, Point point)
{
    (void)contexte;
    (void)point;
}

// The page of the installation's "Help" folder, handed to the desktop's
// document opener; a name that is no plain file name opens nothing.
PROVISOIRE void OuvrePageAide(const char *nom)
{
    if (!nom || !nom[0] || strchr(nom, '/') || strcmp(nom, "..") == 0)
        return;
    const char *dossier = GetDossierInstallation();
    char chemin[1024];
    const size_t n = dossier ? strlen(dossier) : 0;
    if (!n || (size_t)snprintf(chemin, sizeof chemin, "%s%sHelp/%s", dossier, dossier[n - 1] == '/' ? "" : "/", nom) >=
                  sizeof chemin)
        return;
    if (FichierExiste(chemin))
        TeloOpenDocument(chemin);
}

// Resources -----------------------------------------------------------------



