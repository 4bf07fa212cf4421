// The dialog kit's edit fields. The table is a handle of packed records
// (tag 'tsty') grown by one record per field and shrunk as dialogs close;
// records are found by dialog and item, or by the focus. A field's text is
// held in its styled-text record, drawn by the item's procedure.
#include "BreChampsEdition.h"

#include "BreItems.h"
#include "BreLangue.h"
#include "BreOutilsTexte.h"
#include "BreTextData.h"
#include "BrePaletteStyleTexte.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"

#include "Appearance.h"
#include "CompatAccessors.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTELayout.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "UnicodeInput.h"
#include "Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

#pragma pack(push, 1)
// One record of the table. The layout is packed, and Nombre divides the handle's size by sizeof,
// so records must be added and removed whole. The table owns `te` from the moment the record is
// appended until DisposeChampsEdition.
struct ChampEdition {
    uint8_t actif;      // 1: holds the dialog's keyboard focus
    uint16_t sequence;  // creation number
    DialogPtr dialogue;
    int16_t item;
    ExtendedTEHandle te;
    uint8_t style;      // the creator's styled-text flag, kept with the field
    uint8_t autorise;   // 1: the field takes events
    uint8_t palette;    // 1: the field uses the text-style palette
};
#pragma pack(pop)

const OSType kTagTable = TELO_FOURCC('t', 's', 't', 'y');
const int16_t kResolutionChamps = 72;
const int16_t kTaillePoliceChamp = 10;
// Room for any 32-bit integer: "-2147483648" takes 11 characters.
const int32_t kLongueurNombre = 12;
const int16_t kMarge = 2;
const int16_t kHauteurDefilement = 16;
const int16_t kLangueAnglaise = 1;
const int16_t kMasqueStyleComplet = 79;
const int32_t kOctetsLus = 255;
const uint8_t kTab = 9, kEntree = 3, kFonction = 16, kEchap = 27;
const uint8_t kDebut = 1, kFin = 4, kFlecheGauche = 28, kFlecheBas = 31;

// Null until the first field is created. Closing dialogs shrinks it, down to zero bytes, but does
// not release it, so an empty table and a null one must both count as no fields.
Handle sTable = nullptr;
uint32_t sCompteur = 0;

int32_t Nombre(void) { return sTable ? (int32_t)(GetHandleSize(sTable) / (Size)sizeof(ChampEdition)) : 0; }
// Points into a relocatable block: good only until something resizes or moves the table. That is
// why callers copy a record before calling code that could do so.
ChampEdition *Champs(void) { return sTable ? (ChampEdition *)*sTable : nullptr; }

// The field of the item; below 1, the dialog's focused field.
int32_t Cherche(DialogPtr dialogue, int16_t item)
{
    // Returns the first match in creation order, or -1. With an item of 1 or more the dialog and
    // item must both agree; below 1, the match is the field marked active or a record whose own
    // item is -1.
    const int32_t n = Nombre();
    ChampEdition *c = Champs();
    for (int32_t i = 0; i < n; i++) {
        if (c[i].dialogue != dialogue)
            continue;
        if (item >= 1 ? c[i].item == item : (c[i].actif || c[i].item == -1))
            return i;
    }
    return -1;
}

// The style used by number fields, by standard fields and by writers that take no style: the
// standard font at size 10, with the other members zero.
StyleTexte StyleSimple(void)
{
    StyleTexte s;
    memset(&s, 0, sizeof s);
    s.police = GetPoliceStandard(0);
    s.taille = kTaillePoliceChamp;
    return s;
}

void InvalideRect(DialogPtr dialogue, const Rect &r) { InvalWindowRect(GetDialogWindow(dialogue), &r); }

void RectItem(DialogPtr dialogue, int16_t item, Rect *r) { GetRectItem(dialogue, item, r); }

// The port of the record made current for the life of the object.
struct PortTexte {
    // The port to put back. A null record, a record without a port or a null dialog leaves the
    // current port in place, and the destructor restores it in each case.
    GrafPtr avant = nullptr;
    explicit PortTexte(ExtendedTEHandle te)
    {
        GetPort(&avant);
        if (te && (*te)->port)
            _SetPort((*te)->port);
    }
    explicit PortTexte(DialogPtr dialogue)
    {
        GetPort(&avant);
        if (dialogue)
            _SetPort(GetDialogPort(dialogue));
    }
    ~PortTexte() { _SetPort(avant); }
};

// Sends the field's style to the palette. With `continu` the mask comes back reduced to the
// attributes that are uniform over the selection; otherwise the style at the selection's start is
// sent with the full mask.
void MontreStyle(ExtendedTEHandle te, bool continu)
{
    ExtendedTextStyle s;
    memset(&s, 0, sizeof s);
    int16_t masque = kMasqueStyleComplet;
    if (continu)
        ExtendedTEContinuousStyle(&masque, &s, te);
    else
        ExtendedTEGetStyle((*te)->selStart, &s, nullptr, nullptr, te);
    MetAJourPaletteStyleTexte(&s, masque);
}

// Loads a text as the writers do: at resolution 72, lines recomputed, the
// item invalidated.
void ChargeTexte(const ChampEdition &c, const char *texte, const StyleTexte *style)
{
    PortTexte port(c.dialogue);
    // The resolution is a setting shared with other code, so it is changed just around loading and
    // line computing, then put back. Lines computed at another resolution would not fit the field.
    const int16_t resolution = GetResolution();
    SetResolution(kResolutionChamps);
    SetTexteDataExtendedTE(c.te, texte ? texte : "", texte ? (int32_t)strlen(texte) : 0, style);
    ExtendedTECalText(c.te);
    SetResolution(resolution);
    Rect r;
    RectItem(c.dialogue, c.item, &r);
    InvalideRect(c.dialogue, r);
}

void Ecrit(DialogPtr dialogue, int16_t item, const char *texte, const StyleTexte *style)
{
    const int32_t i = Cherche(dialogue, item);
    if (i < 0 || !Champs()[i].te)
        return;
    // Copied because loading the text can allocate memory and move the table. An unknown item is
    // silently ignored.
    const ChampEdition c = Champs()[i];
    ChargeTexte(c, texte, style);
}

// Writes up to six significant digits, with a decimal comma unless the interface language is
// kLangueAnglaise: 0.5 gives "0,5". GetFloatChampEdition turns the comma back into a point.
void TexteFloat(float valeur, char *texte, size_t taille)
{
    snprintf(texte, taille, "%g", valeur);
    if (GetLangueInterface() != kLangueAnglaise)
        for (char *p = texte; *p; p++)
            if (*p == '.')
                *p = ',';
}

// The first `taille` - 1 bytes of plain text into a cleared buffer.
void CopieTexteBrut(ExtendedTEHandle te, char *texte, int32_t taille)
{
    // `taille` must be at least 1. Clearing the whole buffer first gives an empty string when
    // there is no record or text, and the NUL after a truncated copy.
    memset(texte, 0, (size_t)taille);
    if (!te || !(*te)->hText)
        return;
    int32_t n = (*te)->length;
    if (n > taille - 1)
        n = taille - 1;
    if (n > 0)
        memcpy(texte, *(*te)->hText, (size_t)n);
}

// The field's port must already be current, because the rectangle is invalidated and the ring
// erased in local coordinates. The caller clears `actif` itself.
void PerdFocus(const ChampEdition &c)
{
    ExtendedTEDeactivate(c.te);
    Rect r;
    RectItem(c.dialogue, c.item, &r);
    InvalideRect(c.dialogue, r);
    DrawThemeFocusRect(&r, false);
}

// Moves the focus to the next usable field of the same dialog in creation order. Fields that are
// disabled or hidden are passed over; false means no other field could take it.
bool Tabulation(int32_t i)
{
    const int32_t n = Nombre();
    const DialogPtr dialogue = Champs()[i].dialogue;
    // Goes round the table once without coming back to the start: with n = 4 and i = 2 it tries 3,
    // 0 and 1.
    for (int32_t k = 1; k < n; k++) {
        const int32_t j = (i + k) % n;
        const ChampEdition c = Champs()[j];
        if (c.dialogue == dialogue && c.autorise && c.te && EstItemVisible(dialogue, c.item)) {
            ActiveChampEditionTE(dialogue, c.te);
            return true;
        }
    }
    return false;
}

// Carries out a Command shortcut on the field, whose port the caller must have made current.
// Letters it does not know are consumed too, since it returns true in each case.
bool ToucheCommande(ExtendedTEHandle te, uint8_t car)
{
    // Turns lower case into upper case, 'a' (97) becoming 'A' (65). Control codes, digits, '+' and
    // '-' lie below the limit and stay as they are.
    if (car > 96)
        car = (uint8_t)(car - 32);
    switch (car) {
    case kDebut:
    case kFin:
        CarboniseExtendedTEKey(car, te);
        break;
    case '+':
        SetTailleSelectionTexte(te, 1);
        break;
    case '-':
        SetTailleSelectionTexte(te, -1);
        break;
    case 'A': {
        ExtendedTESetSelect(0, (*te)->length, te);
        InvalRect(&(*te)->viewRect);
        break;
    }
    case 'B':
        // 1, 2 and 4 are the QuickDraw style bits for bold, italic and underline.
        SetFaceSelectionTexte(te, 1);
        break;
    case 'I':
        SetFaceSelectionTexte(te, 2);
        break;
    case 'U':
        SetFaceSelectionTexte(te, 4);
        break;
    case 'C':
        ExtendedTECopy(te);
        break;
    case 'V':
        ExtendedTEStylPaste(te, true);
        break;
    case 'X':
        ExtendedTECut(te);
        break;
    default:
        if (car >= kFlecheGauche && car <= kFlecheBas)
            CarboniseExtendedTEKey(car, te);
        break;
    }
    PurgeUnicodeInput();
    return true;
}

} // namespace

// Creating ------------------------------------------------------------------

void CreeChampEdition(DialogPtr dialogue, int16_t item, const char *texte, const StyleTexte *style, Boolean style2,
                      Boolean unicode, Boolean palette, int32_t longueurMax, uint32_t masqueInterdits)
{
    if (!dialogue)
        return;
    // The dialog's port is current for the whole creation, as the focus ring and the rectangles
    // used here are in its coordinates.
    PortTexte port(dialogue);
    Rect r;
    RectItem(dialogue, item, &r);
    InsetRect(&r, kMarge, kMarge);
    ExtendedTEHandle te = ExtendedTEStylNew(&r, &r);
    if (!te)
        return;
    // Length limit, forbidden characters and Unicode mode are set before ChargeTexte puts the
    // first text in.
    ExtendedTESetMaxSize(te, longueurMax);
    ExtendedTESetForbidden(te, masqueInterdits);
    ExtendedSetUnicodeMode(te, unicode);
    DefAfficheItem(dialogue, item, DessineChampEdition);

    ChampEdition c;
    memset(&c, 0, sizeof c);
    c.sequence = (uint16_t)sCompteur++;
    c.dialogue = dialogue;
    c.item = item;
    c.te = te;
    c.style = style2 ? 1 : 0;
    c.autorise = 1;
    c.palette = palette ? 1 : 0;
    // The table is made with the first field. Until the record is appended nothing else refers to
    // `te`, so the failures here and below must dispose of it themselves.
    if (!sTable) {
        sTable = NewHandleMem(0, kTagTable);
        if (!sTable) {
            ExtendedTEDispose(te);
            return;
        }
    }
    // Searched before the new record is appended, so it can only find an earlier field. The first
    // field of a dialog takes the focus, and later ones start inactive.
    const int32_t focus = Cherche(dialogue, -1);
    if (focus >= 0 && Champs()[focus].te) {
        ExtendedTEDeactivate(te);
    } else {
        c.actif = 1;
        ExtendedTEActivate(te);
        Rect item_;
        RectItem(dialogue, item, &item_);
        DrawThemeFocusRect(&item_, false);
    }
    // The table receives a copy; the local `c` stays usable for loading the text.
    if (!TeloAppendPtrToHandle(&c, sTable, sizeof c)) {
        ExtendedTEDispose(te);
        return;
    }
    Rect ri;
    RectItem(dialogue, item, &ri);
    // An item more than 16 pixels high scrolls automatically to follow its text; one of exactly 16
    // does not.
    if (ri.bottom - ri.top > kHauteurDefilement)
        ExtendedTEAutoView(1, te);
    // Without a style no text is loaded, so the callers in this group that have a text pass one.
    if (style)
        ChargeTexte(c, texte, style);
    if (unicode && IsUnicodeApplication())
        EnableUnicodeInput(GetDialogWindow(dialogue));
    // DisposeChampsEdition closes the palette once for each field with this flag. When the palette
    // opens, it is moved clear of the dialog's whole frame and not just of its content.
    if (palette && OuvrePaletteStyleTexte(GetDialogWindow(dialogue), true)) {
        Rect structure;
        CarboniseGetWindowStructRect(GetDialogWindow(dialogue), &structure);
        EvitePaletteStyleTexte(&structure, 0);
    }
}

void CreeChampEditionNombre(DialogPtr dialogue, int16_t item, int32_t valeur)
{
    // Enough for the longest 32-bit integer, 11 characters and a NUL.
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)valeur);
    const StyleTexte s = StyleSimple();
    CreeChampEdition(dialogue, item, texte, &s, false, false, false, kLongueurNombre, kMasqueChampEntier);
}

void CreeChampEditionFloat(DialogPtr dialogue, int16_t item, float valeur)
{
    char texte[32];
    TexteFloat(valeur, texte, sizeof texte);
    const StyleTexte s = StyleSimple();
    CreeChampEdition(dialogue, item, texte, &s, false, false, false, kLongueurNombre, kMasqueChampDecimal);
}

void CreeChampEditionStd(DialogPtr dialogue, int16_t item, int32_t longueurMax, uint32_t masqueInterdits)
{
    const StyleTexte s = StyleSimple();
    CreeChampEdition(dialogue, item, "", &s, false, true, false, longueurMax, masqueInterdits);
}

// Focus and state -----------------------------------------------------------

void ActiveChampEdition(DialogPtr dialogue, int16_t item)
{
    const int32_t i = Cherche(dialogue, item);
    if (i >= 0)
        ActiveChampEditionTE(dialogue, Champs()[i].te);
}

void ActiveChampEditionTE(DialogPtr dialogue, ExtendedTEHandle te)
{
    // Gives the focus to one field in two passes: the first takes it from the dialog's active
    // fields, the second grants it to the matching record. Fields of other dialogs keep their
    // state.
    if (!dialogue || !te)
        return;
    const int32_t n = Nombre();
    for (int32_t i = 0; i < n; i++) {
        ChampEdition &c = Champs()[i];
        if (c.dialogue == dialogue && c.actif) {
            // Cleared through the reference first, then the record is copied, because PerdFocus
            // redraws and the reference may not outlive a move of the table.
            c.actif = 0;
            const ChampEdition copie = c;
            PortTexte port(copie.te);
            PerdFocus(copie);
        }
    }
    for (int32_t i = 0; i < n; i++) {
        ChampEdition &c = Champs()[i];
        if (c.dialogue != dialogue || c.te != te)
            continue;
        c.actif = 1;
        const ChampEdition copie = c;
        PortTexte port(copie.te);
        // Gaining the focus selects the whole text, so typing replaces it. Code that wants another
        // selection must set it after this call.
        ExtendedTESetSelect(0, (*te)->length, te);
        ExtendedTEActivate(te);
        Rect r;
        RectItem(dialogue, copie.item, &r);
        InvalideRect(dialogue, r);
        DrawThemeFocusRect(&r, true);
    }
    MontreStyle(te, false);
}

void AutoriseChampEdition(DialogPtr dialogue, int16_t item, Boolean autorise)
{
    const int32_t i = Cherche(dialogue, item);
    if (i < 0)
        return;
    // Disables typing, clicks and arrival by Tab. `actif` is left alone, so a disabled field that
    // had the focus is still the one found for item -1.
    Champs()[i].autorise = autorise ? 1 : 0;
    ExtendedTEHandle te = Champs()[i].te;
    if (!te)
        return;
    PortTexte port(te);
    if (autorise)
        ExtendedTEActivate(te);
    else
        ExtendedTEDeactivate(te);
}

void SelectTexteChampEdition(DialogPtr dialogue, int16_t item)
{
    ExtendedTEHandle te = GetTEChampEdition(dialogue, item);
    if (!te)
        return;
    // Selects the whole text without moving the focus or changing which field is active.
    PortTexte port(te);
    ExtendedTESetSelect(0, (*te)->length, te);
}

ExtendedTEHandle GetTEChampEdition(DialogPtr dialogue, int16_t item)
{
    // The handle stays the table's: callers may use it until the dialog's fields are disposed of,
    // but must not dispose of it.
    const int32_t i = Cherche(dialogue, item);
    return i >= 0 ? Champs()[i].te : nullptr;
}

ExtendedTEHandle GetTEChampEditionActif(DialogPtr dialogue) { return GetTEChampEdition(dialogue, -1); }

int32_t GetNbChampsEdition(void) { return Nombre(); }

// Writing -------------------------------------------------------------------

void SetTexteStyleChampEdition(DialogPtr dialogue, int16_t item, const char *texte, const StyleTexte *style)
{
    Ecrit(dialogue, item, texte, style);
}

void SetTexteChampEdition(DialogPtr dialogue, int16_t item, const char *texte)
{
    // Replaces the text and its styles together, unlike SetTexteStyleChampEdition, where the
    // caller chooses the style.
    const StyleTexte s = StyleSimple();
    Ecrit(dialogue, item, texte, &s);
}

void SetNombreChampEdition(DialogPtr dialogue, int16_t item, int32_t valeur)
{
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)valeur);
    SetTexteChampEdition(dialogue, item, texte);
}

void SetFloatChampEdition(DialogPtr dialogue, int16_t item, float valeur)
{
    char texte[32];
    TexteFloat(valeur, texte, sizeof texte);
    SetTexteChampEdition(dialogue, item, texte);
}

// Reading -------------------------------------------------------------------

void LitTexteChampEdition(DialogPtr dialogue, int16_t item, char *texte, int32_t longueurMax, StyleTexte *style)
{
    if (!texte)
        return;
    // Emptied before the search, so a missing field reads as an empty string when `longueurMax` is
    // positive.
    if (longueurMax > 0)
        texte[0] = 0;
    ExtendedTEHandle te = GetTEChampEdition(dialogue, item);
    if (!te)
        return;
    // The conversion hands over a block of its own, which is released with LibereTexteData after
    // the copy. `longueurMax` limits the conversion, not the copy below.
    char *bloc = CvtExtendedTEToTextData(te, longueurMax, style);
    if (!bloc)
        return;
    const size_t n = strlen(bloc);
    memcpy(texte, bloc, n + 1);
    LibereTexteData(bloc);
}

void LitTexteBrutChampEdition(DialogPtr dialogue, int16_t item, char *texte, int32_t taille)
{
    if (!texte || taille < 1)
        return;
    CopieTexteBrut(GetTEChampEdition(dialogue, item), texte, taille);
}

void LitTexteCourtChampEdition(DialogPtr dialogue, int16_t item, char *texte)
{
    if (!texte)
        return;
    // The caller's buffer must hold 255 bytes whatever the text's length, since all of them are
    // cleared; at most 254 carry text.
    CopieTexteBrut(GetTEChampEdition(dialogue, item), texte, kOctetsLus);
}

int32_t GetNombreChampEdition(DialogPtr dialogue, int16_t item)
{
    char texte[kOctetsLus + 1];
    CopieTexteBrut(GetTEChampEdition(dialogue, item), texte, (int32_t)sizeof texte);
    int n = 0;
    // Reads the number at the start and ignores what follows: "12 b" gives 12. An empty field, or
    // one that does not start with a number, gives 0.
    return sscanf(texte, "%d", &n) == 1 ? n : 0;
}

double GetFloatChampEdition(DialogPtr dialogue, int16_t item)
{
    char texte[kOctetsLus + 1];
    CopieTexteBrut(GetTEChampEdition(dialogue, item), texte, (int32_t)sizeof texte);
    // An empty field and a lone point, as when typing has just begun, count as zero.
    if (!texte[0] || strcmp(texte, ".") == 0)
        return 0.0;
    // Accepts either decimal sign, whatever the interface language: "2,5" becomes "2.5" before it
    // is converted.
    for (char *p = texte; *p; p++)
        if (*p == ',')
            *p = '.';
    return strtod(texte, nullptr);
}

// Events and closing --------------------------------------------------------

Boolean TraiteEvenementChampEdition(DialogPtr dialogue, int16_t *item, EventRecord *evenement)
{
    if (!dialogue || !item || !evenement)
        return false;
    // On entry an item below 1 means the focused field; on return `*item` holds the item of the
    // field that was found, even when the event is then refused.
    const int32_t i = Cherche(dialogue, *item);
    if (i < 0 || !Champs()[i].te)
        return false;
    const ChampEdition c = Champs()[i];
    *item = c.item;
    ExtendedTEHandle te = c.te;
    PortTexte port(te);

    if (CarboniseIsDialogEvent(evenement) && c.autorise) {
        // Served on each dialog event, before the event is sorted out, so that the field gets its
        // idle time.
        ExtendedTEIdle(te);
        const int16_t quoi = evenement->what;
        if ((quoi == keyDown || quoi == autoKey) && !(evenement->modifiers & cmdKey)) {
            const uint8_t car = (uint8_t)(evenement->message & 0xFF);
            if (car == kTab) {
                // Pending Unicode input is dropped before the focus moves, so that it cannot end
                // up in the next field.
                PurgeUnicodeInput();
                // When no other field can take the focus, `te` stays the same, and the Tab is
                // still consumed.
                if (Tabulation(i))
                    te = GetTEChampEditionActif(dialogue);
            } else if (car == kEntree || car == kFonction || car == kEchap) {
                // Left to the dialog, which may have its own use for these keys.
                return false;
            } else {
                ExtendedTEDialogKey((int32_t)evenement->message, te, GetDialogWindow(dialogue));
            }
            if (te) {
                // After a Tab, `te` can be another field than the one whose port was set above, so
                // its own port is made current before scrolling to the selection.
                PortTexte portSuivant(te);
                ExtendedTESelView(te);
                MontreStyle(te, true);
            }
            return true;
        }
        if (quoi == keyDown || quoi == autoKey)
            return ToucheCommande(te, (uint8_t)(evenement->message & 0xFF));
        if (quoi == mouseDown) {
            if (*item < 1)
                return false;
            // Works on a copy so that the event keeps its global coordinates for the caller. The
            // conversion relies on the field's port being current.
            Point p = evenement->where;
            GlobalToLocal(&p);
            if (!_PtInRect(p, &(*te)->viewRect))
                return false;
            // Activation selects the whole text, so it has to come before the click, which then
            // sets the insertion point or, with Shift, extends the selection.
            ActiveChampEditionTE(dialogue, te);
            CarboniseExtendedTEClick(p, (evenement->modifiers & shiftKey) != 0, te);
            MontreStyle(te, false);
            return true;
        }
        return false;
    }
    // Reached when the event is not a dialog event or the field is disabled: the event is offered
    // to the style palette.
    if (TraiteEvenementPaletteStyle(evenement)) {
        ExtendedTextStyle s;
        int16_t masque = 0;
        memset(&s, 0, sizeof s);
        GetStyleTexteCourant(&s, &masque, nullptr, nullptr, nullptr, nullptr);
        // The palette is refreshed only for a real selection; the chosen style is applied to the
        // field even when there is just an insertion point.
        if ((*te)->selStart != (*te)->selEnd)
            MetAJourPaletteStyleTexte(&s, masque);
        CarboniseExtendedTESetStyle(masque, &s, true, te);
        return true;
    }
    return false;
}

Boolean CommandeChampEdition(DialogPtr dialogue, char lettre)
{
    // The same shortcuts as Command keys, for callers that already have the letter. False means
    // that the dialog has no focused field.
    ExtendedTEHandle te = GetTEChampEditionActif(dialogue);
    if (!te)
        return false;
    PortTexte port(te);
    return ToucheCommande(te, (uint8_t)lettre);
}

void DisposeChampsEdition(DialogPtr dialogue)
{
    // Goes backwards because a removal shifts later records down: taking out 1 of 0 to 2 moves 2
    // into place 1, and that record has already been examined.
    for (int32_t i = Nombre() - 1; i >= 0; i--) {
        // Copied first, as the record is overwritten by the shift while its dialog and text are
        // still needed. The dialog itself must still exist, since its window is asked for below.
        const ChampEdition c = Champs()[i];
        if (c.dialogue != dialogue)
            continue;
        if (c.te)
            ExtendedTEDispose(c.te);
        if (c.palette)
            FermePaletteStyleTexte();
        // Closes the gap, then drops the last place. memmove is needed because source and
        // destination overlap; removing the last record moves zero bytes.
        const int32_t n = Nombre();
        ChampEdition *t = Champs();
        memmove(&t[i], &t[i + 1], (size_t)(n - i - 1) * sizeof(ChampEdition));
        SetHandleSize(sTable, (Size)(n - 1) * (Size)sizeof(ChampEdition));
        if (IsUnicodeApplication())
            DisableUnicodeInput(GetDialogWindow(dialogue));
    }
}

void DessineChampEdition(DialogPtr dialogue, int16_t item)
{
    const int32_t i = Cherche(dialogue, item);
    if (i < 0 || !Champs()[i].te)
        return;
    // Installed as the item's drawing procedure when the field is created. The port is the
    // record's own, in which its rectangles are expressed.
    ExtendedTEHandle te = Champs()[i].te;
    PortTexte port(te);
    Rect r;
    RectItem(dialogue, item, &r);
    // Erases the whole item and not just the text's view, which is 2 pixels smaller on each side,
    // so that an old focus ring in the margin goes too. The text is drawn last, over the cleared
    // background.
    EffaceRectBlanc(&r);
    const Rect vue = (*te)->viewRect;
    // The ring follows the text record's own active state, not the table's `actif` flag.
    DrawThemeFocusRect(&vue, (*te)->active != 0);
    DrawThemeEditTextFrame(&vue, kThemeStateActive);
    CarboniseExtendedTEUpdate(&r, te);
}
