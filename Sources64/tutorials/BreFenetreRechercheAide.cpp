// The documentation search window (see the header). The search record
// (BreRechercheAide) holds the options, the query and the results; this
// module holds the dialog's context and schedules the search: a change
// sets needSearch, the next idle turn empties the results and sets the
// start 30 ticks on, and from then on each idle turn runs one slice.
#include "BreFenetreRechercheAide.h"

#include "BreAide.h"
#include "BreCommandes.h"
#include "BreDialogue.h"
#include "BreEvenements.h"
#include "BreFenetreVideo.h"
#include "BreFiles.h"
#include "BreIndexAide.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BreLangue.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreMenus.h"
#include "BrePalettes.h"
#include "BreRechercheAide.h"
#include "BreUserPanes.h"
#include "CompatAccessors.h"
#include "ColorManager.h"
#include "DialoguesOnglets.h"
#include "EcransFenetres.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTELayout.h"
#include "Memory.h"
#include "Menus.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "SIMAGES.h"
#include "Shapes.h"
#include "TimeManager.h"
#include "WindowProc.h"
#include "WindowTracking.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

const int16_t kHauteurCelluleAide = 16;
const int16_t kLargeurAscenseurAide = 16;
const int16_t kIconeDialogueAide = 861;
const int16_t kIconeMenuAide = 862;
const int16_t kIconeTutorielAide = 863;
const int16_t kIconeRaccourciAide = 864;
const int16_t kIconeSonAide = 1847;
// Negative numbers mark results that are not menu commands. CommandeActive and CommandeOfferte
// refuse anything at or below 0, so such a row gets its icon in DessineCelluleResultatAide but
// never enables Show Me.
const int32_t kLocalisationTutoriel = -9999;
const int32_t kLocalisationRaccourci = -9998;
const int32_t kLocalisationSon = -9997;
// Classic colours.
const int32_t kCouleurRouge = 205;
const int32_t kCouleurNoire = 33;
const int32_t kCouleurBlanche = 30;
// AnimeCercleItem draws 45 arcs (0 to 352 degrees by 8) with one tick after each, then holds the
// ring 100 ticks: about 145 ticks in all.
const int16_t kTickAnneau = 1;
const int16_t kAttenteAnneau = 100;
const char kExtensionTutoriel[] = "zet";
const char kAucunResultat[] = "----";

ContexteDialogue sContexte;
ProcTicksRechercheAide sHorloge = nullptr;
// The item the one-shot opening hook rings.
int16_t sItemAnneau = 0;

// The record belongs to the search module, and this is a reference into it: what is written here
// is seen at once by the search and the drawing procedures.
EtatRechercheAide &E() { return *GetEtatRechercheAide(); }

// The idle timing reads this clock, so a replacement set through FixeHorlogeRechercheAide governs
// both the start delay and the slices. The ring animation waits with Delay and does not follow it.
uint32_t Ticks() { return sHorloge ? sHorloge() : TickCount(); }

// Null while the window is closed, even if a dialogue pointer is still recorded. The public
// routines test this first, which makes them do nothing when there is no window.
DialogPtr D() { return E().ouvert ? E().dialogue : nullptr; }

// Makes the dialog's port current for a scope and puts the former port back on every way out,
// early returns included. With a null dialog it saves and restores without switching. It covers
// the port alone: pen and colours changed inside must be reset by hand.
struct PortDialogue {
    GrafPtr ancien = nullptr;
    explicit PortDialogue(DialogPtr d)
    {
        GetPort(&ancien);
        if (d)
            _SetPort(GetDialogPort(d));
    }
    ~PortDialogue() { _SetPort(ancien); }
};

// `option` is a bit mask, not an index. The cast is there because ~ works on an int, and the
// result has to come back to the eight bits of the options field.
void OptionDepuis(uint8_t option, Boolean valeur)
{
    if (valeur)
        E().options |= option;
    else
        E().options &= (uint8_t)~option;
}

Boolean Option(uint8_t option) { return (E().options & option) != 0; }

// Looks forward from cell (0,0), so with several rows selected the topmost wins. -1 stands for
// both no list and no selection, the same value that derniereSelection is reset to.
int16_t LigneSelectionnee()
{
    Cell c = {0, 0};
    if (E().liste && LGetSelect(1, &c, E().liste))
        return c.v;
    return -1;
}

// Releases the previews, the rows and the read buffer, and rewinds the
// reader.
void VideRecherche()
{
    VideResultatsRechercheAide();
    RecommenceLectureIndexAide();
}

// Passes the keywords found between the block marks to LitCleRechercheCfg, which reads the value
// that follows. A missing key leaves its option or rectangle as it was.
void LitRechercheCfg()
{
    LitBlocsFichierPrefs(kFichierRechercheCfg, "Debut", "Fin",
                         [](const char *mot, void *) -> Boolean {
                             LitCleRechercheCfg(mot);
                             return true;
                         },
                         nullptr);
}

// Writes through the safe-writing helper: the outcome of the whole block goes to
// TermineEcritureSure, which ends the write. Without a settings folder, or if the file cannot be
// opened, nothing is saved and the caller is not told.
void EcritRechercheCfg()
{
    const char *reglages = GetDossierReglages();
    if (!reglages)
        return;
    char chemin[4096];
    // Adds a slash only when the folder name is not empty and does not already end with one:
    // "Prefs" and "Prefs/" give the same path.
    snprintf(chemin, sizeof chemin, "%s%s%s", reglages,
             reglages[0] && reglages[strlen(reglages) - 1] != '/' ? "/" : "", kFichierRechercheCfg);
    EcritureSure sure;
    FILE *f = OuvreEcritureSure(&sure, chemin);
    if (!f)
        return;
    // The WriteCfg calls take no file argument; they write to the current one. The former file is
    // put back below before this one is finished, so that no later write goes to a closed stream.
    FILE *avant = SetCfgFile(f);
    // The && chain stops at the first failed write and leaves `ok` false. The key names must match
    // those compared in LitCleRechercheCfg, or the setting is lost at the next opening.
    Boolean ok = WriteCfgBlockStart("Debut") && WriteCfgRect("Aire", &E().aire) &&
                 WriteCfgShort("unResultatParPage", Option(kOptionUnResultatParPage)) &&
                 WriteCfgShort("rechercheEt", Option(kOptionRechercheEt)) &&
                 WriteCfgShort("rechercheMotEntiers", Option(kOptionMotsEntiers)) &&
                 WriteCfgShort("dansDocumentation", Option(kOptionDansDocumentation)) && WriteCfgBlockEnd("Fin");
    SetCfgFile(avant);
    // A failed write is not reported: the window closes all the same.
    TermineEcritureSure(&sure, ok);
}

// Two pairs of radio buttons each show one option bit, one button taking the bit and the other its
// opposite. One result per page has a meaning for the manual alone, so its box is hidden for an
// interface search.
void FixeControles(DialogPtr d)
{
    SetValeurItem(d, kItemUnParPageAide, Option(kOptionUnResultatParPage));
    SetValeurItem(d, kItemTousMotsAide, Option(kOptionRechercheEt));
    SetValeurItem(d, kItemUnMotAide, !Option(kOptionRechercheEt));
    SetValeurItem(d, kItemMotsEntiersAide, Option(kOptionMotsEntiers));
    SetValeurItem(d, kItemDansManuelAide, Option(kOptionDansDocumentation));
    SetValeurItem(d, kItemDansInterfaceAide, !Option(kOptionDansDocumentation));
    MontreItem(d, kItemUnParPageAide, Option(kOptionDansDocumentation));
}

// Switches between the manual's index and the interface's. The results and the reader are reset
// first, since they refer to the old index; then its file is disposed, the new index is built, and
// the query is scheduled again on it. ConstruitIndexAide takes the opposite flag: true asks for
// the interface index.
void ChangeIndex(DialogPtr d, Boolean documentation)
{
    SetValeurItem(d, kItemDansManuelAide, documentation);
    SetValeurItem(d, kItemDansInterfaceAide, !documentation);
    VideRecherche();
    if (GetFichierIndexAide() > 0)
        TempDispose(GetFichierIndexAide());
    // Zero means no index file. Clearing the number right after the disposal keeps Ferme or a
    // second switch from disposing it twice.
    FixeFichierIndexAide(0);
    OptionDepuis(kOptionDansDocumentation, documentation);
    MontreItem(d, kItemUnParPageAide, documentation);
    E().tailleIndex = ConstruitIndexAide(!documentation);
    // The bar counts bytes of the index read, so its maximum has to follow the size of the new
    // index.
    SetMaxProgression(d, kItemProgressionAide, E().tailleIndex);
    E().besoinRecherche = 1;
}

// The location record of an interface result: menu command, dialog or tab
// name, dialog id, item, tab item list, tab item.
struct Localisation {
    int32_t commande = 0;
    // The "%255s" in LitLocalisation can store 255 characters and a terminator, so
    // kLongueurChampRecherche must not go below 255 unless that format changes too.
    char nom[kLongueurChampRecherche + 1] = "";
    int32_t dialogue = 0, item = 0, liste = 0, itemOnglet = 0;
    // What sscanf returned: the number of fields converted, 0 when the text does not start with a
    // number, negative when it is empty. Fields not reached keep their zero defaults.
    int lus = 0;
};

// Spaces in the name are stored as underscores because %s stops at white space. "65538 Page_Setup
// 200 5" gives command 65538, name "Page Setup", dialog 200, item 5, and lus = 4, with liste and
// itemOnglet left at 0.
Localisation LitLocalisation(const char *texte)
{
    Localisation l;
    l.lus = sscanf(texte, "%d %255s %d %d %d %d", &l.commande, l.nom, &l.dialogue, &l.item, &l.liste,
                   &l.itemOnglet);
    for (char *p = l.nom; *p; p++)
        if (*p == '_')
            *p = ' ';
    return l;
}

Boolean CommandeActive(int32_t commande)
{
    if (commande <= 0)
        return 0;
    // A command packs the menu id in its high 16 bits and the item in the low 16: 65538 is
    // 0x00010002, menu 1, item 2. A menu that is not found counts as inactive.
    MenuHandle menu = GetMHandle((int16_t)(commande >> 16));
    return menu && CarboniseIsItemEnable(menu, (int16_t)(commande & 0xFFFF));
}

// The score window nearest the front, behind the search window.
WindowPtr ScoreDerriere()
{
    for (WindowPeek w = WindowList; w; w = w->nextWindow)
        if (w->visible && EstFenetreDocumentScore((WindowPtr)w))
            return (WindowPtr)w;
    return nullptr;
}

// The menus follow the front window: with the search window in front the
// score's commands are off, though Show Me brings the score forward first.
Boolean CommandeOfferte(int32_t commande)
{
    if (commande <= 0 || !GetMHandle((int16_t)(commande >> 16)))
        return 0;
    return CommandeActive(commande) || (IsFenetreRechercheAide(GetFrontNonPaletteWindow()) && ScoreDerriere());
}

// The opening hook receives the dialog and nothing else, so the item to ring travels through
// sItemAnneau, set just before the hook is installed.
void AnneauCrochet(DialogPtr dialogue) { AnimeCercleItem(dialogue, sItemAnneau); }


// Takes the window down in dependency order: its position is read while it still exists and saved,
// the results and index are released, then the progress bar and list, and last the dialog that
// holds them. The flags are cleared at the end, after which D() answers null. Callers must have
// checked that the window is open.
void Ferme()
{
    DialogPtr d = E().dialogue;
    Rect contenu = GetDialogWindow(d)->port.portRect;
    {
        // LocalToGlobal works in the current port, hence the switch. A Rect stores top, left,
        // bottom, right, so the addresses of top and bottom can each be taken as a Point,
        // converting both corners.
        PortDialogue port(d);
        LocalToGlobal((Point *)&contenu.top);
        LocalToGlobal((Point *)&contenu.bottom);
    }
    E().aire = contenu;
    EcritRechercheCfg();
    VideRecherche();
    if (GetFichierIndexAide() > 0)
        TempDispose(GetFichierIndexAide());
    FixeFichierIndexAide(0);
    DisposeBarreProgression(d, kItemProgressionAide);
    if (E().liste)
        DisposeListe(&E().liste);
    E().liste = nullptr;
    FermeDialogue(&sContexte);
    E().dialogue = nullptr;
    E().ouvert = 0;
    E().enRecherche = E().besoinRecherche = 0;
}

} // namespace

// A null clock brings back TickCount.
void FixeHorlogeRechercheAide(ProcTicksRechercheAide horloge) { sHorloge = horloge; }

void LitCleRechercheCfg(const char *cle)
{
    if (strcmp(cle, "Aire") == 0)
        ReadCfgRect(&E().aire);
    else if (strcmp(cle, "unResultatParPage") == 0)
        OptionDepuis(kOptionUnResultatParPage, ReadCfgShort() != 0);
    else if (strcmp(cle, "rechercheEt") == 0)
        OptionDepuis(kOptionRechercheEt, ReadCfgShort() != 0);
    else if (strcmp(cle, "rechercheMotEntiers") == 0)
        OptionDepuis(kOptionMotsEntiers, ReadCfgShort() != 0);
    else if (strcmp(cle, "dansDocumentation") == 0)
        OptionDepuis(kOptionDansDocumentation, ReadCfgShort() != 0);
}

// Opens the window, or brings it forward if it is already open, in which case the query and
// results are kept. If the dialog cannot be made, the state stays closed and the former port is
// restored.
void OuvreFenetreRechercheAide(WindowPtr devant)
{
    if (E().ouvert) {
        SelectFenetreEtPalettes(GetDialogWindow(E().dialogue));
        DrawDialog(E().dialogue);
        return;
    }
    GrafPtr ancien;
    GetPort(&ancien);
    DialogPtr d = OuvreDialogOnFrontWindow(devant, kDialogueRechercheAide, 0, false, false, false, &sContexte);
    if (!d) {
        _SetPort(ancien);
        return;
    }
    CarboniseChangeDialogControlSizeKind(d, kDialogueRechercheAide, 1, 1, 1);
    E().dialogue = d;
    E().requete[0] = 0;
    E().besoinRecherche = E().enRecherche = 0;
    // 0xFFFF as an int16_t is -1, what LigneSelectionnee returns for no selection, so the first
    // idle turn does not see a change.
    E().derniereSelection = (int16_t)0xFFFF;
    // Must be set before the layout and button routines called below: they go through D(), which
    // is null until then.
    E().ouvert = 1;
    E().liste = CreeListeItem(d, kItemListeResultatsAide, RedessineListeRechercheAide, DessineCelluleResultatAide,
                              nullptr, nullptr, 0);
    if (E().liste) {
        // List drawing stays off while the columns are added and the index is built, and is turned
        // on again before the window is shown.
        LDoDraw(0, E().liste);
        LAddColumn(kColonnesResultatAide - 1, 1, E().liste);
    }
    DefAfficheItem(d, kItemApercuAide, (ControlUserItemProcPtr)DessineApercuAide);
    InstalleUserPane(d, kItemCadreOptionsAide);
    SetTexteItem(d, kItemRequeteAide, E().requete);
    SetTexteItem(d, kItemNombreResultatsAide, kAucunResultat);
    // The settings come before the controls and the index because both depend on the options just
    // read; the saved rectangle is used further down.
    LitRechercheCfg();
    FixeControles(d);
    E().tailleIndex = ConstruitIndexAide(!Option(kOptionDansDocumentation));
    if (E().liste)
        LDoDraw(1, E().liste);
    _SetPort(ancien);
    // The saved place is used only if there is one and it passes the screen test, for instance
    // after a change of display. Otherwise the dialog keeps the place and size it was created
    // with.
    if (!EmptyRect(&E().aire) && RectDansEcran(&E().aire)) {
        _MoveWindow(GetDialogWindow(d), E().aire.left, E().aire.top, false);
        SizeWindow(GetDialogWindow(d), (int16_t)(E().aire.right - E().aire.left),
                   (int16_t)(E().aire.bottom - E().aire.top), false);
    }
    PlaceItemsRechercheAide();
    _ShowWindow(GetDialogWindow(d));
    SelectFenetreEtPalettes(GetDialogWindow(d));
    DrawDialog(d);
    TeloSetDeferredShow(GetDialogWindow(d), false);
    SelectTexteItem(d, kItemRequeteAide);
    MetAJourMenus();
    MetAJourBoutonsRechercheAide();
}

void FermeFenetreRechercheAide(void)
{
    if (!E().ouvert || !E().dialogue)
        return;
    Ferme();
    MetAJourMenus();
}

// Rebuilds the window by closing and reopening it. Ferme saves the position and options and the
// opening reads them back, but the opening empties the query, so the text is kept in a local copy
// and put back. Setting besoinRecherche then runs the search again, as the results went with the
// old window.
void RafraichitFenetreRechercheAide(void)
{
    DialogPtr d = D();
    if (!d)
        return;
    char texte[kTailleTexteItem];
    GetTexteItem(d, kItemRequeteAide, texte);
    Ferme();
    OuvreFenetreRechercheAide(GetFrontNonPaletteWindow());
    if ((d = D()) == nullptr)
        return;
    SetTexteItem(d, kItemRequeteAide, texte);
    snprintf(E().requete, sizeof E().requete, "%s", texte);
    E().besoinRecherche = 1;
}

void RedessineFenetreRechercheAide(void)
{
    if (DialogPtr d = D()) {
        PortDialogue port(d);
        DrawDialog(d);
    }
}

// Lays the items out again from the window's current size; the opening and each resize go through
// here. Needs the window to be marked open.
void PlaceItemsRechercheAide(void)
{
    DialogPtr d = D();
    if (!d)
        return;
    PortDialogue port(d);
    const Rect page = GetDialogWindow(d)->port.portRect;
    const int16_t w = (int16_t)(page.right - page.left), h = (int16_t)(page.bottom - page.top);
    Rect r;
    GetRectItem(d, kItemRequeteAide, &r);
    r.right = (int16_t)(w - 4);
    SetRectItem(d, kItemRequeteAide, &r);
    GetRectItem(d, kItemListeResultatsAide, &r);
    r.left = 4;
    r.right = (int16_t)(w - 4);
    // The list and the preview share the height left above the buttons. With h = 400 and the
    // list's top at 100, the list ends at 100 + (400 - 70 - 100) / 2 = 215, the bar takes 217 to
    // 233, the preview 235 to 350, and the buttons start at 372.
    r.bottom = (int16_t)(r.top + (h - 70 - r.top) / 2);
    SetRectItem(d, kItemListeResultatsAide, &r);
    if (E().liste) {
        Rect vue = r;
        // The scroll bar sits inside the item's rectangle, so the view and its single visible
        // column are 16 pixels narrower than the item.
        vue.right = (int16_t)(vue.right - kLargeurAscenseurAide);
        SetListViewBounds(E().liste, &vue);
        LCellSize(Point{kHauteurCelluleAide, (int16_t)(vue.right - vue.left)}, E().liste);
    }
    const int16_t basListe = r.bottom;
    r = Rect{(int16_t)(basListe + 2), 4, (int16_t)(basListe + 18), (int16_t)(w - 4)};
    SetRectItem(d, kItemProgressionAide, &r);
    // The bar is made anew for its new rectangle, so its maximum and value are given again; a
    // resize during a search thus keeps the progress shown.
    DisposeBarreProgression(d, kItemProgressionAide);
    CreeBarreProgression(d, kItemProgressionAide);
    SetMaxProgression(d, kItemProgressionAide, E().tailleIndex);
    SetValeurProgression(d, kItemProgressionAide, GetOctetsLusIndexAide());
    r = Rect{(int16_t)(basListe + 20), 4, (int16_t)(h - 50), (int16_t)(w - 4)};
    SetRectItem(d, kItemApercuAide, &r);
    DeplaceItem(d, kItemOuvrePageAide, (int16_t)(w / 2 + 65), (int16_t)(h - 28));
    DeplaceItem(d, kItemMontreElementAide, (int16_t)(w / 2 - 45), (int16_t)(h - 28));
    DeplaceItem(d, kItemFermeRechercheAide, (int16_t)(w / 2 - 155), (int16_t)(h - 28));
    SetThemeWindowBackground(GetDialogWindow(d), kThemeBrushDialogBackgroundActive, false);
    EraseRect(&page);
    DrawDialog(d);
}

void AgranditFenetreRechercheAide(void)
{
    DialogPtr d = D();
    if (!d)
        return;
    Rect ecran;
    GetRectEcranPrincipal(&ecran);
    // For GrowWindow this is not an area but limits: top and left are the smallest height and
    // width, bottom and right the largest.
    Rect limites = {kTailleMinRechercheAide, kTailleMinRechercheAide, ecran.bottom, ecran.right};
    Point ou;
    {
        PortDialogue port(d);
        // GetMouse answers in the current port's coordinates while GrowWindow expects global ones,
        // hence the port switch and the conversion.
        GetMouse(&ou);
        LocalToGlobal(&ou);
    }
    const int32_t taille = GrowWindow(GetDialogWindow(d), ou, &limites);
    if (taille) {
        // GrowWindow packs the new height in the high word and the width in the low one, and
        // returns 0 for no change: 0x012C0190 is 400 wide and 300 high.
        SizeWindow(GetDialogWindow(d), (int16_t)(taille & 0xFFFF), (int16_t)(taille >> 16), true);
        PlaceItemsRechercheAide();
    }
}

// Open Page needs a page in column 1, Show Me a location in column 3 whose command can be offered.
// The state matters beyond the display: Return and a click in the list read Show Me's active state
// to choose between showing the element and opening the page.
void MetAJourBoutonsRechercheAide(void)
{
    DialogPtr d = D();
    if (!d)
        return;
    const int16_t l = LigneSelectionnee();
    const Boolean page = l >= 0 && GetCelluleResultatAide(l, 1)[0] != 0;
    Boolean element = 0;
    if (l >= 0 && GetCelluleResultatAide(l, 3)[0] != 0)
        element = CommandeOfferte(LitLocalisation(GetCelluleResultatAide(l, 3)).commande);
    ActiveItem(d, kItemOuvrePageAide, page ? 2 : 0);
    ActiveItem(d, kItemMontreElementAide, element ? 2 : 0);
}

// One turn of the search's state machine. besoinRecherche asks for a restart and is consumed at
// once; enRecherche stays set from then until the reader reports the end. The window remains
// usable because a turn does no more than one time slice.
void IdleRechercheAide(void)
{
    DialogPtr d = D();
    if (!d)
        return;
    // Done before derniereSelection is updated at the end of the turn; once it is updated, the
    // change can no longer be seen. During a search the buttons are refreshed at every turn.
    if (E().enRecherche || LigneSelectionnee() != E().derniereSelection)
        MetAJourBoutonsRechercheAide();
    PortDialogue port(d);
    if (E().besoinRecherche) {
        E().enRecherche = 1;
        VideRecherche();
        E().derniereSelection = (int16_t)0xFFFF;
        E().besoinRecherche = 0;
        InvalideItem(d, kItemApercuAide);
        // A new change moves the start again, so fast typing does not launch a search per key.
        // With the delay of 30 ticks, a change handled at tick 1000 gives 1030, and as the test
        // below is strict the first slice runs from 1031.
        E().tickDebut = Ticks() + kDelaiRechercheAide;
        SetTexteItem(d, kItemNombreResultatsAide, "0");
        InvalideItem(d, kItemListeResultatsAide);
    }
    // Queries of one or two characters do not run: enRecherche stays set with the results empty
    // until the user types more.
    if (E().enRecherche && Ticks() > E().tickDebut && strlen(E().requete) > 2) {
        const Boolean devant = GetFrontNonPaletteWindow() == GetDialogWindow(d);
        const uint32_t fin = Ticks() + (devant ? kTrancheDevantAide : kTrancheDerriereAide);
        // At least one step is made per turn even if the slice is already spent, so the search
        // always advances. The slice length depends on whether the window is in front.
        do {
            if (!RechercheDocumentation(d, E().liste)) {
                E().enRecherche = 0;
                E().page[0] = 0;
                MetAJourBoutonsRechercheAide();
                break;
            }
        } while (Ticks() < fin);
        SetValeurProgression(d, kItemProgressionAide, GetOctetsLusIndexAide());
    }
    // Read again after the slice: emptying the results or adding rows may have changed the
    // selection, and the preview must follow it.
    const int16_t l = LigneSelectionnee();
    if (l != E().derniereSelection) {
        E().derniereSelection = l;
        InvalideItem(d, kItemApercuAide);
    }
    AideSurvolDialogue(&sContexte);
}

// Returns 1 when the key was used here and 0 when the caller should handle it. Keys that can edit
// the query, including paste and cut, all reach the comparison at the end, which decides whether
// to search again.
Boolean ToucheRechercheAide(const EventRecord *event)
{
    DialogPtr d = D();
    if (!d || !event)
        return 0;
    const uint8_t c = (uint8_t)(event->message & 0xFF);
    // Tested before the modifiers, so code 16 goes back to the caller even with the command key
    // down.
    if (c == 16)
        return 0;
    if (event->modifiers & cmdKey) {
        // Brings a lowercase letter to its capital, 'v' (118) to 'V' (86), so that Caps Lock or
        // Shift makes no difference. Command keys other than V, X and C go back to the caller.
        const int lettre = c >= 'a' && c <= 'z' ? c - 32 : c;
        if (lettre == 'V')
            DlgPaste(d);
        else if (lettre == 'X')
            DlgCut(d);
        else if (lettre == 'C')
            DlgCopy(d);
        else
            return 0;
    } else if (c == 13 || c == 10 || c == 3) {
        if (!EstItemActif(d, kItemMontreElementAide))
            OuvreResultatAide();
        else
            MontreResultatAide();
        return 1;
    } else {
        // The event received is const, while FlecheListe and DialogSelect take a pointer they may
        // write through.
        EventRecord copie = *event;
        // The arrows move in the results; every other key goes to the
        // query field, which keeps the focus while the user types.
        if (E().liste && FlecheListe(E().liste, &copie))
            return 1;
        DialogPtr quel = nullptr;
        int16_t item = 0;
        PortDialogue port(d);
        DialogSelect(&copie, &quel, &item);
        // The event went to another dialog, or to none: the query cannot have changed, so the
        // comparison is skipped.
        if (quel != d)
            return 1;
    }
    char texte[kTailleTexteItem];
    GetTexteItem(d, kItemRequeteAide, texte);
    if (strcasecmp(texte, E().requete) != 0) {
        snprintf(E().requete, sizeof E().requete, "%s", texte);
        E().besoinRecherche = 1;
    } else if (strcmp(texte, E().requete) != 0) {
        // A change of case alone searches the same words again: keep it.
        snprintf(E().requete, sizeof E().requete, "%s", texte);
    }
    return 1;
}

void ClicRechercheAide(int16_t item, Point global)
{
    DialogPtr d = D();
    if (!d)
        return;
    PortDialogue port(d);
    Point local = global;
    GlobalToLocal(&local);
    switch (item) {
    case kItemOuvrePageAide:
    case kItemApercuAide: OuvreResultatAide(); break;
    case kItemMontreElementAide: MontreResultatAide(); break;
    case kItemFermeRechercheAide: FermeFenetreRechercheAide(); break;
    case kItemTousMotsAide:
    case kItemUnMotAide:
        // One option bit stands for the pair, so it is read back from the all-words button once
        // the group is set.
        SetGroupeRadio(d, kItemTousMotsAide, kItemUnMotAide, item);
        OptionDepuis(kOptionRechercheEt, GetValeurItem(d, kItemTousMotsAide) != 0);
        E().besoinRecherche = 1;
        break;
    case kItemMotsEntiersAide:
        OptionDepuis(kOptionMotsEntiers, !Option(kOptionMotsEntiers));
        SetValeurItem(d, kItemMotsEntiersAide, Option(kOptionMotsEntiers));
        E().besoinRecherche = 1;
        break;
    case kItemUnParPageAide:
        InverseCaseItem(d, kItemUnParPageAide);
        OptionDepuis(kOptionUnResultatParPage, GetValeurItem(d, kItemUnParPageAide) != 0);
        E().besoinRecherche = 1;
        break;
    case kItemListeResultatsAide:
        if (E().liste && ClicListe(E().liste, kItemListeResultatsAide, false, local)) {
            // The click may have changed the selection, and the choice below depends on Show Me's
            // state, so the buttons must be updated first.
            MetAJourBoutonsRechercheAide();
            if (!EstItemActif(d, kItemMontreElementAide))
                OuvreResultatAide();
            else
                MontreResultatAide();
        }
        break;
    case kItemDansManuelAide:
        // A click on the button already chosen does nothing; it would otherwise rebuild the index
        // and throw away the results.
        if (!Option(kOptionDansDocumentation))
            ChangeIndex(d, 1);
        break;
    case kItemDansInterfaceAide:
        if (Option(kOptionDansDocumentation))
            ChangeIndex(d, 0);
        break;
    default: break;
    }
}

Boolean IsFenetreRechercheAideOuverte(void) { return E().ouvert; }

Boolean IsFenetreRechercheAide(WindowPtr fenetre)
{
    return fenetre && D() && fenetre == GetDialogWindow(E().dialogue);
}

DialogPtr GetDialogueRechercheAide(void) { return D(); }

// Opens the selected row's page: column 1 holds the page and column 2 an optional anchor. Does
// nothing without a selection or a page.
void OuvreResultatAide(void)
{
    const int16_t l = LigneSelectionnee();
    if (l < 0)
        return;
    const char *page = GetCelluleResultatAide(l, 1);
    if (!page[0])
        return;
    // The extension is what follows the last dot, compared without regard to case, so "intro.ZET"
    // goes to the video player and not to the help pages.
    const char *point = strrchr(page, '.');
    if (point && strcasecmp(point + 1, kExtensionTutoriel) == 0) {
        OuvreTutorielVideo(page);
        return;
    }
    // Room for two full fields, the '#' between them and the terminator. Page "notes.html" with
    // anchor "rests" gives "notes.html#rests".
    char cible[2 * kLongueurChampRecherche + 2];
    const char *ancre = GetCelluleResultatAide(l, 2);
    if (ancre[0])
        snprintf(cible, sizeof cible, "%s#%s", page, ancre);
    else
        snprintf(cible, sizeof cible, "%s", page);
    PushPath("OuvreResultatAide");
    OuvrePageAide(cible);
    PopPath("OuvreResultatAide");
}

// Runs the command behind an interface result and rings the item it names. The order matters: the
// command must be active, and the tab request and opening hook in place, before GestionnaireMenu
// opens the dialog.
void MontreResultatAide(void)
{
    const int16_t l = LigneSelectionnee();
    if (l < 0)
        return;
    const Localisation loc = LitLocalisation(GetCelluleResultatAide(l, 3));
    if (loc.lus < 1 || !CommandeOfferte(loc.commande))
        return;
    // The command may be off just because the search window is in front. The score is brought
    // forward and the menus are recomputed; if the command is still off, it is not run.
    if (!CommandeActive(loc.commande)) {
        if (WindowPtr score = ScoreDerriere())
            SelectFenetreEtPalettes(score);
        MetAJourMenus();
        if (!CommandeActive(loc.commande))
            return;
    }
    // A "?" fills the name's place when there is no tab to ask for, so that the fields after it
    // can still be read.
    if (loc.lus >= 2 && strcmp(loc.nom, "?") != 0)
        DemandePageOngletNom(loc.nom);
    if (loc.dialogue > 0) {
        sItemAnneau = (int16_t)loc.item;
        InstalleCrochetDialogue((int16_t)loc.dialogue, AnneauCrochet);
    }
    GestionnaireMenu(loc.commande);
    // Removes the hook in case the command opened no dialog; otherwise a later opening could ring
    // an item that has nothing to do with this result.
    InstalleCrochetDialogue(0, nullptr);
}

void AnimeCercleItem(DialogPtr dialogue, int16_t item)
{
    if (!dialogue || item <= 0)
        return;
    PortDialogue port(dialogue);
    WindowPtr fenetre = GetDialogWindow(dialogue);
    DrawDialog(dialogue);
    TeloSetDeferredShow(fenetre, false);
    Rect r;
    GetRectItem(dialogue, item, &r);
    // A negative inset enlarges: the ring passes 8 pixels outside the item on each side, so a
    // 20-pixel-high item gets a 36-pixel-high ring.
    InsetRect(&r, -8, -8);
    PenSize(4, 4);
    ForeColor(kCouleurRouge);
    uint32_t fin = 0;
    // The platform shows what the port holds when it looks at its events:
    // each arc is shown before the wait that follows it.
    EventRecord rien;
    EventAvail(0, &rien);
    // Each arc starts again from 0 and reaches 8 degrees further, drawing over the previous one,
    // so the ring seems to grow.
    for (int16_t angle = 0; angle <= 352; angle = (int16_t)(angle + 8)) {
        FrameArc(&r, 0, angle);
        EventAvail(0, &rien);
        Delay(kTickAnneau, &fin);
    }
    Delay(kAttenteAnneau, &fin);
    // The pen's edge may spill a pixel or two past the ring's rectangle.
    InsetRect(&r, -2, -2);
    SetThemeWindowBackground(fenetre, kThemeBrushDialogBackgroundActive, false);
    // Erasing the ring also wipes the parts of the dialog it covered; the invalidation that
    // follows gets them drawn again.
    EraseRect(&r);
    InvalideRectDialogue(dialogue, &r);
    PenNormal();
    ForeColor(kCouleurNoire);
}

void RedessineListeRechercheAide(DialogPtr dialogue, int16_t)
{
    if (E().liste && dialogue == D())
        DessineListe(dialogue, E().liste);
}

void DessineCelluleResultatAide(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                                ListHandle liste)
{
    // Messages 1 and 2 are the List Manager's draw and highlight requests; both repaint the whole
    // cell. The row is painted through column 0 alone, with its text taken from the results and
    // not from the cell.
    if ((message != 1 && message != 2) || cellule.h != 0 || !rect)
        return;
    EffaceFondCellule(liste, CelluleListe(cellule.v, 0), selectionne);
    const Boolean interface = !Option(kOptionDansDocumentation);
    Rect texte = *rect;
    // In interface mode the icon takes 2 to 18 pixels from the left edge, so the text starts at
    // 22; manual results have no icon and start at 4.
    texte.left = (int16_t)(texte.left + (interface ? 22 : 4));
    DessineTexteCellule(GetCelluleResultatAide(cellule.v, 0), &texte);
    const char *localisation = GetCelluleResultatAide(cellule.v, 3);
    if (!interface || !localisation[0])
        return;
    int commande = 0;
    char nom[kLongueurChampRecherche + 1];
    short dialogue = 0, item = 0;
    // Reads the start of the record LitLocalisation parses; the name is stored just to reach the
    // dialog id. At least 3 fields must be read before that id can choose the dialog icon.
    const int lus = sscanf(localisation, "%d %255s %hd %hd", &commande, nom, &dialogue, &item);
    int16_t icone = 0, haut = 0;
    if (commande > 0)
        icone = lus >= 3 && dialogue > 0 ? kIconeDialogueAide : kIconeMenuAide;
    else if (commande == kLocalisationTutoriel)
        icone = kIconeTutorielAide;
    else if (commande == kLocalisationRaccourci)
        icone = kIconeRaccourciAide;
    else if (commande == kLocalisationSon)
        icone = kIconeSonAide, haut = 4;
    if (!icone)
        return;
    // Centres the 16-pixel icon: in a cell from 32 to 48 it starts at 32, and the sound icon,
    // raised by 4, at 28.
    const int16_t v = (int16_t)(rect->top + (rect->bottom - rect->top - 16) / 2 - haut);
    Rect r = {v, (int16_t)(rect->left + 2), (int16_t)(v + 16), (int16_t)(rect->left + 18)};
    DessineImageId(&r, icone, false);
}

void DessineApercuAide(DialogPtr dialogue, int16_t)
{
    if (dialogue != D())
        return;
    PortDialogue port(dialogue);
    Rect r;
    GetRectItem(dialogue, kItemApercuAide, &r);
    BackColor(kCouleurBlanche);
    EraseRect(&r);
    const int16_t l = LigneSelectionnee();
    // The previews are an array of handles indexed by row. The size test refuses a row beyond its
    // end: with 8-byte handles, row 2 needs 24 bytes. An empty slot leaves the preview blank.
    if (l >= 0 && E().apercus && (Size)(l + 1) * (Size)sizeof(ExtendedTEHandle) <= GetHandleSize(E().apercus)) {
        if (ExtendedTEHandle te = ((ExtendedTEHandle *)*E().apercus)[l]) {
            Rect dedans = r;
            InsetRect(&dedans, 2, 2);
            (*te)->destRect = LongRect{dedans.left, dedans.right, dedans.top, dedans.bottom};
            (*te)->viewRect = dedans;
            // The lines are computed again at each drawing because the rectangles were just set
            // from the item's present size, which a resize changes.
            ExtendedTECalText(te);
            ExtendedTEUpdate(&dedans, te);
            (*te)->viewRect = Rect{0, 0, 0, 0};
        }
    }
    BackColor(kCouleurBlanche);
}
