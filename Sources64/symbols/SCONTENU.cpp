// Content area, staff placement and drawing of a score pane.
#include "BreLiaisonCoule.h"
#include "SCONTENU.h"
#include "BreBandeauGrille.h"
#include "BreBandeauDocument.h"
#include "BreInterpretation.h"
#include "BreItems.h"
#include "BreNumerosMesures.h"
#include "BreCurseurs.h"
#include "CourbesParamEdition.h"
#include "DessinGroupes.h"
#include "SDESSIN.h"
#include "Preferences.h"
#include "SCLEGRAF.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "GroupesPortees.h"
#include "BreGroupesLies.h"
#include "BreTablature.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "MouseKeys.h"
#include "TeloAntiAlaisDraw.h"
#include "PlacementPortee.h"
#include "Portees.h"
#include "BrePanes.h"
#include "CompatAccessors.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "SDESSIN.h"
#include "BrePalettes.h"
#include "BreStyles.h"
#include "ExtendedTE.h"
#include "QuickDraw.h"
#include "WindowProc.h"
#include "SIMAGES.h"
#include "Dialogs.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "SVUEPAGESuivi.h"
#include "BrePlayKit.h"
#include "Shapes.h"
#include "TablesMesures.h"
#include "TempsElements.h"

// Kind drawn without colours or overlays.
enum { kPorteeSansCouleurs = 11 };
// Colour of staves that show a parameter curve or note lengths.
enum { kCouleurAffichageSpecial = 247 };

static const RGBColor kNoir = {0, 0, 0};

// Clamping at 32000 instead of the 16-bit limit of 32767 leaves 767 units of headroom, so that
// small offsets added to a clamped value still fit. A top of 40000 becomes 32000, and the 16 added
// by GetRectBoutonsPortee gives 32016.
static int16_t BorneDessin16(int32_t v) { return (int16_t)(v < -32000 ? -32000 : (v > 32000 ? 32000 : v)); }

// The same preference gives the folded row height in HauteurFenetreAffichee. The control cell of a
// folded staff is therefore square, 24 by 24 or 12 by 12, as long as both places use the same two
// values.
int16_t GetLargeurRegle(void) { return Prefs.IsIconeZoomPortee ? 24 : 12; }

// Reads bornes, so the answer is that of the staff's last placement. A null staff leaves an empty
// rectangle. A staff placed at top 100 with no height, its left at 24, first gives a cell from 100
// to 100, which is then widened to 100..116 down and 0..16 across.
void GetRectBoutonsPortee(SDoc *, PorteeHdl portee, int16_t, Rect *rect)
{
    if (!rect)
        return;
    *rect = Rect{0, 0, 0, 0};
    if (!portee)
        return;
    const Rect bornes = (*portee)->bornes;
    *rect = Rect{bornes.top, BorneDessin16(bornes.left - GetLargeurRegle()), bornes.bottom, bornes.left};
    if (rect->bottom <= rect->top || rect->right <= rect->left) {
        rect->bottom = BorneDessin16(rect->top + 16);
        rect->right = BorneDessin16(rect->left + 16);
    }
}

int32_t GetValeurAscenseurV(SDoc *doc) { return doc && doc->ascenseurV ? GetControl32BitValue(doc->ascenseurV) : 0; }

// The pane in 16-bit drawing coordinates, each side clamped on its own. doc must not be null: the
// callers here have already reached a score through it.
static Rect RectPane(SDoc *doc)
{
    LongRect c = doc->rectContenu;
    Rect r;
    r.top = BorneDessin16(c.top);
    r.left = BorneDessin16(c.left);
    r.bottom = BorneDessin16(c.bottom);
    r.right = BorneDessin16(c.right);
    return r;
}

// Stores the placement twice: clamped in bornes for drawing, and unclamped in rectPortee. With bas
// at 40000, bornes.bottom is 32000 and rectPortee still ends at 40000. Here LongRect is filled as
// left, right, top, bottom, an order unlike Rect's top, left, bottom, right, so the two
// initialisers can't be exchanged.
void SetRectFenetrePortee(PorteeHdl portee, int32_t haut, int32_t gauche, int32_t bas, int32_t droite)
{
    if (!portee)
        return;
    Portee *p = *portee;
    p->bornes.top = BorneDessin16(haut);
    p->bornes.left = BorneDessin16(gauche);
    p->bornes.bottom = BorneDessin16(bas);
    p->bornes.right = BorneDessin16(droite);
    p->rectPortee = LongRect{gauche, droite, haut, bas};
}

int32_t GetHauteurBandeaux(SDoc *doc)
{
    // The bar band, then the chord grid band (two further bands have no
    // height yet).
    return GetHauteurBandeauMesures(doc) + GetHauteurBandeauGrille(doc);
}

// The limit is 32767 here, not the 32000 of BorneDessin16, so a very large area can differ
// slightly from what RectPane gives. rect must not be null.
void GetRectContenuFenetreRect(SDoc *doc, int16_t flags, Rect *rect)
{
    LongRect c;
    GetRectContenuFenetre(doc, flags, &c);
    rect->top = (int16_t)(c.top < -32767 ? -32767 : (c.top > 32767 ? 32767 : c.top));
    rect->left = (int16_t)(c.left < -32767 ? -32767 : (c.left > 32767 ? 32767 : c.left));
    rect->bottom = (int16_t)(c.bottom < -32767 ? -32767 : (c.bottom > 32767 ? 32767 : c.bottom));
    rect->right = (int16_t)(c.right < -32767 ? -32767 : (c.right > 32767 ? 32767 : c.right));
}

// Returns the clip that was in force before. The caller owes it to RestaureClip once its drawing
// is done, as DessineLienElementSouris does.
RgnHandle ClipContenuFenetre(SDoc *doc, int16_t flags)
{
    Rect r;
    GetRectContenuFenetreRect(doc, flags, &r);
    return SauveClipRect(&r);
}

RgnHandle ClipZoneContenu(SDoc *doc) { return ClipContenuFenetre(doc, 0); }

void MetAJourFenetreDocument(SDoc *doc, int16_t flags)
{
    if (!doc)
        return;
    // The whole content is drawn again: the played-note highlight goes
    // with the old picture. The play marker is taken off and put back by
    // the redraw itself.
    OublieNotesJouees(doc);
    Rect r;
    // kContenuResetSurlignage is taken out of the flags, so the area is computed from the
    // remaining ones only.
    GetRectContenuFenetreRect(doc, (int16_t)(flags & ~kContenuResetSurlignage), &r);
    // A redraw asks for no new layout: the changes that move things on
    // the page mark the score or the window's layout stale themselves.
    InvalideRectDocument(doc, &r);
}

// Only lowers the flag: nothing is laid out, drawn or invalidated here, so a caller that wants the
// change on screen must also ask for a redraw.
void InvalideMiseEnPageFenetre(SDoc *doc)
{
    if (doc)
        doc->miseEnPageValide = 0;
}

// Scrolls one step for each requested axis on which the point lies outside the content area shrunk
// by 5 pixels. With content from 0 to 500 across, a point at 4 scrolls by +pas and one at 495 by
// -pas, while 5 to 494 does nothing. The result says that a scroll was requested, not that the
// document moved.
Boolean AutoDefilementFenetre(SDoc *doc, Point point, Boolean horizontal, Boolean vertical)
{
    if (!doc)
        return false;
    Rect zone;
    GetRectContenuFenetreRect(doc, 0, &zone);
    InsetRect(&zone, 5, 5);
    // The clip is opened to the whole port while scrolling, because a caller in the middle of a
    // drag may have narrowed it. It is put back before returning.
    GrafPtr port = GetPortDocument(doc);
    RgnHandle clip = nullptr;
    if (port)
        clip = SauveClipRect(&port->portRect);
    const int32_t pas = FenetreEnModePage(doc) ? 16 : 20160;
    Boolean defile = false;
    if (horizontal) {
        if (point.h < zone.left) {
            DefileDocumentH(doc, pas);
            defile = true;
        } else if (point.h >= zone.right) {
            DefileDocumentH(doc, -pas);
            defile = true;
        }
    }
    if (vertical) {
        if (point.v < zone.top) {
            DefileDocumentV(doc, 16);
            defile = true;
        } else if (point.v >= zone.bottom) {
            DefileDocumentV(doc, -16);
            defile = true;
        }
    }
    if (clip)
        RestaureClip(clip);
    return defile;
}

// The height a staff takes in the normal view: a folded staff keeps only
// its top row, one control button tall, so that its fold button stays
// there to open it again.
int32_t HauteurFenetreAffichee(PorteeHdl portee)
{
    if (!portee)
        return 0;
    if ((*portee)->etatPliage != 0)
        return Prefs.IsIconeZoomPortee ? 24 : 12;
    // The cast reads the stored height as an unsigned 16-bit number, so that a height above 32767
    // can't turn negative and pull the following staves upwards.
    return (uint16_t)(*portee)->hauteurFenetre;
}

Boolean EstPorteeRepliee(PorteeHdl portee)
{
    return portee && (*portee)->etatPliage != 0 && !GetMarqueBandePortee(portee);
}

// Walks down the score with a running y. A visible staff only moves y on and keeps its rectangle,
// while a hidden one gets a rectangle without height at the current y. With y at 100, a visible
// staff of 60 followed by a hidden one puts the hidden one at 160..160.
void PlaceRectsPorteesCachees(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    const Rect pane = RectPane(doc);
    // From the pane's top, as the drawing places the staves.
    int32_t y = pane.top + GetHauteurBandeaux(doc) - GetValeurAscenseurV(doc);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if ((*portee)->visible)
            y += HauteurFenetreAffichee(portee);
        else
            SetRectFenetrePortee(portee, y, pane.left + GetLargeurRegle(), y, pane.right);
    }
}

// Places the staves as DessineContenuPaneDansPort does, but without drawing. The two loops apply
// the same rules for hidden staves, staves out of the pane and shared bands, so a change to one
// must be made in the other, or clicks and drawing would disagree. The score's zoom is set to 1
// and stays so; the resolution is put back at the end.
void CalculeRectsPortees(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    SetFacteurZoomPartition(partition, 1.0f);
    const int16_t resolution = GetResolution();
    SetResolutionPartition(partition);
    const Rect pane = RectPane(doc);
    const int32_t bande = GetHauteurBandeaux(doc);
    int32_t y = pane.top + bande - GetValeurAscenseurV(doc);
    const int32_t L = pane.left + GetLargeurRegle(), R = pane.right;
    PorteeHdl porteur = nullptr;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!(*portee)->visible) {
            SetRectFenetrePortee(portee, y, L, y, R);
            continue;
        }
        // While porteur is set, the staves that follow lie in its band: they take its geometry and
        // leave y alone, so the band's height is counted once, at its last member.
        if (porteur) {
            CopieGeometriePortee(porteur, portee);
            // The band ends with the member not linked to the next.
            if (!GetMarqueBandePortee(portee)) {
                y += (uint16_t)(*porteur)->hauteurFenetre;
                porteur = nullptr;
            }
            continue;
        }
        const int32_t h = HauteurFenetreAffichee(portee);
        // A staff out of the pane gets no height, but y still moves on so that those below keep
        // their place. With the pane at 0..600 and bands of 20, a staff of 60 at y = -50 ends at
        // 10 and is skipped, while one of 70 ends at exactly 20 and is placed.
        if (y + h < pane.top + bande || y >= pane.bottom) {
            SetRectFenetrePortee(portee, y, L, y, R);
            // When GetSuiteBandePortee is not zero, y stays where it is and the next staff is
            // tried at the same height, since they share the band.
            if (!GetSuiteBandePortee(portee))
                y += h;
            continue;
        }
        SetRectFenetrePortee(portee, y, L, y + h, R);
        if (GetMarqueBandePortee(portee))
            porteur = portee;
        else
            y += h;
    }
    SetResolution(resolution);
}

Boolean CopieOffscreenFenetre(SDoc *, const Rect *) { return false; }

void LibereOffscreenFenetre(SDoc *) {}

// The origin matters only to the background picture, which must move with the scrolled content.
// Without a document or a picture number, the rectangle is filled with the plain background
// colour.
void EffaceFondFenetre(SDoc *doc, int16_t origineH, int16_t origineV, const Rect *rect)
{
    if (!rect)
        return;
    const PreferencesGenerales *prefs = &Prefs;
    if (doc && prefs->idPictFondDocument != 0)
        DessineFondDocument(doc, origineH, origineV, rect);
    else
        EffaceRectCouleur(rect, prefs->CouleurFondRGB.red, prefs->CouleurFondRGB.green, prefs->CouleurFondRGB.blue);
}

// The common tail of the redraw entry points.
static void Redessine(SDoc *doc, const Rect *rect)
{
    if (!doc || !rect || EmptyRect(rect))
        return;
    SynchroniseAscenseursPanes(doc);
    // The mouse-information overlay is taken off before the drawing and
    // brought back by tracking the mouse again after it. Taking it off
    // redraws its rectangle through here: that inner redraw leaves the
    // overlay to the outer one.
    static Boolean sRetraitInfoSouris = false;
    const Boolean infoSouris = !sRetraitInfoSouris && EstInfoSourisAffichee();
    if (infoSouris) {
        sRetraitInfoSouris = true;
        RefreshInfoSouris(doc);
        sRetraitInfoSouris = false;
    }
    // The xor frame would be drawn over by the redraw and then erase ink.
    if (GetPossesseurCadreFocus() == doc)
        EffaceCadreFocus();
    // The play marker is inverted: taken off before the drawing and put
    // back over it, so that no part of it stays behind.
    const int32_t marqueur = doc == GetDocumentJoue() ? GetDernierTempsCurseur() : -1;
    // marqueur is -1 for a document that isn't playing. The value is read once, before the
    // drawing, so that taking the marker off and putting it back go together and at the same time
    // position: inverting only once would leave a stray mark.
    if (marqueur >= 0)
        EffaceCurseurLectureDansRect(doc, nullptr);
    // Without a port nothing is drawn, yet the steps below still run, as they bring back what was
    // taken off above.
    GrafPtr port = GetPortDocument(doc);
    if (port)
        DessineContenuPaneDansPort(doc, port, rect);
    if (infoSouris)
        SuitSourisDocuments(0);
    if (marqueur >= 0)
        InverseCurseurLectureA(doc, marqueur, 0, nullptr);
}

void RedessineRect(SDoc *doc, const Rect *rect) { Redessine(doc, rect); }

void RedessineRectCache(SDoc *doc, const Rect *rect) { Redessine(doc, rect); }

// Draws at once, where MetAJourFenetreDocument only invalidates. The staff geometry is recomputed
// before the drawing that relies on it, and the caller's port is put back before
// CarboniseValideUpdate.
void RedessineFenetre(SDoc *doc, int16_t flags)
{
    if (!doc)
        return;
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    RecalculeGeometriePortees(doc->partitionCourante);
    doc->redessinComplet = 1;
    OublieNotesJouees(doc);
    Rect r;
    GetRectContenuFenetreRect(doc, flags, &r);
    if (!EmptyRect(&r))
        Redessine(doc, &r);
    _SetPort(avant);
    CarboniseValideUpdate();
}

// Content drawing ------------------------------------------------------------

// The colours the content drawing may change for one staff's drawing: its
// two colour records and the colour its lines and symbols are drawn in.
struct CouleursSauvees {
    // Only records 0 and 1 are kept. Record 2, the staff's background fill, is read but never
    // changed by the content drawing; code that starts to change it must save it here too.
    CouleurChoix c[2];
    CouleurOptionnelle portee;
};

// Goes in a pair with RestaureCouleurs. The content drawing writes its temporary colours into the
// staff itself, so every way out of a staff's turn after this call must restore them, or they
// would stay in the score.
static CouleursSauvees SauveCouleurs(PorteeHdl portee)
{
    return {{(*portee)->couleurs[0], (*portee)->couleurs[1]}, (*portee)->couleurPortee};
}

static void RestaureCouleurs(PorteeHdl portee, const CouleursSauvees &s)
{
    (*portee)->couleurs[0] = s.c[0];
    (*portee)->couleurs[1] = s.c[1];
    (*portee)->couleurPortee = s.portee;
}

// Colour numbers name entries of the standard colour table, whatever the
// table of the port being drawn into.
static void SetCouleurIndex(CouleurChoix *c, int16_t index)
{
    RGBColor rgb;
    CvtIndexEnRGB(index, &rgb);
    c->utilise = 1;
    c->couleur = rgb;
}

// A staff showing a parameter curve or its notes' played lengths and
// velocities is drawn in grey under them, so that they stand out.
static Boolean AffichageSpecial(PorteeHdl portee)
{
    return (*portee)->codeCourbeAffichee != 0 || (*portee)->affichageInterpretation != 0;
}

// Overwrites the staff's own records, so SauveCouleurs must come first. couleurPortee takes its
// colour from record 1, which has to be set before it.
static void AppliqueAffichageSpecial(PorteeHdl portee)
{
    SetCouleurIndex(&(*portee)->couleurs[0], kCouleurAffichageSpecial);
    SetCouleurIndex(&(*portee)->couleurs[1], kCouleurAffichageSpecial);
    (*portee)->couleurPortee.utilisee = 1;
    (*portee)->couleurPortee.couleur = (*portee)->couleurs[1].couleur;
}

// The deferred staff of a band, and whether it is left for the band's end.
static Boolean ReporteDansBande(PorteeHdl s, PorteeHdl differee)
{
    if (!differee || (*differee)->type != kPorteeTablature)
        return false;
    TablaturePorteeHdl td = GetTablaturePortee(differee);
    if (!td || ((*td)->options & 2))
        return false;
    TablaturePorteeHdl ts = GetTablaturePortee(s);
    // The test above has already left when the deferred staff has bit 2 set, so the comparison is
    // true only if s has it. Options 2 give true; options 1 give false and s is drawn at once. A
    // staff without a tablature gives true.
    return !ts || (((*ts)->options & 2) != ((*td)->options & 2));
}

// A tablature in the band of a staff that has none needs its own empty staff drawn first, under
// its contents. In the other cases, including a carrier drawn again at the band's end, the
// contents go over what the band already shows.
static void DessinePorteeDeBande(PorteeHdl s, PorteeHdl porteur, const Rect *r, uint32_t debut, uint32_t fin)
{
    if (GetTablaturePortee(s) && !GetTablaturePortee(porteur))
        DessinePorteeVide(s, r, debut, fin, 0, 1, 0, 1, 0);
    DessinePorteeMiseEnPage(s, r, debut, fin, 0, 1, 0, 1);
}

void InvalideLongRectDialogue(DialogPtr dialogue, const LongRect *rect)
{
    if (!dialogue || !rect)
        return;
    Rect r;
    LongRectToRect(rect, &r);
    InvalideRectDialogue(dialogue, &r);
}

// The dialog's port is made current first, because ValidRgn, GetClip and SetClip act on the
// current port. The old clip is copied into a region of its own, freed here; region stays the
// caller's.
void RedessineDialogueRegion(DialogPtr dialogue, RgnHandle region)
{
    if (!dialogue || !region)
        return;
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(dialogue));
    ValidRgn(region);
    RgnHandle clip = NewRgn();
    GetClip(clip);
    SetClip(region);
    UpdtDialog(dialogue, region);
    SetClip(clip);
    DisposeRgn(clip);
    _SetPort(ancien);
}

void RedessineDialogueRect(DialogPtr dialogue, const Rect *rect)
{
    if (!dialogue || !rect)
        return;
    RgnHandle region = NewRgn();
    RectRgn(region, rect);
    RedessineDialogueRegion(dialogue, region);
    DisposeRgn(region);
}

// The staff's shown parameter curve over it, in its band.
static void DessineCourbeAffichee(SDoc *doc, PorteeHdl portee, uint32_t debut, uint32_t fin)
{
    if ((*portee)->codeCourbeAffichee == 0)
        return;
    const LongRect rect = (*portee)->rectPortee;
    DessineCourbePortee(doc, portee, &rect, 0, debut, fin);
}

// The staff's interpretation strip over it.
static void DessineInterpretationAffichee(SDoc *doc, PorteeHdl portee, uint32_t debut)
{
    Rect bande;
    if (GetRectInterpretationPortee(doc, portee, &bande))
        DessineInterpretationPortee(doc, portee, &bande, 0, debut);
}

// Works from bornes, so the staff must already have been placed in the current pass; otherwise the
// test would use its former position.
static Boolean CaseRegleDansRect(SDoc *doc, PorteeHdl portee, const Rect *r)
{
    Rect cellule, commun;
    GetRectBoutonsPortee(doc, portee, 0, &cellule);
    return SectRect(&cellule, r, &commun);
}

// Page mode goes to its own drawing. The normal view is painted from back to front: background,
// bands, staves from top to bottom, deferred liaisons, groups, then the selection. The same pass
// writes each staff's window rectangle, which GetRectBoutonsPortee and others read later. Port,
// clip and resolution are put back, and the pen colour is left black.
void DessineContenuPaneDansPort(SDoc *doc, GrafPtr port, const Rect *r)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !port || !r)
        return;
    // Emptied before either view is drawn, so that liaisons left from an earlier drawing can't
    // appear in this one. Those of the normal view are drawn after the staff loop.
    VideLiaisonsDifferees();
    if (EstModePage(partition)) {
        DessineVuePageDansPort(doc, port, r);
        return;
    }
    // Must come before the conversions below, which read times and positions from the layout and
    // measure tables refreshed here.
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    RGBForeColor(&kNoir);
    SetAntialiasingTexte(1);
    const int16_t resolution = GetResolution();
    SetResolutionPartition(partition);
    const Rect pane = RectPane(doc);
    const int32_t ascV = GetValeurAscenseurV(doc);
    const int16_t regle = GetLargeurRegle();

    // The origin moves against the scrolling: a pane at 0 scrolled by 300 gives -300, so a
    // background picture follows the content.
    EffaceFondFenetre(doc, BorneDessin16(pane.left - GetPositionAscenseurH(doc)), BorneDessin16(pane.top - ascV), r);

    // Two readings of the horizontal scroll are used. h serves as the time at which the drawing
    // starts, while GetPositionAscenseurH is a distance, added to the pane's right edge to find
    // the last time shown. They can't be exchanged.
    const int32_t h = GetValeurAscenseurH(doc);
    const uint32_t fin = GetTempsPosition(partition, pane.right + GetPositionAscenseurH(doc));
    // b adds up the height the bands take, the first part being what DessineNumerosMesures
    // returns. It has to agree with GetHauteurBandeaux, which CalculeRectsPortees uses for the
    // same purpose.
    int32_t b = 0;
    if (GetHauteurBandeauMesures(doc)) {
        Rect bande;
        GetRectBandeauMesures(doc, &bande, false);
        b = DessineNumerosMesures(doc, &bande, 1, (uint32_t)h, fin, r, 0, 1);
    }
    if (const int16_t g = GetHauteurBandeauGrille(doc)) {
        Rect grille;
        GetRectBandeauGrille(doc, &grille);
        DessineGrille(doc, &grille, true, (uint32_t)h, fin, r, false);
        b += g;
    }
    // The staves are clipped below the bands, since a scrolled staff may start above them. With
    // the pane at 0 and b at 20, a staff spanning -30..30 shows only its rows from 20 to 30.
    Rect zone = pane, clip;
    zone.top = BorneDessin16(zone.top + b);
    SectRect(&zone, r, &clip);
    RgnHandle clipAvant = SauveClipRect(&clip);
    // The ruler's edge lies one pixel left of the staves: with the pane at 0 and a ruler of 24 it
    // is at 23 and the staves begin at 24. It is left out when the document has an offscreen, like
    // the control buttons further down.
    if (!doc->offscreenDocument) {
        _MoveTo((int16_t)(pane.left + regle - 1), pane.top);
        _LineTo((int16_t)(pane.left + regle - 1), pane.bottom);
    }

    int32_t y = pane.top + b - ascV;
    const int32_t L = pane.left + regle;
    const uint16_t cycle = GetCycleCouleursPartition(partition);
    PorteeHdl porteur = nullptr, differee = nullptr;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!(*portee)->visible) {
            SetRectFenetrePortee(portee, y, L, y, pane.right);
            continue;
        }
        const CouleursSauvees couleurs = SauveCouleurs(portee);
        const Boolean sansCouleurs = (*portee)->type == kPorteeSansCouleurs;
        if (!porteur) {
            const int32_t hp = HauteurFenetreAffichee(portee);
            if (y + hp < pane.top + b || y >= pane.bottom) {
                SetRectFenetrePortee(portee, y, L, y, pane.right);
                if (!GetSuiteBandePortee(portee))
                    y += hp;
                RestaureCouleurs(portee, couleurs);
                continue;
            }
            SetRectFenetrePortee(portee, y, L, y + hp, pane.right);
            CalculeLiaisonBarresGroupe(portee);
            const int32_t marque = GetMarqueBandePortee(portee);
            // The grey of a special display wins over the colour cycle, which here reaches only a
            // staff that opens a shared band, always at position 0. Staves of type
            // kPorteeSansCouleurs keep their records as they are.
            if (!sansCouleurs) {
                if (AffichageSpecial(portee))
                    AppliqueAffichageSpecial(portee);
                else if (cycle && marque)
                    SetCouleurIndex(&(*portee)->couleurs[1], GetValeurCycleHuit(partition, 0));
            }
            // The fill must come after the placement, which sets bornes, and before the lines and
            // notes. Only the staff that opens a band is filled: a fill from a later member would
            // cover what is already drawn there.
            if ((*portee)->couleurs[2].utilise && !sansCouleurs) {
                const RGBColor &fond = (*portee)->couleurs[2].couleur;
                EffaceRectCouleur(&(*portee)->bornes, fond.red, fond.green, fond.blue);
            }
            if (EstPorteeRepliee(portee)) {
                // Folded: no lines, notes, strip or curves, only its row.
                y += hp;
            } else if (marque) {
                // With marker 2 and a following member, only the empty staff is drawn now. Its
                // contents wait in differee until the band's end, so that they go over those of
                // the other members.
                if (marque == 2 && GetSuiteBandePortee(portee))
                    DessinePorteeVide(portee, r, (uint32_t)h, fin, 0, 1, 0, 1, 0);
                else
                    DessinePorteeAvecClip(portee, r, (uint32_t)h, fin, 0, 1, 0, 1, 0);
                if (marque == 2)
                    differee = portee;
                porteur = portee;
            } else {
                // The notes go over their interpretation strip.
                DessineInterpretationAffichee(doc, portee, (uint32_t)h);
                DessinePorteeAvecClip(portee, r, (uint32_t)h, fin, 0, 1, 0, 1, 0);
                DessineCourbeAffichee(doc, portee, (uint32_t)h, fin);
                y += hp;
            }
            // The grey is the staff's own drawing's, not its control cell's.
            (*portee)->couleurPortee = couleurs.portee;
            if (!doc->offscreenDocument && CaseRegleDansRect(doc, portee, r)) {
                // The staff drawing leaves its own pen behind.
                PenNormal();
                DessineBoutonsPortee(doc, portee, 0, 0);
                DessineMarquesPortee(portee, 0);
            }
        } else {
            // rectPortee is rebuilt from the copied bornes, so that both describe the carrier's
            // band. y doesn't move until the band ends.
            CopieGeometriePortee(porteur, portee);
            (*portee)->rectPortee = LongRect{(*portee)->bornes.left, (*portee)->bornes.right,
                                             (*portee)->bornes.top, (*portee)->bornes.bottom};
            // The colour follows the distance from the carrier in the score: with the carrier at
            // index 3, the member at index 5 takes position 2 of the cycle.
            if (cycle && !sansCouleurs)
                SetCouleurIndex(&(*portee)->couleurs[1],
                                GetValeurCycleHuit(partition, (*portee)->index - (*porteur)->index));
            if (GetMarqueBandePortee(portee) == 2 && !differee)
                differee = portee;
            else if (!ReporteDansBande(portee, differee))
                DessinePorteeDeBande(portee, porteur, r, (uint32_t)h, fin);
            // The band ends with the member not linked to the next.
            if (!GetMarqueBandePortee(portee)) {
                if (differee) {
                    // The deferred staff's own turn is over and its colours were restored then, so
                    // its cycle colour has to be set again here and undone afterwards. It applies
                    // only when bit 1 of cycle is set and bit 2 is not: 1 qualifies, 2 and 3
                    // don't.
                    const CouleurChoix seconde = (*differee)->couleurs[1];
                    if ((cycle & 1) && !(cycle & 2) && (*differee)->type != kPorteeSansCouleurs)
                        SetCouleurIndex(&(*differee)->couleurs[1],
                                        GetValeurCycleHuit(partition, (*differee)->index - (*porteur)->index));
                    DessinePorteeDeBande(differee, porteur, r, (uint32_t)h, fin);
                    if ((*differee)->type != kPorteeSansCouleurs)
                        DessineCourbeAffichee(doc, differee, (uint32_t)h, fin);
                    (*differee)->couleurs[1] = seconde;
                }
                // The band's height is added once for all its members. Both pointers are cleared
                // so that the next staff starts afresh.
                y += (uint16_t)(*porteur)->hauteurFenetre;
                porteur = differee = nullptr;
            }
            if (CaseRegleDansRect(doc, portee, r))
                DessineMarquesPortee(portee, 0);
        }
        RestaureCouleurs(portee, couleurs);
    }
    // Waits for the end of the loop, when every staff of the pass has been placed, but comes
    // before the clip is restored, so that nothing spills over the bands.
    DessineLiaisonsDifferees(partition);
    // The groups are drawn only when the view is scrolled to the very start of the score.
    if (h == 0)
        DessineGroupes(doc, (ElementPageMep *)nullptr);
    RestaureClip(clipAvant);
    // The selection layer comes last and is clipped to the whole redrawn rectangle, no longer to
    // the area below the bands.
    RgnHandle clipR = SauveClipRect(r);
    RedessineCoucheSelection(doc);
    RestaureClip(clipR);
    SetResolution(resolution);
    RGBForeColor(&kNoir);
    _SetPort(avant);
}

void DessineMarqueurFinPage(SDoc *doc, PorteeHdl portee, int16_t mesure, int16_t x)
{
    const PreferencesGenerales *prefs = &Prefs;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !portee || !prefs->IsMarqueurFinPage || mesure < 0 || mesure >= (*partition)->nbMesures)
        return;
    Handle table = GetTabEltMesureVue(partition);
    // The table's own length is tested as well as the measure count, since the two are separate. A
    // table of 10 entries accepts measures 0 to 9.
    if (!table || (int32_t)(GetTailleHandle(table) / (Size)sizeof(EltMesure)) <= mesure)
        return;
    const EltMesure &m = ((const EltMesure *)*table)[mesure];
    if (!m.optionsBarre[2])
        return;
    RGBForeColor(&prefs->CouleurFinPageRGB);
    FMoveTo((float)x, (float)(*portee)->bornes.top);
    // optionsBarre[2] decides whether there is a marker, optionsBarre[3] whether it is 4 wide or
    // 1. The pen and colour are reset afterwards so that later drawing doesn't inherit them.
    FPenSizeResolution(72, m.optionsBarre[3] ? 4.0f : 1.0f, 1.0f);
    FLine(0, (float)(uint16_t)(*portee)->hauteurFenetre);
    RGBForeColor(&kNoir);
    PenNormal();
}

void FlasheIconeFinMesure(SDoc *doc, LongPoint position)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    const int16_t mesure = PositionXVersMesure(partition, position.h);
    // One unit before the next measure's start is still inside this one. The image is hung to the
    // left of that point: if it falls at 200 in the window, the image covers 168..200.
    const int32_t x = DebutMesureX(partition, (int16_t)(mesure + 1)) - 1;
    const int16_t k = GetPorteeAuPointV(partition, position.v);
    PorteeHdl portee = GetPortee(partition, k);
    if (!portee)
        return;
    LongPoint p = {x, (*portee)->rectLayout.top + 1};
    Point w;
    PositionVersPointFenetre(doc, p, &w, nullptr);
    Rect r = {w.v, (int16_t)(w.h - 32), (int16_t)(w.v + 32), w.h};
    DessineImageId(&r, 304, true);
    // The wait holds up the interface while the image shows; the invalidation then has the content
    // drawn over it.
    CarboniseDelay(20);
    InvalideRectDocument(doc, &r);
}

void SignaleRefusInsertion(SDoc *doc, PorteeHdl portee)
{
    enum { kImageRefus = 304, kTailleImageRefus = 32, kDureeRefus = 20, kSousHautPortee = 16 };
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !portee)
        return;
    // A negative selection start is taken as 0 before the cast, as -1 would otherwise become
    // 4294967295, a time far past the end.
    const int32_t debut = (*partition)->selection.left;
    const LongPoint p = {TempsVersPositionX(partition, (uint32_t)(debut > 0 ? debut : 0)),
                         (*portee)->rectLayout.top + kSousHautPortee};
    Point w;
    if (!PositionVersPointFenetre(doc, p, &w, nullptr))
        return;
    Rect r = {w.v, w.h, (int16_t)(w.v + kTailleImageRefus), (int16_t)(w.h + kTailleImageRefus)};
    DessineImageId(&r, kImageRefus, true);
    CarboniseDelay(kDureeRefus);
    InvalideRectDocument(doc, &r);
}

// The point lies half a head width right of the element's left edge and midway down its rectangle:
// left 100, top 40, bottom 60 and a head width of 10 give (105, 50) before the conversion to the
// window. i goes straight to the staff's routine, so it must name an existing element.
Boolean GetPointElementFenetre(SDoc *doc, PorteeHdl portee, int32_t i, Boolean tablature, Point *point)
{
    if (!doc || !portee || !point || !(*portee)->procs.GetRectObjet)
        return false;
    (void)tablature; // the tablature's own position routine comes with its records
    LongRect r = {0, 0, 0, 0};
    (*portee)->procs.GetRectObjet(portee, i, &r);
    LongPoint p = {r.left + (int32_t)((*portee)->largeurTete / 2), (r.top + r.bottom) / 2};
    PositionPorteeVersPointFenetre(doc, portee, p, point, nullptr);
    return true;
}

void DessineLienElementSouris(SDoc *doc, PorteeHdl portee, int32_t i, Boolean tablature)
{
    Point p;
    if (!GetPointElementFenetre(doc, portee, i, tablature, &p))
        return;
    Point souris;
    // GetMouse answers in the current port's coordinates and the line is drawn in that port, so
    // the document's port must be current on entry.
    GetMouse(&souris);
    RgnHandle clip = ClipContenuFenetre(doc, kContenuResetSurlignage);
    ForeColor(32);
    _MoveTo(p.h, p.v);
    _LineTo(souris.h, souris.v);
    RGBForeColor(&kNoir);
    RestaureClip(clip);
}
