// The application's dialog kit over the toolbox Dialog Manager. A context
// is owned by its caller (usually on the stack) and is the dialog window's
// reference value; its first word is the identification 'Ctxt'. Opening a
// modal dialog saves what it narrows into the context, closing puts it
// back, so nested dialogs restore in reverse order. Main thread only.
#include "BreDialogue.h"
#include "BreAide.h"
#include "EcransFenetres.h"
#include "BreImpression.h"
#include "BreDocument.h"

#include "BreAlertes.h"
#include "BreCommandes.h"
#include "BreEvenements.h"
#include "BreMemoire.h"
#include "BreItems.h"
#include "BreChampsEdition.h"
#include "BrePalettes.h"
#include "BreListesClavier.h"
#include "BreEvenementsHautNiveau.h"
#include "BreCurseurs.h"
#include "BreMenus.h"
#include "BaseSon.h"
#include "BaseSonMenu.h"
#include "BreTouches.h"
#include "SDESSIN.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreStyles.h"
#include "BreTextData.h"
#include "CompatAccessors.h"
#include "EventWait.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "MouseKeys.h"
#include "Menus.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "BreProgression.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "TeloTypes.h"
#include "SVUEPAGESuivi.h"
#include "UnicodeInput.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "BreMailAssistance.h"

#include <cstdio>
#include <cstring>

// Sleep time, in ticks, that BoucleDialogueModale hands to WaitNextEvent. Opening a dialog saves
// it in the context and sets kSommeilDialogue, and closing puts the saved value back, so a nested
// dialog leaves the outer one's pace alone.
int32_t ValeurDialogueCourant = 5;
// When set, it runs at the start of each loop turn in place of TacheLectureIdle, so a proc that
// wants playback serviced has to see to it itself.
ProcIdleDialogueProc ProcIdleDialogue = nullptr;
// Item number whose help text was set last, 0 standing for a point outside the items. 0xFFFF
// equals no number the hover search can produce, so storing it makes the next hover look its text
// up again.
uint16_t DernierItemSurvole = 0xFFFF;

// Modal dialogs opened and not yet closed.
static int32_t sNbDialoguesModaux = 0;
// A positive item here is answered by the next loop turn that reaches the test after its event
// wait, then cleared. Zero or less means that no answer is forced.
static int16_t sItemForce = 0;
static int16_t sModeItemForce = 0;
// Also the switch for the whole tutorial hook: while it is null, ReponseTutoriel answers for no
// dialog, whatever the numbers below hold.
static ProcChoixForceProc sProcChoixForce = nullptr;
// Dialog that gets the ready-made item, and further down the dialog for which the proc is called
// instead. Zero disarms either one.
static int16_t sDialogueChoixForce = 0;
static int16_t sItemChoixForce = 0;
static int16_t sDialogueProcChoixForce = 0;
static intptr_t sParamProcChoixForce = 0;

static const int32_t kSommeilDialogue = 5;
static const int16_t kTaillePoliceDialogue = 9;
static const int16_t kTaillePoliceJaponaise = 12;
static const int16_t kLangueJaponaise = 5;
static const int16_t kCurseurFleche = 40;
static const int16_t kDialogueTutorielAuto = 1094;
static const int16_t kMenuLecture = 1004;
static const int16_t kMenuOutils = 1009;
static const int16_t kMenuSansRestriction = 1011;
static const int16_t kMenuBaseSon = 148;
static const int16_t kMargeBasDialogue = 8;
static const uint64_t kMessageEchap = 0x351B;
static const ResType kTypeAidm = TELO_FOURCC('A', 'i', 'd', 'm');
// Tag for the saved item states and also for the two working tables of CompacteDialogue.
static const ResType kTagEtatsItems = TELO_FOURCC('T', '1', '7', '1');
static const int64_t kRefCurseur = TELO_FOURCC('P', 'O', 'T', 'A');
static const int64_t kRefBouton = TELO_FOURCC('R', 'O', 'T', 'A');
static const int64_t kRefDefilement = TELO_FOURCC('S', 'c', 'r', 'o');

static int16_t TaillePoliceDialogue(void)
{
    // Read at call time, so a change of interface language takes effect the next time a dialog's
    // static texts are adjusted.
    return GetLangueInterface() == kLangueJaponaise ? kTaillePoliceJaponaise : kTaillePoliceDialogue;
}

// Positioning ---------------------------------------------------------------

void CalculePositionDialogue(int16_t mode, const Rect *w, const Rect *a, const Rect *s, int16_t largeur,
                             int16_t hauteur, int16_t barreMenus, int16_t barreTitre, int16_t titreDialogue,
                             int16_t *gauche, int16_t *haut)
{
    int32_t x = 0, y = 0;
    // Modes 2 and 3 read the window's rectangle, so without one the dialog is centred on the
    // screen instead.
    if (!w)
        mode = 1;
    switch (mode) {
    case 1:
        // Centres the dialog in the part of the screen below the menu bar. On a 1024 by 768 screen
        // at 0, 0 with a bar of 20, a 400 by 300 dialog gets x = 512 - 200 = 312 and y = 20 + 448
        // / 2 = 244.
        x = (a->left + a->right) / 2 - largeur / 2;
        y = barreMenus + (a->bottom - a->top - barreMenus - hauteur) / 2;
        break;
    case 2:
        // Centred on the window, then lowered by its title height: a window from 100 to 500, a
        // dialog 200 high and a title of 22 give y = 100 + 100 + 22 = 222.
        x = (w->left + w->right) / 2 - largeur / 2;
        y = w->top + (w->bottom - w->top - hauteur) / 2 + barreTitre;
        break;
    case 3:
        // Centred across only; the top sits two title heights below the window's top, however tall
        // the dialog is.
        x = (w->left + w->right) / 2 - largeur / 2;
        y = w->top + 2 * barreTitre;
        break;
    // An unknown mode keeps 0, 0 and leaves it to the limits below to bring the dialog onto the
    // screen.
    default:
        break;
    }
    if (y < s->top)
        y = s->top;
    // Centred on a window shorter than itself, a dialog would rise under
    // the menu bar and hide its own title bar: like the Dialog Manager's
    // placement, it starts below the menu bar, title bar included.
    if (y < a->top + titreDialogue)
        y = a->top + titreDialogue;
    if (x < s->left)
        x = s->left;
    // The right and bottom limits are applied last, so they win over left and top. With a right
    // edge of 1024, a dialog 400 wide at x = 800 would end at 1200 and is moved to 624.
    if (x + largeur > s->right)
        x = s->right - largeur;
    if (y + hauteur > s->bottom)
        y = s->bottom - hauteur;
    *gauche = (int16_t)x;
    *haut = (int16_t)y;
}

// Collects the sizes and screen rectangles; the arithmetic is left to CalculePositionDialogue,
// which touches no window. Only the size of the dialog's port rectangle counts, not where it lies.
static void PlaceDialogue(DialogPtr dialogue, WindowPtr reference, int16_t mode, Boolean modal)
{
    const Rect d = dialogue->port.portRect;
    const int16_t largeur = (int16_t)(d.right - d.left), hauteur = (int16_t)(d.bottom - d.top);
    const Rect *ecrans = TeloGetScreensBound();
    // Rect is written top, left, bottom, right: the fallback is a screen 1024 wide and 768 high.
    const Rect s = ecrans ? *ecrans : Rect{0, 0, 768, 1024};
    Rect w, a;
    int16_t titre = 0;
    // With a reference window, the screen used is the one found from that window's rectangle, so
    // the dialog opens next to it and not necessarily on the main screen.
    if (reference) {
        CarboniseGetWindowStructRect(reference, &w);
        GetRectEcranDeRect(&w, &a);
        titre = CarboniseGetWindowTitleHeight(reference);
    } else {
        GetRectEcranPrincipal(&a);
    }
    int16_t gauche, haut;
    CalculePositionDialogue(mode, reference ? &w : nullptr, &a, &s, largeur, hauteur, CarboniseGetMenuBarHeight(),
                            titre, CarboniseGetWindowTitleHeight(dialogue), &gauche, &haut);
    CarboniseMoveDialog(dialogue, gauche, haut, modal);
}

// Opening and closing -------------------------------------------------------

static void VideToucheEnAttente(void)
{
    // Zero sleep: the loop empties the key presses already queued and stops at once. Otherwise a
    // Return typed before the dialog appeared would press its default button.
    EventRecord e;
    while (WaitNextEvent(keyDownMask, &e, 0, nullptr))
        ;
}

// A text of the dialog being edited: one of the kit's fields, or the
// Dialog Manager's own edit text with the focus.
static Boolean TexteEnEdition(DialogPtr dialogue)
{
    if (GetTEChampEditionActif(dialogue))
        return true;
    const int16_t focus = GetDialogKeyboardFocusItem(dialogue);
    if (focus < 1)
        return false;
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(dialogue, focus, &type, &h, &r);
    // The mask drops the Dialog Manager's disabled bit (128), so an edit text that reports no
    // clicks still counts as text being edited.
    return (type & 0x7F) == editText;
}

// The Edit menu follows the dialog's texts: Cut, Copy and Paste while one
// is being edited, nothing otherwise; the bar is redrawn when that changes.
static void OffreEditionTexte(ContexteDialogue *contexte, Boolean ouverture)
{
    // A dialog that is not modal leaves the menus as they are, so there is nothing to offer or
    // take back.
    if (!contexte->modal || !contexte->dialogue)
        return;
    const Boolean offerte = contexte->menuEdition && TexteEnEdition(contexte->dialogue);
    // At opening the state is set whatever it was, because the menus have just been prepared, and
    // the caller redraws the bar itself. On later turns an unchanged state ends here, which spares
    // a redraw of the bar on each turn of the loop.
    if (!ouverture && offerte == (contexte->editionOfferte != 0))
        return;
    contexte->editionOfferte = offerte ? 1 : 0;
    OffreMenuEditionDialogue(offerte);
    if (!ouverture)
        _DrawMenuBar();
}

// Opens dialog id, ties it to the context and returns it, or null when the resource cannot be
// opened. A modePosition of 0 leaves a modal dialog where its resource puts it. A modal dialog
// must be closed with FermeDialogue, or menus, palettes, port and the count of open dialogs stay
// as set here.
DialogPtr OuvreDialogOnFrontWindow(WindowPtr reference, int16_t id, int16_t modePosition, Boolean menuEdition,
                                   Boolean menuFichier, Boolean modal, ContexteDialogue *contexte)
{
    // Whatever the context held is lost, handles included, so a context whose dialog is still open
    // must not be passed in again. The zeroed fields are also what makes FermeDialogue harmless
    // after a failed opening.
    memset(contexte, 0, sizeof *contexte);
    contexte->modal = modal ? 1 : 0;
    DialogPtr dialogue;
    if (modal) {
        // Port and menu states are saved before anything below changes them; FermeDialogue
        // restores from these copies.
        TeloGetPortOffscreen(&contexte->portSauve);
        SauveEtatMenus(contexte->etatsMenus);
        // No storage is passed, so the Dialog Manager allocates the record, and -1 in place of a
        // window means in front of all the others.
        dialogue = GetNewDialog(id, nullptr, (WindowPtr)(intptr_t)-1);
        if (dialogue) {
            // Placed at once: the menu bar, palette and window work below
            // lets the screen be refreshed, and a dialog still at its
            // resource's place would be seen (and clicked) there.
            if (modePosition != 0)
                PlaceDialogue(dialogue, reference, modePosition, modal);
            _SetPort(GetDialogPort(dialogue));
            SelectWindow(dialogue);
        }
    } else {
        // A dialog that is not modal goes in behind the window found here, or in front of
        // everything when there is none.
        WindowPtr derriere = GetFenetreDerrierePalettes();
        dialogue = GetNewDialog(id, nullptr, derriere ? derriere : (WindowPtr)(intptr_t)-1);
        if (dialogue)
            _SetPort(GetDialogPort(dialogue));
    }
    if (!dialogue) {
        Collapse("OuvreDialogOnFrontWindow : Can't open Dialog %d err %d", id, ResError());
        // Nothing was narrowed yet but the port: put it back.
        if (modal && contexte->portSauve)
            _SetPort(contexte->portSauve);
        return nullptr;
    }
    // Counted only once the dialog exists, since FermeDialogue returns early without one and would
    // not count it back down.
    if (modal)
        sNbDialoguesModaux++;
    // Two numbers that start out equal: idRessource serves the release of resources at closing,
    // idDialogue the tutorial hook and the item counts. The one-time hook of the loop accepts
    // either.
    contexte->idRessource = id;
    contexte->idDialogue = id;
    contexte->dialogue = dialogue;
    contexte->filtre = nullptr;
    contexte->filtreClicExterieur = nullptr;
    contexte->aPageAide = 0;
    // The dialog now points at the caller's context, so the context must neither move nor go out
    // of scope before FermeDialogue. The mark set next is what GetContexteDialogue checks before
    // it uses this pointer.
    CarboniseSetDialogRefCon(dialogue, (intptr_t)contexte);
    CarboniseSetMagicDialog(dialogue, kMarqueContexteDialogue);

    AjusteTexteStatique(dialogue, id);
    HiliteMenu(0);

    if (modal) {
        // The score under the dialog neither plays nor undoes from its
        // menus while the dialog is up.
        contexte->menuEdition = menuEdition ? 1 : 0;
        // Must come after SauveEtatMenus, or the narrowed menus would be saved as the state to go
        // back to.
        PrepareMenusDialogueModal(menuEdition, menuFichier, false);
        OffreEditionTexte(contexte, true);
        MenuHandle fenetres = GetMHandle(kMenuFenetres);
        if (fenetres)
            DisableItem(fenetres, 0);
        _DrawMenuBar();
        // Read before the palettes are hidden; closing shows them again only if they were visible
        // here.
        contexte->palettesVisibles = GetPalettesVisibles() ? 1 : 0;
        AfficheToutesPalettes(false);
        // A tip left up from the window under the dialog would stay over
        // it, its text gone, while the dialog runs.
        CacheBulleAide();
        WindowPtr devant = GetFrontNonPaletteWindow();
        if (devant && devant != dialogue)
            DesactiveFenetre(devant);
    } else {
        SelectFenetreEtPalettes(dialogue);
    }

    contexte->tableAide = nullptr;
    // The hover table is loaded only when help is on at opening. Without a table,
    // AideSurvolDialogueTable returns at once for this dialog.
    if (IsLigneAide() || IsBulleAideActive()) {
        DernierItemSurvole = 0xFFFF;
        Handle table = GetResourceApp(kTypeAidm, id);
        if (table) {
            // Detached from the resource file, the handle belongs to the context and FermeDialogue
            // may dispose of it.
            DetachResource(table);
            contexte->tableAide = table;
        } else {
            AfficheAideDialogue(id);
        }
    }

    SetCurseur(kCurseurFleche);
    // Kept per context, so that with two nested dialogs closing the inner one gives back the outer
    // one's sleep time.
    contexte->valeurSauvee = ValeurDialogueCourant;
    ValeurDialogueCourant = kSommeilDialogue;
    ChargePageAideDialogue(contexte, id);

    // Return and Enter answer item 1 until another default item is set; ToucheDialogue asks for
    // the number at each key.
    SetDialogDefaultItem(dialogue, 1);
    CarboniseSetDialogTextFont(dialogue, GetPoliceStandard(0), kTaillePoliceDialogue, 0);

    if (modal) {
        CarboniseSetWindowClass(dialogue, kModalWindowClass);
        HiliteWindow(dialogue, true);
    }
    InstalleSuiviSouris(dialogue, &contexte->suiviSouris);
    // Done last, so that keys typed during the whole of the opening are dropped too.
    VideToucheEnAttente();
    return dialogue;
}

DialogPtr OuvreDialogue(int16_t id, int16_t modePosition, Boolean menuEdition, Boolean menuFichier, Boolean modal,
                        ContexteDialogue *contexte)
{
    return OuvreDialogOnFrontWindow(GetFrontNonPaletteWindow(), id, modePosition, menuEdition, menuFichier, modal,
                                    contexte);
}

void FermeDialogue(ContexteDialogue *contexte)
{
    // The pointer is cleared further down, so closing a second time, or closing after a failed
    // opening, does nothing.
    DialogPtr dialogue = contexte->dialogue;
    if (!dialogue)
        return;
    PurgeUnicodeInput();
    // The item kit's data of the dialog: its edit fields. Each dialog
    // disposes of its own lists and pop-up menus.
    DisposeChampsEdition(dialogue);
    if (dialogue->visible)
        CarboniseDisplayCloseDialog(dialogue);
    ValeurDialogueCourant = contexte->valeurSauvee;
    // Item procs and mouse tracking go while the dialog still exists, before DisposDialog frees
    // what they were installed on.
    DisposeProcsItemsDialogue(contexte);
    if (contexte->suiviSouris) {
        RetireSuiviSouris(contexte->suiviSouris);
        contexte->suiviSouris = nullptr;
    }
    // A modal dialog gives back the port saved at opening. Otherwise the port is changed only if
    // it is the dialog's own, which is about to be freed and must not stay current.
    if (contexte->modal)
        _SetPort(contexte->portSauve);
    else if (qd.thePort == GetDialogPort(dialogue))
        _SetPort(nullptr);
    DisposDialog(dialogue);
    contexte->dialogue = nullptr;
    DisposeHandleEtNul(&contexte->tableAide);
    // The attached block belongs to the context: whoever sets it hands it over and must not free
    // it as well.
    if (contexte->blocAttache) {
        DisposePtr(contexte->blocAttache);
        contexte->blocAttache = nullptr;
    }
    DisposeHandleEtNul(&contexte->etatsItems);
    if (contexte->idRessource != 0) {
        // A tab page is an item list alone, without a window record of its
        // own: only a dialog that has one releases it.
        if (RessourceExiste(TELO_FOURCC('D', 'L', 'O', 'G'), contexte->idRessource))
            LibereRessource(TELO_FOURCC('D', 'L', 'O', 'G'), contexte->idRessource);
        RessourceExiste(TELO_FOURCC('D', 'I', 'T', 'L'), contexte->idRessource);
        RessourceExiste(TELO_FOURCC('d', 'c', 't', 'b'), contexte->idRessource);
        RessourceExiste(TELO_FOURCC('d', 'l', 'g', 'x'), contexte->idRessource);
    }
    // Runs once the dialog is gone, so the front window found is the one that was under it.
    HiliteFenetresNonPalette(GetFrontNonPaletteWindow());
    if (contexte->modal) {
        if (sNbDialoguesModaux > 0)
            sNbDialoguesModaux--;
        // Undoes the narrowing made at opening. Nested dialogs have to close innermost first, or
        // an outer dialog's saved menus would be overwritten by the inner one's.
        RestaureEtatMenus(contexte->etatsMenus);
        AfficheToutesPalettes(contexte->palettesVisibles != 0);
    }
    AfficheAideItem(-1);
}

Boolean DialogueModalOuvert(void) { return sNbDialoguesModaux > 0; }

// Forced answers ------------------------------------------------------------

void SetChoixDialogueForce(int16_t item, int16_t mode)
{
    sItemForce = item;
    sModeItemForce = mode;
}

// Reads the forced item without using it up; mode may be null when only the item is wanted.
int16_t GetChoixDialogueForce(int16_t *mode)
{
    if (mode)
        *mode = sModeItemForce;
    return sItemForce;
}

void InstalleChoixForce(ProcChoixForceProc proc, int16_t idDialogue, int16_t item, int16_t idDialogueProc,
                        intptr_t parametre)
{
    // Replaces the whole set in one go, so an answer still waiting from an earlier call is lost. A
    // null proc switches the hook off even if an item is given.
    sProcChoixForce = proc;
    sDialogueChoixForce = idDialogue;
    sItemChoixForce = item;
    sDialogueProcChoixForce = idDialogueProc;
    sParamProcChoixForce = parametre;
}

// The tutorial hook: true with the item when it answers for this dialog.
static Boolean ReponseTutoriel(ContexteDialogue *contexte, int16_t *item)
{
    if (!sProcChoixForce)
        return false;
    // Answered at each opening as long as a proc is installed; nothing is used up here, unlike the
    // two cases below.
    if (contexte->idDialogue == kDialogueTutorielAuto) {
        *item = 1;
        return true;
    }
    if (sDialogueChoixForce != 0 && contexte->idDialogue == sDialogueChoixForce) {
        *item = sItemChoixForce;
        // Disarmed once used, so the next time this dialog opens it waits for the user.
        sDialogueChoixForce = 0;
        return true;
    }
    if (sDialogueProcChoixForce != 0 && contexte->idDialogue == sDialogueProcChoixForce) {
        // Copied and cleared before the call, so the proc can install its successor without having
        // it wiped on return, and a dialog loop started from inside it does not call it again. The
        // answer stays false: the turn goes on to wait for an event.
        ProcChoixForceProc proc = sProcChoixForce;
        sProcChoixForce = nullptr;
        proc(contexte->dialogue, sParamProcChoixForce);
    }
    return false;
}

Boolean FiltreItemForce(ContexteDialogue *contexte, int16_t *item) { return ReponseTutoriel(contexte, item); }

// The loop ------------------------------------------------------------------

static void CommandeLecture(Boolean suivi)
{
    // While a playback is starting, both commands are ignored, from the keyboard and from the menu
    // alike.
    if (LectureEnDemarrage)
        return;
    if (suivi) {
        // One command only toggles the following of the score. The other both stops and starts: a
        // document being played is stopped, else the front document is played, and with no
        // document in front nothing happens.
        InverseSuiviLecture();
    } else if (gLecteur.document) {
        StopLecture(false, false);
    } else {
        SDoc *doc = GetFrontDocument();
        if (doc)
            JoueDocument(doc);
    }
}

static void EvenementNulAuDialogue(const EventRecord *modele)
{
    // A copy, so the caller's event keeps its kind. DialogSelect uses null events for idle work
    // such as the blinking caret, and no item is answered from here.
    EventRecord nul = *modele;
    nul.what = nullEvent;
    DialogPtr quel = nullptr;
    int16_t inutile = 0;
    DialogSelect(&nul, &quel, &inutile);
}

// Keys; true when the call is over.
static Boolean ToucheDialogue(ContexteDialogue *contexte, EventRecord *e, int16_t *item)
{
    DialogPtr dialogue = contexte->dialogue;
    // The dialog's own filter sees the key before the kit does, so it can take over even Return
    // and Escape.
    if (contexte->filtre && contexte->filtre(contexte, e, item)) {
        CacheBulleAide();
        return true;
    }
    const uint8_t c = (uint8_t)(e->message & 0xFF);
    // Character codes of Return (13) and of Enter on the keypad (3).
    if (c == 13 || c == 3) {
        *item = GetDialogDefaultItem(dialogue);
        return true;
    }
    // The low word holds key code and character together, so another key that yields the same
    // character does not cancel. In a dialog without a cancel item, Escape goes on as an ordinary
    // key.
    if ((e->message & 0xFFFF) == kMessageEchap && GetDialogCancelItem(dialogue) > 0) {
        *item = GetDialogCancelItem(dialogue);
        return true;
    }
    if (IsToucheAide(e)) {
        if (contexte->pageAide[0])
            OuvrePageAide(contexte->pageAide);
        else
            OuvreIndexAide();
    } else if (IsToucheCaptureEcran(e)) {
        OuvreMailAssistance(true, "");
        return true;
    }
    if (e->modifiers & cmdKey) {
        // Folded to upper case, so the shortcut works whether the character arrives as a small or
        // a capital letter.
        const char lettre = (char)(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        Boolean pris = true;
        switch (lettre) {
        case 'A':
            // These four act on the Dialog Manager's own text: a key that one of the kit's edit
            // fields took never gets this far, as the loop offers it to them first.
            DlgSelectAll(dialogue);
            break;
        case 'C':
            DlgCopy(dialogue);
            break;
        case 'V':
            DlgPaste(dialogue);
            break;
        case 'X':
            DlgCut(dialogue);
            break;
        // Print and undo do nothing by themselves; they only answer a special item number for the
        // code that runs the loop.
        case 'P':
            *item = kItemImprime;
            break;
        case 'Z':
            *item = kItemAnnule;
            break;
        case 'D':
        case 'M':
            if (!LectureEnDemarrage) {
                CommandeLecture(lettre == 'D');
                // The key itself is not passed on to the dialog, so it gets a null event in its
                // place.
                EvenementNulAuDialogue(e);
            }
            break;
        // Any other command key is handed to DialogSelect below like plain typing.
        default:
            pris = false;
            break;
        }
        if (pris) {
            CacheBulleAide();
            return true;
        }
    }
    DialogPtr quel = nullptr;
    DialogSelect(e, &quel, item);
    CacheBulleAide();
    return true;
}

static void ClicDansDialogue(ContexteDialogue *contexte, WindowPtr fenetre, EventRecord *e, Point local,
                             int16_t *item)
{
    DialogPtr dialogue = contexte->dialogue;
    if (fenetre) {
        int16_t partie = 0;
        ControlHandle controle = CarboniseFindControlDialog(fenetre, local, &partie);
        if (controle) {
            const int64_t ref = CarboniseGetControlReference(controle);
            // These controls are tracked here until the button is released. The turn ends without
            // DialogSelect, which would otherwise handle the same click a second time.
            if (ref == kRefCurseur || ref == kRefBouton) {
                CarboniseTrackControl(controle, local, kControlAutoTrackAction);
                *item = (int16_t)(FindDItem(dialogue, local) + 1);
                CacheBulleAide();
                return;
            }
            // Only the item is answered; the control is not tracked here, and the code that runs
            // the loop receives the number while the button may still be down.
            if (ref == kRefDefilement) {
                *item = (int16_t)(FindDItem(dialogue, local) + 1);
                return;
            }
        }
    }
    CliqueBoutonAideDialogue(contexte, local);
    DialogPtr quel = nullptr;
    DialogSelect(e, &quel, item);
}

static int16_t sIdCrochet = 0;
static CrochetDialogueProc sCrochet = nullptr;

void InstalleCrochetDialogue(int16_t id, CrochetDialogueProc crochet)
{
    // Number and hook are armed together or not at all: a null hook or a zero number clears both.
    // The loop runs the hook once and then forgets it.
    sIdCrochet = crochet ? id : 0;
    sCrochet = id ? crochet : nullptr;
}

// One turn of a modal dialog, not the whole dialog: it waits for one event at most, handles it and
// returns, with an item number, a special number or kItemAucun in item. souris and evenement may
// be null.
void BoucleDialogueModale(ContexteDialogue *contexte, int16_t *item, Point *souris, EventRecord *evenement)
{
    *item = kItemAucun;
    // Runs before the dialog pointer is read, so an idle proc that closes the dialog through its
    // context simply ends the turn.
    if (ProcIdleDialogue)
        ProcIdleDialogue(contexte, item, souris, evenement);
    else
        TacheLectureIdle();
    DialogPtr dialogue = contexte->dialogue;
    if (!dialogue)
        return;
    // A dialog created hidden is shown by its first turn, which gives its owner time to fill in
    // the items unseen.
    if (!dialogue->visible)
        _ShowWindow(dialogue);
    if (GetFrontNonPaletteWindow() != dialogue)
        SelectWindow(dialogue);
    if (sCrochet && sIdCrochet && (contexte->idRessource == sIdCrochet || contexte->idDialogue == sIdCrochet)) {
        // Copied and cleared before the call, so the hook may install another one, or run a dialog
        // of its own, without being called twice.
        CrochetDialogueProc crochet = sCrochet;
        sCrochet = nullptr;
        sIdCrochet = 0;
        crochet(dialogue);
    }
    OffreEditionTexte(contexte, false);

    // A tutorial answer ends the turn before an event is read, so souris and evenement are left as
    // the caller had them.
    if (ReponseTutoriel(contexte, item))
        return;

    EventRecord e;
    // High-level events are left out of the mask unless the context accepts them; they stay queued
    // until someone asks for them.
    const uint16_t masque =
        (uint16_t)(contexte->accepteHautNiveau ? (int)everyEvent : (int)(everyEvent & ~highLevelEventMask));
    // The result is not tested: on a timeout the record holds a null event, and that one still has
    // to reach the hover help and the caret.
    WaitNextEvent(masque, &e, ValeurDialogueCourant, nullptr);
    if (evenement)
        *evenement = e;

    // A forced item replaces the event just read, which is dropped after being copied to
    // evenement. Contexts that accept high-level events ignore it, and it stays set for a later
    // dialog.
    if (!contexte->accepteHautNiveau && sItemForce > 0) {
        if (souris) {
            Rect r;
            CarboniseGetRectControlItem(dialogue, sItemForce, &r);
            // Both points lie just outside the item, on opposite corners. For an item with top 10,
            // left 20, bottom 30 and right 80, a positive mode gives v = 30, h = 80, any other
            // gives v = 9, h = 19.
            if (sModeItemForce > 0) {
                souris->v = r.bottom;
                souris->h = r.right;
            } else {
                souris->v = (int16_t)(r.top - 1);
                souris->h = (int16_t)(r.left - 1);
            }
        }
        *item = sItemForce;
        sItemForce = 0;
        sModeItemForce = 0;
        return;
    }

    WindowPtr fenetre = nullptr;
    _FindWindow(e.where, &fenetre);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // GlobalToLocal works in the current port, so the dialog's is set for the conversion and the
    // former one put back straight away.
    _SetPort(GetDialogPort(dialogue));
    Point local = e.where;
    GlobalToLocal(&local);
    _SetPort(avant);
    if (souris)
        *souris = local;

    // Kind 1 in the high byte is suspend or resume, and bit 0 tells them apart: the item becomes 0
    // - 7 = -7 on suspend and 1 - 7 = -6 on resume.
    if (e.what == osEvt && (e.message >> 24) == 1) {
        TraiteSuspendResumeDialogue(&e);
        *item = (int16_t)((int16_t)(e.message & 1) - 7);
        return;
    }
    if (e.what == kHighLevelEvent)
        TraiteEvenementHautNiveau(&e);

    // Runs on null events as well, so the help follows the mouse even when nothing is clicked.
    AideSurvolDialogueTable(dialogue, contexte->tableAide);

    // Offered only clicks that fall outside the dialog's window. By answering true the filter ends
    // the turn with whatever item it set.
    if (e.what == mouseDown && fenetre != dialogue && contexte->filtreClicExterieur &&
        contexte->filtreClicExterieur(contexte, &e, item)) {
        CacheBulleAide();
        return;
    }

    Boolean surItem = false;
    if (e.what == mouseDown && fenetre == dialogue) {
        *item = (int16_t)(FindDItem(dialogue, local) + 1);
        surItem = *item > 0;
    } else {
        *item = kItemAucun;
    }
    // The item kit takes the event first: its edit fields (each dialog
    // handles its own lists and pop-up menus, which a second handler here
    // would act on twice). A field that leaves it keeps the item as it was
    // offered.
    int16_t champ = *item;
    const Boolean pourChamp = TraiteEvenementChampEdition(dialogue, &champ, &e);
    if (pourChamp) {
        *item = champ;
        if (e.what == mouseDown)
            CacheBulleAide();
        return;
    }
    // What belongs neither to the dialog nor to one of its items ends here: a click may go to a
    // palette, the menus or a title bar, anything else is dropped.
    if (!CarboniseIsDialogEvent(&e) && !surItem) {
        if (e.what == mouseDown) {
            ClicHorsDialogue(dialogue, &e, item);
            CacheBulleAide();
        }
        return;
    }

    switch (e.what) {
    case keyDown:
    case autoKey:
        ToucheDialogue(contexte, &e, item);
        return;
    case mouseDown:
        ClicDansDialogue(contexte, fenetre, &e, local, item);
        return;
    case updateEvt: {
        WindowPtr w = (WindowPtr)(intptr_t)e.message;
        // The application's own loop does not run meanwhile, so the document windows under the
        // dialog are redrawn from here. BeginUpdate and EndUpdate clear the update region; without
        // them the same event would keep coming back.
        if (EstFenetreDocument(w)) {
            BeginUpdate(w);
            MiseAJourFenetre(w);
            EndUpdate(w);
        } else {
            DialogPtr quel = nullptr;
            DialogSelect(&e, &quel, item);
        }
        DessineBoutonAideDialogue(contexte);
        return;
    }
    // Mostly activations and null events. Both go through DialogSelect, which switches the
    // controls and keeps the caret blinking.
    default: {
        *item = kItemAucun;
        if (e.what == activateEvt)
            TraiteActivationDialogue(&e);
        DialogPtr quel = nullptr;
        DialogSelect(&e, &quel, item);
        return;
    }
    }
}

void TraiteEvenementsDialogue(void)
{
    EventRecord e;
    // Keys and clicks are not in the mask and stay queued for the dialog's loop; only pending
    // redraws and activations are worked off.
    while (WaitNextEvent(updateMask | activMask, &e, 1, nullptr)) {
        if (e.what == activateEvt)
            TraiteActivationDialogue(&e);
        if (IsDialogEvent(&e)) {
            DialogPtr quel = nullptr;
            int16_t item = 0;
            DialogSelect(&e, &quel, &item);
        }
    }
}

// Clicks outside the dialog -------------------------------------------------

void ClicHorsDialogue(DialogPtr dialogue, EventRecord *e, int16_t *item)
{
    WindowPtr fenetre = nullptr;
    const int16_t partie = _FindWindow(e->where, &fenetre);
    WindowPtr devant = GetFrontNonPaletteWindow();
    switch (partie) {
    case inDrag:
        if (fenetre && fenetre == devant) {
            const Rect *ecrans = TeloGetScreensBound();
            Rect limites = ecrans ? *ecrans : Rect{0, 0, 768, 1024};
            // When another window lies in front of the one being dragged, the screen limits are
            // adjusted first.
            if (fenetre != FrontWindow())
                AjusteRectZoneEcran(&limites);
            DragWindow(fenetre, e->where, &limites);
        } else if (EstFenetrePalette(fenetre)) {
            DeplacePalette(GetPaletteDeDialogue(GetDialogFromWindow(fenetre)));
        }
        return;
    case inGrow:
        // The palette takes the click; the dialog stays the window in front.
        if (EstFenetrePalette(fenetre)) {
            GrafPtr avant = nullptr;
            GetPort(&avant);
            _SetPort(GetDialogPort(fenetre));
            ClicTaillePalette(fenetre);
            _SetPort(avant);
            // Brings the dialog back to the front after the palette has handled the click.
            SelectWindow(dialogue);
        }
        return;
    case inContent:
        if (EstFenetrePalette(fenetre)) {
            GrafPtr avant = nullptr;
            GetPort(&avant);
            _SetPort(GetDialogPort(fenetre));
            Point local = e->where;
            GlobalToLocal(&local);
            _SetPort(avant);
            // The palette gets an item number counted from 1, found in its own coordinates, which
            // is why its port was set for the conversion.
            ClicDansPalette(fenetre, (int16_t)(FindDItem(fenetre, local) + 1), 0, e);
            SelectWindow(dialogue);
        }
        return;
    case inZoomIn:
    case inZoomOut:
        // Only the answer is given; no window changes size here.
        if (fenetre && fenetre == devant)
            *item = kItemZoom;
        return;
    case inMenuBar:
        // MenuSelect follows the mouse until the button is released, so it may only be started by
        // a press.
        if (e->what == mouseDown)
            MenuDansDialogue(dialogue, MenuSelect(e->where), item);
        return;
    default:
        return;
    }
}

Boolean FiltreClicHorsDialogue(DialogPtr dialogue, EventRecord *e, int16_t *item)
{
    if (e->what == mouseDown)
        ClicHorsDialogue(dialogue, e, item);
    // True whatever the event was, even when it was no click and nothing was done.
    return true;
}

void MenuDansDialogue(DialogPtr dialogue, int32_t commande, int16_t *item)
{
    // MenuSelect packs the menu's number in the high word and the position in the low one: 1004 *
    // 65536 + 12 is position 12 of menu 1004. Leaving the menus without a choice gives 0, which
    // matches no case.
    const int16_t menu = (int16_t)(commande >> 16), position = (int16_t)(commande & 0xFFFF);
    switch (menu) {
    case kMenuEdition:
        // The field being edited takes the command, else the Dialog
        // Manager's own text.
        if (position == 11 && !CommandeChampEdition(dialogue, 'X'))
            DlgCut(dialogue);
        else if (position == 12 && !CommandeChampEdition(dialogue, 'C'))
            DlgCopy(dialogue);
        else if (position == 13 && !CommandeChampEdition(dialogue, 'V'))
            DlgPaste(dialogue);
        break;
    // These menus keep working under a modal dialog, through the application's usual command
    // handler.
    case kMenuPomme:
    case kMenuOutils:
    case kMenuSansRestriction:
        DoMenuCommand(menu, position);
        break;
    case kMenuFichier:
        // Position 20 acts at once, while 22 only answers the print item, so what gets printed is
        // up to the code that runs the dialog.
        if (position == 20)
            DoPageSetup();
        else if (position == 22)
            *item = kItemImprime;
        break;
    case kMenuBaseSon:
        MenuBaseSon(position);
        break;
    case kMenuFenetres:
        // Menu positions count from 1, the window list from 0.
        SelectFenetreMenuFenetres((int16_t)(position - 1));
        break;
    case kMenuLecture:
        if (position == 12 || position == 13)
            CommandeLecture(position == 12);
        break;
    default:
        break;
    }
    // MenuSelect leaves the chosen menu's title highlighted; this puts it back, also when nothing
    // was chosen.
    HiliteMenu(0);
}

// Finds the item under a click and tracks its control. The answer is false only when the button
// was released outside a tracked control; the item number is set even then, so callers must look
// at the result first.
Boolean SuiviClicDialogue(DialogPtr dialogue, EventRecord *e, int16_t *item)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    Point local = e->where;
    GlobalToLocal(&local);
    int16_t partie = 0;
    ControlHandle controle = CarboniseFindControlDialog(dialogue, local, &partie);
    // The control names its item directly; the search by position is for items that have no
    // control.
    int16_t n = controle ? TeloGetItemNumFromControl(dialogue, controle) : 0;
    if (n <= 0)
        n = (int16_t)(FindDItem(dialogue, local) + 1);
    Boolean reponse = true;
    // A click on an inactive item is used up: the answer is true, but with item 0.
    if (n > 0 && !EstItemActif(dialogue, n)) {
        *item = 0;
    } else {
        *item = n;
        if (controle && partie && (*controle)->procID != 1000) {
            const int64_t ref = CarboniseGetControlReference(controle);
            if (ref == kRefCurseur || ref == kRefBouton) {
                CarboniseTrackControl(controle, local, kControlAutoTrackAction);
            } else if (ref == 0) {
                const int16_t relache = TrackControl(controle, local, nullptr);
                if (relache) {
                    // For these two definitions the part released on becomes the control's value:
                    // letting go on part 3 sets the value to 3.
                    const uint16_t def = (*controle)->procID;
                    if (def == 128 || def == 129)
                        SetControl32BitValue(controle, relache);
                } else {
                    reponse = false;
                }
            }
        }
    }
    _SetPort(avant);
    return reponse;
}

// Hover help ----------------------------------------------------------------

void ReinitAideSurvol(void) { DernierItemSurvole = 0xFFFF; }

void AideSurvolDialogue(ContexteDialogue *contexte)
{
    AideSurvolDialogueTable(contexte->dialogue, contexte->tableAide);
}

void AideSurvolDialogueTable(DialogPtr dialogue, Handle table)
{
    if (!dialogue || !table)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    Point souris;
    GetMouse(&souris);
    const uint16_t n = (uint16_t)(FindDItem(dialogue, souris) + 1);
    // The table is searched only when the mouse passes to another item, not on each turn.
    if (n != DernierItemSurvole) {
        DernierItemSurvole = n;
        const char *texte = "";
        const Size taille = GetHandleSize(table);
        const uint8_t *p = (const uint8_t *)*table;
        // The block starts with a count, high byte first, followed by entries of a two-byte item
        // number and a text ended by a zero byte. With 00 01, 00 03, "OK", 00 the number is read
        // at offset 2, the text at 4, and a next entry would start at 7.
        if (taille >= 2) {
            const int32_t nb = (p[0] << 8) | p[1];
            Size i = 2;
            // Entries run on until the count or the end of the block,
            // whichever comes first: a table cut short shows nothing more.
            for (int32_t k = 0; k < nb && i + 2 <= taille; k++) {
                const uint16_t numero = (uint16_t)((p[i] << 8) | p[i + 1]);
                i += 2;
                const void *fin = memchr(p + i, 0, (size_t)(taille - i));
                if (!fin)
                    break;
                if (numero == n) {
                    texte = (const char *)p + i;
                    break;
                }
                i = (const uint8_t *)fin - p + 1;
            }
        }
        // An item that the table does not list, or a point outside the items, sets an empty text
        // and so clears the previous help.
        SetTexteAide(texte);
    }
    _SetPort(avant);
}

// Small services ------------------------------------------------------------

void SetTitreDialogue(DialogPtr dialogue, const char *texte)
{
    if (!dialogue || !texte || !texte[0])
        return;
    // The text is added to the present title, not put in its place: "Style" with "Flute" becomes
    // "Style: Flute", and a second call adds another part. Anything past 255 bytes is cut off.
    char titre[256], suite[256];
    snprintf(suite, sizeof suite, ": %s", texte);
    CarboniseGetDialogTitle(dialogue, titre);
    const size_t n = strlen(titre);
    snprintf(titre + n, sizeof titre - n, "%s", suite);
    CarboniseSetDialogTitle(dialogue, titre);
}

// Titles are UTF-8 like the blocks' plain text, so the text goes in as it
// is: a Mac Roman copy would not read back as UTF-8 and the title would
// lose its accented names.
void SetTitreDialogueTextData(DialogPtr dialogue, const char *texte)
{
    if (!texte)
        return;
    SetTitreDialogue(dialogue, GetTexteBrut(texte));
}

void AjusteTexteStatique(DialogPtr dialogue, int16_t id)
{
    const int16_t police = GetPoliceStandard(0), taille = TaillePoliceDialogue();
    CarboniseAdapteStaticText(dialogue, id, police, taille);
    TeloSetDialogFont(dialogue, police, taille, 0);
}

int32_t SetValeurDialogueCourant(int32_t valeur)
{
    // The former value is returned so that a caller can put it back later.
    const int32_t avant = ValeurDialogueCourant;
    ValeurDialogueCourant = valeur;
    return avant;
}

// Goes back to the fixed dialog value, not to the one saved when the dialog was opened.
int32_t RetablitValeurDialogueCourant(void) { return SetValeurDialogueCourant(kSommeilDialogue); }

void SelectDialogueDevant(DialogPtr dialogue)
{
    if (dialogue && GetFrontNonPaletteWindow() != dialogue)
        SelectWindow(dialogue);
}

ContexteDialogue *GetContexteDialogue(DialogPtr dialogue)
{
    // Other windows use their reference value for something else; only the mark proves that it is
    // a context pointer.
    if (!dialogue || CarboniseGetMagicDialog(dialogue) != kMarqueContexteDialogue)
        return nullptr;
    return (ContexteDialogue *)CarboniseGetDialogRefCon(dialogue);
}

Boolean EstFenetreDialogueApp(WindowPtr fenetre) { return GetContexteDialogue(fenetre) != nullptr; }

// Items ---------------------------------------------------------------------

void DesactiveItemsDialogue(ContexteDialogue *contexte)
{
    const int16_t n = CarboniseGetNbItemDitl(contexte->idDialogue);
    if (n <= 0)
        return;
    DisposeHandleEtNul(&contexte->etatsItems);
    // One byte per item, item i at index i - 1. Each call needs its RestaureItemsDialogue before
    // the next one: a second call in a row would record the items as already inactive.
    contexte->etatsItems = NewHandleMemClear((Size)n, kTagEtatsItems);
    // Without memory for the states nothing is switched off, as there would be no way to restore
    // it.
    if (!contexte->etatsItems)
        return;
    for (int16_t i = 1; i <= n; i++) {
        (*contexte->etatsItems)[i - 1] = EstItemActif(contexte->dialogue, i) ? 1 : 0;
        ActiveItem(contexte->dialogue, i, 0);
    }
}

void RestaureItemsDialogue(ContexteDialogue *contexte)
{
    if (!contexte->etatsItems)
        return;
    // The count comes from the saved block and not from the item list, so exactly the items
    // recorded are restored.
    const int16_t n = (int16_t)GetHandleSize(contexte->etatsItems);
    for (int16_t i = 1; i <= n; i++)
        ActiveItem(contexte->dialogue, i, (*contexte->etatsItems)[i - 1]);
    DisposeHandleEtNul(&contexte->etatsItems);
}

// Closes the gaps left by hidden items: what lies below a hidden row moves up by its height, then
// the window is shortened to the last visible item. The width stays the same.
void CompacteDialogue(DialogPtr dialogue, int16_t id)
{
    const int16_t largeur = (int16_t)(dialogue->port.portRect.right - dialogue->port.portRect.left);
    const int16_t n = CarboniseGetNbItemDitl(id);
    if (n <= 0) {
        CarboniseSizeDialog(dialogue, largeur, kMargeBasDialogue, true);
        return;
    }
    // One entry more than there are items, so that item numbers serve directly as indexes; entry 0
    // is unused.
    Rect *rects = (Rect *)NewPtrMem((Size)(n + 1) * (Size)sizeof(Rect), kTagEtatsItems);
    Boolean *visibles = (Boolean *)NewPtrMem((Size)(n + 1) * (Size)sizeof(Boolean), kTagEtatsItems);
    if (!rects || !visibles) {
        DisposePtr((Ptr)rects);
        DisposePtr((Ptr)visibles);
        return;
    }
    for (int16_t i = 1; i <= n; i++) {
        // Positions are noted before anything moves. The comparisons below use these, so one shift
        // cannot change which items count as lying under the next hidden row.
        GetRectItem(dialogue, i, &rects[i]);
        visibles[i] = EstItemVisible(dialogue, i);
    }
    // A hidden item's rectangle carries the hiding offset on its sides but
    // keeps its top and bottom, which is all the rows need.
    auto remonte = [&](int16_t k) {
        // Shifts add up over several hidden rows. With a hidden item from 40 to 60, a visible one
        // at 70 moves up 20 to 50; the space between the rows is kept.
        const int16_t hauteur = (int16_t)(rects[k].bottom - rects[k].top);
        for (int16_t i = 1; i <= n; i++)
            if (visibles[i] && rects[i].top >= rects[k].bottom)
                DecaleItem(dialogue, i, 0, (int16_t)-hauteur);
    };
    // Item 1 has no earlier item to share a row with, so it needs no test.
    if (!visibles[1])
        remonte(1);
    for (int16_t k = 2; k <= n; k++) {
        if (visibles[k])
            continue;
        // A row is closed once, for the first of its hidden items. If item 2 spans 40 to 56 and
        // item 3 spans 38 to 58, both hidden, then 40 lies between 38 and 58, so item 3 adds no
        // second shift to the 16 of item 2.
        Boolean memeRangee = false;
        for (int16_t j = 1; j < k && !memeRangee; j++)
            memeRangee = !visibles[j] && rects[j].top >= rects[k].top && rects[j].top <= rects[k].bottom;
        if (!memeRangee)
            remonte(k);
    }
    // Read again from the dialog, since the noted rectangles still hold the old positions. With no
    // visible item it stays 0 and only the margin is left as height.
    int16_t bas = 0;
    for (int16_t i = 1; i <= n; i++) {
        if (!visibles[i])
            continue;
        Rect r;
        GetRectItem(dialogue, i, &r);
        if (r.bottom > bas)
            bas = r.bottom;
    }
    DisposePtr((Ptr)rects);
    DisposePtr((Ptr)visibles);
    // The margin goes under the lowest visible item: a bottom of 150 gives a window 158 high.
    CarboniseSizeDialog(dialogue, largeur, (int16_t)(bas + kMargeBasDialogue), true);
}
