// Bar numbers in the bar band and along page systems. The numbers and
// marks come from the score's notated bar table; the cells follow the
// layout of the current display mode, so that each number stands over its
// bar. Drawing stays inside the band and skips the cells the clip misses.
#include "BreNumerosMesures.h"

#include "BreChantLecture.h"
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreBandeauDocument.h"
#include "BreClavierEtat.h"
#include "BreCurseurs.h"
#include "BreDemandes.h"
#include "BreDialogue.h"
#include "BreEnTete.h"
#include "BreImportAjustement.h"
#include "BreItems.h"
#include "BreLongRect.h"
#include "BreMarques.h"
#include "BreMenusPopup.h"
#include "BreOrdreJeu.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "BreSouris.h"
#include "BreStylesPref.h"
#include "BreCommandesSupprimeMesures.h"
#include "BreSupprMesures.h"
#include "EntetesOutils.h"
#include "InsertionMesures.h"
#include "InsertionMesuresFenetre.h"
#include "BrePaletteTimeSlider.h"
#include "Accessors.h"
#include "MenuItems.h"
#include "Menus.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SVUEPAGE.h"
#include "ColorManager.h"
#include "Light.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "QuickDrawText.h"
#include "SIMAGES.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TextState.h"

#include <cstdio>
#include <cstring>

namespace {

const RGBColor kNoirBandeau = {0, 0, 0};
const RGBColor kBlancBandeau = {0xFFFF, 0xFFFF, 0xFFFF};

// The text baseline sits kLeveeTexte above the cell's bottom, a distance that page view scales
// with the resolution.
enum { kLeveeTexte = 2, kTailleLabel = 32 };

// Cyan writes the numbers of bars outside the view's range, blue the pass number beside the
// start-bar icon.
const RGBColor kCyan = {0, 0xFFFF, 0xFFFF};
const RGBColor kBleu = {0, 0, 0xFFFF};

// The count is the smaller of what the handle holds and what the score declares: room for 12
// records with 10 bars gives 10. Without a table it is 0 and the result null. The pointer goes
// into the handle's block, so it has to be fetched again after a call that can move memory.
const EltMesure *TableNotee(PartitionHdl partition, int32_t *nb)
{
    *nb = 0;
    Handle table = (*partition)->tablesMesures[0];
    if (!table)
        return nullptr;
    const int32_t place = (int32_t)(GetTailleHandle(table) / (Size)sizeof(EltMesure));
    *nb = place < (*partition)->nbMesures ? place : (*partition)->nbMesures;
    return (const EltMesure *)*table;
}

Boolean Rencontre(const Rect &a, const Rect &b)
{
    Rect commun;
    return SectRect(&a, &b, &commun);
}

// The bars the view shows in black: the document's bar range, 1-based
// with 9999 for the end.
void PlageVue(SDoc *doc, int32_t *premiere, int32_t *derniere)
{
    *premiere = 1;
    *derniere = 9999;
    // Zero or negative bounds in the settings mean "not set" and leave the defaults of 1 and 9999.
    const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    if (!r)
        return;
    if (r->premiereMesure > 0)
        *premiere = r->premiereMesure;
    if (r->derniereMesure > 0)
        *derniere = r->derniereMesure;
}

// Expects i to be within the table. Two marks of the previous bar are drawn here, since they stand
// astride the barline that opens this cell: the keep-with-next icon and the finMesure icon both
// begin 8 pixels to its left.
void DessineIcones(PartitionHdl partition, const EltMesure *table, int32_t i, const Rect &cellule, int16_t levee)
{
    const EltMesure &m = table[i];
    // The bar records keep no jump-reached mark: the start-bar icon keeps
    // the cell's left edge.
    const int16_t gauche = cellule.left;
    const int16_t depart = (*partition)->mesureDepart, passage = (*partition)->passageDepart;
    // Bar 0 at its first pass is where playback starts anyway: no mark.
    if (depart == i && (depart > 0 || passage > 0)) {
        DessineIcone32(kIconeMesureDepart, gauche, cellule.top);
        if (passage > 0) {
            char texte[16];
            // Passes are counted from 0 in the score and from 1 on screen: passageDepart 1 shows
            // "2". At 0 or -1 no number is written.
            snprintf(texte, sizeof texte, "%d", passage + 1);
            RGBForeColor(&kBleu);
            _MoveTo((int16_t)(gauche + 9), (int16_t)(cellule.bottom - levee - 1));
            DrawString(texte);
        }
    }
    if (i > 0 && table[i - 1].optionsBarre[1])
        DessineIcone32(kIconeGardeAvecSuivante, (int16_t)(cellule.left - 8), (int16_t)(cellule.top + 4));
    if (i > 0 && table[i - 1].finMesure)
        DessineIcone32(kIconeMarqueDix, (int16_t)(cellule.left - 8), (int16_t)(cellule.top + 8));
    // Page and system break share one place, so the page break wins when both flags are set.
    if (m.optionsBarre[2])
        DessineIcone32(kIconeSautPage, (int16_t)(cellule.right - 14), (int16_t)(cellule.top + 2));
    else if (m.optionsBarre[0])
        DessineIcone32(kIconeSautSysteme, (int16_t)(cellule.right - 14), (int16_t)(cellule.top + 2));
    if (m.optionsBarre[3])
        DessineIcone32(kIconeCoupureGroupe, (int16_t)(cellule.right - 22), (int16_t)(cellule.top + 2));
}

} // namespace

// The index i counts from 0 and the bracketed number is the bar's real rank. For i = 4, a
// displayed number of 5 gives "5", 0 or less gives "(5)", and 3 gives "3 (5)".
void FormateLabelMesure(int32_t i, int32_t affiche, char *texte, size_t taille)
{
    if (!texte || !taille)
        return;
    if (affiche == i + 1)
        snprintf(texte, taille, "%d", (int)affiche);
    else if (affiche <= 0)
        snprintf(texte, taille, "(%d)", (int)(i + 1));
    else
        snprintf(texte, taille, "%d (%d)", (int)affiche, (int)(i + 1));
}

// The band's height is returned even when nothing could be drawn, so a caller can rely on it for
// its layout. The port's font, size, face, colours and clip are put back before the end. Both
// debut and fin are times, turned into bar indices below.
int16_t DessineNumerosMesures(SDoc *doc, const Rect *bande, int16_t compteur, uint32_t debut, uint32_t fin,
                              const Rect *clip, int16_t page, int16_t poignees)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !bande || !qd.thePort)
        return kHauteurBandeauMesures;
    // Pending updates are carried out first, because the cell positions and the displayed numbers
    // are read from the tables they rebuild.
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    const Rect zone = clip ? *clip : *bande;
    if (GetModeLight()) {
        // The light resources have no marker icons: off for good.
        SetValeurAffichageGlobale(false);
        poignees = 0;
    } else if (!page) {
        // The corner is handled before the test on the band, as it can need drawing when the clip
        // misses the band itself.
        Rect coin;
        GetRectCoinBandeau(doc, &coin);
        coin.top = bande->top;
        coin.bottom = bande->bottom;
        if (Rencontre(coin, zone))
            DessineFondFenetre(&coin, kImageCoinBandeau, false, true);
    }
    if (!Rencontre(*bande, zone)) {
        if (compteur && !page)
            DessineCompteurBandeau(doc);
        return kHauteurBandeauMesures;
    }

    // The port's state is saved after the early returns, which therefore have nothing to restore.
    const int16_t police = qd.thePort->txFont, taille = qd.thePort->txSize;
    const int16_t face = (int16_t)qd.thePort->txFace;
    RGBColor encre, fond;
    GetForeColor(&encre);
    GetBackColor(&fond);
    int16_t levee = kLeveeTexte;
    if (page) {
        FPenSizeResolution(72, 1.0f, 1.0f);
        AppliqueStylePref(kStyleNumerosMesures);
        TextSizeTaillePortee(partition, GetSizeStylePref(kStyleNumerosMesures));
        levee = (int16_t)EchelleResolution(kLeveeTexte);
    } else {
        PenSize(1, 1);
        AppliqueStylePref(kStyleNumerosMesures);
        // The band is 19 pixels high at every zoom: its numbers are
        // interface text at the style's own size, not scaled with the
        // score's resolution as the style setter scales it.
        TextSize(GetSizeStylePref(kStyleNumerosMesures));
    }
    // The numbers may be wider than their cells. The clip keeps the text and icons inside the band
    // until RestaureClip puts the former one back.
    RgnHandle clipAvant = SauveClipRect(bande);
    SetBackColor(kCouleurFondNumeros);
    // The normal view's staves take their origin from the scroll bar's
    // layout position; a page system from its first bar's time.
    const int64_t origine = !page && (uint32_t)GetValeurAscenseurH(doc) == debut ? GetPositionAscenseurH(doc)
                                                                                  : GetPositionTempsVue(partition, debut);
    // The offset from layout to window coordinates: with the band at 40 and an origin of 1000, a
    // barline at 1200 falls on 240.
    const int64_t x0 = (int64_t)bande->left - origine;

    int32_t nb = 0;
    const EltMesure *table = TableNotee(partition, &nb);
    int32_t premiereVue, derniereVue;
    PlageVue(doc, &premiereVue, &derniereVue);
    const int32_t premiere = GetMesureAuTemps(partition, debut), derniere = GetMesureAuTemps(partition, fin);
    const Boolean icones = GetValeurAffichageGlobale();
    for (int32_t i = premiere < 0 ? 0 : premiere; i <= derniere; i++) {
        // A cell runs from barline to barline: the position of the first note less the header in
        // front of it gives the bar's left edge, and the same sum for the next bar gives the right
        // edge. The bottom stops short of the strip kept for the handles.
        const LongRect l = {(int32_t)(x0 + GetPositionPremiereNote(partition, i) - GetDebutNotesMesure(partition, i)),
                            (int32_t)(x0 + GetPositionPremiereNote(partition, i + 1) -
                                      GetDebutNotesMesure(partition, i + 1)),
                            bande->top, bande->bottom - kHauteurPoigneesBandeau};
        Rect cellule;
        LongRectToRect(&l, &cellule);
        if (cellule.right <= cellule.left || !Rencontre(cellule, zone))
            continue;
        // Bars of the layout beyond the notated table get a blank cell. The test has to come
        // before the first use of table[i].
        if (i >= nb || !table) {
            RGBBackColor(&kBlancBandeau);
            EraseRect(&cellule);
            SetBackColor(kCouleurFondNumeros);
            continue;
        }
        char label[kTailleLabel];
        // The number is read as a signed 16-bit value, so a stored 0xFFFF counts as -1 and takes
        // the form in brackets.
        FormateLabelMesure(i, (int16_t)table[i].numeroAffiche, label, sizeof label);
        DessineFondDialogue(&cellule, false);
        const int16_t largeur = StringWidth(label);
        // Centres the label: a cell from 100 to 160 with a label 20 wide starts it at 120. A label
        // wider than its cell starts left of the cell.
        const int16_t x = (int16_t)(cellule.left + (cellule.right - cellule.left - largeur) / 2);
        // The label is drawn twice, first as a shadow, then in ink one pixel up and to the left.
        // The reverse order would put the shadow over the digits.
        SetForeColor(kCouleurOmbreNumeros);
        _MoveTo(x, (int16_t)(cellule.bottom - levee));
        DrawString(label);
        // The view's bounds count from 1 and i from 0: a range of 3 to 5 leaves indices 2, 3 and 4
        // black.
        if (i >= premiereVue - 1 && i < derniereVue)
            RGBForeColor(&kNoirBandeau);
        else
            RGBForeColor(&kCyan);
        _MoveTo((int16_t)(x - 1), (int16_t)(cellule.bottom - levee - 1));
        DrawString(label);
        if (icones)
            DessineIcones(partition, table, i, cellule, levee);
        // The handles hang in the strip under the cell. One marks where the notes start, the other
        // the space left at the bar's end; the 3 pixels taken off shift the icon over its mark.
        if (poignees) {
            const int16_t bas = (int16_t)(cellule.bottom + 1);
            DessineIcone32(kIconePoigneeMesure, (int16_t)(cellule.left + GetDebutNotesMesure(partition, i) - 3), bas);
            DessineIcone32(kIconePoigneeMesure,
                           (int16_t)(cellule.right - 3 - GetChampLayoutMesure(partition, i)), bas);
        }
        RGBForeColor(&kNoirBandeau);
    }
    RGBBackColor(&kBlancBandeau);
    RestaureClip(clipAvant);
    TextFont(police);
    TextSize(taille);
    TextFace(face);
    RGBForeColor(&encre);
    RGBBackColor(&fond);
    if (page)
        PenNormal();
    // The counter comes last, once the band's clip is gone and the port has its own font and
    // colours again.
    if (compteur && !page)
        DessineCompteurBandeau(doc);
    return kHauteurBandeauMesures;
}

// ---------------------------------------------------------------------------
// Editing in the band: the bar menu, the corner menu, the layout dialog and
// the two drags.

namespace {

// The item counts size the check mark array and the loops that fill the menus, and the item
// numbers are the cases of the choices below. A new item has to be added in all of these places
// and in its string list.
enum {
    kMenuMesure = 305,
    kMenuCoinBandeau = 306,
    kListeMenuMesure = 1040,
    kListeMenuCoin = 1036,
    kDialogueDisposition = 1133,
    kNbItemsMenuMesure = 17,
    kNbItemsMenuCoin = 12,
    kCurseurMenuBandeau = 40,
    kMenuPassages = 6
};

// Undo actions and snapshot masks of the band's edits.
enum {
    kUndoLargeursMesures = 71,
    kUndoSautSysteme = 136,
    kUndoMesureDepart = 139,
    kUndoCoupureGroupe = 147,
    kUndoNumerotation = 153,
    kUndoMarqueDix = 154,
    kUndoSautPage = 169,
    kUndoMarquesMesures = 231
};
const int32_t kMasqueUndoMenuMesure = ~(int32_t)0x40000; // all but the views
const int32_t kMasqueUndoLargeurs = 0x400;

// Application strings of the band.
enum {
    kChaineQuestionLargeurs = 538,
    kChaineInviteNumero = 539,
    kChainePassage = 540,
    kChaineTousPassages = 541
};

// Widths are in thousandths of a bar's natural length. kResteMinPaire is what the second bar of a
// pair keeps, and kMargeNotesMin is the least distance in pixels between the start of the notes
// and the dragged edge.
enum { kLargeurMin = 20, kLargeurMax = 8000, kResteMinPaire = 200, kMargeNotesMin = 32 };

// The writable access to a notated bar. It gives null for an index outside the table, so callers
// can ask for b - 1 or b + 1 without a test of their own. Like TableNotee's pointer, the result
// lasts until memory moves.
EltMesure *MesureNotee(PartitionHdl partition, int32_t i)
{
    int32_t nb = 0;
    EltMesure *table = const_cast<EltMesure *>(TableNotee(partition, &nb));
    return table && i >= 0 && i < nb ? &table[i] : nullptr;
}

// After a change of a bar's layout marks: the layout and the view tables
// again, the window redrawn, the document modified.
void ApresChangementDisposition(SDoc *doc, PartitionHdl partition)
{
    // The flags go up before the redraw, because the band's drawing carries out these same two
    // updates before it reads positions.
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    FinChangementPartition(partition, true);
    MetAJourFenetreDocument(doc, 15);
    MarqueModifieEtRedessine(doc);
    MarqueDocumentModifie(doc, 0);
}

// A new start bar alters no width or break, so no layout update is marked here. What follows the
// start of playback is refreshed instead: the band or the page window, the sung part and the time
// slider.
void ApresChangementDepart(SDoc *doc, PartitionHdl partition)
{
    if (FenetreEnModePage(doc)) {
        MetAJourFenetreDocument(doc, 15);
        MetAJourFenetreDocument(doc, 15);
    } else {
        InvalideBandeauDocument(doc);
        MetAJourFenetreDocument(doc, 15);
    }
    InvalideChantPartition(partition);
    MetAJourTimeSlider(partition);
    MarqueDocumentModifie(doc, 0);
}

// Any non-zero value counts as set and goes to 0, so a toggled flag holds 0 or 1.
uint8_t Bascule(uint8_t v) { return v ? 0 : 1; }

// The language kit's text of a pass with its number in place of its "%d"
// (appended when it has none); the text is never used as a format.
void FormatePassage(const char *modele, int numero, char *texte, size_t taille)
{
    char nombre[16];
    snprintf(nombre, sizeof nombre, "%d", numero);
    const char *place = modele ? strstr(modele, "%d") : nullptr;
    if (!modele)
        modele = "";
    if (!place) {
        snprintf(texte, taille, "%s %s", modele, nombre);
        return;
    }
    // The precision copies just the characters before the "%d", and place + 2 steps over those two
    // characters.
    snprintf(texte, taille, "%.*s%s%s", (int)(place - modele), modele, nombre, place + 2);
}

// The eight marks the corner menu clears, in its order.
uint8_t *DrapeauCoin(EltMesure *m, int k)
{
    switch (k) {
    case 0: return &m->optionsBarre[0];
    case 1: return &m->optionsBarre[2];
    case 2: return &m->optionsBarre[1];
    case 3: return &m->optionsBarre[3];
    case 4: return &m->nonComptee;
    case 5: return &m->numeroRepete;
    case 6: return &m->numeroCache;
    default: return &m->finMesure;
    }
}

enum { kNbDrapeauxCoin = 8 };

// Hands out pointers into the document's settings, so writing through them changes the view range.
// Both are null together when the document has no settings.
void VueBornes(SDoc *doc, int16_t **premiere, int16_t **derniere)
{
    ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    *premiere = r ? &r->premiereMesure : nullptr;
    *derniere = r ? &r->derniereMesure : nullptr;
}

} // namespace

// Changes the flags and nothing else: the caller prepares the undo beforehand and refreshes the
// layout afterwards. An index outside the table does nothing.
void BasculeCoupureMesure(PartitionHdl partition, int16_t b, int16_t coupure)
{
    EltMesure *e = partition ? MesureNotee(partition, b) : nullptr;
    if (!e)
        return;
    switch (coupure) {
    case kCoupureSysteme:
        e->optionsBarre[0] = Bascule(e->optionsBarre[0]);
        e->optionsBarre[1] = 0;
        break;
    // Keeping a bar with the next one contradicts a break between them, so this flag clears the
    // system and page breaks, and either of those clears it. The two breaks do not clear each
    // other. The clearing also takes place when the toggle turns a flag off.
    case kCoupureGardeSuivante:
        e->optionsBarre[1] = Bascule(e->optionsBarre[1]);
        e->optionsBarre[0] = 0;
        e->optionsBarre[2] = 0;
        break;
    case kCoupurePage:
        e->optionsBarre[2] = Bascule(e->optionsBarre[2]);
        e->optionsBarre[1] = 0;
        break;
    case kCoupureGroupe: e->optionsBarre[3] = Bascule(e->optionsBarre[3]); break;
    default: break;
    }
}

// Works on bars from premiere up to but not including fin, and stops at the end of the table. A
// marque from 0 to 7 clears that one mark, a negative one clears the eight of them.
void EffaceMarquesMesures(PartitionHdl partition, int32_t premiere, int32_t fin, int16_t marque)
{
    if (!partition)
        return;
    for (int32_t i = premiere < 0 ? 0 : premiere; i < fin; i++) {
        EltMesure *m = MesureNotee(partition, i);
        if (!m)
            break;
        for (int k = 0; k < kNbDrapeauxCoin; k++)
            if (marque < 0 || k == marque)
                *DrapeauCoin(m, k) = 0;
    }
    // The numbers follow their flags at once.
    RenumeroteMesures(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
}

// The incoming selection excludes its last bound, while the range of a selection given back
// includes it. For a selection of 2 to 6, a press on bar 3 gives 2..5 and a press on bar 8,
// outside it, gives 8..8.
void PlageEditionMesures(int32_t b, int32_t premiere, int32_t derniere, int32_t nbMesures, Boolean tous,
                         int32_t *debut, int32_t *fin)
{
    if (tous) {
        *debut = 0;
        *fin = nbMesures;
        return;
    }
    if (b < premiere || b >= derniere) {
        *debut = b;
        *fin = b;
        return;
    }
    *debut = premiere;
    *fin = derniere - 1;
}

// Turns the x of a dragged edge into a stored width: the pixels after the start of the notes, per
// thousand of the bar's natural length, times f to go from the shown width to the notated one.
// With debut 100, notes 50, longueur 350 and f 1, an x of 500 gives 1000. An x of 120 is first
// raised to 182, which gives 91.
int32_t LargeurMesurePourX(int32_t k, int32_t debut, int32_t notes, int32_t longueur, double f)
{
    if (k < debut + notes + kMargeNotesMin)
        k = debut + notes + kMargeNotesMin;
    // A bar without length would divide by zero, so it counts as one pixel long.
    if (longueur <= 0)
        longueur = 1;
    const double w = ((double)(k - debut - notes) * 1000.0 / (double)longueur) * f;
    // The bar table holds 20 to 8000: a wider drag stops there rather than
    // wrapping the 16-bit width.
    if (w < kLargeurMin)
        return kLargeurMin;
    if (w > kLargeurMax)
        return kLargeurMax;
    return (int32_t)w;
}

// The sum of the two widths stays the same, so the bars after the pair do not move. Asking 900 of
// a sum of 1000 would leave 100 for the second bar, so the split becomes 800 and 200.
void PartageLargeursMesures(int32_t largeur, int32_t somme, int32_t *premiere, int32_t *seconde)
{
    if (somme - largeur < kResteMinPaire)
        largeur = somme - kResteMinPaire;
    *premiere = largeur;
    *seconde = somme - largeur;
}

void EditeNumeroDepartMesure(SDoc *doc, int16_t b)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    const EltMesure *e = partition ? MesureNotee(partition, b) : nullptr;
    if (!e)
        return;
    // The number is copied out before the dialog runs, and e is not used after it, as the table
    // may have moved by then.
    int16_t valeur = e->numeroDepart;
    const int16_t avant = valeur;
    // A cancelled dialog or an unchanged number returns before PrepareUndo, so it adds no undo
    // step.
    if (!EditeShortDialogue(GetChaineApp(kChaineInviteNumero), &valeur) || valeur == avant)
        return;
    PrepareUndo(doc, kMasqueUndoMenuMesure, kUndoNumerotation);
    SetNumeroDepartMesure(partition, b, valeur < 0 ? 0 : valeur);
    RenumeroteMesures(partition);
    ApresChangementDisposition(doc, partition);
}

void RenumeroteMesuresDialogue(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    // Without a valid selection start the first bar is taken.
    const int32_t debut = (*partition)->selection.left;
    EditeNumeroDepartMesure(doc, (int16_t)GetMesureAuTemps(partition, (uint32_t)(debut < 0 ? 0 : debut)));
}

// Builds the menu from the bar's present state, follows the mouse, then acts on the item number.
// Most cases prepare the undo, change the bar table and call one of the two ApresChangement
// methods; the dialogs and the insertion or removal of a bar are left to their own methods.
void MenuMesure(SDoc *doc, Point point, int16_t b)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || b < 0 || b >= (*partition)->nbMesures)
        return;
    const EltMesure *m = MesureNotee(partition, b);
    if (!m)
        return;
    int16_t *vuePremiere, *vueDerniere;
    VueBornes(doc, &vuePremiere, &vueDerniere);
    // Indexed by item number, so entry 0 is a filler. Items 5 to 7, 11 and 12 are commands without
    // a state and carry no check mark.
    const Boolean coches[kNbItemsMenuMesure + 1] = {
        false,
        (*partition)->mesureDepart == b,
        m->optionsBarre[0] != 0,
        m->optionsBarre[1] != 0,
        m->optionsBarre[2] != 0,
        false, false, false,
        vuePremiere && *vuePremiere == b + 1,
        vueDerniere && *vueDerniere == b + 1,
        m->optionsBarre[3] != 0,
        false, false,
        m->nonComptee != 0,
        m->numeroRepete != 0,
        m->numeroCache != 0,
        m->finMesure != 0,
        GetMarqueNommee(doc, b) >= 0,
    };
    Rect ancre = {point.v, point.h, (int16_t)(point.v + 1), (int16_t)(point.h + 1)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, kMenuMesure);
    if (!menu)
        return;
    for (int16_t k = 1; k <= kNbItemsMenuMesure; k++) {
        AppendMenuItemUTF(menu, GetIndChaineUTF(kListeMenuMesure, k));
        if (coches[k])
            CheckItem(menu, k, true);
    }
    // A bar played more than once starts playback at the pass chosen in a
    // submenu of the first item.
    MenuHandle passes = nullptr;
    const int32_t nbPassages = CountPassagesMesure(partition, b);
    const Boolean depart = (*partition)->mesureDepart == b;
    // If the submenu cannot be made, the first item stays an ordinary one that toggles the start
    // bar.
    if (nbPassages > 1 && (passes = NewMenu(kMenuPassages, "")) != nullptr) {
        // The first entry stands for all passes and the passes follow from entry 2, so entry n
        // means pass index n - 2. It is disabled unless this bar is the start bar, because
        // choosing it removes the start mark.
        AppendMenuItemUTF(passes, GetChaineApp(kChaineTousPassages));
        if (!depart)
            DisableItem(passes, 1);
        // At most 249 passes are listed.
        for (int32_t k = 1; k <= nbPassages && k < 250; k++) {
            char texte[128];
            FormatePassage(GetChaineApp(kChainePassage), (int)k, texte, sizeof texte);
            AppendMenuItemUTF(passes, texte);
        }
        if (depart) {
            // A negative pass index stands for no particular pass and checks the first pass, entry
            // 2. Index 2 checks entry 4.
            const int16_t p = (*partition)->passageDepart;
            CheckItem(passes, (int16_t)(p < 0 ? 2 : p + 2), true);
        }
        // The position -1 puts the menu among the submenus rather than in the menu bar. The item's
        // command character and the menu number then tie it to item 1.
        _InsertMenu(passes, -1);
        SetItemCmd(menu, 1, (char)kMenuHierarchicalKey);
        SetMenuItemHierarchicalID(menu, 1, kMenuPassages);
    }
    SetCurseur(kCurseurMenuBandeau);
    const int16_t choix = PopupMenuSouris(menu, 0);
    // An item number alone does not tell whether it came from the menu or from the submenu, so the
    // menu of the last choice is read as well, before both are disposed of.
    const Boolean dansPassages = passes && choix > 0 && GetMenuDernierChoix() == kMenuPassages;
    DisposeMenuTemporaire(menu);
    if (passes) {
        // The submenu has to leave the menu list before its memory goes, or the list would keep a
        // dead handle.
        _DeleteMenu(kMenuPassages);
        DisposeMenu(passes);
    }
    if (choix <= 0)
        return;
    if (dansPassages) {
        PrepareUndo(doc, kMasqueUndoMenuMesure, kUndoMesureDepart);
        if (choix == 1) {
            (*partition)->mesureDepart = -1;
            (*partition)->passageDepart = -1;
        } else {
            (*partition)->mesureDepart = b;
            (*partition)->passageDepart = (int16_t)(choix - 2);
        }
        ApresChangementDepart(doc, partition);
        return;
    }

    switch (choix) {
    case 1:
        // Choosing the present start bar again removes it, since -1 means none. In both cases the
        // pass goes back to -1, as the former one belonged to the former choice.
        PrepareUndo(doc, kMasqueUndoMenuMesure, kUndoMesureDepart);
        (*partition)->passageDepart = -1;
        (*partition)->mesureDepart = (*partition)->mesureDepart == b ? -1 : b;
        ApresChangementDepart(doc, partition);
        break;
    case 2:
    case 3:
    case 4:
    case 10: {
        const int16_t action = choix == 2   ? kUndoSautSysteme
                               : choix == 3 ? kUndoSautSysteme
                               : choix == 4 ? kUndoSautPage
                                            : kUndoCoupureGroupe;
        PrepareUndo(doc, kMasqueUndoMenuMesure, action);
        // Items 2, 3 and 4 toggle breaks that exclude one another in part; BasculeCoupureMesure
        // applies those rules, so the other flags need no handling here.
        BasculeCoupureMesure(partition, b, choix == 2   ? kCoupureSysteme
                                           : choix == 3 ? kCoupureGardeSuivante
                                           : choix == 4 ? kCoupurePage
                                                        : kCoupureGroupe);
        ApresChangementDisposition(doc, partition);
        break;
    }
    case 5: DialogueDispositionMesure(doc, b); break;
    case 6: InsereUneMesure(doc, b); break;
    case 7: SupprimeMesure(doc, b); break;
    case 8:
    case 9: {
        if (!vuePremiere || !vueDerniere)
            break;
        const int16_t nb = (*partition)->nbMesures;
        // Choosing a bound that is already set widens the view again, to bar 1 or to the last bar.
        if (choix == 8)
            *vuePremiere = *vuePremiere == b + 1 ? 1 : (int16_t)(b + 1);
        else
            *vueDerniere = *vueDerniere == b + 1 ? nb : (int16_t)(b + 1);
        // An end of 0 or of 9999 and above stands for the last bar. Should the bounds then cross,
        // they are exchanged: with a view of 1 to 4, choosing bar 7 as the first gives 4 to 7.
        const int16_t fin = *vueDerniere > 0 && *vueDerniere < 9999 ? *vueDerniere : nb;
        if (*vuePremiere > fin) {
            const int16_t t = *vuePremiere;
            *vuePremiere = fin;
            *vueDerniere = t;
        }
        FinChangementPartition(partition, true);
        MarqueModifieEtRedessine(doc);
        MarqueDocumentModifie(doc, 0);
        break;
    }
    case 11:
        // The time-signature dialog of the clef, key and time tools, for
        // every staff from this bar.
        DialogueChangementSignature(doc, nullptr, DebutMesureX(partition, b) + 1);
        break;
    case 12:
        EditeNumeroDepartMesure(doc, b);
        break;
    case 13:
    case 14:
    case 15:
    case 16: {
        PrepareUndo(doc, kMasqueUndoMenuMesure, choix == 16 ? kUndoMarqueDix : kUndoNumerotation);
        // The bar is fetched again because m dates from before the menu and the undo snapshot,
        // during which the table may have moved.
        const EltMesure *e = MesureNotee(partition, b);
        if (!e)
            break;
        if (choix == 13)
            SetMesureNonComptee(partition, b, Bascule(e->nonComptee));
        else if (choix == 14)
            SetNumeroRepeteMesure(partition, b, Bascule(e->numeroRepete));
        else if (choix == 15)
            SetNumeroCacheMesure(partition, b, Bascule(e->numeroCache));
        else
            SetFinMesure(partition, b, Bascule(e->finMesure));
        ApresChangementDisposition(doc, partition);
        break;
    }
    case 17:
        // The named mark is looked up again and toggled. It belongs to the document rather than to
        // the bar table, so redrawing the band is enough.
        if (GetMarqueNommee(doc, b) >= 0)
            SupprimeMarqueMesure(doc, b);
        else
            AjouteMarqueNommee(doc, b);
        InvalideBandeauDocument(doc);
        MarqueDocumentModifie(doc, 0);
        break;
    default: break;
    }
}

// Works on the bars of the selection, or on the whole score when there is none. The marks found
// there decide which items are enabled.
void MenuCoinBandeau(SDoc *doc, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbMesures <= 0)
        return;
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    // An empty or negative span counts as no selection. The end is exclusive, and is held to the
    // bar count below.
    if (premiere >= derniere || premiere < 0) {
        premiere = 0;
        derniere = (*partition)->nbMesures;
    }
    if (derniere > (*partition)->nbMesures)
        derniere = (*partition)->nbMesures;
    Boolean presents[kNbDrapeauxCoin] = {};
    Boolean un = false;
    for (int32_t i = premiere; i < derniere; i++) {
        EltMesure *m = MesureNotee(partition, i);
        for (int k = 0; m && k < kNbDrapeauxCoin; k++)
            if (*DrapeauCoin(m, k)) {
                presents[k] = true;
                un = true;
            }
    }
    Rect ancre = {point.v, point.h, (int16_t)(point.v + 1), (int16_t)(point.h + 1)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, kMenuCoinBandeau);
    if (!menu)
        return;
    for (int16_t k = 1; k <= kNbItemsMenuCoin; k++) {
        AppendMenuItemUTF(menu, GetIndChaineUTF(kListeMenuCoin, k));
        // Items 4 to 11 stand for marks 0 to 7 and item 12 for the lot. DesactiveDernierItemMenu
        // acts on the item added last, so the call has to stay right after its AppendMenuItemUTF.
        if ((k >= 4 && k <= 11 && !presents[k - 4]) || (k == 12 && !un))
            DesactiveDernierItemMenu(menu);
    }
    SetCurseur(kCurseurMenuBandeau);
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    if (choix <= 0)
        return;
    // These two commands set the widths of the whole score whatever the selection, hence the
    // question first. A refusal leaves before the undo is prepared.
    if (choix == 1 || choix == 2) {
        if (!AlerteQuestion(nullptr, true, GetChaineApp(kChaineQuestionLargeurs)))
            return;
        PrepareUndo(doc, kMasqueUndoLargeurs, kUndoLargeursMesures);
        if (choix == 1)
            ReinitialiseLargeursMesures(partition);
        else
            AjusteLargeursMesures(partition, 250, 3000);
        FinChangementPartition(partition, true);
        MetAJourFenetreDocument(doc, 15);
        MarqueDocumentModifie(doc, 0);
        return;
    }
    PrepareUndo(doc, kMasqueUndoLargeurs, kUndoMarquesMesures);
    // Items 4 to 11 clear their one mark; the remaining choices pass -1, which clears the eight of
    // them.
    EffaceMarquesMesures(partition, premiere, derniere, choix >= 4 && choix <= 11 ? choix - 4 : -1);
    MarqueModifieEtRedessine(doc);
    MarqueDocumentModifie(doc, 0);
}

// The three values are shown at 72 dpi and go back through EchelleResolution when applied, except
// the width, which has no resolution. Cancelling leaves the bar table untouched.
void DialogueDispositionMesure(SDoc *doc, int16_t b)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || b < 0 || b >= (*partition)->nbMesures)
        return;
    enum { kOK = 1, kAnnule = 2, kLargeur = 3, kDebut = 4, kFin = 5, kCaseLargeur = 6, kCaseFin = 8 };
    const EltMesure *m = MesureNotee(partition, b);
    if (!m)
        return;
    // The note start at 72 dpi: the stored space and the header before it.
    const int32_t debut72 =
        m->espaceEnteteNotes +
        EchelleResolutionInverse(GetDebutNotesMesure(partition, b) - GetEspaceEnteteNotes(partition, b));
    // The values are copied here, before the dialog opens, so m is not needed once it runs.
    const int32_t largeurAvant = m->espacement, finAvant = m->espaceFin;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueDisposition, 3, false, false, true, &contexte);
    if (!d) {
        // The change is ended even when the dialog cannot open, as it is on the normal way out.
        FinChangementPartition(partition, true);
        return;
    }
    InstallePotardItem(d, kLargeur, largeurAvant);
    InstallePotardItem(d, kDebut, debut72);
    InstallePotardItem(d, kFin, finAvant);
    // Boxes 6, 7 and 8 go with fields 3, 4 and 5 in that order. They start ticked; an unticked one
    // disables its field and leaves that value of the bars as it was.
    Boolean actifs[3] = {true, true, true};
    for (int16_t k = kCaseLargeur; k <= kCaseFin; k++)
        SetValeurItem(d, k, 1);
    int16_t item = 0;
    do {
        Point souris;
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item >= kCaseLargeur && item <= kCaseFin) {
            const int k = item - kCaseLargeur;
            actifs[k] = !actifs[k];
            SetValeurItem(d, item, actifs[k]);
            for (int j = 0; j < 3; j++)
                ActiveControleItem(d, (int16_t)(kLargeur + j), actifs[j]);
        }
    } while (item != kOK && item != kAnnule);
    if (item == kOK) {
        const int16_t largeur = GetShortPotard(d, kLargeur);
        const int16_t notes = GetShortPotard(d, kDebut);
        const int16_t fin = GetShortPotard(d, kFin);
        PrepareUndo(doc, kMasqueUndoLargeurs, kUndoLargeursMesures);
        int32_t premiere = 0, derniere = 0;
        GetMesuresSpanPartition(partition, &premiere, &derniere, false);
        // The bar alone at first, widened to the selection's bars when it lies among them.
        int32_t de = b, a = b;
        if (b >= premiere && b <= derniere && derniere > premiere) {
            de = premiere;
            a = derniere < (*partition)->nbMesures ? derniere : (*partition)->nbMesures - 1;
        }
        for (int32_t i = de; i <= a; i++) {
            if (actifs[0])
                SetLargeurMesureAncree(partition, (int16_t)i,
                                       largeur < kLargeurMin   ? (int32_t)kLargeurMin
                                       : largeur > kLargeurMax ? (int32_t)kLargeurMax
                                                               : (int32_t)largeur);
            if (actifs[1])
                SetOptionsMesure(partition, (int16_t)i, EchelleResolution(notes));
            if (actifs[2])
                SetLongueurMesureResolution(partition, (int16_t)i, EchelleResolution(fin));
        }
        MetAJourFenetreDocument(doc, 15);
        MarqueDocumentModifie(doc, 0);
    }
    FermeDialogue(&contexte);
    FinChangementPartition(partition, true);
}

namespace {

// The red dotted line that follows the mouse over the view during a drag.
void TraitSouris(SDoc *doc, int16_t h)
{
    const LongRect c = doc->rectContenu;
    Rect v;
    LongRectToRect(&c, &v);
    static const Pattern kGris = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    const RGBColor rouge = {0xFFFF, 0, 0};
    PenState avant;
    GetPenState(&avant);
    RGBColor encre;
    GetForeColor(&encre);
    PenSize(1, 1);
    PenPat(&kGris);
    RGBForeColor(&rouge);
    _MoveTo(h, v.top);
    _LineTo(h, (int16_t)(v.bottom - 1));
    SetPenState(&avant);
    RGBForeColor(&encre);
}

// The shift key extends a drag to the whole score. Otherwise the selection is taken if the bar
// lies in it, and the bar alone if not.
void PlageDrag(PartitionHdl partition, int32_t b, int32_t *debut, int32_t *fin)
{
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    PlageEditionMesures(b, premiere, derniere, (*partition)->nbMesures, IsShiftKeyDown(), debut, fin);
}

// After a step of a drag: the layout follows the bar table. Page view lays
// its pages out again at once, so that the redraw shows the new systems.
void RemetEnPageApresDrag(SDoc *doc)
{
    InvalideMiseEnPageFenetre(doc);
    if (!FenetreEnModePage(doc))
        return;
    InvalideMiseEnPageDocument(doc);
    // Called for the layout it brings about, its result being dropped: the pages have to be laid
    // out before they are placed on the canvas and in the window.
    GetNbPages(doc->partitionCourante);
    PlacePagesCanevas(doc);
    PlacePagesFenetre(doc, false);
}

// One step of a drag: the bar table changed for the mouse at window x h.
// False ends the drag.
typedef Boolean (*EtapeDrag)(void *etat, int16_t h);

// The mouse-following loop both drags share: the red line at the mouse, a
// wait for the mouse to move, the drag's step, the change ended and the
// window drawn again; until the button goes up.
void SuitDragBandeau(SDoc *doc, Point point, EtapeDrag etape, void *etat)
{
    PartitionHdl partition = doc->partitionCourante;
    GrafPtr port = qd.thePort;
    SetPortDocument(doc);
    RgnHandle clip = ClipContenuFenetre(doc, 15);
    Point souris = point;
    while (BoutonEncoreEnfonce()) {
        TraitSouris(doc, souris.h);
        Point p = souris;
        AttendMouvementSouris(&p);
        // The wait can end with the mouse where it was, for instance when the button goes up. The
        // loop then tests the button again without taking a step.
        if (p.h == souris.h && p.v == souris.v)
            continue;
        souris = p;
        // Page view: the step's lengths are read at the pages' scale.
        Handle echelle = PrendEchelleContenuPage(doc);
        const Boolean suite = etape(etat, souris.h);
        // The scale is given back before the test on suite, so leaving the loop does not keep it
        // in force during the last redraw.
        QuitteEchelleContenuPage(doc, echelle);
        if (!suite)
            break;
        // The step's change has to be ended and the layout renewed before the redraw. That redraw
        // also wipes the red line, which the next turn draws at the new place.
        FinChangementPartition(partition, true);
        RemetEnPageApresDrag(doc);
        RedessineFenetre(doc, 13);
    }
    RedessineFenetre(doc, 15);
    if (clip)
        RestaureClip(clip);
    _SetPort(port);
}

// The state of a drag of one of the two handles, taken at the press and not changed afterwards.
// Here n is the number of bars that share the movement, clic the window x of the press, g the
// handle's position in the view, and s0 and s1 the starts of the bar and of the next one.
struct DragEspacement {
    PartitionHdl partition;
    int16_t poignee;
    int32_t debut, fin, n;
    int32_t clic, g, d0, s0, s1;
};

Boolean EtapeEspacement(void *etat, int16_t h)
{
    const DragEspacement &e = *(const DragEspacement *)etat;
    // The movement is measured from the press, not from the previous step, so rounding does not
    // add up during the drag.
    const int32_t d = (h - e.clic) / e.n;
    for (int32_t i = e.debut; i <= e.fin; i++) {
        // The left handle sets the space before the notes, which grows to the right: with g 260,
        // d0 0, s0 200 and d 12 it becomes 72. The other sets the space at the bar's end, which
        // shrinks to the right: with s1 400, g 380 and d 5 it falls from 20 to 15.
        if (e.poignee == kPoigneeDebutNotes)
            SetOptionsMesure(e.partition, (int16_t)i, e.g - e.d0 - e.s0 + d);
        else
            SetLongueurMesureResolution(e.partition, (int16_t)i, e.s1 - (e.d0 + e.g) - d);
    }
    return true;
}

// The state of a width drag. The bar's start s, its header notes and its natural length longueur
// stay as they were at the press; f is the notated width over the shown one, and paire says that
// the next bar makes up for the change.
struct DragLargeur {
    PartitionHdl partition;
    int16_t b;
    int32_t debut, fin, n;
    int32_t clic, g, s, notes, longueur;
    double f;
    Boolean paire;
};

Boolean EtapeLargeur(void *etat, int16_t h)
{
    const DragLargeur &e = *(const DragLargeur *)etat;
    // The bars from the start of the range to the dragged one grow together, so each takes its
    // share and the edge stays under the mouse. For bar 5 in a range from bar 3, n is 3 and a
    // movement of 30 pixels gives each 10.
    const int32_t k = (h - e.clic) / e.n + e.g;
    const int32_t w = LargeurMesurePourX(k, e.s, e.notes, e.longueur, e.f);
    if (!e.paire) {
        for (int32_t i = e.debut; i <= e.fin; i++)
            SetLargeurMesureAncree(e.partition, (int16_t)i, w);
        return true;
    }
    // Both records are read again at each step, since the setters may move the table. Without the
    // second bar there is nothing to share with, and the drag ends.
    const EltMesure *a = MesureNotee(e.partition, e.b), *z = MesureNotee(e.partition, e.b + 1);
    if (!a || !z)
        return false;
    int32_t premiere = 0, seconde = 0;
    // The sum is taken from the present widths, which the previous split left unchanged in total.
    PartageLargeursMesures(w, (int32_t)a->espacement + z->espacement, &premiere, &seconde);
    SetLargeurMesureAncree(e.partition, e.b, premiere);
    SetLargeurMesureAncree(e.partition, (int16_t)(e.b + 1), seconde);
    return true;
}

// The bounds are tested on the double, so a huge value is not converted to an integer first.
int32_t BorneLargeur(double w)
{
    return w < kLargeurMin ? (int32_t)kLargeurMin : w > kLargeurMax ? (int32_t)kLargeurMax : (int32_t)w;
}

// Page view stretches its systems to the page width: a bar drawn much
// wider than its notated width is there mostly by that stretch. Before a
// command-drag of such a bar the run of bars of its system is set to about
// its shown width, so that the drag starts from what the user sees.
void RamenePaireAuSysteme(DragLargeur *e)
{
    PartitionHdl partition = e->partition;
    const int32_t nb = (*partition)->nbMesures;
    int32_t a = e->b, z = e->b + 1;
    {
        // The view table's pointer is confined to this block, because the width setters called
        // below may move or rebuild that table.
        Handle vue = GetTabEltMesureVue(partition);
        const int32_t nbVue = vue ? (int32_t)(GetTailleHandle(vue) / (Size)sizeof(EltMesure)) : 0;
        const EltMesure *t = vue ? (const EltMesure *)*vue : nullptr;
        // Goes back to the bar that opens the system, then forward to the one that opens the next.
        // The run covers a up to but not including z; bars beyond the view table are counted in,
        // up to the end of the score.
        while (a > 0 && a < nbVue && !t[a].debutSysteme)
            a--;
        while (z < nb && (z >= nbVue || !t[z].debutSysteme))
            z++;
    }
    for (int32_t i = a; i < z; i++) {
        const EltMesure *m = MesureNotee(partition, i);
        // Dividing by f gives the shown width, of which 0.55 is kept. A notated 400 shown at 1000
        // has f = 0.4 and becomes 550.
        if (m)
            SetLargeurMesureEtend(partition, (int16_t)i, BorneLargeur((double)m->espacement * 0.55 / e->f));
    }
    // The bars now stand at 0.55 of their shown width, so the drag has to convert with that factor
    // instead of the former one.
    e->f = 0.55;
}

// Page view, once the drag ends: a bar the page stretches to more than 1.5
// times its notated factor gets two thirds of its page factor as its width.
void BorneEtirementPage(PartitionHdl partition, int32_t debut, int32_t fin)
{
    // The page factors are read from the view table, which has to be rebuilt after the last step
    // of the drag first.
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    Handle vue = GetTabEltMesureVue(partition);
    const int32_t nbVue = vue ? (int32_t)(GetTailleHandle(vue) / (Size)sizeof(EltMesure)) : 0;
    for (int32_t i = debut; i <= fin && i < nbVue; i++) {
        const EltMesure *m = MesureNotee(partition, i);
        // Fetched again for each bar, as setting a width in the previous turn may have changed the
        // handle.
        vue = GetTabEltMesureVue(partition);
        if (!m || !vue)
            break;
        const float page = ((const EltMesure *)*vue)[i].facteurNotes;
        // A page factor of 1500 against a notated 900 passes the limit of 1350, and the width
        // becomes 1000.
        if (page > 1.5f * m->facteurNotes)
            SetLargeurMesureEtend(partition, (int16_t)i, BorneLargeur(page * 2.0 / 3.0));
    }
}

} // namespace

void DeplaceEspacementMesure(SDoc *doc, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    DragEspacement e = {};
    int16_t b = -1;
    e.poignee = TestePoigneeMesure(doc, point, &e.clic, &e.d0, &b);
    if (e.poignee == kAucunePoignee || b < 0)
        return;
    e.partition = partition;
    // The field clic serves twice: the hit test leaves the handle's layout position in it, which
    // is turned into g here, and then it takes the window x of the press. The two lines cannot
    // change places.
    e.g = PositionXVersPositionVue(partition, e.clic);
    e.clic = point.h;
    PlageDrag(partition, b, &e.debut, &e.fin);
    e.n = 1;
    // Widening the header of the bars from debut to b pushes the handle by the sum of their
    // changes, so the movement is divided among them: debut 2 and b 4 give n = 3. The end handle
    // moves by the full distance.
    if (e.poignee == kPoigneeDebutNotes) {
        e.n = b + 1 - e.debut;
        if (e.n <= 0)
            e.n = 1;
    }
    // One snapshot before the first step makes the whole drag a single undo step.
    PrepareUndo(doc, kMasqueUndoLargeurs, kUndoLargeursMesures);
    e.s0 = GetPositionMesure(partition, b);
    e.s1 = GetPositionMesure(partition, b + 1);
    SuitDragBandeau(doc, point, EtapeEspacement, &e);
    MarqueDocumentModifie(doc, 0);
}

// The result is 1 in every case, also when the press met no bar and nothing was changed.
int16_t DeplaceLargeurMesure(SDoc *doc, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbMesures <= 0)
        return 1;
    const Boolean page = FenetreEnModePage(doc);
    int32_t x = 0;
    // A page shows several systems, so its x depends on the one pressed and needs its own
    // conversion.
    if (page) {
        if (!PositionXBandeauPage(doc, point, &x))
            return 1;
    } else {
        LongPoint position;
        if (!PointFenetreVersPositionX(doc, point, &position))
            return 1;
        x = position.h;
    }
    DragLargeur e = {};
    e.partition = partition;
    e.clic = point.h;
    e.g = PositionXVersPositionVue(partition, x);
    // Looking 8 pixels to the left lets a press just after a barline take the bar that ends there:
    // with a barline at 500, a press at 505 looks up 497.
    e.b = PositionXVersMesure(partition, x - 8);
    if (e.b < 0 || e.b >= (*partition)->nbMesures)
        return 1;
    // The lengths are read at the pages' scale, as SuitDragBandeau does around each step, so that
    // they compare with the mouse's movement.
    Handle echelle = PrendEchelleContenuPage(doc);
    e.s = GetPositionMesure(partition, e.b);
    e.notes = GetDebutNotesMesure(partition, e.b);
    e.longueur = TicksToLargeur(partition, GetDureeMesure(partition, e.b));
    QuitteEchelleContenuPage(doc, echelle);
    const EltMesure *m = MesureNotee(partition, e.b);
    const uint16_t vue = GetEspacementMesureVue(partition, e.b);
    // A bar notated 400 and shown at 800 gives 0.5. Without a record or a view width the factor is
    // 1, and the drag sets what it shows.
    e.f = m && vue ? (double)m->espacement / (double)vue : 1.0;
    PrepareUndo(doc, kMasqueUndoLargeurs, kUndoLargeursMesures);
    PlageDrag(partition, e.b, &e.debut, &e.fin);
    e.n = e.b + 1 - e.debut;
    if (e.n < 1)
        e.n = 1;
    // Sharing with the next bar needs the command key, a range of just this bar and a bar after
    // it. With shift or a wider selection the key has no effect.
    e.paire = e.debut == e.b && e.fin == e.b && IsCommandKeyDown() && e.b + 1 < (*partition)->nbMesures;
    if (e.paire && e.f < 0.5)
        RamenePaireAuSysteme(&e);
    SuitDragBandeau(doc, point, EtapeLargeur, &e);
    if (page) {
        // The stretch is limited after the button goes up, not at each step, so the pages have to
        // be laid out and drawn once more here.
        BorneEtirementPage(partition, e.debut, e.fin);
        FinChangementPartition(partition, true);
        RemetEnPageApresDrag(doc);
        RedessineFenetre(doc, 13);
    }
    MarqueDocumentModifie(doc, 0);
    return 1;
}
