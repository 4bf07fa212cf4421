// Lists under the keyboard and the mouse, and the wheel over dialogs. The
// type-ahead buffer and its clock are the process's; the wheel handler
// runs on the main thread from the event queue, with the dialog as data.
#include "BreListesClavier.h"

#include "BreSouris.h"
#include "BreAscenseurs.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreCurseurs.h"
#include "BreHorloge.h"
#include "BrePotard.h"
#include "BreStyles.h"

#include "CompatAccessors.h"
#include "Controls.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "DrawText.h"
#include "EventWait.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Shapes.h"
#include "TextState.h"
#include "WindowTracking.h"
#include "TimeManager.h"
#include "Windows.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Character codes, compared with the low byte of the event's message.
enum { kFlecheHaut = 30, kFlecheBas = 31 };
enum { kSelectionTout = 0x44 };
// Characters that run together into one search, and the pause that ends it.
enum { kFrappeMax = 7, kPauseFrappe = 20 };
// The list's scroll bar, outside the rows a click may hit.
enum { kLargeurAscenseur = 16 };

// Shared by every list: changing lists within the pause carries the typed prefix over. The extra
// byte holds the terminator after seven characters.
struct Frappe {
    char texte[kFrappeMax + 1];
    uint32_t dernier;
} sFrappe;

// Carbon event class, parameter names and parameter types, built byte by byte as four-character
// codes.
const uint32_t kClasseSouris = 'm' << 24 | 'o' << 16 | 'u' << 8 | 's';
const uint32_t kParamDeltaMolette = 'm' << 24 | 'w' << 16 | 'd' << 8 | 'l';
const uint32_t kParamPositionSouris = 'm' << 24 | 'l' << 16 | 'o' << 8 | 'c';
const uint32_t kTypeLong = 'l' << 24 | 'o' << 16 | 'n' << 8 | 'g';
const uint32_t kTypePoint = 'q' << 24 | 'd' << 16 | 'p' << 8 | 't';
const EventTypeSpec kMolette = {kClasseSouris, 10};

// The list's port current for the life of the object.
struct PortListe {
    GrafPtr avant = nullptr;
    // The previous port is saved even for a null list, so the destructor can restore it on every
    // return path.
    explicit PortListe(ListHandle liste)
    {
        GetPort(&avant);
        if (liste && *liste && (*liste)->port)
            _SetPort(CarboniseGetWindowPort((WindowPtr)(*liste)->port));
    }
    ~PortListe() { _SetPort(avant); }
};

// Single selection: the row found selected is cleared before the new one is set, because
// LAutoScroll goes by the first selected cell. The caller guarantees that ligne exists.
void Selectionne(ListHandle liste, int16_t ligne)
{
    PortListe port(liste);
    const int16_t avant = GetLigneSelectionnee(liste);
    if (avant >= 0)
        LSetSelect(false, Cell{avant, 0}, liste);
    LSetSelect(true, Cell{ligne, 0}, liste);
    LAutoScroll(liste);
}

// Sign of v: -1, 0 or 1.
int Signe(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

} // namespace

// Keys ----------------------------------------------------------------------

void DeplaceSelectionListe(ListHandle liste, int16_t delta)
{
    if (!liste || !*liste)
        return;
    const int16_t courante = GetLigneSelectionnee(liste);
    // Computed in 32 bits so that a large delta cannot wrap round into a valid row. A target
    // outside the list is dropped, not clamped: from row 3 of 5, a delta of 4 gives 7 and the
    // selection stays.
    const int32_t cible = (int32_t)courante + delta;
    // A negative current row means no selection; moving up from there does nothing.
    if (courante < 0 && delta < 0)
        return;
    if (cible < 0 || cible >= GetNbLignesListe(liste))
        return;
    Selectionne(liste, (int16_t)cible);
}

// True means the key was an arrow, not that the selection moved: at either end of the list the key
// is still consumed.
Boolean FlecheListe(ListHandle liste, EventRecord *evenement)
{
    if (!liste || !evenement)
        return false;
    const uint8_t c = (uint8_t)(evenement->message & 0xFF);
    if (c != kFlecheHaut && c != kFlecheBas)
        return false;
    DeplaceSelectionListe(liste, c == kFlecheHaut ? -1 : 1);
    return true;
}

// Adds the character to the running prefix and selects the first row that begins with it, ignoring
// case. "B" then "R" less than 20 ticks later looks for "BR"; after a longer pause the search is
// for "R" alone. The buffer is updated even when there is no list or no match.
Boolean RechercheFrappeAccumulee(ListHandle liste, char caractere)
{
    const uint32_t maintenant = TickCount();
    const size_t n = strlen(sFrappe.texte);
    // The unsigned difference stays right when the tick count wraps. An eighth character does not
    // fit and starts a new prefix.
    if (maintenant - sFrappe.dernier < kPauseFrappe && n < kFrappeMax) {
        sFrappe.texte[n] = caractere;
        sFrappe.texte[n + 1] = 0;
    } else {
        sFrappe.texte[0] = caractere;
        sFrappe.texte[1] = 0;
    }
    sFrappe.dernier = maintenant;
    if (!liste || !*liste)
        return false;
    const size_t longueur = strlen(sFrappe.texte);
    const int16_t lignes = GetNbLignesListe(liste);
    for (int16_t i = 0; i < lignes; i++) {
        char texte[256];
        // In: the room in the buffer, one byte short of its size to leave place for the
        // terminator. Out: the length of the cell's text.
        int16_t taille = 255;
        LGetCell(texte, &taille, Cell{i, 0}, liste);
        if (taille < 0)
            taille = 0;
        texte[taille > 255 ? 255 : taille] = 0;
        // A row shorter than the prefix cannot match.
        if ((size_t)taille < longueur)
            continue;
        if (strncasecmp(texte, sFrappe.texte, longueur) == 0) {
            Selectionne(liste, i);
            return true;
        }
    }
    return false;
}

// Returns whether the key was consumed. Letters and digits are consumed only if the search finds a
// row, arrows in every case.
Boolean TraiteToucheListe(ListHandle liste, EventRecord *evenement)
{
    if (!liste || !*liste || !evenement)
        return false;
    const uint8_t c = (uint8_t)(evenement->message & 0xFF);
    // Every Command combination is consumed here, whether or not it selects anything, so none
    // reaches the type-ahead search.
    if (evenement->modifiers & cmdKey) {
        // Select all applies only to a list whose selFlags equal this exact value; other selection
        // modes ignore the key.
        if ((c == 'a' || c == 'A') && (*liste)->selFlags == kSelectionTout) {
            PortListe port(liste);
            SelectToutesLignes(liste);
        }
        return true;
    }
    // The range 65 to 122 also takes in the six punctuation characters between Z and a. Only a to
    // z are shifted to capitals: 'b', 98, becomes 66, 'B'.
    if ((c >= 65 && c <= 122) || (c >= '0' && c <= '9'))
        return RechercheFrappeAccumulee(liste, (char)(c >= 'a' && c <= 'z' ? c - 32 : c));
    if (c == kFlecheHaut || c == kFlecheBas) {
        DeplaceSelectionListe(liste, c == kFlecheHaut ? -1 : 1);
        return true;
    }
    return false;
}

// Mouse ---------------------------------------------------------------------

Boolean LigneSousPoint(ListHandle liste, Point point, Cell *cellule)
{
    if (!liste || !*liste)
        return false;
    const Rect donnees = (*liste)->dataBounds;
    const Rect vue = (*liste)->rView;
    for (int16_t v = donnees.top; v < donnees.bottom; v++)
        for (int16_t h = donnees.left; h < donnees.right; h++) {
            Rect r;
            LRect(&r, Cell{v, h}, liste);
            // The last row is stretched down to the bottom of the view, so a point in the blank
            // area under a short list counts as that row.
            if (v == donnees.bottom - 1 && r.bottom < vue.bottom)
                r.bottom = vue.bottom;
            if (_PtInRect(point, &r)) {
                if (cellule)
                    *cellule = Cell{v, h};
                return true;
            }
        }
    return false;
}

// Runs the List Manager's click tracking and returns its double-click result. A positive item has
// its rectangle narrowed by the scroll bar's width while LClick runs; zero or less leaves the
// dialog alone.
Boolean ClicListe(ListHandle liste, int16_t item, Boolean selectDerniere, Point souris)
{
    if (!liste || !*liste)
        return false;
    PortListe port(liste);
    DialogPtr dialogue = (DialogPtr)(*liste)->port;
    Rect entier = {0, 0, 0, 0};
    const bool etroit = dialogue && item > 0;
    if (etroit) {
        GetRectItem(dialogue, item, &entier);
        Rect r = entier;
        r.right = (int16_t)(r.right - kLargeurAscenseur);
        SetRectItem(dialogue, item, &r);
    }
    const Boolean double_ = LClick(souris, 0, liste);
    // Put back from the saved copy as soon as tracking ends, since the narrowed rectangle was
    // meant for LClick alone.
    if (etroit)
        SetRectItem(dialogue, item, &entier);
    if (selectDerniere && GetLigneSelectionnee(liste) < 0) {
        const int16_t n = GetNbLignesListe(liste);
        int16_t ligne = souris.v >= n ? (int16_t)(n - 1) : souris.v;
        if (ligne < 0)
            ligne = 0;
        if (n > 0)
            LSetSelect(true, Cell{ligne, 0}, liste);
    }
    return double_;
}

// Wheel ---------------------------------------------------------------------

int32_t PasMoletteNombre(int32_t valeur, int32_t delta)
{
    const int32_t pas = (int32_t)((int64_t)valeur * delta / 10);
    return pas ? pas : delta;
}

// Same tenth per notch, without the minimum: 2.5 with delta 1 steps by 0.25.
float PasMoletteDecimal(float valeur, int32_t delta) { return (float)delta * valeur * 0.1f; }

// The dialog is handed to the handler as its data, so it must outlive the installation. suivi
// receives the reference to pass to RetireSuiviSouris, or null if nothing was installed.
void InstalleSuiviSouris(DialogPtr dialogue, void **suivi)
{
    if (suivi)
        *suivi = nullptr;
    WindowPtr fenetre = dialogue ? GetDialogWindow(dialogue) : nullptr;
    Collection cible = fenetre ? GetWindowEventTarget(fenetre) : nullptr;
    if (!cible)
        return;
    EventHandlerRef ref = nullptr;
    if (InstallEventHandler(cible, TraiteMoletteDialogue, 1, &kMolette, dialogue, &ref) == noErr && suivi)
        *suivi = ref;
}

void RetireSuiviSouris(void *suivi)
{
    if (suivi)
        RemoveEventTypesFromHandler((EventHandlerRef)suivi, 1, &kMolette);
}

// Both results are zeroed first, so a missing parameter reads as delta 0, which
// TraiteMoletteDialogue declines.
void LitMoletteEvenement(Collection parametres, int32_t *delta, Point *ou)
{
    *delta = 0;
    *ou = Point{0, 0};
    GetEventParameter(parametres, kParamDeltaMolette, kTypeLong, nullptr, sizeof *delta, nullptr, delta);
    GetEventParameter(parametres, kParamPositionSouris, kTypePoint, nullptr, sizeof *ou, nullptr, ou);
}

// Offers the wheel to what lies under the mouse, in order: a registered list, a potentiometer or
// scroll bar, then the other items by type. eventNotHandledErr lets the event go on to other
// handlers.
OSStatus TraiteMoletteDialogue(EventRef, Collection parametres, void *donnees)
{
    DialogPtr dialogue = (DialogPtr)donnees;
    int32_t delta = 0;
    Point ou = {0, 0};
    LitMoletteEvenement(parametres, &delta, &ou);
    if (delta == 0 || !dialogue)
        return eventNotHandledErr;
    // The position arrives in global coordinates; list views and item rectangles are local to the
    // dialog's port, which is current just for the conversion.
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(dialogue));
    GlobalToLocal(&ou);
    _SetPort(avant);

    // Lists first.
    for (int32_t i = 0; i < GetNbListesOuvertes(); i++) {
        DialogPtr d = nullptr;
        ListHandle l = nullptr;
        if (!GetListeOuverte(i, &d, &l) || d != dialogue || !l || !MoletteListeActive(l))
            continue;
        if (_PtInRect(ou, &(*l)->rView)) {
            PortListe port(l);
            // A positive delta moves back towards the first row, hence the sign change.
            LScroll(0, (int16_t)-delta, l);
            return noErr;
        }
    }
    // FindDItem counts from 0 and gives -1 for no item, while the other item calls count from 1;
    // no item therefore becomes 0.
    const int16_t item = (int16_t)(FindDItem(dialogue, ou) + 1);
    if (item <= 0)
        return eventNotHandledErr;
    const int16_t sens = (int16_t)Signe(delta);

    ControlHandle c = nullptr;
    if (GetDialogItemAsControl((WindowRecord *)dialogue, item, &c) == noErr && c &&
        (EstPotard(c) || EstAscenseur(c))) {
        // Scroll bars run against the wheel, potentiometers with it. The value moves by one per
        // event, whatever the size of delta.
        const int32_t d = EstAscenseur(c) ? -delta : delta;
        SetChoixDialogueForce(item, (int16_t)(d < 0 ? -1 : 1));
        SetControl32BitValue(c, GetControl32BitValue(c) + (d >= 1 ? 1 : -1));
        return noErr;
    }

    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    // Reached only by items the control branch did not take, so the disable bit read here does not
    // hold back a potentiometer or a scroll bar.
    GetDItem(dialogue, item, &type, &h, &r);
    if (type & itemDisable)
        return eventNotHandledErr;
    if ((type & 0x7F) == editText) {
        char texte[256] = "";
        GetTexteItem(dialogue, item, texte);
        // Only a field that starts with a digit or a minus sign is treated as a number; an empty
        // one is left alone.
        if (!isdigit((unsigned char)texte[0]) && texte[0] != '-')
            return eventNotHandledErr;
        SetChoixDialogueForce(item, sens);
        // The text itself decides the kind: "12" steps as an integer, "12.5" or "12,5" as a
        // decimal.
        if (!strchr(texte, ',') && !strchr(texte, '.')) {
            const int32_t n = GetNombreItem(dialogue, item);
            const int32_t v = n + PasMoletteNombre(n, delta);
            // Clamped before the narrowing cast: 32000 with delta 1 makes 35200, which is stored
            // as 32767 and does not wrap to a negative number.
            SetNombreItem(dialogue, item, (int16_t)(v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : v));
        } else {
            const float f = GetFloatItem(dialogue, item);
            SetFloatItem(dialogue, item, f + PasMoletteDecimal(f, delta));
        }
        return noErr;
    }
    // Check boxes, radio buttons and resource controls have one of these bits; plain buttons do
    // not and fall through.
    if (type & 3) {
        // Wheel up switches on, wheel down switches off. An item already in the wanted state
        // declines the event.
        if ((GetValeurItem(dialogue, item) != 0) == (delta > 0))
            return eventNotHandledErr;
        SetChoixDialogueForce(item, sens);
        return noErr;
    }
    if ((type & 0x7F) == userItem) {
        SetChoixDialogueForce(item, sens);
        return noErr;
    }
    return eventNotHandledErr;
}

// Row drags -----------------------------------------------------------------

namespace {

// Kept apart from -1, which is a real destination: above the first row.
const int16_t kAucuneDestination = -9999;
const int16_t kCurseurMain = 7, kCurseurFleche = 40;
const int16_t kTailleTexteGlisse = 10;
const uint32_t kDelaiDefilement = 9;

// One drag at a time.
struct EtatGlisse {
    ListHandle liste = nullptr;
    const char *texte = nullptr;
    Point decalage = {0, 0}; // v, h of the grab point in the row
    int16_t destination = kAucuneDestination;
    ProcRetourGlisse retour = nullptr;
    void *donnees = nullptr;
    Point dernier = {-32000, -32000};
    bool dessine = false;
} sGlisse;

void PoliceGlisse(void)
{
    TextFont(GetPoliceStandard(0));
    TextFace(1); // bold
    TextSize(kTailleTexteGlisse);
}

int16_t Ascendante(void)
{
    TeloFontInfo fi = {0, 0, 0, 0};
    GetFontInfo(&fi);
    return (int16_t)fi.ascent;
}

// Action procedure of SuitClicListe, called repeatedly during the drag. Each pass redraws the
// list, which wipes the previous text and insertion line, then draws both at the mouse and records
// the destination.
void SuitGlisseLigne(void)
{
    ListHandle liste = sGlisse.liste;
    if (!liste || !*liste)
        return;
    PortListe port(liste);
    PenState plume;
    GetPenState(&plume);
    Point souris;
    GetMouse(&souris);
    const Rect vue = (*liste)->rView;
    // Outside the view vertically, the list scrolls one row per pass, and the wait of 9 ticks,
    // about 0.15 second, sets the pace.
    if (souris.v < vue.top || souris.v >= vue.bottom) {
        LScroll(0, souris.v < vue.top ? -1 : 1, liste);
        const uint32_t depart = TickCount();
        DessineListe((DialogPtr)(*liste)->port, liste);
        while (TickCount() - depart < kDelaiDefilement) {
            TacheLectureIdle();
            AttendPasSouris();
        }
    }
    DessineListe((DialogPtr)(*liste)->port, liste);

    A_TextState etat;
    A_GetTextState(&etat);
    PoliceGlisse();
    ForeColor(kTeloBlackColor);
    const int16_t h = (int16_t)(souris.h - sGlisse.decalage.h), v = (int16_t)(souris.v - sGlisse.decalage.v);
    // The callback replaces the text and receives the top left corner of the dragged row; the text
    // needs the ascent added because DrawText works from the baseline.
    if (sGlisse.retour) {
        sGlisse.retour(h, v, sGlisse.donnees);
    } else if (sGlisse.texte) {
        _MoveTo(h, (int16_t)(v + Ascendante()));
        _DrawText(sGlisse.texte, 0, (int16_t)strlen(sGlisse.texte));
    }
    A_SetTextState(&etat);

    Cell cellule = {0, 0};
    const int16_t nb = (int16_t)((*liste)->dataBounds.bottom - (*liste)->dataBounds.top);
    int16_t ligne = kAucuneDestination;
    if (nb > 0 && _PtInRect(souris, &vue) && LigneSousPoint(liste, souris, &cellule)) {
        ligne = cellule.v;
        Rect r;
        // The real rectangle of the row, not the stretched one used for the hit: over the blank
        // area the line is drawn just under the last row.
        LRect(&r, cellule, liste);
        if (r.bottom >= vue.top) {
            PenSize(2, 2);
            _MoveTo(vue.left, (int16_t)(r.bottom - 1));
            _LineTo((int16_t)(vue.right - 4), (int16_t)(r.bottom - 1));
        }
    } else if (souris.h >= vue.left && souris.h < vue.right && souris.v < vue.top) {
        ligne = -1;
        PenSize(2, 2);
        _MoveTo(vue.left, vue.top);
        _LineTo((int16_t)(vue.right - 4), vue.top);
    }
    // Overwritten on each pass, so leaving the list cancels a destination found earlier.
    sGlisse.destination = ligne;
    SetPenState(&plume);
}

// Action procedure of GlisseTexteCellule. XOR drawing makes a second identical draw cancel the
// first, so the text moves without redrawing the list; font, size and position must match the
// previous pass exactly.
void DessineTexteGlisse(void)
{
    ListHandle liste = sGlisse.liste;
    if (!liste || !*liste || !sGlisse.texte)
        return;
    PortListe port(liste);
    PenState plume;
    GetPenState(&plume);
    A_TextState etat;
    A_GetTextState(&etat);
    PoliceGlisse();
    TextMode(srcXor);
    const int16_t n = (int16_t)strlen(sGlisse.texte);
    const int16_t ascendante = Ascendante();
    if (sGlisse.dessine) {
        _MoveTo(sGlisse.dernier.h, (int16_t)(sGlisse.dernier.v + ascendante));
        _DrawText(sGlisse.texte, 0, n);
    }
    Point souris;
    GetMouse(&souris);
    sGlisse.dernier = Point{(int16_t)(souris.v - sGlisse.decalage.v), (int16_t)(souris.h - sGlisse.decalage.h)};
    _MoveTo(sGlisse.dernier.h, (int16_t)(sGlisse.dernier.v + ascendante));
    _DrawText(sGlisse.texte, 0, n);
    sGlisse.dessine = true;
    A_SetTextState(&etat);
    SetPenState(&plume);
}

} // namespace

// Drags a row and reports where it was dropped, without moving any data. Returns true only for a
// drop on another row or above the first, and the three results are written only then. Row 2
// dropped on row 5 gives source 2, destination 5, with the insertion line drawn under row 5.
Boolean SuitClicListe(ListHandle liste, Point point, int16_t *source, int16_t *destination, Boolean *avantPremiere,
                      const char *texte, int16_t decalageTexte, ProcRetourGlisse retour, void *donnees)
{
    if (!liste || !*liste)
        return false;
    PortListe port(liste);
    Cell cellule = {0, 0};
    if ((*liste)->dataBounds.bottom <= (*liste)->dataBounds.top || !_PtInRect(point, &(*liste)->rView) ||
        !LigneSousPoint(liste, point, &cellule))
        return false;
    // Both regions are obtained before the clip, cursor or drag state change, so a failure has
    // only the regions to release.
    RgnHandle clip = NewRgn(), contour = NewRgn();
    if (!clip || !contour) {
        if (clip)
            DisposeRgn(clip);
        if (contour)
            DisposeRgn(contour);
        return false;
    }
    GetClip(clip);
    const Rect vue = (*liste)->rView;
    ClipRect(&vue);
    Rect r;
    LRect(&r, cellule, liste);
    RectRgn(contour, &r);
    sGlisse = EtatGlisse();
    sGlisse.liste = liste;
    sGlisse.texte = texte;
    // Distance from the text's origin to the grab point. With the row at 10, a click at 50 and
    // decalageTexte 6 this is 34, so the text first appears at 50 - 34 = 16, six pixels into the
    // row.
    sGlisse.decalage = Point{(int16_t)(point.v - r.top), (int16_t)(point.h - r.left - decalageTexte)};
    sGlisse.retour = retour;
    sGlisse.donnees = donnees;
    SetCurseur(kCurseurMain);
    Rect limite = vue;
    limite.right = (int16_t)(limite.right - 16);
    Rect marge = vue;
    // The mouse may stray 16 pixels above or below the view, which leaves room to trigger
    // scrolling; a release beyond that abandons the drag.
    marge.top = (int16_t)(marge.top - 16);
    marge.bottom = (int16_t)(marge.bottom + 16);
    const int32_t fin = DragGrayRgn(contour, point, &limite, &marge, 2, SuitGlisseLigne);
    SetCurseur(kCurseurFleche);
    SetClip(clip);
    DisposeRgn(clip);
    DisposeRgn(contour);
    // Clears the last text and insertion line, once the caller's clip is back.
    DessineListe((DialogPtr)(*liste)->port, liste);
    const int16_t vers = sGlisse.destination;
    // With no list, the action procedures return at once.
    sGlisse.liste = nullptr;
    if (fin == kDragGrayRgnOutside || vers == kAucuneDestination || vers == cellule.v)
        return false;
    if (avantPremiere)
        *avantPremiere = vers == -1;
    if (source)
        *source = cellule.v;
    // Above the first row is reported as row 0 with avantPremiere true; after row 0 is also 0, but
    // with avantPremiere false.
    if (destination)
        *destination = vers == -1 ? (int16_t)0 : vers;
    return true;
}

// Drags the text of a cell freely, beyond the list if need be, and leaves it to the caller to
// interpret the drop. True means a drag took place, and point then holds the mouse position at its
// end.
Boolean GlisseTexteCellule(DialogPtr dialogue, ListHandle liste, Point *point, const char *texte)
{
    if (!liste || !*liste || !point)
        return false;
    Cell cellule = {0, 0};
    if (!_PtInRect(*point, &(*liste)->rView) || !LigneSousPoint(liste, *point, &cellule))
        return false;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    if (dialogue)
        _SetPort(GetDialogPort(dialogue));
    RgnHandle contour = NewRgn();
    if (!contour) {
        _SetPort(avant);
        return false;
    }
    Rect r;
    LRect(&r, cellule, liste);
    RectRgn(contour, &r);
    sGlisse = EtatGlisse();
    sGlisse.liste = liste;
    sGlisse.texte = texte;
    sGlisse.decalage = Point{(int16_t)(point->v - r.top), (int16_t)(point->h - r.left)};
    const Rect limite = {-32000, -32000, 32000, 32000};
    Rect marge = (*liste)->rView;
    marge.top = (int16_t)(marge.top - 16);
    marge.bottom = (int16_t)(marge.bottom + 16);
    SetCurseur(kCurseurMain);
    DragGrayRgn(contour, *point, &limite, &marge, 0, DessineTexteGlisse);
    SetCurseur(kCurseurFleche);
    if (sGlisse.dessine)
        DessineTexteGlisse(); // the last drawing rubbed out (drawn again in XOR)
    DisposeRgn(contour);
    // Read before the port is restored, so that the point is local to the dialog's port.
    GetMouse(point);
    sGlisse.liste = nullptr;
    _SetPort(avant);
    return true;
}

// Filters for a dialog's event loop: Return, Enter and Escape are declined so that the dialog can
// act on them.
Boolean TraiteToucheListeDialogue(ListHandle liste, EventRecord *evenement)
{
    if (!liste || !evenement || (evenement->what != keyDown && evenement->what != autoKey))
        return false;
    const uint8_t c = (uint8_t)(evenement->message & 0xFF);
    if (c == 13 || c == 3 || c == 27)
        return false;
    return TraiteToucheListe(liste, evenement);
}
