// Lists of the application's dialogs: creation over a user item, the
// registry of open lists, cells, row selection and the themed drawing.
// Every operation that draws or changes cells sets the list style on the
// list's port and puts the port's font, size and colours back afterwards.
#include "BreListes.h"

#include "Appearance.h"
#include "BreAlertes.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "ThemeState.h"
#include "Controls.h"
#include "BreAccesPortee.h"
#include "SIMAGES.h"
#include "DialogPlacement.h"
#include "DrawText.h"
#include "Memory.h"
#include "PortText.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Resources.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "SingleByteText.h"
#include "StringObjects.h"
#include "StringResources.h"
#include "TextState.h"
#include "TimeManager.h"
#include "UnicodeInput.h"

#include <cstdio>
#include <cstring>

// Taken off the view when a list is created and added back by CadreListe; both must use the same
// width for the frame to fit the item.
static const int16_t kLargeurAscenseur = 16;
// Also the height at which DessineTexteCellule switches to the theme's text box, so changing it
// changes how the text is drawn.
static const int16_t kHauteurCellule = 16;
static const int16_t kTailleListe = 10;
// The classic colour a selected cell takes when its list has no record.
static const int32_t kCouleurSelectionClassique = 341;
// "Too many cell in array." is shown at most once in this many ticks.
static const uint32_t kIntervalleMessagePlein = 1200;

static const RGBColor kBlanc = {0xFFFF, 0xFFFF, 0xFFFF};
static const RGBColor kNoir = {0, 0, 0};
static const RGBColor kLignePaireDefaut = {0xED00, 0xF300, 0xFE00};

// The registry of lists made by CreeListeItem (tag 'mlis').
struct EntreeListe {
    // One entry per open list. molette is 1 or 0 and starts at 1, the mouse wheel being on for a
    // new list.
    DialogPtr dialogue;
    ListHandle liste;
    int64_t molette;
};
// Null until the first list is made. Once allocated it stays, with size 0 when no list is open.
static Handle sRegistre = nullptr;

// The handle's size is the sole record of the count, so adding or removing an entry must resize it
// by exactly one entry.
static int32_t NbEntrees()
{
    return sRegistre ? (int32_t)(GetHandleSize(sRegistre) / (Size)sizeof(EntreeListe)) : 0;
}

// Points into a relocatable block: a resize can move it, so the callers ask again at each access
// instead of keeping the pointer.
static EntreeListe *Entrees()
{
    return sRegistre ? (EntreeListe *)*sRegistre : nullptr;
}

static bool AjouteEntree(DialogPtr dialogue, ListHandle liste)
{
    if (!sRegistre) {
        sRegistre = NewHandleMemClear(0, TELO_FOURCC('m', 'l', 'i', 's'));
        if (!sRegistre)
            return false;
    }
    int32_t n = NbEntrees();
    SetHandleSize(sRegistre, (Size)(n + 1) * (Size)sizeof(EntreeListe));
    // The new entry is written only if the block really grew, else the write would land past its
    // end. CreeListeItem answers false by giving up the list.
    if (MemError() != noErr || NbEntrees() != n + 1)
        return false;
    Entrees()[n] = EntreeListe{dialogue, liste, 1};
    return true;
}

// The entries after the removed one move down by one, which keeps the order of GetListeOuverte:
// with 4 entries and the second removed, 2 are moved. A list that is not registered changes
// nothing.
static void RetireEntree(ListHandle liste)
{
    int32_t n = NbEntrees();
    for (int32_t i = 0; i < n; i++) {
        if (Entrees()[i].liste != liste)
            continue;
        memmove(&Entrees()[i], &Entrees()[i + 1], (size_t)(n - i - 1) * sizeof(EntreeListe));
        SetHandleSize(sRegistre, (Size)(n - 1) * (Size)sizeof(EntreeListe));
        return;
    }
}

int32_t GetNbListesOuvertes(void)
{
    return NbEntrees();
}

// Either output may be null when it is not wanted; both are left untouched when the index is out
// of range.
Boolean GetListeOuverte(int32_t index, DialogPtr *dialogue, ListHandle *liste)
{
    if (index < 0 || index >= NbEntrees())
        return false;
    if (dialogue)
        *dialogue = Entrees()[index].dialogue;
    if (liste)
        *liste = Entrees()[index].liste;
    return true;
}

void ActiveMoletteListe(ListHandle liste, Boolean active)
{
    for (int32_t i = 0; i < NbEntrees(); i++)
        if (Entrees()[i].liste == liste)
            Entrees()[i].molette = active ? 1 : 0;
}

// A list that is not in the registry counts as having no wheel.
Boolean MoletteListeActive(ListHandle liste)
{
    for (int32_t i = 0; i < NbEntrees(); i++)
        if (Entrees()[i].liste == liste)
            return Entrees()[i].molette != 0;
    return false;
}

// Null when the list has no user handle or one too small for the record. The drawing functions
// then fall back on white rows, black text and the classic selection colour.
static DonneesListe *Donnees(ListHandle liste)
{
    if (!liste)
        return nullptr;
    Handle h = GetListUserHandle(liste);
    if (!h || GetHandleSize(h) < (Size)sizeof(DonneesListe))
        return nullptr;
    return (DonneesListe *)*h;
}

// The row is in the low 16 bits, the column in the high ones: 0x00020005 is row 5, column 2. A
// half of 0xFFFF comes out as -1, which AjouteCelluleTexte refuses.
static Cell CelluleDe(int32_t cellule)
{
    return Cell{(int16_t)(cellule & 0xFFFF), (int16_t)((uint32_t)cellule >> 16)};
}

// Style and colours.

void SauveEtFixePoliceListe(SauvePoliceListe *sauve)
{
    GrafPtr port;
    GetPort(&port);
    // sauve may be null: the list style is then set and nothing is kept. The text face is not
    // saved, as RestaurePoliceListe sets it to plain.
    if (sauve) {
        sauve->police = port ? (int16_t)GetPortTextFont(port) : 0;
        sauve->taille = port ? GetPortTextSize(port) : 0;
    }
    TextFont(GetPoliceStandard(0));
    TextSize(kTailleListe);
    TextFace(0);
    SetAntialiasingTexte(1);
}

void RestaurePoliceListe(const SauvePoliceListe *sauve)
{
    // Font and size return to the saved values, but face and colours go to fixed ones: plain,
    // black on white. A caller that draws on in other colours has to set them again.
    if (sauve) {
        TextFont(sauve->police);
        TextSize(sauve->taille);
    }
    TextFace(0);
    SetAntialiasingTexte(-1);
    RGBBackColor(&kBlanc);
    RGBForeColor(&kNoir);
}

// The list's port is made current for the bracket and the caller's put back.
struct PortListe {
    GrafPtr ancien = nullptr;
    SauvePoliceListe police{};
    explicit PortListe(ListHandle liste)
    {
        // The port is switched before the font is saved, so the font kept is that of the list's
        // port. A list without a port is handled in the current one.
        GetPort(&ancien);
        if (liste && (*liste)->port)
            _SetPort(&(*liste)->port->port);
        SauveEtFixePoliceListe(&police);
    }
    // The font goes back first, while the list's port is still current; after the port switch it
    // would be set on the caller's port.
    ~PortListe()
    {
        RestaurePoliceListe(&police);
        _SetPort(ancien);
    }
};

// In dark mode the row colours passed by the caller are ignored in favour of the theme's. In light
// mode a null colour takes the default. The selection colour comes from the theme in both.
static void CouleursDefaut(DonneesListe *d, const RGBColor *impaire, const RGBColor *paire)
{
    if (TeloIsDarkMode()) {
        TeloGetStdColorListOddLine(&d->couleurImpaire);
        TeloGetStdColorListEvenLine(&d->couleurPaire);
    } else {
        d->couleurImpaire = impaire ? *impaire : kBlanc;
        d->couleurPaire = paire ? *paire : kLignePaireDefaut;
    }
    TeloGetColorListSelect(&d->couleurSelection);
}

// Creation and disposal.

ListHandle CreeListeItem(DialogPtr dialogue, int16_t item, TeloDialogItemProc dessinItem, ListDefProc dessinCellule,
                         const RGBColor *couleurImpaire, const RGBColor *couleurPaire, int64_t reference)
{
    if (!dialogue)
        return nullptr;
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(&dialogue->port);
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    Rect r;
    GetRectItem((WindowPtr)dialogue, item, &r);
    // The same mirroring is done in DessineItemListeEnregistree, which compares a list's view with
    // its item's rectangle.
    TeloMirrorRectInWindow(&r, (WindowRecord *)dialogue);
    // One pixel is left free on each side for the frame, and the scroll bar's width on the right:
    // an item from 0 to 200 gives a view from 1 to 183.
    Rect vue = {(int16_t)(r.top + 1), (int16_t)(r.left + 1), (int16_t)(r.bottom - 1),
                (int16_t)(r.right - 1 - kLargeurAscenseur)};
    // No rows and one column; rows are added as cells are filled.
    Rect donnees = {0, 0, 0, 1};
    ListDefSpec definition = {0, dessinCellule ? dessinCellule : DessineCelluleStd};
    ListHandle liste = nullptr;
    // A cell width of 0 lets the List Manager take it from the view. The list starts with drawing
    // switched off and with a vertical scroll bar only.
    if (CreateCustomList(&vue, &donnees, Point{kHauteurCellule, 0}, &definition, (WindowRecord *)dialogue, false,
                         false, false, true, &liste) != noErr)
        liste = nullptr;
    if (liste) {
        Handle h = NewHandleMemClear(sizeof(DonneesListe), TELO_FOURCC('l', 'u', 'd', 't'));
        // The registry entry is the last step that can fail, so the failure path has no entry to
        // take out again.
        if (!h || !AjouteEntree(dialogue, liste)) {
            // A list without its record or registry entry is not handed out.
            if (h)
                DisposeHandleMem(h);
            LDispose(liste);
            liste = nullptr;
        } else {
            DonneesListe *d = (DonneesListe *)*h;
            CouleursDefaut(d, couleurImpaire, couleurPaire);
            d->couleurTexte = TeloIsDarkMode() ? kBlanc : kNoir;
            d->reference = reference;
            // From here on Donnees finds the record, and the handle belongs to the list until
            // DisposeListe frees it.
            SetListUserHandle(liste, h);
            // Without a procedure the item keeps the drawing it has.
            if (dessinItem)
                DefAfficheItem(dialogue, item, (ControlUserItemProcPtr)dessinItem);
        }
    }
    // Before the port is put back, since the style was set on the dialog's port.
    RestaurePoliceListe(&police);
    _SetPort(ancien);
    return liste;
}

ListHandle CreeListeSTR(DialogPtr dialogue, int16_t item, int16_t idListe, TeloDialogItemProc dessinItem,
                        ListDefProc dessinCellule, const RGBColor *couleurImpaire, const RGBColor *couleurPaire)
{
    ListHandle liste = CreeListeItem(dialogue, item, dessinItem, dessinCellule, couleurImpaire, couleurPaire, 0);
    if (!liste)
        return nullptr;
    Handle res = GetResource(TELO_FOURCC('S', 'T', 'R', '#'), idListe);
    // A missing resource still gives a usable, empty list; null means that the list itself could
    // not be made.
    if (!res)
        return liste;
    // A list whose strings do not all lie within the resource counts none.
    const int16_t nb = GetNbChainesSTR(idListe);
    // Drawing stays off during the filling, so the rows are not drawn one by one as they arrive.
    LDoDraw(false, liste);
    // Strings count from 1 and rows from 0, hence i - 1.
    for (int16_t i = 1; i <= nb; i++)
        AjouteCelluleTexteUTF(liste, CelluleListe((int16_t)(i - 1), 0), GetIndChaine(idListe, i));
    LDoDraw(true, liste);
    ReleaseResource(res);
    return liste;
}

void DisposeListe(ListHandle *liste)
{
    if (!liste || !*liste)
        return;
    Handle h = GetListUserHandle(*liste);
    if (h) {
        // Detached before it is freed, so the list does not hold a dead handle while it is being
        // disposed of.
        SetListUserHandle(*liste, nullptr);
        DisposeHandleMem(h);
    }
    // The entry leaves the registry while the list still exists; otherwise
    // DessineItemListeEnregistree could reach a disposed list. The caller's variable is then
    // cleared, so a second call returns at once.
    RetireEntree(*liste);
    LDispose(*liste);
    *liste = nullptr;
}

// Takes the row and selection colours from the current light or dark scheme, dropping those given
// at creation. The text colour and the reference stay as they are.
void ReinitCouleursListe(ListHandle liste)
{
    DonneesListe *d = Donnees(liste);
    if (!d)
        return;
    CouleursDefaut(d, nullptr, nullptr);
}

void MontreAscenseursListe(ListHandle liste, Boolean visible)
{
    if (!liste)
        return;
    ControlHandle barres[2] = {(*liste)->vScroll, (*liste)->hScroll};
    for (ControlHandle c : barres) {
        // A list made by CreeListeItem has no horizontal bar, so that one is skipped.
        if (!c)
            continue;
        if (visible)
            ShowControl(c);
        else
            HideControl(c);
    }
}

// Filling and reading.

static Size OctetsListe(ListHandle liste)
{
    // The total size of the texts of all cells, which the list keeps in one handle.
    return (*liste)->cells ? GetHandleSize((*liste)->cells) : 0;
}

// Sets the text of a cell, adding the rows and columns needed to reach it. The other AjouteCellule
// functions end up here, so its limit and its drawing bracket hold for them too.
void AjouteCelluleTexte(ListHandle liste, int32_t cellule, const char *texte)
{
    Cell c = CelluleDe(cellule);
    if (!liste || !texte || c.v < 0 || c.h < 0)
        return;
    // The size is tested before the text is added, so the last text accepted may take the total
    // past the limit; later ones are dropped.
    if (OctetsListe(liste) > kMaxOctetsListe) {
        static uint32_t sDernierMessage = 0;
        static bool sDejaMontre = false;
        uint32_t maintenant = TickCount();
        // The unsigned difference stays right when the tick counter wraps. The flag lets the first
        // message through whatever the counter says; 1200 ticks are 20 seconds.
        if (!sDejaMontre || maintenant - sDernierMessage >= kIntervalleMessagePlein) {
            sDejaMontre = true;
            sDernierMessage = maintenant;
            Collapse("%s", "Too many cell in array.");
        }
        return;
    }
    // Adding rows and setting cells can draw, so the list's port and style are in force until the
    // function returns.
    PortListe port(liste);
    ThemeDrawingState etat = nullptr;
    GetThemeDrawingState(&etat);
    NormalizeThemeDrawingState();
    BackPat(&qd.white);
    RGBBackColor(&kBlanc);
    bool place = true;
    // Rows are added one at a time until row c.v exists: with 3 rows and c.v = 5, three are added.
    // A negative result ends the loop, which could otherwise run on without the list growing.
    while (place && (*liste)->dataBounds.bottom <= c.v)
        place = LAddRow(1, (*liste)->dataBounds.bottom, liste) >= 0;
    while (place && (*liste)->dataBounds.right <= c.h)
        place = LAddColumn(1, (*liste)->dataBounds.right, liste) >= 0;
    if (place) {
        // LSetCell takes a 16-bit length, so a longer text is cut at 32767 bytes.
        size_t n = strlen(texte);
        LSetCell(texte, (int16_t)(n > 0x7FFF ? 0x7FFF : n), c, liste);
    }
    if (etat)
        SetThemeDrawingState(etat, true);
}

void AjouteCelluleTexteUTF(ListHandle liste, int32_t cellule, const char *texteMacRoman)
{
    if (!texteMacRoman)
        return;
    // Room for the UTF-8 form of 255 single-byte characters.
    char utf[3 * 256];
    // Cutting at 255 characters bounds the converted text: at three bytes each, plus the zero, it
    // needs 766 of the 768 bytes.
    snprintf(utf, sizeof utf, "%.255s", texteMacRoman);
    ConvertitChaineEnUTF(utf, sizeof utf);
    AjouteCelluleTexte(liste, cellule, utf);
}

// The bottom of the data bounds is the row after the last one, so writing there appends. An empty
// text adds an empty row, a null one adds none.
void AjouteCelluleFin(ListHandle liste, const char *texte)
{
    if (liste)
        AjouteCelluleTexte(liste, CelluleListe((*liste)->dataBounds.bottom, 0), texte);
}

// The row is computed before the conversion and stays right, as nothing in between changes the
// list.
void AjouteCelluleFinUTF(ListHandle liste, const char *texteMacRoman)
{
    if (liste)
        AjouteCelluleTexteUTF(liste, CelluleListe((*liste)->dataBounds.bottom, 0), texteMacRoman);
}

void AjouteCelluleNombre(ListHandle liste, int32_t cellule, int16_t nombre)
{
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)nombre);
    AjouteCelluleTexte(liste, cellule, texte);
}

void AjouteCelluleFinNombre(ListHandle liste, int16_t nombre)
{
    if (liste)
        AjouteCelluleNombre(liste, CelluleListe((*liste)->dataBounds.bottom, 0), nombre);
}

void AjouteCelluleLong(ListHandle liste, int32_t cellule, int32_t nombre)
{
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)nombre);
    AjouteCelluleTexte(liste, cellule, texte);
}

// Writes the number in base 26 with the letters A to Z, lowest digit first: 28 gives 28 % 26 = 2,
// "C", then 1, "B", so "CB". Zero and negative numbers give an empty text, and digits that do not
// fit into taille are dropped.
void CodeCellule(int32_t nombre, char *out, size_t taille)
{
    if (!out || taille == 0)
        return;
    size_t n = 0;
    for (int32_t v = nombre; v >= 1 && n + 1 < taille; v /= 26)
        out[n++] = (char)('A' + v % 26);
    out[n] = 0;
}

void AjouteCelluleCode(ListHandle liste, int32_t nombre)
{
    char texte[16];
    CodeCellule(nombre, texte, sizeof texte);
    AjouteCelluleFin(liste, texte);
}

// out must hold kMaxTexteCellule + 1 bytes; it is set to an empty text before the list is tested.
void GetTexteCellule(ListHandle liste, int32_t cellule, char *out)
{
    if (!out)
        return;
    out[0] = 0;
    if (!liste)
        return;
    // On entry n is the room available, on return the length copied. The cell's data has no
    // terminating zero, so it is added here after the length has been bounded.
    int16_t n = kMaxTexteCellule;
    LGetCell(out, &n, CelluleDe(cellule), liste);
    out[n < 0 ? 0 : (n > kMaxTexteCellule ? kMaxTexteCellule : n)] = 0;
}

void GetTexteLigne(ListHandle liste, int16_t ligne, char *out)
{
    GetTexteCellule(liste, CelluleListe(ligne, 0), out);
}

// The inverse of CodeCellule, read from the last letter: "CB" gives 1, then 1 * 26 + 2 = 28. The
// letters are not checked, so the cell must hold such a code; an empty cell gives 0.
int32_t GetCodeCellule(ListHandle liste, int32_t cellule)
{
    char texte[kMaxTexteCellule + 1];
    GetTexteCellule(liste, cellule, texte);
    int32_t v = 0;
    for (size_t i = strlen(texte); i-- > 0;)
        v = v * 26 + (texte[i] - 'A');
    return v;
}

// Reads the number at the start of the text, so "12 bars" gives 12; a text that starts with none
// gives 0.
int16_t GetNombreCellule(ListHandle liste, int32_t cellule)
{
    char texte[kMaxTexteCellule + 1];
    GetTexteCellule(liste, cellule, texte);
    short v = 0;
    if (sscanf(texte, "%hd", &v) != 1)
        v = 0;
    return v;
}

// As GetNombreCellule, but for 32 bits and in the first column.
int32_t GetLongLigne(ListHandle liste, int16_t ligne)
{
    char texte[kMaxTexteCellule + 1];
    GetTexteLigne(liste, ligne, texte);
    int v = 0;
    if (sscanf(texte, "%d", &v) != 1)
        v = 0;
    return v;
}

// Goes by the first column alone. A null list gives an empty text and so counts as empty.
Boolean LigneVide(ListHandle liste, int16_t ligne)
{
    char texte[kMaxTexteCellule + 1];
    GetTexteLigne(liste, ligne, texte);
    return texte[0] == 0;
}

// The rows start at 0, so the bottom bound is also their number.
int16_t GetNbLignesListe(ListHandle liste)
{
    return liste ? (*liste)->dataBounds.bottom : 0;
}

// 0 stands both for a list without a record and for a reference of 0.
int64_t GetRefListe(ListHandle liste)
{
    DonneesListe *d = Donnees(liste);
    return d ? d->reference : 0;
}

void CouleurMoyenneListe(ListHandle liste, RGBColor *out)
{
    if (!out)
        return;
    DonneesListe *d = Donnees(liste);
    if (!d) {
        *out = kBlanc;
        return;
    }
    // The sum is made in 32 bits, since two 16-bit components can exceed 65535: 0xFFFF and 0xED00
    // add up to 126207 and give 63103.
    out->red = (uint16_t)(((uint32_t)d->couleurImpaire.red + d->couleurPaire.red) / 2);
    out->green = (uint16_t)(((uint32_t)d->couleurImpaire.green + d->couleurPaire.green) / 2);
    out->blue = (uint16_t)(((uint32_t)d->couleurImpaire.blue + d->couleurPaire.blue) / 2);
}

// Selection.

int16_t GetLigneSelectionnee(ListHandle liste)
{
    // The search starts at row 0, so with several rows selected the topmost is returned.
    Cell c = {0, 0};
    return liste && LGetSelect(true, &c, liste) ? c.v : -1;
}

// Adds to the selection without clearing it. A negative row is ignored, so the -1 of
// GetLigneSelectionnee can be passed straight in.
void SelectLigne(ListHandle liste, int16_t ligne)
{
    if (liste && ligne >= 0)
        LSetSelect(true, Cell{ligne, 0}, liste);
}

void SelectToutesLignes(ListHandle liste)
{
    for (int16_t i = 0; i < GetNbLignesListe(liste); i++)
        LSetSelect(true, Cell{i, 0}, liste);
}

void DeselectToutesLignes(ListHandle liste)
{
    for (int16_t i = 0; i < GetNbLignesListe(liste); i++)
        LSetSelect(false, Cell{i, 0}, liste);
}

int16_t NbLignesSelectionnees(ListHandle liste)
{
    int16_t n = 0;
    for (int16_t i = 0; i < GetNbLignesListe(liste); i++) {
        Cell c = {i, 0};
        // With false LGetSelect tests this very cell; with true it would move on to the next
        // selected one and rows would be counted twice.
        if (LGetSelect(false, &c, liste))
            n++;
    }
    return n;
}

void SelectLigneAuto(ListHandle liste, int16_t ligne)
{
    if (!liste)
        return;
    // The old row is released before the new one is selected, and LAutoScroll then brings the
    // selection into view. A negative ligne releases the old row and selects nothing.
    int16_t ancienne = GetLigneSelectionnee(liste);
    if (ancienne >= 0)
        LSetSelect(false, Cell{ancienne, 0}, liste);
    if (ligne >= 0) {
        LSetSelect(true, Cell{ligne, 0}, liste);
        LAutoScroll(liste);
    }
}

void PrepareDessinListe(ListHandle liste)
{
    if (!liste)
        return;
    // Scrolling can draw cells, so it needs the list's port and style.
    PortListe port(liste);
    LAutoScroll(liste);
}

// Drawing.

static const RGBColor &CouleurLigne(const DonneesListe *d, int32_t ligne)
{
    // Rows count from 0, so the first row takes couleurImpaire, the second couleurPaire, and so on
    // in turn.
    return ligne % 2 == 0 ? d->couleurImpaire : d->couleurPaire;
}

// Leaves the row's colour as the port's background; the caller puts its own back.
void FixeFondLigne(ListHandle liste, int16_t ligne)
{
    DonneesListe *d = Donnees(liste);
    RGBBackColor(d ? &CouleurLigne(d, ligne) : &kBlanc);
}

void EffaceFondCellule(ListHandle liste, int32_t cellule, Boolean selectionne)
{
    // An inactive list is left as it is, here as in DessineCellule. The background colour set
    // below stays on the port.
    if (!liste || !(*liste)->lActive)
        return;
    Cell c = CelluleDe(cellule);
    Rect r;
    LRect(&r, c, liste);
    DonneesListe *d = Donnees(liste);
    if (selectionne) {
        if (d)
            RGBBackColor(&d->couleurSelection);
        else
            BackColor(kCouleurSelectionClassique);
    } else {
        RGBBackColor(d ? &CouleurLigne(d, c.v) : &kBlanc);
    }
    EraseRect(&r);
}

// The list's whole frame: the view widened over its scroll bars.
static Rect CadreListe(ListHandle liste)
{
    Rect cadre = (*liste)->rView;
    if ((*liste)->vScroll) {
        // In a right-to-left interface the vertical bar is on the left of the view.
        if (TeloIsRightToLeft())
            cadre.left = (int16_t)(cadre.left - kLargeurAscenseur);
        else
            cadre.right = (int16_t)(cadre.right + kLargeurAscenseur);
    }
    if ((*liste)->hScroll)
        cadre.bottom = (int16_t)(cadre.bottom + kLargeurAscenseur);
    return cadre;
}

// Draws in a fixed order: frame, blank rows, then cells. Port, clip, font and theme state are
// saved on the way in and put back at the end.
void DessineListe(DialogPtr dialogue, ListHandle liste)
{
    if (!dialogue || !liste)
        return;
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(&dialogue->port);
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    Rect cadre = CadreListe(liste);
    // Drawn before the clip is narrowed to the frame's rectangle.
    if ((*liste)->frameProc)
        (*liste)->frameProc(&cadre, true);
    ClipRect(&cadre);
    DonneesListe *d = Donnees(liste);
    if ((*liste)->lActive && d) {
        // Rows below the last one are painted as if rows were there.
        int16_t hauteur = (*liste)->cellSize.v > 0 ? (*liste)->cellSize.v : kHauteurCellule;
        int32_t premiere = (*liste)->visible.top;
        // The top of the first blank row. With the view starting at 1, three rows of 16 and no
        // scrolling it is 1 + 3 * 16 = 49, and row 3 goes on with couleurPaire, so the stripes do
        // not break.
        int32_t haut = (*liste)->rView.top + ((*liste)->dataBounds.bottom - premiere) * hauteur;
        for (int32_t ligne = (*liste)->dataBounds.bottom; haut < (*liste)->rView.bottom; ligne++, haut += hauteur) {
            Rect r = {(int16_t)haut, (*liste)->rView.left, (int16_t)(haut + hauteur), (*liste)->rView.right};
            // Rows above the view are passed over, which happens when the list is scrolled beyond
            // its last row.
            if (r.top < (*liste)->rView.top)
                continue;
            RGBBackColor(&CouleurLigne(d, ligne));
            EraseRect(&r);
        }
    }
    ThemeDrawingState etat = nullptr;
    GetThemeDrawingState(&etat);
    NormalizeThemeDrawingState();
    BackPat(&qd.white);
    RGBBackColor(&kBlanc);
    // The cells inside the dialog's visible region.
    RgnHandle visible = dialogue->port.visRgn;
    RgnHandle cadreVisible = NewRgn();
    if (cadreVisible) {
        RectRgn(cadreVisible, &cadre);
        if (visible)
            SectRgn(cadreVisible, visible, cadreVisible);
        // LUpdate calls the list definition for the cells that touch the region, so parts of the
        // frame outside the dialog's visible region are not drawn.
        LUpdate(cadreVisible, liste);
        DisposeRgn(cadreVisible);
    }
    if (etat)
        SetThemeDrawingState(etat, true);
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    RestaurePoliceListe(&police);
    _SetPort(ancien);
}

// One procedure for items that hold a registered list: the list is recognised by its dialog and by
// its view lying within the item's rectangle, so no item number has to be stored.
void DessineItemListeEnregistree(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem((WindowPtr)dialogue, item, &r);
    TeloMirrorRectInWindow(&r, (WindowRecord *)dialogue);
    for (int32_t i = 0; i < NbEntrees(); i++) {
        // Copied, not pointed to, because drawing may move memory and with it the registry.
        const EntreeListe e = Entrees()[i];
        if (e.dialogue != dialogue || !e.liste)
            continue;
        const Rect vue = (*e.liste)->rView;
        if (vue.left >= r.left && vue.right <= r.right && vue.top >= r.top && vue.bottom <= r.bottom)
            DessineListe(dialogue, e.liste);
    }
}

void DessineListeSiExiste(DialogPtr dialogue, ListHandle liste)
{
    if (liste)
        DessineListe(dialogue, liste);
}

// The text is confined to the cell and to the clip already in force, which is put back before
// returning. The colours and the font are the caller's.
void DessineTexteCellule(const char *texte, const Rect *rect)
{
    if (!texte || !rect)
        return;
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    // The cell within the clip already set: a row that the list's view
    // shows only in part is cut at the view's edge.
    RgnHandle cellule = NewRgn();
    if (cellule) {
        RectRgn(cellule, rect);
        if (clip)
            SectRgn(cellule, clip, cellule);
        SetClip(cellule);
        DisposeRgn(cellule);
    } else {
        // Without memory for a region the clip is the whole cell, no longer cut at the edge of the
        // view.
        ClipRect(rect);
    }
    int hauteur = rect->bottom - rect->top;
    // Rows of the standard height go to the theme's text box; other heights, or an application
    // that is not Unicode, have the baseline computed here.
    if (IsUnicodeApplication() && hauteur == kHauteurCellule) {
        GrafPtr port;
        GetPort(&port);
        uint16_t police = port && (port->txFace & 1) ? 2 : 1;
        CarboniseDrawThemeTextBoxUTF(texte, rect, police, 1, 0, false, false);
    } else {
        TeloFontInfo info;
        GetFontInfo(&info);
        // The distance from the cell's bottom to the baseline, which centres the line: with height
        // 20, ascent 9 and descent 3 it is (20 - 12) / 2 + 3 = 7, leaving 4 pixels above and
        // below.
        int bas = (int)((hauteur - info.ascent - info.descent) / 2 + info.descent);
        _MoveTo((int16_t)(rect->left + 2), (int16_t)(rect->bottom - bas));
        TeloUTFDrawText(texte, 0, (int32_t)strlen(texte));
    }
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
}

// Chooses between theme and plain text as DessineTexteCellule does, bold included, so that the
// measure matches a row of standard height.
int16_t LargeurTexteTheme(const char *texte)
{
    if (!texte)
        return 0;
    if (IsUnicodeApplication()) {
        GrafPtr port;
        GetPort(&port);
        uint16_t police = port && (port->txFace & 1) ? 2 : 1;
        return CarboniseThemeTextBoxWidth(texte, police, kCFStringEncodingUTF8);
    }
    // In the interface code page: Shift-JIS for the Japanese interface.
    char local[3 * 256];
    snprintf(local, sizeof local, "%s", texte);
    ConvertitUTFEnTexteLocal(local, sizeof local);
    // The 4 pixels cover the 2 by which DessineTexteCellule indents the text and as many on the
    // other side.
    return (int16_t)(TeloTextWidth(local, 0, (int32_t)strlen(local), false) + 4);
}

static const char kPoints[] = " ...";

void DessineTexteCelluleCoupe(int16_t marge, const char *texte, const Rect *rect, Boolean coupeFin)
{
    if (!texte || !rect)
        return;
    Rect r = *rect;
    const char *reste = texte;
    // The width left for the text once the margin is taken off; a text that fits is drawn whole,
    // without dots.
    int place = (rect->right - rect->left) - marge;
    if (LargeurTexteTheme(texte) > place) {
        int16_t largeurPoints = LargeurTexteTheme(kPoints);
        Rect rPoints = r;
        if (coupeFin) {
            // The dots take the right end and the text is clipped where they begin.
            rPoints.left = (int16_t)(r.right - largeurPoints);
            r.right = rPoints.left;
        } else {
            // Here the end of the text is kept: the dots come first and leading characters go
            // until the rest fits into what the dots leave.
            rPoints.left = (int16_t)(r.left + marge);
            rPoints.right = (int16_t)(rPoints.left + largeurPoints);
            // The margin is taken off because it is added again below. With left 0, margin 4 and
            // dots 12 wide, the dots span 4 to 16, r.left becomes 12 and the text starts at 16.
            r.left = (int16_t)(rPoints.right - marge);
            place -= largeurPoints;
            // Whole characters are dropped, never part of one.
            while (*reste && LargeurTexteTheme(reste) > place) {
                reste++;
                // Bytes of the form 10xxxxxx continue a UTF-8 character, so they go with the byte
                // that began it.
                while (((uint8_t)*reste & 0xC0) == 0x80)
                    reste++;
            }
        }
        DessineTexteCellule(kPoints, &rPoints);
    }
    r.left = (int16_t)(r.left + marge);
    DessineTexteCellule(reste, &r);
}

// List definitions.

// Whether a ground is lighter than mid-grey (its luma).
static bool FondClair(const RGBColor &c)
{
    // The weights add up to 1000, so the sum is compared with 1000 times mid-grey and still fits
    // in 32 bits. Pure green gives 587 * 65535, about 38.5 million against 32.8, and is light;
    // pure red gives 19.6 million and is dark.
    return 299u * c.red + 587u * c.green + 114u * c.blue > 1000u * 0x8000u;
}

static void DessineCellule(Boolean selectionne, Rect *rect, Cell cellule, int16_t offset, int16_t longueur,
                           ListHandle liste, bool coche)
{
    if (!rect || !liste)
        return;
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    DonneesListe *d = Donnees(liste);
    // An inactive list keeps the ground that is there; its text is still drawn.
    if ((*liste)->lActive) {
        if (selectionne) {
            if (d)
                RGBBackColor(&d->couleurSelection);
            else
                BackColor(kCouleurSelectionClassique);
        } else {
            RGBBackColor(d ? &CouleurLigne(d, cellule.v) : &kBlanc);
        }
        EraseRect(rect);
    }
    // A selected row's text takes the colour that reads on the selection's
    // ground (the light default green under the dark scheme's white text).
    if (d && selectionne && (*liste)->lActive)
        RGBForeColor(FondClair(d->couleurSelection) ? &kNoir : &kBlanc);
    else
        RGBForeColor(d ? &d->couleurTexte : &kNoir);
    // Size and style of the list's record replace the list style when above 0. They are set after
    // SauveEtFixePoliceListe, which would overwrite them, and undone by RestaurePoliceListe.
    if (d && d->tailleTexte > 0)
        TextSize((float)d->tailleTexte);
    if (d && d->styleTexte > 0)
        TextFace((int16_t)d->styleTexte);
    char texte[kMaxTexteCellule + 1];
    int16_t n = 0;
    // offset and longueur place the cell's text in the handle shared by the cells. A range that
    // does not lie within it is drawn as an empty text.
    if ((*liste)->cells && offset >= 0 && longueur > 0 &&
        (Size)offset + longueur <= GetHandleSize((*liste)->cells)) {
        n = longueur > kMaxTexteCellule ? kMaxTexteCellule : longueur;
        // Copied because the data has no terminating zero and the drawing calls may move the
        // handle.
        memcpy(texte, *(*liste)->cells + offset, (size_t)n);
    }
    texte[n] = 0;
    Rect r = *rect;
    if (coche) {
        // The first character holds the box's state: "0" draws icon 98, "1" icon 99, anything else
        // no icon.
        if (texte[0] == '0' || texte[0] == '1')
            DessineIcone32(texte[0] == '0' ? 98 : 99, rect->left, rect->top);
        r.left = (int16_t)(rect->left + 20);
        // That first character is left out of the text whatever it is; an empty cell is passed as
        // it is, so that nothing is read after its zero.
        DessineTexteCellule(n > 0 ? texte + 1 : texte, &r);
    } else {
        r.left = (int16_t)(r.left + 4);
        // The right edge moves with the left one, so the text keeps the full cell width; the clip
        // in force still cuts it at the view's edge.
        r.right = (int16_t)(r.right + 4);
        DessineTexteCellule(texte, &r);
    }
    RestaurePoliceListe(&police);
}

void DessineCelluleStd(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                       int16_t longueur, ListHandle liste)
{
    // 1 is the List Manager's draw message and 2 its highlight message. Both draw the whole cell
    // in the colours of its state, instead of inverting what is there; the opening and closing
    // messages need no action.
    if (message == 1 || message == 2)
        DessineCellule(selectionne, rect, cellule, offset, longueur, liste, false);
}

// For cells whose text begins with "0" or "1" as the state of a check box; apart from that it
// answers the same messages as DessineCelluleStd.
void DessineCelluleCoche(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                         int16_t longueur, ListHandle liste)
{
    if (message == 1 || message == 2)
        DessineCellule(selectionne, rect, cellule, offset, longueur, liste, true);
}
