// The attached-object drag: see the header. Every object's rectangle is
// taken once at the start and each step recomputes them from there and
// the total displacement, so rounding in a kind's rectangle conversion
// never accumulates.
#include "BreDragObjets.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreClavierEtat.h"
#include "BreCurseurs.h"
#include "BreHorloge.h"
#include "BreLongRect.h"
#include "BreSouris.h"
#include "Events.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

// Tracks the mouse to move or resize the objects of a staff or to drag an outline frame, and
// supplies the callbacks for dynamics. The object loop knows no kind of object: it reads and
// writes rectangles through callbacks, and an edge mask selects move or resize. Rectangles are in
// layout units, so mouse points are converted first, with the document's port current. While the
// button is down objects stay on their staff; after release, those outside its band go to the
// staff found at their top. Undo is prepared before the first change and dropped if nothing moved.
static const OSType kTagRects = TELO_FOURCC('b', 'r', 'b', 'k');
static const OSType kTagCopieNuances = TELO_FOURCC('d', 'd', 'y', 'n');
// The frame drag: its cursor, the ticks before it shows, the grey XOR pen.
static const int16_t kCurseurCadre = 7, kDelaiCurseur = 30, kModeXor = 10;
static const Pattern kGris = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};

// ----- Edges -----

// The point turned by minus the angle about the rectangle's centre.
static LongPoint Tourne(LongPoint p, const LongRect *r, int16_t angle)
{
    if (angle == 0)
        return p;
    // Turning the point back lets the edge tests work on an upright rectangle. With centre (50,
    // 50) and angle 90, the point h 100, v 50 becomes h 50, v 0, so a hit to the right of the
    // centre counts as the top edge.
    const double a = -(double)angle * M_PI / 180.0;
    const double cx = (r->left + r->right) / 2.0, cy = (r->top + r->bottom) / 2.0;
    const double dx = p.h - cx, dy = p.v - cy;
    LongPoint t;
    t.h = (int32_t)(cx + dx * std::cos(a) - dy * std::sin(a));
    t.v = (int32_t)(cy + dx * std::sin(a) + dy * std::cos(a));
    return t;
}

// The point is compared with the lines through the edges, not with their segments, so a point far
// above the rectangle can still report its right edge. Each axis gives at most one bit, which the
// else-if pairs of the resize step rely on.
uint32_t TesteBordsRect(LongPoint point, const LongRect *rect, int16_t angle, int16_t tolerance)
{
    if (!rect)
        return 0;
    const LongPoint p = Tourne(point, rect, angle);
    uint32_t bords = 0;
    // The comparison is strict: with the right edge at 100 and a tolerance of 4, positions 97 to
    // 103 hit and 104 does not. A tolerance of 0 never hits.
    if (std::labs((long)p.h - rect->right) < tolerance)
        bords |= kBordDroit;
    else if (std::labs((long)p.h - rect->left) < tolerance)
        bords |= kBordGauche;
    if (std::labs((long)p.v - rect->bottom) < tolerance)
        bords |= kBordBas;
    else if (std::labs((long)p.v - rect->top) < tolerance)
        bords |= kBordHaut;
    return bords;
}

// ----- Staff bands -----

void GetRectBandePortee(SDoc *doc, int16_t i, LongRect *rect)
{
    *rect = LongRect{0, 0, 0, 0};
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return;
    const LongRect r = (*(*partition)->portees[i])->rectLayout;
    *rect = LongRect{-0x3FFFFFFF, 0x3FFFFFFF, r.top, r.bottom};
    // The gaps on both sides belong to the band. With staves at 0-100, 150-250 and 300-400, the
    // band of the middle one is 100 to 300. The first staff keeps its own top and the last its own
    // bottom.
    if (i > 0)
        rect->top = (*(*partition)->portees[i - 1])->rectLayout.bottom;
    if (i + 1 < (*partition)->nbPortees)
        rect->bottom = (*(*partition)->portees[i + 1])->rectLayout.top;
}

int16_t GetPorteeSousPositionV(SDoc *doc, int32_t v)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbPortees <= 0)
        return -1;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        const Portee *p = *(*partition)->portees[k];
        // The first visible staff ending below v wins, so a position in a gap goes to the staff
        // under it, and a v equal to a bottom goes to the next one. Hidden staves are passed over
        // here, though the fallback index does not check visibility.
        if (p->visible && p->rectLayout.bottom > v)
            return k;
    }
    return (int16_t)((*partition)->nbPortees - 1);
}

// ----- The tracking loop -----

static LongPoint PositionSouris(SDoc *doc)
{
    // GetMouse answers in the coordinates of the current port, so SetPortDocument must have run
    // before this is called.
    Point p;
    GetMouse(&p);
    LongPoint l = {0, 0};
    PointFenetreVersPosition(doc, p, &l, false);
    return l;
}

int16_t DragObjetAttache(SDoc *doc, uint32_t bords, PorteeHdl portee, int16_t clique, int16_t angle, int16_t label,
                         ProcSelectionneObjet selectionne, ProcGetRectObjet getRect, ProcSetRectObjet setRect,
                         ProcApresDeplacement apres, ProcEstSelectionne estSelectionne, ProcNombreObjets nombre)
{
    if (!doc || !portee || !getRect || !setRect || !estSelectionne || !nombre)
        return 0;
    // Only the four edge bits count; if none is left the drag is a move.
    bords &= 0x0F;
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    const int16_t n = nombre(portee);
    // The undo state is taken before the selection callback and the first setRect, so that it
    // holds the objects as they were.
    PrepareUndo(doc, kPartiePortees, label);
    InvalideMiseEnPageFenetre(doc);
    SetEtatSelectionAffiche(doc, 0);
    if (selectionne)
        selectionne(portee, clique, 1);
    // One entry is reserved even for an empty list, so the request is never for zero bytes.
    Handle bloc = NewHandleMemClear((Size)std::max<int16_t>(1, n) * (Size)sizeof(LongRect), kTagRects);
    if (!bloc) {
        _SetPort(avant);
        return 0;
    }
    for (int16_t i = 0; i < n; i++)
        getRect(portee, i, &((LongRect *)*bloc)[i]);
    // The clicked object's starting rectangle is the pivot for the whole drag. Turning about the
    // changing rectangle would shift the pointer's converted position at each step.
    const LongRect reference = clique >= 0 && clique < n ? ((LongRect *)*bloc)[clique] : LongRect{0, 0, 0, 0};
    // Only a resize needs the pointer in the object's own axes; a move applies the displacement as
    // it is on the page.
    const Boolean tourne = angle != 0 && bords != 0;
    LongPoint depart = PositionSouris(doc);
    if (tourne)
        depart = Tourne(depart, &reference, angle);
    Boolean bouge = false;
    uint16_t etat = 0;
    Point souris;
    GetMouse(&souris);
    while (StillDown()) {
        // Shift is latched: once seen during the drag, releasing it does not bring the state back
        // to 0.
        if (IsShiftKeyDown())
            etat = 1;
        AttendMouvementSouris(&souris);
        LongPoint p = {0, 0};
        PointFenetreVersPosition(doc, souris, &p, false);
        if (p.h < 0 && p.v < 0)
            continue;
        if (tourne)
            p = Tourne(p, &reference, angle);
        const int32_t dx = p.h - depart.h, dy = p.v - depart.v;
        // A click without movement must leave the objects untouched. After a first move, a zero
        // displacement has to be applied, because it is what brings the objects back to their
        // starting place.
        if (dx == 0 && dy == 0 && !bouge)
            continue;
        // The count is asked again at each step and capped by n, since the block holds only n
        // starting rectangles.
        for (int16_t i = (int16_t)(std::min<int16_t>(n, nombre(portee)) - 1); i >= 0; i--) {
            uint8_t choisi = 0;
            uint16_t etatObjet = etat;
            if (!estSelectionne(portee, i, &choisi, &etatObjet) || !choisi)
                continue;
            LongRect r = ((LongRect *)*bloc)[i];
            if (bords == 0) {
                LongOffsetRect(&r, dx, dy);
            } else {
                // An edge stops one unit short of the opposite one, so the rectangle cannot turn
                // inside out: left 10, right 50 and dx 60 give left 49.
                if (bords & kBordGauche)
                    r.left = std::min(r.left + dx, r.right - 1);
                else if (bords & kBordDroit)
                    r.right = std::max(r.right + dx, r.left + 1);
                if (bords & kBordHaut)
                    r.top = std::min(r.top + dy, r.bottom - 1);
                else if (bords & kBordBas)
                    r.bottom = std::max(r.bottom + dy, r.top + 1);
            }
            // Source and target are the same staff here, so indices keep matching the saved
            // rectangles; a change of staff waits for the release.
            setRect(portee, portee, i, &r, 1);
            InvalideMiseEnPageFenetre(doc);
            RedessineFenetre(doc, 15);
            if (apres) {
                const ContexteDragObjet c = {portee, i};
                apres(&r, &c);
            }
            bouge = true;
        }
    }
    if (bouge) {
        LongRect bande;
        GetRectBandePortee(doc, (*portee)->index, &bande);
        std::vector<Boolean> traite((size_t)std::max<int16_t>(0, n), false);
        // A transfer takes an object out of the list and can renumber the rest, so the search
        // restarts after each one. Every restart has marked one more index in traite, which bounds
        // the number of passes by n.
        for (;;) {
            Boolean trouve = false;
            for (int16_t i = (int16_t)(std::min<int16_t>(n, nombre(portee)) - 1); i >= 0 && !trouve; i--) {
                if (traite[(size_t)i])
                    continue;
                LongRect r, inter;
                getRect(portee, i, &r);
                if (LongSectRect(&r, &bande, &inter))
                    continue;
                traite[(size_t)i] = true;
                // The top of the rectangle chooses the staff. If that is the present staff, the
                // object stays and is only marked as handled.
                const int16_t k = GetPorteeSousPositionV(doc, r.top);
                if (k >= 0 && doc->partitionCourante && (*doc->partitionCourante)->portees[k] != portee) {
                    setRect(portee, (*doc->partitionCourante)->portees[k], i, &r, 1);
                    trouve = true;
                }
            }
            if (!trouve)
                break;
        }
        MarqueDocumentModifie(doc, 0);
    } else {
        // Nothing changed, so the undo unit prepared at the start is dropped and the document is
        // not marked modified.
        OublieDerniereUnit(doc);
    }
    DisposeHandleMem(bloc);
    // The time selection stays hidden: showing it again would deselect the
    // graphic objects just clicked.
    _SetPort(avant);
    return bouge ? 1 : 0;
}

// ----- The frame drag -----

Boolean DeplaceCadreSouris(SDoc *doc, Rect *cadre, Boolean echellePage, ProcDessineCadre dessine, void *argument,
                           int16_t argumentDefilement, Boolean defilement, OpaqueRgnHandle *)
{
    (void)echellePage;
    (void)argumentDefilement;
    if (!doc || !cadre)
        return false;
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    Point depart;
    // The start is the recorded click, not the present mouse position, so movement made before
    // this call counts in the first step. GlobalToLocal needs the document's port set above.
    TeloGetLastClickPoint(&depart);
    GlobalToLocal(&depart);
    Point souris = depart;
    if (!StillDown()) {
        GetMouse(&souris);
        _SetPort(avant);
        return souris.h != depart.h || souris.v != depart.v;
    }
    const uint32_t debut = TickCount();
    Boolean curseur = false, montre = false, bouge = false;
    PenSize(2, 2);
    PenMode(kModeXor);
    PenPat(&kGris);
    // The XOR pen erases by drawing the same shape again. Each erasing call must therefore come
    // before cadre or bouge changes: on the first move the plain frame is erased while bouge is
    // still false, and only then does dessine take over.
    auto Trace = [&] {
        if (bouge && dessine)
            dessine(cadre, argument);
        else
            _FrameRect(cadre);
    };
    Trace();
    montre = true;
    while (StillDown()) {
        Point p = souris;
        AttendMouvementSouris(&p);
        // Thirty ticks are about half a second. The unsigned difference stays right when the tick
        // counter wraps.
        if (!curseur && TickCount() - debut > (uint32_t)kDelaiCurseur) {
            SetCurseur(kCurseurCadre);
            curseur = true;
        }
        // This runs on each pass, even when the pointer stands still, hence its place before the
        // position test.
        TacheLectureIdle();
        if (p.h == souris.h && p.v == souris.v)
            continue;
        if (montre)
            Trace();
        // When the window scrolls, the frame keeps its window position and only the reference
        // point advances. It was erased just before, so no XOR trace is carried along with the
        // scrolled image.
        if (defilement && AutoDefilementFenetre(doc, p, true, true)) {
            souris = p;
        } else {
            _OffsetRect(cadre, (int16_t)(p.h - souris.h), (int16_t)(p.v - souris.v));
            souris = p;
            bouge = true;
        }
        Trace();
        montre = true;
    }
    if (montre)
        Trace();
    PenNormal();
    _SetPort(avant);
    // The result compares pointer positions, so a drag that comes back to the click point returns
    // false.
    return souris.h != depart.h || souris.v != depart.v;
}

Boolean DeplaceCadreSouris(SDoc *doc, const Rect *cadre, Point *depose)
{
    Rect r = cadre ? *cadre : Rect{0, 0, 0, 0};
    const Rect avant = r;
    const Boolean bouge = DeplaceCadreSouris(doc, &r, false, nullptr, nullptr, 0, true, nullptr);
    // The release point is the click shifted by the frame's own travel. A click at h 40 with the
    // frame's left going from 10 to 25 gives h 55; distance spent scrolling is not added.
    if (depose) {
        GrafPtr port = qd.thePort;
        SetPortDocument(doc);
        Point p;
        TeloGetLastClickPoint(&p);
        GlobalToLocal(&p);
        _SetPort(port);
        *depose = Point{(int16_t)(p.v + r.top - avant.top), (int16_t)(p.h + r.left - avant.left)};
    }
    return bouge;
}

// ----- Dynamics -----

static DynamiquePortee *Nuances(PorteeHdl portee) { return (DynamiquePortee *)*(*portee)->nuances; }
static Boolean NuanceValide(PorteeHdl portee, int16_t i)
{
    return portee && (*portee)->nuances && i >= 0 && i < (*portee)->nbNuances;
}

// A staff without a list counts as empty whatever its counter says.
int16_t NombreDynamiques(PorteeHdl portee) { return portee && (*portee)->nuances ? (*portee)->nbNuances : 0; }

void SelectionneDynamique(PorteeHdl portee, int16_t i, uint8_t selectionne)
{
    if (NuanceValide(portee, i))
        Nuances(portee)[i].selectionne = selectionne;
}

// The dynamics record keeps no lock of its own: the spare 16-bit word
// after its end level carries it.
uint16_t GetVerrouDynamique(PorteeHdl portee, int16_t i)
{
    return NuanceValide(portee, i) ? Nuances(portee)[i].reserve2 : 0;
}

void SetVerrouDynamique(PorteeHdl portee, int16_t i, uint16_t verrou)
{
    if (NuanceValide(portee, i))
        Nuances(portee)[i].reserve2 = verrou;
}

// Origin of the stored heights of dynamics; reading and writing a rectangle must both use it to be
// inverses.
static int32_t HautPortee(PorteeHdl portee) { return (*portee)->rectLayout.top + (*portee)->ligneBaseLayout; }

void GetRectDynamique(PorteeHdl portee, int16_t i, LongRect *rect)
{
    *rect = LongRect{0, 0, 0, 0};
    if (!NuanceValide(portee, i) || !(*portee)->partition)
        return;
    PartitionHdl partition = (*portee)->partition;
    const DynamiquePortee d = Nuances(portee)[i];
    LongRect r;
    // Times are floored at 0 before the unsigned cast, which would turn -1 into 4294967295.
    r.left = TempsVersPositionX(partition, (uint32_t)std::max<int32_t>(0, d.debut));
    r.right = TempsVersPositionX(partition, (uint32_t)std::max<int32_t>(0, d.fin));
    r.top = EchelleTaillePortee(partition, d.haut) + HautPortee(portee);
    r.bottom = EchelleTaillePortee(partition, d.bas) + HautPortee(portee);
    r.left += EchelleTaillePortee(partition, d.decalageGauche);
    r.right += EchelleTaillePortee(partition, d.decalageDroite);
    // The width is never less than the height: a dynamic 10 wide and 30 high is reported 30 wide,
    // growing to the right.
    if (r.right - r.left < r.bottom - r.top)
        r.right = r.left + (r.bottom - r.top);
    *rect = r;
}

void SetRectDynamique(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect, uint8_t redessine)
{
    (void)redessine;
    if (!NuanceValide(source, i) || !rect || !(*source)->partition)
        return;
    PartitionHdl partition = (*source)->partition;
    PorteeHdl p = cible ? cible : source;
    DynamiquePortee d = Nuances(source)[i];
    // Times at the edges, the remainders kept as offsets so that the object
    // stays where it was put; at least a sixteenth long and 8 units high.
    d.debut = std::max<int32_t>(0, PositionXVersTemps(partition, rect->left));
    d.fin = PositionXVersTemps(partition, rect->right);
    // Heights are measured from the receiving staff, so an object changing staff keeps its place
    // on the page.
    d.haut = EchelleTaillePorteeInverse(partition, rect->top - HautPortee(p));
    d.bas = EchelleTaillePorteeInverse(partition, rect->bottom - HautPortee(p));
    if (d.fin <= d.debut + 10079)
        d.fin = d.debut + 10080;
    if (d.bas <= d.haut + 7)
        d.bas = d.haut + 8;
    // The offsets are taken after the times are final and so absorb the corrections. If the
    // minimum length pushes the end time to x 212 while the rectangle ends at 200, the right
    // offset stands for -12.
    d.decalageGauche = (int16_t)EchelleTaillePorteeInverse(
        partition, rect->left - TempsVersPositionX(partition, (uint32_t)d.debut));
    d.decalageDroite =
        (int16_t)EchelleTaillePorteeInverse(partition, rect->right - TempsVersPositionX(partition, (uint32_t)d.fin));
    if (p == source) {
        Nuances(source)[i] = d;
        return;
    }
    // The record is added to the target before it leaves the source, so a failed addition leaves
    // the object where it was.
    if (AjouteNuancePortee(p, &d) < 0)
        return;
    SupprimeDynamiquePortee(source, i, 1);
}

int32_t IsDynamiqueSelectionnee(PorteeHdl portee, int16_t i, uint8_t *selectionne, uint16_t *etat)
{
    if (!NuanceValide(portee, i))
        return 0;
    const DynamiquePortee d = Nuances(portee)[i];
    const uint16_t verrou = d.reserve2;
    if (etat)
        *etat = verrou;
    uint8_t choisi = d.selectionne;
    PartitionHdl partition = (*portee)->partition;
    if (partition) {
        const LongRect s = (*partition)->selection;
        // A time range wider than one unit covering this staff replaces the object's own flag.
        // Here left and right are times, top and bottom staff indices, both included. For 1000 to
        // 2000, a dynamic ending at 1000 is chosen and one starting at 2000 is not.
        if (s.right - s.left > 1 && (*portee)->index >= s.top && (*portee)->index <= s.bottom)
            choisi = d.debut < s.right && d.fin >= s.left;
    }
    // A lock of 1 reports the object as not selected, which is what keeps the tracking loop from
    // moving it.
    if (selectionne)
        *selectionne = verrou == 1 ? 0 : choisi;
    return 1;
}

void RedessineTexteDynamique(const LongRect *, const ContexteDragObjet *contexte)
{
    if (!contexte || !NuanceValide(contexte->portee, contexte->index))
        return;
    // The linked text is drawn with the staff: the redraw of the step
    // already shows it.
}

Handle DupliqueDynamiques(PorteeHdl portee)
{
    if (!portee || !(*portee)->nuances || (*portee)->nbNuances <= 0)
        return nullptr;
    const Size taille = (Size)(*portee)->nbNuances * (Size)sizeof(DynamiquePortee);
    Handle h = NewHandleMem(taille, kTagCopieNuances);
    // The list is dereferenced only after the allocation, which may move blocks held by handles.
    // The caller owns the copy; null also means that the allocation failed.
    if (h)
        memcpy(*h, *(*portee)->nuances, (size_t)taille);
    return h;
}
