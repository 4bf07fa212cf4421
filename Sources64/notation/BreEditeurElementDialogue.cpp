// The element editor's dialog (see BreEditeurElement.h): dialog 7000 run by
// the tabbed-dialog runner over the pages of 'Tong' 1002. Every page reads
// and writes the working copies; leaving a page, OK and every click that
// changes something apply them to the temporary score.
#include "BreEditeurElement.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreLiaison.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreLois.h"
#include "BreNomsNotes.h"
#include "BreTablature.h"
#include "PorteeTablature.h"
#include "TypesPortees.h"
#include "BreMenuDurees.h"
#include "BrePlayKit.h"
#include "BreMarquesElement.h"
#include "BreMicrotonal.h"
#include "BreSymbolesMicrotonaux.h"
#include "BreMenusPopup.h"
#include "BreRessources.h"
#include "BreAccesPortee.h"
#include "BreAudition.h"
#include "BreClavierEtat.h"
#include "BreCurseurs.h"
#include "BreGrilleCouleurs.h"
#include "BrePaletteJoue.h"
#include "BreSouris.h"
#include "EditeursParametresMarque.h"
#include "DialoguesOnglets.h"
#include "ColorManager.h"
#include "Events.h"
#include "MouseKeys.h"
#include "PortText.h"
#include "TextState.h"
#include "Portees.h"
#include "PreviewMarques.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TempsElements.h"
#include "Controls.h"
#include "BreAscenseurs.h"
#include "BrePotard.h"
#include "SPOLMUSI.h"
#include "TetesNotes.h"
#include "Nolets.h"
#include "ArithmetiqueMesures.h"
#include "BreLiaisonCoule.h"
#include "MetriquesPortee.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"
#include "MiseAJourPartition.h"
#include "TablesMesures.h"
#include "SGRAPHIX.h"
#include "SIMAGES.h"
#include "SMARQUES.h"
#include "SRESOLUT.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Pages number their items independently, so the same value stands for different items on
// different pages: 9 is the object's kind on the general page, the first spelling button on the
// accidental page and the list on the marks page. Items 6, 7 and 8 are common to the pages. A
// handler must therefore know the page before it interprets an item number.
enum {
    kDialogueEdition = 7000,
    kTongEdition = 1002,
    kItemApercu = 6,
    kItemPlace = 7,
    kItemEcoute = 8,
    // General.
    kItemGenreObjet = 9,
    kItemVelocite = 11,
    kItemLongueur = 13,
    kItemDecalageDebut = 15,
    kItemDuree = 17,
    kItemHauteur = 19,
    kItemDecalageAccord = 21,
    kItemHampeAuto = 22,
    kItemHampeBas = 24,
    kItemStyleTete = 26,
    kItemCouleurElement = 29,
    kItemLieSuivante = 30,
    kItemTeteAutreCote = 31,
    kItemLiaisonAutreCote = 32,
    kItemTeteParentheses = 33,
    kItemSilenceParentheses = 34,
    kItemLibelleHampe = 35,
    kItemLongueurHampe = 36,
    kItemLibelleVertical = 37,
    kItemVertical = 38,
    kItemLibelleEchelle = 39,
    kItemEchelle = 40,
    kItemReglageTete = 41,
    kItemApercuTete = 42,
    kItemNolet = 43,
    kItemLibelleDureeEcrite = 44,
    kItemDureeEcrite = 45,
    kItemMenuDureeEcrite = 46,
    kItemLoi = 47,
    kItemDefiniVelocite = 48,
    kItemDefiniLongueur = 49,
    kItemDefiniDecalage = 50,
    // The sliders beside velocity, played length, onset offset and scale,
    // each described by the 'POTA' of its item number + 6960.
    kItemBarreVelocite = 51,
    // The four sliders must keep consecutive numbers from 51 to 54 in the order of kChampsBarres,
    // because the conversions between a slider and its number field work by subtraction.
    kItemBarreEchelle = 54,
    // Added to the item number: the velocity slider, item 51, takes resource 7011 and the scale
    // slider, item 54, takes 7014.
    kPotardBarresGeneral = 6960,
    kTeteMaximum = 27,
    // Accidental.
    kItemPremiereOrthographe = 9,
    kItemDerniereOrthographe = 14,
    kItemBit3 = 15,
    kItemBit5 = 16,
    kItemBit4 = 17,
    // Offsets.
    kItemBit6 = 9,
    kItemBit7 = 10,
    kItemPointsX = 12,
    kItemPointsY = 14,
    kDecalagePointsMax = 32,
    // Marks.
    kItemListeMarques = 9,
    kItemPalette = 10,
    kItemNomGenre = 11,
    kItemMontree = 12,
    kItemActive = 13,
    kItemCoteHampe = 14,
    kItemManuel = 15,
    kItemDx = 17,
    kItemDy = 19,
    kItemStyle = 20,
    kItemParametres = 21,
    kItemCouleurMarque = 22,
    kItemEchelleObjet = 23,
    kItemIconeStyle = 24,
    // The scale bar reads scale x maximum / 4; it stops at the largest
    // scale a picture mark keeps (2.0).
    kEchelleMaximum = 400,
    // In bar units 100 is the natural size, since 100 x 4 / 400 = 1.0, and this limit of 200 gives
    // 200 x 4 / 400 = 2.0.
    kEchelleBarreMax = 200,
    // Grace notes.
    kItemListeAppogiatures = 9,
    kItemAjoute = 10,
    kItemSupprime = 11,
    kItemRange = 12,
    kItemNomNote = 14,
    kItemCompte = 16,
    kItemDivision = 18,
    kItemPremiereAlteration = 19,
    kItemDerniereAlteration = 23,
    kItemApres = 24,
    kItemPlus = 25,
    kItemCrochets = 26,
    kItemExtra = 27,
    kItemValeur = 29,
    kItemDecalageGroupe = 31,
    kItemDureeGroupe = 33,
    kItemPremierDrapeau = 34,
    // Arc.
    kItemPremierTypeArc = 9,
    kItemDernierTypeArc = 12,
    kItemDxDebut = 14,
    kItemDyDebut = 16,
    kItemPositionSommet = 18,
    kItemHauteurSommet = 20,
    kItemEpaisseur = 22,
    kItemDxFin = 24,
    kItemDyFin = 26,
    kItemCouleurArc = 28,
    kItemStyleArc = 30,
    kItemTraitArc = 32,
    kTraitArcMax = 500,
    kItemChamp7Arc = 33,
    kPotardChamp7Arc = 161,
    // Beam.
    kItemPositionLigature = 11,
    kItemEpaisseurLigature = 13,
    kItemEcartLigature = 15,
    kItemTremolo = 16,
    kItemBarresDebut = 18,
    kItemBarresFin = 20,
    kItemRetrait = 22,
    kItemExterieur = 23,
    kItemFinNolet = 24
};

enum {
    kStrMarque = 313,
    kStrNote = 463,
    kStrSilence = 464,
    kStrSansLoi = 477,
    kListeStyles = 1048,
    kListeDureesAppogiatures = 1049,
    kListeStylesArc = 1088,
    kListeBarres = 1090,
    kGrilleStandard = 128,
    kGrilleEtendue = 129,
    kPartieBoutonEnfonce = 10,
    kLargeurBoutonStyle = 16,
    kLargeurSwatchMarque = 100,
    kColonnes = kColonnesPaletteMarques,
    kListeNomsMarques = 1003, // entry kind + 1
    kCurseurApercu = 32,
    // A pitch byte with this value marks an absent object. Pitches are stored signed, so the byte
    // must be cast to uint8_t before the comparison; read as signed it is -2, which also makes
    // EstNote false.
    kHauteurAbsente = 254,
    kNoireApercu = 40320,
    kEspacementApercu = 3000, // thousandths of the natural width
    kBitSelectionElement = 0x20,
    kOptionKey = 0x0800
};

// The placement styles in the order of 'STR#' 1048, and the cycle of the
// style button.
const uint8_t kStyles[7] = {128, 192, 0, 64, 32, 96, 16};

// The spelling bytes of the accidental page's buttons, and of the grace
// page's.
const uint8_t kOrthographesElement[6] = {2, 0, 1, 3, 4, 5};
// Five buttons against six on the accidental page: value 0 has no button here, so an entry spelled
// 0 shows no radio button chosen and keeps its 0 until one is clicked.
const uint8_t kOrthographesAppogiature[5] = {2, 1, 3, 4, 5};

// What one run of the dialog remembers beyond the working copies. ExecuteDialogueMarques holds it
// as a local variable, so nothing here outlives the run; the list handles belong to the page on
// screen and are released when it is left.
struct Etat {
    ListHandle listeMarques = nullptr;
    ListHandle listeAppogiatures = nullptr;
    ListHandle palette = nullptr;
    // From 0 to the number of marks n. The value n is legal and means the "+" row, which holds no
    // mark yet, so code that needs a mark goes through MarqueChoisie and tests for null.
    int16_t ligneMarque = 0;
    // Becomes -1 when the list of grace notes is empty; the functions that read or load an entry
    // check the range first.
    int16_t ligneAppogiature = 0;
    int16_t genrePalette = 0;      // -1 none selected
    int16_t genreSurvole = -2;     // the kind whose name the page shows
    uint8_t style = 0;
    Boolean modifie = false;
    Boolean ecoute = false;   // the play button's audition sounds
    int16_t transport = -1;   // the transport state last seen
    int32_t origineApercu = 0; // the score's x at the preview's left edge
    // Guards origineApercu, which means nothing until the preview has been drawn once.
    Boolean apercuDessine = false;
    int16_t page = -1;        // the page shown
    // Item number of the bar, 0 when none is being tracked. It is nonzero only inside SuitBarre.
    int16_t barreSuivie = 0;  // the bar being moved, whose value the preview shows
    Rect place = {0, 0, 0, 0};
    DialogPtr dialogue = nullptr;
    // Minus one matches no duration, so it forces the selector to be built the next time the
    // general page is loaded.
    int64_t dureeMenu = -1; // the duration the written-value selector offers values up to
};
// Null when the dialog is not running. The drawing functions that can be called from outside the
// dialog test it, and ExecuteDialogueMarques uses it to refuse a second run inside the first.
Etat *sEtat;

EtatEditeurMarques &E() { return gEditeurMarques; }

// Returns 0 when there is no staff, so callers can compare the kind without testing the handle
// themselves.
int16_t TypePortee()
{
    return E().portee ? (int16_t)(*E().portee)->type : (int16_t)0;
}

Boolean ModeMesure() { return E().editeMesure; }

// A rest has a negative pitch. A bar record is not a note either, which keeps the pitch items out
// of use in that mode.
Boolean EstNote() { return !ModeMesure() && GetCopieElement()->hauteur >= 0; }

// The context argument is ignored, which is what lets RangPage and PageDuRang call this filter
// with a null pointer outside the runner. The runner and those two must use the same filter,
// otherwise ranks and pages would no longer correspond.
Boolean FiltreOngletsEdition(ContexteDialogue *, int16_t entree) { return PageEditionOfferte(entree, ModeMesure(), TypePortee()); }

void Nombre(DialogPtr d, int16_t item, int32_t valeur) { SetLongItem(d, item, valeur); }

// Whether an item is a text field: every key typed into one comes back as a
// hit, and the page must then leave the field's text alone.
Boolean EstChampTexte(DialogPtr d, int16_t item)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(d, item, &type, &h, &r);
    // The mask keeps the part of the type that gives the item's kind, so other bits set in the
    // type do not spoil the comparison.
    return (type & kMasqueGenreItem) == kBitItemTexteEdite;
}

// A number read from a field within min..max; false (the field's text
// selected) when it lay outside, the bound being kept.
Boolean LitBorne(DialogPtr d, int16_t item, int32_t min, int32_t max, int32_t *valeur, Boolean refuse)
{
    int16_t fautif = 0;
    // The value is written whether or not it was in range. Callers store it in both cases and use
    // the result to decide whether the page may be left.
    const Boolean ok = GetLongItemBorne(d, item, valeur, &fautif, min, max) != 0;
    if (!ok && refuse)
        SelectTexteItem(d, item);
    return ok;
}

// ---- The preview -------------------------------------------------------------
// The staff around the object as the score draws it, with the working
// copies in place of the stored ones, at 72 dpi inside the box; the object
// is marked by a red cross, the staff's name and the bar number are
// written at the top left.

PorteeHdl PorteeApercu() { return E().portee; }

// The bar of object i when the preview widens it: the object lasts less
// than a quarter and its bar is spaced narrower than the preview's width;
// -1 otherwise.
int16_t BarreElargieApercu(PartitionHdl partition, PorteeHdl p, int32_t i)
{
    // The duration is unsigned, hence the cast; objects of a quarter or longer leave the score's
    // spacing as it is.
    if (GetCopieElement()->duree >= (uint32_t)kNoireApercu)
        return -1;
    const int16_t b = GetMesureElement(p, i);
    // The bar number indexes the score's table of bars, so one outside the table is treated as
    // nothing to widen.
    if (b < 0 || b >= (*partition)->nbTablesMesures)
        return -1;
    return GetEspacementMesure(partition, b) < kEspacementApercu ? b : (int16_t)-1;
}

// Draws by altering the score for a moment: the working record takes the stored one's place, the
// bar may be widened, and resolution and metrics change. Each alteration has its restoration at
// the end, so a return added in the middle would leave the score changed. The one early return
// comes before anything has been touched.
void DessinePorteeApercu(PorteeHdl p, PartitionHdl partition, const Rect &r)
{
    const Boolean mesure = ModeMesure();
    const int32_t i = E().indexElement;
    if (!mesure && (i < 0 || i >= (*p)->nbElements))
        return;
    // The working record in a slot of its own for the time of the drawing.
    int16_t slot = -1;
    // An empty working record needs no slot: the object is then drawn with kPasDAttribut. The same
    // happens when no slot can be had, in which case the preview lacks the marks but still shows
    // the object.
    if (AttributsNonVides(GetCopieAttributs())) {
        slot = AlloueAttributsElement(p);
        if (slot >= 0) {
            RemplaceAttributsElement(p, slot, GetCopieAttributs());
            // The slot's owner is the object's index, or -1 for a bar record, which is not an
            // object of the staff.
            GetAttributsSlot(p, slot)->proprietaire = mesure ? -1 : i;
        }
    }
    const uint16_t index = slot >= 0 ? (uint16_t)slot : (uint16_t)kPasDAttribut;
    EltPortee garde;
    memset(&garde, 0, sizeof garde);
    uint16_t gardeMesure = kPasDAttribut;
    uint32_t t = 0;
    if (mesure) {
        // Looked up after the slot has been allocated: a pointer into a handle's block holds good
        // only while the block stays where it is, so it should not be kept across calls that may
        // allocate.
        MesurePortee *m = E().indexMesure >= 0 && E().indexMesure < (*p)->nbMesuresPortee
                              ? &((MesurePortee *)*(*p)->mesuresPortee)[E().indexMesure]
                              : nullptr;
        if (m) {
            gardeMesure = m->attributs;
            m->attributs = index;
        }
        t = GetDebutMesure(partition, E().mesure.mesure);
    } else {
        EltPortee &e = ((EltPortee *)*(*p)->elements)[i];
        // The stored record is saved whole before it is overwritten; the end of the function puts
        // this copy back.
        garde = e;
        e = *GetCopieElement();
        // Two fields do not come from the working copy: the attributes number must name the slot
        // just filled, and the start stays the stored one so that the object is drawn at its place
        // in the score.
        e.attributs = index;
        e.debut = garde.debut;
        t = GetTempsElement(p, i);
    }
    // A short object's bar is drawn wide enough to tell its neighbours
    // apart; the bar's own spacing is put back afterwards, so that the
    // score keeps it (OK copies the temporary score back whole).
    const int16_t elargie = mesure ? (int16_t)-1 : BarreElargieApercu(partition, p, i);
    // Read before the bar is widened, since this is the value to put back. Zero stands in when no
    // bar is widened and is then not used.
    const uint16_t espacementGarde = elargie >= 0 ? GetEspacementMesure(partition, elargie) : (uint16_t)0;
    if (elargie >= 0) {
        SetLargeurMesureEtend(partition, elargie, kEspacementApercu);
        // The new width makes the layout out of date. Without the mark the positions asked for
        // below could still be those of the narrow bar.
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    }

    // A copy of the record itself, not of the handle: the screen metrics recalculated for the box
    // are restored from it at the end.
    const Portee avant = **p;
    const int16_t resolution = GetResolution();
    SetResolution(72);
    // The clip is saved if a region can be allocated. Without one the drawing still goes on, but
    // the box then remains the clip afterwards.
    RgnHandle clipAvant = NewRgn();
    if (clipAvant)
        GetClip(clipAvant);
    ClipRect(&r);
    CalculeMetriquesEcranEtPolice(p);
    const int32_t largeur = r.right - r.left;
    const int32_t x = GetPositionTemps(partition, t);
    // Centres the object without going left of the score's start. In a box 400 wide an object at x
    // = 1000 gives x0 = 800; one at x = 150 would give -50 and so gives 0, which leaves the object
    // left of the middle.
    const int32_t x0 = x - largeur / 2 > 0 ? x - largeur / 2 : 0;
    const uint32_t t0 = x0 > 0 ? GetTempsPosition(partition, x0) : 0;
    const uint32_t t1 = GetTempsPosition(partition, x0 + largeur);
    int32_t premiere = GetMesureAuTemps(partition, t0);
    // Drawing needs a bar to start from, so a time that belongs to none falls back to the first
    // bar.
    if (premiere < 0)
        premiere = 0;
    // The x that corresponds to the left edge of what is drawn. When the view begins exactly on a
    // bar, the bar's own position is used rather than that of its first moment, as the two need
    // not be equal. The red cross and ObjetSousApercu both measure from this value, not from x0.
    const int32_t xs = t0 == GetDebutMesure(partition, premiere) ? GetPositionMesure(partition, premiere)
                                                                 : GetPositionTemps(partition, t0);
    const int32_t h = (*p)->hauteurFenetre;
    // Centres the staff's area vertically: in a box from 0 to 100, an area 60 high starts at 20. A
    // staff taller than the box gets a start above the top and is cut equally at both ends.
    int32_t haut = r.top + (r.bottom - r.top - h) / 2;
    // A tablature staff that shows the tablature alone keeps its lines at
    // the tablature's origin, low in its area (the room above is for the
    // rhythm): those lines are what is centred.
    if ((*p)->type == kPorteeTablature) {
        TablaturePorteeHdl tablature = GetTablaturePortee(p);
        // The record measures itself at the preview's resolution first.
        if (ProcTablature metriques = tablature ? (*tablature)->routines[kTabRecalculeGeometrie] : nullptr)
            ((ProcTabPortee)metriques)(p);
        if (tablature && !((*tablature)->options & kTabOptionNotation))
            haut = r.top + (r.bottom - r.top - GetHauteurTablature(p, 0)) / 2 - (*tablature)->espacementResolution;
    }
    // The staff needs its rectangle before its note position can be asked for, because the y
    // wanted below is one inside the box.
    SetRectFenetrePortee(p, haut, r.left, haut + h, r.right);
    // Stays -1 when the staff's procedures offer no way to place a note; with the box at or below
    // the top of the port, the test before the horizontal line then leaves that line out.
    int32_t y = -1;
    if (!mesure && (*p)->procs.GetYNote) {
        // A copy is passed, so the procedure has a record of its own to work on instead of a
        // pointer into the handle's block.
        EltPortee e = ((EltPortee *)*(*p)->elements)[i];
        uint8_t affichage = 0;
        y = (*p)->procs.GetYNote(p, t, i, &e, &affichage);
        // A note far above or below the staff: the staff moves so that the
        // note is in the middle of the box.
        if (y < r.top + 12 || y > r.bottom - 12) {
            // In a box from 0 to 100, a note at y = 130 gives d = 50 - 130 = -80: the staff goes
            // up 80 and the note lands at 50. The staff's rectangle must be set again, and y moves
            // with it so that the cross stays on the note.
            const int32_t d = (r.top + r.bottom) / 2 - y;
            haut += d;
            y += d;
            SetRectFenetrePortee(p, haut, r.left, haut + h, r.right);
        }
    }
    // The preview may be drawn without the dialog, in which case nobody needs the origin for
    // clicks.
    if (sEtat) {
        sEtat->origineApercu = xs;
        sEtat->apercuDessine = true;
    }
    // Ties are collected while the staff is drawn and drawn in one go afterwards. The store is
    // emptied first so that none left by another drawing appears here.
    VideLiaisonsDifferees();
    // The end time is pushed to at least t0 + 1, so that the range is not empty when both edges of
    // the box fall on the same moment.
    DessinePorteeAvecClip(p, &r, t0, t1 > t0 ? t1 : t0 + 1, (int16_t)premiere, 1, 0, 0, 0);
    DessineLiaisonsDifferees(partition);
    PenNormal();
    if (!mesure) {
        const RGBColor rouge = {0xFFFF, 0, 0};
        RGBForeColor(&rouge);
        // The object's distance from the drawn origin, moved 8 pixels right. With the box at 20, x
        // = 1000 and xs = 800 the bar of the cross stands at 228.
        const int16_t xe = (int16_t)(r.left + x - xs + 8);
        const Rect verticale = {r.top, xe, r.bottom, (int16_t)(xe + 2)};
        PaintRect(&verticale);
        if (y >= r.top && y < r.bottom) {
            const Rect horizontale = {(int16_t)y, r.left, (int16_t)(y + 2), r.right};
            PaintRect(&horizontale);
        }
    }
    if (clipAvant) {
        SetClip(clipAvant);
        DisposeRgn(clipAvant);
    }
    // The resolution goes back first, because the metrics recalculated two lines below must be
    // those of the caller's resolution and not of the preview's 72.
    SetResolution(resolution);
    RestaureMetriquesEcranPortee(p, avant);
    CalculeMetriquesEcranEtPolice(p);
    // Here the update is carried out at once, not just marked: the next reader of the score must
    // find positions that match the restored spacing.
    if (elargie >= 0) {
        SetLargeurMesureEtend(partition, elargie, espacementGarde);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    }

    // The stored record goes back before the slot is freed. In the other order an object or bar
    // would refer for a moment to a slot that no longer belongs to it.
    if (mesure) {
        if (E().indexMesure >= 0 && E().indexMesure < (*p)->nbMesuresPortee)
            ((MesurePortee *)*(*p)->mesuresPortee)[E().indexMesure].attributs = gardeMesure;
    } else {
        ((EltPortee *)*(*p)->elements)[i] = garde;
    }
    if (slot >= 0)
        LibereAttributsElement(p, slot);
}

void LitBarreSuivie(DialogPtr d);
void SuitBarre(DialogPtr d, int16_t item, Point souris);

void DessineApercu(DialogPtr d, int16_t item)
{
    // A bar moving: the preview shows its value.
    if (sEtat && sEtat->barreSuivie)
        LitBarreSuivie(d);
    Rect r;
    GetRectItem(d, item, &r);
    // The whole drawing is left to the function that also serves callers outside the dialog; this
    // wrapper adds the item's rectangle and the value of the bar being moved.
    DessineApercuEdition(&r);
}

// The navigation bar: one value per object of the staff, labelled with the
// object's place among the objects navigation reaches ("#1" at least); on a
// bar record, the bar's number, the bar standing still.
void TextePlace(ControlHandle c, char *texte)
{
    if (ModeMesure()) {
        snprintf(texte, 256, "#%d", E().mesure.mesure + 1);
        return;
    }
    const int32_t i = GetCtlValue(c);
    int32_t rang = 0;
    // Counts up to and including the bar's value, so the first object reachable gives 1. With
    // objects note, absent, note, the value 2 reads "#2". Rests are left out on a staff of kind
    // 11, as in ObjetSousApercu.
    for (int32_t k = 0; k <= i && E().portee && k < (*E().portee)->nbElements; k++) {
        const int8_t h = ((const EltPortee *)*(*E().portee)->elements)[k].hauteur;
        if ((uint8_t)h != kHauteurAbsente && !(TypePortee() == 11 && h < 0))
            rang++;
    }
    snprintf(texte, 256, "#%d", rang < 1 ? 1 : (int)rang);
}

// Control values have 16 bits while object indexes have 32: index 40000 becomes 32767. Code that
// compares the bar with an index must therefore pass the index through this function too, as
// ClicPlace does.
int16_t BornePlace(int32_t v) { return (int16_t)(v < 0 ? 0 : v > 32767 ? 32767 : v); }

void InstallePlace(DialogPtr d)
{
    // A bar record or a missing staff counts as one object, which gives a bar ranging from 0 to 0.
    const int32_t n = !ModeMesure() && E().portee ? (*E().portee)->nbElements : 1;
    CreeControlePerso(d, kItemPlace, ModeMesure() ? 0 : BornePlace(E().indexElement), 0, BornePlace(n - 1),
                      TextePlace, nullptr);
}

// The bar follows the object edited and its staff's length.
void AffichePlace(DialogPtr d)
{
    const int32_t n = !ModeMesure() && E().portee ? (*E().portee)->nbElements : 1;
    // The maximum is set before the value, so that after a move to a longer staff the new index is
    // not judged against the old, shorter range.
    SetMaximumControle(d, kItemPlace, BornePlace(n - 1));
    SetValeurControle(d, kItemPlace, ModeMesure() ? 0 : BornePlace(E().indexElement));
    // With one object or none there is nowhere to go, so the bar is disabled, as it is on a bar
    // record.
    ActiveItem(d, kItemPlace, ModeMesure() || n < 2 ? 0 : 1);
    RedessineItem(d, kItemPlace);
}

// ---- Colour swatches and the play button -------------------------------------

// The object's colour index (page 0) or the arc's (page 5).
// The selected mark of the marks page, null when the row holds none.
MarqueElement *MarqueChoisie()
{
    // The pointer returned leads into the working copy's marks block. It must be asked for again
    // after anything that adds, removes or reorders marks or opens another dialog, rather than
    // kept.
    AttributsElement *a = GetCopieAttributs();
    const int16_t n = GetNbMarquesAttributs(a);
    if (!sEtat || sEtat->ligneMarque < 0 || sEtat->ligneMarque >= n || !a->marques)
        return nullptr;
    return &((MarqueElement *)*a->marques)[sEtat->ligneMarque];
}

// The kinds whose colour belongs to their text style.
Boolean GenreStyleTexte(int16_t g)
{
    // Two places depend on this list and must agree: ActualiseItemsMarque gives these kinds a
    // narrow button instead of a swatch, and ClicMarques opens the text style instead of the
    // colour grid.
    return g == 1 || g == 2 || (g >= 3 && g <= 5) || g == 7 || g == 12 || (g >= 16 && g <= 18) ||
           (g >= 22 && g <= 27) || (g >= 83 && g <= 93) || g == 99 || g == 100 || g == 111 || g == 112;
}

// The object's colour index (page 0), the arc's (page 5) or the selected
// mark's (page 3).
uint16_t CouleurSwatch(int16_t page)
{
    if (page == kPageEditionMarques) {
        const MarqueElement *m = MarqueChoisie();
        return m ? m->valeur : (uint16_t)0;
    }
    // The object's colour is a single byte of its record, while the arc's and a mark's have fields
    // of 16 bits. Pages other than marks and arc get the object's.
    return page == kPageEditionArc ? GetCopieAttributs()->coulee.couleur : GetCopieElement()->octets1[1];
}

void DessineSwatch(DialogPtr d, int16_t item, int16_t page)
{
    Rect r;
    GetRectItem(d, item, &r);
    // An empty rectangle leaves nothing to paint, and without the dialog's state there is no
    // selected mark to look up.
    if (EmptyRect(&r) || !sEtat)
        return;
    RGBColor avant;
    GetForeColor(&avant);
    const RGBColor noir = {0, 0, 0}, blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    const uint16_t c = CouleurSwatch(page);
    RGBColor rgb = blanc;
    // Index 0 means no colour, so it is not looked up: the swatch stays white and receives the
    // diagonal stroke further down.
    if (c != 0)
        CvtIndexEnRGB(c, &rgb);
    RGBForeColor(&rgb);
    PaintRect(&r);
    RGBForeColor(&noir);
    // No colour of its own: the staff's colour applies.
    if (c == 0) {
        _MoveTo(r.left, (int16_t)(r.bottom - 1));
        _LineTo((int16_t)(r.right - 1), r.top);
    }
    DessineCadreGrave(&r);
    RGBForeColor(&avant);
}

// A drawing callback receives the dialog and the item but not the page, so each page's swatch has
// its own small function that supplies it.
void DessineSwatchElement(DialogPtr d, int16_t item) { DessineSwatch(d, item, kPageEditionGeneral); }
void DessineSwatchArc(DialogPtr d, int16_t item) { DessineSwatch(d, item, kPageEditionArc); }
void DessineSwatchMarque(DialogPtr d, int16_t item) { DessineSwatch(d, item, kPageEditionMarques); }

// The colour grid under the mouse (the extended grid with Shift or the
// right button); the colour chosen goes into the working copy.
void ChoisitCouleurSwatch(DialogPtr d, int16_t item, int16_t page)
{
    // Goes in as the colour to show chosen and comes back as the new one. A false result means
    // that nothing was chosen, and the working copy is left alone.
    int16_t couleur = (int16_t)CouleurSwatch(page);
    const int16_t grille = IsShiftKeyDown() || BoutonDroit() ? (int16_t)kGrilleEtendue : (int16_t)kGrilleStandard;
    if (!SuitSourisCadreGris(grille, &couleur))
        return;
    if (page == kPageEditionArc) {
        // A negative choice is stored as 0, the value for no colour of its own. The two other
        // cases do the same.
        GetCopieAttributs()->coulee.couleur = (uint16_t)(couleur < 0 ? 0 : couleur);
    } else if (page == kPageEditionMarques) {
        if (MarqueElement *m = MarqueChoisie())
            m->valeur = (uint16_t)(couleur < 0 ? 0 : couleur);
    } else
        GetCopieElement()->octets1[1] = (uint8_t)(couleur < 0 ? 0 : couleur);
    RedessineItem(d, item);
}

// Returns null when the item is not a push button control, so that the caller can skip the
// highlighting instead of treating some other handle as a control.
ControlHandle BoutonEcoute(DialogPtr d)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(d, kItemEcoute, &type, &h, &r);
    return (type & kMasqueGenreItem) == ctrlItem + btnCtrl ? (ControlHandle)h : nullptr;
}

// The play button: enabled while the transport is stopped, drawn pressed
// while its audition sounds. Not in bar-record mode.
void EtatBoutonEcoute(DialogPtr d)
{
    if (ModeMesure()) {
        MontreItem(d, kItemEcoute, 0);
        return;
    }
    // The state is remembered here so that IdleEditionElement can compare it with the current one
    // and call this function when they differ.
    sEtat->transport = GetEtatTransport();
    ActiveItem(d, kItemEcoute, sEtat->transport == 0 ? 1 : 0);
    // Comes after ActiveItem because it has the last word on the look: a button whose audition is
    // sounding stays pressed, otherwise it is plain or greyed according to the transport.
    if (ControlHandle c = BoutonEcoute(d))
        HiliteControl(c, sEtat->ecoute ? (int16_t)kPartieBoutonEnfonce : (int16_t)(sEtat->transport == 0 ? 0 : kControlInactive));
}

// The object as edited, heard through its instrument.
void Ecoute(DialogPtr d)
{
    if (ModeMesure() || GetEtatTransport() != 0 || !E().portee)
        return;
    // The working copies are passed as they are, so changes not yet applied to the score are
    // heard.
    JoueNotesSelection(E().portee, E().indexElement, GetCopieElement(), GetCopieAttributs());
    // Asked rather than assumed, since there may be nothing to sound. When it is false the button
    // is not shown pressed and the idle function has no end to wait for.
    sEtat->ecoute = EstAuditionEnCours();
    EtatBoutonEcoute(d);
}

// ---- Marks page -----------------------------------------------------------------

Boolean DansPalette(int16_t palette, int16_t genre)
{
    for (int16_t i = 0; i < GetNbMarquesPaletteNumero(palette); i++)
        if (GetMarquePaletteNumero(palette, i) == genre)
            return true;
    return false;
}

// The palette of the object; a rest whose selected mark is only in the
// element palette shows that one, so that the mark's kind stays selected.
int16_t PaletteEnVigueur()
{
    // A bar record has no pitch; 0 stands in for it, and the mode is passed along so that the
    // choice can depend on that instead.
    const int8_t hauteur = ModeMesure() ? (int8_t)0 : GetCopieElement()->hauteur;
    const int16_t palette = ChoisitPaletteMarques(ModeMesure(), hauteur);
    // For example, a rest selects a mark whose kind is missing from the rests' palette but present
    // in the element palette: the second is returned. This reads genrePalette, so that field must
    // be up to date before the palette is installed.
    if (palette == kPaletteMarquesSilence && sEtat && sEtat->genrePalette > 0 &&
        !DansPalette(palette, sEtat->genrePalette) && DansPalette(kPaletteMarquesElement, sEtat->genrePalette))
        return kPaletteMarquesElement;
    return palette;
}

// The palette list of the marks page, made for the palette in force and
// made again when navigation reaches an object that takes another one.
void DessinePaletteListe(DialogPtr d, int16_t)
{
    if (sEtat && sEtat->palette)
        DessineListe(d, sEtat->palette);
}

void InstallePalette(DialogPtr d)
{
    const int16_t palette = PaletteEnVigueur();
    // The list's reference number is the palette's number. When it already matches, the list
    // stays, which avoids rebuilding and redrawing it at each refresh of the page. GenreSousPoint
    // relies on the same number to find the kinds.
    if (sEtat->palette && GetRefListe(sEtat->palette) == palette)
        return;
    DisposePaletteMarques(&sEtat->palette);
    sEtat->palette = CreePaletteMarques(d, kItemPalette, palette, DessinePaletteListe);
    RedessineItem(d, kItemPalette);
}

// The kind of the palette cell under a point: -1 on the view past the
// palette's cells, -2 off the view.
int16_t GenreSousPoint(Point p)
{
    ListHandle l = sEtat ? sEtat->palette : nullptr;
    Cell c = {0, 0};
    if (!l || !_PtInRect(p, &(*l)->rView))
        return -2;
    if (!LigneSousPoint(l, p, &c))
        return -1;
    Rect r;
    LRect(&r, c, l);
    if (!_PtInRect(p, &r))
        return -1;
    // Cells are numbered row by row: with 8 columns, say, the cell in row 2 and column 3 would be
    // entry 2 x 8 + 3 = 19 of the palette.
    return GetMarquePaletteNumero((int16_t)GetRefListe(l), (int32_t)c.v * kColonnes + c.h);
}

void DessineListeMarques(DialogPtr d, int16_t)
{
    if (sEtat && sEtat->listeMarques)
        DessineListe(d, sEtat->listeMarques);
}

void RemplitListeMarques(DialogPtr d)
{
    ListHandle l = sEtat->listeMarques;
    if (!l)
        return;
    // In the List Manager a count of 0 removes all the rows, not none of them.
    LDelRow(0, 0, l);
    const int16_t n = GetNbMarquesAttributs(GetCopieAttributs());
    for (int16_t k = 0; k < n; k++) {
        // A row whose kind is 0 keeps an empty text but is still added, because row numbers must
        // stay equal to the indexes of the marks.
        char texte[64] = "";
        if (GetGenreMarqueEdition(k) != 0)
            snprintf(texte, sizeof texte, GetChaineApp(kStrMarque), k + 1);
        AjouteCelluleFin(l, texte);
    }
    // This extra row has the number n, one past the last mark. Selecting it is how a new mark is
    // begun.
    AjouteCelluleFin(l, "+");
    // After marks have disappeared the selection may lie beyond the list; it then falls on the "+"
    // row and not on a mark the user did not choose.
    if (sEtat->ligneMarque > n)
        sEtat->ligneMarque = n;
    SelectLigne(l, sEtat->ligneMarque);
    RedessineItem(d, kItemListeMarques);
}

// The name of the kind under the pointer; microtonal kinds by their
// symbol's name.
void AfficheNomGenre(DialogPtr d, int16_t genre)
{
    // Called from the idle function, so the text is set again only when the kind changes; this
    // avoids constant redrawing. To force a refresh, set genreSurvole to -2 first.
    if (genre == sEtat->genreSurvole)
        return;
    sEtat->genreSurvole = genre;
    char texte[256] = "";
    if (genre > 0 && IsSymboleMicrotonal(genre)) {
        // Microtonal kinds start at 1000 and the offset is taken off to get the symbol: kind 1005
        // is symbol 5.
        GetNomSymboleMicrotonal((int32_t)genre - 1000, true, texte, sizeof texte);
    } else if (genre > 0) {
        if (const char *s = GetIndChaineUTF(kListeNomsMarques, (int16_t)(genre + 1))) {
            // strncpy does not end a text that fills the space given, hence the zero written in
            // the last place on the next line.
            strncpy(texte, s, sizeof texte - 1);
            texte[sizeof texte - 1] = 0;
        }
    }
    SetTexteItem(d, kItemNomGenre, texte);
}

int16_t IndexStyle(uint8_t style)
{
    for (int16_t k = 0; k < 7; k++)
        if (kStyles[k] == style)
            return k;
    // A style byte outside the table is shown as the first entry, whose byte is 128. The stored
    // style itself is not changed by this.
    return 0;
}

void AfficheStyle(DialogPtr d)
{
    // The table counts from 0 and the string list from 1: style 0 is at index 2 of kStyles and
    // takes entry 3.
    SetTexteItem(d, kItemStyle, GetIndChaine(kListeStyles, (int16_t)(IndexStyle(sEtat->style) + 1)));
    RedessineItem(d, kItemIconeStyle);
}

// The placement's icon on the dialog's button plate, greyed while no mark
// is chosen.
void DessineIconeStyle(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineFondDialogue(&r, false);
    // A square of 16 by 16 pixels centred on the item, whatever the item's own size.
    Rect icone = {(int16_t)((r.top + r.bottom) / 2 - 8), (int16_t)((r.left + r.right) / 2 - 8), 0, 0};
    icone.bottom = (int16_t)(icone.top + 16);
    icone.right = (int16_t)(icone.left + 16);
    // The same condition enables the style items in ActualiseItemsMarque, so the icon's greyed
    // look and the behaviour of the items agree.
    const Boolean actif = sEtat->genrePalette > 0;
    DessineImage(&icone, GetIconeStyle(sEtat->style), false, actif ? 100 : 35, actif ? 100 : 0);
}

// A picture mark's scale on its bar, and the bar's thumb text.
int16_t ValeurEchelle(const MarqueElement *m)
{
    // A scale of 1.0 gives 100 and 1.5 gives 150. A scale of 0, or none, gives the bar's minimum
    // of 1, and 3.0 stops at 200; the mark keeps its stored scale until the bar is moved.
    const long v = lroundf(GetEchelleGraphiqueMarque(m) * kEchelleMaximum / 4.0f);
    return (int16_t)(v < 1 ? 1L : v > kEchelleBarreMax ? (long)kEchelleBarreMax : v);
}

void TexteEchelleObjet(ControlHandle c, char *texte)
{
    // With the maximum at 400 the value is the percentage itself: 150 reads "150.00%".
    snprintf(texte, 256, "%.2f%%", GetCtlValue(c) * 400.0 / kEchelleMaximum);
}

// The chooser of a picture mark's object: a picture chosen becomes the
// mark's object (the one it had is deleted), at its natural size when the
// mark had no scale.
void ChoisitObjetMarque()
{
    MarqueElement *m = MarqueChoisie();
    if (!m || m->genre != kMarqueGraphique || !E().portee)
        return;
    const uint32_t id = NouveauGraphiqueMarque(E().portee, GetIdGraphiqueMarque(m));
    // Asked for again because the chooser has run in between and the earlier pointer may no longer
    // be good.
    m = MarqueChoisie();
    // An identifier that is zero, or negative when read as signed, means no new picture: the mark
    // is left as it was.
    if (!m || (int32_t)id <= 0)
        return;
    // The mark's data are plain bytes: the picture's identifier fills the first four and the scale
    // the next four. They are copied with memcpy because a byte array promises no alignment for
    // wider types.
    memcpy(&m->donnees[0], &id, sizeof id);
    float echelle = 0;
    memcpy(&echelle, &m->donnees[4], sizeof echelle);
    // Written as a negation so that a value that is not a number, for which the comparison is
    // false, also gets the natural size.
    if (!(echelle >= 1e-8f))
        SetEchelleGraphiqueMarque(m, 1.0f);
}

// The marks page's items for a kind (0: no mark) of the selected row,
// `marque` when the row holds a mark.
void ActualiseItemsMarque(DialogPtr d, int16_t genre, Boolean marque)
{
    // These items depend on a kind being selected, while the parameters, the colour and the active
    // box below also need a mark to exist in the row.
    ActiveListeItems(d, genre > 0 ? 1 : 0, kItemMontree, kItemCoteHampe, kItemManuel, kItemDx, kItemDy, kItemStyle,
                     kItemIconeStyle, kFinListeItems);
    RedessineItem(d, kItemIconeStyle);
    ActiveItem(d, kItemActive, marque && genre > 0 && MarqueDesactivable((uint16_t)genre) ? 1 : 0);
    // On a bar record only the kinds 99, 110 and 112 have parameters.
    const Boolean parametres = marque && genre > 0 && MarqueAParametres((uint16_t)genre) &&
                               (!ModeMesure() || genre == 99 || genre == 110 || genre == 112);
    ActiveItem(d, kItemParametres, parametres ? 1 : 0);
    // The colour button: a swatch of the mark's colour, or a narrow button
    // opening the text style for the kinds whose colour belongs to it.
    MontreItem(d, kItemCouleurMarque, marque && genre > 0 ? 1 : 0);
    Rect r;
    GetRectItem(d, kItemCouleurMarque, &r);
    // The classic Dialog Manager hides an item by shifting its rectangle far to the right, by
    // 16384 pixels. The test leaves such a rectangle alone, so that the button is resized only
    // while it is in its place.
    if (r.left < 16000)
        TailleItem(d, kItemCouleurMarque, GenreStyleTexte(genre) ? kLargeurBoutonStyle : kLargeurSwatchMarque,
                   (int16_t)(r.bottom - r.top));
    RedessineItem(d, kItemCouleurMarque);
    const Boolean mesure = ModeMesure();
    // A bar record has neither the shown and active boxes nor the placement style; the items
    // enabled above are simply hidden here.
    MontreListeItemsVar(d, mesure ? 0 : 1, kItemActive, kItemMontree, kItemStyle, kItemIconeStyle, kFinListeItems);
    // A picture mark's scale (none read as the natural size).
    const MarqueElement *choisie = MarqueChoisie();
    // Both the kind and the pointer are required: the kind may come from the row while the pointer
    // is what the scale is read from.
    const Boolean objet = marque && genre == kMarqueGraphique && choisie;
    MontreItem(d, kItemEchelleObjet, objet ? 1 : 0);
    if (objet)
        SetValeurControle(d, kItemEchelleObjet, ValeurEchelle(choisie));
}

// Shows the selected row of the marks page: its fields, its items and its
// kind in the palette.
void ActualiseOngletMarques(DialogPtr d)
{
    ChampsMarqueEdition c;
    const Boolean marque = GetChampsMarqueEdition(sEtat->ligneMarque, &c);
    if (marque) {
        // The state follows the row: palette kind and style are taken from the mark, so that the
        // next SynchroniseMarques writes back what was there unless the user has changed
        // something.
        sEtat->genrePalette = GetGenreMarqueEdition(sEtat->ligneMarque);
        sEtat->style = c.style;
        // A text mark without text shows a question mark.
        MarqueElement *m = MarqueChoisie();
        if (m && (m->genre == 99 || m->genre == 100) && m->donnees[0] == 0)
            snprintf((char *)m->donnees, sizeof m->donnees, "?");
    } else {
        // On the "+" row the fields are zeroed but the state's style is not touched, so a new mark
        // begins with the style last in use.
        sEtat->genrePalette = 0;
        memset(&c, 0, sizeof c);
    }
    SetValeurItem(d, kItemMontree, c.drapeauA);
    SetValeurItem(d, kItemActive, c.active);
    SetValeurItem(d, kItemCoteHampe, c.drapeauB);
    SetValeurItem(d, kItemManuel, c.manuel);
    // These write the controls from the working copy. LitChampsMarque later compares the controls
    // with that copy to detect a move, so a refresh that left them out would make an unmoved mark
    // look moved.
    SetValeurControle(d, kItemDx, c.dx);
    SetValeurControle(d, kItemDy, c.dy);
    AfficheStyle(d);
    const int16_t genre = sEtat->genrePalette;
    ActualiseItemsMarque(d, genre, marque);
    // After genrePalette has been set, because the choice of palette depends on it, and before the
    // selection, because the list may be replaced here.
    InstallePalette(d);
    SelectMarquePalette(sEtat->palette, genre);
    RedessineItem(d, kItemApercu);
}

// Offsets are kept in signed bytes and limited symmetrically: 200 becomes 127 and -128 becomes
// -127.
int32_t BorneDecalageMarque(int32_t v) { return v < -127 ? -127 : v > 127 ? 127 : v; }

// Collects the page into one record without storing anything. The style comes from the state, as
// no item holds it in a readable form; the rest comes from the boxes and bars.
void LitChampsMarque(DialogPtr d, ChampsMarqueEdition *c)
{
    const int32_t dx = BorneDecalageMarque(GetValeurItem(d, kItemDx));
    const int32_t dy = BorneDecalageMarque(GetValeurItem(d, kItemDy));
    ChampsMarqueEdition avant;
    // The stored fields are needed to see whether the offsets have changed. On the "+" row there
    // is nothing to compare with, and the manual box stays as the user set it.
    const Boolean marque = GetChampsMarqueEdition(sEtat->ligneMarque, &avant);
    c->drapeauA = (uint8_t)GetValeurItem(d, kItemMontree);
    c->active = (uint8_t)GetValeurItem(d, kItemActive);
    c->drapeauB = (uint8_t)GetValeurItem(d, kItemCoteHampe);
    c->manuel = (uint8_t)GetValeurItem(d, kItemManuel);
    c->dx = (int8_t)dx;
    c->dy = (int8_t)dy;
    c->style = sEtat->style;
    // Moving an offset places the mark by hand.
    if (marque && (avant.dx != c->dx || avant.dy != c->dy))
        c->manuel = 1;
}

// The one way by which the marks page is written: fields are read, the selected kind and fields go
// to the selected row, then list and items are shown again from the result. Handlers call it
// before changing row and at the end of a change, so it must stay harmless when nothing has
// changed.
void SynchroniseMarques(DialogPtr d)
{
    ChampsMarqueEdition c;
    LitChampsMarque(d, &c);
    // Noted before the write, to tell a mark whose kind changes from one that had the kind
    // already.
    const int16_t avant = GetGenreMarqueEdition(sEtat->ligneMarque);
    // The row can change, for instance when the edit adds or removes a mark, so the returned
    // number replaces the old one before the list is filled.
    sEtat->ligneMarque = SynchroniseMarquesEdition(sEtat->ligneMarque, sEtat->genrePalette, &c);
    // A mark that has just become a picture mark asks for its picture.
    if (avant > 0 && avant != kMarqueGraphique && GetGenreMarqueEdition(sEtat->ligneMarque) == kMarqueGraphique)
        ChoisitObjetMarque();
    // The list first, as it may correct the selected row, then the items, which are loaded from
    // that row.
    RemplitListeMarques(d);
    ActualiseOngletMarques(d);
}

// The parameter dialog of the selected mark on the working record; its OK
// applies the working copies.
void OuvreParametres(DialogPtr d)
{
    // Kind 0 covers both the "+" row and an empty one, so no parameter dialog opens without a
    // mark.
    const int16_t genre = GetGenreMarqueEdition(sEtat->ligneMarque);
    if (genre <= 0 || !MarqueAParametres((uint16_t)genre))
        return;
    // The callback lets the parameter dialog apply the working copies while this editor is still
    // open underneath.
    EditeParametresMarque(E().portee, E().indexElement, GetCopieElement(), GetCopieAttributs(), sEtat->ligneMarque,
                          genre, AppliqueEditionElementRappel);
    ActualiseOngletMarques(d);
}

// A case that ends with break has altered a control or the state and counts on the
// SynchroniseMarques after the switch to store it. A case that returns has stored its changes
// itself, or has none to store. A new case must pick one of the two.
void ClicMarques(DialogPtr d, int16_t item, Point souris)
{
    switch (item) {
    case kItemListeMarques:
        if (sEtat->listeMarques) {
            // The fields on screen belong to the row selected until now and are stored before the
            // click can select another.
            SynchroniseMarques(d);
            // A mark row dragged to another place takes it.
            int16_t de = -1, vers = -1;
            Boolean avantPremiere = false;
            const int16_t nb = GetNbMarquesAttributs(GetCopieAttributs());
            Cell cellule = {0, 0};
            // A drag starts only on a row that holds a mark, not on the "+" row, and only if the
            // button is still held. Otherwise the click goes on to plain selection.
            if (LigneSousPoint(sEtat->listeMarques, souris, &cellule) && cellule.v < nb && StillDown() &&
                SuitClicListe(sEtat->listeMarques, souris, &de, &vers, &avantPremiere, nullptr, 0, nullptr, nullptr)) {
                if (avantPremiere)
                    vers = 0;
                // A drop on or below the "+" row means the last place: with three marks a
                // destination of 3 becomes 2.
                if (vers >= nb)
                    vers = (int16_t)(nb - 1);
                // The selection follows the mark when the move took place and otherwise stays on
                // the row it was on.
                if (DeplaceMarqueEdition(de, vers))
                    sEtat->ligneMarque = vers;
                RemplitListeMarques(d);
                ActualiseOngletMarques(d);
                return;
            }
            ClicListe(sEtat->listeMarques, item, true, souris);
            int16_t ligne = GetLigneSelectionnee(sEtat->listeMarques);
            if (ligne >= 0)
                sEtat->ligneMarque = ligne;
            ActualiseOngletMarques(d);
        }
        return;
    case kItemPalette: {
        if (!sEtat->palette)
            return;
        // Kept because the list changes its own selection during the click; the refusals below put
        // this kind back.
        const int16_t avant = sEtat->genrePalette;
        const Boolean double_ = ClicListe(sEtat->palette, item, false, souris);
        const int16_t genre = GetMarquePaletteListe(sEtat->palette);
        // A click beside the cells (or on an empty one) keeps the kind.
        if (genre < 0) {
            SelectMarquePalette(sEtat->palette, avant);
            return;
        }
        if (genre >= 1000 && double_) {
            Collapse("Editing microtonal ornement is not allowed");
            SelectMarquePalette(sEtat->palette, avant);
            return;
        }
        // A staff played by interpretation rules takes no kind-100 text:
        // the selection stays where it was.
        if (genre == 100 && GetNbLoisPortee(E().portee) > 0) {
            SelectMarquePalette(sEtat->palette, avant);
            return;
        }
        // Only the state is changed here. For a simple click the SynchroniseMarques at the end
        // turns the kind into a mark, or changes the kind of the mark in the row.
        sEtat->genrePalette = genre;
        // A double click opens the selected mark's parameters.
        if (genre >= 1 && double_) {
            // The mark has to exist in the working copy before its parameters can be opened, since
            // OuvreParametres looks up the row and not the palette.
            SynchroniseMarques(d);
            OuvreParametres(d);
            return;
        }
        break;
    }
    case kItemCouleurMarque:
        SynchroniseMarques(d);
        if (MarqueChoisie() && GenreStyleTexte((int16_t)MarqueChoisie()->genre)) {
            // MarqueChoisie is asked again for each use rather than kept in a variable, as the
            // block it points into may have changed.
            if (EditeStyleTexteMarque(MarqueChoisie()))
                AppliqueEditionElement();
            ActualiseOngletMarques(d);
        } else {
            ChoisitCouleurSwatch(d, item, kPageEditionMarques);
        }
        RedessineItem(d, kItemApercu);
        return;
    case kItemParametres:
        SynchroniseMarques(d);
        // For these kinds the parameters are a text style, so the text style dialog takes the
        // place of the parameter editor.
        if (MarqueChoisie() && (MarqueChoisie()->genre == 99 || MarqueChoisie()->genre == 100 ||
                                MarqueChoisie()->genre == 112)) {
            if (EditeStyleTexteMarque(MarqueChoisie()))
                AppliqueEditionElement();
            ActualiseOngletMarques(d);
            return;
        }
        if (MarqueChoisie() && MarqueChoisie()->genre == kMarqueGraphique) {
            ChoisitObjetMarque();
            ActualiseOngletMarques(d);
            RedessineItem(d, kItemApercu);
            return;
        }
        // On return the page has been refreshed and the working record holds the values in force,
        // which are then recorded below as the kind's defaults.
        OuvreParametres(d);
        // The values become the kind's defaults, whatever the answer.
        if (GetGenreMarqueEdition(sEtat->ligneMarque) > 0)
            EnregistreReglageMarque(GetCopieAttributs(), GetGenreMarqueEdition(sEtat->ligneMarque));
        return;
    case kItemDx:
    case kItemDy:
    case kItemEchelleObjet:
        // The offsets and the scale place the mark by hand.
        SuitBarre(d, item, souris);
        // Set once the bar has been released. The final SynchroniseMarques reads the box and
        // stores it, which would otherwise leave the scale bar without effect on the manual flag.
        SetValeurItem(d, kItemManuel, 1);
        break;
    case kItemStyle: {
        // The menu counts from 1 and opens on the style in force. A result outside 1 to 7, as when
        // the menu is closed without a choice, keeps the style.
        const int16_t choix = PopupMenuRessource(kListeStyles, (int16_t)(IndexStyle(sEtat->style) + 1));
        if (choix >= 1 && choix <= 7)
            sEtat->style = kStyles[choix - 1];
        break;
    }
    case kItemIconeStyle:
        sEtat->style = (uint8_t)StyleSuivant(sEtat->style);
        break;
    case kItemMontree:
    case kItemActive:
    case kItemCoteHampe:
    case kItemManuel:
        // Only the box changes here; LitChampsMarque reads all four boxes in the call after the
        // switch.
        InverseCaseItem(d, item);
        break;
    default:
        break;
    }
    SynchroniseMarques(d);
}

// ---- Grace-note page ----------------------------------------------------------

void DessineListeAppogiatures(DialogPtr d, int16_t)
{
    if (sEtat && sEtat->listeAppogiatures)
        DessineListe(d, sEtat->listeAppogiatures);
}

void RemplitListeAppogiatures(DialogPtr d)
{
    ListHandle l = sEtat->listeAppogiatures;
    if (!l)
        return;
    LDelRow(0, 0, l);
    const AttributsElement *a = GetCopieAttributs();
    const int16_t n = GetNbAppogiatures(a);
    for (int16_t k = 0; k < n; k++) {
        char ligne[128];
        // The main note's pitch is passed because an entry stores its own as an interval from it.
        LigneAppogiature(a, k, GetCopieElement()->hauteur, ligne, sizeof ligne);
        AjouteCelluleFin(l, ligne);
    }
    // With n = 0 the row becomes -1, the value for no selection, which is why the test that
    // follows is on 0 or more.
    if (sEtat->ligneAppogiature >= n)
        sEtat->ligneAppogiature = (int16_t)(n - 1);
    if (sEtat->ligneAppogiature >= 0)
        SelectLigne(l, sEtat->ligneAppogiature);
    ActiveItem(d, kItemSupprime, n > 0 ? 1 : 0);
    // The working record has room for kNbAppogiatures entries; the button is disabled when they
    // are used up.
    ActiveItem(d, kItemAjoute, n < kNbAppogiatures ? 1 : 0);
    RedessineItem(d, kItemListeAppogiatures);
}

void ChargeItemsAppogiature(DialogPtr d)
{
    const AttributsElement *a = GetCopieAttributs();
    const int16_t n = sEtat->ligneAppogiature;
    // Without a selected entry the three fields are emptied, so that nothing from an earlier
    // object seems to belong to this one.
    if (n < 0 || n >= GetNbAppogiatures(a)) {
        SetTexteItem(d, kItemNomNote, "");
        SetTexteItem(d, kItemCompte, "");
        SetTexteItem(d, kItemDivision, "");
        return;
    }
    const ChiffreBasse &c = a->chiffres[n];
    char nom[32];
    // The entry's number is an interval: 2 on a main note of pitch 60 names pitch 62. A change of
    // the main note therefore moves its grace notes along with it.
    FormateNomNote((int16_t)(GetCopieElement()->hauteur + c.numero), c.alteration, -1, nom);
    SetTexteItem(d, kItemNomNote, nom);
    // The byte is read as signed, and values below 1 show as an empty field. The division below
    // does the same for 0 alone.
    if ((int8_t)c.octet6 >= 1)
        Nombre(d, kItemCompte, (int8_t)c.octet6);
    else
        SetTexteItem(d, kItemCompte, "");
    if ((int8_t)c.octet5 != 0)
        Nombre(d, kItemDivision, (int8_t)c.octet5);
    else
        SetTexteItem(d, kItemDivision, "");
    int16_t choisi = -1;
    for (int16_t k = 0; k < 5; k++)
        if ((c.alteration & 7) == kOrthographesAppogiature[k])
            choisi = (int16_t)(kItemPremiereAlteration + k);
    SetGroupeRadio(d, kItemPremiereAlteration, kItemDerniereAlteration, choisi);
    SetValeurItem(d, kItemApres, c.prefixe != 0);
    SetValeurItem(d, kItemPlus, (int8_t)c.octets[0] > 0);
    SetValeurItem(d, kItemCrochets, c.octets[1] != 0);
    SetValeurItem(d, kItemExtra, (c.alteration & 8) != 0);
}

void LitItemsAppogiature(DialogPtr d)
{
    const int16_t n = sEtat->ligneAppogiature;
    if (n < 0 || n >= GetNbAppogiatures(GetCopieAttributs()))
        return;
    char nom[kTailleTexteItem], compte[kTailleTexteItem];
    GetTexteItem(d, kItemNomNote, nom);
    GetTexteItem(d, kItemCompte, compte);
    // Starts from the stored spelling, so an entry whose spelling has no button keeps it instead
    // of receiving an arbitrary one.
    uint8_t orthographe = GetCopieAttributs()->chiffres[n].alteration & 7;
    for (int16_t k = 0; k < 5; k++)
        if (GetValeurItem(d, (int16_t)(kItemPremiereAlteration + k)) == 1)
            orthographe = kOrthographesAppogiature[k];
    // The name and count go over as text, together with the boxes, so the conversion of what was
    // typed is left to the function that stores the entry.
    EcritAppogiatureEdition(n, nom, orthographe, GetValeurItem(d, kItemExtra) == 1, compte,
                            GetNombreItem(d, kItemDivision), GetValeurItem(d, kItemApres) == 1,
                            GetValeurItem(d, kItemPlus) == 1, GetValeurItem(d, kItemCrochets) == 1);
}

void ChargeReglagesAppogiatures(DialogPtr d)
{
    const AttributsElement *a = GetCopieAttributs();
    PetitesNotesAttributs p;
    LitPetitesNotes(a, &p);
    Nombre(d, kItemValeur, a->reglagesChiffrage);
    Nombre(d, kItemDecalageGroupe, p.decalage);
    // Counts how many times the code can be halved, which is its power of two, then takes one off
    // for the list: code 4 gives 2 and entry 1, code 16 gives 4 and entry 3. Smaller codes show
    // the first entry.
    int16_t entree = 0;
    for (uint8_t code = p.uniteDuree; code > 1; code >>= 1)
        entree++;
    SetTexteItem(d, kItemDureeGroupe, GetIndChaine(kListeDureesAppogiatures, (int16_t)(entree - 1 < 1 ? 1 : entree - 1)));
    // This order is that of the five boxes from kItemPremierDrapeau on. LitReglagesAppogiatures
    // collects them in the same order, so a change here must be made there as well.
    const uint8_t drapeaux[5] = {p.barrees, p.liaisonNote, p.barre, p.cachees, p.hampesBas};
    for (int16_t k = 0; k < 5; k++)
        SetValeurItem(d, (int16_t)(kItemPremierDrapeau + k), drapeaux[k] != 0);
}

// The duration code is a parameter because the page shows it as a name and holds no number to read
// back; callers pass the stored code or the one just chosen.
void LitReglagesAppogiatures(DialogPtr d, uint8_t code)
{
    int32_t valeur = 0, decalage = 0;
    // Numbers out of range are brought to the nearest bound without selecting the field: this page
    // does not refuse to be left.
    LitBorne(d, kItemValeur, 1, 512, &valeur, false);
    LitBorne(d, kItemDecalageGroupe, -100, 100, &decalage, false);
    uint8_t drapeaux[5];
    for (int16_t k = 0; k < 5; k++)
        drapeaux[k] = GetValeurItem(d, (int16_t)(kItemPremierDrapeau + k)) == 1 ? 1 : 0;
    EcritReglagesAppogiaturesEdition(valeur, decalage, code, drapeaux);
}

uint8_t CodeDureeAppogiatures()
{
    PetitesNotesAttributs p;
    LitPetitesNotes(GetCopieAttributs(), &p);
    return p.uniteDuree;
}

// Unlike the marks page, each case that breaks ends in the same four steps: the group's settings
// are read, then the list, the entry and the settings are shown again. The code read first goes
// through unchanged unless the duration menu replaces it.
void ClicAppogiatures(DialogPtr d, int16_t item, Point souris)
{
    uint8_t code = CodeDureeAppogiatures();
    switch (item) {
    case kItemListeAppogiatures:
        if (sEtat->listeAppogiatures) {
            // Stores the fields in the entry they were typed for, before the click moves the
            // selection.
            LitItemsAppogiature(d);
            // A row held and dragged moves its grace note to the drop place.
            const int16_t nb = GetNbAppogiatures(GetCopieAttributs());
            int16_t de = -1, vers = -1;
            Boolean avantPremiere = false;
            Cell cellule = {0, 0};
            if (LigneSousPoint(sEtat->listeAppogiatures, souris, &cellule) && cellule.v < nb && StillDown() &&
                SuitClicListe(sEtat->listeAppogiatures, souris, &de, &vers, &avantPremiere, nullptr, 0, nullptr,
                              nullptr)) {
                if (avantPremiere)
                    vers = 0;
                if (vers >= nb)
                    vers = (int16_t)(nb - 1);
                // A row dropped on itself is left alone, and the selection is moved only together
                // with the entry.
                if (de >= 0 && de < nb && vers >= 0 && de != vers) {
                    DeplaceAppogiatureEdition(de, vers);
                    sEtat->ligneAppogiature = vers;
                }
                break;
            }
            ClicListe(sEtat->listeAppogiatures, item, false, souris);
            // A click that selects no row gives a negative number and keeps the previous entry.
            const int16_t ligne = GetLigneSelectionnee(sEtat->listeAppogiatures);
            if (ligne >= 0)
                sEtat->ligneAppogiature = ligne;
        }
        break;
    case kItemAjoute: {
        LitItemsAppogiature(d);
        const int16_t n = AjouteAppogiatureEdition();
        // A negative result means that no entry was added; the selection and the fields then stay
        // as they are.
        if (n >= 0) {
            sEtat->ligneAppogiature = n;
            RemplitListeAppogiatures(d);
            // The fields go into the new entry, the note name first shown.
            ChargeItemsAppogiature(d);
        }
        break;
    }
    case kItemSupprime:
        // The fields are not read first: they describe the entry about to disappear. The function
        // returns the row to select next.
        sEtat->ligneAppogiature = SupprimeAppogiatureEdition(sEtat->ligneAppogiature);
        break;
    case kItemRange:
        LitItemsAppogiature(d);
        break;
    case kItemDureeGroupe: {
        int16_t entree = 0;
        for (uint8_t c = code; c > 1; c >>= 1)
            entree++;
        const int16_t choix = PopupMenuRessource(kListeDureesAppogiatures, (int16_t)(entree - 1));
        // The inverse of the halving in ChargeReglagesAppogiatures: entry 1 gives 1 << 2 = 4 and
        // entry 3 gives 1 << 4 = 16.
        if (choix >= 1 && choix <= 7)
            code = (uint8_t)(1u << (choix + 1));
        break;
    }
    case kItemApres:
    case kItemPlus:
    case kItemCrochets:
    case kItemExtra:
        InverseCaseItem(d, item);
        LitItemsAppogiature(d);
        break;
    default:
        if (item >= kItemPremiereAlteration && item <= kItemDerniereAlteration) {
            SetGroupeRadio(d, kItemPremiereAlteration, kItemDerniereAlteration, item);
            LitItemsAppogiature(d);
        } else if (item >= kItemPremierDrapeau && item < kItemPremierDrapeau + 5) {
            InverseCaseItem(d, item);
        }
        break;
    }
    // Reading has to come before the three loads, which overwrite the items with what the working
    // copy holds.
    LitReglagesAppogiatures(d, code);
    RemplitListeAppogiatures(d);
    ChargeItemsAppogiature(d);
    ChargeReglagesAppogiatures(d);
    RedessineItem(d, kItemApercu);
}

// ---- General, accidental, offsets, arc and beam pages -----------------------------

// A quarter note with the working copy's head style (the head-style
// control's value while it moves).
void DessineApercuTete(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    if (EmptyRect(&r) || !sEtat)
        return;
    EraseRect(&r);
    // The music font is set for the sample only. Font, size and colour of the port go back at the
    // end, as other items are drawn in the same port.
    const int16_t fonte = qd.thePort->txFont, taille = qd.thePort->txSize;
    RGBColor avant;
    GetForeColor(&avant);
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    const int16_t x = (int16_t)(r.left + 10), y = (int16_t)((r.top + r.bottom) / 2 + 8);
    FixePoliceMusique(20);
    // The style comes from the control and not from the working copy, which is written only when
    // the control is released.
    DessineTeteNote(nullptr, GetReglageTete(d, kItemReglageTete), 40320, 0, 100, x, y);
    _MoveTo((int16_t)(x + 10), y);
    _LineTo((int16_t)(x + 10), (int16_t)(y - 22));
    TextFont(fonte);
    TextSize(taille);
    RGBForeColor(&avant);
}

// The rules editor's model note may leave its velocity, played length and
// onset offset unset.
Boolean ModeIndefini() { return E().options[1] != 0; }

// Outside the range 0 to 127 that LitGeneral accepts, so it cannot be taken for a velocity that
// was typed.
constexpr uint8_t kVelociteIndefinie = 255;
// Both values are exact in a float, which makes a comparison with them reliable. A played length
// typed in is at least 0, so -1 stays free to mean unset.
constexpr float kLongueurIndefinie = -1.0f, kDecalageIndefini = 32767.0f;

Boolean VelociteDefinie(const EltPortee *e) { return e->velocite != kVelociteIndefinie; }
Boolean LongueurDefinie(const EltPortee *e) { return e->longueurJouee != kLongueurIndefinie; }
// Tests for less than the limit rather than for inequality, so any larger stored value also counts
// as unset.
Boolean DecalageDefini(const EltPortee *e) { return e->decalageArpege < kDecalageIndefini; }

// The general page's numbers that have a slider beside them, and back.
constexpr int16_t kChampsBarres[4] = {kItemVelocite, kItemLongueur, kItemDecalageDebut, kItemEchelle};

// Returns 0 for an item that is not a slider, and callers use that as the test. Slider 51 gives
// field 11 and slider 54 gives field 40. The answer is meaningful on the general page, where these
// numbers belong.
int16_t ChampDeBarre(int16_t barre)
{
    return barre >= kItemBarreVelocite && barre <= kItemBarreEchelle ? kChampsBarres[barre - kItemBarreVelocite]
                                                                     : (int16_t)0;
}

// Gives 0 for the fields without a slider, such as the duration, so that typing in them moves
// nothing.
int16_t BarreDeChamp(int16_t champ)
{
    for (int16_t k = 0; k < 4; k++)
        if (kChampsBarres[k] == champ)
            return (int16_t)(kItemBarreVelocite + k);
    return 0;
}

// A slider's thumb at a number; a number past one end leaves it there.
void PlaceBarre(DialogPtr d, int16_t barre, int32_t v)
{
    // The limits come from the control itself, so they follow its resource description and are not
    // repeated in the code.
    const int32_t min = GetMinimumControle(d, barre), max = GetMaximumControle(d, barre);
    SetValeurControle(d, barre, (int16_t)(v < min ? min : v > max ? max : v));
}

// A number being typed moves its slider; a text that is not a number
// leaves it where it is.
void SuitChampGeneral(DialogPtr d, int16_t champ)
{
    const int16_t barre = BarreDeChamp(champ);
    if (!barre)
        return;
    char texte[kTailleTexteItem];
    GetTexteItem(d, champ, texte);
    char *fin = nullptr;
    // Leading digits are enough: "12x" moves the slider to 12, while an empty field leaves fin at
    // the start of the text. The result is cut to 32 bits because a long may be wider.
    const long v = strtol(texte, &fin, 10);
    if (fin != texte)
        PlaceBarre(d, barre, v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : (int32_t)v);
}

void InstalleBarresGeneral(DialogPtr d)
{
    for (int16_t barre = kItemBarreVelocite; barre <= kItemBarreEchelle; barre++)
        InstallePotard(d, barre, 0, (int16_t)(kPotardBarresGeneral + barre));
}

// In the undefined mode each of the three numbers shows whether it is set;
// an unset one reads 0 and cannot be typed in.
void ChargeDefinis(DialogPtr d)
{
    MontreListeItems(d, ModeIndefini() ? 1 : 0, kItemDefiniVelocite, kItemDefiniDecalage + 1);
    if (!ModeIndefini())
        return;
    const EltPortee *e = GetCopieElement();
    // Each box is paired with its field; the slider is found from the field. The loop then treats
    // the three alike and enables field and slider together.
    const struct {
        int16_t boite, champ;
        Boolean defini;
    } champs[3] = {{kItemDefiniVelocite, kItemVelocite, VelociteDefinie(e)},
                   {kItemDefiniLongueur, kItemLongueur, LongueurDefinie(e)},
                   {kItemDefiniDecalage, kItemDecalageDebut, DecalageDefini(e)}};
    for (const auto &c : champs) {
        SetValeurItem(d, c.boite, c.defini);
        // This replaces the marker value that the ordinary load has just written, for example 255
        // for an unset velocity. ChargeGeneral must therefore call this function after it has
        // filled the fields.
        if (!c.defini) {
            Nombre(d, c.champ, 0);
            PlaceBarre(d, BarreDeChamp(c.champ), 0);
        }
        ActiveItem(d, c.champ, c.defini ? 1 : 0);
        ActiveItem(d, BarreDeChamp(c.champ), c.defini ? 1 : 0);
    }
}

// A defined-value box clicked: set, the number takes the usual value and
// can be typed in; unset, it reads 0 and the object keeps no value.
void ClicDefini(DialogPtr d, int16_t item)
{
    // The box is inverted first and then read, so defini is the new state.
    InverseCaseItem(d, item);
    const Boolean defini = GetValeurItem(d, item) == 1;
    EltPortee *e = GetCopieElement();
    int16_t champ;
    int32_t usuel;
    if (item == kItemDefiniVelocite) {
        champ = kItemVelocite;
        usuel = 64;
        e->velocite = defini ? (uint8_t)usuel : kVelociteIndefinie;
    } else if (item == kItemDefiniLongueur) {
        champ = kItemLongueur;
        usuel = 100;
        e->longueurJouee = defini ? (float)usuel : kLongueurIndefinie;
    } else {
        champ = kItemDecalageDebut;
        usuel = 0;
        e->decalageArpege = defini ? (float)usuel : kDecalageIndefini;
    }
    // The field must agree with the copy, because LitChamps reads the page again after the click
    // and stores the number shown whenever the box is set.
    Nombre(d, champ, defini ? usuel : 0);
    ActiveItem(d, champ, defini ? 1 : 0);
    PlaceBarre(d, BarreDeChamp(champ), defini ? usuel : 0);
    ActiveItem(d, BarreDeChamp(champ), defini ? 1 : 0);
}

// The written value: the note values not above the object's duration, and
// none (0). The selector is made again when the duration changes.
void ChargeDureeEcrite(DialogPtr d)
{
    const EltPortee *e = GetCopieElement();
    // The object's duration decides which values are offered, so the list is kept as long as the
    // duration is the same. The comparison is made in 64 bits, which leaves room for -1 beside all
    // durations.
    if (sEtat->dureeMenu != (int64_t)e->duree) {
        // In units where a quarter is 40320: 60480 is one and a half times that, the dotted
        // quarter, and 26880 is two thirds of it, as in a triplet. The order is the one in which
        // the selector offers them.
        static const int32_t kValeurs[] = {645120, 322560, 241920, 161280, 107520, 120960, 80640, 53760, 60480,
                                           40320,  26880,  30240,  20160,  13440,  15120,  10080, 6720,  7560,
                                           5040,   3360,   3780,   2520,   1680,   1890,   1260,  840,   945,
                                           630,    420};
        int32_t liste[kMaxMenuDurees + 1];
        int16_t n = 0;
        for (int32_t v : kValeurs)
            if ((uint32_t)v <= e->duree && n < kMaxMenuDurees - 1)
                liste[n++] = v;
        // Zero stands for no written value and -1 ends the list. The loop above stops early enough
        // to leave room for both.
        liste[n++] = 0;
        liste[n] = -1;
        InstalleMenuDurees(d, kItemMenuDureeEcrite, liste);
        sEtat->dureeMenu = (int64_t)e->duree;
    }
    // After the list has been installed, so that the value is selected in the new list and not in
    // the one it replaces.
    SetMenuDurees((int32_t)e->dureeSecondaire);
    // Set at each load, as navigation may lead from a note to a rest, which has other symbols.
    DefAfficheItem(d, kItemDureeEcrite,
                   (ControlUserItemProcPtr)(EstNote() ? DessineItemDureeNote : DessineItemDureeSilence));
    RedessineItem(d, kItemDureeEcrite);
}

// The rule that catches the object, on its button: shown when the staff
// has rules, outside the undefined mode.
void ChargeLoi(DialogPtr d)
{
    // Each of the conditions must hold before a rule is looked up: the staff must have rules, and
    // the object must be a real one rather than the model note or a bar record.
    const Boolean montre =
        !ModeIndefini() && !ModeMesure() && TypePortee() != 11 && GetNbLois(E().portee) > 0;
    MontreItem(d, kItemLoi, montre);
    if (!montre)
        return;
    const int32_t t = (int32_t)GetTempsElement(E().portee, E().indexElement);
    const int16_t k = GetLoiElement(E().portee, 0, GetCopieElement(), GetCopieAttributs(), t);
    char nom[sizeof(Loi{}.nom)] = "";
    const Loi *lois = GetLois(E().portee);
    // An index outside the rules, as when none catches the object, leaves the name empty and the
    // text for no rule is shown. One byte less than the size is copied, so the array keeps its
    // final zero.
    if (k >= 0 && k < GetNbLois(E().portee) && lois)
        memcpy(nom, lois[k].nom, sizeof nom - 1);
    SetTexteLongItem(d, kItemLoi, nom[0] ? nom : GetChaineApp(kStrSansLoi));
}

// Loads the page from the working copy in an order that matters: numbers first, then the sliders
// from those numbers, then the unset values, and last which items are visible for a note, a rest
// or a staff of kind 11.
void ChargeGeneral(DialogPtr d)
{
    const EltPortee *e = GetCopieElement();
    const Boolean note = EstNote();
    SetTexteItem(d, kItemGenreObjet, GetChaineApp(note ? kStrNote : kStrSilence));
    // For an unset value these three lines show the marker itself; ChargeDefinis corrects them
    // below.
    Nombre(d, kItemVelocite, e->velocite);
    Nombre(d, kItemLongueur, (int32_t)lroundf(e->longueurJouee));
    Nombre(d, kItemDecalageDebut, (int32_t)lroundf(e->decalageArpege));
    Nombre(d, kItemDuree, (int32_t)e->duree);
    char nom[32] = "";
    if (note)
        FormateNomNote(e->hauteur, e->orthographe, -1, nom);
    SetTexteItem(d, kItemHauteur, nom);
    ActiveItem(d, kItemHauteur, note ? 1 : 0);
    Nombre(d, kItemDecalageAccord, (int8_t)e->decalageAccord);
    // Two fields make three buttons: 0 is automatic, and with the stem forced bit 0x04 chooses
    // between 1 and 2. The bit has no meaning for the buttons while the stem is automatic.
    const int16_t hampe = e->hampeForcee == 0 ? 0 : (e->drapeaux & 0x04) ? 2 : 1;
    SetGroupeRadio(d, kItemHampeAuto, kItemHampeBas, (int16_t)(kItemHampeAuto + hampe));
    Nombre(d, kItemStyleTete, e->styleTete);
    SetReglageTete(d, kItemReglageTete, e->styleTete);
    RedessineItem(d, kItemApercuTete);
    SetValeurItem(d, kItemLieSuivante, (e->drapeaux & 0x02) != 0);
    SetValeurItem(d, kItemTeteAutreCote, (e->drapeaux & 0x08) != 0);
    SetValeurItem(d, kItemLiaisonAutreCote, (e->drapeaux & 0x10) != 0);
    SetValeurItem(d, kItemTeteParentheses, (e->drapeaux2 & 0x20) != 0);
    SetValeurItem(d, kItemSilenceParentheses, (e->orthographe & 0x10) != 0);
    // A note's stem length; a rest's height.
    SetTexteItem(d, kItemLibelleHampe, note ? "Stem length:" : "Height:");
    // The same byte is unsigned for a note and signed for a rest: 250 reads as 250 on a note and
    // as -6 on a rest. LitGeneral converts back in the same way.
    Nombre(d, kItemLongueurHampe, note ? (int32_t)e->longueurHampe : (int32_t)(int8_t)e->longueurHampe);
    Nombre(d, kItemVertical, (int8_t)e->octet2);
    Nombre(d, kItemEchelle, e->octet5);
    for (int16_t barre = kItemBarreVelocite; barre <= kItemBarreEchelle; barre++)
        SuitChampGeneral(d, ChampDeBarre(barre));
    ChargeDefinis(d);
    ChargeLoi(d);

    // This case returns early with its own set of items. In the ranges the end is exclusive, hence
    // the + 1, and the item before a field is its label, hence the - 1.
    if (TypePortee() == 11) {
        // Only the pitch and the playing numbers of a note.
        MontreListeItems(d, 0, kItemDecalageAccord - 1, kItemStyleTete + 1);
        MontreListeItems(d, 0, kItemCouleurElement - 1, kItemMenuDureeEcrite + 1);
        MontreListeItemsVar(d, note ? 1 : 0, kItemVelocite - 1, kItemVelocite, kItemLongueur - 1, kItemLongueur,
                            kItemDecalageDebut - 1, kItemDecalageDebut, kItemHauteur - 1, kItemHauteur,
                            kItemBarreVelocite, kItemBarreVelocite + 1, kItemBarreVelocite + 2, kFinListeItems);
        MontreItem(d, kItemBarreEchelle, false);
        return;
    }
    // Whole ranges are shown first and the items that suit only a note or only a rest are sorted
    // out afterwards. In the other order the ranges would bring back what had just been hidden.
    MontreListeItems(d, 1, kItemBarreVelocite, kItemBarreEchelle + 1);
    MontreListeItems(d, 1, kItemDecalageAccord - 1, kItemStyleTete + 1);
    MontreListeItems(d, 1, kItemCouleurElement - 1, kItemMenuDureeEcrite + 1);
    ChargeDureeEcrite(d);
    MontreListeItemsVar(d, note ? 1 : 0, kItemHauteur - 1, kItemHauteur, kItemHampeAuto, kItemHampeAuto + 1,
                        kItemHampeBas, kItemStyleTete - 1, kItemStyleTete, kItemReglageTete, kItemApercuTete,
                        kItemLieSuivante, kItemTeteAutreCote, kItemLiaisonAutreCote, kItemTeteParentheses,
                        kFinListeItems);
    MontreListeItemsVar(d, note ? 0 : 1, kItemSilenceParentheses, kItemLibelleVertical, kItemVertical,
                        kFinListeItems);
}

// Reads all the fields even after a bad one and stores the bounded values in the working copy, so
// a false result does not mean that nothing was written. With refuse set, the first bad field is
// selected and keeps the selection.
Boolean LitGeneral(DialogPtr d, Boolean refuse)
{
    EltPortee *e = GetCopieElement();
    const Boolean note = EstNote();
    int32_t velocite = 0, longueur = 0, decalage = 0, accord = 0, tete = 0, hampe = 0, vertical = 0, echelle = 0;
    // An unset number (undefined mode, box cleared) is not read.
    const Boolean indefini = ModeIndefini();
    const Boolean v = !indefini || GetValeurItem(d, kItemDefiniVelocite) == 1;
    const Boolean l = !indefini || GetValeurItem(d, kItemDefiniLongueur) == 1;
    const Boolean o = !indefini || GetValeurItem(d, kItemDefiniDecalage) == 1;
    Boolean ok = true;
    if (v)
        ok = LitBorne(d, kItemVelocite, 0, 127, &velocite, refuse);
    // Passing refuse && ok stops later fields from taking the selection away from the first bad
    // one; ok is combined afterwards so that the reading itself is not skipped.
    if (l)
        ok = LitBorne(d, kItemLongueur, 0, 10000, &longueur, refuse && ok) && ok;
    if (o)
        ok = LitBorne(d, kItemDecalageDebut, -32767, 32767, &decalage, refuse && ok) && ok;
    e->velocite = v ? (uint8_t)velocite : kVelociteIndefinie;
    e->longueurJouee = l ? (float)longueur : kLongueurIndefinie;
    e->decalageArpege = o ? (float)decalage : kDecalageIndefini;
    // On a staff of kind 11 these items are hidden, so the values stored for them are left as they
    // are.
    if (TypePortee() != 11) {
        ok = LitBorne(d, kItemDecalageAccord, -100, 100, &accord, refuse && ok) && ok;
        ok = LitBorne(d, kItemStyleTete, 0, 27, &tete, refuse && ok) && ok;
        // A note's stem is between 0 and 128; for a rest the same field is a height between -100
        // and 100.
        ok = LitBorne(d, kItemLongueurHampe, note ? 0 : -100, note ? 128 : 100, &hampe, refuse && ok) && ok;
        if (!note)
            ok = LitBorne(d, kItemVertical, -127, 127, &vertical, refuse && ok) && ok;
        ok = LitBorne(d, kItemEchelle, 0, 255, &echelle, refuse && ok) && ok;
        e->decalageAccord = (uint8_t)(int8_t)accord;
        // The control and its sample follow a typed head style.
        if (GetReglageTete(d, kItemReglageTete) != tete) {
            SetReglageTete(d, kItemReglageTete, (int16_t)tete);
            RedessineItem(d, kItemApercuTete);
        }
        e->styleTete = (uint8_t)tete;
        // A rest's negative height keeps its bits in the unsigned byte: -6 is stored as 250 and
        // read back as -6.
        e->longueurHampe = note ? (uint8_t)hampe : (uint8_t)(int8_t)hampe;
        if (!note)
            e->octet2 = (uint8_t)(int8_t)vertical;
        e->octet5 = (uint8_t)echelle;
    }
    if (note) {
        char texte[kTailleTexteItem];
        GetTexteItem(d, kItemHauteur, texte);
        uint8_t alteration = 0;
        const int16_t h = CvtNomNoteEnPitch(texte, &alteration, nullptr);
        // A name that gives no pitch from 0 to 127 leaves the stored pitch alone, and is the one
        // field here that is not replaced by a bound.
        if (h < 0 || h > 127) {
            if (refuse && ok)
                SelectTexteItem(d, kItemHauteur);
            ok = false;
        } else if (h != e->hauteur) {
            e->hauteur = (int8_t)h;
            e->drapeaux &= (uint8_t)~kBitSelectionElement;
            // The accidental in the name replaces the low three bits only; the higher bits are the
            // separate boxes. A name without one keeps the former spelling.
            if (alteration)
                e->orthographe = (uint8_t)((e->orthographe & ~7) | (alteration & 7));
        }
    }
    return ok;
}

void ClicGeneral(DialogPtr d, int16_t item, Point souris)
{
    if (item == kItemCouleurElement) {
        ChoisitCouleurSwatch(d, item, kPageEditionGeneral);
        return;
    }
    if (item == kItemNolet) {
        static_assert(sizeof(Nolet) == sizeof GetCopieElement()->nolet, "the tuplet block is the object's 10 bytes");
        // The tuplet is edited in a variable of its own and copied back on acceptance, so that a
        // cancelled dialog leaves the object's block unchanged.
        Nolet n;
        memcpy(&n, GetCopieElement()->nolet, sizeof n);
        if (DialogueNolet(&n, true))
            memcpy(GetCopieElement()->nolet, &n, sizeof n);
        return;
    }
    if (item >= kItemDefiniVelocite && item <= kItemDefiniDecalage) {
        ClicDefini(d, item);
        return;
    }
    if (ChampDeBarre(item)) {
        SuitBarre(d, item, souris);
        return;
    }
    if (item == kItemMenuDureeEcrite) {
        SuitControleAction(d, kItemDureeEcrite, souris);
        // Read once the menu has closed. This click is where the written value is stored:
        // LitGeneral does not read it.
        GetCopieElement()->dureeSecondaire = (uint32_t)GetMenuDurees();
        RedessineItem(d, kItemDureeEcrite);
        return;
    }
    if (item == kItemLoi) {
        // The staff's rules at the object's time: a choice applies that
        // rule to the working copies (the first entry takes the note out
        // of every rule).
        const int32_t t = (int32_t)GetTempsElement(E().portee, E().indexElement);
        const int16_t k = PopupLoisElement(E().portee, GetCopieElement(), t);
        if (k >= 0) {
            // The menu's first entry is 0 and the rules follow, so one is taken off: entry 0 gives
            // -1, no rule, and entry 3 gives rule 2.
            AppliqueLoiElement(E().portee, GetCopieElement(), GetCopieAttributs(), (int16_t)(k - 1), t);
            // A rule may change several values of the object, so the whole page is loaded again
            // instead of just the name on the button.
            ChargeGeneral(d);
        }
        return;
    }
    if (item == kItemReglageTete) {
        SuitControleAction(d, kItemApercuTete, souris);
        GetCopieElement()->styleTete = (uint8_t)GetReglageTete(d, kItemReglageTete);
        Nombre(d, kItemStyleTete, GetCopieElement()->styleTete);
        RedessineItem(d, kItemApercuTete);
        return;
    }
    // From here on a click concerns a box or the stem buttons. LitGeneral does not read these
    // back, so the bits must be changed here or they would be lost.
    EltPortee *e = GetCopieElement();
    uint8_t *octet = nullptr, bit = 0;
    switch (item) {
    case kItemLieSuivante: octet = &e->drapeaux; bit = 0x02; break;
    case kItemTeteAutreCote: octet = &e->drapeaux; bit = 0x08; break;
    case kItemLiaisonAutreCote: octet = &e->drapeaux; bit = 0x10; break;
    case kItemTeteParentheses: octet = &e->drapeaux2; bit = 0x20; break;
    case kItemSilenceParentheses: octet = &e->orthographe; bit = 0x10; break;
    default: break;
    }
    if (octet) {
        // Box and bit are both inverted, which keeps them in step as long as they agreed before;
        // ChargeGeneral sets the boxes from the same bits.
        InverseCaseItem(d, item);
        *octet ^= bit;
        return;
    }
    if (item < kItemHampeAuto || item > kItemHampeBas)
        return;
    SetGroupeRadio(d, kItemHampeAuto, kItemHampeBas, item);
    const int16_t mode = (int16_t)(item - kItemHampeAuto);
    e->hampeForcee = (uint8_t)(mode == 0 ? 0 : 1);
    // The direction is written only for a forced stem. Back on automatic, the bit keeps its last
    // value.
    if (mode == 2)
        e->drapeaux |= 0x04;
    else if (mode == 1)
        e->drapeaux &= (uint8_t)~0x04;
}

void ChargeAlteration(DialogPtr d)
{
    const uint8_t o = GetCopieElement()->orthographe;
    // Spellings 6 and 7 have no button, and the group is then shown with none chosen.
    int16_t choisi = -1;
    for (int16_t k = 0; k < 6; k++)
        if ((o & 7) == kOrthographesElement[k])
            choisi = (int16_t)(kItemPremiereOrthographe + k);
    SetGroupeRadio(d, kItemPremiereOrthographe, kItemDerniereOrthographe, choisi);
    SetValeurItem(d, kItemBit3, (o & 0x08) != 0);
    SetValeurItem(d, kItemBit5, (o & 0x20) != 0);
    SetValeurItem(d, kItemBit4, (o & 0x10) != 0);
    MontreListeItems(d, EstNote() ? 1 : 0, kItemPremiereOrthographe, (int16_t)(kItemBit4 + 1));
}

void ClicAlteration(DialogPtr d, int16_t item)
{
    // A reference into the working copy: the assignments below change the object directly, and
    // LitChamps has nothing to read for this page.
    uint8_t &o = GetCopieElement()->orthographe;
    if (item >= kItemPremiereOrthographe && item <= kItemDerniereOrthographe) {
        SetGroupeRadio(d, kItemPremiereOrthographe, kItemDerniereOrthographe, item);
        // Replaces the three spelling bits and keeps the boxes' bits: 0x0A with the button for 1
        // becomes 0x09.
        o = (uint8_t)((o & ~7) | kOrthographesElement[item - kItemPremiereOrthographe]);
        return;
    }
    // The items do not follow the order of the bits: item 16 is bit 5 and item 17 is bit 4.
    const uint8_t bit = item == kItemBit3 ? 0x08 : item == kItemBit5 ? 0x20 : item == kItemBit4 ? 0x10 : 0;
    if (bit) {
        InverseCaseItem(d, item);
        o ^= bit;
    }
}

// The dots' offsets: signed bytes of the object, moved by two bars whose
// thumbs name the value.
void TexteDecalagePoints(ControlHandle c, char *texte) { snprintf(texte, 256, "%d", (int)GetCtlValue(c)); }

void InstalleDecalages(DialogPtr d)
{
    // The bytes are read as signed: 250 is an offset of -6. The working copy is not written here,
    // so merely opening the page does not alter a value beyond the bar's range.
    const EltPortee *e = GetCopieElement();
    CreeControlePerso(d, kItemPointsX, (int8_t)e->octets4[0], -kDecalagePointsMax, kDecalagePointsMax,
                      TexteDecalagePoints, nullptr);
    CreeControlePerso(d, kItemPointsY, (int8_t)e->octets4[1], -kDecalagePointsMax, kDecalagePointsMax,
                      TexteDecalagePoints, nullptr);
}

int8_t BornePoints(int32_t v)
{
    return (int8_t)(v < -kDecalagePointsMax ? -kDecalagePointsMax : v > kDecalagePointsMax ? kDecalagePointsMax : v);
}

// A bar's value into the working copy, once the user moves it (an object
// whose stored value lies beyond the bar keeps it until then).
void LitBarreSuivie(DialogPtr d)
{
    // Items are told apart by number although numbers repeat between pages; this works because the
    // numbers of the bars tracked here are all different. A new bar that shares one of them would
    // need a test on the page, as the general sliders have.
    const int16_t item = sEtat->barreSuivie;
    const int32_t v = GetValeurItem(d, item);
    if (item == kItemPointsX)
        GetCopieElement()->octets4[0] = (uint8_t)BornePoints(v);
    else if (item == kItemPointsY)
        GetCopieElement()->octets4[1] = (uint8_t)BornePoints(v);
    else if (item == kItemTraitArc)
        GetCopieAttributs()->coulee.trait = (uint16_t)(v < 0 ? 0 : v > kTraitArcMax ? kTraitArcMax : v);
    else if (item == kItemChamp7Arc)
        GetCopieAttributs()->coulee.valeur = (uint16_t)(v < 0 ? 0 : v);
    else if (sEtat->page == kPageEditionGeneral && ChampDeBarre(item)) {
        // The number follows the thumb, and the working copy the number.
        Nombre(d, ChampDeBarre(item), v);
        // Reads the page through the same function as typed numbers, so a dragged value gets the
        // same bounds and the same treatment of unset ones.
        LitGeneral(d, false);
    }
    else if ((item == kItemDx || item == kItemDy) && MarqueChoisie()) {
        // The pair in force follows the bar; the manual box is set after.
        ChampsMarqueEdition c;
        LitChampsMarque(d, &c);
        // Writes the mark without refreshing the list or the items, which must not be rebuilt
        // while one of the bars is still being held.
        SynchroniseMarquesEdition(sEtat->ligneMarque, sEtat->genrePalette, &c);
    } else if (item == kItemEchelleObjet && MarqueChoisie())
        SetEchelleGraphiqueMarque(MarqueChoisie(), (float)v * 4.0f / kEchelleMaximum);
}

// Tracks a click in a bar, the preview following its value.
void SuitBarre(DialogPtr d, int16_t item, Point souris)
{
    // Set for the time of the tracking: each redrawing of the preview then reads the bar first
    // through DessineApercu. The value is read once more after the release, for a last move that
    // no redrawing has followed, and the field is cleared so that later redrawings leave the
    // working copy alone.
    sEtat->barreSuivie = item;
    SuitControleAction(d, kItemApercu, souris);
    LitBarreSuivie(d);
    sEtat->barreSuivie = 0;
}

void ChargeDecalages(DialogPtr d)
{
    SetValeurItem(d, kItemBit6, (GetCopieElement()->drapeaux & 0x40) != 0);
    SetValeurItem(d, kItemBit7, (GetCopieElement()->drapeaux & 0x80) != 0);
    SetValeurControle(d, kItemPointsX, BornePoints((int8_t)GetCopieElement()->octets4[0]));
    SetValeurControle(d, kItemPointsY, BornePoints((int8_t)GetCopieElement()->octets4[1]));
}

void ClicDecalages(DialogPtr d, int16_t item, Point souris)
{
    if (item == kItemPointsX || item == kItemPointsY) {
        SuitBarre(d, item, souris);
        return;
    }
    if (item != kItemBit6 && item != kItemBit7)
        return;
    InverseCaseItem(d, item);
    // Inverts the bit that ChargeDecalages showed in the box, so the two stay in step.
    GetCopieElement()->drapeaux ^= (uint8_t)(item == kItemBit6 ? 0x40 : 0x80);
}

// 0 asks about the arc and any other value about the beam. A start number of 0 means that the
// object carries none, and the page then hides its items and reads nothing.
Boolean PorteLien(int16_t genre)
{
    const AttributsElement *a = GetCopieAttributs();
    return genre == 0 ? a->coulee.debut.numero != 0 : a->ligature.debut.numero != 0;
}

// The arc block's seventh field on its slider, within the slider's range.
int16_t Champ7Arc(DialogPtr d, uint16_t v)
{
    // A stored value beyond the slider's range is shown at the nearest end. The comparison is made
    // in 32 bits, as the unsigned field can exceed what a control holds.
    const int32_t min = GetMinimumControle(d, kItemChamp7Arc), max = GetMaximumControle(d, kItemChamp7Arc);
    return (int16_t)((int32_t)v < min ? min : (int32_t)v > max ? max : (int32_t)v);
}

void ChargeArc(DialogPtr d)
{
    const LiaisonCoulee &c = GetCopieAttributs()->coulee;
    const Boolean lien = PorteLien(0);
    MontreListeItems(d, lien ? 1 : 0, kItemPremierTypeArc, (int16_t)(kItemDyFin + 1));
    // The mask keeps the item among the four buttons: type 2 selects item 11.
    SetGroupeRadio(d, kItemPremierTypeArc, kItemDernierTypeArc, (int16_t)(kItemPremierTypeArc + (c.type & 3)));
    Nombre(d, kItemDxDebut, c.dxDebut);
    Nombre(d, kItemDyDebut, c.dyDebut);
    Nombre(d, kItemPositionSommet, c.positionSommet);
    Nombre(d, kItemHauteurSommet, c.hauteurSommet);
    Nombre(d, kItemEpaisseur, c.epaisseur);
    Nombre(d, kItemDxFin, c.dxFin);
    Nombre(d, kItemDyFin, c.dyFin);
    MontreListeItems(d, lien ? 1 : 0, (int16_t)(kItemCouleurArc - 1), (int16_t)(kItemChamp7Arc + 1));
    // Styles count from 0 and the list's entries from 1.
    SetTexteItem(d, kItemStyleArc, GetIndChaine(kListeStylesArc, (int16_t)(c.styleTrait + 1)));
    SetValeurControle(d, kItemTraitArc, (int16_t)(c.trait > kTraitArcMax ? (int)kTraitArcMax : (int)c.trait));
    SetValeurControle(d, kItemChamp7Arc, Champ7Arc(d, c.valeur));
}

// The curvature bar's thumb: the curvature the arc is drawn with.
void TexteTraitArc(ControlHandle c, char *texte) { snprintf(texte, 256, "%.2f", GetCtlValue(c) / 100.0); }

Boolean LitArc(DialogPtr d, Boolean refuse)
{
    // Without an arc the items are hidden and hold no values of this object, so reading them would
    // write into an unused block.
    if (!PorteLien(0))
        return true;
    LiaisonCoulee &c = GetCopieAttributs()->coulee;
    int32_t v[7] = {0, 0, 0, 0, 0, 0, 0};
    // The three arrays go together by position, as do the assignments after the loop. Type,
    // colour, line style and the two sliders are missing here because their clicks store them
    // directly.
    const int16_t items[7] = {kItemDxDebut, kItemDyDebut, kItemPositionSommet, kItemHauteurSommet,
                              kItemEpaisseur, kItemDxFin, kItemDyFin};
    const int32_t min[7] = {-200, -200, -10000, -10000, 0, -200, -200};
    const int32_t max[7] = {200, 200, 10000, 10000, 80, 200, 200};
    Boolean ok = true;
    for (int k = 0; k < 7; k++)
        ok = LitBorne(d, items[k], min[k], max[k], &v[k], refuse && ok) && ok;
    c.dxDebut = BorneDecalageArc(v[0]);
    c.dyDebut = BorneDecalageArc(v[1]);
    c.positionSommet = (int16_t)v[2];
    c.hauteurSommet = (int16_t)v[3];
    // The bound of 80 keeps the value within the signed byte.
    c.epaisseur = (int8_t)v[4];
    c.dxFin = BorneDecalageArc(v[5]);
    c.dyFin = BorneDecalageArc(v[6]);
    return ok;
}

void ChargeLigature(DialogPtr d)
{
    const Ligature &l = GetCopieAttributs()->ligature;
    MontreListeItems(d, PorteLien(1) ? 1 : 0, kItemPositionLigature - 1, (int16_t)(kItemTremolo + 1));
    Nombre(d, kItemPositionLigature, l.position);
    Nombre(d, kItemEpaisseurLigature, l.epaisseur);
    Nombre(d, kItemEcartLigature, l.ecart);
    SetValeurItem(d, kItemTremolo, l.tremolo != 0);
    MontreListeItems(d, PorteLien(1) ? 1 : 0, (int16_t)(kItemBarresDebut - 1), (int16_t)(kItemFinNolet + 1));
    // The stored number starts at -1, so two are added: -1 is entry 1, 0 is entry 2 and 1 is entry
    // 3. The click takes the two off again.
    SetTexteItem(d, kItemBarresDebut, GetIndChaine(kListeBarres, (int16_t)(l.barresDebut + 2)));
    SetTexteItem(d, kItemBarresFin, GetIndChaine(kListeBarres, (int16_t)(l.barresFin + 2)));
    Nombre(d, kItemRetrait, l.retrait);
    SetValeurItem(d, kItemExterieur, l.exterieur != 0);
    SetValeurItem(d, kItemFinNolet, l.finNolet != 0);
}

// Numbers and boxes are read here, whereas the two bar counts are stored by their own menus in
// ClicEditionElement. Without a beam nothing is read and the page can be left.
Boolean LitLigature(DialogPtr d, Boolean refuse)
{
    if (!PorteLien(1))
        return true;
    Ligature &l = GetCopieAttributs()->ligature;
    int32_t position = 0, epaisseur = 0, ecart = 0, retrait = 0;
    Boolean ok = LitBorne(d, kItemPositionLigature, 0, 100, &position, refuse);
    ok = LitBorne(d, kItemEpaisseurLigature, 1, 64, &epaisseur, refuse && ok) && ok;
    ok = LitBorne(d, kItemEcartLigature, 0, 64, &ecart, refuse && ok) && ok;
    ok = LitBorne(d, kItemRetrait, -20, 100, &retrait, refuse && ok) && ok;
    l.position = (uint16_t)position;
    l.epaisseur = (int16_t)epaisseur;
    l.ecart = (int16_t)ecart;
    l.retrait = (int16_t)retrait;
    l.tremolo = (uint8_t)(GetValeurItem(d, kItemTremolo) == 1);
    l.exterieur = (uint8_t)(GetValeurItem(d, kItemExterieur) == 1);
    l.finNolet = (uint8_t)(GetValeurItem(d, kItemFinNolet) == 1);
    return ok;
}

// ---- The runner's callbacks ---------------------------------------------------

void ChargeOngletEdition(DialogPtr d, int16_t page)
{
    // Fills a page whose items already exist, from the working copies alone. It serves both a page
    // just installed and a move to another object on the same page, so it must not create
    // controls.
    AffichePlace(d);
    switch (page) {
    case kPageEditionGeneral: ChargeGeneral(d); break;
    case kPageEditionAlteration: ChargeAlteration(d); break;
    case kPageEditionDecalages: ChargeDecalages(d); break;
    case kPageEditionMarques:
        RemplitListeMarques(d);
        ActualiseOngletMarques(d);
        break;
    case kPageEditionAppogiatures:
        RemplitListeAppogiatures(d);
        ChargeItemsAppogiature(d);
        ChargeReglagesAppogiatures(d);
        break;
    case kPageEditionArc: ChargeArc(d); break;
    case kPageEditionLigature: ChargeLigature(d); break;
    default: break;
    }
    RedessineItem(d, kItemApercu);
}

// Runs when a page is left and once more after the runner has returned, so it must accept lists
// that are already gone; the handles are passed by address for that.
void LibereListes()
{
    if (sEtat->listeMarques)
        DisposeListe(&sEtat->listeMarques);
    if (sEtat->listeAppogiatures)
        DisposeListe(&sEtat->listeAppogiatures);
    DisposePaletteMarques(&sEtat->palette);
}

// Builds what belongs to the page: drawing functions, bars and lists. It ends by loading the
// values, which needs all of these to exist. ValideOngletEdition is its counterpart and frees the
// lists.
void InstalleOngletEdition(ContexteDialogue *contexte, int16_t page, Handle)
{
    DialogPtr d = contexte->dialogue;
    sEtat->dialogue = d;
    // The page's items are new, so the selector has to be made again even when the object's
    // duration has not changed.
    sEtat->dureeMenu = -1;
    sEtat->page = page;
    DefAfficheItem(d, kItemApercu, (ControlUserItemProcPtr)DessineApercu);
    InstallePlace(d);
    EtatBoutonEcoute(d);
    if (page == kPageEditionGeneral) {
        InstalleBarresGeneral(d);
        DefAfficheItem(d, kItemCouleurElement, (ControlUserItemProcPtr)DessineSwatchElement);
        CreeReglageTete(d, kItemReglageTete, GetCopieElement()->styleTete);
        DefAfficheItem(d, kItemApercuTete, (ControlUserItemProcPtr)DessineApercuTete);
    }
    else if (page == kPageEditionDecalages)
        InstalleDecalages(d);
    else if (page == kPageEditionArc) {
        DefAfficheItem(d, kItemCouleurArc, (ControlUserItemProcPtr)DessineSwatchArc);
        // The bar starts at its maximum for a larger stored value; the working copy keeps the
        // original until the bar is moved.
        const uint16_t trait = GetCopieAttributs()->coulee.trait;
        CreeControlePerso(d, kItemTraitArc, trait > kTraitArcMax ? (int32_t)kTraitArcMax : (int32_t)trait, 0, kTraitArcMax,
                          TexteTraitArc, nullptr);
        InstallePotard(d, kItemChamp7Arc, GetCopieAttributs()->coulee.valeur, kPotardChamp7Arc);
    }
    else if (page == kPageEditionMarques) {
        DefAfficheItem(d, kItemCouleurMarque, (ControlUserItemProcPtr)DessineSwatchMarque);
        DefAfficheItem(d, kItemIconeStyle, (ControlUserItemProcPtr)DessineIconeStyle);
        CreeControlePerso(d, kItemEchelleObjet, kEchelleMaximum / 4, 1, kEchelleBarreMax, TexteEchelleObjet, nullptr);
        CreeControlePerso(d, kItemDx, 0, -127, 127, TexteDecalagePoints, nullptr);
        CreeControlePerso(d, kItemDy, 0, -127, 127, TexteDecalagePoints, nullptr);
    }
    if (page == kPageEditionMarques) {
        // Discarded first because InstallePalette would otherwise see the same palette number and
        // keep a list made for an earlier page.
        DisposePaletteMarques(&sEtat->palette);
        InstallePalette(d);
        sEtat->listeMarques = CreeListeItem(d, kItemListeMarques, DessineListeMarques, nullptr, nullptr, nullptr, 0);
        if (sEtat->listeMarques) {
            (*sEtat->listeMarques)->selFlags = lOnlyOne;
            LDoDraw(true, sEtat->listeMarques);
        }
        // Minus two differs from the -1 passed next, so the call gets past its early return and
        // really clears the name.
        sEtat->genreSurvole = -2;
        AfficheNomGenre(d, -1);
    } else if (page == kPageEditionAppogiatures) {
        sEtat->listeAppogiatures =
            CreeListeItem(d, kItemListeAppogiatures, DessineListeAppogiatures, nullptr, nullptr, nullptr, 0);
        if (sEtat->listeAppogiatures) {
            (*sEtat->listeAppogiatures)->selFlags = lOnlyOne;
            LDoDraw(true, sEtat->listeAppogiatures);
        }
        // Hides the items of this page that a staff of kind 11 does not use; the item before the
        // offset is its label.
        if (TypePortee() == 11)
            MontreListeItemsVar(d, 0, kItemDecalageGroupe, kItemDecalageGroupe - 1, kItemPremierDrapeau,
                                kItemPremierDrapeau + 2, kItemPremierDrapeau + 4, kItemPremiereAlteration,
                                kItemPremiereAlteration + 1, kItemPremiereAlteration + 2, kItemPremiereAlteration + 3,
                                kItemDerniereAlteration, kItemCrochets, kItemExtra, kFinListeItems);
    }
    ChargeOngletEdition(d, page);
}

// Reads a page into the working copies; false when a field refuses.
Boolean LitChamps(DialogPtr d, int16_t page, Boolean refuse)
{
    // The accidental and offset pages fall under the default: their clicks write straight into the
    // working copy, so there is nothing left to read and nothing to refuse.
    switch (page) {
    case kPageEditionGeneral: return LitGeneral(d, refuse);
    case kPageEditionMarques: SynchroniseMarques(d); return true;
    case kPageEditionAppogiatures:
        LitItemsAppogiature(d);
        LitReglagesAppogiatures(d, CodeDureeAppogiatures());
        return true;
    case kPageEditionArc: return LitArc(d, refuse);
    case kPageEditionLigature: return LitLigature(d, refuse);
    default: return true;
    }
}

// Called when a page is about to be left. With accepte set, a bad field stops the move, before
// anything has been applied or freed, and the page stays usable. Without it the page's values are
// dropped and only the lists are freed.
Boolean ValideOngletEdition(ContexteDialogue *contexte, int16_t page, Boolean accepte)
{
    DialogPtr d = contexte->dialogue;
    if (accepte) {
        if (!LitChamps(d, page, true))
            return false;
        AppliqueEditionElement();
        MarqueDocumentModifie(E().document, 0);
    }
    LibereListes();
    sEtat->page = -1;
    return true;
}

// Makes another object the one edited. The working copies are replaced, so the caller must have
// applied them first; what has not been applied is lost.
void Navigue(DialogPtr d, int16_t page, PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0)
        return;
    E().portee = portee;
    E().indexElement = i;
    PartitionHdl partition = E().partition;
    // The staff's number goes with its handle and is looked up because a move may have changed
    // staff.
    for (int16_t k = 0; partition && k < (*partition)->nbPortees; k++)
        if ((*partition)->portees[k] == portee)
            E().indexPortee = k;
    // Reads through the staff and index just set, hence after them and before the page is loaded.
    ChargeCopieElement();
    // Rows of the former object mean nothing on the new one, so both lists start from the top.
    sEtat->ligneMarque = 0;
    sEtat->ligneAppogiature = 0;
    ChargeOngletEdition(d, page);
}

// The object drawn under a point of the preview: the last one that starts
// at or left of the point's x, skipping absent objects (and rests on a
// staff of kind 11); -1 left of the first.
int32_t ObjetSousApercu(DialogPtr d, Point souris)
{
    PorteeHdl p = E().portee;
    if (!p || !sEtat->apercuDessine)
        return -1;
    Rect r;
    GetRectItem(d, kItemApercu, &r);
    // Turns the mouse position into the score's x: with an origin of 800 and the box at 20, a
    // click at 120 gives 900.
    const int32_t x = sEtat->origineApercu + souris.h - r.left;
    int32_t trouve = -1, xTrouve = 0;
    for (int32_t k = 0; k < (*p)->nbElements; k++) {
        const int8_t h = ((const EltPortee *)*(*p)->elements)[k].hauteur;
        if ((uint8_t)h == kHauteurAbsente || (TypePortee() == 11 && h < 0))
            continue;
        const int32_t xk = GetPositionTemps(E().partition, GetTempsElement(p, k));
        // The strict comparison keeps the first of several objects at the same x, such as the
        // notes of a chord.
        if (xk <= x && (trouve < 0 || xk > xTrouve)) {
            trouve = k;
            xTrouve = xk;
        }
    }
    return trouve;
}

// A click in the preview: the working copies go to the temporary score and
// the object under the click becomes the one edited.
void ClicApercu(DialogPtr d, int16_t page, Point souris)
{
    if (ModeMesure())
        return;
    // A page with a bad field keeps the current object, so the user can correct the number before
    // moving on.
    if (!LitChamps(d, page, false))
        return;
    AppliqueEditionElement();
    MarqueDocumentModifie(E().document, 0);
    const int32_t k = ObjetSousApercu(d, souris);
    // A click on the object already edited, or left of the first, only redraws the preview.
    if (k >= 0 && k != E().indexElement)
        Navigue(d, page, E().portee, k);
    RedessineItem(d, kItemApercu);
}

// A click on the navigation bar: the working copies go to the temporary
// score, and a bar moved either way takes the editor one object that way.
void ClicPlace(DialogPtr d, int16_t page, Point souris)
{
    if (ModeMesure() || !LitChamps(d, page, false))
        return;
    AppliqueEditionElement();
    MarqueDocumentModifie(E().document, 0);
    const int32_t avant = E().indexElement;
    SuitControleAction(d, kItemPlace, souris);
    const int32_t v = GetValeurItem(d, kItemPlace);
    // The start is compared in its bounded form, since that is what the bar was showing; otherwise
    // an index above 32767 would look like a move.
    if (v >= 0 && v != BornePlace(avant)) {
        // Only the direction of the move counts. The neighbour comes from the navigation rules,
        // which may skip objects, and not from the value reached.
        const int32_t k = ObjetVoisinEdition(E().portee, avant, v > avant ? 1 : -1);
        if (k >= 0)
            Navigue(d, page, E().portee, k);
    }
    // Puts the bar back on the object really edited, which matters when it was dragged several
    // places or when no neighbour was found.
    AffichePlace(d);
    RedessineItem(d, kItemApercu);
}

Boolean ToucheEditionElement(ContexteDialogue *contexte, int16_t page, int16_t caractere, int16_t modifiers)
{
    // The codes 0x1C to 0x1F are the left, right, up and down arrows. True is returned for the
    // keys not handled here, false for those this function takes.
    if (!(modifiers & kOptionKey) || caractere < 0x1C || caractere > 0x1F || ModeMesure())
        return true;
    DialogPtr d = contexte->dialogue;
    // The key is taken all the same when a field is bad, but the editor stays where it is.
    if (!LitChamps(d, page, false))
        return false;
    AppliqueEditionElement();
    PorteeHdl p = E().portee;
    const int32_t i = E().indexElement;
    if (caractere == 0x1C || caractere == 0x1D) {
        const int32_t k = ObjetVoisinEdition(p, i, caractere == 0x1C ? -1 : 1);
        if (k >= 0)
            Navigue(d, page, p, k);
        return false;
    }
    int32_t j = -1;
    // Down asks for the staff after this one and up for the one before; j receives the index of
    // the object to edit there.
    PorteeHdl autre = PorteeVoisineEdition(E().partition, p, i, caractere == 0x1F ? 1 : -1, &j);
    if (autre)
        Navigue(d, page, autre, j);
    return false;
}

// Shared items come first and return. The page's own handler then does its part, and the common
// end reads the page into the working copies and redraws the preview. Handlers that only invert a
// box rely on that reading.
void ClicEditionElement(ContexteDialogue *contexte, int16_t page, int16_t item, Point souris)
{
    DialogPtr d = contexte->dialogue;
    // Typing in a field: its text is read when the page is left or a
    // button asks for it.
    if (EstChampTexte(d, item)) {
        if (page == kPageEditionGeneral)
            SuitChampGeneral(d, item);
        return;
    }
    if (item == kItemEcoute) {
        // Typed numbers are read only now, so that the note heard is the one on screen; a number
        // out of range sounds at its bound.
        LitChamps(d, page, false);
        Ecoute(d);
        return;
    }
    if (item == kItemApercu) {
        ClicApercu(d, page, souris);
        return;
    }
    if (item == kItemPlace) {
        ClicPlace(d, page, souris);
        return;
    }
    switch (page) {
    case kPageEditionGeneral: ClicGeneral(d, item, souris); break;
    case kPageEditionAlteration: ClicAlteration(d, item); break;
    case kPageEditionDecalages: ClicDecalages(d, item, souris); break;
    case kPageEditionMarques: ClicMarques(d, item, souris); break;
    case kPageEditionAppogiatures: ClicAppogiatures(d, item, souris); break;
    case kPageEditionArc:
        if (item >= kItemPremierTypeArc && item <= kItemDernierTypeArc) {
            SetGroupeRadio(d, kItemPremierTypeArc, kItemDernierTypeArc, item);
            // The four buttons stand for 0 to 3, the same correspondence as in ChargeArc.
            GetCopieAttributs()->coulee.type = (uint32_t)(item - kItemPremierTypeArc);
        } else if (item == kItemCouleurArc) {
            ChoisitCouleurSwatch(d, item, kPageEditionArc);
        } else if (item == kItemTraitArc || item == kItemChamp7Arc) {
            SuitBarre(d, item, souris);
        } else if (item == kItemStyleArc) {
            LiaisonCoulee &c = GetCopieAttributs()->coulee;
            const int16_t choix = PopupMenuRessource(kListeStylesArc, (int16_t)(c.styleTrait + 1));
            // The upper limit is the number of strings in the list, so entries added to the
            // resource need no change here.
            if (choix >= 1 && choix <= GetNbChainesSTR(kListeStylesArc))
                c.styleTrait = (uint32_t)(choix - 1);
            SetTexteItem(d, kItemStyleArc, GetIndChaine(kListeStylesArc, (int16_t)(c.styleTrait + 1)));
        }
        break;
    case kPageEditionLigature:
        if (item == kItemTremolo || item == kItemExterieur || item == kItemFinNolet) {
            InverseCaseItem(d, item);
        } else if (item == kItemBarresDebut || item == kItemBarresFin) {
            Ligature &l = GetCopieAttributs()->ligature;
            // A reference, so that one piece of code serves both ends of the beam and writes to
            // the field of the item clicked.
            int16_t &barres = item == kItemBarresDebut ? l.barresDebut : l.barresFin;
            const int16_t choix = PopupMenuRessource(kListeBarres, (int16_t)(barres + 2));
            if (choix >= 1 && choix <= GetNbChainesSTR(kListeBarres))
                barres = (int16_t)(choix - 2);
            SetTexteItem(d, item, GetIndChaine(kListeBarres, (int16_t)(barres + 2)));
        }
        break;
    default: break;
    }
    // Done for each page even when the click concerned a single item, which also gathers numbers
    // typed before the click. Nothing is refused here; a bad field only keeps the changes from the
    // playback below.
    const Boolean valide = LitChamps(d, page, false);
    // The arc as it now stands is the style of the next arcs.
    if (page == kPageEditionArc && PorteLien(0))
        SetStyleLiaisonDefaut(&GetCopieAttributs()->coulee);
    // While the temporary score plays, what is heard follows the page.
    if (valide && EstEnLecture() && EstPartitionJouee(E().partition))
        AppliqueEditionElement();
    MarqueDocumentModifie(E().document, 0);
    RedessineItem(d, kItemApercu);
}

void IdleEditionElement(ContexteDialogue *contexte, int16_t page, Handle)
{
    DialogPtr d = contexte->dialogue;
    // The audition is kept going from here, and its end is noticed here as well: without this the
    // play button would stay pressed.
    if (sEtat->ecoute) {
        TacheAuditionIdle();
        if (!EstAuditionEnCours()) {
            sEtat->ecoute = false;
            EtatBoutonEcoute(d);
        }
    }
    // The transport can start or stop from elsewhere while the dialog is open; the button is
    // brought up to date only on a change.
    if (!ModeMesure() && GetEtatTransport() != sEtat->transport)
        EtatBoutonEcoute(d);
    Point p;
    GetMouse(&p);
    // Over the preview, the pointer says that a click there picks an object.
    Rect apercu;
    GetRectItem(d, kItemApercu, &apercu);
    SetCurseur(_PtInRect(p, &apercu) ? (int16_t)kCurseurApercu : (int16_t)kCurseurSansPartition);
    if (page != kPageEditionMarques)
        return;
    // Over the palette but off its cells the result is -1, which clears the name. Off the palette
    // it is -2, and the last name stays.
    const int16_t genre = GenreSousPoint(p);
    if (genre >= -1)
        AfficheNomGenre(d, genre);
}

// The page's position among the pages offered, and back.
int16_t RangPage(int16_t page)
{
    // Counts the offered pages before this one. If pages 1 and 2 are not offered, page 3 has rank
    // 1.
    int16_t rang = 0;
    for (int16_t p = 0; p < page; p++)
        rang = (int16_t)(rang + (FiltreOngletsEdition(nullptr, p) ? 1 : 0));
    return rang;
}

int16_t PageDuRang(int16_t rang)
{
    for (int16_t p = 0; p < kNbPagesEdition; p++)
        if (FiltreOngletsEdition(nullptr, p) && rang-- == 0)
            return p;
    return kPageEditionMarques;
}

// Static, so what the runner leaves in it is there again the next time the dialog is opened.
Rect sPlace = {0, 0, 0, 0};

} // namespace

void AppliqueEditionElementRappel(void)
{
    // The test on the state makes the callback usable when the editor is not open. During playback
    // of this score the marks page is shown again before the working copies are applied.
    if (sEtat && sEtat->dialogue && EstEnLecture() && EstPartitionJouee(E().partition))
        ActualiseOngletMarques(sEtat->dialogue);
    AppliqueEditionElement();
}

// Can be called without the dialog, since what it draws comes from the shared editing state. The
// background is laid first, then the staff, then the frame, and last the name and bar number,
// which must stay readable over the music.
void DessineApercuEdition(const Rect *boite)
{
    if (!boite || EmptyRect(boite))
        return;
    const Rect r = *boite;
    RGBColor avantPlume, avantFond;
    GetForeColor(&avantPlume);
    GetBackColor(&avantFond);
    const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF}, noir = {0, 0, 0};
    RGBBackColor(&blanc);
    EraseRect(&r);
    RGBForeColor(&noir);
    if (PorteeApercu() && E().partition)
        DessinePorteeApercu(PorteeApercu(), E().partition, r);
    // Pen and colours are set again because drawing the staff may have changed them.
    PenNormal();
    RGBForeColor(&noir);
    RGBBackColor(&blanc);
    DessineCadreGrave(&r);
    char nom[256] = "";
    if (E().portee)
        GetNomPortee(E().portee, nom);
    RGBColor gris;
    CvtIndexEnRGB(249, &gris);
    RGBForeColor(&gris);
    TextFont(3);
    TextSize(10);
    _MoveTo((int16_t)(r.left + 4), (int16_t)(r.top + 12));
    TeloUTFDrawText(nom, 0, (int32_t)strlen(nom));
    char texte[32];
    // Bars count from 0 and are shown from 1. With neither a staff nor a bar record the number
    // shown is 1.
    const int16_t mesure = ModeMesure() ? (int16_t)E().mesure.mesure
                                        : (E().portee ? GetMesureElement(E().portee, E().indexElement) : (int16_t)0);
    snprintf(texte, sizeof texte, "%d", mesure + 1);
    _MoveTo((int16_t)(r.left + 4), (int16_t)(r.top + 24));
    TeloDrawText(texte, 0, (int32_t)strlen(texte), false);
    // The port is left in font 0 at size 9, whatever it had on entry; the two colours, by
    // contrast, are restored.
    TextFont(0);
    TextSize(9);
    RGBForeColor(&avantPlume);
    RGBBackColor(&avantFond);
}

// Runs the editor on what the shared state designates, so staff and object must be set before the
// call. Returns 1 for OK and 0 for a cancelled or impossible run, and leaves in onglet the page
// last shown.
int32_t ExecuteDialogueMarques(int16_t *onglet)
{
    // A state already in place means that the dialog is running; a second run would replace its
    // working copies.
    if (sEtat || !E().portee)
        return 0;
    Etat etat;
    sEtat = &etat;
    ChargeCopieElement();
    // The page remembered by the caller may not be offered for this object or staff. The marks
    // page then serves for a bar record and the general page for an object.
    int16_t page = onglet ? *onglet : (int16_t)kPageEditionGeneral;
    if (page < 0 || page >= kNbPagesEdition || !FiltreOngletsEdition(nullptr, page))
        page = ModeMesure() ? (int16_t)kPageEditionMarques : (int16_t)kPageEditionGeneral;
    // 0xFFFF means that no particular item was asked for. Another value preselects that mark or
    // grace note; the list functions bring it back into range if it lies beyond the last one.
    if (E().item != 0xFFFF) {
        if (page == kPageEditionMarques)
            etat.ligneMarque = (int16_t)E().item;
        else if (page == kPageEditionAppogiatures)
            etat.ligneAppogiature = (int16_t)E().item;
    }
    // The runner numbers only the pages it offers, so the page is converted to a rank here and
    // back again after the run.
    int16_t rang = RangPage(page);
    const Boolean ok = OuvreDialogueOnglets(kDialogueEdition, kTongEdition, 3, &rang, InstalleOngletEdition,
                                            ValideOngletEdition, ClicEditionElement, IdleEditionElement,
                                            FiltreOngletsEdition, ToucheEditionElement, nullptr, true, &sPlace);
    // The lists are reached through sEtat, so they are released before the pointer is cleared. The
    // pointer itself must be cleared, as it refers to a local variable about to disappear.
    LibereListes();
    LibereCopieElement();
    if (onglet)
        *onglet = PageDuRang(rang);
    sEtat = nullptr;
    return ok ? 1 : 0;
}

// ---- Head style ---------------------------------------------------------------

namespace {

// Applied both to what is written to the control and to what is read from it, so a style stored
// beyond 27 shows as 27.
int16_t BorneTete(int32_t tete)
{
    const int32_t maximum = kTeteMaximum;
    return (int16_t)(tete < 0 ? 0 : tete > maximum ? maximum : tete);
}

} // namespace

Boolean CreeReglageTete(DialogPtr d, int16_t item, int16_t tete)
{
    // The result tells whether the control could be made; a null dialog gives false without
    // trying.
    return d && CreeControleStandard(d, item, BorneTete(tete), 0, kTeteMaximum) != nullptr;
}

int16_t GetReglageTete(DialogPtr d, int16_t item) { return BorneTete(GetValeurItem(d, item)); }

void SetReglageTete(DialogPtr d, int16_t item, int16_t tete) { SetValeurControle(d, item, BorneTete(tete)); }
