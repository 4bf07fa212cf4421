// Layout editing on the print and export preview: handles, title zones and
// page objects mapped from page units to the preview window.
#include "SEDITMEPApercu.h"
#include "ReglagesPartitionDialogue.h"

#include "BreEditionTexte.h"
#include "BreImpression.h"
#include "BreApercu.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreCurseurs.h"
#include "BreMenusPopup.h"
#include "BreSouris.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "MouseKeys.h"
#include "ObjetsPage.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "BreObjetsPage.h"
#include "SIMAGES.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "BreTablature.h"
#include "Memory.h"
#include "BreDocument.h"
#include "Dialogs.h"
#include "PremiereMesurePage.h"
#include "TablaturePortee.h"
#include "TableEvth.h"
#include "TablesMesures.h"
#include "TypesPortees.h"
#include "WindowTracking.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// kTailleGrip and kMinimumObjet are both 8 but in different units: the grip is a square of window
// pixels, the minimum is a width or height in the object's own units. kChaineTitre is the string
// number for the first title zone; the zone index 0 to 2 is added to it, giving 125 to 127.
enum {
    kCurseurMain = 12,
    kCurseurRedimension = 13,
    kCurseurNormal = 21,
    kCurseurPoignee = 24,
    kMenuApercu = 1030,
    kTailleGrip = 8,
    kMinimumObjet = 8,
    kCapaciteTitre = 1024,
    kChaineTitre = 125
};

// Geometry ------------------------------------------------------------------

void InitGeometrieApercu(GeometrieApercu *g, SDoc *doc, const ReglagesPartition *reglages, Point papier,
                         const Rect *rectApercu, float echelleH, float echelleV)
{
    // The settings are kept as a pointer, so they must outlive the geometry; the preview rectangle
    // is copied.
    g->reglages = reglages;
    g->papier = papier;
    g->rectApercu = rectApercu ? *rectApercu : Rect{0, 0, 0, 0};
    // Both scales end up as divisors in VersApercu, so a zero or negative one is replaced by 1.
    g->echelleH = echelleH > 0.0f ? echelleH : 1.0f;
    g->echelleV = echelleV > 0.0f ? echelleV : 1.0f;
    g->formatH = g->formatV = 1.0f;
    // The two format ratios stand or fall together: if the call fails or either ratio is not
    // positive, both go back to 1, so the page is never stretched in one direction only.
    if (!GetEchellesFormatPropre(doc, &g->formatH, &g->formatV) || g->formatH <= 0.0f || g->formatV <= 0.0f)
        g->formatH = g->formatV = 1.0f;
    // Zoom and scroll are read once here. A geometry kept across a zoom or a scroll would map
    // points to the wrong place, so each entry point builds a new one.
    g->zoom = GetZoomApercu();
    if (g->zoom <= 0.0f)
        g->zoom = 1.0f;
    g->defilement = GetDefilementApercu();
}

// Null settings or a scale below 0.1 count as 1. This also keeps VersPage from dividing by zero.
static float EchellePage(const GeometrieApercu *g)
{
    return g->reglages && g->reglages->echelle >= 0.1f ? g->reglages->echelle : 1.0f;
}

// Page unit to window pixel, along one axis. With x 500, page scale and format 1, papier 20,
// echelle 2, origine 10, zoom 1.5 and defilement 30: (500 - 20) / 2 + 10 = 250, then 250 * 1.5 -
// 30 = 345.
static int32_t VersApercu(float x, float echellePage, float format, int16_t papier, float echelle, int16_t origine,
                          float zoom, int16_t defilement)
{
    // The cast cuts to a whole preview pixel before the zoom is applied, so neighbouring page
    // units can share a pixel: 500 and 501 both give 250 in the example above.
    const int32_t preview = (int32_t)((x * echellePage / format - (float)papier) / echelle) + origine;
    return (int32_t)((float)preview * zoom) - defilement;
}

// Takes 32-bit page coordinates because callers add offsets to them first; the result is narrowed
// to the 16 bits of a Point.
Point PageVersApercu(const GeometrieApercu *g, int32_t h, int32_t v)
{
    const float s = EchellePage(g);
    Point p;
    p.h = (int16_t)VersApercu((float)h, s, g->formatH, g->papier.h, g->echelleH, g->rectApercu.left, g->zoom,
                              g->defilement.h);
    p.v = (int16_t)VersApercu((float)v, s, g->formatV, g->papier.v, g->echelleV, g->rectApercu.top, g->zoom,
                              g->defilement.v);
    return p;
}

// Inverse of VersApercu, undoing its steps in reverse order. Pixel 345 gives (30 + 345) / 1.5 - 10
// = 240, then 20 + 2 * 240 = 500. A page value of 501 also comes back as 500, so a round trip is
// exact only to within a pixel.
static int16_t VersPage(int16_t m, float echellePage, float format, int16_t papier, float echelle, int16_t origine,
                        float zoom, int16_t defilement)
{
    const float preview = (float)(defilement + m) / zoom - (float)origine;
    return (int16_t)(((float)papier + echelle * preview) * format / echellePage);
}

Point ApercuVersPage(const GeometrieApercu *g, Point m)
{
    const float s = EchellePage(g);
    Point p;
    p.h = VersPage(m.h, s, g->formatH, g->papier.h, g->echelleH, g->rectApercu.left, g->zoom, g->defilement.h);
    p.v = VersPage(m.v, s, g->formatV, g->papier.v, g->echelleV, g->rectApercu.top, g->zoom, g->defilement.v);
    return p;
}

// Maps the two opposite corners separately, so width and height follow the horizontal and vertical
// scales. Rect is filled in the order top, left, bottom, right, hence v before h.
static Rect RectVersApercu(const GeometrieApercu *g, const Rect &r)
{
    const Point a = PageVersApercu(g, r.left, r.top);
    const Point b = PageVersApercu(g, r.right, r.bottom);
    return Rect{a.v, a.h, b.v, b.h};
}

// Handles -------------------------------------------------------------------

static Boolean DansPoigneePortee(Point pt, Point p)
{
    // The zone starts at the handle's point and runs to the right, centred vertically: for a
    // handle at h 100, v 200 it accepts h 100 to 105 and v 196 to 204, bounds included. These are
    // window pixels, so the zone keeps its size at any zoom.
    return pt.h >= p.h && pt.h <= p.h + 5 && pt.v >= p.v - 4 && pt.v <= p.v + 4;
}

static Boolean DansPoigneeMesure(Point pt, Point p)
{
    // Bar handles hang below the top of the system, so this zone is centred horizontally and runs
    // down: 4 pixels to either side and 0 to 9 below the point.
    return pt.h >= p.h - 4 && pt.h <= p.h + 4 && pt.v >= p.v && pt.v <= p.v + 9;
}

// Gives a pointer into the system's own staff table, not a copy, and null for an index outside it.
// Callers rely on that null to reject a bad index.
static const PorteeSysteme *Entree(const ElementPageMep *systeme, int16_t k)
{
    return k >= 0 && k < GetNbEntreesPortee(systeme) ? &((const PorteeSysteme *)*systeme->portees)[k] : nullptr;
}

// Bit 2 of octetAffichage decides; a staff with no tablature record answers false.
static Boolean TablatureMontreePortee(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    return t && ((*t)->octetAffichage & 2);
}

// One staff or system handle: its code, its page position and its icon.
struct PoigneeApercu {
    // The same record serves the bar handles, which use codes 8 to 10. The codes link the hit
    // tests to the switches of the two drag functions, so a new handle needs its code in both
    // places.
    int16_t code;
    // In page units; PageVersApercu is applied only when the handle is tested or drawn.
    int32_t h, v;
    int16_t icone;
};

// The handles of a staff entry, in the order they are tested.
static int16_t PoigneesEntree(PartitionHdl partition, const ElementPageMep *systeme, int16_t k,
                              const ReglagesPartition *reglages, Boolean premiereDePage, PoigneeApercu *sortie)
{
    // Fills sortie and returns the count, 0 for a bad entry or a missing staff. One entry yields
    // at most nine handles, which fits the callers' arrays of ten; adding more kinds means
    // enlarging those arrays.
    const PorteeSysteme *e = Entree(systeme, k);
    PorteeHdl portee = e ? GetPortee(partition, e->portee) : nullptr;
    if (!portee)
        return 0;
    const int16_t b = systeme->premiereMesure;
    const int32_t x = systeme->rectEcran.left, haut = e->rectEcran.top;
    // Height of a handle: the staff's value in force at the system's first bar, converted to the
    // layout resolution and measured down from the top of the entry.
    auto y = [&](int32_t code) { return haut + EchelleResolution(GetValeurEvth(portee, code, b, b)); };
    int16_t n = 0;
    // On a tablature staff this handle exists only while the tablature is shown; other staff types
    // have it regardless.
    if ((*portee)->type != kPorteeTablature || TablatureMontreePortee(portee))
        sortie[n++] = {1, x, y(kEvthEspacementB), 96};
    // Where handles overlap, the first one in this list takes the click, so the order of these
    // lines decides which one can be grabbed. Code 4 therefore wins over 2, 3 and 5.
    sortie[n++] = {4, x, y(kEvthEspacement), 125};
    if (GetTablaturePortee(portee))
        sortie[n++] = {2, x, y(kEvthTablature), 127};
    sortie[n++] = {3, x, y(kEvthEspacement2), 124};
    sortie[n++] = {5, x, y(kEvthEspacementN), 126};
    // The system offset handle sits on the top edge of the entry and is given only to the first
    // staff entry of the page.
    if (premiereDePage)
        sortie[n++] = {7, x, haut, 85};
    sortie[n++] = {6, x, e->rectEcran.bottom, 85};
    // The indents belong to the system as a whole, so only its first entry carries them, near
    // mid-height: a system from 100 to 300 puts them at 204.
    if (k == 0) {
        const int32_t milieu = (systeme->rectEcran.top + systeme->rectEcran.bottom) / 2 + 4;
        sortie[n++] = {29, x, milieu, 336};
        // The right indent handle is offered only when the settings justify the systems.
        if (reglages && reglages->justifie)
            sortie[n++] = {30, systeme->rectEcran.right, milieu, 336};
    }
    return n;
}

int16_t TestePoigneePorteeApercu(PartitionHdl partition, Point pt, const ElementPageMep *systeme, int16_t entree,
                                 const ReglagesPartition *reglages, Point papier, const Rect *rectApercu,
                                 Boolean premiereDePage, float echelleH, float echelleV)
{
    // Answers the code of the first handle under the point, or 0. The caller tells through
    // premiereDePage whether this is the page's first staff entry; the same rule must be used as
    // when drawing, or a handle could be seen but not grabbed.
    if (!partition || !systeme)
        return 0;
    GeometrieApercu g;
    InitGeometrieApercu(&g, DocumentPane((*partition)->document), reglages, papier, rectApercu, echelleH, echelleV);
    PoigneeApercu poignees[10];
    const int16_t n = PoigneesEntree(partition, systeme, entree, reglages, premiereDePage, poignees);
    for (int16_t i = 0; i < n; i++)
        if (DansPoigneePortee(pt, PageVersApercu(&g, poignees[i].h, poignees[i].v)))
            return poignees[i].code;
    return 0;
}

// The three bar handles of bar b of a system, in the order they are tested.
static void PoigneesMesure(PartitionHdl partition, const ElementPageMep *systeme, int16_t b, PoigneeApercu *sortie)
{
    // Page x of score position 0, which lets bar positions be added directly. With the system's
    // left at 50 and its first bar at position 1200, x0 is -1150, and a bar at 1500 lands at 350.
    const int32_t x0 = systeme->rectEcran.left - GetPositionMesure(partition, systeme->premiereMesure);
    const int32_t y = systeme->rectEcran.top;
    // The bar ends where the next one starts, so the position of bar b + 1 is read even for the
    // last bar of the system.
    const int32_t fin = x0 + GetPositionMesure(partition, b + 1);
    // Tested first to last: if the layout field is 0, handles 9 and 8 fall on the same point and 9
    // is the one found.
    sortie[0] = {10, x0 + GetPositionMesure(partition, b) + GetDebutNotesMesure(partition, b), y, 87};
    sortie[1] = {9, fin - GetChampLayoutMesure(partition, b), y, 87};
    sortie[2] = {8, fin, y, 86};
}

int16_t TestePoigneeMesureApercu(PartitionHdl partition, Point pt, const ElementPageMep *systeme,
                                 const ReglagesPartition *reglages, Point papier, const Rect *rectApercu,
                                 int16_t *mesure, float echelleH, float echelleV)
{
    if (!partition || !systeme)
        return 0;
    GeometrieApercu g;
    InitGeometrieApercu(&g, DocumentPane((*partition)->document), reglages, papier, rectApercu, echelleH, echelleV);
    // finMesure is one past the system's last bar.
    for (int16_t b = systeme->premiereMesure; b < systeme->finMesure; b++) {
        PoigneeApercu p[3];
        PoigneesMesure(partition, systeme, b, p);
        for (const PoigneeApercu &q : p)
            if (DansPoigneeMesure(pt, PageVersApercu(&g, q.h, q.v))) {
                // The bar index is written only on a hit; on a miss the caller's variable is left
                // as it was. Callers that only need to know about a hit pass null.
                if (mesure)
                    *mesure = b;
                return q.code;
            }
    }
    return 0;
}

void DessinePoigneesApercu(SDoc *doc, int16_t page, const ReglagesPartition *reglages, Point papier,
                           const Rect *rectApercu, float echelleH, float echelleV)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || page < 1 || page > GetNbPages(partition))
        return;
    // Pages are numbered from 1 in this interface and from 0 in the layout table.
    PageMiseEnPage *p = GetPageMiseEnPage(partition, (int16_t)(page - 1));
    if (GetNbElementsPage(p) == 0)
        return;
    GeometrieApercu g;
    InitGeometrieApercu(&g, doc, reglages, papier, rectApercu, echelleH, echelleV);
    // The pending update flags are cleared while the handles are placed and put back after the
    // loops. Any new exit between the two points must restore them too, or the waiting updates are
    // forgotten.
    const uint16_t attente = (*partition)->miseAJourEnAttente;
    (*partition)->miseAJourEnAttente = 0;
    Boolean premiere = true;
    for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
        const ElementPageMep *systeme = GetElementPage(p, k);
        if (systeme->genre != kElementSysteme)
            continue;
        for (int16_t e = 0; e < GetNbEntreesPortee(systeme); e++) {
            PoigneeApercu poignees[10];
            const int16_t n = PoigneesEntree(partition, systeme, e, reglages, premiere, poignees);
            // Cleared after the first staff entry of the first system, so a single system offset
            // handle appears on the page.
            premiere = false;
            for (int16_t i = 0; i < n; i++) {
                const Point q = PageVersApercu(&g, poignees[i].h, poignees[i].v);
                // Icons 29 and 30 are shifted 4 pixels left to straddle the system's edge; the
                // other staff icons start at it.
                const int16_t dx = poignees[i].code >= 29 ? 4 : 0;
                // Raised by 4 pixels so that the icon begins at the top of the zone
                // DansPoigneePortee accepts.
                DessineIcone32(poignees[i].icone, (int16_t)(q.h - dx), (int16_t)(q.v - 4));
            }
        }
        for (int16_t b = systeme->premiereMesure; b < systeme->finMesure; b++) {
            PoigneeApercu m[3];
            PoigneesMesure(partition, systeme, b, m);
            for (const PoigneeApercu &q : m) {
                const Point r = PageVersApercu(&g, q.h, q.v);
                DessineIcone32(q.icone, (int16_t)(r.h - 4), r.v);
            }
        }
    }
    (*partition)->miseAJourEnAttente = attente;
}

// Zones and page objects ---------------------------------------------------------

static void CadreGris(const Rect *r)
{
    PenPat(&qd.gray);
    _FrameRect(r);
    PenNormal();
}

void CadreZoneApercu(SDoc *doc, const ReglagesPartition *reglages, Rect *rect, Point papier, const Rect *rectApercu,
                     float echelleH, float echelleV)
{
    // An empty rectangle is left untouched and so stays empty. Any other is rewritten in place
    // from page units to window pixels: the caller then uses it for hit tests and must not pass it
    // in a second time.
    if (!rect || EmptyRect(rect))
        return;
    GeometrieApercu g;
    InitGeometrieApercu(&g, doc, reglages, papier, rectApercu, echelleH, echelleV);
    *rect = RectVersApercu(&g, *rect);
    CadreGris(rect);
}

// The page object an item of kind 8 shows (its index is kept in the item's
// part field), null when the index is outside the score's objects.
static ObjetPage *ObjetDeElement(PartitionHdl partition, const ElementPageMep *e)
{
    if (!partition || e->partie < 0 || e->partie >= GetNbObjetsPage(partition))
        return nullptr;
    // Points into the score's object table, so it should be fetched again after anything that may
    // change that table.
    return &((ObjetPage *)*(*partition)->objetsPage)[e->partie];
}

void CadreObjetsPageApercu(SDoc *doc, int16_t page, const ReglagesPartition *reglages, Point papier,
                           const Rect *rectApercu, float echelleH, float echelleV)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || page < 1 || page > GetNbPages(partition))
        return;
    PageMiseEnPage *p = GetPageMiseEnPage(partition, (int16_t)(page - 1));
    for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
        ElementPageMep *e = GetElementPage(p, k);
        if (e->genre != kElementObjetPage)
            continue;
        // Works on a copy, because CadreZoneApercu overwrites its rectangle and the layout item
        // must stay in page units.
        Rect r = e->rectEcran;
        CadreZoneApercu(doc, reglages, &r, papier, rectApercu, echelleH, echelleV);
    }
}

void RedimensionneObjetPageApercu(ObjetPage *objet, const Rect *rectObjet, const Rect *contour)
{
    const int32_t largeur = rectObjet->right - rectObjet->left;
    // A preview rectangle with no width gives no ratio: the object stays.
    if (!objet || largeur <= 0)
        return;
    // Object units per window pixel, taken from the widths and used for the heights as well. An
    // object 300 wide shown 150 wide gives 2, so pulling the right edge 10 pixels adds 20.
    const float r = (float)(objet->rect.right - objet->rect.left) / (float)largeur;
    objet->rect.right = (int16_t)(objet->rect.right + (int32_t)((float)(contour->right - rectObjet->right) * r));
    objet->rect.bottom =
        (int16_t)(objet->rect.bottom + (int32_t)((float)(contour->bottom - rectObjet->bottom) * r));
    // Also covers a corner dragged past the opposite edge, where right would fall below left: with
    // left at 100 the right edge is never less than 108.
    if (objet->rect.right < objet->rect.left + kMinimumObjet)
        objet->rect.right = (int16_t)(objet->rect.left + kMinimumObjet);
    if (objet->rect.bottom < objet->rect.top + kMinimumObjet)
        objet->rect.bottom = (int16_t)(objet->rect.top + kMinimumObjet);
}

void DeplaceObjetPageApercu(ObjetPage *objet, const Rect *rectObjet, int16_t dh, int16_t dv)
{
    const int32_t largeur = rectObjet->right - rectObjet->left;
    if (!objet || largeur <= 0)
        return;
    // Same ratio as for resizing: with 2 units per pixel, a drag of 10 pixels moves the object by
    // 20.
    const float r = (float)(objet->rect.right - objet->rect.left) / (float)largeur;
    // The casts drop the fraction, so at a ratio of 0.5 a drag of one pixel moves nothing.
    int16_t h = (int16_t)((float)dh * r), v = (int16_t)((float)dv * r);
    // Objects placed from the right or the bottom count their offsets the
    // other way.
    if (objet->ancrage & 2)
        h = (int16_t)-h;
    if (objet->ancrage & 1)
        v = (int16_t)-v;
    // Both opposite edges get the same shift, which keeps the object's size.
    objet->rect.left = (int16_t)(objet->rect.left + h);
    objet->rect.right = (int16_t)(objet->rect.right + h);
    objet->rect.top = (int16_t)(objet->rect.top + v);
    objet->rect.bottom = (int16_t)(objet->rect.bottom + v);
}

// The value is 1 / 2.54, the inches in a centimetre: multiplied by a resolution in pixels per inch
// it gives pixels per centimetre.
static const double kCmParPouce = 0.39370078740157477;

void DecaleTitreApercu(const ReglagesPartition *reglages, TexteTitre *titre, int16_t dh, int16_t dv)
{
    if (!titre)
        return;
    // Same fallback as EchellePage, here in double.
    const double echelle = reglages && reglages->echelle >= 0.1f ? reglages->echelle : 1.0;
    const double zoom = GetZoomApercu() > 0.0f ? GetZoomApercu() : 1.0;
    // Window pixels to hundredths of a centimetre. At 72 pixels per inch with scale and zoom 1, a
    // drag of 72 pixels gives 100 * 72 / (72 * 0.3937) = 254, that is 2.54 cm.
    const double h = echelle * 100.0 * dh / ((double)GetResolutionApercuH() * zoom * kCmParPouce);
    const double v = echelle * 100.0 * dv / ((double)GetResolutionApercuV() * zoom * kCmParPouce);
    // A title holds two pairs of offsets, horizontal then vertical: indexes 2 and 3 serve the
    // export settings, 0 and 1 everything else, null settings included. Moving a title for export
    // thus leaves its printed place alone.
    const int k = reglages && reglages->genre == kReglagesExport ? 2 : 0;
    // The fraction is cut after the sum, not before: 80 plus 3.53 gives 83.
    titre->decalages[k] = (int16_t)((double)titre->decalages[k] + h);
    titre->decalages[k + 1] = (int16_t)((double)titre->decalages[k + 1] + v);
}

// Drags -------------------------------------------------------------------------

// Follows the mouse until release, drawing and erasing the feedback in
// inverting mode; the release point.
template <typename Dessin> static Point SuitSouris(Point depart, Dessin dessine)
{
    // In this pen mode drawing the same shape twice restores the pixels. The callback must
    // therefore draw exactly the same thing for the same point and must not change the pen, or
    // traces stay on the screen.
    PenSize(2, 2);
    PenMode(kTeloPatXor);
    Point m = depart;
    dessine(m);
    while (BoutonEncoreEnfonce()) {
        Point n;
        GetMouse(&n);
        // Redrawing at an unchanged point would only make the feedback flicker.
        if (n.h == m.h && n.v == m.v)
            continue;
        dessine(m);
        m = n;
        dessine(m);
    }
    // Erases the last shape. This is also the callback's last call, made with the point that is
    // returned, so anything the callback stores matches that point.
    dessine(m);
    PenNormal();
    return m;
}

static int32_t DragRect(const Rect *r, Point pt, const Rect *limite)
{
    RgnHandle rgn = NewRgn();
    // Without a region there is no drag; the answer is the one given for a release outside, which
    // callers take as no move.
    if (!rgn)
        return kDragGrayRgnOutside;
    RectRgn(rgn, r);
    // The same rectangle limits the outline and the mouse: leaving it cancels the move. The result
    // packs the vertical shift in the high word and the horizontal one in the low word.
    const int32_t d = DragGrayRgn(rgn, pt, limite, limite, 0, nullptr);
    DisposeRgn(rgn);
    return d;
}

void DeplaceZoneTitreApercu(const ReglagesPartition *reglages, TexteTitre *titre, const Rect *zone,
                            const Rect *limite)
{
    SetCurseur(kCurseurMain);
    Point pt;
    GetMouse(&pt);
    const int32_t d = DragRect(zone, pt, limite);
    // Each half is cast to 16 bits to recover its sign: 0x0005FFFE means 2 pixels left and 5 down.
    if (d != kDragGrayRgnOutside)
        DecaleTitreApercu(reglages, titre, (int16_t)(d & 0xFFFF), (int16_t)(d >> 16));
    SetCurseur(kCurseurNormal);
}

// A staff or system handle dragged: the value written at release.
static void TraquePoigneePortee(PartitionHdl partition, const GeometrieApercu *g, const ElementPageMep *systeme,
                                int16_t k, int16_t code, Point pt)
{
    const PorteeSysteme *e = Entree(systeme, k);
    PorteeHdl portee = e ? GetPortee(partition, e->portee) : nullptr;
    if (!portee)
        return;
    // The modifier keys are read before the mouse is followed, so what counts is their state at
    // the start of the drag. Shift widens the change to all staves, Command narrows it to this
    // system's bars. The indents, codes 29 and 30, force both.
    const Boolean toutes = IsShiftKeyDown() || code >= 29;
    const Boolean systemeSeul = IsCommandKeyDown() || code >= 29;
    // Without Command the value goes to the bars of the whole score, first to last.
    int16_t premiere = 0, derniere = (int16_t)((*partition)->nbMesures - 1);
    if (systemeSeul) {
        premiere = systeme->premiereMesure;
        derniere = (int16_t)(systeme->finMesure - 1);
    }
    const Rect &a = g->rectApercu;
    const Point fin = SuitSouris(pt, [&](Point m) {
        // Indents move sideways and get a vertical guide; the other handles move up and down and
        // get a horizontal one.
        if (code >= 29) {
            _MoveTo(m.h, a.top);
            _LineTo(m.h, a.bottom);
        } else {
            _MoveTo(a.left, m.v);
            // The pen is 2 pixels wide and hangs to the right of the line, so the line stops 2
            // pixels early to stay inside the preview.
            _LineTo((int16_t)(a.right - 2), m.v);
        }
    });
    const Point p = ApercuVersPage(g, fin);
    const int16_t b = systeme->premiereMesure;
    // System offset and indents are read from the system's first staff, whichever staff was
    // grabbed. Entry 0 exists since entry k was found.
    PorteeHdl tete = GetPortee(partition, Entree(systeme, 0)->portee);
    // Distance from the top of the entry to the release point, brought back from the layout
    // resolution to the units the staff values are stored in.
    const int32_t d = EchelleResolutionInverse(p.v - e->rectEcran.top);
    int32_t cle = 0, valeur = 0;
    switch (code) {
    case 1: cle = kEvthEspacementB; valeur = d - GetValeurEvth(portee, cle, b, b); break;
    case 2: cle = kEvthTablature; valeur = d - GetValeurEvth(portee, cle, b, b); break;
    case 3: cle = kEvthEspacement2; valeur = d - GetValeurEvth(portee, cle, b, b); break;
    case 4: cle = kEvthEspacement; valeur = d - GetValeurEvth(portee, cle, b, b); break;
    case 5: cle = kEvthEspacementN; valeur = d - GetValeurEvth(portee, cle, b, b); break;
    case 6: cle = kEvthHauteur; valeur = d - GetValeurEvth(portee, cle, b, b); break;
    // This handle rests on the top of the entry, so d is the distance dragged and is added to the
    // current offset.
    case 7: cle = kEvthDecalageSysteme; valeur = d + GetValeurEvth(tete, cle, b, (int16_t)(systeme->finMesure - 1)); break;
    case 29:
        cle = kEvthMargeGauche;
        // Measured from the left edge of the entry, where the current indent has already taken
        // effect, so it is added: dragging right widens the indent.
        valeur = EchelleResolutionInverse(p.h - e->rectEcran.left) + GetValeurEvth(tete, cle, b, b);
        break;
    case 30:
        cle = kEvthMargeDroite;
        // Mirrored from the right edge: a release to the left of it gives a positive distance and
        // widens the right indent.
        valeur = GetValeurEvth(tete, cle, b, (int16_t)(systeme->finMesure - 1)) +
                 EchelleResolutionInverse(e->rectEcran.right - p.h);
        break;
    // A code with no case here writes nothing and requests no layout.
    default: return;
    }
    if (code == 2 && !GetTablaturePortee(portee))
        return;
    if (!toutes) {
        // The value is written bar by bar, each as a range of one bar.
        for (int16_t m = premiere; m <= derniere; m++)
            SetValeurEvth(portee, cle, m, m, valeur);
        AjusteHauteurMinimalePortee(portee);
    } else {
        for (int16_t s = 0; s < (*partition)->nbPortees; s++)
            for (int16_t m = premiere; m <= derniere; m++)
                SetValeurEvth((*partition)->portees[s], cle, m, m, valeur);
    }
    // The layout is only flagged as due here; it is not redone in this function.
    MarqueMiseAJourPartition(partition, kMajLayout);
}

static void TraquePoigneeMesure(PartitionHdl partition, const GeometrieApercu *g, const ElementPageMep *systeme,
                                int16_t code, int16_t b, Point pt)
{
    const Rect &a = g->rectApercu;
    const Point fin = SuitSouris(pt, [&](Point m) {
        _MoveTo(m.h, a.top);
        _LineTo(m.h, a.bottom);
    });
    const Point p = ApercuVersPage(g, fin);
    // Turns the release point into a score position, undoing the x0 shift of PoigneesMesure: with
    // the system's left at 50 and its first bar at 1200, page x 350 gives 1500.
    const int32_t x = p.h - systeme->rectEcran.left + GetPositionMesure(partition, systeme->premiereMesure);
    switch (code) {
    // Space between the start of the bar and the release point, which is where the notes are to
    // begin.
    case 10: SetOptionsMesure(partition, b, x - GetPositionMesure(partition, b)); break;
    // Counted back from the bar's end, so dragging left makes it larger.
    case 9: SetLongueurMesureResolution(partition, b, GetPositionMesure(partition, b + 1) - x); break;
    case 8: {
        const int32_t largeur = TicksToLargeur(partition, GetDureeMesure(partition, b));
        // Guards the division below; a bar whose duration has no width keeps its spacing.
        if (largeur > 0) {
            // Spacing in thousandths of the width the bar's duration takes by itself. With the bar
            // at 1500, notes 40 further on, release at 1940 and a width of 320: (1940 - 1500 - 40)
            // * 1000 / 320 = 1250, a quarter wider than normal.
            const int32_t pourMille =
                (x - GetPositionMesure(partition, b) - GetDebutNotesMesure(partition, b)) * 1000 / largeur;
            EltMesure *m = (EltMesure *)*(*partition)->tablesMesures[0];
            if (m && b < (*partition)->nbTablesMesures)
                m[b].espacement = (int16_t)pourMille;
            FinChangementPartition(partition, 1);
        }
        break;
    }
    default: break;
    }
}

static Boolean TraqueObjetPage(SDoc *doc, PartitionHdl partition, const GeometrieApercu *g, ElementPageMep *e,
                               Point pt)
{
    // Returns false when the click misses the object, so that the caller goes on to the next item.
    const Rect r = RectVersApercu(g, e->rectEcran);
    if (!_PtInRect(pt, &r))
        return false;
    // A repeated click opens the dialogue on this object instead of dragging; its own answer is
    // passed on as the result.
    if (GetNbClics() > 0)
        return DialogueObjetsPage(doc, e->partie, false);
    ObjetPage *objet = ObjetDeElement(partition, e);
    // The click was on the item even though it has no object behind it, so it counts as handled.
    if (!objet)
        return true;
    const Rect grip = {(int16_t)(r.bottom - kTailleGrip), (int16_t)(r.right - kTailleGrip), r.bottom, r.right};
    if (_PtInRect(pt, &grip)) {
        // Distance from the mouse to the corner, kept through the drag so the corner does not jump
        // to the pointer: with the right edge at 200 and the click at 195, moving to 210 puts the
        // edge at 215.
        const int16_t dh = (int16_t)(r.right - pt.h), dv = (int16_t)(r.bottom - pt.v);
        Rect contour = r;
        SuitSouris(pt, [&](Point m) {
            contour = {r.top, r.left, (int16_t)(m.v + dv), (int16_t)(m.h + dh)};
            _FrameRect(&contour);
        });
        // The object is looked up again after the drag instead of reusing the earlier pointer.
        // contour holds the frame at the release point, from the callback's last call.
        RedimensionneObjetPageApercu(ObjetDeElement(partition, e), &r, &contour);
    } else {
        SetCurseur(kCurseurMain);
        const int32_t d = DragRect(&r, pt, &g->rectApercu);
        // A release outside the preview leaves the object where it was.
        if (d != kDragGrayRgnOutside)
            DeplaceObjetPageApercu(ObjetDeElement(partition, e), &r, (int16_t)(d & 0xFFFF), (int16_t)(d >> 16));
    }
    SetCurseur(kCurseurNormal);
    return true;
}

Boolean TraquePoigneeApercu(SDoc *doc, Point pt, int16_t page, const ReglagesPartition *reglages, Point papier,
                            const Rect *rectApercu, float echelleH, float echelleV, int32_t, uint8_t edition)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || page < 1 || page > GetNbPages(partition))
        return false;
    GeometrieApercu g;
    InitGeometrieApercu(&g, doc, reglages, papier, rectApercu, echelleH, echelleV);
    PageMiseEnPage *p = GetPageMiseEnPage(partition, (int16_t)(page - 1));
    Boolean premiere = true;
    for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
        ElementPageMep *e = GetElementPage(p, k);
        // Without edition the staff and bar handles are inert, while page objects still answer the
        // click.
        if (e->genre == kElementSysteme && edition) {
            for (int16_t i = 0; i < GetNbEntreesPortee(e); i++) {
                // Staff handles are tried before bar handles, so they win where the two overlap
                // near the top of a system.
                const int16_t code = TestePoigneePorteeApercu(partition, pt, e, i, reglages, papier, rectApercu,
                                                              premiere, echelleH, echelleV);
                premiere = false;
                if (code) {
                    TraquePoigneePortee(partition, &g, e, i, code, pt);
                    return true;
                }
            }
            const uint16_t attente = (*partition)->miseAJourEnAttente;
            (*partition)->miseAJourEnAttente = 0;
            GetTabEltMesureVue(partition);
            int16_t mesure = 0;
            const int16_t code =
                TestePoigneeMesureApercu(partition, pt, e, reglages, papier, rectApercu, &mesure, echelleH, echelleV);
            (*partition)->miseAJourEnAttente = attente;
            // The flags are already back in place when the drag starts. Restoring them after it
            // would overwrite any update the drag itself had requested.
            if (code) {
                TraquePoigneeMesure(partition, &g, e, code, mesure, pt);
                return true;
            }
        } else if (e->genre == kElementObjetPage && TraqueObjetPage(doc, partition, &g, e, pt)) {
            return true;
        }
    }
    return false;
}

// The preview callback ------------------------------------------------------------

static void PlaceTitresParDefaut(TexteTitre titres[3])
{
    // Hundredths of a centimetre, the unit DecaleTitreApercu adds: 80 is 0.8 cm. Only the pair at
    // indexes 0 and 1 is reset; the export pair, the texts and the styles keep their values.
    static const int16_t kDecalages[3][2] = {{0, 80}, {0, 180}, {0, 180}};
    static const uint8_t kJustifications[3] = {1, 255, 0};
    for (int i = 0; i < 3; i++) {
        titres[i].decalages[0] = kDecalages[i][0];
        titres[i].decalages[1] = kDecalages[i][1];
        titres[i].justification = kJustifications[i];
    }
}

static void MenuApercu(SDoc *doc, PartitionHdl partition, ReglagesPartition *reglages)
{
    Boolean agi = false;
    switch (PopupMenuRessource(kMenuApercu, 0)) {
    case 1: agi = DialogueReglagesPartition(doc, reglages, 0, 1); break;
    case 2: {
        // Dropping the event tables removes the layout adjustments stored on every staff. The
        // pointer is cleared right after the release so that nothing reads the freed table.
        for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
            PorteeHdl portee = (*partition)->portees[s];
            DisposeHandleMem((*portee)->tableEvth);
            (*portee)->tableEvth = nullptr;
        }
        PlaceTitresParDefaut(doc->natif.titres);
        agi = true;
        break;
    }
    case 3: agi = DialogueObjetsPage(doc, -1, false); break;
    default: break;
    }
    // The document is marked as changed only if a dialogue reported a change or the reset ran; a
    // dismissed menu leaves it alone.
    if (agi)
        MarqueDocumentModifie(doc, 1);
}

Boolean ClicApercuMiseEnPage(SDoc *doc, ReglagesPartition *reglages, int32_t mode, int16_t page,
                             const Rect *rectApercu, const PageSetup *infos, Point papier, uint8_t edition,
                             float echelleH, float echelleV)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !infos || !rectApercu)
        return false;
    (*partition)->resolutionMiseEnPage = infos->resolutionH;
    // The score is put into page layout at the resolution of the page setup before anything is
    // measured, and the staff geometry is recomputed last because it depends on these settings.
    // Only the clip and the port are put back at the end.
    SetZoomPartition(partition, 72.0f);
    SetModeAffichage(partition, kVueMiseEnPage);
    SetResolution(infos->resolutionH);
    RecalculeGeometriePortees(partition);
    GrafPtr port;
    GetPort(&port);
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    // Keeps handles and frames from spilling outside the preview; the earlier clip was saved just
    // before.
    ClipRect(rectApercu);
    // A negative mode leaves the handles undrawn, 0 draws them and follows the cursor, and a
    // positive one also treats the mouse as a click.
    if (mode >= 0 && edition)
        DessinePoigneesApercu(doc, page, reglages, papier, rectApercu, echelleH, echelleV);
    Point souris;
    GetMouse(&souris);
    GeometrieApercu g;
    InitGeometrieApercu(&g, doc, reglages, papier, rectApercu, echelleH, echelleV);
    Boolean fait = false;
    if (page >= 1 && page <= GetNbPages(partition)) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, (int16_t)(page - 1));
        Boolean premiere = true;
        // Stops at the first item under the mouse, which sets the cursor. Items after it are not
        // framed by this loop.
        for (int16_t k = 0; k < GetNbElementsPage(p) && !fait; k++) {
            ElementPageMep *e = GetElementPage(p, k);
            if (e->genre == kElementSysteme && edition) {
                int16_t code = 0;
                // The same order as in TraquePoigneeApercu, so the cursor announces the handle a
                // click would take.
                for (int16_t i = 0; i < GetNbEntreesPortee(e) && !code; i++) {
                    code = TestePoigneePorteeApercu(partition, souris, e, i, reglages, papier, rectApercu,
                                                    premiere, echelleH, echelleV);
                    premiere = false;
                }
                if (!code)
                    code = TestePoigneeMesureApercu(partition, souris, e, reglages, papier, rectApercu, nullptr,
                                                    echelleH, echelleV);
                if (code) {
                    SetCurseur(kCurseurPoignee);
                    fait = true;
                }
            } else if (e->genre >= kElementTitre && e->genre <= kElementRemarques) {
                Rect r = e->rectEcran;
                CadreZoneApercu(doc, reglages, &r, papier, rectApercu, echelleH, echelleV);
                // CadreZoneApercu has just turned r into window pixels, which makes it comparable
                // with the mouse.
                if (_PtInRect(souris, &r)) {
                    SetCurseur(kCurseurMain);
                    fait = true;
                }
            } else if (e->genre == kElementObjetPage) {
                Rect r = e->rectEcran;
                CadreZoneApercu(doc, reglages, &r, papier, rectApercu, echelleH, echelleV);
                if (_PtInRect(souris, &r)) {
                    const Rect grip = {(int16_t)(r.bottom - kTailleGrip), (int16_t)(r.right - kTailleGrip),
                                       r.bottom, r.right};
                    // The grip is the same 8 pixel corner as in TraqueObjetPage; the two must stay
                    // equal for the resize cursor to be truthful.
                    SetCurseur(_PtInRect(souris, &grip) ? kCurseurRedimension : kCurseurMain);
                    fait = true;
                }
            }
        }
    }
    // Zones start out empty and stay so for titles that are not laid out, off page 1 or when the
    // settings hide titles. The click test below skips empty zones.
    Rect zones[3] = {};
    if (page == 1 && reglages && reglages->titres)
        for (int i = 0; i < 3; i++)
            if (GetRectElementPage(partition, 1, (uint32_t)(kElementTitre + i), &zones[i]))
                CadreZoneApercu(doc, reglages, &zones[i], papier, rectApercu, echelleH, echelleV);
    CadreObjetsPageApercu(doc, page, reglages, papier, rectApercu, echelleH, echelleV);
    if (mode > 0) {
        // The mouse is read again, since drawing took place after the first reading.
        GetMouse(&souris);
        // Handles and page objects come before the title zones, so an object lying over a title
        // receives the click.
        if (TraquePoigneeApercu(doc, souris, page, reglages, papier, rectApercu, echelleH, echelleV, 0, edition)) {
            fait = true;
        } else {
            int zone = -1;
            for (int i = 0; i < 3 && zone < 0; i++)
                if (!EmptyRect(&zones[i]) && _PtInRect(souris, &zones[i]))
                    zone = i;
            if (zone >= 0) {
                // The copy goes into the document only once changed.
                TexteTitre t = doc->natif.titres[zone];
                Boolean change = false;
                // A single click drags the zone, a repeated one opens the text editor. Both work
                // on the copy t.
                if (GetNbClics() == 0) {
                    DeplaceZoneTitreApercu(reglages, &t, &zones[zone], rectApercu);
                    change = true;
                } else {
                    change = EditeTexteDialogue(GetChaineApp((int16_t)(kChaineTitre + zone)), t.texte, &t.style, &t.justification, &t.rotation, kCapaciteTitre, true, false, false, false, false, nullptr, true, 0, "fff4f6");
                }
                if (change) {
                    // Written back whole, so a cancelled edit leaves text, style, justification
                    // and rotation as they were.
                    doc->natif.titres[zone] = t;
                    MarqueDocumentModifie(doc, 1);
                }
                fait = true;
            } else if (IsShiftKeyDown() || BoutonDroit()) {
                // Reached only when no handle, object or title took the click.
                MenuApercu(doc, partition, reglages);
                fait = true;
            }
        }
    }
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    _SetPort(port);
    // True when the mouse was over something that set the cursor or when the click was used, so in
    // hover mode too.
    return fait;
}
