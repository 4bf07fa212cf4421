// Weak stand-ins for the mouse waits, key state and formatters; see the
// header. Provisional.
#include "BreSourisProvisoire.h"

#include "BreAlertes.h"
#include "MenuItems.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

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

// The process keeps LC_NUMERIC at "C" (so "%f" and strtod agree); the
// user's separator is read from the environment's locale on the side.
extern "C" PROVISOIRE char WinterSysGetDecimalPoint(void)
{
    static char sSeparateur;
    if (!sSeparateur) {
        sSeparateur = '.';
        locale_t locale = newlocale(LC_NUMERIC_MASK, "", (locale_t)0);
        if (locale) {
            const char *point = nl_langinfo_l(RADIXCHAR, locale);
            if (point && point[0] && !point[1])
                sSeparateur = point[0];
            freelocale(locale);
        }
    }
    return sSeparateur;
}
