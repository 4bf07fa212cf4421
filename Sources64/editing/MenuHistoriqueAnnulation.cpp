// The undo-history menu (see MenuHistoriqueAnnulation.h).
#include "MenuHistoriqueAnnulation.h"

#include "Annulation.h"
#include "BreChaines.h"
#include "BreDocument.h"
#include "BreFormat.h"
#include "BreMain.h"
#include "BreMenus.h"
#include "MenuItems.h"
#include "PreferencesGenerales.h"

#include <cstdio>
#include <string>

// Rebuilds the undo-history menu from the document's ring of undo units and turns a chosen item
// back into a count of undo or redo steps. Building stores the first separator's position in
// doc->nbItemsAnnulerMenu and running a choice reads it, so the item must come from the menu last
// built for that document. indexAnnulation splits the ring: undoable units are walked backwards
// from the slot before it, redoable ones forwards from it.
static const int16_t kStrEffaceHistorique = 544;

// One history item: "[+ ]<prefix> <name><text> (<date>)".
// Appends an item whose text no character of reads as an item command.
static void AjouteItemTexte(MenuHandle menu, const char *texte)
{
    // Made empty, then given its text behind the quote that stops any
    // leading character from reading as a command ("(" disabling, "/" a key).
    AppendMenuItemUTF(menu, " ");
    std::string cite = "\\";
    cite += texte;
    SetItemUTF(menu, CountMItems(menu), cite.c_str());
}

static void AjouteItemHistorique(MenuHandle menu, const UnitPreserve *u, int16_t prefixe, Boolean suite)
{
    char texte[256], date[kTailleTexteFormate], item[600];
    GetTexteUnitPreserve(u, prefixe, texte, sizeof texte);
    FormateDateHeure(u->date, date, GetLangueInterface());
    snprintf(item, sizeof item, "%s%s (%s)", suite ? "+ " : "", texte, date);
    AjouteItemTexte(menu, item);
}

Boolean ConstruitMenuHistoriqueUndo(MenuHandle menu, SDoc *doc)
{
    if (!menu || !doc || !Prefs.AnnulationsMultiples)
        return false;
    CompteTempsUtilisation(doc);
    while (CountMItems(menu) > 0)
        DelMenuItem(menu, 1);
    const int16_t niveaux = GetNbNiveauxAnnulation();
    // The index must stay below the current number of levels, so a larger one is brought back to
    // the last slot.
    if (doc->indexAnnulation >= niveaux)
        doc->indexAnnulation = (int16_t)(niveaux - 1);
    const int16_t courant = doc->indexAnnulation;
    int16_t listes = 0;
    int16_t i = GetUnitPrecedente(courant);
    for (int16_t n = 0; n < niveaux && doc->unites[i].etat == 1; n++) {
        AjouteItemHistorique(menu, &doc->unites[i], 1, listes > 0);
        listes++;
        // In a full ring the walk comes round to the current slot, which is then the oldest unit
        // and the last one listed.
        if (i == courant)
            break;
        i = GetUnitPrecedente(i);
    }
    _AppendMenu(menu, "-");
    doc->nbItemsAnnulerMenu = (uint16_t)CountMItems(menu);
    int16_t redo = 0;
    i = courant;
    for (int16_t n = 0; n < niveaux && doc->unites[i].etat == 2; n++) {
        AjouteItemHistorique(menu, &doc->unites[i], 2, redo > 0);
        redo++;
        i = GetUnitSuivante(i);
        if (i == courant)
            break;
    }
    _AppendMenu(menu, "-");
    AjouteItemTexte(menu, GetChaineApp(kStrEffaceHistorique));
    listes = (int16_t)(listes + redo);
    if (listes == 0)
        for (int16_t k = 1; k <= CountMItems(menu); k++)
            DisableItem(menu, k);
    return listes > 0;
}

void ChoixMenuHistoriqueUndo(SDoc *doc, MenuHandle menu, int16_t item)
{
    if (!doc || !menu || item < 1)
        return;
    // Tested first, since the last item also lies past the separator and would otherwise count as
    // a redo.
    if (item == CountMItems(menu)) {
        EffaceUnitsDocument(doc);
        MetAJourMenus();
        return;
    }
    const int16_t compte = (int16_t)doc->nbItemsAnnulerMenu;
    // With 3 undo items the separator is item 4: item 2 undoes twice, item 6 redoes 6 - 4 = 2
    // times, and item 4 itself does nothing.
    if (item < compte) {
        for (int16_t k = 0; k < item; k++)
            AnnuleDerniereAction(doc);
    } else if (item > compte) {
        for (int16_t k = 0; k < item - compte; k++)
            RefaitDerniereAction(doc);
    }
}
