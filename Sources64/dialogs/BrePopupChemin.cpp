// The path pop-up: item 1 is the file name, then one item per non-empty
// component of the folder path. Item 1 opens the file; any other item
// opens the folder of the whole path. Main thread only.
#include "BrePopupChemin.h"

#include "BreMenus.h"
#include "BreMenusPopup.h"
#include "Menus.h"
#include "Paths.h"
#include "SystemServices.h"

#include <cstring>
#include <string>

void PopupChemin(const char *chemin, const char *nomFichier)
{
    if (!chemin || !chemin[0])
        return;
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return;
    AjouteItemMenu(menu, nomFichier ? nomFichier : "", false);
    const char separateur = SeparateurChemin();
    for (const char *debut = chemin; *debut;) {
        const char *fin = strchr(debut, separateur);
        const size_t longueur = fin ? (size_t)(fin - debut) : strlen(debut);
        if (longueur > 0) {
            std::string nom(debut, longueur);
            NettoieNomMenu(&nom[0]);
            InsereItemMenuUTF(menu, nom.c_str(), CountMItems(menu));
        }
        if (!fin)
            break;
        debut = fin + 1;
    }
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    if (choix < 1)
        return;
    std::string cible = chemin;
    if (cible.back() != separateur)
        cible += separateur;
    if (choix == 1)
        cible += nomFichier ? nomFichier : "";
    TeloOpenURL(cible.c_str());
}
