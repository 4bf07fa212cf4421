// Tabbed dialogs: the page table built from 'Tong' and 'Ongl', page loading
// (the dialog's items are replaced by the page's whole 'DITL'), the tab
// control and the runner's loop. The table, its count and the current index
// are process-wide and saved around a nested tabbed dialog.
#include "DialoguesOnglets.h"
#include "BreAide.h"

#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BrePalettes.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreCurseurs.h"
#include "BreFieldCodecs.h"
#include "BreStyles.h"
#include "CompatAccessors.h"
#include "ControlData.h"
#include "ControlDefs.h"
#include "Controls.h"
#include "EcransFenetres.h"
#include "Events.h"
#include "ColorManager.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Shapes.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Resources.h"
#include "TextState.h"
#include "Windows.h"
#include "WindowTracking.h"
#include "DialogPlacement.h"
#include "ExtendedTE.h"

#include <cstring>

namespace {

// A 'Tong' holds the ids of a dialog's 'Ongl' resources, one per page. Each 'Ongl' gives a page's
// title and its 'DITL' id, and the page's 'Aidm' help is looked up under that same 'DITL' id.
const ResType kTypeTong = TELO_FOURCC('T', 'o', 'n', 'g');
const ResType kTypeOngl = TELO_FOURCC('O', 'n', 'g', 'l');
const ResType kTypeAidm = TELO_FOURCC('A', 'i', 'd', 'm');
const OSType kTagTable = TELO_FOURCC('T', '2', '3', '9');
const ResType kDonneeActive = TELO_FOURCC('e', 'n', 'a', 'b');

enum {
    kMargeOnglet = 8,      // first tab from the strip's left
    kLargeurEnPlus = 12,   // a tab is its title's width plus this
    kTailleTitreTable = 10,
    kTailleTitreControle = 9,
    kTabulation = 9,
    kRetour = 13,
    kEntree = 3,
    kEchap = 27,
    kSommeilTicks = 5,
    kCurseurAttente = 40,
    kStyleGras = 1
};

// The pages of the running tabbed dialog: a handle of nb consecutive PageOnglet records and the
// index of the loaded one. courant stays -1 until the first page is loaded, which tells the page
// loaders that there are no item procedures to dispose of yet.
struct EtatOnglets {
    Handle table = nullptr;
    int16_t nb = 0;
    int16_t courant = -1;
};

EtatOnglets sEtat;
// A page asked for in advance, as a 'Tong' position, with -1 for none. A title in sTitreDemande
// goes before it when that title is found.
int16_t sPageDemandee = -1;
char sTitreDemande[kTailleTitreOnglet];

// The runner's own state, reached from the dialog context's key filter.
struct Runner {
    // The key filter recognises its runner by the address of this member, so the context must stay
    // inside the Runner for as long as the dialog is open.
    ContexteDialogue contexte;
    InitPageOngletProc init;
    LitPageOngletProc lit;
    ItemPageOngletProc item;
    IdlePageOngletProc idle;
    TouchePageOngletProc touche;
    // When false, Return, Enter and Escape are swallowed instead of standing for items 1 and 2.
    Boolean touchesDefaut;
    // The current page's tab control, null when the page has no strip item. It hangs on a dialog
    // item, so it changes with each page load.
    ControlHandle controle;
    // List runner: the page list over item 5 and the modified callback.
    ListHandle liste;
    ModifiePageOngletProc modifie;
};
Runner *sRunner;

// Resource words are big-endian whatever the processor: bytes 0x04 0x4A give 1098, and 0xFF 0xFF
// gives -1.
int16_t LitMot(const uint8_t *p) { return (int16_t)(((uint16_t)p[0] << 8) | p[1]); }

// The 'Ongl' of `id`: its title (Mac Roman, cut to the table's field) and
// its 'DITL' id; false when the resource is missing or cut short.
bool LitOngl(int16_t id, char *titre, int16_t *idDitl)
{
    Handle h = GetResource(kTypeOngl, id);
    if (!h || !*h)
        return false;
    const Size taille = GetHandleSize(h);
    const uint8_t *p = (const uint8_t *)*h;
    Size fin = 0;
    while (fin < taille && p[fin] != 0)
        fin++;
    // The title needs its zero and two more bytes for the id. "Son" has fin = 3, so the resource
    // must hold at least 6 bytes, with the id at offset 4. A title without a zero leaves fin equal
    // to the size and is refused here too.
    if (fin + 3 > taille)
        return false;
    // Only the copy is cut. The id is still found from the uncut length, so a long title does not
    // shift it.
    const Size n = fin < kTailleTitreOnglet ? fin : kTailleTitreOnglet - 1;
    memcpy(titre, p, (size_t)n);
    titre[n] = 0;
    *idDitl = LitMot(p + fin + 1);
    return true;
}

// The entries of a 'Tong', or -1 when it is missing.
int16_t EntreesTong(int16_t idTong, Handle *tong)
{
    *tong = GetResource(kTypeTong, idTong);
    if (!*tong || !**tong || GetHandleSize(*tong) < 2)
        return -1;
    int16_t n = LitMot((const uint8_t *)**tong);
    // The stored count is held to the words really present: an 8-byte resource has room for 3 ids,
    // so a count of 5 comes back as 3. This is what lets callers use IdEntree for each index below
    // the result without a check of their own.
    const Size place = (GetHandleSize(*tong) - 2) / 2;
    if (n < 0)
        n = 0;
    if (n > place)
        n = (int16_t)place;
    return n;
}

// Entry i sits after the count word, at byte 2 + 2 * i. There is no bounds check; i must be below
// what EntreesTong returned.
int16_t IdEntree(Handle tong, int16_t i) { return LitMot((const uint8_t *)*tong + 2 + 2 * i); }

void SignaleOnglManquant(int16_t idTong, int16_t idOngl)
{
    Collapse("La ressource 'Tong' d'id %d indexe sur un 'Ongl' inconnu d'id %d", idTong, idOngl);
}

// The pointer is good only until the table's block moves, as it may when SetHandleSize grows it,
// so callers ask for it again at each use instead of keeping it.
PageOnglet *Pages(void) { return sEtat.table ? (PageOnglet *)*sEtat.table : nullptr; }

// Builds the process-wide table; `debut` is the requested 'Tong' position
// (or -1) and comes back as an index into the kept pages.
bool ConstruitTable(ContexteDialogue *contexte, int16_t idTong, FiltrePageOngletProc filtre, int16_t *debut)
{
    // The table starts empty and grows by one record per kept page. It stays allocated even when
    // the result is false; the runner frees it at its end.
    sEtat.table = NewHandleMemClear(0, kTagTable);
    sEtat.nb = 0;
    if (!sEtat.table)
        return false;
    Handle tong = nullptr;
    const int16_t n = EntreesTong(idTong, &tong);
    // The position first asked for is kept apart, because *debut changes during the loop while the
    // comparison must go on using the original.
    const int16_t demande = *debut;
    for (int16_t i = 0; i < n; i++) {
        const int16_t idOngl = IdEntree(tong, i);
        if (idOngl == 0 || (filtre && !filtre(contexte, i))) {
            // Each dropped entry up to the requested one moves the index down by one. With
            // position 3 asked for and entry 1 dropped, *debut ends at 2, where entry 3 now lies.
            // If the requested entry is itself dropped, the kept page before it is chosen, and -1
            // results when there is none.
            if (demande >= 0 && i <= demande)
                (*debut)--;
            continue;
        }
        PageOnglet page;
        memset(&page, 0, sizeof page);
        // The 'Tong' position goes with the page, so callbacks get the same number for a page
        // whatever the filter removed. It is not the page's index in the table.
        page.entree = i;
        if (!LitOngl(idOngl, page.titre, &page.idDitl)) {
            // An unreadable 'Ongl' ends the table here; the pages already kept remain usable.
            SignaleOnglManquant(idTong, idOngl);
            break;
        }
        SetHandleSize(sEtat.table, (Size)(sEtat.nb + 1) * (Size)sizeof(PageOnglet));
        // When the table cannot grow, the record must not be written. The dialog goes on with the
        // pages that fitted.
        if (MemError() != noErr)
            break;
        // The table pointer is fetched after the resize, since the block may have moved.
        Pages()[sEtat.nb++] = page;
    }
    return sEtat.nb > 0;
}

// Tab rectangles from the strip's left, each as wide as its title in the
// standard font, bold, size 10.
void PlaceOnglets(DialogPtr dialogue, const Rect *bande)
{
    // The port and its text state are put back at the end, so that measuring the titles leaves no
    // trace in later drawing.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    A_TextState etat;
    A_GetTextState(&etat);
    TextFont(GetPoliceStandard(false));
    TextFace(kStyleGras);
    TextSize(kTailleTitreTable);
    int16_t x = (int16_t)(bande->left + kMargeOnglet);
    for (int16_t i = 0; i < sEtat.nb; i++) {
        // A Mac Roman character takes at most three bytes in UTF-8, hence the factor, as the
        // conversion is done in place.
        char utf[kTailleTitreOnglet * 3];
        strncpy(utf, Pages()[i].titre, sizeof utf - 1);
        utf[sizeof utf - 1] = 0;
        MacRomanVersUTF8(utf, (int32_t)sizeof utf);
        // For a strip starting at 4 and titles 30 and 50 wide, the tabs run from 12 to 54 and from
        // 54 to 116: each begins where the one before ends.
        const int16_t largeur = (int16_t)(TeloUTFStringWidth(utf) + kLargeurEnPlus);
        Pages()[i].rectOnglet = Rect{bande->top, x, bande->bottom, (int16_t)(x + largeur)};
        x = (int16_t)(x + largeur);
    }
    A_SetTextState(&etat);
    _SetPort(avant);
}

void ChargeAideOnglet(ContexteDialogue *contexte, int16_t idDitl)
{
    // The previous page's help goes first, even when the help line is off, so that it is never
    // left describing items that are gone.
    if (contexte->tableAide) {
        DisposeHandle(contexte->tableAide);
        contexte->tableAide = nullptr;
    }
    if (!IsLigneAide())
        return;
    Handle aide = GetResource(kTypeAidm, idDitl);
    if (aide) {
        // Once detached, the handle belongs to the context and may be freed with DisposeHandle on
        // the next page change. A handle still owned by the Resource Manager must not be freed
        // that way.
        DetachResource(aide);
        contexte->tableAide = aide;
    } else {
        AfficheAideDialogue(contexte->idDialogue);
    }
    // Item numbers are used again by the next page, so the last item under the mouse is forgotten;
    // otherwise the same number could pass for the same item.
    DernierItemSurvole = 0xFFFF;
}

// Replaces the dialog's whole contents by page p of the table. The order matters: the old item
// procedures go while their items exist, then the items are swapped, the tab control is built on
// the new strip item, and the caller's init runs before the first drawing. The table must hold at
// least one page.
void ChargePageOnglet(Runner *r, int16_t p)
{
    ContexteDialogue *contexte = &r->contexte;
    DialogPtr dialogue = contexte->dialogue;
    if (sEtat.courant >= 0)
        DisposeProcsItemsDialogue(contexte);
    // An index past the end becomes the last page: 7 with 4 pages gives 3. A negative one becomes
    // 0 just below.
    sEtat.courant = p < sEtat.nb ? p : (int16_t)(sEtat.nb - 1);
    if (sEtat.courant < 0)
        sEtat.courant = 0;
    // A copy is taken, so the calls below may move the table without harm.
    const PageOnglet page = Pages()[sEtat.courant];

    // The control is forgotten before its item is removed, so that r->controle does not point at a
    // control of the old page.
    r->controle = nullptr;
    // OK and Cancel go too: each page's 'DITL' brings its own, which is why the default and cancel
    // items are named again below.
    ShortenDITL(dialogue, CountDITL(dialogue));
    AppendDialogItemList(dialogue, page.idDitl, 2);
    AjusteTexteStatique(dialogue, page.idDitl);
    ChargePageAideDialogue(contexte, page.idDitl);
    contexte->idRessource = page.idDitl;
    SetDialogDefaultItem(dialogue, 1);
    SetDialogCancelItem(dialogue, 2);

    const int16_t nbItems = CountDITL(dialogue);
    if (nbItems >= kItemBandeOnglets) {
        Rect fenetre = dialogue->port.portRect;
        int16_t type = 0;
        Handle h = nullptr;
        Rect ok;
        GetDItem(dialogue, 1, &type, &h, &ok);
        // The strip fills the window to 4 pixels from its edges and stops 8 above OK. In a window
        // 400 wide with OK at 268, it runs from 4 to 396 across and from 4 to 260 down.
        Rect bande = {(int16_t)(fenetre.top + 4), (int16_t)(fenetre.left + 4), (int16_t)(ok.top - 8),
                      (int16_t)(fenetre.right - 4)};
        GetDItem(dialogue, kItemBandeOnglets, &type, &h, &ok);
        // The new rectangle must be stored before the control is made, since CreeControleOnglets
        // takes its bounds from the item.
        SetDItem(dialogue, kItemBandeOnglets, type, h, &bande);
        r->controle = CreeControleOnglets(dialogue, kItemBandeOnglets, sEtat.courant, sEtat.table, sEtat.nb);
        if (nbItems >= kPremierItemPageOnglet)
            CarboniseAutoEmbedControlRange(dialogue, kPremierItemPageOnglet, nbItems);
        // The control covers the page's whole area, but the rectangles kept in the table cover
        // just its top 18 pixels, where the tabs are: from 4 to 22 for a strip starting at 4.
        Rect bandeTable = bande;
        bandeTable.bottom = (int16_t)(bande.top + 18);
        PlaceOnglets(dialogue, &bandeTable);
    }
    // With a single page there is nowhere to turn to, so the previous and next items are hidden.
    const Boolean plusieurs = sEtat.nb > 1;
    if (nbItems >= kItemOngletSuivant) {
        (plusieurs ? ShowDItem : HideDItem)(dialogue, kItemOngletPrecedent);
        (plusieurs ? ShowDItem : HideDItem)(dialogue, kItemOngletSuivant);
    }
    // The new page's items need not cover the old ones, so the whole content is erased before
    // anything is drawn.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    CarboniseSetStdThemeBackground();
    CarboniseEraseRect(&dialogue->port.portRect);
    _SetPort(avant);

    ChargeAideOnglet(contexte, page.idDitl);
    // init finds the items, tab control and help in place, and what it sets shows in the
    // DrawDialog that follows. It gets the 'Tong' position, not the table index.
    if (r->init)
        r->init(contexte, page.entree, sEtat.table);
    DrawDialog(dialogue);
}

// Keys before the modal loop's own handling: Command-Tab turns the page,
// Return, Enter and Escape only with the default keys, then the caller's
// key callback.
Boolean FiltreTouchesOnglets(ContexteDialogue *contexte, EventRecord *e, int16_t *item)
{
    Runner *r = sRunner;
    // The context is compared because another dialog may be open above this one; its keys must not
    // turn pages here.
    if (!r || contexte != &r->contexte || (e->what != keyDown && e->what != autoKey))
        return false;
    const uint8_t c = (uint8_t)(e->message & 0xFF);
    if ((e->modifiers & cmdKey) && c == kTabulation) {
        *item = (e->modifiers & shiftKey) ? kItemOngletPrecedent : kItemOngletSuivant;
        return true;
    }
    // These three keys are settled here and never reach the caller's key callback. Without the
    // default keys they are eaten: true is returned with no item, so the dialog neither closes nor
    // sees them.
    if (c == kRetour || c == kEntree || c == kEchap) {
        if (r->touchesDefaut) {
            *item = c == kEchap ? 2 : 1;
            return true;
        }
        *item = kItemAucun;
        return true;
    }
    // A false answer from the callback means the key is refused, and it is eaten. A true answer
    // lets it go on to the modal loop's usual handling.
    if (r->touche && sEtat.courant >= 0 && !r->touche(contexte, Pages()[sEtat.courant].entree, c, e->modifiers)) {
        *item = kItemAucun;
        return true;
    }
    return false;
}

// Applies a remembered window place. A null rectangle changes nothing, and an empty one, as on a
// first opening, is first filled from the window's present content. A place off the screens,
// perhaps from a monitor since removed, is adjusted before use. The rectangle is updated for the
// caller.
void RestaurePlace(DialogPtr dialogue, Rect *rectFenetre)
{
    if (!rectFenetre)
        return;
    if (EmptyRect(rectFenetre))
        TeloGetWindowGlobalContent(dialogue, rectFenetre);
    if (!RectDansEcran(rectFenetre))
        AjusteRectFenetreEcran(dialogue, rectFenetre, nullptr);
    _MoveWindow(dialogue, rectFenetre->left, rectFenetre->top, false);
    SizeWindow(dialogue, (int16_t)(rectFenetre->right - rectFenetre->left),
               (int16_t)(rectFenetre->bottom - rectFenetre->top), true);
}

} // namespace

// Asks for a page, by 'Tong' position, in the next tabbed dialog. Any title asked for earlier is
// dropped, so the latest request wins.
void DemandePageOnglet(int16_t page)
{
    sPageDemandee = page;
    sTitreDemande[0] = 0;
}

// Asks for a page by its Mac Roman title. A number asked for before is left alone and serves when
// the title is not found; null or an empty title withdraws the request by name.
void DemandePageOngletNom(const char *titre)
{
    strncpy(sTitreDemande, titre ? titre : "", sizeof sTitreDemande - 1);
    sTitreDemande[sizeof sTitreDemande - 1] = 0;
}

// The 'Tong' position of the first page with this title, counted before any filtering, or -1 when
// none has it or the 'Tong' is missing. An unreadable 'Ongl' met on the way ends the search with
// 0, the first page.
int16_t ChercheOngletNom(int16_t idTong, const char *titre)
{
    Handle tong = nullptr;
    const int16_t n = EntreesTong(idTong, &tong);
    for (int16_t i = 0; i < n; i++) {
        const int16_t idOngl = IdEntree(tong, i);
        if (idOngl == 0)
            continue;
        char nom[kTailleTitreOnglet];
        int16_t idDitl = 0;
        if (!LitOngl(idOngl, nom, &idDitl)) {
            SignaleOnglManquant(idTong, idOngl);
            return 0;
        }
        if (titre && strcmp(nom, titre) == 0)
            return i;
    }
    return -1;
}

// Takes the pending request and clears it, so that it serves one dialog and does not come back in
// the next. The result is a 'Tong' position, or -1 when nothing was asked for.
int16_t PageOngletDemandee(int16_t idTong)
{
    int16_t page = sPageDemandee;
    if (sTitreDemande[0]) {
        const int16_t trouvee = ChercheOngletNom(idTong, sTitreDemande);
        if (trouvee >= 0)
            page = trouvee;
    }
    // Both forms are cleared, including the one that was not used.
    sPageDemandee = -1;
    sTitreDemande[0] = 0;
    return page;
}

// Makes the tab control over a dialog item and ties it to that item. Tabs count from 1 and table
// pages from 0: page 2 of 4 gives a control value of 3 in the range 1 to 4, and readers take 1 off
// again. Null comes back without a dialog, a table or pages, or when the control cannot be made.
ControlHandle CreeControleOnglets(DialogPtr dialogue, int16_t item, int16_t courant, Handle table, int16_t nb)
{
    if (!dialogue || !table || nb <= 0)
        return nullptr;
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(dialogue, item, &type, &h, &r);
    // Only the control gets the mirrored rectangle. The item keeps the unmirrored r, which
    // SetDItem stores below.
    Rect bornes = r;
    TeloMirrorRectInWindow(&bornes, dialogue);
    ControlHandle c = NewControl(dialogue, &bornes, "", false, (int16_t)(courant + 1), 1, nb, kControlTabsProc, 0);
    if (!c)
        return nullptr;
    ControlFontStyleRec police;
    memset(&police, 0, sizeof police);
    // The flags say which fields of the record count; the others stay zero and are ignored.
    police.flags = kControlUseFontMask | kControlUseFaceMask | kControlUseSizeMask | kControlUseJustMask;
    police.font = GetPoliceStandard(false);
    police.style = kStyleGras;
    police.size = kTailleTitreControle;
    police.just = teJustCenter;
    SetControlData(c, 0, kControlFontStyleTag, sizeof police, &police);
    // The tab's part code is i + 1, and its title is converted from Mac Roman to UTF-8 in place.
    for (int16_t i = 0; i < nb; i++) {
        ControlTabInfoRec info;
        memset(&info, 0, sizeof info);
        strncpy(info.name, ((PageOnglet *)*table)[i].titre, sizeof info.name - 1);
        MacRomanVersUTF8(info.name, (int32_t)sizeof info.name);
        SetControlData(c, (int16_t)(i + 1), kControlTabInfoTag, sizeof info, &info);
    }
    // Making the item a control item lets the modal loop report a click on a tab as this item. The
    // control was created hidden and is shown only now that its titles are set.
    SetDItem(dialogue, item, ctrlItem + resCtrl, (Handle)c, &r);
    ShowControl(c);
    return c;
}

// Whether the tab of a page, counted from 0, is enabled. No control, a failed call or an answer of
// another size all count as enabled, so a page is not shut off for lack of information.
Boolean GetOngletActif(ControlHandle controle, int16_t page)
{
    if (!controle)
        return true;
    Boolean actif = true;
    Size taille = 0;
    if (GetControlData(controle, (int16_t)(page + 1), kDonneeActive, sizeof actif, &actif, &taille) != noErr ||
        taille != sizeof actif)
        return true;
    return actif;
}

void SetOngletActif(ControlHandle controle, int16_t page, Boolean actif)
{
    if (controle)
        SetControlData(controle, (int16_t)(page + 1), kDonneeActive, sizeof actif, &actif);
}

// The table is lent, not given: the runner frees it when the dialog ends. With no tabbed dialog
// running the handle is null, the count 0 and the current index -1. Either pointer may be null.
Handle GetTablePagesOnglets(int16_t *nb, int16_t *courant)
{
    if (nb)
        *nb = sEtat.nb;
    if (courant)
        *courant = sEtat.courant;
    return sEtat.table;
}

Boolean OuvreDialogueOnglets(int16_t idDialogue, int16_t idTong, int16_t modePosition, int16_t *pageCourante,
                             InitPageOngletProc init, LitPageOngletProc lit, ItemPageOngletProc item,
                             IdlePageOngletProc idle, FiltrePageOngletProc filtre, TouchePageOngletProc touche,
                             FinDialogueOngletsProc fin, Boolean touchesDefaut, Rect *rectFenetre)
{
    return ExecuteDialogueOnglets(GetFrontNonPaletteWindow(), idDialogue, idTong, modePosition, pageCourante, init,
                                  lit, item, idle, filtre, touche, fin, touchesDefaut, rectFenetre);
}

// Runs a tabbed dialog to its end and returns true only when OK was accepted. pageCourante is an
// index among the kept pages, both on entry and on return. rectFenetre, when given, supplies the
// window's place and receives the final one.
Boolean ExecuteDialogueOnglets(WindowPtr devant, int16_t idDialogue, int16_t idTong, int16_t modePosition,
                               int16_t *pageCourante, InitPageOngletProc init, LitPageOngletProc lit,
                               ItemPageOngletProc itemProc, IdlePageOngletProc idle, FiltrePageOngletProc filtre,
                               TouchePageOngletProc touche, FinDialogueOngletsProc fin, Boolean touchesDefaut,
                               Rect *rectFenetre)
{
    // A callback may open another tabbed dialog, so the outer one's table, count and page are set
    // aside here and put back on the way out, including when the allocation below fails.
    const EtatOnglets englobant = sEtat;
    Runner *const runnerEnglobant = sRunner;
    sEtat = EtatOnglets();

    // Cleared memory leaves the control and the unused callbacks null, as the tests in the loop
    // expect.
    Runner *r = (Runner *)NewPtrMemClear(sizeof(Runner), kTagTable);
    if (!r) {
        sEtat = englobant;
        return false;
    }
    r->init = init;
    r->lit = lit;
    r->item = itemProc;
    r->idle = idle;
    r->touche = touche;
    r->touchesDefaut = touchesDefaut;
    ContexteDialogue *contexte = &r->contexte;

    DialogPtr dialogue = OuvreDialogOnFrontWindow(devant, idDialogue, modePosition, true, false, true, contexte);
    Boolean ok = false;
    if (dialogue) {
        SetCurseur(kCurseurAttente);
        int16_t debut = PageOngletDemandee(idTong);
        // A request counts from position 1 up. Otherwise the caller's last page is used, or the
        // first when there is none; that value is already a table index, so it bypasses the shift
        // made by ConstruitTable.
        const bool demandee = debut >= 1;
        if (!demandee)
            debut = -1;
        const bool pages = ConstruitTable(contexte, idTong, filtre, &debut);
        if (!demandee)
            debut = pageCourante ? *pageCourante : 0;
        if (pages) {
            sRunner = r;
            contexte->filtre = FiltreTouchesOnglets;
            RestaurePlace(dialogue, rectFenetre);
            ChargePageOnglet(r, debut < 0 ? 0 : debut);
            // Appending items at the bottom of a dialog can enlarge its window, so the place is
            // applied again after the first page, then read back as it really is.
            if (rectFenetre) {
                RestaurePlace(dialogue, rectFenetre);
                TeloGetWindowGlobalContent(dialogue, rectFenetre);
            }
            _ShowWindow(dialogue);
            for (;;) {
                // idle runs before each wait, so also when the modal loop comes back without an
                // item.
                if (r->idle)
                    r->idle(contexte, Pages()[sEtat.courant].entree, sEtat.table);
                int16_t item = kItemAucun;
                Point souris = {0, 0};
                EventRecord e;
                memset(&e, 0, sizeof e);
                BoucleDialogueModale(contexte, &item, &souris, &e);
                if (item <= 0)
                    continue;
                // Noted before any page change, so that lit is called for the page being left, not
                // the one arriving.
                const int16_t entree = Pages()[sEtat.courant].entree;
                if (item == 1) {
                    // lit with true reads and checks the page; a false answer keeps the dialog
                    // open. On Cancel it is called with false and its answer is ignored.
                    if (!r->lit || r->lit(contexte, entree, true)) {
                        ok = true;
                        break;
                    }
                    continue;
                }
                if (item == 2) {
                    if (r->lit)
                        r->lit(contexte, entree, false);
                    break;
                }
                if (item == kItemOngletPrecedent || item == kItemOngletSuivant || item == kItemBandeOnglets) {
                    int16_t cible;
                    // Pages go round: with 4 pages, previous from 0 gives 3 and next from 3 gives
                    // 0. With a single page the target is the current one, and nothing happens.
                    if (item == kItemOngletPrecedent)
                        cible = sEtat.courant == 0 ? (int16_t)(sEtat.nb - 1) : (int16_t)(sEtat.courant - 1);
                    else if (item == kItemOngletSuivant)
                        cible = sEtat.courant + 1 >= sEtat.nb ? 0 : (int16_t)(sEtat.courant + 1);
                    else
                        cible = r->controle ? (int16_t)(GetCtlValue(r->controle) - 1) : -1;
                    if (cible < 0 || cible == sEtat.courant)
                        continue;
                    // The page must accept its contents before it is left. On refusal, a click has
                    // already moved the control to the other tab, so its value is put back to the
                    // current page.
                    if (r->lit && !r->lit(contexte, entree, true)) {
                        if (r->controle)
                            SetCtlValue(r->controle, (int16_t)(sEtat.courant + 1));
                        continue;
                    }
                    ChargePageOnglet(r, cible);
                    continue;
                }
                if (item >= kPremierItemPageOnglet && r->item)
                    r->item(contexte, entree, item, souris);
            }
        }
        // Called while the dialog still exists, after OK or Cancel, and also when no page could be
        // built; not when the dialog itself failed to open.
        if (fin)
            fin(contexte);
        if (rectFenetre && pages)
            TeloGetWindowGlobalContent(dialogue, rectFenetre);
        // The page is remembered after Cancel as well as after OK.
        if (pageCourante && pages)
            *pageCourante = sEtat.courant;
        FermeDialogue(contexte);
    }
    // The table and the Runner go after FermeDialogue, which still needs the context held inside
    // the Runner.
    if (sEtat.table)
        DisposeHandleMem(sEtat.table);
    DisposePtrMem((Ptr)r);
    sEtat = englobant;
    sRunner = runnerEnglobant;
    return ok;
}

// The list runner -------------------------------------------------------------

namespace {

const int16_t kHauteurLigneOnglets = 16;
const int16_t kTaillePoliceListe = 9;
const uint8_t kFlecheHaut = 30, kFlecheBas = 31;

// The list's drawing procedure receives only a window and an item number, so it finds the page
// list through this pointer.
Runner *sRunnerListe;

void DessineListeOnglets(WindowRecord *fenetre, int16_t)
{
    if (sRunnerListe && sRunnerListe->liste)
        DessineListe((DialogPtr)fenetre, sRunnerListe->liste);
}

// Down arrow: next page; up arrow: previous.
Boolean FiltreFlechesOnglets(ContexteDialogue *, EventRecord *e, int16_t *item)
{
    // The arrows are taken whatever item has the focus, and they go round at both ends since they
    // become the previous and next items. Other keys pass on unchanged.
    if (e->what != keyDown && e->what != autoKey)
        return false;
    const uint8_t c = (uint8_t)(e->message & 0xFF);
    if (c == kFlecheBas || c == kFlecheHaut) {
        *item = c == kFlecheBas ? kItemOngletSuivant : kItemOngletPrecedent;
        return true;
    }
    return false;
}

// The page list: one row per page, the current one selected; the list's
// scroll position kept across pages.
void ConstruitListeOnglets(Runner *r)
{
    DialogPtr dialogue = r->contexte.dialogue;
    int16_t haut = 0;
    if (r->liste) {
        haut = (*r->liste)->visible.top;
        DisposeListe(&r->liste);
    }
    Rect item;
    GetRectItem(dialogue, kItemBandeOnglets, &item);
    // The height is cut to whole rows, so that no row shows in part: 200 pixels hold 12 rows of
    // 16, which gives 192.
    const int16_t hauteur = (int16_t)((item.bottom - item.top) / kHauteurLigneOnglets * kHauteurLigneOnglets);
    TailleItem(dialogue, kItemBandeOnglets, (int16_t)(item.right - item.left), hauteur);
    // Set before the list is made, because its drawing procedure relies on it.
    sRunnerListe = r;
    r->liste = CreeListeItem(dialogue, kItemBandeOnglets, (TeloDialogItemProc)DessineListeOnglets,
                             DessineCelluleOnglet, nullptr, nullptr, 0);
    if (!r->liste)
        return;
    // Rows follow the table's order, which DessineCelluleOnglet depends on: it takes the title and
    // the mark from the table by row number.
    for (int16_t i = 0; i < sEtat.nb; i++)
        AjouteCelluleFinUTF(r->liste, Pages()[i].titre);
    // Lists are made with drawing off; without this the rows never show.
    LDoDraw(true, r->liste);
    if (haut > 0)
        LScroll(0, haut, r->liste);
    SelectLigneAuto(r->liste, sEtat.courant);
}

// "Title: page" in the window's title bar.
void TitreFenetreOnglets(DialogPtr dialogue)
{
    char titre[256];
    GetWTitle(dialogue, titre);
    // Cutting at the first colon removes the page name set last time, so names replace one
    // another: "Options: A" becomes "Options", then "Options: B". A dialog title with a colon of
    // its own would lose what follows it.
    char *deuxPoints = strchr(titre, ':');
    if (deuxPoints)
        *deuxPoints = 0;
    char page[kTailleTitreOnglet * 3];
    snprintf(page, sizeof page, "%s", Pages()[sEtat.courant].titre);
    MacRomanVersUTF8(page, (int32_t)sizeof page);
    char complet[512];
    snprintf(complet, sizeof complet, "%s: %s", titre, page);
    SetWTitle(dialogue, complet);
}

// The list runner's counterpart of ChargePageOnglet: the same swap of items, but with a page list
// in place of the tab control, and the page's name in the window title.
void ChargePageListeOnglets(Runner *r, int16_t p)
{
    ContexteDialogue *contexte = &r->contexte;
    DialogPtr dialogue = contexte->dialogue;
    if (sEtat.courant >= 0)
        DisposeProcsItemsDialogue(contexte);
    sEtat.courant = p < sEtat.nb ? p : (int16_t)(sEtat.nb - 1);
    if (sEtat.courant < 0)
        sEtat.courant = 0;
    const PageOnglet page = Pages()[sEtat.courant];
    // The list lives on item 5, which goes with the items: its scroll
    // position is noted first.
    const int16_t haut = r->liste ? (*r->liste)->visible.top : 0;
    // Disposed of before ShortenDITL, while the item it lies on still exists.
    if (r->liste)
        DisposeListe(&r->liste);
    ShortenDITL(dialogue, CountDITL(dialogue));
    AppendDialogItemList(dialogue, page.idDitl, 2);
    AjusteTexteStatique(dialogue, page.idDitl);
    ChargePageAideDialogue(contexte, page.idDitl);
    contexte->idRessource = page.idDitl;
    SetDialogDefaultItem(dialogue, 1);
    SetDialogCancelItem(dialogue, 2);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    TextFont(GetPoliceStandard(false));
    TextSize(kTaillePoliceListe);
    TextFace(0);
    CarboniseSetStdThemeBackground();
    CarboniseEraseRect(&dialogue->port.portRect);
    _SetPort(avant);
    if (CountDITL(dialogue) >= kItemBandeOnglets) {
        ConstruitListeOnglets(r);
        if (r->liste && haut > 0) {
            // LScroll moves by a number of rows, not to a row. If row 5 was on top and the new
            // list shows row 2 on top, it scrolls by 3.
            LScroll(0, (int16_t)(haut - (*r->liste)->visible.top), r->liste);
            SelectLigneAuto(r->liste, sEtat.courant);
        }
    }
    const Boolean plusieurs = sEtat.nb > 1;
    if (CountDITL(dialogue) >= kItemOngletSuivant) {
        (plusieurs ? ShowDItem : HideDItem)(dialogue, kItemOngletPrecedent);
        (plusieurs ? ShowDItem : HideDItem)(dialogue, kItemOngletSuivant);
    }
    TitreFenetreOnglets(dialogue);
    ChargeAideOnglet(contexte, page.idDitl);
    if (r->init)
        r->init(contexte, page.entree, sEtat.table);
    DrawDialog(dialogue);
}

// Pages whose modified flag differs from the callback's answer are
// toggled; true when one changed.
bool MetAJourModifies(Runner *r)
{
    // Without the callback the marks keep the zero they got when the table was built.
    if (!r->modifie)
        return false;
    bool change = false;
    for (int16_t i = 0; i < sEtat.nb; i++) {
        // Reduced to 0 or 1, so that two different true values do not count as a change and redraw
        // the list for nothing. All the pages are asked, since a change on one may affect another.
        const uint8_t m = r->modifie(&r->contexte, Pages()[i].entree) ? 1 : 0;
        if (Pages()[i].modifie != m) {
            Pages()[i].modifie = m;
            change = true;
        }
    }
    return change;
}

// The help of the page under the mouse when it is over the page list.
void AideListeOnglets(Runner *r)
{
    if (!r->liste || !IsLigneAide())
        return;
    Point souris;
    GetMouse(&souris);
    Cell cellule = {0, 0};
    // Off the rows the help text is left as it is, so the help of the dialog's other items is not
    // wiped at each turn of the loop.
    if (!LigneSousPoint(r->liste, souris, &cellule) || cellule.v < 0 || cellule.v >= sEtat.nb)
        return;
    // Stays empty when the page has no help of its own, which clears the text of the row pointed
    // at before.
    char texte[kTailleTexteItem * 4] = "";
    Handle aide = GetResource(kTypeAidm, Pages()[cellule.v].idDitl);
    if (aide && GetHandleSize(aide) >= 2) {
        // The resource is a count word followed by entries, each an item number and a
        // zero-terminated text. Number 0 carries the help of the page as a whole. The first number
        // is at byte 2 and its text at byte 4.
        const uint8_t *o = (const uint8_t *)*aide;
        const Size taille = GetHandleSize(aide);
        const int16_t n = LitMot(o);
        Size p = 2;
        // The size is checked as well as the count: each entry needs its number and at least one
        // byte of text, and memchr looks no further than the end of the resource.
        for (int16_t i = 0; i < n && p + 2 < taille; i++) {
            const int16_t numero = LitMot(o + p);
            p += 2;
            const void *fin = memchr(o + p, 0, (size_t)(taille - p));
            if (!fin)
                break;
            const Size longueur = (const uint8_t *)fin - (o + p);
            if (numero == 0) {
                snprintf(texte, sizeof texte, "%.*s", (int)longueur, (const char *)(o + p));
                MacRomanVersUTF8(texte, (int32_t)sizeof texte);
                break;
            }
            // Steps over the text and its zero to the next entry's number.
            p += longueur + 1;
        }
    }
    SetTexteAideUTF8(texte);
}

} // namespace

namespace {

void DessineCelluleOngletDans(Boolean selectionne, Rect *rect, Cell cellule, ListHandle liste)
{
    // The ground is cleared first, so a row that has no page is left blank rather than showing old
    // pixels.
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    if (cellule.v < 0 || cellule.v >= sEtat.nb || !Pages())
        return;
    char texte[kTailleTitreOnglet * 3];
    snprintf(texte, sizeof texte, "%s", Pages()[cellule.v].titre);
    MacRomanVersUTF8(texte, (int32_t)sizeof texte);
    Rect r = *rect;
    r.left = (int16_t)(r.left + 4);
    // The mark is 6 pixels wide, from 6 to 12 past the row's left edge, and the title moves from 4
    // to 20 to clear it. The text colour is put back before the title is drawn.
    if (Pages()[cellule.v].modifie) {
        // A mark before the title of a page holding changes.
        const Rect marque = {(int16_t)(rect->top + 5), (int16_t)(rect->left + 6), (int16_t)(rect->top + 11),
                             (int16_t)(rect->left + 12)};
        const RGBColor couleur = {0xC000, 0x2000, 0x2000};
        RGBColor avant;
        GetForeColor(&avant);
        RGBForeColor(&couleur);
        PaintOval(&marque);
        RGBForeColor(&avant);
        r.left = (int16_t)(r.left + 16);
    }
    DessineTexteCellule(texte, &r);
}

} // namespace

void DessineCelluleOnglet(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                          ListHandle liste)
{
    // A highlight message redraws the row in full, as a draw message does. The list's other
    // messages need nothing here.
    if ((message != lDrawMsg && message != lHiliteMsg) || !rect || !liste)
        return;
    // A selection drawn outside the list's update would leave its colour as
    // the port's ground, and the dialog's next erase would paint with it.
    RGBColor fond, encre;
    GetBackColor(&fond);
    GetForeColor(&encre);
    DessineCelluleOngletDans(selectionne, rect, cellule, liste);
    RGBBackColor(&fond);
    RGBForeColor(&encre);
}

// Runs a dialog whose pages are chosen from a list. It keeps the page rules of
// ExecuteDialogueOnglets and adds the marks of modified pages, the help of the page under the
// mouse and the up and down arrows. It has no key callback, and Return and Escape stay with the
// modal loop.
Boolean ExecuteDialogueListeOnglets(int16_t idDialogue, int16_t idTong, int16_t modePosition, int16_t *pageCourante,
                                    InitPageOngletProc init, LitPageOngletProc lit, ItemPageOngletProc itemProc,
                                    IdlePageOngletProc idle, FiltrePageOngletProc filtre,
                                    ModifiePageOngletProc modifie, FinDialogueOngletsProc fin, Rect *rectFenetre)
{
    const EtatOnglets englobant = sEtat;
    Runner *const runnerEnglobant = sRunnerListe;
    sEtat = EtatOnglets();
    Runner *r = (Runner *)NewPtrMemClear(sizeof(Runner), kTagTable);
    if (!r) {
        sEtat = englobant;
        return false;
    }
    r->init = init;
    r->lit = lit;
    r->item = itemProc;
    r->idle = idle;
    r->modifie = modifie;
    ContexteDialogue *contexte = &r->contexte;
    DialogPtr dialogue = OuvreDialogue(idDialogue, modePosition, true, false, true, contexte);
    Boolean ok = false;
    bool pages = false;
    if (dialogue) {
        SetDialogCancelItem(dialogue, 2);
        contexte->filtre = FiltreFlechesOnglets;
        int16_t debut = PageOngletDemandee(idTong);
        const bool demandee = debut >= 1;
        if (!demandee)
            debut = -1;
        pages = ConstruitTable(contexte, idTong, filtre, &debut);
        if (!demandee)
            debut = pageCourante ? *pageCourante : 0;
        if (pages) {
            RestaurePlace(dialogue, rectFenetre);
            ChargePageListeOnglets(r, debut < 0 ? 0 : debut);
            if (rectFenetre) {
                RestaurePlace(dialogue, rectFenetre);
                TeloGetWindowGlobalContent(dialogue, rectFenetre);
            }
            _ShowWindow(dialogue);
            // Starts true so that pages already modified are marked before the first wait.
            bool apresItem = true;
            for (;;) {
                // The modified callback is asked after an item was handled, not at each idle turn,
                // and the list is redrawn only when a mark changed.
                if (apresItem && MetAJourModifies(r) && r->liste) {
                    sRunnerListe = r;
                    DessineListe(dialogue, r->liste);
                }
                apresItem = false;
                sRunnerListe = r;
                if (r->idle)
                    r->idle(contexte, Pages()[sEtat.courant].entree, sEtat.table);
                AideListeOnglets(r);
                int16_t item = kItemAucun;
                Point souris = {0, 0};
                EventRecord e;
                memset(&e, 0, sizeof e);
                BoucleDialogueModale(contexte, &item, &souris, &e);
                if (item <= 0)
                    continue;
                apresItem = true;
                const int16_t entree = Pages()[sEtat.courant].entree;
                if (item == 1) {
                    if (!r->lit || r->lit(contexte, entree, true)) {
                        ok = true;
                        break;
                    }
                    continue;
                }
                if (item == 2) {
                    if (r->lit)
                        r->lit(contexte, entree, false);
                    break;
                }
                if (item == kItemOngletPrecedent || item == kItemOngletSuivant || item == kItemBandeOnglets) {
                    int16_t cible = -1;
                    if (item == kItemOngletPrecedent)
                        cible = sEtat.courant == 0 ? (int16_t)(sEtat.nb - 1) : (int16_t)(sEtat.courant - 1);
                    else if (item == kItemOngletSuivant)
                        cible = sEtat.courant + 1 >= sEtat.nb ? 0 : (int16_t)(sEtat.courant + 1);
                    else if (r->liste) {
                        ClicListe(r->liste, kItemBandeOnglets, false, souris);
                        cible = GetLigneSelectionnee(r->liste);
                    }
                    // A click below the last row can leave no row selected, so the current page's
                    // row is selected again whenever the page does not change.
                    if (cible < 0 || cible >= sEtat.nb || cible == sEtat.courant) {
                        if (r->liste)
                            SelectLigne(r->liste, sEtat.courant);
                        continue;
                    }
                    // The click has already moved the selection; when the page refuses to be left,
                    // the selection returns to it.
                    if (r->lit && !r->lit(contexte, entree, true)) {
                        if (r->liste)
                            SelectLigne(r->liste, sEtat.courant);
                        continue;
                    }
                    ChargePageListeOnglets(r, cible);
                    continue;
                }
                if (item >= kPremierItemPageOnglet && r->item) {
                    r->item(contexte, entree, item, souris);
                    // The page is read at once after each of its items, so that the modified
                    // callback at the top of the loop judges the new values. A refusal does not
                    // matter here, since no page is being left.
                    if (r->lit && r->modifie)
                        r->lit(contexte, entree, true);
                }
            }
        }
        // The list goes before fin and before the dialog closes, as it lies on one of the dialog's
        // items.
        if (r->liste)
            DisposeListe(&r->liste);
        if (fin)
            fin(contexte);
        if (rectFenetre && pages)
            TeloGetWindowGlobalContent(dialogue, rectFenetre);
        if (pageCourante && pages)
            *pageCourante = sEtat.courant;
        FermeDialogue(contexte);
    }
    if (sEtat.table)
        DisposeHandleMem(sEtat.table);
    DisposePtrMem((Ptr)r);
    sEtat = englobant;
    sRunnerListe = runnerEnglobant;
    return ok;
}
