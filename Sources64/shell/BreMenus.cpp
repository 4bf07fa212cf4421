// The menu bar and the state of its items. The bar is rebuilt whole by
// InstalleBarreMenus (start-up, language change); MetAJourMenus derives every
// enable and check from the front window, its document and the preferences,
// so it can run at any time. Items are named by logical number and reach
// their position through the menu's 'Lmen' map; a missing menu or an
// unmapped item is skipped, never an error. Main thread only.
#include "BreNavigateurVantrel.h"
#include "BreFenetreRechercheAide.h"
#include "BreProtection.h"
#include "BreScrapAudio.h"
#include "BreMenus.h"
#include "LignesTexte.h"
#include "PisteNumerique.h"
#include "BreTraitementsPiste.h"
#include "BrePagesWeb.h"
#include "BreExportRuban.h"
#include "BaseSon.h"
#include "BaseSonMenu.h"

#include "Accessors.h"
#include "Annulation.h"
#include "MenuHistoriqueAnnulation.h"
#include "BrePaletteMenu.h"
#include "BREPOBJ.h"
#include "BreAlbum.h"
#include "BreAlertes.h"
#include "BrePalettesUser.h"
#include "BreAutoload.h"
#include "BreChoixPorteesMenu.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreSelection.h"
#include "BreFenetre.h"
#include "BrePalettes.h"
#include "BrePanes.h"
#include "AlsaEntreePCM.h"
#include "EntreePasAPas.h"
#include "BreClavierMap.h"
#include "SVUEPAGESuivi.h"
#include "BreCommandes.h"
#include "BreFenetreVideo.h"
#include "SDESSIN.h"
#include "BreDockSaisie.h"
#include "BrePlayKit.h"
#include "EventTargets.h"
#include "Folders.h"
#include "Light.h"
#include "BrePaletteJoue.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Memory.h"
#include "Paths.h"
#include "Portees.h"
#include "ModesPane.h"
#include "PlacementPortee.h"
#include "Preferences.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "TeloTypes.h"
#include "SVUEPAGE.h"
#include "VuesDocument.h"
#include "Scrap.h"
#include "BreJukeboxCommandes.h"
#include "BreLienUlda.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <initializer_list>

const RaccourciMenu RaccourcisMenus[kNbRaccourcisMenus + 1] = {
    // Command alone.
    {147, 1, '*', 0, 0}, {147, 2, '/', 0, 0}, {129, 1, '+', 0, 0}, {129, 2, '-', 0, 0}, {129, 8, ',', 0, 0},
    {1002, 5, 'A', 0, 0}, {1001, 14, 'B', 0, 0}, {1002, 12, 'C', 0, 0}, {1004, 12, 'D', 0, 0},
    {1004, 11, 'F', 0, 0}, {128, 6, 'I', 0, 0}, {1006, 7, 'J', 0, 0}, {130, 3, 'K', 0, 0}, {132, 1, 'L', 0, 0},
    {1004, 13, 'M', 0, 0}, {1001, 1, 'N', 0, 0}, {1001, 2, 'O', 0, 0}, {135, 1, 'P', 0, 0}, {1005, 6, 'R', 0, 0},
    {1001, 6, 'S', 0, 0}, {1002, 13, 'V', 0, 0}, {1001, 4, 'W', 0, 0}, {1002, 11, 'X', 0, 0},
    {1002, 2, 'Y', 0, 0}, {1002, 1, 'Z', 0, 0},
    // With shift.
    {134, 12, '0', 1, 0}, {134, 10, '1', 1, 0}, {134, 8, '2', 1, 0}, {134, 7, '3', 1, 0}, {134, 5, '4', 1, 0},
    {134, 4, '5', 1, 0}, {134, 3, '6', 1, 0}, {134, 2, '7', 1, 0}, {134, 1, '8', 1, 0}, {1003, 1, 'A', 1, 0},
    {1004, 6, 'B', 1, 0}, {131, 1, 'C', 1, 0}, {128, 2, 'D', 1, 0}, {134, 14, 'F', 1, 0}, {1009, 1, 'G', 1, 0},
    {1005, 3, 'H', 1, 0}, {128, 1, 'I', 1, 0}, {1004, 2, 'K', 1, 0}, {1005, 1, 'L', 1, 0}, {128, 5, 'M', 1, 0},
    {159, 1, 'N', 1, 0}, {137, 19, 'O', 1, 0}, {1001, 21, 'P', 1, 0}, {131, 2, 'Q', 1, 0}, {1007, 1, 'R', 1, 0},
    {1001, 7, 'S', 1, 0}, {1004, 4, 'T', 1, 0}, {1005, 2, 'U', 1, 0}, {1002, 14, 'V', 1, 0},
    {134, 15, 'W', 1, 0}, {161, 1, 'X', 1, 0},
    // With option.
    {129, 5, '<', 0, 1}, {129, 6, '>', 0, 1}, {1012, 4, '-', 0, 1}, {1012, 5, '+', 0, 1}, {1007, 11, 'A', 0, 1},
    {145, 2, 'B', 0, 1}, {1001, 17, 'C', 0, 1}, {1001, 16, 'D', 0, 1}, {136, 5, 'E', 0, 1}, {1000, 3, 'F', 0, 1},
    {1002, 6, 'G', 0, 1}, {131, 3, 'H', 0, 1}, {149, 1, 'I', 0, 1}, {1004, 14, 'K', 0, 1}, {1003, 7, 'L', 0, 1},
    {139, 1, 'M', 0, 1}, {1001, 20, 'P', 0, 1}, {145, 3, 'R', 0, 1}, {136, 2, 'S', 0, 1}, {139, 2, 'U', 0, 1},
    {1002, 15, 'X', 0, 1}, {1002, 3, 'Y', 0, 1}, {131, 4, 'Z', 0, 1}, {130, 7, '1', 0, 1}, {130, 9, '2', 0, 1},
    {130, 5, '4', 0, 1}, {130, 8, '5', 0, 1}, {133, 1, '8', 0, 1}, {133, 2, '9', 0, 1},
    {-1, 0, 0, 0, 0},
};

namespace {

const int16_t kSousMenuHistoriqueUndo = 163;

// How the window menu is laid out from its resource: each source position
// goes to a target position; unlisted targets stay separators.
struct PaireOrdre {
    int16_t source, cible;
};
const PaireOrdre kOrdreMenuPalettes[40] = {
    {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},   {9, 9},   {11, 10},
    {12, 11}, {14, 12}, {10, 13}, {13, 14}, {23, 16}, {15, 17}, {20, 18}, {16, 19}, {17, 20}, {18, 21},
    {19, 22}, {28, 23}, {37, 24}, {38, 26}, {36, 25}, {21, 28}, {22, 29}, {27, 30}, {35, 31}, {24, 33},
    {25, 34}, {26, 35}, {29, 37}, {30, 38}, {31, 39}, {32, 40}, {33, 41}, {0, 0},   {0, 0},   {0, 0},
};
const int16_t kNbPositionsSourcePalettes = 40;
const int16_t kNbItemsMenuFenetres = 44;
// Where the window list starts in the window menu.
const int16_t kDebutListeFenetres = 44;
const int16_t kDebutListeFenetresDock = 18;
// Application string naming a window without a name.
const int16_t kStrFenetreSansNom = 246;

struct PalettePosition {
    int16_t position, palette;
};
const PalettePosition kPalettesMenu[] = {
    {9, 6024},  {10, 6000}, {11, 6001}, {12, 6023}, {13, 6009}, {14, 6028}, {16, 6004}, {17, 6002}, {18, 6003},
    {19, 6012}, {20, 6013}, {21, 6014}, {22, 6015}, {23, 6019}, {24, 6032}, {28, 6017}, {29, 6020}, {30, 6006},
    {33, 6018}, {34, 6005}, {35, 6026}, {39, 6010}, {40, 6011}, {41, 6025}, {42, 6033},
};

// Menus that show help while they are open, in installation order.
const int16_t kMenusAide[] = {1000, 1001, 1002, 1004, 1003, 1012, 1007, 1005, 1009, 1006, 127, 128, 129,
                              130,  131,  132,  133,  134,  135,  136,  137,  138,  139,  141,  140, 142,
                              143,  144,  145,  146,  147,  148,  149,  150,  151,  152,  153,  1010, 1011,
                              154,  161};

// Clipboard flavours a score can paste.
const ResType kTypesCollables[] = {
    TELO_FOURCC('N', 'o', 't', 'e'), TELO_FOURCC('S', 'T', 'X', 'T'), TELO_FOURCC('I', 'M', 'A', 'G'),
    TELO_FOURCC('D', 'I', 'A', 'G'), TELO_FOURCC('D', 'Y', 'N', 'A'), TELO_FOURCC('F', 'X', 'P', 'R'),
    TELO_FOURCC('G', 'R', 'I', 'L'), TELO_FOURCC('R', 'Y', 'T', 'H'), TELO_FOURCC('A', 'C', 'C', 'O'),
    TELO_FOURCC('C', 'u', 'r', 'v'), TELO_FOURCC('R', 'u', 'p', 't'), TELO_FOURCC('A', 'r', 'm', 'a'),
    TELO_FOURCC('M', 'e', 't', 'r'), TELO_FOURCC('F', 'b', 'a', 'r'),
};

// Zoom factors of the first twelve items of the zoom menu.
const float kFacteursZoom[12] = {8.0f, 5.0f, 3.0f, 2.0f, 1.5f, 1.15f, 1.0f, 0.88f, 0.65f, 0.5f, 0.33f, 0.2f};

// Palettes of the mixer menu's first two positions.
const int16_t kPalettesMixage[2] = {6008, 6022};
// Window-menu positions of the user palettes and of the mixer submenu, and
// the palette whose dialog the user palettes share. Each is offered only
// when its palette can be built.
const int16_t kPositionPalettesUser = 37, kPositionMixages = 38;
const int16_t kPaletteModeleUser = 6016;
// The dock's item and its palette; the user-palette commands' submenu.
const int16_t kPositionDock = 1, kPaletteDock = 6031, kPositionMenuPalettesUser = 4;

const uint32_t kEvenementMenu = TELO_FOURCC('m', 'e', 'n', 'u');
const uint32_t kOuvertureMenu = 4;
const uint32_t kCibleItemMenu = 6;

ProcGestionnaireMenu sGestionnaire;

// The bar's menus and their saved states are indexed from 1000.
MenuHandle Menu(int16_t id) { return GetMHandle(id); }

void Active(int16_t menuId, int16_t item, Boolean actif) { ActiveItemMenuLogique(menuId, actif, item); }

void ActiveMenu(int16_t menuId, Boolean actif)
{
    MenuHandle m = Menu(menuId);
    if (!m)
        return;
    if (actif)
        EnableItem(m, 0);
    else
        DisableItem(m, 0);
}

void ActivePosition(int16_t menuId, int16_t position, Boolean actif)
{
    MenuHandle m = Menu(menuId);
    if (!m || position < 0 || position > CountMItems(m))
        return;
    if (actif)
        EnableItem(m, position);
    else
        DisableItem(m, position);
}

// Copies a UTF-8 text into an item buffer, cut before a character that
// would not fit whole: a split character makes the item text unreadable.
void CopieTexte(char *dest, const char *source)
{
    if (!source)
        source = "";
    size_t n = strlen(source);
    if (n >= kMenuTextBytes) {
        n = kMenuTextBytes - 1;
        while (n > 0 && ((uint8_t)source[n] & 0xC0) == 0x80)
            n--;
    }
    memcpy(dest, source, n);
    dest[n] = 0;
}

OSStatus AideMenu(EventRef, Collection, void *userData)
{
    const int16_t id = (int16_t)(intptr_t)userData;
    AfficheAideMenu((int32_t)id << 16);
    return eventNotHandledErr;
}

OSStatus AideItemMenu(EventRef, Collection, void *userData)
{
    const int16_t id = (int16_t)(intptr_t)userData;
    // The Menu Manager keeps the item last under the mouse.
    const int16_t item = (int16_t)((MenuDisable >> 16) == (uint32_t)(uint16_t)id ? MenuDisable & 0xFFFF : 0);
    AfficheAideMenu(((int32_t)id << 16) | (uint16_t)item);
    return eventNotHandledErr;
}

static const EventTypeSpec kOuvertureAide = {kEvenementMenu, kOuvertureMenu};
static const EventTypeSpec kSurvolAide = {kEvenementMenu, kCibleItemMenu};

void InstalleAideMenus(void)
{
    for (int16_t id : kMenusAide) {
        MenuHandle m = Menu(id);
        if (!m)
            continue;
        Collection cible = GetMenuEventTarget(m);
        if (!cible)
            continue;
        InstallEventHandler(cible, AideMenu, 1, &kOuvertureAide, (void *)(intptr_t)id, nullptr);
        InstallEventHandler(cible, AideItemMenu, 1, &kSurvolAide, (void *)(intptr_t)id, nullptr);
    }
}

void InstalleRaccourcis(void)
{
    for (const RaccourciMenu *r = RaccourcisMenus; r->menu != -1; r++) {
        MenuHandle m = Menu(r->menu);
        if (!m)
            continue;
        if (!r->majuscule && !r->option) {
            SetItemCmd(m, r->item, (char)r->caractere);
            SetMenuItemModifiers(m, r->item, 0);
        } else if (Prefs.RaccourcisEtendus) {
            SetItemCmd(m, r->item, (char)r->caractere);
            const uint8_t modifiers = (uint8_t)((r->majuscule ? kMenuShiftModifier : 0) |
                                                (r->option ? kMenuOptionModifier : 0));
            SetMenuItemModifiers(m, r->item, modifiers);
        }
    }
    SetItemCmd(Menu(kMenuFichier), 24, 'Q');
}

// The window menu as the program shows it: the resource's items placed by
// kOrdreMenuPalettes among separators.
void ReconstruitMenuFenetres(void)
{
    MenuHandle m = Menu(kMenuFenetres);
    if (!m)
        return;
    struct Memo {
        char texte[kMenuTextBytes];
        int16_t touche;
        int16_t sousMenu;
        uint8_t present;
    };
    Memo *memo = (Memo *)NewPtrClear((Size)(sizeof(Memo) * kNbPositionsSourcePalettes));
    if (!memo)
        return;
    const int16_t nb = CountMItems(m);
    for (int16_t i = 1; i < kNbPositionsSourcePalettes && i <= nb; i++) {
        GetItemUTF(m, i, memo[i].texte);
        GetItemCmd(m, i, &memo[i].touche);
        if (memo[i].touche == kMenuHierarchicalKey)
            GetMenuItemHierarchicalID(m, i, &memo[i].sousMenu);
        memo[i].present = 1;
    }
    while (CountMItems(m) > 0)
        DelMenuItem(m, 1);
    for (int16_t i = 0; i < kNbItemsMenuFenetres; i++)
        _AppendMenu(m, "-");
    for (const PaireOrdre &p : kOrdreMenuPalettes) {
        if (p.source <= 0 || p.cible <= 0 || !memo[p.source].present)
            continue;
        SetItemUTF(m, p.cible, memo[p.source].texte);
        if (memo[p.source].sousMenu) {
            SetItemCmd(m, p.cible, (char)kMenuHierarchicalKey);
            SetMenuItemHierarchicalID(m, p.cible, memo[p.source].sousMenu);
        } else {
            SetItemCmd(m, p.cible, (char)memo[p.source].touche);
        }
        EnableItem(m, p.cible);
    }
    DisposePtr((Ptr)memo);
}

Boolean EstSeparateur(MenuHandle m, int16_t position)
{
    char texte[kMenuTextBytes];
    GetItemUTF(m, position, texte);
    return strcmp(texte, "-") == 0 || texte[0] == 0;
}

// The window menu keeps its items at fixed positions, which leaves runs of
// separators where the palettes of a group are missing. Every separator
// that would close an empty group (at the top, after another separator, at
// the end) gets no text: the Menu Manager gives such an item no room and
// never offers it, and the positions stay as the commands know them.
void MasqueGroupesVides(MenuHandle m)
{
    const int16_t nb = CountMItems(m);
    Boolean groupeOuvert = false;
    int16_t dernierSeparateur = 0;
    for (int16_t i = 1; i <= nb; i++) {
        if (!EstSeparateur(m, i)) {
            groupeOuvert = true;
            continue;
        }
        if (groupeOuvert) {
            SetItemUTF(m, i, "-");
            dernierSeparateur = i;
        } else {
            SetItemUTF(m, i, "");
        }
        groupeOuvert = false;
    }
    if (dernierSeparateur && !groupeOuvert)
        SetItemUTF(m, dernierSeparateur, "");
}

// Makes an item of the window menu a plain separator.
void Separateur(MenuHandle m, int16_t position)
{
    if (!m || position < 1 || position > CountMItems(m))
        return;
    SetItemUTF(m, position, "-");
    SetItemCmd(m, position, 0);
    CheckItem(m, position, false);
    DisableItem(m, position);
}

Boolean PresseCollable(void)
{
    for (ResType type : kTypesCollables) {
        int32_t decalage = 0;
        if (GetScrap(nullptr, type, &decalage) > 0)
            return true;
    }
    return ExisteScrapAudio();
}

// Whether cut, copy and clear have something outside the staff selection:
// a copy mode that takes whole layers, objects of a kind the copy mode
// takes, a digital-track range or parameter-curve points.
Boolean SelectionEditable(PartitionHdl score)
{
    const uint32_t mode = Prefs.ModeCopierColler;
    if (mode & 0x0E00)
        return true;
    if (!score)
        return false;
    for (uint16_t bit : {0x0002u, 0x0010u, 0x0020u, 0x0040u})
        if ((mode & bit) && IsSelectionObjetsMode(score, bit))
            return true;
    if (mode >= 0x0080 && IsSelectionObjetsMode(score, 0x0080))
        return true;
    return IsSelectionSurPisteNumerique(score);
}

// Gives an item of the Edit menu a text, at the item's position.
void TexteItemEdition(int16_t item, const char *texte)
{
    MenuHandle edition = Menu(kMenuEdition);
    const int16_t p = GetItemPhysique(kMenuEdition, item);
    if (edition && p > 0 && p <= CountMItems(edition) && texte && texte[0])
        SetItemUTF(edition, p, texte);
}

// True when some staff of the score passes the filter of a staff command.
Boolean UnePortee(PartitionHdl score, int16_t filtre) { return ComptePorteesFiltreMenu(score, filtre) > 0; }

// The views menu of a score: the view modes it can switch between, the
// mode shown checked, the document's views after the zoom submenu.
static void MetAJourMenuVuesDocument(SDoc *d, Boolean s)
{
    ActiveMenu(kMenuVues, s);
    if (!s)
        return;
    MetAJourMenuVues(d);
    const uint32_t mode = GetModeAffichage(d->partitionCourante);
    CocheItemMenu(kMenuVues, kItemVuePage, mode == kVuePage);
    CocheItemMenu(kMenuVues, kItemVueDefilante, mode == kVueNormale);
    CocheItemMenu(kMenuVues, kItemVueMiseEnPage, false);
    ActiveItemsMenu(kMenuVues, true, kItemVuePage, kItemVueDefilante, kItemZoomVues, -1);
    // The layout view is the print preview's, not a window's.
    Active(kMenuVues, kItemVueMiseEnPage, false);
}

// The digital-track menu's commands after Record, Import and Export (the
// separators left out), and all of them off: nothing to work on.
const int16_t kCommandesPiste[] = {5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16};

void DesactiveCommandesPiste(void)
{
    ActiveItemsMenu(144, false, 1, 2, 3, -1);
    for (int16_t item : kCommandesPiste)
        Active(144, item, false);
}

// The checks and enables that follow the front document (D is its active
// pane, S its kind: a score).
void MetAJourMenusDocument(SDoc *d, WindowPtr f)
{
    (void)f;
    PartitionHdl score = d->partitionCourante;
    const Boolean s = GetGenreDocument(d) == 0;
    ActiveItemsMenu(kMenuFichier, s, 22, 21, 13, 17, 18, 4, -1);
    Active(kMenuFichier, 16, true);
    ActiveMenu(kMenuEdition, true);
    ActiveMenu(135, true);
    ActiveMenu(136, true);
    ActiveItemsMenu(136, true, 1, 2, 3, -1);
    Active(kMenuOptions, 8, true);
    ActiveMenu(161, true);
    Active(161, kItemExportRuban, s); // a strip of a score window only
    ActiveMenu(149, true);
    Active(kMenuOptions, 9, IsImageFondChargee(d));
    MetAJourMenuVuesDocument(d, s);
    Active(136, 17, false);
    Active(137, 23, false);
    const uint16_t options = score ? (*score)->optionAffichage2 : 0;
    CocheItemMenu(139, 4, (options & 1) != 0);
    CocheItemMenu(139, 5, (options & 2) != 0);

    if (DocumentVerrouille(d, 0)) {
        ActiveItemsMenu(kMenuPartition, true, 11, 12, 14, -1);
        ActiveItemsMenu(kMenuPartition, false, 2, 3, -1);
        ActiveMenu(kMenuPartition, true);
        Active(kMenuPartition, 1, !d->deverrouille);
        ActiveMenu(kMenuEdition, false);
        ActiveMenu(kMenuPortees, false);
        ActiveMenu(kMenuInstruments, false);
    } else {
        char texte[kMenuTextBytes];
        const Boolean annule = GetTexteMenuAnnuler(d, texte, sizeof texte);
        TexteItemEdition(1, texte);
        Active(kMenuEdition, 1, annule);
        const Boolean refait = GetTexteMenuRefaire(d, texte, sizeof texte);
        TexteItemEdition(2, texte);
        Active(kMenuEdition, 2, refait);
        TexteItemEdition(3, GetTexteDerniereCommande());

        Boolean e = false, y = false, r = false;
        const Boolean plage = score && (*score)->modePlage;
        if ((score && IsSelectionNonVide(score)) || plage) {
            e = r = true;
            y = score && IsSelectionPlageNonVide(score) ? true : plage;
        } else {
            y = score && IsSelectionPlageNonVide(score);
            e = SelectionEditable(score);
        }
        const Boolean colle = PresseCollable();
        ActiveItemsMenu(kMenuEdition, colle, 13, 14, -1);
        ActiveItemsMenu(kMenuEdition, e, 11, 12, 15, -1);
        ActiveItemsMenu(kMenuEdition, true, 5, 7, 8, 10, 17, 18, 19, 20, 21, 22, 23, -1);

        CocheItemMenu(159, 1, Prefs.ModeCopierColler == 1);
        CocheItemMenu(159, 2, Prefs.ModeCopierColler == 0xFFFF);
        CocheItemMenu(159, 3, Prefs.ModeCopierColler != 1 && Prefs.ModeCopierColler != 0xFFFF);
        CocheItemMenu(159, 5, Prefs.CollerTientCompteDesLois != 0);

        // Every command of the menu works on a digital track: Normalize,
        // Stop Following, Fade Out and Reverse as much as the others.
        if (score && IsSelectionSurPisteNumerique(score)) {
            ActiveItemsMenu(144, true, 1, 2, 3, -1);
            for (int16_t item : kCommandesPiste)
                Active(144, item, IsCommandePistePossible(d, item));
        } else {
            DesactiveCommandesPiste();
        }

        Active(130, 1, e);
        ActiveItemsMenu(130, y, 11, 12, -1);
        ActiveItemsMenu(130, r, 3, 4, 5, 6, 7, 8, 9, 10, -1);
        ActiveItemsMenu(129, r, 1, 2, 3, 4, 5, 6, 8, -1);
        ActiveItemsMenu(132, r, 1, 2, 3, 4, 5, 6, 7, 9, -1);
        ActiveItemsMenu(133, y, 1, 2, -1);
        ActiveItemsMenu(131, y, 2, 3, 4, 10, -1);
        ActiveItemsMenu(128, true, 1, 2, -1);
        ActiveMenu(kMenuPartition, true);
        ActiveItemsMenu(kMenuPartition, true, 2, 3, 4, 11, -1);
        const Boolean diagrammes = score && CompteDiagrammesAffiches(score) > 0;
        Active(kMenuPartition, 14, diagrammes);
        Active(135, 2, diagrammes);

        MenuHandle options162 = Menu(162);
        if (options162) {
            CocheItemMenu(162, 1, score && ((*score)->optionsAffichage[0] & 1));
            if (CountMItems(options162) >= 2)
                DelMenuItem(options162, 2);
        }
        CocheItemMenu(kMenuPartition, 12, GetSuiviLecture(d));
        CocheItemMenu(kMenuPartition, 13, GetEtatTransport() == 1);

        const Boolean porteesPossibles = GetGenreDocument(d) == 0 || GetGenreDocument(d) == 2;
        ActiveMenu(kMenuPortees, porteesPossibles);
        const Boolean avecPortees = score && (*score)->nbPortees > 0;
        // Sound layers have no staff test yet: any staff lets the chooser
        // offer them.
        ActiveItemsMenu(kMenuPortees, avecPortees, 2, 15, 16, -1);
        Active(kMenuPortees, 29, UnePortee(score, kPorteesCourbes));
        Active(kMenuPortees, 10, Prefs.CantolinActivate && UnePortee(score, kPorteesChantees));
        // Instrument... has no chooser behind it yet.
        Active(kMenuPortees, 11, UnePortee(score, kPorteesNotes));
        Active(kMenuPortees, 32, UnePortee(score, kPorteesPistesAudio));
        Active(kMenuPortees, 33, UnePortee(score, kPorteesNotes));
        ActiveItemsMenu(kMenuPortees, UnePortee(score, kPorteesSansMesures), 26, 27, 24, 23, 22, 13, -1);
        Active(kMenuPortees, 12, UnePortee(score, kPorteesSansMesuresOuVide));
        CocheItemMenu(kMenuPortees, 30, GetAffichageNomsPortees(d));

        ActiveMenu(kMenuInstruments, true);
        Active(kMenuInstruments, 1, avecPortees);
        Active(kMenuInstruments, 6, s);
        Active(kMenuInstruments, 9, score && CompteDiagrammesAffiches(score) > 0);

        CocheItemMenu(150, 3, d->optionAffichage != 0);
        const int16_t mode = GetModePane(d);
        for (int16_t i = 0; i < 4; i++)
            CocheItemMenu(150, (int16_t)(5 + i), mode == i);
    }

    CocheItemMenu(kMenuOptions, 1, Prefs.EditeMesureStrict);
    CocheItemMenu(kMenuOptions, 2, Prefs.EditePositionnementAuto != 0);
    CocheItemMenu(kMenuOptions, 3, AccrocheAuto());
    CocheItemMenu(kMenuOptions, 4, Prefs.AjusteCouleAutomatiques != 0);
    CocheItemMenu(kMenuOptions, 6, GetBandeauEtat(d));
    CocheItemMenu(kMenuOptions, kItemEntreeMidi, IsEntreeMidiActive());
    ActiveItemsMenu(kMenuOptions, s, 1, 2, 3, 4, 6, -1);
    Active(kMenuOptions, 8, Prefs.idPictFondDocument >= 1);
    Active(kMenuFenetres, 2, true);

    // Zoom: the first factor within 0.1 of the document's is checked; the
    // score's display resolution is 72 at 100 %.
    MenuHandle zoom = Menu(134);
    if (zoom && score) {
        const float z = GetEchelleAffichage(score) / 72.0f;
        Boolean trouve = false;
        for (int16_t i = 1; i <= 12; i++) {
            const Boolean ici = !trouve && std::fabs(kFacteursZoom[i - 1] - z) <= 0.1f;
            trouve = trouve || ici;
            CocheItemMenu(134, i, ici);
        }
        const Boolean page = EstModePage(score);
        ActiveItemsMenu(134, page, 14, 15, -1);
    }

    ActiveItemsMenu(kMenuEdition, true, 3, 24, 25, 26, -1);
    Active(kMenuEdition, 4, MetAJourMenuHistoriqueUndo(d));
}


void MetAJourMenusSansDocument(WindowPtr f)
{
    DesactiveCommandesPiste();
    ActiveItemsMenu(kMenuFichier, true, 1, 2, 20, -1);
    ActiveItemsMenu(kMenuFichier, false, 13, 17, 18, 22, 21, -1);
    const Boolean special = f && (IsFenetreJukebox(f) || IsFenetreVideo(f) || IsFenetreRechercheAide(f) ||
                                  IsFenetreNavigateurVantrel(f));
    Active(kMenuFichier, 4, special);
    Active(kMenuFichier, 8, true);
    Active(kMenuFichier, 16, false);
    ActiveItemsMenu(kMenuOptions, false, 6, 1, 2, 3, 4, -1);
    CocheItemMenu(kMenuOptions, kItemEntreeMidi, IsEntreeMidiActive());
    const int16_t eteints[] = {kMenuPartition, kMenuEdition, kMenuPortees, kMenuVues, kMenuInstruments,
                               135,            136,          161,          149};
    for (int16_t id : eteints)
        ActiveMenu(id, false);
    Active(kMenuFenetres, 2, false);
    ActiveItemsMenu(kMenuOptions, false, 8, 9, -1);
}

void MetAJourMenuLangues(void)
{
    MenuHandle m = Menu(127);
    if (!m)
        return;
    const int16_t nb = CountMItems(m);
    for (int16_t n = 1; n <= nb; n++) {
        ActivePosition(127, n, KitLangueDisponible((int16_t)(n - 1)));
        CheckItem(m, n, n - 1 == GetLangueInterface());
    }
}

void MetAJourMenuRecents(void)
{
    MenuHandle m = Menu(154);
    if (!m)
        return;
    ConstruitMenuDocumentsRecents(kCleDocumentsRecents, m);
}

void MetAJourMenuFenetres(WindowPtr f)
{
    MenuHandle m = Menu(kMenuFenetres);
    if (!m)
        return;
    EnableItem(m, 0);
    const Boolean dock = GetModeDock();
    // A palette that this program cannot build is offered greyed, so that
    // choosing it never does nothing.
    for (const PalettePosition &p : kPalettesMenu) {
        if (p.position > CountMItems(m))
            continue;
        CheckItem(m, p.position, EstPaletteOuverte(p.palette) != 0);
        if (!EstSeparateur(m, p.position))
            ActivePosition(kMenuFenetres, p.position, EstPaletteDisponible(p.palette));
    }
    if (dock) {
        Separateur(m, 5);
        Separateur(m, 8);
        Separateur(m, 9);
        CheckItem(m, 13, EstPaletteOuverte(6010) != 0);
        CheckItem(m, 14, EstPaletteOuverte(6011) != 0);
        CheckItem(m, 15, EstPaletteOuverte(6025) != 0);
        CheckItem(m, 1, true);
    } else {
        Separateur(m, 5);
        Separateur(m, 25);
        Separateur(m, 26);
        Separateur(m, 31);
        ActivePosition(kMenuFenetres, kPositionDock, EstPaletteDisponible(kPaletteDock));
        ActivePosition(kMenuFenetres, kPositionMenuPalettesUser, EstPaletteDisponible(kPremierePaletteUtilisateur));
        ActivePosition(kMenuFenetres, kPositionPalettesUser, EstPaletteDisponible(kPaletteModeleUser));
        ActivePosition(kMenuFenetres, kPositionMixages,
                       EstPaletteDisponible(kPalettesMixage[0]) || EstPaletteDisponible(kPalettesMixage[1]));
    }
    CheckItem(m, 6, IsFenetreVideoOuverte());
    CheckItem(m, 7, EstJukeboxOuvert());
    MetAJourMenusPalettesUser();
    for (int16_t i = 0; i < 2; i++)
        CocheItemMenu(143, (int16_t)(i + 1), EstPaletteOuverte(kPalettesMixage[i]) != 0);

    // The window list.
    const int16_t debut = dock ? kDebutListeFenetresDock : kDebutListeFenetres;
    Boolean fListee = false;
    for (int16_t n = 0;; n++) {
        WindowPtr w = FenetreListeeN(n);
        if (!w)
            break;
        if (w == f)
            fListee = true;
    }
    int16_t position = debut;
    for (int16_t n = 0;; n++, position++) {
        WindowPtr w = FenetreListeeN(n);
        if (!w)
            break;
        char nom[kMenuTextBytes];
        SDoc *doc = nullptr;
        NomFenetreMenu(w, nom, &doc);
        NettoieNomMenu(nom);
        if (position <= CountMItems(m))
            SetItemUTF(m, position, nom);
        else
            AjouteItemMenu(m, nom, false);
        if (doc) {
            const int16_t numero = (int16_t)doc->numeroFenetre;
            SetItemCmd(m, position, (char)(numero >= '1' && numero <= '9' ? numero : 0));
            ActivePosition(kMenuFenetres, position, fListee);
        } else {
            SetItemCmd(m, position, 0);
            EnableItem(m, position);
        }
    }
    while (CountMItems(m) >= position && CountMItems(m) >= debut)
        DelMenuItem(m, CountMItems(m));
    MasqueGroupesVides(m);
}

} // namespace

// The undo-history submenu gets the items the undo units list, separators
// and disabled items included; its choices are read back against the same
// listing (see ChoixMenuHistoriqueUndo).
Boolean MetAJourMenuHistoriqueUndo(SDoc *d)
{
    MenuHandle m = Menu(kSousMenuHistoriqueUndo);
    if (!m) {
        // Without the submenu, whether it would list something.
        MenuHandle essai = NewMenu(kSousMenuHistoriqueUndo, "");
        const Boolean entrees = essai && d && ConstruitMenuHistoriqueUndo(essai, d);
        if (essai)
            DisposeMenu(essai);
        return entrees;
    }
    while (CountMItems(m) > 0)
        DelMenuItem(m, 1);
    return d && ConstruitMenuHistoriqueUndo(m, d);
}

// The menus are looked up again rather than remembered: a language change
// rebuilds the bar, and a menu disposed since would leave a stale target.
void RetireAideMenus(void)
{
    for (int16_t id : kMenusAide) {
        Collection cible = GetMenuEventTarget(Menu(id));
        if (!cible)
            continue;
        RemoveEventTypesFromHandler(cible, 1, &kOuvertureAide);
        RemoveEventTypesFromHandler(cible, 1, &kSurvolAide);
    }
}

// ---------------------------------------------------------------------------

void SetGestionnaireMenu(ProcGestionnaireMenu proc) { sGestionnaire = proc; }
ProcGestionnaireMenu GetGestionnaireMenu(void) { return sGestionnaire; }

int16_t InstalleBarreMenus(void)
{
    sGestionnaire = GestionnaireMenu;
    Handle barre = GetNewMBar(kIdBarreMenus);
    if (!barre)
        return 0;
    SetMenuBar(barre);
    DisposeHandleMem(barre);
    for (int16_t id = kPremierSousMenu; id <= kDernierSousMenu; id++) {
        MenuHandle m = _GetMenu(id);
        if (m)
            _InsertMenu(m, -1);
    }
    ConstruitMenuBasesSon();
    InstalleAideMenus();
    _DrawMenuBar();
    InstalleRaccourcis();

    if (MenuHandle reglages = Menu(kMenuReglages)) {
        DelMenuItem(reglages, 10);
        // The separator that stood above the removed item would close the
        // menu on a bare line.
        char texte[kMenuTextBytes];
        for (int16_t n = CountMItems(reglages); n > 0; n = CountMItems(reglages)) {
            GetTexteItemMenu(kMenuReglages, n, texte);
            if (strcmp(texte, "-") != 0)
                break;
            DelMenuItem(reglages, n);
        }
    }
    if (MenuHandle web = Menu(142)) {
        const int16_t supprimes[] = {17, 18, 16, 15, 14, 13, 12};
        for (int16_t item : supprimes)
            DelMenuItem(web, item);
    }
    ReconstruitMenuFenetres();
    if (GetModeDock())
        ReduitMenuPalettesDock();
    return 1;
}

static int32_t sNbMisesAJourMenus;

int32_t GetNbMisesAJourMenus(void) { return sNbMisesAJourMenus; }

void MetAJourMenus(void)
{
    sNbMisesAJourMenus++;
    if (!Menu(kMenuPomme) || DialogueModalOuvert())
        return;
    PreservePath();
    WindowPtr f = GetFrontNonPaletteWindow();

    Active(kMenuFichier, 14, LitCheminUlda());
    CocheItemMenu(kMenuFenetres, 7, EstJukeboxOuvert());
    CocheItemMenu(kMenuFenetres, 6, IsFenetreVideoOuverte());
    CocheItemMenu(142, 1, EstNavigateurVantrelOuvert());
    CocheItemMenu(kMenuAide, 2, IsFenetreRechercheAideOuverte());

    SDoc *docF = f ? GetDocumentFromWindow(f) : nullptr;
    SDoc *d = docF ? GetActivePane(docF) : nullptr;
    const Boolean jukebox = f && IsFenetreJukebox(f);
    Active(kMenuFichier, 7, jukebox || docF);
    Active(kMenuFichier, 6, (jukebox && EstJukeboxModifie()) || (d && d->modifie));

    if (d)
        MetAJourMenusDocument(d, f);
    else
        MetAJourMenusSansDocument(f);

    ActivePosition(160, 1, false);
    ActivePosition(160, 2, false);
    Active(137, 3, false);
    MetAJourMenuLangues();
    MetAJourMenuRecents();
    Active(kMenuReglages, 8, !EstEntreeNumeriqueOuverte(0));
    MetAJourMenuFenetres(f);
    MetAJourMenuAide();
    AfficheRaccourcisMenus();
    _DrawMenuBar();
    // The menu command palette follows the bar's enabling.
    MetAJourPaletteMenuOuverte();
    RestorePath();
}

// ---------------------------------------------------------------------------

void ActiveItemMenuLogique(int16_t menuId, int16_t actif, int16_t item)
{
    MenuHandle m = Menu(menuId);
    if (!m)
        return;
    const int16_t position = GetItemPhysique(menuId, item);
    if (position < 0 || position > CountMItems(m))
        return;
    if (actif)
        EnableItem(m, position);
    else
        DisableItem(m, position);
}

int16_t GetItemPhysique(int16_t menuId, int16_t item) { return GetPositionItemLight(menuId, item); }

void ActiveItemsMenu(int16_t menuId, int32_t actif, ...)
{
    va_list items;
    va_start(items, actif);
    for (int item = va_arg(items, int); item != -1; item = va_arg(items, int))
        ActiveItemMenuLogique(menuId, (int16_t)(actif != 0), (int16_t)item);
    va_end(items);
}

void ActiveItemsMenuListe(int16_t menuId, int32_t inutilise, ...)
{
    va_list items;
    va_start(items, inutilise);
    for (int item = va_arg(items, int); item != -1; item = va_arg(items, int))
        ActiveItemMenuLogique(menuId, 1, (int16_t)item);
    va_end(items);
}

void CocheItemMenu(int16_t menuId, int16_t position, Boolean coche)
{
    MenuHandle m = Menu(menuId);
    if (m && position > 0 && position <= CountMItems(m))
        CheckItem(m, position, coche);
}

void DesactiveTousItemsMenu(MenuHandle menu)
{
    if (!menu)
        return;
    for (int16_t i = CountMItems(menu); i >= 1; i--)
        DisableItem(menu, i);
}

void DecocheTousItemsMenu(MenuHandle menu)
{
    if (!menu)
        return;
    const int16_t nb = CountMItems(menu);
    for (int16_t i = 1; i <= nb; i++)
        CheckItem(menu, i, false);
}

void AjouteItemMenu(MenuHandle menu, const char *texte, Boolean coche)
{
    if (!menu)
        return;
    // Appended empty, then given its text behind a quote, so no character
    // reads as a command (a leading "(" would disable it, a "/" give a key).
    AppendMenuItemUTF(menu, " ");
    const int16_t n = CountMItems(menu);
    std::string cite = "\\";
    cite += texte ? texte : "";
    SetItemUTF(menu, n, cite.c_str());
    if (coche)
        CheckItem(menu, n, true);
}

void AjouteItemMenuCoche(MenuHandle menu, const char *texte, Boolean coche) { AjouteItemMenu(menu, texte, coche); }

void NettoieNomMenu(char *texte)
{
    if (!texte)
        return;
    for (char *c = texte; *c; c++)
        if (strchr("!(-/;<>", *c))
            *c = ' ';
}

void GetTexteItemMenu(int16_t menuId, int16_t position, char *texte)
{
    if (!texte)
        return;
    texte[0] = 0;
    MenuHandle m = Menu(menuId);
    if (m && position > 0 && position <= CountMItems(m))
        GetItemUTF(m, position, texte);
}

void GetTitreMenu(int16_t menuId, char *titre)
{
    if (!titre)
        return;
    titre[0] = 0;
    MenuHandle m = Menu(menuId);
    if (m && !GetMenuTitle(m, titre))
        titre[0] = 0;
}

int16_t TexteRaccourciMenu(int16_t n, char *libelle, char *texteItem)
{
    if (n < 0 || n >= kNbRaccourcisMenus || !libelle || !texteItem)
        return 0;
    const RaccourciMenu &r = RaccourcisMenus[n];
    if (r.menu < 0 || !Menu(r.menu))
        return 0;
    if (GetModeLight())
        return 0;
    if ((r.majuscule || r.option) && !Prefs.RaccourcisEtendus)
        return 1;
    snprintf(libelle, kTailleLibelleRaccourci, "Ctrl+%s%s%c", r.majuscule ? "Shift+" : "", r.option ? "Alt+" : "",
             (char)r.caractere);
    GetTexteItemMenu(r.menu, r.item, texteItem);
    return 1;
}

// ---------------------------------------------------------------------------

// The score's own commands (its undo, Select All) never act from inside a
// dialog: the dialog's text takes Cut, Copy and Paste alone.
void OffreMenuEditionDialogue(Boolean offerte)
{
    MenuHandle m = Menu(kMenuEdition);
    if (!m)
        return;
    DesactiveTousItemsMenu(m);
    ActiveMenu(kMenuEdition, offerte);
    if (offerte)
        ActiveItemsMenu(kMenuEdition, true, 11, 12, 13, -1);
}

void PrepareMenusDialogueModal(Boolean editItems, Boolean fileItems, Boolean playItems)
{
    for (int16_t id = kPremierMenuBarre; id <= kDernierMenuBarre; id++)
        if (id != kMenuAide)
            ActiveMenu(id, false);
    if (editItems)
        OffreMenuEditionDialogue(true);
    if (fileItems) {
        ActiveMenu(kMenuFichier, true);
        DesactiveTousItemsMenu(Menu(kMenuFichier));
        ActiveItemsMenu(kMenuFichier, true, 22, 20, 21, -1);
    }
    if (playItems) {
        ActiveMenu(kMenuPartition, true);
        DesactiveTousItemsMenu(Menu(kMenuPartition));
        ActiveItemsMenu(kMenuPartition, true, 12, 13, -1);
        CocheItemMenu(kMenuPartition, 13, GetEtatTransport() == 1);
    }
}

void SauveEtatMenus(uint32_t masques[kNbMenusBarre])
{
    for (int16_t i = 0; i < kNbMenusBarre; i++) {
        MenuHandle m = Menu((int16_t)(kPremierMenuBarre + i));
        if (!m) {
            masques[i] = 0xFFFF;
            continue;
        }
        uint32_t masque = 0;
        const int16_t nb = CountMItems(m);
        for (int16_t p = 0; p < 32; p++)
            if ((p == 0 || p <= nb) && IsMenuItemEnabled(m, p))
                masque |= 1u << p;
        masques[i] = masque;
    }
}

// The menus come back exactly as they were saved, disabled ones included:
// a modal dialog opened from another one (a prompt over the model chooser)
// must hand back the narrowed menus of the dialog under it, not a bar whose
// every command could run while that dialog still waits.
void RestaureEtatMenus(const uint32_t masques[kNbMenusBarre])
{
    for (int16_t i = 0; i < kNbMenusBarre; i++) {
        MenuHandle m = Menu((int16_t)(kPremierMenuBarre + i));
        if (!m)
            continue;
        const int16_t nb = CountMItems(m);
        for (int16_t p = 0; p <= nb; p++) {
            if (p > 31 || (masques[i] & (1u << p)))
                EnableItem(m, p);
            else
                DisableItem(m, p);
        }
    }
    _DrawMenuBar();
}

int16_t IdPaletteItemMenu(int16_t position)
{
    for (const PalettePosition &p : kPalettesMenu)
        if (p.position == position)
            return p.palette;
    return -1;
}

void MetAJourMenuAide(void)
{
    CocheItemMenu(kMenuAide, 5, Prefs.IsLigneAide != 0);
    CocheItemMenu(kMenuAide, 6, Prefs.BulleAideActive != 0);
    // A page without an address opens nothing: its item is greyed.
    Active(kMenuAide, 11, AdressePageWebMenu(kMenuAide, 11)[0] != 0);
    for (int16_t item : {2, 3, 4, 5, 11})
        Active(142, item, AdressePageWebMenu(142, item)[0] != 0);
}

// ---------------------------------------------------------------------------

WindowPtr FenetreListeeN(int16_t n)
{
    if (n < 0)
        return nullptr;
    for (WindowPeek w = (WindowPeek)GetWindowList(); w; w = w->nextWindow) {
        if (!w->visible)
            continue;
        WindowPtr f = (WindowPtr)w;
        const SDoc *doc = GetDocumentFromWindow(f);
        const Boolean listee = (doc && GetGenreDocument((SDoc *)doc) == 0) || IsFenetreJukebox(f) ||
                               IsFenetreRechercheAide(f) || IsFenetreNavigateurVantrel(f);
        if (listee && n-- == 0)
            return f;
    }
    return nullptr;
}

int16_t NomFenetreMenu(WindowPtr fenetre, char *nom, SDoc **doc)
{
    if (doc)
        *doc = nullptr;
    if (!nom)
        return 1;
    nom[0] = 0;
    SDoc *d = fenetre ? GetDocumentFromWindow(fenetre) : nullptr;
    if (d) {
        CopieTexte(nom, d->titre);
        if (doc)
            *doc = d;
    } else if (fenetre && IsFenetreJukebox(fenetre)) {
        GetNomListeJukebox(nom);
    } else if (fenetre) {
        GetWTitle(fenetre, nom);
    }
    if (!nom[0])
        CopieTexte(nom, GetChaineApp(kStrFenetreSansNom));
    return 1;
}

SDoc *GetDocumentParNumero(int16_t numero)
{
    for (WindowPeek w = (WindowPeek)GetWindowList(); w; w = w->nextWindow) {
        SDoc *doc = GetDocumentFromWindow((WindowPtr)w);
        if (doc && (int16_t)doc->numeroFenetre == numero)
            return doc;
    }
    return nullptr;
}

int16_t GetNumeroFenetreLibre(void)
{
    for (int16_t numero = '1'; numero <= '9'; numero++)
        if (!GetDocumentParNumero(numero))
            return numero;
    return -1;
}

// ---------------------------------------------------------------------------

int16_t DemandeQuitter(void)
{
    StopLecture(true, false);
    MenuHandle fichier = Menu(kMenuFichier);
    if (fichier && !IsMenuItemEnabled(fichier, 0))
        return 0;
    SauveAutoload();
    if (EstJukeboxOuvert() && !FermeJukebox())
        return 0;
    if (IsFenetreVideoOuverte() && !FermeFenetreVideo())
        return 0;
    if (EstNavigateurVantrelOuvert() && !FermeNavigateurVantrel())
        return 0;
    for (SDoc *doc = GetPremierDocument(); doc;) {
        if (!DemandeSauvegardeAvantQuitter(doc))
            return 0;
        FermeFenetreDocument(doc);
        SDoc *suivant = GetPremierDocument();
        // A window that would not close must not hold the quit forever.
        if (suivant == doc)
            return 0;
        doc = suivant;
    }
    TeloSetDir(GetDossierInstallation());
    return 1;
}

void OuvrePageWeb(const char *adresse)
{
    if (!adresse || !adresse[0])
        return;
    char url[1024];
    if (strstr(adresse, "://"))
        snprintf(url, sizeof url, "%s", adresse);
    else
        snprintf(url, sizeof url, "http://%s", adresse);
    TeloOpenDocument(url);
}

void RaccourcisClavierParDefaut(void)
{
    LieToucheCommande(23, -878);
    LieToucheCommande(27, -879);
    LieToucheCommande(49, -934);
}
