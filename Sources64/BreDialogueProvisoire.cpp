// Weak stand-ins for the modules the dialog kit calls and that are not
// built yet: menu masks over the real menus, palette visibility as a flag,
// item calls over the Dialog Manager, and quiet forms of the help, playback
// and event-loop handlers. The real routines replace them at link time.
// Provisional.
#include "BreDialogueProvisoire.h"
#include "DefHarmonicaProvisoire.h"

#include "Accessors.h"
#include "CompatAccessors.h"
#include "QuickDrawRecords.h"
#include "BreDialogue.h"
#include "DialogPlacement.h"
#include "EventWait.h"
#include "Memory.h"
#include "MenuItems.h"
#include "Menus.h"
#include "Resources.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

// Gives dialogs a working minimum: window and palette queries, reading and writing of items, and
// sliders built from resources, with empty bodies for help and mouse tracking. Each routine marked
// with this macro yields to a strong definition of the same name at link time. Values and texts
// reach their item through ControleItem, and numbers travel as text through GetTexteItem and
// SetTexteItem. Palette visibility is only a flag here: setting it shows or hides no window.
#define PROVISOIRE __attribute__((weak))

static const int16_t kPremierMenuApp = 1000;
static const int16_t kMenuEdition = 1002;
static const int16_t kMenuFichier = 1001;
static const int16_t kMenuLecture = 1004;
static const int16_t kMenuSansRestriction = 1011;

// Menus ---------------------------------------------------------------------

PROVISOIRE void MetAJourCochesMenuLecture(void) {}

// Palettes and help ---------------------------------------------------------

static Boolean sPalettesVisibles = true;

PROVISOIRE Boolean GetPalettesVisibles(void) { return sPalettesVisibles; }
PROVISOIRE void AfficheToutesPalettes(Boolean afficher) { sPalettesVisibles = afficher ? true : false; }

PROVISOIRE Boolean EstFenetrePalette(WindowPtr fenetre)
{
    // The window class alone decides, and a null window is no palette.
    return fenetre && fenetre->windowClass == kFloatingWindowClass;
}

PROVISOIRE WindowPtr GetFenetreDerrierePalettes(void)
{
    WindowPtr derniere = nullptr;
    // Walks the unbroken run of palettes at the front and keeps the last one, the rearmost of that
    // run. The result is null when the front window is not a palette, and palettes further back
    // are not reached.
    for (WindowPtr w = FrontWindow(); w && EstFenetrePalette(w); w = w->nextWindow)
        derniere = w;
    return derniere;
}

PROVISOIRE void DesactiveFenetre(WindowPtr fenetre)
{
    if (fenetre && fenetre->hilited)
        HiliteWindow(fenetre, false);
}

PROVISOIRE void HiliteFenetresNonPalette(WindowPtr fenetre)
{
    // A null fenetre matches no window, so it turns the highlight off on all windows but the
    // palettes.
    for (WindowPtr w = FrontWindow(); w; w = w->nextWindow) {
        if (EstFenetrePalette(w))
            continue;
        const Boolean allumee = w == fenetre;
        // HiliteWindow is called only where the state really changes; hilited is reduced to true
        // or false first so that the two compare equal.
        if ((w->hilited != 0) != allumee)
            HiliteWindow(w, allumee);
    }
}

PROVISOIRE void ClicDansPalette(DialogPtr palette, int16_t item, int16_t modifiers, EventRecord *evenement)
{
    (void)palette;
    (void)item;
    (void)modifiers;
    (void)evenement;
}

PROVISOIRE void AfficheAideItem(int16_t n) { (void)n; }
PROVISOIRE void SetTexteAide(const char *texte) { (void)texte; }
PROVISOIRE void AfficheAideDialogue(int16_t id) { (void)id; }
PROVISOIRE Boolean IsLigneAide(void) { return false; }
PROVISOIRE Boolean IsBulleAideActive(void) { return false; }

// The whole of the screens, without the menu bar.
PROVISOIRE void GetZoneEcranPrincipal(Rect *zone)
{
    // Without screen bounds a screen 1024 wide and 768 high is assumed. Only the top moves, down
    // by the height of the menu bar.
    const Rect *s = TeloGetScreensBound();
    *zone = s ? *s : Rect{0, 0, 768, 1024};
    zone->top = (int16_t)(zone->top + CarboniseGetMenuBarHeight());
}

PROVISOIRE void GetZoneEcranDeFenetre(const Rect *fenetre, Rect *zone)
{
    (void)fenetre;
    // The window's rectangle plays no part: every window gets the same zone.
    GetZoneEcranPrincipal(zone);
}

PROVISOIRE void ChargePageAideDialogue(ContexteDialogue *contexte, int16_t id)
{
    (void)id;
    contexte->aPageAide = 0;
    contexte->pageAide[0] = 0;
}

PROVISOIRE void CliqueBoutonAideDialogue(ContexteDialogue *contexte, Point point)
{
    (void)contexte;
    (void)point;
}

PROVISOIRE void DessineBoutonAideDialogue(ContexteDialogue *contexte) { (void)contexte; }
PROVISOIRE void OuvrePageAide(const char *nom) { (void)nom; }

// Event loop ----------------------------------------------------------------

PROVISOIRE uint8_t LectureEnDemarrage = 0;

// Styled text ---------------------------------------------------------------

// A style header runs from a byte 1 up to and including the next byte 2; a
// header that never ends leaves no text.
PROVISOIRE const char *GetTexteBrut(const char *bloc)
{
    // Text without a header, and null, come back unchanged. Otherwise the result points into bloc
    // itself, so it lives only as long as bloc does: the bytes 1, 'x', 2, 'H', 'i' give the
    // address of "Hi".
    if (!bloc || (uint8_t)bloc[0] != 1)
        return bloc;
    const char *fin = strchr(bloc, 2);
    return fin ? fin + 1 : bloc + strlen(bloc);
}

// Resources -----------------------------------------------------------------

PROVISOIRE void LibereRessource(ResType type, int16_t id)
{
    Handle h = GetResource(type, id);
    if (h)
        ReleaseResource(h);
}

PROVISOIRE Boolean RessourceExiste(ResType type, int16_t id)
{
    Handle h = GetResource(type, id);
    if (!h)
        return false;
    // The lookup itself yields a handle, which is released again because the caller only wants a
    // yes or no.
    ReleaseResource(h);
    return true;
}

// Dialog items --------------------------------------------------------------

PROVISOIRE Boolean TraiteEvenementItems(DialogPtr dialogue, int16_t *item, EventRecord *evenement)
{
    (void)dialogue;
    (void)item;
    (void)evenement;
    // Reports the event as not handled and leaves item as the caller set it.
    return false;
}

PROVISOIRE void LibereItemsDialogue(DialogPtr dialogue) { (void)dialogue; }
PROVISOIRE void DisposeProcsItemsDialogue(ContexteDialogue *contexte) { (void)contexte; }

PROVISOIRE void InstalleSuiviSouris(DialogPtr dialogue, void **suivi)
{
    (void)dialogue;
    *suivi = nullptr;
}

PROVISOIRE void RetireSuiviSouris(void *suivi) { (void)suivi; }

PROVISOIRE Boolean EstItemActif(DialogPtr dialogue, int16_t item)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(dialogue, item, &type, &h, &r);
    // Only the disable bit counts, whatever the kind of item. An item whose type stays 0 reads as
    // active.
    return (type & itemDisable) == 0;
}

PROVISOIRE void ActiveItem(DialogPtr dialogue, int16_t item, int16_t mode)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(dialogue, item, &type, &h, &r);
    // Changes only the disable bit and keeps the kind: a type of 4 becomes 132 when disabled and 4
    // again when enabled.
    type = (int16_t)(mode ? (type & ~itemDisable) : (type | itemDisable));
    SetDItem(dialogue, item, type, h, &r);
    // The item list and the look of the control are separate states, so both are set: part 0 draws
    // it normal, 255 inactive.
    if (h)
        HiliteControl((ControlHandle)h, mode ? 0 : 255);
}

PROVISOIRE void GetRectItem(WindowPtr dialogue, int16_t item, Rect *rect)
{
    *rect = Rect{0, 0, 0, 0};
    if (dialogue)
        TeloGetDialogItemRect(dialogue, item, rect);
}

PROVISOIRE Boolean EstItemVisible(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    // The Dialog Manager hides an item by moving it 16384 to the right, so an item at 20 sits at
    // 16404 while hidden. The limit of 16000 still recognises hidden items whose own left edge is
    // as low as -384.
    return r.left < 16000;
}

PROVISOIRE void DecaleItem(DialogPtr dialogue, int16_t item, int16_t dh, int16_t dv)
{
    // A hidden item is left where it is; callers that want it moved must show it first.
    if (!EstItemVisible(dialogue, item))
        return;
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(dialogue, item, &type, &h, &r);
    _OffsetRect(&r, dh, dv);
    SetDItem(dialogue, item, type, h, &r);
    // The rectangle in the item list and the control's own position must stay in step, so the
    // control follows to the shifted corner.
    if (h)
        MoveControl((ControlHandle)h, r.left, r.top);
}

// Item values and texts ------------------------------------------------------

static ControlHandle ControleItem(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = nullptr;
    // Turns a null dialog and any lookup error into a null control, so the routines below need
    // only one test.
    if (!dialogue || GetDialogItemAsControl(dialogue, item, &c) != 0)
        return nullptr;
    return c;
}

PROVISOIRE int16_t SetValeurItem(DialogPtr dialogue, int16_t item, int32_t valeur)
{
    ControlHandle c = ControleItem(dialogue, item);
    if (!c)
        return 0;
    // Only the low byte is stored: 300 becomes 44 and -1 becomes 255. The return value is 1 if the
    // item has a control, otherwise 0.
    SetControl32BitValue(c, valeur & 0xFF);
    return 1;
}

PROVISOIRE int32_t GetValeurItem(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = ControleItem(dialogue, item);
    return c ? GetControl32BitValue(c) : -1;
}

PROVISOIRE void InverseCaseItem(DialogPtr dialogue, int16_t item)
{
    // Flips the lowest bit, so 0 and 1 change places and higher bits stay.
    if (ControleItem(dialogue, item))
        SetValeurItem(dialogue, item, GetValeurItem(dialogue, item) ^ 1);
}

PROVISOIRE void SetGroupeRadio(DialogPtr dialogue, int16_t premier, int16_t dernier, int16_t choisi)
{
    // Both ends belong to the group. A choisi outside it switches all its buttons off.
    for (int16_t i = premier; i <= dernier; i++)
        SetValeurItem(dialogue, i, i == choisi ? 1 : 0);
}

PROVISOIRE void MontreItem(DialogPtr dialogue, int16_t item, int16_t montre)
{
    if (montre)
        ShowDItem(dialogue, item);
    else
        HideDItem(dialogue, item);
}

// Texts of edit and static items are their text handles; other controls
// hold theirs as titles.
static Boolean EstItemTexte(DialogPtr dialogue, int16_t item)
{
    DialogItem *e = dialogue ? TeloGetDialogItem(dialogue, item) : nullptr;
    // The bits are tested one by one, so a disabled edit item still counts as text.
    return e && (e->type & (statText | editText)) && !(e->type & ctrlItem);
}

PROVISOIRE int16_t GetTexteItem(DialogPtr dialogue, int16_t item, char *texte)
{
    // Emptied first, so a caller that ignores the result reads an empty text when the item has no
    // control. No size is passed: texte must have room for the whole text, and the callers here
    // give 256 bytes.
    texte[0] = 0;
    ControlHandle c = ControleItem(dialogue, item);
    if (!c)
        return 0;
    if (EstItemTexte(dialogue, item))
        GetITextUTF((Handle)c, texte);
    else
        TeloGetControlTitle(c, texte, 4);
    return 1;
}

PROVISOIRE int16_t SetTexteItem(DialogPtr dialogue, int16_t item, const char *texte)
{
    char copie[256];
    // A null text becomes an empty one, and a longer text is cut to 255 bytes plus the final zero.
    snprintf(copie, sizeof copie, "%s", texte ? texte : "");
    ControlHandle c = ControleItem(dialogue, item);
    if (c) {
        if (EstItemTexte(dialogue, item))
            SetITextUTF((Handle)c, copie);
        else
            SetControlTitleUTF(c, copie);
    }
    return 1;
}

PROVISOIRE int16_t GetNombreItem(DialogPtr dialogue, int16_t item)
{
    char texte[256];
    int16_t n = 0;
    GetTexteItem(dialogue, item, texte);
    // Reads a leading number and ignores what follows, so "12 x" gives 12. Empty text and text
    // that starts with no number give 0, which can't be told from a real 0.
    return sscanf(texte, "%hd", &n) == 1 ? n : 0;
}

PROVISOIRE int16_t GetDegreItem(DialogPtr dialogue, int16_t item)
{
    char texte[256];
    GetTexteItem(dialogue, item, texte);
    return CvtNomNoteEnPitch(texte, nullptr, nullptr);
}

PROVISOIRE int16_t SetNombreItem(DialogPtr dialogue, int16_t item, int32_t valeur)
{
    char texte[16];
    // Narrowed to the 16 bits that GetNombreItem reads back, so 70000 is written as 4464.
    snprintf(texte, sizeof texte, "%d", (int)(int16_t)valeur);
    return SetTexteItem(dialogue, item, texte);
}

PROVISOIRE void SelectTexteItem(DialogPtr dialogue, int16_t item) { SelIText(dialogue, item, 0, 32767); }

PROVISOIRE void InvalideItem(DialogPtr dialogue, int16_t item)
{
    Rect r;
    if (!dialogue || !TeloGetDialogItemRect(dialogue, item, &r))
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // InvalRect works on the current port, so the dialog's port is set for the call and the
    // caller's restored afterwards.
    _SetPort(GetDialogPort(dialogue));
    InvalRect(&r);
    _SetPort(avant);
}

PROVISOIRE void DefAfficheItem(DialogPtr dialogue, int16_t item, ControlUserItemProcPtr procedure)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(dialogue, item, &type, &h, &r);
    // The mask drops the disable bit, so disabled user items pass too; items of other kinds stay
    // unchanged.
    if ((type & 0x7F) != userItem)
        return;
    // For a user item the handle slot holds the drawing procedure instead of data.
    SetDItem(dialogue, item, type, (Handle)procedure, &r);
}

// Sliders ---------------------------------------------------------------------

static const ResType kTypePotard = TELO_FOURCC('P', 'O', 'T', 'A');

PROVISOIRE ControlHandle InstalleCouleurItemFond(DialogPtr dialogue, int16_t item, int32_t valeur)
{
    // The item's text names the resource: an item that reads "200" takes its title and limits from
    // resource 200.
    Handle h = GetResource(kTypePotard, GetNombreItem(dialogue, item));
    if (!h)
        return nullptr;
    // A counted title, then the minimum and maximum, big-endian.
    const uint8_t *p = (const uint8_t *)*h;
    const Size taille = GetHandleSize(h);
    // The record needs its length byte, the title and four bytes of limits, so a title of 5
    // characters takes at least 10 bytes. A shorter record gives no slider.
    if (taille < 1 + p[0] + 4) {
        ReleaseResource(h);
        return nullptr;
    }
    const uint8_t *b = p + 1 + p[0];
    // The limits are copied out before the release, because b points into the resource. The cast
    // keeps the sign: the bytes FF 9C give -100.
    const int16_t minimum = (int16_t)(b[0] << 8 | b[1]), maximum = (int16_t)(b[2] << 8 | b[3]);
    ReleaseResource(h);
    Rect r;
    TeloGetDialogItemRect(dialogue, item, &r);
    // Held within the limits, so the later cast to 16 bits loses nothing: with limits 0 and 100, a
    // valeur of 250 starts the slider at 100.
    const int32_t v = valeur < minimum ? minimum : (valeur > maximum ? maximum : valeur);
    ControlHandle c = NewControl(dialogue, &r, "", true, (int16_t)v, minimum, maximum, kControlSliderProc,
                                 (int64_t)kTypePotard);
    if (!c)
        return nullptr;
    CarboniseSetNewControl(dialogue, item, c);
    SetControlAction(c, kControlAutoTrackAction);
    return c;
}
