#include "LangueChantProvisoire.h"

#include "BreMenusPopup.h"
#include "CantolinLangues.h"
#include "MenuItems.h"

#define PROVISOIRE __attribute__((weak))

// The installed languages by name in the interface language; the chosen
// language's number.
PROVISOIRE int16_t PopupLangueChant(int16_t courante)
{
    // Until the singer's start-up reads the languages, the first pop-up does.
    if (GetNbLangues() == 0)
        ChargeLangues();
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return -1;
    const int32_t n = GetNbLangues();
    for (int32_t i = 0; i < n; i++) {
        char nom[kTailleNomLangue] = "";
        GetInfosLangueIndex(i, nom, nullptr, nullptr);
        InsereItemMenuUTF(menu, nom[0] ? nom : GetCodeLangueIndex(i), 999);
        if (GetNumeroLangueIndex(i) == (uint16_t)courante)
            CheckItem(menu, (int16_t)(i + 1), true);
    }
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    return choix >= 1 && choix <= n ? (int16_t)GetNumeroLangueIndex(choix - 1) : (int16_t)-1;
}
