// Temporary pop-up menus, their filling from string lists, the pending
// check and disable marks of the next resource pop-up, the menu help hooks
// and the themed pop-up button faces. The temporary menu's id and the
// pending marks are process-wide; the marks are consumed by the next
// PopupMenuRessource. Main thread only.
#include "BreMenusPopup.h"

#include "Accessors.h"
#include "BreDivers.h"      // DessinSousSouris
#include "BreEvenements.h"  // EstApplicationDevant
#include "BreItems.h"
#include "BreLangue.h"
#include "BreMenus.h"       // AjouteItemMenu
#include "BrePalettes.h"    // AfficheAideMenu, FrontWindowSansBulle
#include "BreRessources.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "CursorMouse.h"
#include "DialogPlacement.h"
#include "EventTargets.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "TextState.h"
#include "Windows.h"

#include <string.h>

// Builds short-lived menus from string lists or from an existing menu, pops them up at the mouse
// and returns the chosen item number, or draws the buttons that stand for such menus. A resource
// pop-up runs in a fixed order: create and insert the menu, fill and mark it, track it through
// PopupAuPoint, then remove and dispose it. The id of the temporary menu is kept in one shared
// variable, so one menu must be disposed before the next is created. Button drawing goes through
// the theme, which calls back for the label, and the port's text settings and colours are put back
// afterwards.
static int16_t PopupAuPoint(MenuHandle menu, int16_t place, bool coche);

namespace {

const ResType kTagItems = TELO_FOURCC('i', 'c', 'h', 'k');
const uint32_t kClasseMenu = TELO_FOURCC('m', 'e', 'n', 'u');
const uint32_t kOuvertureMenu = 4;
const uint32_t kCibleItemMenu = 6;
const uint32_t kCommandePreferences = TELO_FOURCC('p', 'r', 'e', 'f');
// Masks name items 1 to 32; later items are never marked.
const int16_t kItemsMasque = 32;
const uint16_t kAdornementBouton = 128, kAdornementSousSouris = 192;
const int16_t kTailleLargeurMenu = 9, kLargeurMenuMinimale = 100, kMargeLargeurMenu = 16;
const int16_t kMargeLibelle = 4;
const uint16_t kPoliceTheme = 1;
const int16_t kLangueJaponaise = 5;
// Hidden dialog items keep their rectangle moved right by 16384.
const int16_t kGaucheVisibleMax = 16000;
const RGBColor kNoir = {0, 0, 0};

int16_t sIdMenuTemporaire = 0;
// Set by PopupAuPoint only on a real choice; a cancelled pop-up leaves the earlier menu id in
// place.
int16_t sDernierMenuChoisi = 0;
Handle sItemsCoches = nullptr;
Handle sItemsDesactives = nullptr;

// The list is a handle of packed int16_t values, created on the first addition. If memory runs out
// the item is dropped and the entries already there stay as they were.
void AjouteItemListe(Handle *liste, int16_t item)
{
    if (!*liste) {
        *liste = NewHandleMemClear(0, kTagItems);
        if (!*liste)
            return;
    }
    const Size n = GetHandleSize(*liste);
    SetHandleSize(*liste, n + (Size)sizeof(int16_t));
    if (MemError() != noErr || GetHandleSize(*liste) != n + (Size)sizeof(int16_t))
        return;
    // The handle is dereferenced only after the resize, which may have moved its block.
    memcpy(**liste + n, &item, sizeof item);
}

void OublieListe(Handle *liste)
{
    if (*liste)
        DisposeHandleMem(*liste);
    *liste = nullptr;
}

// Calls action(menu, item) for every item of the list.
template <typename F> void PourItems(Handle liste, F action)
{
    // A null list means nothing was noted, and the action never runs.
    if (!liste)
        return;
    const Size n = GetHandleSize(liste) / (Size)sizeof(int16_t);
    for (Size i = 0; i < n; i++) {
        int16_t item;
        // The handle is dereferenced again for each item, because the action calls the Menu
        // Manager and the block may move meanwhile.
        memcpy(&item, *liste + i * (Size)sizeof(int16_t), sizeof item);
        action(item);
    }
}

// Item 1 is bit 0, so mask 5 (binary 101) names items 1 and 3. The range test comes first and
// keeps the shift between 0 and 31; any other item answers false.
bool BitMasque(uint32_t masque, int16_t item) { return item >= 1 && item <= kItemsMasque && (masque >> (item - 1)) & 1; }

// Appends the list's strings; actif and coche say, per item, whether it
// is enabled and checked.
template <typename A, typename C> int16_t Remplit(MenuHandle menu, int16_t liste, A actif, C coche)
{
    if (!menu)
        return 0;
    const int16_t nb = GetNbChainesSTR(liste);
    for (int16_t i = 1; i <= nb; i++) {
        // The two predicates receive the index in the string list, counted from 1, not the
        // position in the menu.
        AjouteItemMenu(menu, GetIndChaineUTF(liste, i), coche(i));
        // The item just appended is the last one, so CountMItems finds it even when the menu
        // already had items before the filling.
        if (!actif(i))
            DisableItem(menu, CountMItems(menu));
    }
    return nb < 0 ? 0 : nb;
}

bool Toujours(int16_t) { return true; }

// A menu made for one resource pop-up, popped up with the item `place` at
// the mouse (checked when coche is set) and disposed.
template <typename P> int16_t PopupListe(int16_t liste, int16_t place, bool coche, P prepare)
{
    // The string list's number also serves as the menu id, so after a choice GetMenuDernierChoix
    // gives the list it came from.
    MenuHandle menu = CreeMenuTemporaire(nullptr, liste);
    if (!menu)
        return 0;
    // Filling comes before PopupAuPoint, which measures the menu and checks an item in it.
    prepare(menu);
    const int16_t choix = PopupAuPoint(menu, place, coche);
    DisposeMenuTemporaire(menu);
    return choix;
}

OSStatus AideOuvertureMenu(EventRef, Collection, void *donnee)
{
    // The handler's data is the menu id itself, stored in the pointer, so there is nothing to
    // free. It goes in the high word with item 0: menu 3 gives 0x00030000, the menu as a whole.
    AfficheAideMenu((int32_t)(int16_t)(intptr_t)donnee << 16);
    // Answering "not handled" lets the menu's normal processing go on after the help is shown.
    return eventNotHandledErr;
}

OSStatus AideCibleItemMenu(EventRef, Collection, void *)
{
    // The Menu Manager's current choice: the menu and the item under the mouse.
    const uint32_t choix = (uint32_t)MenuChoice();
    // Menu id in the high word, item in the low one: 0x00810002 is item 2 of menu 129. The
    // multiplication keeps the sign of a negative id without shifting a negative number.
    AfficheAideMenu((int32_t)(int16_t)(choix >> 16) * 65536 + (int32_t)(uint16_t)(choix & 0xFFFF));
    return eventNotHandledErr;
}

// The port's text and colours, put back when the object goes.
struct EtatPort {
    GrafPtr port;
    int16_t police;
    float taille;
    uint8_t style;
    RGBColor avant, fond;
    EtatPort()
    {
        // The port may be null; the text settings then fall back to 0 instead of being read from
        // it.
        GetPort(&port);
        police = port ? (int16_t)GetPortTextFont(port) : 0;
        taille = port ? GetPortTextSize(port) : 0;
        style = port ? GetPortTextFace(port) : 0;
        GetForeColor(&avant);
        GetBackColor(&fond);
    }
    ~EtatPort()
    {
        // These calls act on the port current at this moment, so the code between construction and
        // destruction must leave the same port current.
        TextFont(police);
        TextSize(taille);
        TextFace(style);
        RGBForeColor(&avant);
        RGBBackColor(&fond);
    }
};

// Adapts the theme's label callback to DessineLibellePopupUTF; the callback's user data is the
// label's C string.
void LibelleUTF(const Rect *rect, uint16_t genre, const ThemeButtonDrawInfo *info, void *libelle, int16_t, Boolean)
{
    DessineLibellePopupUTF(rect, genre, info, (const char *)libelle);
}

void LibelleSysteme(const Rect *rect, uint16_t genre, const ThemeButtonDrawInfo *info, void *libelle, int16_t,
                    Boolean)
{
    DessineLibellePopup(rect, genre, info, (const char *)libelle);
}

void Bouton(const Rect *rect, const char *libelle, Boolean actif, Boolean libelleUTF)
{
    EtatPort etat;
    // Black is set before the theme draws; etat gives the caller's colour back on return.
    RGBForeColor(&kNoir);
    ThemeButtonDrawInfo info = {};
    info.state = actif ? kThemeStateActive : kThemeStateInactive;
    info.value = 0;
    info.adornment = DessinSousSouris() ? kAdornementSousSouris : kAdornementBouton;
    // The label travels as the callback's user data. The cast drops const, but both callbacks only
    // read the text; a null label becomes an empty one.
    DrawThemeButton(rect, kThemePopupButton, &info, nullptr, nullptr, libelleUTF ? LibelleUTF : LibelleSysteme,
                    (void *)(libelle ? libelle : ""));
}

} // namespace

// ---------------------------------------------------------------------------
// Temporary menus

MenuHandle CreeMenuTemporaire(const Rect *, int16_t id)
{
    MenuHandle menu = NewMenu(id, "");
    if (!menu)
        return nullptr;
    // Position -1 puts the menu among the submenus and pop-ups, outside the visible bar;
    // PopUpMenuSelect needs it in the menu list.
    _InsertMenu(menu, -1);
    // Kept for DisposeMenuTemporaire, which removes the menu from the list by this id.
    sIdMenuTemporaire = id;
    InstalleAideMenu(menu);
    CarboniseAdjustPopUpMenu(menu);
    return menu;
}

MenuHandle CreeMenuTemporaireSouris(void) { return CreeMenuTemporaire(nullptr, 0); }

// Pops the menu up at the mouse with item `place` under it.
static int16_t PopupAuPoint(MenuHandle menu, int16_t place, bool coche)
{
    // The master pointer is tested as well as the handle, since the menu's height is read through
    // it below.
    if (!menu || !*menu)
        return 0;
    GrafPtr port;
    GetPort(&port);
    Point point;
    TeloGetMouseGlobal(&point);
    const Rect ecran = qd.screenBits.bounds;
    // The height is computed here, after the filling, because the comparison with the screen needs
    // the size of the finished menu.
    CalcMenuSize(menu);
    // A menu taller than the screen opens from the screen's top.
    if ((*menu)->menuHeight > ecran.bottom - ecran.top)
        point.v = ecran.top;
    // A mouse point above the main screen is brought down to its top edge.
    if (point.v < ecran.top)
        point.v = ecran.top;
    if (coche)
        CheckItem(menu, place, true);
    // The point is passed vertical first. The result holds the menu id in the high word and the
    // item in the low word: 0x00800003 is item 3 of menu 128.
    const int32_t resultat = PopUpMenuSelect(menu, point.v, point.h, place);
    // The caller's port is restored before any return, whether or not something was chosen.
    _SetPort(port);
    if (resultat <= 0)
        return (int16_t)resultat;
    sDernierMenuChoisi = (int16_t)(resultat >> 16);
    return (int16_t)(resultat & 0xFFFF);
}

int16_t PopupMenuSouris(MenuHandle menu, int16_t coche)
{
    // With coche 4, item 4 opens under the mouse and is checked; with 0 or less, item 1 opens
    // there and no check is added.
    return PopupAuPoint(menu, coche > 0 ? coche : 1, coche > 0);
}

void DisposeMenuTemporaire(MenuHandle menu)
{
    if (!menu)
        return;
    // The menu leaves the menu list before its memory is released, so the list never holds a
    // disposed menu.
    _DeleteMenu(sIdMenuTemporaire);
    DisposeMenu(menu);
}

int16_t GetMenuDernierChoix(void) { return sDernierMenuChoisi; }

// ---------------------------------------------------------------------------
// Filling

int16_t RemplitMenuSTR(MenuHandle menu, int16_t liste, int16_t coche)
{
    // Items count from 1, so a coche of 0 checks nothing.
    return Remplit(menu, liste, Toujours, [coche](int16_t i) { return i == coche; });
}

int16_t RemplitMenuSTRMasque(MenuHandle menu, int16_t liste, int16_t coche, uint32_t masqueActifs)
{
    // Here a cleared bit disables its item, and items past 32, which the mask cannot name, come
    // out disabled.
    return Remplit(
        menu, liste, [masqueActifs](int16_t i) { return BitMasque(masqueActifs, i); },
        [coche](int16_t i) { return i == coche; });
}

int16_t RemplitMenuSTRCoches(MenuHandle menu, int16_t liste, uint32_t masqueCoches)
{
    return Remplit(menu, liste, Toujours, [masqueCoches](int16_t i) { return BitMasque(masqueCoches, i); });
}

void InsereItemMenuUTF(MenuHandle menu, const char *texte, int16_t apres)
{
    if (!menu)
        return;
    // Inserted blank, then given its text, so no character reads as a command.
    InsMenuItemUTF(menu, " ", apres);
    const int16_t n = CountMItems(menu);
    // n already counts the new item. In a menu of 3 items, apres 1 gives n = 4 and item 2; a
    // negative apres, or one past the end, designates the last item, 4.
    const int16_t item = apres < 0 || apres >= n ? n : (int16_t)(apres + 1);
    SetItemUTF(menu, item, texte ? texte : "");
}

void DesactiveItemMenu(MenuHandle menu, int16_t item)
{
    // Item 0 would mean the whole menu to the Menu Manager, so it is refused here;
    // DesactiveDernierItemMenu relies on this for an empty menu.
    if (menu && item > 0)
        DisableItem(menu, item);
}

void DesactiveDernierItemMenu(MenuHandle menu)
{
    if (menu)
        DesactiveItemMenu(menu, CountMItems(menu));
}

void DecocheItemsMenu(MenuHandle menu, Boolean decoche, Boolean simple)
{
    if (!menu)
        return;
    for (int16_t i = 1; i <= CountMItems(menu); i++) {
        // The two flags are independent: one clears the check marks, the other returns the text to
        // the plain style.
        if (decoche)
            CheckItem(menu, i, false);
        if (simple)
            SetItemStyle(menu, i, 0);
    }
}

// Calls add up, and the checks noted here come on top of the coche argument of PopupMenuRessource.
void MemoriseItemCoche(int16_t item) { AjouteItemListe(&sItemsCoches, item); }
void MemoriseItemDesactive(int16_t item) { AjouteItemListe(&sItemsDesactives, item); }
void OublieItemsCoches(void) { OublieListe(&sItemsCoches); }
void OublieItemsDesactives(void) { OublieListe(&sItemsDesactives); }

int16_t LargeurMenuSTR(int16_t liste)
{
    const int16_t nb = GetNbChainesSTR(liste);
    if (nb <= 0)
        return 0;
    // Declared before the font changes, so that the caller's text settings return on exit.
    EtatPort etat;
    // Font, face and size must be set before measuring, as the widths depend on them.
    TextFont(GetPoliceStandard(0));
    TextFace(0);
    TextSize(kTailleLargeurMenu);
    float largeur = 0;
    for (int16_t i = 1; i <= nb; i++) {
        const char *texte = GetIndChaineUTF(liste, i);
        const float l = TeloUTFTextWidth(texte, 0, (int32_t)strlen(texte));
        if (l > largeur)
            largeur = l;
    }
    // The fraction is cut before the margin is added: a widest text of 150.4 gives 166, while 60.7
    // gives 76 and is raised to 100. The upper bound of 32000 keeps the result within int16_t.
    const int32_t total = (int32_t)largeur + kMargeLargeurMenu;
    return (int16_t)(total < kLargeurMenuMinimale ? kLargeurMenuMinimale : total > 32000 ? 32000 : total);
}

// ---------------------------------------------------------------------------
// Resource pop-ups

int16_t PopupMenuRessource(int16_t liste, int16_t coche)
{
    return PopupListe(liste, coche > 0 ? coche : 1, coche > 0, [liste, coche](MenuHandle menu) {
        // The items must exist before the pending marks are applied, since those name them by
        // number.
        RemplitMenuSTR(menu, liste, coche);
        PourItems(sItemsCoches, [menu](int16_t item) {
            if (item > 0)
                CheckItem(menu, item, true);
        });
        PourItems(sItemsDesactives, [menu](int16_t item) { DesactiveItemMenu(menu, item); });
        // Cleared once applied, so the next pop-up starts without them. If no menu could be
        // created this step does not run, and the marks remain pending.
        OublieItemsCoches();
        OublieItemsDesactives();
    });
}

int16_t PopupMenuRessourceEtat(int16_t liste, int16_t coche, uint32_t masqueActifs)
{
    // The filling already checks item coche, so PopupListe is told not to; coche only chooses the
    // item under the mouse, at least 1.
    return PopupListe(liste, coche < 1 ? 1 : coche, false,
                      [=](MenuHandle menu) { RemplitMenuSTRMasque(menu, liste, coche, masqueActifs); });
}

int16_t PopupMenuRessourceCoches(int16_t liste, uint32_t masqueCoches)
{
    return PopupListe(liste, 1, false, [=](MenuHandle menu) { RemplitMenuSTRCoches(menu, liste, masqueCoches); });
}

int16_t PopupMenuRessourceCochesOctet(int16_t liste, uint32_t masqueCoches)
{
    // Only the low 8 bits count, so only items 1 to 8 can be checked: 0x1FF acts as 0xFF.
    return PopupListe(liste, 1, false,
                      [=](MenuHandle menu) { RemplitMenuSTRCoches(menu, liste, masqueCoches & 0xFF); });
}

int16_t PopupCopieMenu(int16_t idMenu)
{
    MenuHandle source = GetMHandle(idMenu);
    if (!source)
        return -1;
    // A missing source menu answers -1, while 0 covers both a failed creation and no choice.
    MenuHandle copie = CreeMenuTemporaireSouris();
    if (!copie)
        return 0;
    for (int16_t i = 1; i <= CountMItems(source); i++) {
        char texte[kMenuTextBytes];
        GetItemUTF(source, i, texte);
        // Items are appended in the source's order, so a choice in the copy is also the source's
        // item number. Text and enabled state are carried over; check marks are not.
        AjouteItemMenu(copie, texte, false);
        const MenuItemRec *item = telo_localise_item_menu(source, i);
        if (item && !item->enabled)
            DisableItem(copie, i);
    }
    const int16_t choix = PopupMenuSouris(copie, 0);
    DisposeMenuTemporaire(copie);
    return choix;
}

// ---------------------------------------------------------------------------
// Menu help

void InstalleAideMenu(MenuHandle menu)
{
    Collection cible = menu ? GetMenuEventTarget(menu) : nullptr;
    if (!cible)
        return;
    const EventTypeSpec cibleItem = {kClasseMenu, kCibleItemMenu};
    InstallEventHandler(cible, AideCibleItemMenu, 1, &cibleItem, nullptr, nullptr);
}

void InstalleAideMenuBarre(int16_t idMenu)
{
    MenuHandle menu = GetMHandle(idMenu);
    Collection cible = menu ? GetMenuEventTarget(menu) : nullptr;
    if (!cible)
        return;
    const EventTypeSpec ouverture = {kClasseMenu, kOuvertureMenu};
    // The menu id is passed by value inside the data pointer, where AideOuvertureMenu reads it
    // back.
    InstallEventHandler(cible, AideOuvertureMenu, 1, &ouverture, (void *)(intptr_t)idMenu, nullptr);
    InstalleAideMenu(menu);
}

Boolean EstItemPreferences(int16_t idMenu, int16_t item)
{
    MenuHandle menu = nullptr;
    int16_t index = 0;
    // A null menu makes the search cover the installed menus, and 1 asks for the first item with
    // this command. Without one, no item qualifies.
    if (GetIndMenuItemWithCommandID(nullptr, kCommandePreferences, 1, &menu, &index) != noErr || !menu)
        return false;
    return (*menu)->menuID == idMenu && index == item;
}

// ---------------------------------------------------------------------------
// Themed pop-up buttons

void DessineBoutonTheme(const Rect *rect, const char *libelle, Boolean actif, Boolean libelleUTF)
{
    // A hidden item is not drawn: a left edge of 20 becomes 16404 once hidden, beyond the 16000
    // limit.
    if (!rect || rect->left >= kGaucheVisibleMax)
        return;
    Bouton(rect, libelle, actif, libelleUTF);
}

static void BoutonItem(DialogPtr dialogue, int16_t item, const char *libelle, bool fenetreDevant)
{
    if (!dialogue)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    if (r.left >= kGaucheVisibleMax)
        return;
    bool actif = EstItemActif(dialogue, item) && EstApplicationDevant();
    // With fenetreDevant the button is also dimmed when its dialog is not the front window;
    // DessineBoutonItemTexte skips this test.
    if (fenetreDevant)
        actif = actif && FrontWindowSansBulle() == GetDialogWindow(dialogue);
    Bouton(&r, libelle, actif, true);
}

void DessineBoutonItem(DialogPtr dialogue, int16_t item, const char *libelleUTF)
{
    BoutonItem(dialogue, item, libelleUTF, true);
}

void DessineBoutonItemTexte(DialogPtr dialogue, int16_t item, const char *libelleUTF)
{
    BoutonItem(dialogue, item, libelleUTF, false);
}

void DessineLibellePopupUTF(const Rect *rect, uint16_t, const ThemeButtonDrawInfo *info, const char *libelle)
{
    if (!rect || !libelle)
        return;
    // Default justification, turned to the right in right-to-left layouts.
    const int16_t justification = TeloIsRightToLeft() ? -1 : 0;
    // Without drawing information the label is drawn in the active state.
    CarboniseDrawThemeTextBoxUTF(libelle, rect, kPoliceTheme, info ? info->state : (uint32_t)kThemeStateActive,
                                 justification, false, false);
}

void DessineLibellePopup(const Rect *rect, uint16_t, const ThemeButtonDrawInfo *info, const char *libelle)
{
    if (!rect || !libelle)
        return;
    ThemeDrawingState etat = nullptr;
    // Saved because UseThemeFont changes the port's text settings; the final SetThemeDrawingState
    // restores this state and, with true, releases it.
    GetThemeDrawingState(&etat);
    UseThemeFont(kPoliceTheme, 0);
    TeloFontInfo fonte;
    GetFontInfo(&fonte);
    Rect boite = *rect;
    boite.left = (int16_t)(rect->left + kMargeLibelle);
    // Centres the text from the font's ascent: between top 10 and bottom 30 with an ascent of 12,
    // the box starts at 20 - 6 = 14. The font must therefore be set before GetFontInfo.
    boite.top = (int16_t)((rect->top + rect->bottom) / 2 - fonte.ascent / 2);
    CarboniseDrawThemeTextBox(libelle, &boite, kPoliceTheme, info ? info->state : (uint32_t)kThemeStateActive, 0, false,
                              false, GetLangueInterface() == kLangueJaponaise);
    if (etat)
        SetThemeDrawingState(etat, true);
}
