// The play bar of the page view (see PlugInCurseur.h).
#include "PlugInCurseur.h"

#include "ArithmetiqueMesures.h"
#include "BreDocument.h"
#include "BREPOBJ.h"
#include "BrePistesJeu.h"
#include "BrePosition.h"
#include "MiseAJourPartition.h"
#include "PlugInBarreTemps.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInLineaire.h"
#include "PlugInTitre.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "SVUEPAGESuivi.h"
#include "PlugInParoles.h"
#include "Shapes.h"
#include "TempoMaps.h"

#include <algorithm>

namespace {

// Follows the playing time on the page view: finds the system that holds a time, turns to its
// page, scrolls a zoomed view and inverts a thin bar at the time's x. MarcheePages does this work
// for both PlugInSuitLecturePage, which converts the played time first, and PlugInMontreTempsPage,
// which is given its time. The shared state is etat->rectCurseur, the bar now on screen in window
// coordinates, empty when there is none. Because the bar is drawn by inversion, the same rectangle
// must be inverted again to erase it, or emptied without drawing when the pixels under it have
// been repainted.
PartitionHdl PartitionDe(EtatPlugIn *etat)
{
    return etat && etat->document ? etat->document->partitionCourante : nullptr;
}

Boolean Joue(EtatPlugIn *etat) { return PlugInGetJoue() == etat; }

// Inverting twice restores the pixels, so one call both draws and erases. An empty rectangle, or
// one wholly outside clip, is left alone, which lets callers pass a bar that was never drawn. A
// null clip means the whole of r.
void InverseDans(const Rect *r, const Rect *clip)
{
    Rect c;
    if (clip ? SectRect(r, clip, &c) : !EmptyRect(r)) {
        if (!clip)
            c = *r;
        _InvertRect(&c);
    }
}

// The rotated cases of MarcheePages build rectangles whose edges run backwards. QuickDraw takes
// those as empty, so the edges are swapped before any intersection or inversion.
void Ordonne(Rect *r)
{
    if (r->top > r->bottom)
        std::swap(r->top, r->bottom);
    if (r->left > r->right)
        std::swap(r->left, r->right);
}

// Where the time falls on the system, in the page's own units: the x of the
// time in the layout's table, less the system's first bar, from the
// system's left edge.
int32_t XSysteme(PartitionHdl p, const ElementPageMep *s, const PageMiseEnPage *page, uint32_t t)
{
    // The positions of the page layout's bar table, which placed the
    // systems the pictures show.
    const uint32_t mode = (*p)->modeAffichage;
    (*p)->modeAffichage = kVueMiseEnPage;
    // Both positions must come from the same table, hence the switch of display mode around the
    // two calls. With the time at 540 and the system's first bar at 400, the offset is 140; a
    // system 40 units in from the paper's left edge then gives 180. The mode is put back before
    // returning, so the rest of the viewer keeps its own view.
    const int32_t x = GetPositionTemps(p, t) - GetPositionMesure(p, s->premiereMesure);
    (*p)->modeAffichage = mode;
    return s->rectEcran.left - page->papierEcran.left + x;
}

// The page walk: the page and system holding t, the page turned to it, the
// zoomed view scrolled to keep the bar in sight, the bar drawn.
void MarcheePages(EtatPlugIn *etat, uint32_t t)
{
    // The caller must have a score: p is used without a test. Both callers check it and set the
    // score's resolution before coming here.
    PartitionHdl p = PartitionDe(etat);
    const int16_t nb = GetNbPages(p);
    for (int16_t i = 0; i < nb; i++) {
        PageMiseEnPage *page = GetPageMiseEnPage(p, i);
        const int16_t n = GetNbElementsPage(page);
        for (int16_t j = 0; j < n; j++) {
            const ElementPageMep *s = GetElementPage(page, j);
            if (!s || s->genre != kElementSysteme)
                continue;
            // The time must fall strictly between the start of the system's first bar and the
            // start of finMesure, so finMesure acts as the bar after the system.
            if (!(GetDebutMesure(p, s->premiereMesure) < t && t < GetDebutMesure(p, s->finMesure)))
                continue;
            Boolean change = false;
            // etat->page counts from 1 while i counts from 0. The stored pages are dropped on a
            // page turn, and the redraw is put off until the scroll position is known, so that
            // both changes share one redraw.
            if (etat->page != i + 1) {
                etat->page = (int16_t)(i + 1);
                PlugInOubliePages(etat);
                change = true;
            }
            const int32_t px = XSysteme(p, s, page, t);
            // The system in the page's own units: from the paper's corner,
            // as the page's picture was recorded.
            const int32_t top = s->rectEcran.top - page->papierEcran.top;
            const int32_t bottom = s->rectEcran.bottom - page->papierEcran.top;
            const Rect PR = etat->rectPage, SR = etat->pageCourante;
            const int32_t pw = PR.right - PR.left, ph = PR.bottom - PR.top;
            const int32_t W = SR.right - SR.left, H = SR.bottom - SR.top;
            // Stays empty when the recorded page has no width or height. That avoids the divisions
            // below, skips the scrolling, and leaves the old bar erased with no new one drawn.
            Rect b = {0, 0, 0, 0};
            if (pw >= 1 && ph >= 1) {
                // Page units are scaled to the displayed rectangle, whose width and height trade
                // places on odd quarter turns. Take a page of 600 by 800 with px 100, top 80 and
                // bottom 160. Unrotated in 300 by 400, the bar spans x 50 to 52 and y 40 to 80.
                // Turned once in 400 by 300, it lies flat: y 250 to 248, x 40 to 80, which Ordonne
                // then puts in order.
                switch (etat->rotation & 3) {
                case 0:
                    b = Rect{(int16_t)(top * H / ph), (int16_t)(px * W / pw), (int16_t)(bottom * H / ph),
                             (int16_t)(px * W / pw + 2)};
                    break;
                case 1:
                    b = Rect{(int16_t)(H - px * H / pw), (int16_t)(top * W / ph), (int16_t)(H - px * H / pw - 2),
                             (int16_t)(bottom * W / ph)};
                    break;
                case 2:
                    b = Rect{(int16_t)(H - top * H / ph), (int16_t)(W - px * W / pw),
                             (int16_t)(H - bottom * H / ph), (int16_t)(W - px * W / pw + 2)};
                    break;
                default:
                    b = Rect{(int16_t)(px * H / pw), (int16_t)(W - top * W / ph), (int16_t)(px * H / pw - 2),
                             (int16_t)(W - bottom * W / ph)};
                    break;
                }
                // The bar was computed from the page's own corner; this places it in the window,
                // where the visible area V is also expressed.
                _OffsetRect(&b, SR.left, SR.top);
                Ordonne(&b);
            }
            Rect V;
            PlugInRectPagesVisibles(etat, &V);
            Rect C = {0, 0, 0, 0};
            SectRect(&b, &V, &C);
            // C equals b when the bar is wholly in sight, and then nothing scrolls. A page that is
            // not enlarged is not scrolled either.
            if (!_EqualRect(&C, &b) && etat->zoom > 1.0f && !EmptyRect(&b)) {
                // Follow-scrolling, worked in the page's own orientation.
                const int16_t r = (int16_t)(etat->rotation & 3);
                Rect Vp = {0, 0, (int16_t)(V.bottom - V.top), (int16_t)(V.right - V.left)};
                Rect SRp = SR, Cp = C;
                _OffsetRect(&SRp, (int16_t)-V.left, (int16_t)-V.top);
                _OffsetRect(&Cp, (int16_t)-V.left, (int16_t)-V.top);
                // Turning by 4 - r quarter turns undoes a rotation of r, so one set of scroll
                // rules serves the four orientations. On odd turns the view's own width and height
                // are exchanged too.
                if (r) {
                    PlugInTourneRect(&SRp, &Vp, (int16_t)(4 - r));
                    PlugInTourneRect(&Cp, &Vp, (int16_t)(4 - r));
                    if (r & 1)
                        PlugInTransposeRect(&Vp);
                }
                int32_t u, umax, w, wmax;
                const int32_t hpos = etat->positionH, hmax = etat->maximumH, vpos = etat->positionV,
                              vmax = etat->maximumV;
                // u and w are the scroll positions along and across the unrotated page. Where the
                // rotation reverses an axis, the position is counted from the other end; the
                // second switch below applies the exact inverse, and the two must be changed
                // together.
                switch (r) {
                case 0: u = hpos, umax = hmax, w = vpos, wmax = vmax; break;
                case 1: u = vmax - vpos, umax = vmax, w = hpos, wmax = hmax; break;
                case 2: u = hmax - hpos, umax = hmax, w = vmax - vpos, wmax = vmax; break;
                default: u = vpos, umax = vmax, w = hmax - hpos, wmax = hmax; break;
                }
                // The scroll range covers the whole spread, so the page's rectangle is widened by
                // its neighbour: to the left for an even page, to the right for an odd one. An
                // even page at 300 to 600 becomes 0 to 600.
                if (etat->deuxPages) {
                    if (!(etat->page & 1))
                        SRp.left = (int16_t)(2 * SRp.left - SRp.right);
                    else
                        SRp.right = (int16_t)(2 * SRp.right - SRp.left);
                }
                // du and dw are the lengths hidden by the view, and ku and kw turn a distance on
                // the page into scroll units. With 1000 of content, 400 visible and a maximum of
                // 300, ku is 0.5 and a distance of 200 scrolls to 100. When nothing is hidden the
                // factor is 0 rather than a division by zero.
                const int32_t du = SRp.right - SRp.left - Vp.right, dw = SRp.bottom - SRp.top - Vp.bottom;
                const float ku = du ? (float)umax / (float)du : 0, kw = dw ? (float)wmax / (float)dw : 0;
                if (Cp.right > Vp.right)
                    u = (int32_t)(ku * (Cp.right - SRp.left));
                else if (Cp.left < Vp.left)
                    u = (int32_t)(ku * (Cp.left - Vp.right / 2 - SRp.left));
                if (b.bottom - b.top >= Vp.bottom - Vp.top) {
                    w = (int32_t)(kw * (Cp.top - SRp.top));
                } else {
                    if (Cp.top < Vp.top || Cp.top > Vp.bottom)
                        w = (int32_t)(kw * (Cp.top - SRp.top));
                    if (Cp.bottom < Vp.bottom)
                        w = (int32_t)(kw * (Cp.bottom - Vp.bottom - SRp.top));
                }
                // Near the ends of the page the wanted position can pass the range; a negative
                // maximum also yields 0.
                u = std::max<int32_t>(0, std::min(u, umax));
                w = std::max<int32_t>(0, std::min(w, wmax));
                int32_t nh, nv;
                switch (r) {
                case 0: nh = u, nv = w; break;
                case 1: nh = w, nv = umax - u; break;
                case 2: nh = umax - u, nv = wmax - w; break;
                default: nh = wmax - w, nv = u; break;
                }
                if (nh != etat->positionH || nv != etat->positionV) {
                    etat->positionH = nh;
                    etat->positionV = nv;
                    change = true;
                }
            }
            if (change) {
                // The redraw replaces the pixels that carried the old bar. Emptying its rectangle
                // first keeps the later inversion from leaving a false bar on the fresh page.
                if (Joue(etat))
                    etat->rectCurseur = Rect{0, 0, 0, 0};
                PlugInRedessinePages(etat);
                // Where the page went once redrawn.
                if (!_EqualRect(&SR, &etat->pageCourante)) {
                    // The redraw moved the page, so b, V and C no longer match the screen. The
                    // walk starts again from the new geometry and draws the bar itself.
                    MarcheePages(etat, t);
                    return;
                }
            }
            if (!etat->sansCurseur && Joue(etat)) {
                // The old bar is inverted away before its rectangle is overwritten, then the new
                // one is inverted in. Storing C first would lose the only record of what to erase.
                InverseDans(&etat->rectCurseur, &V);
                etat->rectCurseur = C;
                InverseDans(&etat->rectCurseur, &V);
            }
            return;
        }
    }
}

} // namespace

int32_t PlugInTempsJoueCourant(EtatPlugIn *etat)
{
    SDoc *doc = etat ? etat->document : nullptr;
    // A stored position of 0 or less falls through to the player's clock, as does a missing
    // document.
    if (doc && doc->positionReprise > 0)
        return doc->positionReprise;
    return std::max<int32_t>(0, GetTempsAffichageLecture());
}

void PlugInSuitLecturePage(EtatPlugIn *etat)
{
    PartitionHdl p = PartitionDe(etat);
    if (!p)
        return;
    MetAJourPistesJeu();
    if (Joue(etat)) {
        SDoc *doc = etat->document;
        const int32_t joue =
            doc->positionReprise == 0 ? std::max<int32_t>(0, GetTempsAffichageLecture()) : doc->positionReprise;
        // The lyrics view follows the played time itself, while the linear view and the page walk
        // need it converted to the score's note time.
        const uint32_t t = ConvertitTempsJoueEnNoteBis(p, (uint32_t)joue);
        // The order decides which view follows: lyrics first, then linear, then pages. A view that
        // returns true has taken the time, and those after it are not asked.
        if (etat->partitionMontree && !PlugInSuitParoles(etat, joue) &&
            !PlugInSuitLectureLineaire(etat, (int32_t)t) && !etat->sansPages && GetNbPages(p) > 0) {
            SetResolutionPartition(p);
            GrafPtr port = PlugInPortFenetre(etat), avant = qd.thePort;
            if (port)
                _SetPort(port);
            MarcheePages(etat, t);
            if (avant)
                _SetPort(avant);
        }
    }
    if (etat->titreMontre)
        PlugInClignote(etat);
    // The time bar is drawn even when another viewer is playing. The port is looked up afresh and
    // the previous one restored, so the caller's drawing goes on where it was.
    GrafPtr port = PlugInPortFenetre(etat), avant = qd.thePort;
    if (port)
        _SetPort(port);
    PlugInDessineBarreTemps(etat, true);
    if (avant)
        _SetPort(avant);
}

void PlugInMontreTempsPage(EtatPlugIn *etat, int32_t t)
{
    PartitionHdl p = PartitionDe(etat);
    if (!p || !etat->partitionMontree || (etat->vueParolesPresente && etat->vueParolesActive) || etat->sansPages)
        return;
    // t is used as note time, without the conversion made for playback. A viewer that is not
    // playing still turns and scrolls to it, but MarcheePages draws no bar there.
    SetResolutionPartition(p);
    MarcheePages(etat, (uint32_t)std::max<int32_t>(0, t));
}

void PlugInInverseCurseur(EtatPlugIn *etat)
{
    // Inverts the whole stored bar without clipping and keeps the rectangle, so a second call
    // brings the first state back.
    if (Joue(etat))
        InverseDans(&etat->rectCurseur, nullptr);
}

void PlugInOublieCurseur(EtatPlugIn *etat)
{
    // Forgets the bar without touching the screen, for pixels that are being repainted; on pixels
    // left as they are, the bar would stay visible.
    if (Joue(etat))
        etat->rectCurseur = Rect{0, 0, 0, 0};
}

void PlugInEffaceCurseur(EtatPlugIn *etat)
{
    // Needs the bar to be on screen still, since inverting repainted pixels would draw it instead.
    // The rectangle is emptied afterwards, so a second call does nothing.
    if (!Joue(etat) || EmptyRect(&etat->rectCurseur))
        return;
    Rect V;
    PlugInRectPagesVisibles(etat, &V);
    InverseDans(&etat->rectCurseur, &V);
    etat->rectCurseur = Rect{0, 0, 0, 0};
}
