// The preferences dialog's pages 12 to 21 (see BreDialoguePreferencesPages.h).
#include "BreDialoguePreferencesPages.h"

#include "BreDockSaisie.h"
#include "BreCurseurs.h"
#include "BreDockEtat.h"
#include "BreDockSaisie.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreMenusPopup.h"
#include "BrePalettes.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "ColorPicker.h"
#include "DrawText.h"
#include "ListeSonsBase.h"
#include "MouseKeys.h"
#include "QuickDrawRecords.h"
#include "Lists.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SENTETES.h"
#include "SIMAGES.h"
#include "Shapes.h"
#include "TextConversion.h"
#include "TextState.h"

#include <cstdio>
#include <cstring>

namespace {

// The sliders' 'POTA' resources.
enum { kPotardEpaisseurH = 5160, kPotardEpaisseurV = 5161, kPotardsDock = 5162, kPotardDelaiClavier = 5166 };

// Print/export -------------------------------------------------------------

RGBColor sCouleurFinPage;

// The swatch is painted from sCouleurFinPage, the page's working copy, not from Prefs. Filling
// with the black pattern lays down the foreground colour, so that colour is set first; the
// previous ink comes back before the frame, which would otherwise be drawn in the swatch's colour.
void DessineCouleurFinPage(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    RGBColor encre;
    GetForeColor(&encre);
    RGBForeColor(&sCouleurFinPage);
    _FillRect(&r, &qd.black);
    RGBForeColor(&encre);
    DessineCadreGrave(&r);
}

// The colour is loaded into the working copy, which ClicImpression changes and FermeImpression
// writes back on confirmation. Leaving the page without confirming therefore drops a new colour
// with no undo step.
void OuvreImpression(DialogPtr d)
{
    sCouleurFinPage = Prefs.CouleurFinPageRGB;
    DefAfficheItem(d, kItemImpressionCouleurFin, DessineCouleurFinPage);
    // The widths are floats in the preferences and whole numbers on the sliders. Adding 0.5 before
    // the cast rounds to the nearest: 1.6 becomes 2.1 and then 2, while 1.4 becomes 1.9 and then
    // 1.
    InstallePotard(d, kItemImpressionEpaisseurH, (int32_t)(Prefs.EpaisseurMinimaleLignesPrintHoriz + 0.5f), kPotardEpaisseurH);
    InstallePotard(d, kItemImpressionEpaisseurV, (int32_t)(Prefs.EpaisseurMinimaleLignesPrintVert + 0.5f), kPotardEpaisseurV);
    // Item 17 stays out of sight with its preference.
    MontreItem(d, 17, 0);
}

void ClicImpression(DialogPtr d, int16_t item)
{
    // The footer and header new layouts start with.
    if (item == kItemImpressionPied || item == kItemImpressionEnTete) {
        const Boolean entete = item == kItemImpressionEnTete;
        // The two calls take the flag in opposite senses: for the header the getter receives false
        // and the dialogue true, for the footer the reverse. Change both together or the wrong
        // layout is edited.
        DialogueEnteteBasDePage(nullptr, GetEnteteBasDePageNouveaux(!entete), entete);
        return;
    }
    if (item != kItemImpressionCouleurFin)
        return;
    // The picker works on a copy, so a cancelled choice leaves the working colour and its swatch
    // as they were.
    RGBColor copie = sCouleurFinPage;
    if (!TeloPickColor(nullptr, "", "", "", nullptr, nullptr, 0, &copie))
        return;
    sCouleurFinPage = copie;
    InvalideItem(d, item);
    // Choosing a colour also ticks the marker's box, so the user need not turn it on separately.
    SetValeurItem(d, kItemImpressionMarqueurFin, 1);
}

// Called by FermePageSuite on confirmation. The sliders give whole numbers, so the two float
// widths are stored whole: a width of 1.4, shown as 1, is kept as 1.0.
void FermeImpression(DialogPtr d)
{
    Prefs.CouleurFinPageRGB = sCouleurFinPage;
    Prefs.EpaisseurMinimaleLignesPrintHoriz = (float)GetShortPotard(d, kItemImpressionEpaisseurH);
    Prefs.EpaisseurMinimaleLignesPrintVert = (float)GetShortPotard(d, kItemImpressionEpaisseurV);
}

// Code pages -----------------------------------------------------------------

// The import button: application string 568 for the interface's own
// encoding (-1), else the code page's name.
void LibelleCodePageImport(DialogPtr d)
{
    const char *nom = Prefs.MidiImportCodePage < 0 ? GetChaineApp(kChaineCodePageInterface)
                                                  : GetCodePageName(Prefs.MidiImportCodePage);
    // A null name, from the application strings or from the code page table, shows as "<unknown>",
    // so the item still gets a text.
    SetTexteItem(d, kItemImportMidiCodePage, nom ? nom : "<unknown>");
}

// Unlike the import, the export has no entry for the interface's own encoding: a negative page
// shows as "<unknown>" whatever name the lookup returned.
void LibelleCodePageExport(DialogPtr d)
{
    const char *nom = GetCodePageName(Prefs.MidiExportCodePage);
    SetTexteItem(d, kItemExportMidiCodePage, Prefs.MidiExportCodePage >= 0 && nom ? nom : "<unknown>");
}

// The code pages in a pop-up after `premiers` leading entries; the chosen
// entry (0 when none).
int16_t PopupCodePages(const char *premier, int16_t coche)
{
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return 0;
    // Counts the entries inserted. It gives each new entry its place after the last and later
    // bounds the choice. With a leading entry, code page i is entry i + 2; without one it is entry
    // i + 1.
    int16_t nb = 0;
    if (premier)
        InsereItemMenuUTF(menu, premier, nb++);
    for (int32_t i = 0; i < TELO_CODE_PAGE_COUNT; i++) {
        const char *nom = GetCodePageName(i);
        // A page without a name still takes an entry, shown as "?". Skipping it would shift the
        // later entries, and the callers turn an entry number back into a page by subtraction
        // alone.
        InsereItemMenuUTF(menu, nom ? nom : "?", nb++);
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    // A result outside 1 to nb, such as a menu closed without a choice, becomes 0, which the two
    // callers take as "change nothing".
    return choix > 0 && choix <= nb ? choix : 0;
}

// Entry 1 is the interface's encoding, stored as -1, and entry 2 is code page 0, hence the shift
// by 2 both ways: page 3 is checked as entry 5, and choosing entry 5 stores 3. The preference
// changes at once, not when the page closes.
void ChoisitCodePageImport(DialogPtr d)
{
    const int16_t choix = PopupCodePages(GetChaineApp(kChaineCodePageInterface), (int16_t)(Prefs.MidiImportCodePage + 2));
    if (choix < 1)
        return;
    Prefs.MidiImportCodePage = (int16_t)(choix - 2);
    LibelleCodePageImport(d);
}

// With no leading entry the shift is 1: code page 0 is entry 1. A stored -1 gives 0, which is no
// entry, so nothing is checked.
void ChoisitCodePageExport(DialogPtr d)
{
    const int16_t choix = PopupCodePages(nullptr, (int16_t)(Prefs.MidiExportCodePage + 1));
    if (choix < 1)
        return;
    Prefs.MidiExportCodePage = (int16_t)(choix - 1);
    LibelleCodePageExport(d);
}

// The returns box can be used while the lyrics box is ticked. The page's opening and each click on
// it call this, and it reads the box itself, so the box must already hold its new value.
void ActiveRetoursExport(DialogPtr d)
{
    ActiveItem(d, kItemExportMidiRetours, GetValeurItem(d, kItemExportMidiParoles) > 0 ? 1 : 0);
}

// ABC ------------------------------------------------------------------------

const int32_t kSonsAbc[] = {0,    600,  1600, 2400, 3200, 4000,  4600,  5600,  6500,
                            6800, 7100, 7300, 7400, 7500, 7900, 10400, 10500, 10900};
// Derived from the table, so the menu and the check on the choice follow when a sound is added.
const int16_t kNbSonsAbc = (int16_t)(sizeof kSonsAbc / sizeof kSonsAbc[0]);

// Falls back to the number when the lookup fails or gives an empty name: sound 600 without a name
// reads "600", so no menu row is left blank.
void NomSonAbc(int32_t numero, char *nom, size_t taille)
{
    if (!GetNomBaseSonProche(numero, nom, taille) || !nom[0])
        snprintf(nom, taille, "%ld", (long)numero);
}

void LibelleSonAbc(DialogPtr d)
{
    char nom[256];
    NomSonAbc(Prefs.idInstrumentAbc, nom, sizeof nom);
    SetTexteItem(d, kItemAbcSon, nom);
}

// Row i + 1 of the menu stands for kSonsAbc[i], in the table's order. The same shift marks the
// current sound and reads the choice.
void ChoisitSonAbc(DialogPtr d)
{
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return;
    // Stays 0, with no row checked, when the current instrument is not one of the table's sounds.
    int16_t coche = 0;
    for (int16_t i = 0; i < kNbSonsAbc; i++) {
        char nom[256];
        NomSonAbc(kSonsAbc[i], nom, sizeof nom);
        InsereItemMenuUTF(menu, nom, i);
        if (kSonsAbc[i] == Prefs.idInstrumentAbc)
            coche = (int16_t)(i + 1);
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    // Without this test a menu closed with no choice would read the table at index -1.
    if (choix < 1 || choix > kNbSonsAbc)
        return;
    Prefs.idInstrumentAbc = kSonsAbc[choix - 1];
    LibelleSonAbc(d);
}

// Imports --------------------------------------------------------------------

// Item 9 of the pop-up: a flag the preferences file does not keep.
uint8_t sDrapeauImportsNonSauve;

// The table's order is a contract: entry n is item n of the pop-up and bit n - 1 of
// MasqueInterpretationImports. The pointers lead into Prefs itself, so writing through one changes
// the preference at once.
uint8_t *DrapeauImports(int16_t item)
{
    PreferencesGenerales &p = Prefs;
    uint8_t *const kDrapeaux[kNbDrapeauxImports] = {
        &p.AllowMultiVoices,          &p.AllowStrangeChords,           &p.AutoriserTuplets,
        &p.AutoriserDoigtes,          &p.AutoriserChangementTonalite,  &p.AutoriserLyrics,
        &p.AutoriserModeSharedLyrics, &p.AutoriserDecalageVerticalClef, &sDrapeauImportsNonSauve,
        &p.AllowChords,               &p.autoriserLignesArrondies,     &p.autoriserLigaturesFines,
        &p.autoriserAjustementRuptures, &p.autoriserMultiSilence,      &p.autoriserBarreMesureCourte,
        &p.autoriserAppogiatures,     &p.autoriserLignesAdditionnelles, &p.autoriserTempi,
        &p.autoriserNuances,          &p.autoriserNomsGroupes,         &p.autoriserNotationModerne,
        &p.autoriserNotationAncienne, &p.autoriserBasseChiffree,       &p.HauteDefinition};
    // Null for items outside 1 to 24. ChoisitInterpretationImports relies on this to recognise the
    // level items that follow the flags.
    return item >= 1 && item <= kNbDrapeauxImports ? kDrapeaux[item - 1] : nullptr;
}

void LibelleImports(DialogPtr d) { SetTexteItem(d, kItemImportsMenu, GetChaineApp(kChaineMenuImports)); }

// Palettes -------------------------------------------------------------------

ListHandle sListePalettes;

void DessineListePalettes(DialogPtr d, int16_t)
{
    if (sListePalettes)
        DessineListe(d, sListePalettes);
}

// A row: its name 16 pixels from the left, a mark at the left when chosen.
void DessineLignePalette(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                         ListHandle liste)
{
    // Drawing and highlighting both repaint the whole row, because the choice is shown by a mark
    // and not by inverting the cell.
    if (message != lDrawMsg && message != lHiliteMsg)
        return;
    const int32_t c = CelluleListe(cellule.v, cellule.h);
    // The background goes first, so that the mark of a row no longer chosen disappears.
    EffaceFondCellule(liste, c, false);
    char texte[256];
    GetTexteCellule(liste, c, texte);
    Rect r = *rect;
    r.left = (int16_t)(r.left + 16);
    DessineTexteCellule(texte, &r);
    if (selectionne) {
        // A square of 14 pixels, which leaves 2 before the name that starts at 16.
        const Rect icone = {rect->top, rect->left, (int16_t)(rect->top + 14), (int16_t)(rect->left + 14)};
        DessineImageId(&icone, 99, true);
    }
}

// One row per palette, chosen while it is open.
void RemplitListePalettes(DialogPtr d)
{
    sListePalettes = CreeListeItem(d, kItemPalettesListe, DessineListePalettes, DessineLignePalette, nullptr, nullptr, 0);
    if (!sListePalettes)
        return;
    int16_t n = 0;
    // A row's number is the palette's position in the chain. LitListePalettes walks the same chain
    // to match rows with palettes, so its order must not change while the list is shown.
    for (DescripteurPalette *p = PremierePalette(); p && n < 500; p = p->suivante, n++)
        AjouteCelluleFin(sListePalettes, p->nom);
    // A second walk marks the open palettes, since a cell has to exist before it can be selected.
    n = 0;
    for (DescripteurPalette *p = PremierePalette(); p && n < 500; p = p->suivante, n++)
        if (p->ouverte)
            LSetSelect(true, Cell{n, 0}, sListePalettes);
    LDoDraw(true, sListePalettes);
}

// The choices handed back: a chosen palette opens, another closes.
void LitListePalettes(void)
{
    if (!sListePalettes)
        return;
    int16_t n = 0;
    // Stops at the list's last row. RemplitListePalettes adds at most 500, and a palette beyond
    // them has no cell: read as not chosen, it would be closed.
    for (DescripteurPalette *p = PremierePalette(); p && n < GetNbLignesListe(sListePalettes); p = p->suivante, n++) {
        Cell c = {n, 0};
        // With false as its first argument, LGetSelect tests this one cell; with true it would
        // move on to the next selected one.
        const bool choisie = LGetSelect(false, &c, sListePalettes);
        // Only a difference between the row and the palette acts, so a palette already in the
        // wanted state is not opened or closed again.
        if (choisie && !p->ouverte)
            OuvrePaletteId(GetIdPalette(p), false);
        else if (!choisie && p->ouverte)
            FermePaletteId(GetIdPalette(p), true);
    }
}

// Dock -----------------------------------------------------------------------

const RGBColor kCouleurBoutonDock = {65535, 53248, 32768};

// Null tells ClicDock that the item is not a slider. OuvreDock and MetCurseursDock use the result
// without a test over items 8 to 11, so each item in that range needs its case here.
float *ChampDock(int16_t item)
{
    switch (item) {
    case kItemDockSaturation: return &Prefs.DockSaturation;
    case kItemDockLuminosite: return &Prefs.DockGroupLightness;
    case kItemDockVitesse: return &Prefs.DockAnimSpeed;
    case kItemDockOpacite: return &Prefs.DockAnimOpacity;
    default: return nullptr;
    }
}

// Slider units per unit of the field.
float EchelleDock(int16_t item) { return item == kItemDockVitesse ? 2500.0f : 10000.0f; }

// Turns ten-thousandths into the field's value: 7500 reads "0.75". The buffer must hold 256
// characters.
void TexteCurseurDock(ControlHandle controle, char *texte)
{
    snprintf(texte, 256, "%.2f", (double)GetCtlValue(controle) * 0.0001);
}

// The speed shows the speed itself (1.00 the normal one), not the slider's
// ten-thousandths, which would read a quarter of it.
void TexteVitesseDock(ControlHandle controle, char *texte)
{
    snprintf(texte, 256, "%.2f", (double)GetCtlValue(controle) / 2500.0);
}

// A field is scaled and rounded: an opacity of 0.5 becomes 5000, a speed of 1.0 becomes 2500. The
// result has to fit 16 bits, so fields stay below about 3.27, and the speed below about 13.1.
void MetCurseursDock(DialogPtr d)
{
    for (int16_t i = kItemDockSaturation; i <= kItemDockOpacite; i++)
        SetValeurControle(d, i, (int16_t)(*ChampDock(i) * EchelleDock(i) + 0.5f));
}

// The preview's height is a ninth of its width: an item 450 pixels wide gives a strip 50 high.
// Opening, drawing, clicks and hovering all take the rectangle from here, so they agree on where
// the preview is.
void RectApercuDock(DialogPtr d, Rect *r)
{
    GetRectItem(d, kItemDockApercu, r);
    r->bottom = (int16_t)(r->top + (r->right - r->left) / 9);
}

void DessineItemApercuDock(DialogPtr d, int16_t)
{
    Rect r;
    RectApercuDock(d, &r);
    DessineApercuDock(&r);
}

void DessineItemBoutonDock(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    _FrameRect(&r);
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    TextFace(0);
    const int16_t milieu = (int16_t)((r.top + r.bottom) / 2 + 3);
    _MoveTo((int16_t)(r.left + 3), milieu);
    _DrawText("-", 0, 1);
    _MoveTo((int16_t)(r.right - 9), milieu);
    _DrawText("+", 0, 1);
    // The button's picture stands between two margins of 12 pixels that hold the minus and plus
    // signs. BoutonDockApresClic splits the item next to the left margin.
    Rect bouton = {r.top, (int16_t)(r.left + 12), r.bottom, (int16_t)(r.right - 12)};
    const int16_t cote = (int16_t)(bouton.right - bouton.left < bouton.bottom - bouton.top ? bouton.right - bouton.left
                                                                                          : bouton.bottom - bouton.top);
    // The disc is four fifths of the shorter side, centred: in a button 40 wide and 30 high it
    // measures 24, with 8 pixels left at each side and 3 above and below.
    const int16_t disque = (int16_t)(cote * 4 / 5);
    const int16_t h = (int16_t)((bouton.left + bouton.right - disque) / 2), v = (int16_t)((bouton.top + bouton.bottom - disque) / 2);
    Rect rond = {v, h, (int16_t)(v + disque), (int16_t)(h + disque)};
    RGBColor encre;
    GetForeColor(&encre);
    RGBForeColor(&kCouleurBoutonDock);
    PaintOval(&rond);
    RGBForeColor(&encre);
    DessineBoutonApercuDock(&bouton);
}

// The outer rectangle is filled black and then covered 2 pixels in, which leaves a black frame.
// The band along one inner edge shows where the dock stands.
void DessineItemPositionDock(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    RGBColor encre, c;
    GetForeColor(&encre);
    ForeColor(33);
    _FillRect(&r, &qd.black);
    Rect dedans = r;
    InsetRect(&dedans, 2, 2);
    HTMLColorToRGBColor(0x0000FF, &c);
    RGBForeColor(&c);
    _FillRect(&dedans, &qd.black);
    Rect bande = dedans;
    // The codes are those BordDockSousClic returns: 1 left, 2 right, 3 bottom. Another value draws
    // the band at the top, as 0 does.
    switch (Prefs.DockPosition) {
    case 1: bande.right = (int16_t)(bande.left + 8); break;
    case 2: bande.left = (int16_t)(bande.right - 8); break;
    case 3: bande.top = (int16_t)(bande.bottom - 8); break;
    default: bande.bottom = (int16_t)(bande.top + 8); break;
    }
    HTMLColorToRGBColor(0xFF80FF, &c);
    RGBForeColor(&c);
    _FillRect(&bande, &qd.black);
    RGBForeColor(&encre);
}

void OuvreDock(DialogPtr d)
{
    SetCurseur(39);
    Rect r;
    RectApercuDock(d, &r);
    // Paired with FermeApercuDock, which FermePageSuite calls whether or not the dialogue is
    // confirmed.
    OuvreApercuDock(GetDialogWindow(d), &r);
    DefAfficheItem(d, kItemDockApercu, DessineItemApercuDock);
    DefAfficheItem(d, kItemDockBouton, DessineItemBoutonDock);
    DefAfficheItem(d, kItemDockPosition, DessineItemPositionDock);
    // The four sliders use consecutive resources from 5162 in item order: saturation, item 8,
    // takes 5162 and opacity, item 11, takes 5165. Reordering the items would need the resources
    // reordered too.
    for (int16_t i = kItemDockSaturation; i <= kItemDockOpacite; i++)
        InstallePotardFormat(d, i, (int32_t)(*ChampDock(i) * EchelleDock(i) + 0.5f), (int16_t)(kPotardsDock + i - kItemDockSaturation),
                             i == kItemDockVitesse ? TexteVitesseDock : TexteCurseurDock);
    for (int16_t i = kItemDockApercu; i <= kItemDockPosition; i++)
        MontreItem(d, i, 1);
    SetCurseur(0);
}

void RedessineDock(DialogPtr d)
{
    InvalideItem(d, kItemDockApercu);
    InvalideItem(d, kItemDockBouton);
    InvalideItem(d, kItemDockPosition);
}

// Settings on this page go into Prefs at the click, not at the page's closing. Slider items are
// dealt with first through ChampDock, and the switch handles the rest.
void ClicDock(DialogPtr d, int16_t item, Point souris)
{
    Rect r;
    if (float *champ = ChampDock(item)) {
        *champ = (float)GetShortPotard(d, item) / EchelleDock(item);
        InvalideItem(d, kItemDockApercu);
        return;
    }
    switch (item) {
    case kItemDockBouton:
        GetRectItem(d, item, &r);
        Prefs.DockButton = BoutonDockApresClic(Prefs.DockButton, &r, souris);
        InvalideItem(d, item);
        break;
    case kItemDockPosition: {
        GetRectItem(d, item, &r);
        const int16_t bord = BordDockSousClic(&r, souris);
        // A click in the middle gives -1 and one on the present edge changes nothing, so neither
        // moves the dock nor redraws the item.
        if (bord < 0 || bord == Prefs.DockPosition)
            break;
        Prefs.DockPosition = bord;
        if (ObjetDock *dock = GetObjetDock())
            SetGeometrieDock(dock, bord, -1, -1);
        InvalideItem(d, item);
        break;
    }
    case kItemDockApercu:
        RectApercuDock(d, &r);
        ChoisitElementApercuDock(&r, souris);
        break;
    case kItemDockDefauts:
        ReglagesDockParDefaut();
        // The sliders hold their own values and do not follow Prefs, so they are set again after
        // the defaults are in place.
        MetCurseursDock(d);
        RedessineDock(d);
        break;
    default: break;
    }
}

// Keyboard -------------------------------------------------------------------

void OuvreClavier(DialogPtr d)
{
    InstallePotard(d, kItemClavierDelai, Prefs.DelaiAvanceClavier, kPotardDelaiClavier);
    // A stored mode outside 0 to 2 opens as 0. The mode is the offset from the first radio button:
    // 0 ticks item 7, 1 item 8 and 2 item 9.
    const int16_t mode = Prefs.ModeClavierSaisie < 0 || Prefs.ModeClavierSaisie > 2 ? 0 : Prefs.ModeClavierSaisie;
    SetGroupeRadio(d, kItemClavierLettres, kItemClavierCache, (int16_t)(kItemClavierLettres + mode));
    SetValeurItem(d, kItemClavierSensitif, Prefs.ClavierSensitif ? 1 : 0);
    // Hidden after its value is set. FermeClavier still reads the hidden button, so a stored mode
    // 2 survives a confirmation in which no other mode was picked.
    MontreItem(d, kItemClavierCache, 0);
    MontreItem(d, kItemClavierSensitif, 0);
}

void FermeClavier(DialogPtr d)
{
    Prefs.DelaiAvanceClavier = GetShortPotard(d, kItemClavierDelai);
    const bool piano = GetValeurItem(d, kItemClavierPiano) > 0;
    // The piano button wins, then the hidden one, and otherwise the mode is 0. EvtOrginAutorise
    // follows the piano button as well.
    Prefs.ModeClavierSaisie = piano ? 1 : GetValeurItem(d, kItemClavierCache) > 0 ? 2 : 0;
    Prefs.EvtOrginAutorise = piano ? 1 : 0;
    Prefs.ClavierSensitif = 0;
}

} // namespace

uint32_t MasqueInterpretationImports(void)
{
    uint32_t masque = 0;
    for (int16_t i = 1; i <= kNbDrapeauxImports; i++)
        if (*DrapeauImports(i))
            masque |= 1u << (i - 1);
    // The level takes the four bits above the flags: level 2 sets bit 26, which is item 27. A
    // level outside 0 to 3 sets none, so no level is checked.
    const int16_t niveau = Prefs.niveauSuiviPortee;
    if (niveau >= 0 && niveau <= 3)
        masque |= 1u << (kNbDrapeauxImports + niveau);
    return masque;
}

// The reverse of the mask's numbering: item 5 flips the fifth flag, and item 27 gives 27 - 24 - 1,
// level 2. Items beyond 28 are ignored.
void ChoisitInterpretationImports(int16_t item)
{
    if (uint8_t *drapeau = DrapeauImports(item))
        *drapeau = *drapeau ? 0 : 1;
    else if (item > kNbDrapeauxImports && item <= kNbDrapeauxImports + 4)
        Prefs.niveauSuiviPortee = (int16_t)(item - kNbDrapeauxImports - 1);
}

// DrapeauImports reaches fields of Prefs alone, so the defaults are put in Prefs while the flags
// are read, then the user's record returns and receives just those flags. The other preferences
// keep their values.
void InterpretationImportsParDefaut(void)
{
    PreferencesGenerales defauts;
    InitPreferencesValeurs(&defauts);
    PreferencesGenerales sauve = Prefs;
    Prefs = defauts;
    uint8_t valeurs[kNbDrapeauxImports];
    for (int16_t i = 1; i <= kNbDrapeauxImports; i++)
        valeurs[i - 1] = *DrapeauImports(i);
    // The record must be back before the flags are written: restoring it afterwards would
    // overwrite them with the old ones.
    Prefs = sauve;
    for (int16_t i = 1; i <= kNbDrapeauxImports; i++)
        *DrapeauImports(i) = valeurs[i - 1];
    // This flag lives outside the record, so the exchange read back its current value instead of a
    // default. It is cleared by hand.
    sDrapeauImportsNonSauve = 0;
    Prefs.niveauSuiviPortee = 2;
}

// From button 8 a click on the right gives 9 and wraps to 0; from 0 a click on the left gives -1
// and wraps to 8.
int16_t BoutonDockApresClic(int16_t actuel, const Rect *rect, Point clic)
{
    int16_t b = (int16_t)(clic.h > rect->left + 11 ? actuel + 1 : actuel - 1);
    if (b < 0)
        b = kDernierBoutonDock;
    if (b > kDernierBoutonDock)
        b = 0;
    return b;
}

// The sides are tested before the bottom and top, so they own the corners: 3 pixels from both left
// and top returns 1, not 0.
int16_t BordDockSousClic(const Rect *rect, Point clic)
{
    if (clic.h < rect->left + 7)
        return 1;
    if (clic.h > rect->right - 7)
        return 2;
    if (clic.v > rect->bottom - 7)
        return 3;
    if (clic.v < rect->top + 7)
        return 0;
    return -1;
}

void OuvrePageSuite(DialogPtr d, int16_t page)
{
    switch (page) {
    case 12: OuvreImpression(d); break;
    case 13: LibelleCodePageImport(d); break;
    case 14:
        LibelleCodePageExport(d);
        for (int16_t i = 10; i <= 15; i++)
            MontreItem(d, i, 0);
        // Reads the lyrics box, so the dialogue must have given the check boxes their values
        // before it calls this.
        ActiveRetoursExport(d);
        break;
    case 15: LibelleSonAbc(d); break;
    case 16: LibelleImports(d); break;
    case 19:
        SetValeurItem(d, kItemPalettesAncienStyle, Prefs.PaletteAncienStyle ? 1 : 0);
        RemplitListePalettes(d);
        break;
    case 20: OuvreDock(d); break;
    case 21: OuvreClavier(d); break;
    default: break;
    }
}

void ClicPageSuite(DialogPtr d, int16_t page, int16_t item, Point souris)
{
    switch (page) {
    case 12: ClicImpression(d, item); break;
    case 13:
        if (item == kItemImportMidiCodePage)
            ChoisitCodePageImport(d);
        break;
    case 14:
        if (item == kItemExportMidiCodePage)
            ChoisitCodePageExport(d);
        ActiveRetoursExport(d);
        break;
    case 15:
        if (item == kItemAbcSon)
            ChoisitSonAbc(d);
        break;
    case 16:
        if (item == kItemImportsMenu) {
            // The pop-up marks its rows from the mask, and its item numbers go straight to
            // ChoisitInterpretationImports, so the menu's resource must keep the order of
            // DrapeauImports.
            const int16_t choix = PopupMenuRessourceCoches(kListeInterpretationImports, MasqueInterpretationImports());
            if (choix > 0)
                ChoisitInterpretationImports(choix);
        } else if (item == kItemImportsDefauts) {
            InterpretationImportsParDefaut();
        }
        break;
    case 19:
        if (item == kItemPalettesAncienStyle)
            InverseCaseItem(d, item);
        else if (item == kItemPalettesListe && sListePalettes)
            ClicListe(sListePalettes, item, false, souris);
        break;
    case 20: ClicDock(d, item, souris); break;
    case 21:
        if (item >= kItemClavierLettres && item <= kItemClavierCache)
            SetGroupeRadio(d, kItemClavierLettres, kItemClavierCache, item);
        if (item == kItemClavierFenetre) {
            // The keyboard window plays the notes typed when the piano
            // mode is chosen.
            Prefs.EvtOrginAutorise = GetValeurItem(d, kItemClavierPiano) > 0 ? 1 : 0;
            OuvrePaletteId(kPaletteClavier, true);
        }
        break;
    default: break;
    }
}

// Pages that keep their values in controls or working copies are read here, and only on
// confirmation. The others wrote to Prefs at the click and have no case.
void FermePageSuite(DialogPtr d, int16_t page, Boolean confirme)
{
    switch (page) {
    case 12:
        if (confirme)
            FermeImpression(d);
        break;
    case 19:
        if (confirme) {
            Prefs.PaletteAncienStyle = GetValeurItem(d, kItemPalettesAncienStyle) > 0 ? 1 : 0;
            LitListePalettes();
        }
        // Done on cancellation too, and after LitListePalettes, which still needs the cells.
        if (sListePalettes)
            DisposeListe(&sListePalettes);
        break;
    case 20: FermeApercuDock(); break;
    case 21:
        if (confirme)
            FermeClavier(d);
        break;
    default: break;
    }
}

// GetMouse answers in the current port's coordinates, so the dialogue's port has to be current for
// the test against the preview's rectangle to hold.
void SurvolPageSuite(DialogPtr d, int16_t page)
{
    if (page != 20)
        return;
    Point souris;
    GetMouse(&souris);
    Rect r;
    RectApercuDock(d, &r);
    if (_PtInRect(souris, &r))
        SurvoleApercuDock(&r, souris);
}
