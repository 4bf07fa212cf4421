// The application's prompts. Each dialog runs the kit's modal loop one turn
// at a time until OK (item 1) or Cancel (item 2, also the cancel item);
// the list-of-numbers prompt splits its text at commas, spaces, control
// bytes and bytes of 128 or more, each token a number or a range "a-b"
// ("a-" runs to the last item). Main thread only.
#include "BreDemandes.h"

#include "BreDialogue.h"
#include "BreFormat.h"
#include "BreHorloge.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BrePalettes.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "BreStyles.h"

#include "ColorManager.h"
#include "CompatAccessors.h"
#include "Dialogs.h"
#include "EventWait.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTELayout.h"
#include "ExtendedTESelect.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "TextState.h"
#include "UnicodeInput.h"
#include "UnicodeMode.h"
#include "WindowProc.h"
#include "Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Asks the user for texts, numbers, dates and menu choices, either in small modal dialogs or in a
// field edited directly in the current port. A dialog prompt opens its window, fills the items,
// loops until an ending item, reads the answer while the items still exist, then closes. Callbacks
// that receive only a control or a window find their context in sRappelCurseur and sValeurMenu,
// which each prompt saves and restores so that prompts can nest. The in-place editors all go
// through EditeTexteSurPlace, which runs its own event loop; the number editors format a value,
// let it edit the text and parse the result.
const OSType kTagListeNumeros = TELO_FOURCC('t', 'm', 'e', 's');
const OSType kTagTexteSurPlace = TELO_FOURCC('s', 's', 'a', 'A');
const size_t kTailleTexteListe = 250; // the text read back keeps 249 bytes
const int16_t kFinOuverte = 9999;     // "a-" with no second number
const int16_t kPlacement = 3;
const int16_t kOK = 1, kAnnuler = 2;
const int16_t kItemTexte = 3, kItemInvite = 4;
const int16_t kItemCurseur = 3, kItemNombre = 4;
const int16_t kItemSansDate = 3, kItemJour = 5, kItemMois = 6, kItemAnnee = 7;
const size_t kTailleTexteCourt = kTailleTexteCourtDemande;
const int32_t kSommeil = 5;
const int16_t kCodeEchap = 53, kCodeBas = 125, kCodeHaut = 126;
const uint8_t kRetour = 13, kEntree = 3, kEchap = 27, kTab = 9;

bool Separateur(unsigned char c) { return c == ',' || c <= 32 || c >= 128; }

// At most `taille` - 1 bytes of `source`, never cutting a UTF-8 character.
void CopieCoupee(char *destination, const char *source, size_t taille)
{
    // With no room even for the final zero, nothing is written.
    if (!taille)
        return;
    size_t n = strlen(source);
    if (n > taille - 1) {
        // source[n] is the first byte left out. If it continues a character, n moves back to that
        // character's lead byte. The three bytes 61 C3 A9 ("aé") with taille 3 give n = 2, byte A9
        // continues, n becomes 1 and "a" remains.
        n = taille - 1;
        while (n > 0 && ((unsigned char)source[n] & 0xC0) == 0x80)
            n--;
    }
    memmove(destination, source, n);
    destination[n] = 0;
}

// Runs the open dialog until OK, Cancel or one of `autre` (0 none); the
// item that ended it.
int16_t Boucle(ContexteDialogue *contexte, int16_t autre)
{
    // Other items are swallowed and the loop goes on. `autre` is tested for 0 first, so an item
    // number of 0 cannot end a dialog that has no third way out.
    int16_t item = 0;
    do
        BoucleDialogueModale(contexte, &item, nullptr, nullptr);
    while (item != kOK && item != kAnnuler && (autre == 0 || item != autre));
    return item;
}

} // namespace

// `texte` and `lu` may be the same buffer: the text is handed to the item before the loop and `lu`
// is written only on OK. After Cancel, or when the dialog cannot open, `lu` is unchanged.
Boolean DemandeTexteDialogue(const char *invite, const char *texte, char *lu, size_t taille)
{
    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueDemandeTexte, kPlacement, true, false, true, &contexte);
    if (!dialogue)
        return false;
    SetDialogCancelItem(dialogue, kAnnuler);
    SetTexteLongItem(dialogue, kItemInvite, invite ? invite : "");
    SetTexteLongItem(dialogue, kItemTexte, texte ? texte : "");
    SelectTexteItem(dialogue, kItemTexte);
    const int16_t item = Boucle(&contexte, 0);
    if (item == kOK) {
        // Read whole into a larger buffer and cut afterwards, so the cut falls between characters
        // whatever size the caller gave.
        char texteItem[kTailleTexteItem * 4];
        texteItem[0] = 0;
        GetTexteItemUTF(dialogue, kItemTexte, texteItem);
        CopieCoupee(lu, texteItem, taille);
    }
    FermeDialogue(&contexte);
    return item == kOK;
}

namespace {

// The value dialog's change procedure, for the slider's action.
ProcChangeValeurCurseur sRappelCurseur = nullptr;

} // namespace

Boolean DemandeTexteStr(int16_t n, char *texte, int16_t taille) { return DemandeTexte(GetChaineApp(n), texte, taille); }

// No size is passed, so the caller's buffer must hold kTailleTexteCourt bytes.
Boolean DemandeTexteCourt(const char *invite, char *texte)
{
    return texte ? DemandeTexteDialogue(invite, texte, texte, kTailleTexteCourt) : false;
}

// Runs while the slider is dragged, outside the dialog's own loop. It therefore finds the dialog
// through the control's owner and the caller's procedure through sRappelCurseur.
void SuitCurseurValeur(ControlHandle controle, int16_t)
{
    DialogPtr dialogue = (DialogPtr)GetControlOwner(controle);
    const int16_t valeur = (int16_t)GetControl32BitValue(controle);
    if (dialogue)
        SetNombreItem(dialogue, kItemNombre, valeur);
    if (sRappelCurseur)
        sRappelCurseur(valeur);
}

Boolean DialogueValeurCurseur(int16_t idPotard, int16_t *valeur, Boolean avecNombre, ProcChangeValeurCurseur rappel)
{
    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueValeurCurseur, kPlacement, true, false, true, &contexte);
    if (!dialogue)
        return false;
    SetDialogCancelItem(dialogue, kAnnuler);
    // A null `valeur` is allowed: the slider starts at 0 and the answer is then only the returned
    // Boolean.
    const int16_t depart = valeur ? *valeur : 0;
    ControlHandle curseur = InstallePotard(dialogue, kItemCurseur, depart, idPotard);
    if (avecNombre) {
        if (curseur)
            SetControlAction(curseur, SuitCurseurValeur);
        // The number is read back from the slider, so both show the same value even if the slider
        // did not take `depart` as given.
        SetNombreItem(dialogue, kItemNombre, curseur ? (int16_t)GetControl32BitValue(curseur) : depart);
        SelectTexteItem(dialogue, kItemNombre);
    } else {
        HideDItem(dialogue, kItemNombre);
    }
    // Nested value dialogs each keep their own procedure.
    const ProcChangeValeurCurseur rappelSauve = sRappelCurseur;
    // Set after the slider and the number are filled, so the caller's procedure hears only of
    // changes made by the user.
    sRappelCurseur = rappel;
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemNombre && curseur) {
            // A typed number is brought into the slider's range before it moves the slider: with a
            // range of 0 to 127, 200 gives 127 to the slider and to the procedure, while the field
            // keeps what was typed.
            int32_t v = GetNombreItem(dialogue, kItemNombre);
            const int32_t maxi = GetControl32BitMaximum(curseur), mini = GetControl32BitMinimum(curseur);
            if (v > maxi)
                v = maxi;
            if (v < mini)
                v = mini;
            SetControl32BitValue(curseur, v);
            if (sRappelCurseur)
                sRappelCurseur((int16_t)v);
        }
    } while (item != kOK && item != kAnnuler);
    // The slider, when there is one, gives the result, so a number typed out of range comes back
    // limited. Cancel leaves *valeur alone and makes no last call to the procedure, so a caller
    // that previews must put its own value back.
    if (item == kOK && valeur) {
        if (curseur)
            *valeur = GetShortPotard(dialogue, kItemCurseur);
        else if (avecNombre)
            *valeur = GetNombreItem(dialogue, kItemNombre);
    }
    sRappelCurseur = rappelSauve;
    FermeDialogue(&contexte);
    return item == kOK;
}

namespace {

// The value dialog's pop-up: its menu and the entry shown, for the item's
// drawing procedure (nested dialogs each keep their own).
struct ValeurMenu {
    // `entree` counts from 1, as menu items do.
    MenuHandle menu = nullptr;
    int16_t entree = 1;
};
ValeurMenu *sValeurMenu = nullptr;

// The pop-up button's face: 20 pixels high, centred down the slider's
// place, showing the chosen entry.
Rect FaceValeurMenu(DialogPtr dialogue)
{
    Rect r;
    GetRectItem(dialogue, kItemCurseur, &r);
    // An item running from 40 to 70 has its middle at 55 and gets a face from 45 to 65. Drawing
    // and the menu's position both use this rectangle, so they stay together.
    const int16_t milieu = (int16_t)((r.top + r.bottom) / 2);
    r.top = (int16_t)(milieu - 10);
    r.bottom = (int16_t)(milieu + 10);
    return r;
}

void DessineValeurMenu(WindowRecord *fenetre, int16_t)
{
    if (!sValeurMenu || !sValeurMenu->menu)
        return;
    char texte[kMenuTextBytes] = "";
    GetItemUTF(sValeurMenu->menu, sValeurMenu->entree, texte);
    const Rect face = FaceValeurMenu((DialogPtr)fenetre);
    DessineBoutonTheme(&face, texte, true, true);
}

} // namespace

// Offers the range minimum to maximum as menu entries, entry k standing for minimum + k - 1. With
// minimum 3, a value of 5 shows entry 3, and OK turns it back into 3 + 3 - 1 = 5. A starting value
// outside the range is first brought to the nearer end.
Boolean DialogueValeurMenu(int16_t idMenu, int32_t *valeur, int16_t minimum, int16_t maximum)
{
    if (!valeur || maximum < minimum)
        return false;
    ValeurMenu etat;
    etat.menu = _GetMenu(idMenu);
    if (!etat.menu)
        return false;
    const int16_t nb = (int16_t)(maximum - minimum + 1);
    int32_t depart = *valeur < minimum ? minimum : *valeur > maximum ? maximum : *valeur;
    etat.entree = (int16_t)(depart - minimum + 1);
    // A menu shorter than the range limits the starting entry to its last one.
    if (etat.entree > CountMItems(etat.menu))
        etat.entree = CountMItems(etat.menu);
    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueValeurCurseur, kPlacement, true, false, true, &contexte);
    if (!dialogue) {
        // From here on the menu belongs to this function, so this early way out has to free it as
        // well.
        DisposeMenu(etat.menu);
        return false;
    }
    ValeurMenu *etatSauve = sValeurMenu;
    sValeurMenu = &etat;
    SetDialogCancelItem(dialogue, kAnnuler);
    HideDItem(dialogue, kItemNombre);
    // The slider dialog is reused: no slider is installed, and the pop-up's face is drawn in its
    // place.
    DefAfficheItem(dialogue, kItemCurseur, DessineValeurMenu);
    RedessineItem(dialogue, kItemCurseur);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        // In a do-while, `continue` jumps to the condition, so OK and Cancel still end the loop
        // from here.
        if (item != kItemCurseur)
            continue;
        // The menu drops from the button with the entry shown checked.
        const int16_t n = CountMItems(etat.menu);
        // Marks are set or cleared on all entries each time, or the mark of an earlier choice
        // would stay.
        for (int16_t k = 1; k <= n; k++)
            CheckItem(etat.menu, k, k == etat.entree);
        const Rect face = FaceValeurMenu(dialogue);
        Point coin = {face.top, face.left};
        GrafPtr avant = nullptr;
        GetPort(&avant);
        // LocalToGlobal converts from the current port, so the dialog's port has to be current for
        // this one call.
        _SetPort(GetDialogPort(dialogue));
        LocalToGlobal(&coin);
        _SetPort(avant);
        // PopUpMenuSelect needs the menu in the menu list; -1 puts it there without showing it in
        // the menu bar. It is taken out again as soon as the choice is made.
        _InsertMenu(etat.menu, -1);
        const int32_t choix = PopUpMenuSelect(etat.menu, coin.v, coin.h, etat.entree);
        _DeleteMenu(idMenu);
        const int16_t entree = (int16_t)(choix & 0xFFFF);
        // A high word of 0 means that nothing was chosen. The test against `nb` refuses entries
        // past the range when the menu is longer than it, so the result never exceeds maximum.
        if ((choix >> 16) != 0 && entree >= 1 && entree <= n && entree <= nb) {
            etat.entree = entree;
            RedessineItem(dialogue, kItemCurseur);
        }
    } while (item != kOK && item != kAnnuler);
    if (item == kOK)
        *valeur = minimum + etat.entree - 1;
    // `etat` is local, so the shared pointer must leave it before the function returns. The menu
    // is freed only once the dialog that draws from it is closed.
    sValeurMenu = etatSauve;
    FermeDialogue(&contexte);
    DisposeMenu(etat.menu);
    return item == kOK;
}

// Gives local midnight of the day. mktime carries overflowing fields over, so 31 and month 4
// become 1 May, and month 13 becomes January of the next year. Months below 1 count as January.
time_t DateDesNombres(int16_t jour, int16_t mois, int16_t annee, const struct tm *base)
{
    struct tm t = *base;
    t.tm_hour = 0;
    t.tm_min = 0;
    t.tm_sec = 0;
    // tm_year counts from 1900: 2024 becomes 124. A short year is taken as that count already, so
    // 99 means 1999.
    t.tm_year = annee >= 1901 ? annee - 1900 : annee;
    t.tm_mon = mois - 1 < 0 ? 0 : mois - 1;
    t.tm_mday = jour;
    // Lets mktime work out whether daylight saving applies on that day instead of keeping the
    // state of `base`, which may lie in another season.
    t.tm_isdst = -1;
    return mktime(&t);
}

Boolean DemandeDate(const char *invite, time_t *date)
{
    if (!date)
        return false;
    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueDemandeDate, kPlacement, true, false, true, &contexte);
    if (!dialogue)
        return false;
    SetDialogCancelItem(dialogue, kAnnuler);
    // A date of 0 stands for no date, so the fields then start from today.
    const time_t depart = *date ? *date : time(nullptr);
    struct tm base;
    localtime_r(&depart, &base);
    SetTexteLongItem(dialogue, kItemInvite, invite ? invite : "");
    SetNombreItem(dialogue, kItemJour, (int16_t)base.tm_mday);
    SetNombreItem(dialogue, kItemMois, (int16_t)(base.tm_mon + 1));
    SetNombreItem(dialogue, kItemAnnee, (int16_t)(base.tm_year + 1900));
    SelectTexteItem(dialogue, kItemJour);
    // The third way out also returns true and sets the date to 0. Callers tell "no date" from a
    // chosen one by the value; only Cancel, or a dialog that did not open, returns false.
    const int16_t item = Boucle(&contexte, kItemSansDate);
    if (item == kOK)
        *date = DateDesNombres(GetNombreItem(dialogue, kItemJour), GetNombreItem(dialogue, kItemMois),
                               GetNombreItem(dialogue, kItemAnnee), &base);
    else if (item == kItemSansDate)
        *date = 0;
    FermeDialogue(&contexte);
    return item != kAnnuler;
}

Boolean DemandeDateStr(int16_t n, time_t *date) { return DemandeDate(GetChaineApp(n), date); }

// Turns the text into a block of int16_t numbers counted from 0, which the caller must free.
// Numbers keep the order typed and duplicates stay. An empty text gives an empty block; null means
// an unusable number or a lack of memory.
Handle LitListeNumeros(const char *texte, int16_t nb)
{
    Handle liste = NewHandleMem(0, kTagListeNumeros);
    if (!liste)
        return nullptr;
    const char *p = texte ? texte : "";
    while (*p) {
        while (*p && Separateur((unsigned char)*p))
            p++;
        const char *debut = p;
        while (*p && !Separateur((unsigned char)*p))
            p++;
        // Separators at the end of the text leave an empty token, which ends the list without an
        // error.
        if (p == debut)
            break;
        const std::string jeton(debut, (size_t)(p - debut));
        short a = 0, b = 0;
        // "3-5" reads two numbers and gives 2, 3, 4; "7" reads one and gives 6; "3-" reads one but
        // has a dash, so its end is left open. A token that does not begin with a number reads
        // none and is refused below.
        const int lus = sscanf(jeton.c_str(), "%hd-%hd", &a, &b);
        const bool tiret = jeton.find('-') != std::string::npos;
        if (tiret && lus < 2)
            b = kFinOuverte;
        int32_t premier = (lus >= 1 ? a : 0) - 1;
        // A start outside the list rejects the whole text, while an end beyond it is only cut.
        // With nb = 10, "12" gives null but "8-20" gives 7, 8, 9.
        if (premier < 0 || premier >= nb) {
            DisposeHandle(liste);
            return nullptr;
        }
        int32_t dernier = tiret ? (int32_t)b - 1 : premier;
        if (dernier > nb - 1)
            dernier = nb - 1;
        // A range whose end is below its start, such as "5-3", adds nothing and is no error.
        for (int32_t n = premier; n <= dernier; n++) {
            const int16_t valeur = (int16_t)n;
            if (PtrAndHand(&valeur, liste, sizeof valeur) != 0) {
                DisposeHandle(liste);
                return nullptr;
            }
        }
    }
    return liste;
}

// Null covers Cancel as well as a text that cannot be used, so the caller cannot tell them apart.
Handle DemandeListeNumeros(const char *invite, const char *texteDefaut, int16_t nb)
{
    char texte[kTailleTexteListe];
    if (!DemandeTexteDialogue(invite, texteDefaut ? texteDefaut : "", texte, sizeof texte))
        return nullptr;
    return LitListeNumeros(texte, nb);
}

// In-place editors -----------------------------------------------------------

namespace {

// The port's colours and pen around an editing.
struct EtatPort {
    RGBColor devant, fond;
    PenState plume;
};

void Sauve(EtatPort *e)
{
    GetForeColor(&e->devant);
    GetBackColor(&e->fond);
    GetPenState(&e->plume);
}

void Retablit(const EtatPort *e)
{
    RGBForeColor(&e->devant);
    RGBBackColor(&e->fond);
    SetPenState(&e->plume);
}

void AppelleRappel(ExtendedTEHandle te, ProcTexteSurPlace rappel)
{
    if (!rappel)
        return;
    // The field's text has no final zero, so the procedure gets a terminated copy. The copy is
    // freed right after the call, so the procedure must not keep the pointer. Without memory for
    // it, the call is skipped.
    const int32_t n = (*te)->length;
    Handle copie = NewHandleMem(n + 1, kTagTexteSurPlace);
    if (!copie)
        return;
    // Both handles are dereferenced after the allocation, which may have moved the field's text.
    memcpy(*copie, *(*te)->hText, (size_t)n);
    (*copie)[n] = 0;
    // The procedure holds a plain pointer into the block and may allocate memory itself, so the
    // block must not move during the call.
    HLock(copie);
    rappel(*copie);
    DisposeHandle(copie);
}

// The key that ends the editing, 0 for a key that goes to the text.
int16_t ToucheFin(const EventRecord &e, uint32_t masque)
{
    // A key event's message holds the character in its low byte and the key's code in the next
    // one.
    const uint8_t car = (uint8_t)(e.message & 0xFF);
    const int16_t code = (int16_t)((e.message >> 8) & 0xFF);
    if ((car == kRetour || car == kEntree) && !(masque & kMasqueRetourDansTexte))
        return car;
    // The key code is checked too, because the keypad's Clear key also produces character 27.
    if (car == kEchap && code == kCodeEchap)
        return kEchap;
    if (car == kTab)
        return kTab;
    // Arrows are reported by key code, 125 or 126, which cannot be confused with the characters 3,
    // 9, 13 and 27 returned above.
    if (code == kCodeBas || code == kCodeHaut)
        return code;
    return 0;
}

// Font of the number editors: the standard font at `taille`, plain.
void PoliceNombre(int16_t taille)
{
    TextFont(GetPoliceStandard(0));
    TextSize(taille);
    TextFace(0);
}

// The text size follows the field's height less two pixels: a rectangle 14 high gives size 12.
int16_t TailleRect(const Rect *rect) { return (int16_t)(rect->bottom - rect->top - 2); }

} // namespace

// Edits `texte` in a field at `rect` until a key or a click outside ends it. The result is that
// key, or 0 for the click. The buffer must hold longueurMax + 1 bytes, since a final zero is
// written after the longest text.
int16_t EditeTexteSurPlace(const Rect *rect, Boolean cadre, char *texte, Point *point, int16_t longueurMax,
                           Boolean toutSelectionner, uint32_t masque, ProcTexteSurPlace rappel)
{
    if (!rect || !texte || longueurMax <= 0)
        return kEchap;
    GrafPtr port;
    GetPort(&port);
    WindowPtr fenetre = port ? GetWindowFromPort(port) : nullptr;
    const bool unicode = TeloIsUnicodeEnabled();
    // Switched back on after the loop, so any new way out added in between must pass there too.
    TeloSetProcessUnderMouse(false);
    CacheBulleAide();
    EtatPort etat;
    Sauve(&etat);
    const RGBColor noir = {0, 0, 0}, blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&noir);
    RGBBackColor(&blanc);
    PenNormal();
    if (cadre) {
        Rect r = *rect;
        InsetRect(&r, -1, -1);
        _FrameRect(&r);
    }
    Pattern blancMotif;
    memset(&blancMotif, 0, sizeof blancMotif);
    BackPat(&blancMotif);
    if (unicode && fenetre) {
        EnableUnicodeInput(fenetre);
        PurgeUnicodeInput();
    }

    // If the field cannot be created, the result is that of Escape and `texte` is left as it was.
    int16_t fin = kEchap;
    Point dernier = {0, 0};
    ExtendedTEHandle te = ExtendedTEStylNew(rect, rect);
    if (te) {
        ExtendedSetUnicodeMode(te, true);
        ExtendedTESetMaxSize(te, longueurMax);
        // The Return bit is meant for ToucheFin only, so it is removed before the rest of the mask
        // goes to the field as its forbidden characters.
        ExtendedTESetForbidden(te, masque & ~(uint32_t)kMasqueRetourDansTexte);
        const int32_t n = (int32_t)strnlen(texte, (size_t)longueurMax);
        ExtendedTESetText(texte, n, te);
        ExtendedTECalText(te);
        if (toutSelectionner)
            ExtendedTESetSelect(0, (*te)->length, te);
        else
            ExtendedTESetSelect((*te)->length, (*te)->length, te);
        ExtendedTEActivate(te);
        CarboniseExtendedTEUpdate(rect, te);
        for (bool encore = true; encore;) {
            ExtendedTEIdle(te);
            TacheLectureIdle();
            EventRecord e;
            // Without an event the loop comes round again after at most kSommeil ticks, which
            // keeps the idle calls above running.
            if (!WaitNextEvent((uint16_t)(everyEvent & ~highLevelEventMask), &e, kSommeil, nullptr))
                continue;
            if (e.what == mouseDown) {
                Point p = e.where;
                GlobalToLocal(&p);
                if (_PtInRect(p, rect)) {
                    ExtendedTEClick(p, false, te);
                } else {
                    // The click that ends the editing is used up here. The caller learns of it
                    // through the result 0 and `point`, in the port's local coordinates, and has
                    // to act on it itself.
                    fin = 0;
                    dernier = p;
                    encore = false;
                }
            } else if (e.what == keyDown || e.what == autoKey) {
                const uint8_t car = (uint8_t)(e.message & 0xFF);
                // Command combinations are handled before the ending keys, so Return or Tab with
                // Command does not close the field.
                if (e.modifiers & cmdKey) {
                    // These characters are Home, End and the four arrows, the only keys passed on
                    // to the field with Command held. Other combinations not named here do
                    // nothing.
                    if (car == 1 || car == 4 || (car >= 28 && car <= 31))
                        CarboniseExtendedTEKey(car, te);
                    else if (car == 'a' || car == 'A')
                        ExtendedTESetSelect(0, (*te)->length, te);
                    else if (car == 'c' || car == 'C')
                        ExtendedTECopy(te);
                    else if (car == 'v' || car == 'V')
                        ExtendedTEStylPaste(te, true);
                    else if (car == 'x' || car == 'X')
                        ExtendedTECut(te);
                } else if (const int16_t t = ToucheFin(e, masque)) {
                    fin = t;
                    encore = false;
                } else {
                    ExtendedTEDialogKey((int32_t)e.message, te, fenetre);
                }
                if (unicode && fenetre)
                    PurgeUnicodeInput();
                // Called after each key event, even one that ends the editing or only moves the
                // caret, so the procedure may receive the same text twice.
                AppelleRappel(te, rappel);
                CarboniseExtendedTEUpdate(rect, te);
            } else if (e.what == updateEvt) {
                WindowPtr w = (WindowPtr)(uintptr_t)e.message;
                // The empty pair clears the window's update region; without it the same event
                // would keep coming back. Only the field is drawn again here.
                if (w) {
                    BeginUpdate(w);
                    EndUpdate(w);
                }
                _SetPort(port);
                CarboniseExtendedTEUpdate(rect, te);
            }
        }
        // The text is copied back however the editing ended, Escape included. A caller that wants
        // the former text after Escape must look at the result.
        const int32_t n2 = (*te)->length < longueurMax ? (*te)->length : longueurMax;
        memcpy(texte, *(*te)->hText, (size_t)n2);
        texte[n2] = 0;
        ExtendedTEDispose(te);
    }
    TeloSetProcessUnderMouse(true);
    if (unicode && fenetre)
        DisableUnicodeInput(fenetre);
    // Stays at (0, 0) unless a click outside ended the editing.
    if (point)
        *point = dernier;
    Retablit(&etat);
    return fin;
}

// The unnamed parameters are ignored. Without a rectangle or a current port the value comes back
// unchanged.
int16_t EditeShortCouleur(const Rect *rect, int16_t, int16_t valeur, void *, int16_t)
{
    if (!rect || !qd.thePort)
        return valeur;
    return EditeShortSurPlace(rect, false, valeur, nullptr, nullptr);
}

int16_t EditeShortSurPlace(const Rect *rect, Boolean cadre, int16_t valeur, int16_t *touche, ProcTexteSurPlace rappel)
{
    PoliceNombre(TailleRect(rect));
    char texte[16];
    snprintf(texte, sizeof texte, "%hd", valeur);
    // Six characters are just enough for "-32768", the longest value of this type.
    const int16_t fin = EditeTexteSurPlace(rect, cadre, texte, nullptr, 6, true, kMasqueSignesEntiers, rappel);
    short lu;
    // Escape, or a text with no number in it, such as an empty one, keeps the value passed in.
    if (fin != kEchap && sscanf(texte, "%hd", &lu) == 1)
        valeur = lu;
    if (touche)
        *touche = fin;
    return valeur;
}

int32_t EditeLongSurPlace(const Rect *rect, Boolean cadre, int32_t valeur, int16_t *touche, ProcTexteSurPlace rappel)
{
    PoliceNombre(TailleRect(rect));
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)valeur);
    // Eleven characters hold "-2147483648", the longest 32-bit value.
    const int16_t fin = EditeTexteSurPlace(rect, cadre, texte, nullptr, 11, true, kMasqueSignesEntiers, rappel);
    int lu;
    if (fin != kEchap && sscanf(texte, "%d", &lu) == 1)
        valeur = lu;
    if (touche)
        *touche = fin;
    return valeur;
}

float EditeFloatSurPlace(const Rect *rect, Boolean cadre, int16_t *touche, ProcTexteSurPlace rappel, float valeur)
{
    PoliceNombre(TailleRect(rect));
    char texte[kTailleTexteFormate];
    FormateFloatCourt(texte, valeur);
    const int16_t fin = EditeTexteSurPlace(rect, cadre, texte, nullptr, 127, true, kMasqueDecimaux, rappel);
    if (touche)
        *touche = fin;
    // Escape returns the value itself rather than its text read again, which could lose digits in
    // the formatting.
    return fin != kEchap ? LitFloatCourt(texte) : valeur;
}

int16_t LongueurNombreBorne(int32_t minimum, int32_t maximum)
{
    // Worked out in 64 bits because the absolute value of the smallest 32-bit number does not fit
    // in 32.
    int64_t plus = llabs((long long)minimum) > llabs((long long)maximum) ? llabs((long long)minimum)
                                                                           : llabs((long long)maximum);
    int16_t chiffres = 1;
    while (plus >= 10) {
        plus /= 10;
        chiffres++;
    }
    // A negative minimum adds one place for the sign: from -64 to 127 the larger size, 127, has 3
    // digits, so the length is 4.
    return (int16_t)(chiffres + (minimum < 0 ? 1 : 0));
}

int32_t EditeNombreBorneSurPlace(const Rect *rect, Boolean cadre, int32_t valeur, int32_t minimum, int32_t maximum,
                                 ProcTexteSurPlace rappel)
{
    PoliceNombre(9);
    char texte[24];
    snprintf(texte, sizeof texte, "%d", (int)valeur);
    // The length follows the bounds, and the mask changes when no negative value is possible. This
    // limits the typing but not the value: between 0 and 127, "999" still fits in three
    // characters.
    EditeTexteSurPlace(rect, cadre, texte, nullptr, LongueurNombreBorne(minimum, maximum), true,
                       minimum < 0 ? kMasqueSignesEntiers : kMasqueEntiersPositifs, rappel);
    int lu;
    if (sscanf(texte, "%d", &lu) == 1)
        valeur = lu;
    // Applied to whatever value remains, so "999" with a maximum of 127 gives 127, and a starting
    // value out of bounds comes back limited even if the text was unreadable.
    return valeur < minimum ? minimum : valeur > maximum ? maximum : valeur;
}
