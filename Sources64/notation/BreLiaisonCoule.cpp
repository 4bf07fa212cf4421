// Arcs: the field setters of the arc block, the anchor points of a link,
// the drawing of the eight arc styles and of one link between its ends, and
// the queue of links drawn once every staff of the pass is placed.
#include "BreLiaisonCoule.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreLiaison.h"
#include "BreTablature.h"
#include "PorteeStandard.h"
#include "PorteeTablature.h"
#include "BreSelection.h"
#include "CouleursPortee.h"
#include "ColorManager.h"
#include "CourbesLissees.h"
#include "DessinMarquesNotes.h"
#include "EntetesMesures.h"
#include "FiguresNotes.h"
#include "Memory.h"
#include "SCLEGRAF.h"
#include "SPOSITIO.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "Shapes.h"
#include "TempsElements.h"
#include "TypesPortees.h"
#include "SystemServices.h"

#include <math.h>
#include <stdlib.h>
#include <vector>

namespace {


EltPortee *Element(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

// The arc block of element i's record; reported with `numero` when the
// element has none.
LiaisonCoulee *Bloc(PorteeHdl portee, int32_t i, int32_t numero)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a) {
        ErreurFichier("BreLiaisonCoule", numero);
        return nullptr;
    }
    return &a->coulee;
}

// A float kept within 16-bit coordinates; NaN gives 0.
int16_t Coord(double v)
{
    if (!(v == v))
        return 0;
    if (v > 32767.0)
        return 32767;
    if (v < -32768.0)
        return -32768;
    return (int16_t)v;
}


} // namespace

void SetFormeLiaison(PorteeHdl portee, int32_t i, int8_t dx1, int8_t dy1, int16_t position, int16_t hauteur,
                     int8_t dx2, int8_t dy2)
{
    if (LiaisonCoulee *c = Bloc(portee, i, 256)) {
        c->dxDebut = dx1;
        c->dyDebut = dy1;
        c->positionSommet = position;
        c->hauteurSommet = hauteur;
        c->dxFin = dx2;
        c->dyFin = dy2;
    }
}

void SetDecalageDebutLiaison(PorteeHdl portee, int32_t i, int8_t dx, int8_t dy)
{
    if (LiaisonCoulee *c = Bloc(portee, i, 259)) {
        c->dxDebut = dx;
        c->dyDebut = dy;
    }
}

void SetDecalageFinLiaison(PorteeHdl portee, int32_t i, int8_t dx, int8_t dy)
{
    if (LiaisonCoulee *c = Bloc(portee, i, 260)) {
        c->dxFin = dx;
        c->dyFin = dy;
    }
}

void SetCouleurLiaison(PorteeHdl portee, int32_t i, uint16_t couleur)
{
    if (LiaisonCoulee *c = Bloc(portee, i, 257))
        c->couleur = couleur;
}

void SetEpaisseurLiaison(PorteeHdl portee, int32_t i, int8_t epaisseur)
{
    if (LiaisonCoulee *c = Bloc(portee, i, 257))
        c->epaisseur = epaisseur;
}

void SetTraitLiaison(PorteeHdl portee, int32_t i, uint16_t valeur)
{
    if (LiaisonCoulee *c = Bloc(portee, i, 257))
        c->trait = valeur;
}

void SetTypeLiaison(PorteeHdl portee, int32_t i, uint32_t type)
{
    if (AttributsElement *a = GetAttributsElementIndex(portee, i))
        a->coulee.type = type;
}

int32_t GetEpaisseurLiaison(PorteeHdl portee, int32_t i)
{
    const AttributsElement *a = GetAttributsElementIndex(portee, i);
    return a ? a->coulee.epaisseur : 0;
}

int16_t GetHauteurLiaison(PorteeHdl portee, int32_t i)
{
    const LiaisonCoulee *c = Bloc(portee, i, 263);
    return c ? c->hauteurSommet : 0;
}

// ---- Shapes -------------------------------------------------------------

namespace {

void Segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    _MoveTo(Coord(x1), Coord(y1));
    _LineTo(Coord(x2), Coord(y2));
}

// A dashed line: `periode` pixels per dash and gap, half of it inked.
void SegmentTirete(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t periode)
{
    const double dx = x2 - x1, dy = y2 - y1, l = sqrt(dx * dx + dy * dy);
    if (l < 1.0 || periode < 2) {
        Segment(x1, y1, x2, y2);
        return;
    }
    for (double d = 0; d < l; d += periode) {
        const double f = d + periode / 2.0 < l ? d + periode / 2.0 : l;
        Segment(TronqueEntier(x1 + dx * d / l), TronqueEntier(y1 + dy * d / l), TronqueEntier(x1 + dx * f / l), TronqueEntier(y1 + dy * f / l));
    }
}

void PoseCourbe(PointCourbeLissee *p, float x, float y, float e)
{
    *p = PointCourbeLissee{};
    p->x = x;
    p->y = y;
    p->epaisseur = e;
}

} // namespace

void DessineArcLiaison(int32_t style, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t cx, int16_t cy,
                       int16_t epaisseur, float courbure)
{
    if (abs(x1 - x2) > 10000)
        return;
    const float racine = courbure > 0 ? sqrtf(courbure) : 0.0f;
    PointCourbeLissee points[3];
    switch (style) {
    case 0: {
        PoseCourbe(&points[0], x1, y1, (float)epaisseur / 4.0f);
        PoseCourbe(&points[1], cx, cy, epaisseur);
        PoseCourbe(&points[2], x2, y2, (float)epaisseur / 4.0f);
        const float lissage = TeloCanDrawBezier() ? (racine + 1.0f) * 6.0f : 6.0f;
        TraceCourbeLisseePleine(true, points, 3, 0, lissage);
        return;
    }
    case 4:
    case 6:
    case 7: {
        PoseCourbe(&points[0], x1, y1, epaisseur);
        PoseCourbe(&points[1], cx, cy, epaisseur);
        PoseCourbe(&points[2], x2, y2, epaisseur);
        // Dotted, dashed, and the third dash style drawn as a wave.
        const int16_t trace = style == 4 ? kStyleCourbePointillee : style == 6 ? kStyleCourbeTirets : 8;
        TraceCourbeLisseeStyle(trace, true, points, 3, (int16_t)((racine + 1.0f) * 6.0f), 0);
        return;
    }
    default:
        break;
    }
    int16_t p = (int16_t)(epaisseur / 5);
    if (p < 1)
        p = 1;
    PenSize(p, p);
    // The chord's height at the control point's x; a vertical chord has
    // none.
    int32_t yc = y1;
    if (x2 != x1)
        yc = TronqueEntier((float)((float)(cx - x1) * (float)(y2 - y1)) / (float)(x2 - x1) + (float)y1);
    const int32_t h = cy - yc;
    switch (style) {
    case 1:
        if (x1 == x2) {
            const int32_t a = EchelleResolution(4);
            Segment(x1, y1, x1 + a, y1);
            _LineTo(Coord(x1 + a), y2);
            _LineTo(x2, y2);
        } else {
            Segment(x1, y1, x1, y1 + h);
            _LineTo(x2, Coord(y2 + h));
            _LineTo(x2, y2);
        }
        break;
    case 2: {
        const int32_t periode = EchelleResolution(8);
        SegmentTirete(x1, y1, x1, y1 + h, periode);
        SegmentTirete(x1, y1 + h, x2, y2 + h, periode);
        SegmentTirete(x2, y2 + h, x2, y2, periode);
        break;
    }
    case 3: {
        PointCourbeLissee ligne[2];
        PoseCourbe(&ligne[0], x1, y1, epaisseur);
        PoseCourbe(&ligne[1], x2, y2, epaisseur);
        TraceCourbeLisseeStyle(8, false, ligne, 2, (int16_t)EchelleResolution(16), 0);
        break;
    }
    case 5:
        Segment(x1, y1, x2, y2);
        break;
    default:
        break;
    }
}

// ---- Anchors --------------------------------------------------------------

int32_t IsElementDansAccord(PorteeHdl portee, int32_t i)
{
    const EltPortee *e = Element(portee, i);
    if (!e)
        return 0;
    if (e->drapeaux & kDrapeauAccord)
        return 1;
    const EltPortee *p = Element(portee, i - 1);
    return p && (p->drapeaux & kDrapeauAccord) ? 1 : 0;
}

namespace {

bool BornesAccord(PorteeHdl portee, int32_t i, int32_t *premier, int32_t *dernier)
{
    if (!IsElementDansAccord(portee, i))
        return false;
    int32_t p = i;
    while (p > 0 && (Element(portee, p - 1)->drapeaux & kDrapeauAccord))
        p--;
    int32_t d = i;
    while (d + 1 < (*portee)->nbElements && (Element(portee, d)->drapeaux & kDrapeauAccord))
        d++;
    *premier = p;
    *dernier = d;
    return p < d;
}

// The y of element i: from the tablature record's own operations with the
// tablature flag (the caller checked that the record exists), else from
// the staff kind's.
int32_t YElement(PorteeHdl portee, int32_t i, uint8_t fenetre, uint8_t tablature)
{
    EltPortee copie = *Element(portee, i);
    uint8_t affichage = 0;
    const uint32_t t = GetTempsElement(portee, i);
    ProcYNote proc = fenetre ? (*portee)->procs.GetYNote : (*portee)->procs.GetYNoteMiseEnPage;
    if (tablature)
        if (TablaturePorteeHdl tab = GetTablaturePortee(portee))
            if (ProcTablature y = (*tab)->routines[fenetre ? kTabYElement : kTabYLayout])
                proc = (ProcYNote)y;
    return proc ? proc(portee, t, -1, &copie, &affichage) : 0;
}

// The extent of element i on a staff of kind 11, in window units when
// asked; false when the kind gives none.
bool EtendueElement(PorteeHdl portee, int32_t i, uint8_t fenetre, LongRect *r)
{
    auto proc = (*portee)->procs.GetRectObjet;
    if (!proc)
        return false;
    *r = LongRect{0, 0, 0, 0};
    proc(portee, i, r);
    if (fenetre) {
        Rect w = {0, 0, 0, 0};
        RectPartitionVersFenetre(DocumentPane((*(*portee)->partition)->document), r, &w);
        *r = LongRect{w.left, w.right, w.top, w.bottom};
    }
    return true;
}

} // namespace

int32_t GetTempsPiecesElement(PorteeHdl portee, int32_t i, uint32_t *debut, int32_t *premiereDuree,
                              uint32_t *debutDerniere, int32_t *derniereDuree)
{
    const EltPortee *e = Element(portee, i);
    if (!e)
        return 0;
    const uint32_t t = GetTempsElement(portee, i);
    if (debut)
        *debut = t;
    // A last piece as long as the element is the only one: nothing to
    // allocate.
    int32_t n = 0;
    Handle pieces = GetDureeDernierMorceau(portee, i) == (int32_t)e->duree ? nullptr
                                                                            : DecoupeElementEnFigures(portee, i);
    if (pieces)
        n = (int32_t)(GetTailleHandle(pieces) / (Size)sizeof(EltPortee));
    if (n < 2) {
        if (premiereDuree)
            *premiereDuree = (int32_t)e->duree;
        if (debutDerniere)
            *debutDerniere = 0;
        if (derniereDuree)
            *derniereDuree = 0;
        DisposeHandleMem(pieces);
        return 0;
    }
    const EltPortee *p = (const EltPortee *)*pieces;
    uint32_t derniere = t;
    for (int32_t k = 0; k + 1 < n; k++)
        derniere += p[k].duree;
    if (premiereDuree)
        *premiereDuree = (int32_t)p[0].duree;
    if (debutDerniere)
        *debutDerniere = derniere;
    if (derniereDuree)
        *derniereDuree = (int32_t)p[n - 1].duree;
    DisposeHandleMem(pieces);
    return 1;
}

int32_t PositionAncrageLiaison(PorteeHdl portee, int32_t i, uint32_t coin, uint32_t dernierePiece, uint8_t accord,
                               uint8_t tablature, uint8_t fenetre, int32_t *x, int32_t *y)
{
    const EltPortee *e = Element(portee, i);
    if (!e || (tablature && !GetTablaturePortee(portee)))
        return 0;
    PartitionHdl partition = (*portee)->partition;
    // A staff of kind 11 holds objects without heads: the middle of the
    // object's extent, at its left or right edge.
    if ((*portee)->type == kPorteeGraphique) {
        LongRect r;
        if (!EtendueElement(portee, i, fenetre, &r))
            return 0;
        if (y)
            *y = (r.top + r.bottom) / 2;
        if (x)
            *x = dernierePiece ? r.left : r.right;
        return 1;
    }
    if (y) {
        int32_t p, d;
        if (accord && BornesAccord(portee, i, &p, &d)) {
            int32_t v = coin ? 9999999 : -9999999;
            for (int32_t k = p; k <= d; k++) {
                const EltPortee *m = Element(portee, k);
                if (m->duree != e->duree)
                    continue;
                const int32_t yk = YElement(portee, k, fenetre, tablature);
                if (coin ? yk < v : (m->hauteur >= 0 && yk > v))
                    v = yk;
            }
            *y = v;
        } else {
            *y = YElement(portee, i, fenetre, tablature);
        }
    }
    if (x) {
        int32_t g = 0;
        float largeur;
        // A note drawn as tied pieces is anchored on its last piece when
        // asked.
        uint32_t derniere = 0;
        const bool pieces = dernierePiece && e->hauteur >= 0 &&
                            GetTempsPiecesElement(portee, i, nullptr, nullptr, &derniere, nullptr);
        if (fenetre) {
            g = EchelleResolution(1);
            *x = GetPositionTemps(partition, pieces ? derniere : GetTempsElement(portee, i)) +
                 GetDecalageXObjet(partition, portee, i);
            largeur = 0.01f * (*portee)->largeurTeteFenetre * (float)(e->octet5 ? e->octet5 : 100);
        } else {
            g = EchelleTaillePortee(partition, 1);
            largeur = (*portee)->largeurTete;
            if (pieces) {
                *x = TempsVersPositionX(partition, derniere) + GetDecalageXObjet(partition, portee, i);
                if ((e->drapeaux & 0x08) || (e->drapeaux2 & 0x01))
                    *x = TronqueEntier((double)*x - largeur);
            } else {
                *x = GetPositionElementCentree(portee, i);
            }
        }
        if (!coin) {
            const int32_t q = g / 4 > 1 ? g / 4 : 1;
            *x = TronqueEntier((double)*x + largeur - q);
        }
    }
    return 1;
}

int32_t AjusteAncrageHampe(PorteeHdl portee, int32_t i, uint8_t tablature, uint8_t fenetre, int32_t y)
{
    EltPortee *e = Element(portee, i);
    if (!e)
        return y;
    int32_t d = 0;
    int32_t p, der;
    const bool bas = (e->drapeaux & kDrapeauHampeBas) != 0;
    if (IsElementDansAccord(portee, i)) {
        // From the given anchor to the chord's far end on the stem side; a
        // chord on a tablature without its record has no known extent and
        // its stem is measured from the anchor.
        LongRect r;
        if ((*portee)->type == kPorteeGraphique) {
            if (EtendueElement(portee, i, fenetre, &r))
                d = abs((r.top + r.bottom) / 2 - y);
        } else if (tablature && !GetTablaturePortee(portee)) {
            d = 0;
        } else if (BornesAccord(portee, i, &p, &der)) {
            int32_t v = bas ? -9999999 : 9999999;
            for (int32_t k = p; k <= der; k++) {
                const EltPortee *m = Element(portee, k);
                if (m->duree != e->duree)
                    continue;
                const int32_t yk = YElement(portee, k, fenetre, tablature);
                if (bas ? (m->hauteur >= 0 && yk > v) : yk < v)
                    v = yk;
            }
            d = abs(v - y);
        } else {
            d = abs(YElement(portee, i, fenetre, tablature) - y);
        }
    }
    const int32_t hampe = fenetre ? GetLongueurHampeEcran(portee, e, i, 0) : GetLongueurHampe(portee, e, i);
    return bas ? y + d + hampe : y - d - hampe;
}

int32_t CalculePointsLiaison(uint8_t fenetre, PorteeHdl portee, int32_t i, uint8_t tablature, int32_t attributs,
                             LongPoint *debut, LongPoint *controle, LongPoint *fin, uint32_t *style, int16_t genre,
                             PorteeHdl *porteeFin, int32_t *elementFin)
{
    PorteeHdl autre = nullptr;
    const uint32_t numero = attributs >= 0 && attributs < 0xFFFF
                                ? GetNumeroLienDebutAttributs(portee, attributs, &autre, genre)
                                : GetNumeroLienDebut(portee, i, &autre, genre);
    if (!numero || !autre)
        return 0;
    const int32_t j = ChercheFinLien(autre, numero, portee, genre);
    if (porteeFin)
        *porteeFin = autre;
    if (elementFin)
        *elementFin = j;
    if (j < 0)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    auto echelle = [&](int32_t v) { return fenetre ? EchelleResolution(v) : EchelleTaillePortee(partition, v); };
    if (genre == kLienLigature) {
        Ligature l;
        if (!GetLigature(portee, i, &l))
            return 0;
        // The beam line runs from the stem end of the chain's first
        // element to that of its last. Worked out first: a chain across
        // two staves turns the stems of its upper notes down and of its
        // lower ones up, and each link's ends stand on its stems as they
        // are then, on the left of a head for a stem down, on its right for
        // one up, whichever staff is drawn first.
        int32_t fx, fy, lx, ly;
        if (!ExtremitesChaineLiaisons(portee, i, 1, tablature, fenetre, &fx, &fy, &lx, &ly))
            return 0;
        int32_t sx, sy, ex, ey;
        if (!PositionAncrageLiaison(portee, i, Element(portee, i)->drapeaux & kDrapeauHampeBas, 1, 1, tablature,
                                    fenetre, &sx, &sy) ||
            !PositionAncrageLiaison(autre, j, Element(autre, j)->drapeaux & kDrapeauHampeBas, 0, 1, tablature,
                                    fenetre, &ex, &ey))
            return 0;
        debut->h = sx;
        fin->h = ex;
        controle->h = TronqueEntier(sx + (ex - sx) * l.position * 0.01);
        if (lx == fx) {
            debut->v = fy;
            fin->v = ly;
            controle->v = (fy + ly) / 2;
        } else {
            debut->v = fy + MulDivArrondi(ly - fy, debut->h - fx, lx - fx);
            controle->v = fy + MulDivArrondi(ly - fy, controle->h - fx, lx - fx);
            fin->v = fy + MulDivArrondi(ly - fy, fin->h - fx, lx - fx);
        }
        return 1;
    }
    LiaisonCoulee c;
    if (!GetLiaisonCoulee(portee, i, &c))
        return 0;
    const bool tenue = IsLiaisonTenue(portee, i);
    int32_t sx, sy, ex, ey;
    if (!PositionAncrageLiaison(portee, i, 1, tenue, 0, tablature, fenetre, &sx, &sy) ||
        !PositionAncrageLiaison(autre, j, 1, !tenue, 0, tablature, fenetre, &ex, &ey))
        return 0;
    if (style)
        *style = c.styleTrait;
    // In layout units the objects of a staff of kind 11 take no offsets:
    // the arc runs between their anchors, its control point half-way.
    if (!fenetre && (*portee)->type == kPorteeGraphique) {
        *debut = LongPoint{sx, sy};
        *fin = LongPoint{ex, ey};
        *controle = LongPoint{(sx + ex) / 2, (sy + ey) / 2};
        return 1;
    }
    int32_t y1 = sy + echelle(c.dyDebut), y2 = ey + echelle(c.dyFin);
    if (fenetre && tablature && (*portee)->type != kPorteeTablature) {
        // An arc drawn on the tablature lines of a staff of another kind:
        // its end is the end note's first piece, and its vertical offsets
        // follow the tablature record.
        if (!PositionAncrageLiaison(autre, j, 1, 0, 0, tablature, fenetre, &ex, &ey))
            return 0;
        TablaturePorteeHdl ta = GetTablaturePortee(portee), tb = GetTablaturePortee(autre);
        if (!ta || !tb) {
            y1 = sy;
            y2 = ey;
        } else if (!(*ta)->decalageLiaisons) {
            y1 = sy + EchelleResolution(c.dyDebut);
            y2 = ey + EchelleResolution(c.dyFin);
        } else {
            y1 = TronqueEntier(sy + 0.75 * (c.dyDebut < 0 ? -1.0 : 1.0) * (*ta)->distanceResolution);
            y2 = TronqueEntier(ey + 0.75 * (c.dyFin < 0 ? -1.0 : 1.0) * (*tb)->distanceResolution);
        }
    }
    const int32_t x1 = sx + echelle(c.dxDebut), x2 = ex + echelle(c.dxFin);
    debut->h = x1;
    debut->v = y1;
    fin->h = x2;
    fin->v = y2;
    const float interligne = fenetre ? (*portee)->interligneFenetre : (*portee)->interligneLayout;
    const int32_t pas = TronqueEntier(interligne);
    controle->h = x1 + (int32_t)((int64_t)(x2 - x1) * c.positionSommet / 1000);
    controle->v = (y1 + y2) / 2 + (int32_t)((int64_t)pas * c.hauteurSommet / 1000);
    return 1;
}

// ---- One link --------------------------------------------------------------

namespace {

// A bar whose start shows a header: a clef or key change, or, on the
// pages, the start of a system (the arc goes on after the system's header).
Boolean EnteteMesure(PartitionHdl partition, int32_t mesure)
{
    return mesure >= 0 && mesure < (*partition)->nbMesures &&
           (IsEnteteMesure(partition, (int16_t)mesure) || EstDebutSysteme(partition, (int16_t)mesure));
}

// The left edge that arcs are clipped to: past the staff's header column
// in the scrolling view; on the pages a system's header belongs to its
// first bar, and an arc coming from the system before is cut there.
int32_t GaucheLiaisons(PorteeHdl portee)
{
    const LongRect &r = (*portee)->rectPortee;
    PartitionHdl partition = (*portee)->partition;
    if (partition && GetModeAffichage(partition) != kVueNormale)
        return r.left;
    return r.left + (*portee)->LargeurEntete;
}

// The link's colour, else the element's, else the staff's.
void ChoisitCouleur(PorteeHdl portee, const EltPortee *element, uint16_t couleur)
{
    if (!couleur && element)
        couleur = (uint16_t)CouleurIndexElement(element);
    if (couleur)
        AppliqueCouleurIndexPortee(portee, (int16_t)couleur);
    else
        AppliqueCouleurPortee(portee);
}

} // namespace

void DessineLiaisonCoulee(PorteeHdl portee, int32_t xMesure, int32_t i, EltPortee *element, uint8_t tablature,
                          int32_t attributs, uint8_t genre)
{
    if (!portee || !Element(portee, i))
        return;
    PartitionHdl partition = (*portee)->partition;
    RgnHandle clip = NewRgn();
    if (!clip)
        return;
    GetClip(clip);
    Rect boite = (*clip)->rgnBBox;
    // An arc over high stems or under low ones leaves its staff's band:
    // above and below it is clipped to the clip the staff's caller set.
    RgnHandle appelant = GetClipAppelantPortee();
    if (appelant) {
        const Rect a = (*appelant)->rgnBBox;
        boite.top = std::min(boite.top, a.top);
        boite.bottom = std::max(boite.bottom, a.bottom);
        SetClip(appelant);
    }
    const LongRect &r = (*portee)->rectPortee;
    if (r.right > r.left) {
        const int32_t gauche = GaucheLiaisons(portee);
        if (boite.right > r.right)
            boite.right = Coord(r.right);
        if (boite.left < gauche)
            boite.left = Coord(gauche);
    }
    RgnHandle avant = SauveClipRect(&boite);
    LongPoint d, c, f;
    uint32_t style = 0;
    PorteeHdl porteeFin = nullptr;
    int32_t j = -1;
    LiaisonCoulee bloc = {};
    if (!(boite.left == 0 && boite.right == 0) &&
        (genre == kLienLigature || GetLiaisonCoulee(portee, i, &bloc)) &&
        CalculePointsLiaison(1, portee, i, tablature, attributs, &d, &c, &f, &style, genre, &porteeFin, &j)) {
        int32_t m1 = 0, m2 = 0;
        if (xMesure != kSansOrigineMesure) {
            const uint32_t t1 = GetTempsElement(portee, i);
            const EltPortee *e2 = Element(porteeFin, j);
            const int64_t t2 = (int64_t)GetTempsElement(porteeFin, j) + (e2 ? e2->duree : 0) - 3;
            m1 = GetMesureAuTemps(partition, t1);
            m2 = GetMesureAuTemps(partition, (uint32_t)(t2 > 0 ? t2 : 0));
            const int32_t dx = xMesure - GetPositionMesure(partition, m1);
            d.h += dx;
            c.h += dx;
            f.h += dx;
        }
        RGBColor avantCouleur;
        GetForeColor(&avantCouleur);
        if (genre == kLienLigature) {
            DessineLienLigature(portee, i, tablature, d, c, f, porteeFin, j);
        } else {
            int32_t x1 = d.h, y1 = d.v;
            const int32_t ex = f.h, ey = f.v;
            int32_t cx = c.h, cy = c.v;
            const int16_t epaisseur = (int16_t)EchelleResolution(bloc.epaisseur);
            const float courbure = (float)bloc.trait / 100.0f;
            if (xMesure != kSansOrigineMesure && m1 < m2 && m1 < (*partition)->nbMesures - 1 && ex != x1) {
                const float rx = (float)(cx - x1) / (float)(ex - x1);
                const float pente = (float)(ey - y1) / (float)(ex - x1);
                const float ry = ey != y1 ? (float)(cy - y1) / (float)(ey - y1) : 1.0f;
                int32_t xb = xMesure - EchelleResolution(1);
                for (int32_t b = m1; b < m2; b++) {
                    xb += (int16_t)GetLargeurMesure(partition, b);
                    if (!EnteteMesure(partition, b + 1) || xb <= x1)
                        continue;
                    const int32_t yb = TronqueEntier(y1 + (xb - x1) * pente);
                    ChoisitCouleur(portee, element, bloc.couleur);
                    if (bloc.epaisseur > 0) {
                        const int32_t cyb = yb == y1 ? cy : TronqueEntier(y1 + (yb - y1) * ry);
                        DessineArcLiaison((int32_t)style, Coord(x1), Coord(y1), Coord(xb), Coord(yb),
                                          Coord(TronqueEntier(x1 + (xb - x1) * rx)), Coord(cyb), epaisseur, courbure);
                    }
                    x1 = xb + GetFinEnteteMesure(partition, b + 1) + EchelleResolution(2);
                    y1 = yb;
                }
                cx = TronqueEntier(x1 + (ex - x1) * rx);
                if (ey != y1)
                    cy = TronqueEntier(y1 + (ey - y1) * ry);
            }
            if (bloc.epaisseur > 0) {
                ChoisitCouleur(portee, element, bloc.couleur);
                DessineArcLiaison((int32_t)style, Coord(x1), Coord(y1), Coord(ex), Coord(ey), Coord(cx), Coord(cy),
                                  epaisseur, courbure);
            }
            // The texts of the link (hammer-on, pull-off, slide) at its
            // control point, drawn also when the curve is not.
            DessineTextesLiaisonMarques(portee, i, element ? element : Element(portee, i), (float)cx, (float)cy);
        }
        RGBForeColor(&avantCouleur);
    }
    RestaureClip(avant);
    SetClip(clip);
    DisposeRgn(clip);
}

// ---- The queue --------------------------------------------------------------

namespace {

struct LiaisonDifferee {
    int16_t portee;
    int32_t element;
    int32_t xMesure;
    uint8_t tablature;
    uint8_t genre;
};

std::vector<LiaisonDifferee> gFile;

} // namespace

void VideLiaisonsDifferees(void)
{
    gFile.clear();
    FinPasseLigatures();
}

int32_t GetNbLiaisonsDifferees(void) { return (int32_t)gFile.size(); }

void DessineLiaisonsElement(PorteeHdl portee, int16_t xMesure, int32_t i, EltPortee *element, uint8_t tablature,
                            int16_t attributs)
{
    if (!portee || (uint16_t)attributs == kPasDAttribut)
        return;
    const AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a || a->libre)
        return;
    const LiaisonCoulee coulee = a->coulee;
    const Ligature ligature = a->ligature;
    const int16_t ici = (*portee)->index;
    if ((int32_t)coulee.debut.numero >= 1 && GetLiaisonCoulee(portee, i, nullptr)) {
        if ((int16_t)coulee.debut.portee > ici && coulee.debut.portee != 0xFFFF)
            gFile.push_back({ici, i, xMesure, tablature, (uint8_t)kLienArc});
        else
            DessineLiaisonCoulee(portee, xMesure, i, element, tablature, attributs, kLienArc);
    }
    if ((int32_t)ligature.debut.numero >= 1 && GetLigature(portee, i, nullptr))
        gFile.push_back({ici, i, xMesure, tablature, (uint8_t)kLienLigature});
}

void DessineLiaisonsDifferees(PartitionHdl partition)
{
    if (gFile.empty() || !partition) {
        gFile.clear();
        return;
    }
    // The queue may name staves and elements that changed since: every
    // entry is checked against the score as it is now.
    int32_t gauche = 0;
    for (const LiaisonDifferee &l : gFile) {
        if (l.portee < 0 || l.portee >= (*partition)->nbPortees)
            continue;
        PorteeHdl p = (*partition)->portees[l.portee];
        const LongRect &r = (*p)->rectPortee;
        if (r.right > r.left && GaucheLiaisons(p) > gauche)
            gauche = GaucheLiaisons(p);
    }
    Rect zone;
    _SetRect(&zone, Coord(gauche), -32767, 32767, 32767);
    RgnHandle avant = SauveClipRect(&zone);
    std::vector<LiaisonDifferee> file;
    file.swap(gFile);
    DebutPasseLigatures();
    for (const LiaisonDifferee &l : file) {
        if (l.portee < 0 || l.portee >= (*partition)->nbPortees)
            continue;
        PorteeHdl p = (*partition)->portees[l.portee];
        EltPortee *e = Element(p, l.element);
        if (!e || e->attributs == kPasDAttribut)
            continue;
        TablaturePorteeHdl tab = GetTablaturePortee(p);
        if ((*p)->type == kPorteeTablature && !l.tablature) {
            // A link of the notation drawn on a tablature staff: placed by
            // the standard staff's pitches, then the record's own back.
            if (!tab)
                continue;
            (*p)->procs.GetYNote = GetYNoteStandard;
            (*p)->procs.GetYNoteMiseEnPage = GetYNoteStandardMiseEnPage;
            DessineLiaisonCoulee(p, l.xMesure, l.element, e, 0, e->attributs, l.genre);
            tab = GetTablaturePortee(p);
            ProcTablature y = tab ? (*tab)->routines[kTabYElement] : nullptr;
            ProcTablature yPage = tab ? (*tab)->routines[kTabYLayout] : nullptr;
            (*p)->procs.GetYNote = y ? (ProcYNote)y : GetYNoteStandard;
            (*p)->procs.GetYNoteMiseEnPage = yPage ? (ProcYNote)yPage : GetYNoteStandardMiseEnPage;
            continue;
        }
        // Beams over the tablature numbers only while the numbers show.
        if (l.genre == kLienLigature && l.tablature && tab && !((*tab)->options & kTabOptionNombres))
            continue;
        DessineLiaisonCoulee(p, l.xMesure, l.element, e, l.tablature, e->attributs, l.genre);
    }
    FinPasseLigatures();
    RestaureClip(avant);
}

// A float to an integer: truncated toward zero, bounded, NaN as 0.
int32_t TronqueEntier(double v)
{
    if (!(v == v))
        return 0;
    if (v > 2147483647.0)
        return 2147483647;
    if (v < -2147483648.0)
        return (int32_t)-2147483647 - 1;
    return (int32_t)v;
}
