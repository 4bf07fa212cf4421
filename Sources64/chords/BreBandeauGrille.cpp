// The chord grid band of a score window: its room, drawing, hit tests and
// cell editing.
#include "BreBandeauGrille.h"

#include "Accompagnement.h"
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREGRILL.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAccordsGuitare.h"
#include "BreAlertes.h"
#include "BreAudition.h"
#include "Portees.h"
#include "BreBandeauDocument.h"
#include "BreCodecsPartition.h"
#include "BreDialogueAccord.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "BreEvenements.h"
#include "BreMenusPopup.h"
#include "BreRessources.h"
#include "BreSouris.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "DessinDiagrammes.h"
#include "DrawPicture.h"
#include "MenuItems.h"
#include "Menus.h"
#include "MiseAJourPartition.h"
#include "MouseKeys.h"
#include "PortText.h"
#include "Preferences.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SINSTRUM.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "SingleByteText.h"
#include "StringResources.h"
#include "TextState.h"
#include "TonalitesCles.h"

#include <cstdio>
#include <cstring>

namespace {

const RGBColor kNoirGrille = {0, 0, 0};
const RGBColor kBlancGrille = {0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kFondEnteteGrille = {0xE000, 0xE000, 0xE000};
// The pen mode that inverts what it draws over (a second stroke undoes it).
const int16_t kModeXorTrace = 10;
const int16_t kFaceGras = 1;

// A null document gives a null score, so callers that test the result cover both cases at once.
PartitionHdl PartitionDuDocument(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

// The left margin of the staff area, as the bar band keeps it.
int16_t MargeZoom(void) { return Prefs.IsIconeZoomPortee ? 0 : 12; }

// The right and bottom edges are excluded: a point on the line between two neighbours belongs to
// the right-hand one alone, and an empty rectangle holds no point, which is how a hidden band
// refuses every click.
Boolean Dans(Point p, const Rect &r) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

Boolean Rencontre(const Rect &a, const Rect &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Bar b of the grid, which grows when the bar lies past its end: asking for bar 7 of a 5-bar grid
// sets the count to 8. Null without a score, for a negative bar, or when the grid cannot grow.
// Code that must only read calls GetMesureGrille instead.
MesureGrille *Mesure(SDoc *doc, int16_t b)
{
    PartitionHdl partition = PartitionDuDocument(doc);
    if (!partition || b < 0)
        return nullptr;
    if (b >= (*partition)->nbMesuresGrille && !SetNbMesuresGrille(partition, (int16_t)(b + 1)))
        return nullptr;
    return GetMesureGrille(partition, b);
}

// A bar whose count is still zero is treated as having one cell, so there is always a cell 0 to
// draw, click and edit.
int16_t NbCellules(const MesureGrille *m) { return m->nbCellules < 1 ? 1 : m->nbCellules; }

// The steps that follow an edit of the cells. The score is used without a test, so a caller must
// first have obtained a bar from Mesure, which proves that the document has one.
void ApresChangement(SDoc *doc)
{
    PartitionHdl partition = PartitionDuDocument(doc);
    (*partition)->grilleAJour = 0;
    RafraichitBandeauGrille(partition);
    MarqueDocumentModifie(doc, 0);
    InvalideMiseEnPageDocument(doc);
    ActualiseFenetreBandeauGrille(doc);
}

// The layout origin of the strip's left edge in the normal view.
int64_t OrigineX(SDoc *doc)
{
    Rect bande;
    GetRectBandeauGrille(doc, &bande);
    // The horizontal scroll moves the origin left: a strip starting at 80 and scrolled by 500 has
    // its origin at -420. The sum is kept in 64 bits and only narrowed by BorneBande when a
    // rectangle is made.
    return (int64_t)bande.left - GetPositionAscenseurH(doc);
}

// Bar b's left and right in window coordinates, as the bar band places
// its numbers.
void BordsMesure(SDoc *doc, int64_t x0, int32_t b, int64_t *gauche, int64_t *droite)
{
    // The right edge is computed as the left edge of bar b + 1, so neighbouring bars meet without
    // gap or overlap. For the last bar this asks for the positions of the bar one past the end.
    PartitionHdl partition = PartitionDuDocument(doc);
    *gauche = x0 + GetPositionPremiereNote(partition, b) - GetDebutNotesMesure(partition, b);
    *droite = x0 + GetPositionPremiereNote(partition, b + 1) - GetDebutNotesMesure(partition, b + 1);
}

// Clamps to the range of a Rect field. A bare cast would wrap 40000 round to -25536 and bring a
// bar far off to the right back at the left; clamped, it becomes 32767.
int16_t BorneBande(int64_t v) { return (int16_t)(v < -32767 ? -32767 : (v > 32767 ? 32767 : v)); }

void RectCellule(const Rect &boite, int16_t n, int16_t c, Rect *r)
{
    const int32_t l = boite.right - boite.left;
    *r = boite;
    // Multiplying before dividing spreads the remainder over the cells and makes each right edge
    // the next cell's left. A box 100 wide with 3 cells is cut at 0, 33, 66 and 100. n must be at
    // least 1, as NbCellules ensures.
    r->left = (int16_t)(boite.left + l * c / n);
    r->right = (int16_t)(boite.left + l * (c + 1) / n);
}

// The cell's label in the menu: its name, then the octave when it differs
// from the clicked cell's and the inversion when it has one.
void LibelleChoix(const DefAccord &d, const DefAccord &clique, char *texte, size_t taille)
{
    // Three bytes are reserved for each MacRoman one because some of its characters, such as the
    // bullet, take three bytes in UTF-8 and the conversion is done in place.
    char nom[sizeof d.nom * 3];
    CopieNomAccord(nom, sizeof nom, d.nom);
    MacRomanToUTF(nom);
    if (!taille)
        return;
    // A name longer than the label is cut before a whole character.
    size_t n = strlen(nom);
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to a leading byte.
    // With a label of 4 bytes and a name of two letters and a bullet, n goes from 3 to 2 and the
    // two letters remain.
    if (n >= taille) {
        n = taille - 1;
        while (n > 0 && ((unsigned char)nom[n] & 0xC0) == 0x80)
            n--;
    }
    memcpy(texte, nom, n);
    texte[n] = 0;
    // The octave is shown one lower than it is stored: 5 reads as 4. texte is already terminated
    // within taille, so taille - n is at least 1 and snprintf can always write its final zero.
    if (d.Octave != clique.Octave) {
        const size_t n = strlen(texte);
        snprintf(texte + n, taille - n, ", %s %d", GetChaineApp(kChaineOctaveGrille), d.Octave - 1);
    }
    if (d.Renversement) {
        char inversion[kTeloIndStringBytes] = "";
        // String lists count from 1 and entry 1 would stand for inversion 0, so the first
        // inversion reads entry 2.
        GetIndString(inversion, kListeRenversementsAccord, (int16_t)(d.Renversement + 1));
        const size_t n = strlen(texte);
        snprintf(texte + n, taille - n, ", %s", inversion);
    }
}

// Compares two cells with the fixed mark cleared on copies of both, so a chord set by the user
// equals the same chord found automatically.
Boolean MemeAccord(const DefAccord &a, const DefAccord &b)
{
    DefAccord x = a, y = b;
    x.Exotique = y.Exotique = 0;
    return CompareCellulesGrille(&x, &y);
}

// Replaces cell c of bar b by the definition, fixed, as one undo unit.
Boolean RemplaceCellule(SDoc *doc, int16_t b, int16_t c, const DefAccord &def)
{
    MesureGrille *m = Mesure(doc, b);
    if (!m || c < 0 || c >= NbCellules(m))
        return false;
    const DefAccord &avant = m->cellules[c];
    // An unchanged cell returns before PrepareUndo, so confirming the dialog without an edit adds
    // no undo unit and does not mark the document as modified.
    if (CompareCellulesGrille(&avant, &def) && avant.Nom == def.Nom)
        return false;
    PrepareUndo(doc, kPartieGrilles, kUndoCelluleGrille);
    // The bar is looked up again because m points into the score's own storage, which may have
    // moved during PrepareUndo. For the same reason `def` must be the caller's copy and not a
    // reference into the grid, as it is read after that call.
    m = GetMesureGrille(PartitionDuDocument(doc), b);
    m->cellules[c] = def;
    ApresChangement(doc);
    return true;
}

// The side of the square a cell's fingering is drawn in, and of the box
// its name takes beside it.
int16_t BoiteDiagrammeGrille(Boolean echelle)
{
    return (int16_t)(echelle ? EchelleResolution(kBoiteDiagrammeGrille) : kBoiteDiagrammeGrille);
}

// The fingering found for the cell's chord, its name hidden, in black:
// beside the name when the cell holds both boxes, else under it.
void DessineDiagrammeCellule(PartitionHdl partition, const DefAccord &def, const Rect &cellule, int16_t ligne,
                             Boolean echelle)
{
    const int16_t cote = BoiteDiagrammeGrille(echelle);
    Rect r;
    // With a side of 40, a cell 100 wide has its diagram from 40 to 80 to the right of the name's
    // box, while a cell 60 wide has it at the left edge, `ligne` below the top.
    if (cellule.right - cellule.left >= 2 * cote)
        r = Rect{cellule.top, (int16_t)(cellule.left + cote), (int16_t)(cellule.top + cote),
                 (int16_t)(cellule.left + 2 * cote)};
    else
        r = Rect{(int16_t)(cellule.top + ligne), cellule.left, (int16_t)(cellule.top + ligne + cote),
                 (int16_t)(cellule.left + cote)};
    int16_t transposition = 0;
    const int32_t index = ChercheAccordGuitarePartition(partition, &def, &transposition, false);
    const int16_t resolution = GetResolution();
    // Unscaled drawing runs at resolution 72, to match the unscaled box side. The resolution is a
    // global setting, so the previous value is put back once the diagram is drawn.
    if (!echelle)
        SetResolution(72);
    DessineDiagrammeIndexPartition(partition, index, transposition, &r, false, nullptr, nullptr, nullptr,
                                   kTailleMinDiagrammeGrille);
    SetResolution(resolution);
}

// The cell highlighted while its chord sounds on the first staff that
// plays, each note held live until the button comes up or the mouse
// leaves the cell. An instrument that cannot sound live notes plays the
// chord once, as a quick arpeggio.
void EcouteCellule(SDoc *doc, int16_t b, int16_t c)
{
    PartitionHdl partition = PartitionDuDocument(doc);
    const MesureGrille *m = GetMesureGrille(partition, b);
    // A negative Majeure marks a cell without a chord, so there is nothing to sound. DessineGrille
    // leaves out the diagram on the same test.
    if (!m || c < 0 || c >= NbCellules(m) || m->cellules[c].Majeure < 0)
        return;
    PorteeHdl portee = GetPorteeAudible(partition);
    if (!portee)
        return;
    const int16_t slot = (*portee)->indexInstrument;
    // The chord is taken by value, since m points into the grid and the audition calls below run
    // while the button is held.
    const DefAccord accord = m->cellules[c];
    int16_t hauteurs[kAuditionElementsMax];
    GetNotesAccord(&accord, hauteurs, kAuditionElementsMax);
    Rect cellule;
    const Boolean visible = GetRectCelluleGrille(doc, b, c, &cellule) && qd.thePort;
    if (visible)
        _InvertRect(&cellule);
    // The notes sound as loud as a clicked note's audition.
    EltPortee modele;
    InitElement(&modele, 60, 40320);
    int16_t sonnent[kAuditionNotesDirectesMax];
    int16_t n = 0;
    // The pitch list ends at a negative value or at the array's size. Pitches above 127, the
    // highest MIDI note, are brought down to it, and only notes that really started are kept in
    // `sonnent`, so that exactly those are released later.
    for (int16_t k = 0; k < kAuditionElementsMax && hauteurs[k] >= 0 && n < kAuditionNotesDirectesMax; k++) {
        const int16_t h = hauteurs[k] > 127 ? 127 : hauteurs[k];
        if (DebuteNoteDirecte(partition, portee, &(*partition)->instruments[slot], h, modele.velocite))
            sonnent[n++] = h;
    }
    if (n == 0) {
        JoueAccord(partition, slot, &accord);
    } else {
        // Leaving the cell ends the sound even with the button down; when the cell is not visible,
        // only the button ends it. The idle task is called on each turn because this loop holds up
        // the normal event loop.
        while (BoutonEncoreEnfonce()) {
            if (visible) {
                Point souris;
                GetMouse(&souris);
                if (!Dans(souris, cellule))
                    break;
            }
            TacheAuditionIdle();
        }
        // Each note that was started must be released here, or it would go on sounding after the
        // click.
        for (int16_t k = 0; k < n; k++)
            RelacheNoteDirecte(sonnent[k]);
    }
    // Inverting the same rectangle a second time brings back the original pixels, so `cellule`
    // must not change between the two calls.
    if (visible)
        _InvertRect(&cellule);
}

} // namespace

// ------------------------------------------------------------------ room

Boolean GrilleAAfficher(PartitionHdl partition)
{
    // Two things bring the band up: a staff definition that takes its source from the chord
    // symbols, or a single cell fixed by the user. Cells that were only filled in automatically do
    // not show it by themselves.
    if (!partition)
        return false;
    for (int16_t i = 0; i < GetNbDefinitions(partition); i++)
        if (SourceDefinition(GetDefinition(partition, i)) == kSourceSymbolesAccords)
            return true;
    for (int16_t b = 0; b < (*partition)->nbMesuresGrille; b++) {
        const MesureGrille *m = GetMesureGrille(partition, b);
        if (!m)
            break;
        for (int16_t c = 0; c < m->nbCellules && c < kNbMaxCellulesGrille; c++)
            if (m->cellules[c].Exotique)
                return true;
    }
    return false;
}

int16_t GetHauteurBandeauGrille(SDoc *doc)
{
    PartitionHdl partition = PartitionDuDocument(doc);
    // Height 0 means no band. The rectangles, hit tests and invalidations of the band all come
    // from this value, so an editor document, page view or a score with nothing to show turns them
    // all off here.
    if (!partition || EstDocumentEditeur(doc) || FenetreEnModePage(doc) || !GrilleAAfficher(partition))
        return 0;
    const int16_t ligne = (*partition)->hauteurBandeauGrille < 16 ? 16 : (*partition)->hauteurBandeauGrille;
    // The diagrams take a square under the names' line.
    const int16_t diagrammes = (*partition)->diagrammesGrille ? kBoiteDiagrammeGrille : 0;
    return (int16_t)(ligne + kMargeBandeauGrille + diagrammes);
}

void CalculeHauteurBandeauGrille(PartitionHdl partition)
{
    if (!partition)
        return;
    const StyleTexte style = (*partition)->styleGrilles;
    TeloFontInfo info = {};
    TeloGetFontInfo((uint16_t)style.police, &info, style.taille > 0 ? style.taille : 12);
    // Adding 0.999 before the cast rounds up, so that descenders are not cut: a total of 18.3
    // gives 19, while exactly 18 stays 18. The result is then held between 16 and 200.
    const int32_t h = (int32_t)(info.ascent + info.descent + info.leading + 0.999f);
    (*partition)->hauteurBandeauGrille = (int16_t)(h < 16 ? 16 : (h > 200 ? 200 : h));
}

void GetRectBandeauGrille(SDoc *doc, Rect *rect)
{
    if (!rect)
        return;
    *rect = Rect{};
    // A hidden band leaves the rectangle all zero, which callers recognise by bottom not being
    // below top. A height other than 0 also proves that the document and its score exist, so
    // neither is tested below.
    const int16_t h = GetHauteurBandeauGrille(doc);
    if (!h)
        return;
    PartitionHdl partition = PartitionDuDocument(doc);
    const LongRect c = doc->rectContenu;
    rect->top = BorneBande(c.top + GetHauteurBandeauMesures(doc));
    rect->bottom = (int16_t)(rect->top + h);
    // With a left header 100 wide the strip starts 124 from the content's edge when
    // IsIconeZoomPortee is set, else 112. The cells line up with the staves only as long as this
    // matches the bar band's margin.
    rect->left = BorneBande(c.left + (*partition)->largeurEnteteGauche + 24 - MargeZoom());
    rect->right = BorneBande(c.right);
}

void GetRectEnteteBandeauGrille(SDoc *doc, Rect *rect)
{
    if (!rect)
        return;
    GetRectBandeauGrille(doc, rect);
    if (rect->bottom <= rect->top)
        return;
    // The header fills the space from the content's left edge to the strip, so the strip's left
    // becomes its right. That value has to be copied before `left` is overwritten.
    rect->right = rect->left;
    rect->left = BorneBande(doc->rectContenu.left);
}

Boolean PtDansBandeauGrille(SDoc *doc, Point point)
{
    Rect r;
    GetRectBandeauGrille(doc, &r);
    return Dans(point, r);
}

Boolean PtDansEnteteBandeauGrille(SDoc *doc, Point point)
{
    Rect r;
    GetRectEnteteBandeauGrille(doc, &r);
    return Dans(point, r);
}

void InvalideBandeauGrille(SDoc *doc)
{
    Rect r;
    GetRectBandeauGrille(doc, &r);
    if (r.bottom > r.top)
        InvalideRectDocument(doc, &r);
}

void InvalideEnteteBandeauGrille(SDoc *doc)
{
    Rect r;
    GetRectEnteteBandeauGrille(doc, &r);
    if (r.bottom > r.top)
        InvalideRectDocument(doc, &r);
}

void ActualiseFenetreBandeauGrille(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return;
    // The band may have appeared or gone: the staves are placed again.
    InvalideMiseEnPageFenetre(doc);
    RedessineFenetre(doc, 15);
}

int16_t AideBandeauGrille(SDoc *doc, Point point)
{
    // The header is tested first because it lies outside the strip's rectangle, and the next test
    // would answer 0 for it.
    if (PtDansEnteteBandeauGrille(doc, point))
        return kAideEnteteGrille;
    if (!PtDansBandeauGrille(doc, point))
        return 0;
    return CelluleGrilleAuPoint(doc, point, nullptr, nullptr) ? kAideCellulesGrille : kAideBandeGrille;
}

// -------------------------------------------------------------- geometry

Boolean GetRectMesureGrille(SDoc *doc, int16_t b, Rect *rect)
{
    PartitionHdl partition = PartitionDuDocument(doc);
    // The limit is the score's bar count and not the grid's, so a bar the grid does not hold yet
    // still has a rectangle.
    if (!rect || !partition || b < 0 || b >= (*partition)->nbMesures)
        return false;
    Rect bande;
    GetRectBandeauGrille(doc, &bande);
    if (bande.bottom <= bande.top)
        return false;
    int64_t g, d;
    BordsMesure(doc, OrigineX(doc), b, &g, &d);
    *rect = Rect{bande.top, BorneBande(g), bande.bottom, BorneBande(d)};
    // A bar whose two edges were clamped to the same limit, far outside the window, has no width
    // and is reported as not visible.
    return rect->right > rect->left;
}

Boolean GetRectCelluleGrille(SDoc *doc, int16_t b, int16_t c, Rect *rect)
{
    Rect boite;
    if (!GetRectMesureGrille(doc, b, &boite))
        return false;
    const MesureGrille *m = GetMesureGrille(PartitionDuDocument(doc), b);
    const int16_t n = m ? NbCellules(m) : 1;
    if (c < 0 || c >= n)
        return false;
    // The same one-pixel inset that DessineGrille applies inside the bar's frame. Both must stay
    // equal for the inverted cell to cover exactly the one that was drawn.
    InsetRect(&boite, 1, 1);
    RectCellule(boite, n, c, rect);
    return true;
}

Boolean CelluleGrilleAuPoint(SDoc *doc, Point point, int16_t *b, int16_t *c)
{
    PartitionHdl partition = PartitionDuDocument(doc);
    if (!partition || !PtDansBandeauGrille(doc, point))
        return false;
    // The bar positions read below depend on the layout, the view tables and the bar starts, so
    // these are brought up to date before the search.
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    const int64_t x0 = OrigineX(doc);
    int32_t bas = 0, haut = (*partition)->nbMesures - 1;
    // A binary search over the bars, which run left to right and share their edges. It ends
    // without a hit when the point lies before the first bar or after the last.
    while (bas <= haut) {
        const int32_t milieu = (bas + haut) / 2;
        int64_t g, d;
        BordsMesure(doc, x0, milieu, &g, &d);
        if (point.h < g)
            haut = milieu - 1;
        else if (point.h >= d)
            bas = milieu + 1;
        else {
            // Going through Mesure adds the bar to the grid when it is missing, so that a cell
            // returned here can be edited at once. If that fails, the bar counts as one cell.
            const MesureGrille *m = Mesure(doc, (int16_t)milieu);
            const int16_t n = m ? NbCellules(m) : 1;
            // Proportional to the bar's full width: in a bar from 100 to 300 with 4 cells, a point
            // at 260 gives 160 * 4 / 200 = 3, the last cell. Using the full width lets a click on
            // the frame fall in a cell as well.
            int32_t k = (int32_t)((point.h - g) * n / (d > g ? d - g : 1));
            if (k >= n)
                k = n - 1;
            if (b)
                *b = (int16_t)milieu;
            if (c)
                *c = (int16_t)k;
            return true;
        }
    }
    return false;
}

// --------------------------------------------------------------- drawing

int16_t DessineGrille(SDoc *doc, const Rect *bande, Boolean avecEntete, uint32_t debut, uint32_t fin,
                      const Rect *miseAJour, Boolean echelle)
{
    PartitionHdl partition = PartitionDuDocument(doc);
    if (!partition || !bande || !qd.thePort || bande->bottom <= bande->top)
        return 0;
    // The layout has to be current before bar positions are read, and the chords have to be
    // computed before the cells are, so both calls come ahead of any drawing.
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    CalculeGrilleAccords(partition);
    const Rect zone = miseAJour ? *miseAJour : *bande;
    // The font, size, face and both colours of the port are kept here and put back at the end,
    // since the header and the cells change all of them.
    const int16_t police = qd.thePort->txFont, taille = qd.thePort->txSize;
    const int16_t face = (int16_t)qd.thePort->txFace;
    RGBColor encre, fond;
    GetForeColor(&encre);
    GetBackColor(&fond);
    PenSize(1, 1);
    RGBForeColor(&kNoirGrille);
    RGBBackColor(&kBlancGrille);

    if (avecEntete) {
        Rect entete;
        GetRectEnteteBandeauGrille(doc, &entete);
        // The header's horizontal place comes from the window, but its height follows the band
        // passed in, so the two line up wherever the caller draws.
        entete.top = bande->top;
        entete.bottom = bande->bottom;
        if (entete.right > entete.left && Rencontre(entete, zone)) {
            RGBBackColor(&kFondEnteteGrille);
            EraseRect(&entete);
            _FrameRect(&entete);
            // The picture at the left, centred in the band's height, then
            // the label in its own box.
            Rect image = {(int16_t)((entete.top + entete.bottom - kCoteImageEnteteGrille) / 2),
                          (int16_t)(entete.left + 3), 0, 0};
            image.bottom = (int16_t)(image.top + kCoteImageEnteteGrille);
            image.right = (int16_t)(image.left + kCoteImageEnteteGrille);
            if (Handle pict = GetPicture(kImageEnteteGrille))
                DrawPicture(pict, &image);
            Rect boite = {(int16_t)(entete.top + 1), (int16_t)(image.right + 3), (int16_t)(entete.bottom - 1),
                          (int16_t)(entete.right - 1)};
            if (boite.right > boite.left) {
                RgnHandle clipLibelle = SauveClipRect(&boite);
                TextFont(GetPoliceStandard(0));
                TextSize(9);
                TextFace(kFaceGras);
                const char *libelle = GetChaineApp(kChaineLibelleGrille);
                _MoveTo(boite.left, (int16_t)((entete.top + entete.bottom) / 2 + 3));
                TeloUTFDrawString(libelle ? libelle : "");
                RestaureClip(clipLibelle);
            }
            RGBBackColor(&kBlancGrille);
        }
    }

    const int64_t x0 = (int64_t)bande->left - GetPositionAscenseurH(doc);
    // Both ends are included: the bar that contains `fin` is drawn too. A start before the first
    // bar is raised to 0 in the loop.
    const int32_t premiere = GetMesureAuTemps(partition, debut), derniere = GetMesureAuTemps(partition, fin);
    const int16_t ligne = (*partition)->hauteurBandeauGrille < 16 ? 16 : (*partition)->hauteurBandeauGrille;
    const Boolean diagrammes = (*partition)->diagrammesGrille != 0;
    // Clips are nested: each cell's is restored before the next cell, and the band's after the
    // loop. A return added inside the loop would leave the port clipped and the saved regions
    // unreleased.
    RgnHandle clipAvant = SauveClipRect(bande);
    for (int32_t b = premiere < 0 ? 0 : premiere; b <= derniere && b < (*partition)->nbMesures; b++) {
        int64_t g, d;
        BordsMesure(doc, x0, b, &g, &d);
        Rect boite = {bande->top, BorneBande(g), bande->bottom, BorneBande(d)};
        if (boite.right <= boite.left || !Rencontre(boite, zone))
            continue;
        if (echelle)
            EraseRect(&boite);
        _FrameRect(&boite);
        InsetRect(&boite, 1, 1);
        // Read without Mesure so that drawing does not lengthen the grid. A bar the grid lacks
        // gets its frame and stays empty.
        const MesureGrille *m = GetMesureGrille(partition, (int16_t)b);
        if (!m)
            continue;
        const int16_t n = NbCellules(m);
        for (int16_t c = 0; c < n; c++) {
            Rect cellule;
            RectCellule(boite, n, c, &cellule);
            // The separator lies one pixel left of the cell, in the last column of its neighbour.
            // Cell 0 needs none, as the bar's frame closes it.
            if (c > 0) {
                _MoveTo((int16_t)(cellule.left - 1), cellule.top);
                _LineTo((int16_t)(cellule.left - 1), (int16_t)(cellule.bottom - 1));
            }
            // With the diagrams the cell's chord takes the grid's neck
            // before its fingering is looked up.
            if (diagrammes)
                GetMesureGrille(partition, (int16_t)b)->cellules[c].Nom = (*partition)->mancheGrille;
            // Copied after the neck was written, so `def` carries it into the fingering lookup,
            // and the drawing below relies on no pointer into the grid.
            const DefAccord def = GetMesureGrille(partition, (int16_t)b)->cellules[c];
            RgnHandle clipCellule = SauveClipRect(&cellule);
            char nom[sizeof def.nom + 1];
            CopieNomAccord(nom, sizeof nom, def.nom);
            StyleTexte style = (*partition)->styleGrilles;
            if (style.taille <= 0)
                style.taille = 12;
            // Cells fixed by the user are shown in bold. `style` is a local copy, so the score's
            // own grid style keeps its face.
            if (def.Exotique)
                style.face |= kFaceGras;
            AppliqueStyleTexte(&style);
            // The width depends on the port's font, so it is measured only once the style is
            // applied.
            const int16_t largeur = StringWidth(nom);
            // The name: centred in the cell, or with the diagrams in a box
            // of its own at the cell's left, on the band's first line.
            const int16_t place = diagrammes ? BoiteDiagrammeGrille(echelle) : (int16_t)(cellule.right - cellule.left);
            // A name 40 wide in a place of 60 starts 10 in. One 80 wide would start at -10, so it
            // is moved to 2 from the left and its end is clipped, which keeps the root readable.
            int16_t x = (int16_t)(cellule.left + (place - largeur) / 2);
            if (x < cellule.left + 2)
                x = (int16_t)(cellule.left + 2);
            // With diagrams the name sits 2 above the end of the first line: 14 below the top for
            // a line of 16. Otherwise it sits 4 above the cell's bottom, since `ligne` is at least
            // 16 and the offset is therefore 3 + 1.
            const int16_t base = diagrammes ? (int16_t)(cellule.top + ligne - 2)
                                            : (int16_t)(cellule.bottom - (ligne - 3 > 0 ? 3 : 0) - 1);
            _MoveTo(x, base);
            DrawString(nom);
            if (diagrammes && def.Majeure >= 0)
                DessineDiagrammeCellule(partition, def, cellule, ligne, echelle);
            RestaureClip(clipCellule);
            // The text style may have set another ink, and the next separator and bar frame must
            // be black.
            RGBForeColor(&kNoirGrille);
        }
    }
    RestaureClip(clipAvant);
    TextFont(police);
    TextSize(taille);
    TextFace(face);
    RGBForeColor(&encre);
    RGBBackColor(&fond);
    return 0;
}

// ----------------------------------------------------------------- clicks

Boolean ClicGrille(SDoc *doc, Point point, Boolean supprime, int16_t clics, Boolean ecoute)
{
    // The cases are tried in order: listening, right button, dialog, then the cell's edges. The
    // result is true only when the grid was changed, so listening, a cancelled dialog or a short
    // drag give false.
    int16_t b = -1, c = -1;
    if (!CelluleGrilleAuPoint(doc, point, &b, &c))
        return false;
    if (ecoute) {
        EcouteCellule(doc, b, c);
        return false;
    }
    if (BoutonDroitAuClic())
        return MenuCelluleGrille(doc, point, b, c);
    if (clics >= 1)
        return DialogueCelluleGrille(doc, b, c);
    Rect cellule;
    if (!GetRectCelluleGrille(doc, b, c, &cellule))
        return false;
    const int16_t aGauche = (int16_t)(point.h - cellule.left), aDroite = (int16_t)(cellule.right - point.h);
    // Only clicks near a side edge go further. In a cell from 100 to 160, a click at 103 is 3 from
    // the left and 57 from the right, so it takes the left edge; a tie goes to the left too.
    if (aGauche > kDistanceBordGrille && aDroite > kDistanceBordGrille)
        return false;
    const Boolean bordGauche = aGauche <= aDroite;
    if (supprime)
        return SupprimeCelluleGrille(doc, b, c);
    // The boundary follows the mouse as a dotted line while the button is
    // held; a drag of more than four pixels moves it.
    Rect bande;
    GetRectBandeauGrille(doc, &bande);
    Point ici = point;
    // -32768 stands for "no line drawn yet". Each stroke inverts the pixels, so the old line is
    // drawn again to erase it before the new one appears, and the last is erased after the loop.
    int16_t trace = -32768;
    PenState plume;
    GetPenState(&plume);
    PenMode(kModeXorTrace);
    while (StillDown()) {
        GetMouse(&ici);
        if (ici.h != trace) {
            if (trace != -32768) {
                _MoveTo(trace, bande.top);
                _LineTo(trace, (int16_t)(bande.bottom - 1));
            }
            trace = ici.h;
            _MoveTo(trace, bande.top);
            _LineTo(trace, (int16_t)(bande.bottom - 1));
        }
    }
    if (trace != -32768) {
        _MoveTo(trace, bande.top);
        _LineTo(trace, (int16_t)(bande.bottom - 1));
    }
    SetPenState(&plume);
    if (ici.h - point.h <= kSeuilTireBordGrille && point.h - ici.h <= kSeuilTireBordGrille)
        return false;
    // The drop: the bar under the mouse and the cell boundary nearest it.
    Point depot = ici;
    // Only the horizontal place of the drop counts. Setting the point to the middle of the band
    // accepts a drag that strayed above or below it.
    depot.v = (int16_t)((bande.top + bande.bottom) / 2);
    int16_t bd = -1, cd = -1;
    if (!CelluleGrilleAuPoint(doc, depot, &bd, &cd))
        return false;
    Rect celluleDepot;
    GetRectCelluleGrille(doc, bd, cd, &celluleDepot);
    // In cell 2, from 100 to 160, a drop at 120 is nearer the left and gives position 2, while one
    // at 140 gives 3. The exact middle goes to the right.
    const int16_t position =
        (int16_t)(depot.h - celluleDepot.left < celluleDepot.right - depot.h ? cd : cd + 1);
    return DeposeBordGrille(doc, b, c, bordGauche, bd, position);
}

// ------------------------------------------------------ dialog and menu

Boolean DialogueCelluleGrille(SDoc *doc, int16_t b, int16_t c)
{
    PartitionHdl partition = PartitionDuDocument(doc);
    MesureGrille *m = Mesure(doc, b);
    if (!m || c < 0 || c >= NbCellules(m))
        return false;
    Rect cellule;
    if (GetRectCelluleGrille(doc, b, c, &cellule) && qd.thePort) {
        _InvertRect(&cellule);
        _InvertRect(&cellule);
    }
    // The dialog works on a copy, so cancelling leaves the cell as it was. RemplaceCellule looks
    // the bar up again, so `m` is not needed once the dialog has run.
    DefAccord copie = m->cellules[c];
    copie.Exotique = 1;
    Tonalite tonalite;
    GetTonalitePartition(partition, b, &tonalite);
    if (DialogueDefAccord(doc, &copie, false, &tonalite, (*partition)->formatNomsAccords) != 1)
        return false;
    // The dialog's exotic box names the text as typed; in the grid the
    // mark says the user fixed the cell.
    copie.Exotique = 1;
    return RemplaceCellule(doc, b, c, copie);
}

void PrepareMenuCelluleGrille(PartitionHdl partition, int16_t b, int16_t c, ChoixCelluleGrille *choix)
{
    if (!choix)
        return;
    choix->nbAccords = 0;
    choix->coche = -1;
    const MesureGrille *cliquee = GetMesureGrille(partition, b);
    if (!cliquee || c < 0 || c >= NbCellules(cliquee))
        return;
    const DefAccord clique = cliquee->cellules[c];
    // Collects the different chords of the whole grid in the order they first appear. Empty cells
    // and "..." are passed over, and once the table is full further chords are ignored.
    for (int16_t k = 0; k < (*partition)->nbMesuresGrille; k++) {
        const MesureGrille *m = GetMesureGrille(partition, k);
        if (!m)
            break;
        for (int16_t i = 0; i < NbCellules(m); i++) {
            const DefAccord &d = m->cellules[i];
            if (!d.nom[0] || !strcmp(d.nom, "..."))
                continue;
            Boolean deja = false;
            // Both the chord and its written name must match, so two spellings of one chord are
            // listed separately, while a fixed and an automatic cell with the same text share one
            // entry.
            for (int16_t j = 0; j < choix->nbAccords && !deja; j++)
                deja = MemeAccord(choix->accords[j], d) && !strcmp(choix->accords[j].nom, d.nom);
            if (deja || choix->nbAccords >= kNbMaxChoixGrille)
                continue;
            const int16_t n = choix->nbAccords++;
            choix->accords[n] = d;
            LibelleChoix(d, clique, choix->libelles[n], sizeof choix->libelles[n]);
            // Stays at -1 when the clicked cell is empty or its chord found no room in the table;
            // the menu then opens with no item checked.
            if (choix->coche < 0 && MemeAccord(d, clique) && !strcmp(d.nom, clique.nom))
                choix->coche = n;
        }
    }
}

Boolean AppliqueMenuCelluleGrille(SDoc *doc, int16_t b, int16_t c, const ChoixCelluleGrille *choix, int16_t item)
{
    MesureGrille *m = Mesure(doc, b);
    if (!m || !choix || c < 0 || c >= NbCellules(m))
        return false;
    if (item == 1)
        return DialogueCelluleGrille(doc, b, c);
    if (item == 2) {
        // A cell that is already automatic returns before an undo unit is made. Otherwise only the
        // fixed mark is cleared here, and ApresChangement refreshes the grid.
        if (!m->cellules[c].Exotique)
            return false;
        PrepareUndo(doc, kPartieGrilles, kUndoCelluleGrille);
        m = GetMesureGrille(PartitionDuDocument(doc), b);
        m->cellules[c].Exotique = 0;
        ApresChangement(doc);
        return true;
    }
    // Item 1 is the dialog, 2 the automatic cell and 3 the separator, so item 4 is accords[0]. The
    // separator gives -1 and is refused.
    const int16_t k = (int16_t)(item - 4);
    if (k < 0 || k >= choix->nbAccords)
        return false;
    DefAccord def = choix->accords[k];
    def.Exotique = 1;
    return RemplaceCellule(doc, b, c, def);
}

Boolean MenuCelluleGrille(SDoc *doc, Point, int16_t b, int16_t c)
{
    PartitionHdl partition = PartitionDuDocument(doc);
    const MesureGrille *m = Mesure(doc, b);
    if (!m || c < 0 || c >= NbCellules(m))
        return false;
    // Static, so its content outlives the call; PrepareMenuCelluleGrille resets the count and the
    // check each time before it is read.
    static ChoixCelluleGrille choix;
    PrepareMenuCelluleGrille(partition, b, c, &choix);
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return false;
    char edite[kTeloIndStringBytes] = "";
    GetIndString(edite, kListeMenuCelluleGrille, 1);
    InsereItemMenuUTF(menu, edite, 999);
    InsereItemMenuUTF(menu, GetChaineApp(kChaineCelluleAutomatique), 999);
    // Acts on the item added last, so it must come right after the automatic entry and before the
    // separator.
    if (!m->cellules[c].Exotique)
        DesactiveDernierItemMenu(menu);
    AppendMenuItemUTF(menu, "-");
    DisableItem(menu, CountMItems(menu));
    for (int16_t k = 0; k < choix.nbAccords; k++)
        InsereItemMenuUTF(menu, choix.libelles[k], 999);
    // The + 4 mirrors the - 4 in AppliqueMenuCelluleGrille. Adding an item above the chords means
    // changing both.
    const int16_t item = PopupMenuSouris(menu, choix.coche >= 0 ? (int16_t)(choix.coche + 4) : (int16_t)0);
    DisposeMenuTemporaire(menu);
    if (item <= 0)
        return false;
    return AppliqueMenuCelluleGrille(doc, b, c, &choix, item);
}

// ---------------------------------------------------------- cell counts


Boolean AjouteCelluleGrille(SDoc *doc, int16_t b, int16_t position)
{
    MesureGrille *m = Mesure(doc, b);
    if (!m)
        return false;
    const int16_t n = m->nbCellules < 1 ? 1 : m->nbCellules;
    // Tested before PrepareUndo, so a full bar raises its alert without leaving an undo unit
    // behind.
    if (n >= kNbMaxCellulesGrille) {
        AlerteStandard(kAlerteGrillePleine);
        return false;
    }
    PrepareUndo(doc, kPartieGrilles, kUndoAjouteCelluleGrille);
    m = GetMesureGrille(PartitionDuDocument(doc), b);
    if (position < 0)
        position = 0;
    if (position > n)
        position = n;
    // The new cell repeats the chord at its left, or the first one at position 0. Adding at
    // position 1 to A B C gives A A B C. The copy is taken by value before the move, which may
    // overwrite its source.
    const DefAccord copie = m->cellules[position > 0 ? position - 1 : 0];
    memmove(&m->cellules[position + 1], &m->cellules[position], (size_t)(n - position) * sizeof(DefAccord));
    m->cellules[position] = copie;
    m->nbCellules = (int8_t)(n + 1);
    ApresChangement(doc);
    return true;
}

Boolean SupprimeCelluleGrille(SDoc *doc, int16_t b, int16_t c)
{
    MesureGrille *m = Mesure(doc, b);
    if (!m)
        return false;
    const int16_t n = m->nbCellules < 1 ? 1 : m->nbCellules;
    // A bar keeps at least one cell, so removing the only one is refused with an alert.
    if (n <= 1) {
        AlerteStandard(kAlerteGrilleUneCellule);
        return false;
    }
    if (c < 0 || c >= n)
        return false;
    PrepareUndo(doc, kPartieGrilles, kUndoSupprimeCelluleGrille);
    m = GetMesureGrille(PartitionDuDocument(doc), b);
    // Removing cell 1 from A B C D moves two records down and leaves A C D D; the last one is then
    // reset, so no stale chord or fixed mark remains past the count.
    memmove(&m->cellules[c], &m->cellules[c + 1], (size_t)(n - 1 - c) * sizeof(DefAccord));
    InitCelluleGrille(&m->cellules[n - 1]);
    m->nbCellules = (int8_t)(n - 1);
    ApresChangement(doc);
    return true;
}

Boolean DeposeBordGrille(SDoc *doc, int16_t mesure, int16_t cellule, Boolean bordGauche, int16_t depot,
                         int16_t position)
{
    // A drop in the same bar adds a cell there. The left edge of a bar's first cell dragged to an
    // earlier bar adds a cell to that bar. Any other drop in another bar removes the dragged cell:
    // an edge of cell 2 of bar 5 dropped in bar 6 deletes that cell from bar 5.
    if (depot == mesure)
        return AjouteCelluleGrille(doc, mesure, position);
    if (bordGauche && cellule == 0 && depot < mesure)
        return AjouteCelluleGrille(doc, depot, position);
    return SupprimeCelluleGrille(doc, mesure, cellule);
}
