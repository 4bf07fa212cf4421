// The sound-base menu. Item numbers past the fixed three map onto the
// available bases in the order RecenseBasesSon found them; the last two
// items follow the bases, so they move with the number of bases.
#include "BaseSonMenu.h"
#include "BaseSon.h"
#include "ChoixJeuSons.h"

#include "BreCorrespondanceBase.h"
#include "BreImportSoundFont.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BreFiles.h"
#include "BrePlayKit.h"
#include "ConfigMateriel.h"
#include "BreKeywordText.h"
#include "MenuItems.h"
#include "Menus.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

static const char kFichierSoundBase[] = "SoundBase.cfg";
enum { kItemAutomatique = 1, kItemImport = 2, kChaineRemplacements = 492, kChaineSupprime = 488, kChaineConfirme = 489 };

static Boolean ChoixAutomatique(void)
{
    char choisi[256] = "";
    FILE *f = OuvreFichierPrefs(kFichierSoundBase, "r");
    if (f) {
        if (fscanf(f, "%255s", choisi) != 1)
            choisi[0] = 0;
        fclose(f);
    }
    return choisi[0] == 0;
}

void ConstruitMenuBasesSon(void)
{
    MenuHandle menu = GetMHandle(kMenuBasesSon);
    if (!menu)
        return;
    RecenseBasesSon();
    CheckItem(menu, kItemAutomatique, ChoixAutomatique());
    while (CountMItems(menu) >= kPremierItemBase)
        DelMenuItem(menu, kPremierItemBase);
    const char *courante = GetNomFichierBaseSon();
    for (int16_t i = 0; i < GetNbBasesDisponibles(); i++) {
        const EntreeBaseDisponible b = GetBaseDisponible(i);
        char affichage[sizeof b.affichage + 1];
        snprintf(affichage, sizeof affichage, "%.*s", (int)sizeof b.affichage, b.affichage);
        AppendMenuItemUTF(menu, affichage);
        char nom[sizeof b.nom + 1];
        snprintf(nom, sizeof nom, "%.*s", (int)sizeof b.nom, b.nom);
        CheckItem(menu, CountMItems(menu), courante && strcasecmp(nom, courante) == 0);
    }
    _AppendMenu(menu, "-");
    // The mapping dialog is what makes the first mapping file: it is offered
    // with or without a file yet (the menu is built before the base opens;
    // without a base the dialog does not open).
    AppendMenuItemUTF(menu, GetChaineApp(kChaineRemplacements));
    AppendMenuItemUTF(menu, GetChaineApp(kChaineSupprime));
}

static const char *sNomChoisi;
static Boolean EcritNomChoisi(void) { return WriteCfgLine(sNomChoisi); }

void ExecuteMenuBasesSon(int16_t item)
{
    MenuHandle menu = GetMHandle(kMenuBasesSon);
    const int16_t dernier = menu ? CountMItems(menu) : 0;
    StopLecture(false, false);
    if (item == kItemAutomatique) {
        DeleteFichierPrefs(kFichierSoundBase);
    } else if (item == kItemImport) {
        ImporteSoundFonts();
    } else if (dernier > 0 && item == dernier) {
        if (!RapportQuestionStr(kChaineConfirme))
            return;
        DeleteFichierPrefs(kFichierSoundBase);
        SupprimeFichiersBase();
    } else if (dernier > 0 && item == dernier - 1) {
        if (!DialogueCorrespondanceBaseSon())
            return;
    } else {
        const int16_t index = (int16_t)(item - kPremierItemBase);
        if (index < 0 || index >= GetNbBasesDisponibles())
            return;
        const EntreeBaseDisponible b = GetBaseDisponible(index);
        char nom[sizeof b.nom + 1];
        snprintf(nom, sizeof nom, "%.*s", (int)sizeof b.nom, b.nom);
        sNomChoisi = nom;
        SauveFichierCfgPrefs(kFichierSoundBase, nullptr, 0, EcritNomChoisi);
        sNomChoisi = nullptr;
    }
    FermeBaseSon();
    ConstruitMenuBasesSon();
    // The sound-set chooser may be open behind this menu: its rows follow
    // the base now installed.
    FermeListeBases();
}

// The name the menu dispatcher calls.
void MenuBaseSon(int16_t item) { ExecuteMenuBasesSon(item); }
