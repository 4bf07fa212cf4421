// Weak stand-ins for the mouse waits, key state and formatters; see the
// header. Provisional.
#include "BreSourisProvisoire.h"

#include "BreAlertes.h"
#include "MenuItems.h"

#define PROVISOIRE __attribute__((weak))

static int16_t sChoixMenus;
static AppelsMenusProvisoire sAppelsMenus;

void SetChoixMenusProvisoire(int16_t choix) { sChoixMenus = choix; }
const AppelsMenusProvisoire *GetAppelsMenusProvisoire(void) { return &sAppelsMenus; }

PROVISOIRE MenuHandle CreeMenuTemporaire(const Rect *ancre, int16_t id)
{
    (void)ancre;
    MenuHandle menu = NewMenu(id, "");
    if (menu)
        _InsertMenu(menu, -1);
    return menu;
}

PROVISOIRE void DisposeMenuTemporaire(MenuHandle menu)
{
    if (!menu)
        return;
    _DeleteMenu((*menu)->menuID);
    DisposeMenu(menu);
}

PROVISOIRE int16_t RemplitMenuSTR(MenuHandle menu, int16_t liste, int16_t coche)
{
    const int16_t nb = GetNbChainesSTR(liste);
    if (!menu)
        return 0;
    for (int16_t i = 1; i <= nb; i++) {
        AppendMenuItemUTF(menu, GetIndChaineUTF(liste, i));
        if (i == coche)
            CheckItem(menu, CountMItems(menu), true);
    }
    return nb;
}

PROVISOIRE int16_t PopupMenuSouris(MenuHandle menu, int16_t coche)
{
    if (menu && coche > 0)
        CheckItem(menu, coche, true);
    sAppelsMenus.nbPopups++;
    sAppelsMenus.derniereListe = menu ? (*menu)->menuID : 0;
    sAppelsMenus.nbItems = menu ? CountMItems(menu) : 0;
    return sChoixMenus;
}

static ScriptPopupMenu sScriptPopup;

void SetScriptPopupMenu(ScriptPopupMenu script) { sScriptPopup = script; }

PROVISOIRE int16_t PopupMenuRessource(int16_t liste, int16_t coche)
{
    (void)coche;
    sAppelsMenus.nbPopups++;
    sAppelsMenus.derniereListe = liste;
    sAppelsMenus.nbItems = GetNbChainesSTR(liste);
    return sScriptPopup ? sScriptPopup(liste) : sChoixMenus;
}

PROVISOIRE void InitNomsNotes(void) {}

