// Pop-up item labels of the parameter dialog (see BrePopupParam.h). The
// label comes from the kit's shared string buffer and is drawn at once.
#include "BrePopupParam.h"

#include "BreAlertes.h"
#include "BreMenusPopup.h"
#include "BreMenuDurees.h"
#include "CompatAccessors.h"
#include "Offscreen.h"
#include "QuickDraw.h"

#include <string.h>

EtatDialogueParametres gEtatDialogueParametres;

namespace {
// Hidden items are moved this far to the right.
const int16_t kGaucheItemCache = 16000;
} // namespace

void PrepareEtatDialogueParametres(const int16_t *codes, int16_t *const *valeurs, int16_t nb)
{
    EtatDialogueParametres &e = gEtatDialogueParametres;
    memset(&e, 0, sizeof e);
    e.itemCurseurSuivant = kPremierItemCurseur;
    e.itemCaseSuivant = kPremierItemCase;
    int16_t itemPopup = kPremierItemPopup;
    for (int16_t k = 0; k < nb && k < kMaxPairesParametres; k++) {
        e.valeurs[k] = valeurs[k];
        if (codes[k] <= kCodeMaxCurseur)
            e.itemCurseurSuivant++;
        else if (codes[k] <= kCodeMaxCase)
            e.itemCaseSuivant++;
        else if (itemPopup <= kDernierItemPopup)
            e.listes[itemPopup++ - kPremierItemPopup] = (int16_t)(codes[k] - kCodeMaxCase);
    }
}

void DessinePopupParametre(DialogPtr dialogue, int16_t item)
{
    if (!dialogue || item < kPremierItemPopup || item > kDernierItemPopup)
        return;
    const EtatDialogueParametres &e = gEtatDialogueParametres;
    const int16_t slot = (int16_t)(e.itemCaseSuivant + e.itemCurseurSuivant + item - 30);
    GrafPtr ancien = nullptr;
    TeloGetPortOffscreen(&ancien);
    CarboniseSetPortDialog(dialogue);
    Rect r;
    TeloGetDialogItemRect(dialogue, item, &r);
    if (r.left < kGaucheItemCache) {
        // A slot outside the pairs, or a pair without its pointer, has no
        // choice to show: the button is drawn without text.
        const char *libelle = "";
        if (slot >= 0 && slot < kMaxPairesParametres && e.valeurs[slot]) {
            const int16_t index = (int16_t)(*e.valeurs[slot] + 1);
            libelle = GetIndChaineUTF(e.listes[item - kPremierItemPopup], index);
        }
        DessineBoutonItem(dialogue, item, libelle ? libelle : "");
    }
    TeloSetPortOffscreen(ancien);
}
