// The preferences dialog with only the pages built so far: the side list
// of 'Tong' 1000 holds the Paths page alone, and each entry is mapped to
// the page number the full dialog gives it.
#include "PreferencesDialogueProvisoire.h"

#include "BreDialogue.h"
#include "BrePagePaths.h"
#include "BrePreferences.h"
#include "DialoguesOnglets.h"
#include "Preferences.h"

#define PROVISOIRE __attribute__((weak))

namespace {

enum { kDialoguePreferences = 5000, kOngletsPreferences = 1000, kPagePaths = 22 };

// The page number of each 'Tong' entry.
const int16_t kPages[] = {kPagePaths};

int16_t sEntree = 0; // the page the dialog opens on, kept for the run
PreferencesGenerales sCopie;

int16_t Page(int16_t entree)
{
    return entree >= 0 && entree < (int16_t)(sizeof kPages / sizeof kPages[0]) ? kPages[entree] : (int16_t)-1;
}

void OuvrePage(ContexteDialogue *c, int16_t entree, Handle)
{
    if (Page(entree) == kPagePaths)
        OuvrePagePaths(c->dialogue);
}

Boolean FermePage(ContexteDialogue *c, int16_t entree, Boolean confirme)
{
    if (Page(entree) == kPagePaths)
        FermePagePaths(c->dialogue, confirme);
    return true;
}

void ClicPage(ContexteDialogue *c, int16_t entree, int16_t item, Point)
{
    if (Page(entree) == kPagePaths)
        ClicPagePaths(c->dialogue, item);
}

} // namespace

PROVISOIRE void DialoguePreferences(void)
{
    sCopie = Prefs;
    if (ExecuteDialogueListeOnglets(kDialoguePreferences, kOngletsPreferences, 3, &sEntree, OuvrePage, FermePage,
                                    ClicPage, nullptr, nullptr, nullptr, nullptr, nullptr))
        SauvePreferences();
    else
        Prefs = sCopie;
}
