// The keyboard answers to pop-up menus; see PopupTestSupport.h.
#include "PopupTestSupport.h"

#include "Collections.h"
#include "CursorMouse.h"
#include "EventTargets.h"
#include "Events.h"
#include "MenuItems.h"
#include "MenuTracking.h"

#include <cstdio>

namespace {

int16_t gReponse = 0;
ScriptPopups gScript = nullptr;
std::vector<PopupVu> gVus;
bool gInstalle = false;
// Stored on a menu's event target once its pop-up has been answered, with
// the pane it was answered in (a menu popped up again gets a new pane).
const CollectionTag kTagRepondu = TELO_FOURCC('t', 's', 'P', 'U');

enum { kToucheRetour = 13, kToucheEchap = 27, kToucheBas = 31 };

bool Selectionnable(MenuHandle menu, int16_t k)
{
    const MenuItemRec *it = telo_localise_item_menu(menu, k);
    return it && it->text && it->text[0] && std::string(it->text) != "-" && it->enabled;
}

// The menu whose pane is open: a pop-up sits among the hierarchical menus.
MenuHandle MenuSuivi()
{
    if (!MenuList || !*MenuList)
        return nullptr;
    const MenuListHeader *liste = (const MenuListHeader *)*MenuList;
    MenuHandle trouve = nullptr;
    for (int32_t i = liste->barCount; i < liste->barCount + liste->hierCount; i++) {
        MenuHandle m = liste->entries[i].menu;
        if (m && *m && (*m)->paneWindow)
            trouve = m;
    }
    return trouve;
}

void Enregistre(MenuHandle menu)
{
    PopupVu vu;
    vu.idMenu = (*menu)->menuID;
    for (int16_t k = 1; k <= CountMItems(menu); k++) {
        const MenuItemRec *it = telo_localise_item_menu(menu, k);
        const std::string texte = it && it->text ? it->text : "";
        vu.textes.push_back(texte);
        int16_t marque = 0;
        GetItemMark(menu, k, &marque);
        if (marque)
            vu.coches.push_back(k);
        if (it && !it->enabled && texte != "-")
            vu.desactives.push_back(k);
        int16_t icone = 0;
        GetItemIcon(menu, k, &icone);
        vu.icones.push_back(icone ? (int16_t)(icone + 256) : 0);
        if (GetItemOffscreen(menu, k))
            vu.images.push_back(k);
    }
    gVus.push_back(vu);
}

// Turns of a tracking loop in which no pop-up of the menu list was open.
int gToursSansMenu = 0;
const int kToursAvantEchap = 100;

// The pane being answered from the keyboard, and the arrows still to send
// to it (-1: none).
void *gPaneAuClavier = nullptr;
int gBasRestants = -1;
const int kTouchesParTour = 12;

// The next batch of arrows, then Return once they are all sent.
void EnvoieTouches()
{
    for (int i = 0; i < kTouchesParTour && gBasRestants > 0; i++, gBasRestants--)
        PostEvent(keyDown, kToucheBas);
    if (gBasRestants == 0) {
        PostEvent(keyDown, kToucheRetour);
        gBasRestants = -1;
        gPaneAuClavier = nullptr;
    }
}

void Repond()
{
    MenuHandle menu = MenuSuivi();
    if (!menu) {
        // A menu tracked outside the menu list cannot be read: it is
        // dismissed rather than left waiting for ever.
        if (++gToursSansMenu == kToursAvantEchap) {
            fprintf(stderr, "A pop-up menu outside the menu list was dismissed\n");
            PostEvent(keyDown, kToucheEchap);
            gToursSansMenu = 0;
        }
        return;
    }
    gToursSansMenu = 0;
    Collection cible = GetMenuEventTarget(menu);
    void *pane = (*menu)->paneWindow;
    if (pane == gPaneAuClavier && gBasRestants >= 0) {
        EnvoieTouches();
        return;
    }
    void *dejaRepondu = nullptr;
    int32_t taille = sizeof dejaRepondu;
    if (cible && GetCollectionItem(cible, kTagRepondu, 1, &taille, &dejaRepondu) == noErr && dejaRepondu == pane)
        return;
    if (cible)
        AddCollectionItem(cible, kTagRepondu, 1, sizeof pane, &pane);
    Enregistre(menu);
    const int16_t item = gScript ? gScript((*menu)->menuID) : gReponse;
    // The mouse leaves the menu, so that only the keys move the highlight,
    // which then starts above the first item.
    TeloSetMousePosHV(-10000, -10000);
    if (item <= 0 || item > CountMItems(menu) || !Selectionnable(menu, item)) {
        PostEvent(keyDown, kToucheEchap);
        return;
    }
    // The event queue holds only so many events: a long menu gets its
    // arrows in batches, one batch a turn.
    int restants = 0;
    for (int16_t k = 1; k <= item; k++)
        if (Selectionnable(menu, k))
            restants++;
    gPaneAuClavier = pane;
    gBasRestants = restants;
    EnvoieTouches();
}

void Installe()
{
    if (gInstalle)
        return;
    gInstalle = true;
    // The pop-up is found in the menu list, which a test of a single module
    // may not have made yet.
    if (!MenuList)
        InitMenus();
    MenuHook = Repond;
}

} // namespace

void RepondPopups(int16_t item)
{
    Installe();
    gReponse = item;
    gScript = nullptr;
}

void ScriptePopups(ScriptPopups script)
{
    Installe();
    gScript = script;
}

const std::vector<PopupVu> &PopupsVus(void) { return gVus; }

void OubliePopupsVus(void) { gVus.clear(); }

int32_t NbPopupsVus(void) { return (int32_t)gVus.size(); }

int16_t IdDernierPopup(void) { return gVus.empty() ? 0 : gVus.back().idMenu; }

int16_t NbItemsDernierPopup(void) { return gVus.empty() ? 0 : (int16_t)gVus.back().textes.size(); }
