// The viewer's scroll bars (see PlugInDefilement.h).
#include "PlugInDefilement.h"
#include "PlugInClavier.h"

#include "ColorManager.h"
#include "MouseKeys.h"
#include "PlugInBoutons.h"
#include "PlugInDessin.h"
#include "PlugInDessinBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInLineaire.h"
#include "PlugInParoles.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "TimeManager.h"

#include <algorithm>

namespace {

// Lays out, draws and tracks the viewer's horizontal and vertical scroll bars. PlugInGetRectBarre
// gives the bar's place, from which the track, thumb and arrow rectangles used by both drawing and
// hit testing are derived. A press in PlugInClickBarre fills the single record sSuivi, installs
// PlugInSuitDefilement as the viewer's tracker and makes the first step; later turns repeat
// PlugInPasDefilement until the button is released. Positions run from 0 to a maximum kept in the
// viewer's state, where a negative maximum means no bar and 0 an empty one.
enum { kFlecheGauche = 3008, kFlecheDroite = 3009, kFlecheHaut = 3010, kFlecheBas = 3011 };

// The one tracking record of the process.
struct SuiviBarre {
    Boolean horizontale;
    // At most one of the two is set. With both false the press was on the track, and each step
    // moves by pasPage.
    Boolean fleche, curseur;
    // Distance from the thumb's leading edge to the point pressed, kept constant during a drag so
    // that the thumb does not jump under the mouse.
    int32_t prise;
    uint32_t dernierPas;
    // Taken at the press and used until the release, even if the viewer's own maximum is
    // recomputed meanwhile.
    int32_t maximum;
    // Signed steps: negative ones move toward the start of the bar.
    int32_t pasPage, pasFleche;
    // Measured once at the press. The arrows bound the track during a drag, and of the thumb only
    // the length is used afterwards, so its rectangle need not follow the movement.
    Rect fleche1, fleche2, rectCurseur;
};
// Valid from a successful press to its release; each new press clears it whole, so no flag
// survives from the last one.
SuiviBarre sSuivi;

const RGBColor kFondBarre = {0xF0F0, 0xF0F0, 0xF0F0};
const RGBColor kCurseurTire = {0x6060, 0x6060, 0x6060};
const RGBColor kCurseurRepos = {0xB0B0, 0xB0B0, 0xB0B0};

int32_t LongueurAxe(const Rect &r, Boolean horizontale)
{
    return horizontale ? r.right - r.left : r.bottom - r.top;
}

// Returned by reference, so that a step writes straight into the viewer's state.
int32_t &Position(EtatPlugIn *etat, Boolean horizontale) { return horizontale ? etat->positionH : etat->positionV; }
int32_t Maximum(EtatPlugIn *etat, Boolean horizontale) { return horizontale ? etat->maximumH : etat->maximumV; }

// With a maximum of 100, 130 gives 100 and -5 gives 0. A negative maximum gives 0 as well.
int32_t Borne(int32_t v, int32_t maximum) { return std::max<int32_t>(0, std::min(v, maximum)); }

} // namespace

void PlugInGetRectBarre(EtatPlugIn *etat, Boolean horizontale, Rect *r)
{
    const int16_t gauche = etat->gauche, haut = etat->haut;
    const int16_t droite = PlugInDroiteFenetre(etat), bas = PlugInBasFenetre(etat);
    const int16_t K = PlugInGetHauteurClavier(etat);
    // The horizontal bar sits above the keyboard and stops one bar thickness short of the right
    // edge, leaving that corner free. The vertical bar starts under the header and goes down to
    // the keyboard when it is shown, otherwise to the window's bottom.
    if (horizontale) {
        *r = Rect{(int16_t)(bas - kEpaisseurBarrePlugIn - K), gauche, (int16_t)(bas - K),
                  (int16_t)(droite - kEpaisseurBarrePlugIn)};
    } else {
        *r = Rect{(int16_t)(haut + PlugInHauteurEntete(etat)), (int16_t)(droite - kEpaisseurBarrePlugIn), bas,
                  droite};
        if (etat->clavierMontre)
            r->bottom = (int16_t)(bas - K);
        // When the lyrics have a rectangle, the vertical bar takes its height instead, still
        // ending at least one bar thickness above the window's bottom.
        Rect texte;
        PlugInRectParolesVue(etat, &texte);
        if (!EmptyRect(&texte)) {
            r->top = texte.top;
            r->bottom = (int16_t)std::min<int32_t>(texte.bottom, bas - kEpaisseurBarrePlugIn);
        }
    }
}

int32_t PlugInGetLongueurBarre(EtatPlugIn *etat, Boolean horizontale)
{
    Rect r;
    PlugInGetRectBarre(etat, horizontale, &r);
    // Each arrow takes a square as long as the bar is thick, so two thicknesses are removed. The
    // result can be negative in a very small window.
    return LongueurAxe(r, horizontale) - 2 * kEpaisseurBarrePlugIn;
}

int32_t PlugInGetTailleCurseurBarre(EtatPlugIn *etat, Boolean horizontale)
{
    Rect r;
    PlugInGetRectBarre(etat, horizontale, &r);
    const int32_t longueur = LongueurAxe(r, horizontale), piste = longueur - 2 * kEpaisseurBarrePlugIn;
    const int32_t contenu = LongueurAxe(etat->etendueContenu, horizontale);
    // The thumb shows the share of the content in view: a bar of 300 with a track of 270 and
    // content of 900 gives 90. Content shorter than the bar would make the thumb longer than its
    // track, and that case falls back to the minimum size. Empty content is given piste + 1 to
    // reach the same fallback.
    int32_t t = contenu > 0 ? (int32_t)((float)longueur * (float)piste / (float)contenu) : piste + 1;
    if (t > piste || t < kCurseurBarreMinimum)
        t = kCurseurBarreMinimum;
    return t;
}

void PlugInGetPartiesBarre(EtatPlugIn *etat, Boolean horizontale, Rect *fleche1, Rect *fleche2, Rect *curseur)
{
    Rect r;
    PlugInGetRectBarre(etat, horizontale, &r);
    const int32_t piste = PlugInGetLongueurBarre(etat, horizontale);
    const int32_t t = PlugInGetTailleCurseurBarre(etat, horizontale);
    const int32_t maximum = Maximum(etat, horizontale);
    // The thumb can move over the track less its own length. With a track of 270, a thumb of 90
    // and position 60 of 180, it starts 60 after the first arrow; at the maximum it touches the
    // second one. A maximum of 0 leaves it at the start and avoids the division.
    int32_t o = maximum > 0 ? Position(etat, horizontale) * (piste - t) / maximum : 0;
    if (!horizontale)
        o = (int16_t)o;
    const int16_t e = kEpaisseurBarrePlugIn;
    if (horizontale) {
        *fleche1 = Rect{r.top, r.left, r.bottom, (int16_t)(r.left + e)};
        *fleche2 = Rect{r.top, (int16_t)(r.right - e), r.bottom, r.right};
        *curseur = Rect{r.top, (int16_t)(r.left + e + o), r.bottom, (int16_t)(r.left + e + o + t)};
    } else {
        *fleche1 = Rect{r.top, r.left, (int16_t)(r.top + e), r.right};
        *fleche2 = Rect{(int16_t)(r.bottom - e), r.left, r.bottom, r.right};
        *curseur = Rect{(int16_t)(r.top + e + o), r.left, (int16_t)(r.top + e + o + t), r.right};
    }
}

void PlugInDessineBarre(EtatPlugIn *etat, Boolean horizontale)
{
    const int32_t maximum = Maximum(etat, horizontale);
    // A negative maximum draws nothing at all, whereas 0 paints the background with neither arrows
    // nor thumb, since there is nowhere to scroll.
    if (maximum < 0)
        return;
    Rect r;
    PlugInGetRectBarre(etat, horizontale, &r);
    RGBForeColor(&kFondBarre);
    PaintRect(&r);
    ForeColor(33);
    if (maximum == 0)
        return;
    Rect f1, f2, c;
    PlugInGetPartiesBarre(etat, horizontale, &f1, &f2, &c);
    if (horizontale) {
        Rect i1 = {f1.top, f1.left, (int16_t)(f1.top + 14), (int16_t)(f1.left + 14)};
        Rect i2 = {f2.top, f2.left, (int16_t)(f2.top + 14), (int16_t)(f2.left + 14)};
        PlugInDessineIcone(kFlecheGauche, &i1);
        PlugInDessineIcone(kFlecheDroite, &i2);
        // Thins the thumb across the bar so that the background shows on both sides; its length
        // still matches the rectangle used for hit testing.
        InsetRect(&c, 0, 2);
    } else {
        Rect i1 = {f1.top, (int16_t)(f1.left + 1), (int16_t)(f1.top + 14), (int16_t)(f1.left + 15)};
        Rect i2 = {f2.top, (int16_t)(f2.left + 1), (int16_t)(f2.top + 14), (int16_t)(f2.left + 15)};
        PlugInDessineIcone(kFlecheHaut, &i1);
        PlugInDessineIcone(kFlecheBas, &i2);
        InsetRect(&c, 2, 0);
    }
    // barreTiree holds 1 for the horizontal bar, 0 for the vertical one and -1 when none is held,
    // so it cannot be tested as a plain boolean.
    const Boolean tire = etat->barreTiree == (horizontale ? 1 : 0);
    RGBForeColor(tire ? &kCurseurTire : &kCurseurRepos);
    PaintRect(&c);
    ForeColor(33);
}

void PlugInCalculeDefilement(EtatPlugIn *etat, Boolean force)
{
    if (!etat->partitionMontree)
        return;
    // The maxima are recomputed when the content's extent has changed since the last call. Other
    // causes, such as a window or zoom change that leaves the extent equal, need force.
    if (!force && _EqualRect(&etat->etendueContenu, &etat->derniereEtendueContenu))
        return;
    etat->derniereEtendueContenu = etat->etendueContenu;
    // The three views set their ranges differently, and lyrics come before linear. A page at zoom
    // 1 or less matches no branch and keeps the maxima it had.
    if (etat->vueParolesPresente && etat->vueParolesActive) {
        PlugInInitDefilementParoles(etat);
    } else if (etat->vueLineaire) {
        PlugInActualiseVueLineaire(etat);
    } else if (etat->zoom > 1.0f) {
        // Here the maximum is the thumb's free travel, so one unit of position is one pixel of
        // thumb movement: a track of 270 with a thumb of 90 gives 180.
        etat->maximumH = PlugInGetLongueurBarre(etat, true) - PlugInGetTailleCurseurBarre(etat, true);
        etat->maximumV = PlugInGetLongueurBarre(etat, false) - PlugInGetTailleCurseurBarre(etat, false);
    }
    // A shorter extent can leave the vertical position past the new end; it is brought back before
    // the thumb is placed from it.
    if (etat->positionV > etat->maximumV)
        etat->positionV = std::max<int32_t>(0, etat->maximumV);
}

void PlugInDessineBarres(EtatPlugIn *etat)
{
    // The ranges are refreshed before the tests below read them, except while pageTient is set,
    // when the current maxima are kept.
    if (etat->partitionMontree && !etat->pageTient)
        PlugInCalculeDefilement(etat, false);
    if (etat->maximumH >= 0)
        PlugInDessineBarre(etat, true);
    if (etat->maximumV >= 0)
        PlugInDessineBarre(etat, false);
}

void PlugInRazDefilement(EtatPlugIn *etat) { etat->positionH = etat->positionV = 0; }

Boolean PlugInClickBarre(EtatPlugIn *etat, Point pt, Boolean horizontale)
{
    // Cleared before the first test, so a refused press also leaves a blank record.
    sSuivi = SuiviBarre{};
    sSuivi.horizontale = horizontale;
    sSuivi.dernierPas = TickCount();
    sSuivi.maximum = Maximum(etat, horizontale);
    if (sSuivi.maximum < 1)
        return false;
    Rect r;
    PlugInGetRectBarre(etat, horizontale, &r);
    if (!_PtInRect(pt, &r))
        return false;
    const int32_t piste = PlugInGetLongueurBarre(etat, horizontale), longueur = LongueurAxe(r, horizontale);
    // A page step is the maximum scaled by track over bar: 180 * 270 / 300 gives 162, and the
    // arrow step, an eighth of it, gives 20. With a maximum under 8 the arrow step is always 0.
    sSuivi.pasPage = longueur > 0 ? sSuivi.maximum * piste / longueur : 0;
    sSuivi.pasFleche = sSuivi.pasPage / 8;
    PlugInGetPartiesBarre(etat, horizontale, &sSuivi.fleche1, &sSuivi.fleche2, &sSuivi.rectCurseur);
    const int16_t coord = horizontale ? pt.h : pt.v;
    const int16_t debutCurseur = horizontale ? sSuivi.rectCurseur.left : sSuivi.rectCurseur.top;
    if (_PtInRect(pt, &sSuivi.fleche1)) {
        sSuivi.pasFleche = -sSuivi.pasFleche;
        sSuivi.fleche = true;
    } else if (_PtInRect(pt, &sSuivi.fleche2)) {
        sSuivi.fleche = true;
    } else if (_PtInRect(pt, &sSuivi.rectCurseur)) {
        sSuivi.curseur = true;
        sSuivi.prise = coord - debutCurseur;
    } else if (coord < debutCurseur) {
        sSuivi.pasPage = -sSuivi.pasPage;
    }
    // The first step is made at once so that a short click scrolls too. It also stamps the time
    // from which the next step is paced.
    etat->suivi = PlugInSuitDefilement;
    PlugInPasDefilement(etat);
    return true;
}

Boolean PlugInClickBarres(EtatPlugIn *etat, Point pt)
{
    // While the lyrics view is active, presses are declined here and left to the caller.
    if (etat->vueParolesPresente && etat->vueParolesActive)
        return false;
    if (!((etat->partitionMontree && etat->zoom > 1.0f) || etat->vueLineaire))
        return false;
    // The horizontal bar is tried first, and a press it refuses goes on to the vertical one, which
    // checks its own maximum.
    if (etat->maximumH > 0 && PlugInClickBarre(etat, pt, true))
        return true;
    return PlugInClickBarre(etat, pt, false);
}

void PlugInPasDefilement(EtatPlugIn *etat)
{
    etat->barreTiree = sSuivi.horizontale ? 1 : 0;
    Point souris;
    GetMouse(&souris);
    // A reference: the assignments below change the viewer's position directly, so the old value
    // is saved for the comparison before the redraw.
    int32_t &position = Position(etat, sSuivi.horizontale);
    const int32_t avant = position;
    const int32_t maximum = sSuivi.maximum;
    if (sSuivi.curseur) {
        const int32_t debut = sSuivi.horizontale ? sSuivi.fleche1.right : sSuivi.fleche1.bottom;
        const int32_t fin = sSuivi.horizontale ? sSuivi.fleche2.left : sSuivi.fleche2.top;
        const int32_t m = sSuivi.horizontale ? souris.h : souris.v;
        // The thumb's travel is the track less its own length: divided by
        // the whole track, a grab would jump the thumb back toward the
        // start before the mouse moved.
        const int32_t t = sSuivi.horizontale ? sSuivi.rectCurseur.right - sSuivi.rectCurseur.left
                                             : sSuivi.rectCurseur.bottom - sSuivi.rectCurseur.top;
        const int32_t course = fin - debut - t;
        // Take a track from 15 to 285, a thumb of 90 and a maximum of 360: the travel is 180. A
        // thumb held 10 from its edge with the mouse at 85 gives (85 - 15 - 10) * 360 / 180, or
        // 120. With no travel left the position stays as it was.
        if (course > 0)
            position = Borne((m - debut - sSuivi.prise) * maximum / course, maximum);
    } else if (sSuivi.fleche) {
        position = Borne(position + sSuivi.pasFleche, maximum);
    } else {
        // The mouse's place is not consulted for arrow and page steps: they repeat in the
        // direction chosen at the press until an end is reached.
        position = Borne(position + sSuivi.pasPage, maximum);
    }
    // An arrow held at the end, or a thumb held still, changes nothing to
    // draw again.
    if (position != avant)
        PlugInDoDraw(etat, true);
    // Stamped after the redraw, so a slow drawing does not use up the pause before the next step.
    sSuivi.dernierPas = TickCount();
}

void PlugInSuitDefilement(EtatPlugIn *etat, Boolean enfonce)
{
    // The elapsed time is an unsigned difference, which stays right when the tick counter wraps
    // round.
    if (enfonce) {
        // One step per 10 ticks at most, paced by the idle turns that call
        // this: an early turn does nothing rather than wait.
        if (TickCount() - sSuivi.dernierPas >= (uint32_t)kPasDefilementTicks)
            PlugInPasDefilement(etat);
        return;
    }
    // On release the bar is marked as free before the redraw, since PlugInDessineBarre picks the
    // thumb's colour from it. No further step is made, so the last position stands.
    etat->barreTiree = -1;
    PlugInDoDraw(etat, true);
}
