// Placing a recorded page in the viewer's page area (see PlugInPage.h).
#include "PlugInPage.h"
#include "PlugInClavier.h"

#include "BreDocument.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "PlugInBoutons.h"
#include "PlugInDefilement.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInSkins.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SDESSIN.h"
#include "SMISEPAG.h"
#include "Shapes.h"
#include "TempoMaps.h"
#include "UTFText.h"
#include "ArithmetiqueMesures.h"

#include <algorithm>
#include <cmath>

namespace {

// The page of a pair that is not current gets its own paper, so the current one stands out.
const RGBColor kPageNonCourante = {0xEE00, 0xEE00, 0xDD00};
const RGBColor kPageInversee = {0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kPageNonCouranteInversee = {0xE000, 0xE000, 0xE000};

// Clamps before the cast, since converting a double outside the int16_t range is undefined.
// Fractions are cut toward zero: 40000.0 gives 32767 and -3.7 gives -3.
int16_t Borne16(double v)
{
    if (v > 32767)
        return 32767;
    if (v < -32768)
        return -32768;
    return (int16_t)v;
}

// Scales the four edges, not the size, so an origin other than zero moves too. Each edge is cut on
// its own: left 3 and right 10 at 0.5 become 1 and 5, a width of 4.
void MultiplieRect(Rect *r, double k)
{
    r->top = Borne16(r->top * k);
    r->left = Borne16(r->left * k);
    r->bottom = Borne16(r->bottom * k);
    r->right = Borne16(r->right * k);
}

// Inverted colours fill through the back colour, normal ones through the fore colour; each branch
// resets the one it changed for the drawing that follows.
void PeintPapier(EtatPlugIn *etat, const Rect *r, const RGBColor &couleur)
{
    if (etat->couleursInversees) {
        RGBBackColor(&couleur);
        EraseRect(r);
        BackColor(30);
    } else {
        RGBForeColor(&couleur);
        PaintRect(r);
        ForeColor(33);
    }
}

// The binding's shadow along the pairing edge of a facing pair: a grey
// gradient on the inner side of the paper, darkest at the fold.
void OmbreReliure(const Rect *papier, int16_t cote, uint16_t rotation, int16_t largeur)
{
    if (largeur < 1 || cote == 0)
        return;
    // The edge the other page lies along, before the rotation moves it.
    const Boolean premier = cote == 1;
    for (int16_t i = 0; i < largeur; i++) {
        // The grey starts at 0xA000 on the fold and stays below 0xF000: with largeur 10, i = 9
        // gives 0xE800.
        const uint16_t g = (uint16_t)(0xA000 + (0x5000 * i) / largeur);
        const RGBColor c = {g, g, g};
        RGBForeColor(&c);
        // The fold follows the placement in PlugInDessinePage, so the two switches must change
        // together. For the first page it is the right edge unturned, the top at one quarter turn,
        // the left at two, the bottom at three; the second page has the opposite edge.
        switch (rotation & 3) {
        case 0:
            premier ? (_MoveTo(papier->right - 1 - i, papier->top), _LineTo(papier->right - 1 - i, papier->bottom - 1))
                    : (_MoveTo(papier->left + i, papier->top), _LineTo(papier->left + i, papier->bottom - 1));
            break;
        case 2:
            premier ? (_MoveTo(papier->left + i, papier->top), _LineTo(papier->left + i, papier->bottom - 1))
                    : (_MoveTo(papier->right - 1 - i, papier->top), _LineTo(papier->right - 1 - i, papier->bottom - 1));
            break;
        case 1:
            premier ? (_MoveTo(papier->left, papier->top + i), _LineTo(papier->right - 1, papier->top + i))
                    : (_MoveTo(papier->left, papier->bottom - 1 - i), _LineTo(papier->right - 1, papier->bottom - 1 - i));
            break;
        default:
            premier ? (_MoveTo(papier->left, papier->bottom - 1 - i), _LineTo(papier->right - 1, papier->bottom - 1 - i))
                    : (_MoveTo(papier->left, papier->top + i), _LineTo(papier->right - 1, papier->top + i));
            break;
        }
    }
    ForeColor(33);
}

} // namespace

namespace {

// The offscreen the smoothed page is drawn into, kept from one draw to the
// next while its size stays: a page drawn again as the view scrolls or
// follows playback finds its pixels allocated.
GrafPtr OffscreenLissage(int16_t largeur, int16_t hauteur)
{
    static GrafPtr sOff = nullptr;
    static int16_t sLargeur = 0, sHauteur = 0;
    // One buffer serves all callers and a request for another size frees it, so a caller must
    // neither free the pointer nor keep it past the next call.
    if (sOff && (sLargeur != largeur || sHauteur != hauteur))
        LibereOffscreen(&sOff);
    if (!sOff) {
        sOff = CreeOffscreenProfondeur(largeur, hauteur, 32);
        sLargeur = largeur;
        sHauteur = hauteur;
    }
    return sOff;
}

} // namespace

void PlugInZonePage(EtatPlugIn *etat, Rect *r)
{
    r->left = etat->gauche;
    r->top = (int16_t)(etat->haut + PlugInHauteurEntete(etat));
    r->right = PlugInDroiteFenetre(etat);
    r->bottom = PlugInBasFenetre(etat);
    // The keyboard panel takes its height; the lyrics control bar is not
    // built and takes none.
    r->bottom = (int16_t)(r->bottom - PlugInGetHauteurClavier(etat));
    InsetRect(r, 1, 1);
    // The inset and the keyboard can take more than a small window has. The edges are then pulled
    // level, so sizes computed from the area are never negative.
    if (r->bottom < r->top)
        r->bottom = r->top;
    if (r->right < r->left)
        r->right = r->left;
}

void PlugInDessinePage(EtatPlugIn *etat, Handle image, int16_t cote, Rect *papierSortie, Boolean decore)
{
    const Boolean paire = cote != 0;
    // The first side holds the odd page numbers: with etat->page at 5, side 1 is current and side
    // 2 is not.
    const Boolean courante = cote == 0 || (cote == 1) == ((etat->page & 1) != 0);
    RGBColor couleur = etat->couleurs[kCouleurFondImage];
    if (etat->couleursInversees)
        couleur = courante ? kPageInversee : kPageNonCouranteInversee;
    else if (!courante)
        couleur = kPageNonCourante;

    Rect zone;
    PlugInZonePage(etat, &zone);
    const int32_t W = zone.right - zone.left, H = zone.bottom - zone.top;
    const uint16_t rotation = etat->rotation & 3;
    const Boolean impaire = (rotation & 1) != 0;
    // The page in page units, turned when the rotation is odd.
    Rect unites = etat->rectPage;
    if (impaire)
        PlugInTransposeRect(&unites);
    const double pu = std::max(1, unites.right - unites.left), hu = std::max(1, unites.bottom - unites.top);
    Rect page = unites;
    double f = 1;
    // f is page units per pixel at zoom 1, the larger of the two ratios: 2000 by 2800 units in
    // 1014 by 714 pixels give fx 2 and fy 4, so the page is 500 by 700. A pair doubles the ratio
    // of the axis its pages share.
    if (etat->garderProportions) {
        double fx = W - kBordPagePlugIn > 0 ? pu / (W - kBordPagePlugIn) : pu;
        double fy = H - kBordPagePlugIn > 0 ? hu / (H - kBordPagePlugIn) : hu;
        if (paire)
            (impaire ? fy : fx) *= 2;
        f = std::max(fx, fy);
        if (!(f > 0))
            f = 1;
        MultiplieRect(&page, 1 / f);
    } else {
        page = Rect{0, 0, (int16_t)H, (int16_t)W};
    }
    const double pw = std::max(1, page.right - page.left), ph = std::max(1, page.bottom - page.top);
    const double m = etat->margePapier;
    float zoom = etat->zoom;
    // A fit is worked out once: the mode becomes kModeAjustementFait and the zoom stays in the
    // state, so the other page of a pair drawn next gets the same one. With W 1014, margin 16 and
    // a 500-pixel page, (1014 - 14 - 32) / 500 gives 1.936.
    if (etat->modeAjustement == kModeAjustementLargeur) {
        zoom = (float)((W - kBordPagePlugIn - 2 * m) / pw);
        etat->modeAjustement = kModeAjustementFait;
    } else if (etat->modeAjustement == kModeAjustementPage) {
        // The tighter axis decides. Along the axis a pair shares, four margins are reserved: two
        // outer ones and a gap of two.
        if (!paire)
            zoom = (float)std::min((W - kBordPagePlugIn - 2 * m) / pw, (H - kBordPagePlugIn - 2 * m) / ph);
        else if (!impaire)
            zoom = (float)std::min((W - kBordPagePlugIn - 4 * m) / (2 * pw), (H - kBordPagePlugIn - 2 * m) / ph);
        else
            zoom = (float)std::min((W - kBordPagePlugIn - 2 * m) / pw, (H - kBordPagePlugIn - 4 * m) / (2 * ph));
        etat->modeAjustement = kModeAjustementFait;
    }
    // An area smaller than its border and margins gives a zero or negative zoom, which falls back
    // to 1.
    if (!(zoom > 0))
        zoom = 1;
    etat->zoom = zoom;
    MultiplieRect(&page, zoom);
    // The paper margin and the gap of a pair, in pixels at this zoom.
    const int16_t marge = Borne16(m * zoom);
    // Each paper reaches one margin into the gap, so the two meet at the fold, give or take a
    // pixel of rounding.
    const int16_t g = paire ? Borne16(2 * m * zoom) : 0;
    const int32_t lp = page.right - page.left, hp = page.bottom - page.top;
    int32_t totalW = lp, totalH = hp;
    if (paire) {
        if (!impaire)
            totalW = 2 * lp + g;
        else
            totalH = 2 * hp + g;
        int16_t dx = 0, dy = 0;
        switch (rotation) {
        case 0: dx = cote == 2 ? (int16_t)(lp + g) : 0; break;
        case 1: dy = cote == 1 ? (int16_t)(hp + g) : 0; break;
        case 2: dx = cote == 1 ? (int16_t)(lp + g) : 0; break;
        default: dy = cote == 2 ? (int16_t)(hp + g) : 0; break;
        }
        _OffsetRect(&page, dx, dy);
    }
    // Scrolling moves the content up-left, then it goes to the area.
    const int32_t pisteH = PlugInGetLongueurBarre(etat, true), pisteV = PlugInGetLongueurBarre(etat, false);
    // The position is scaled from track to content: 50 on a track of 400 with 2000 pixels of
    // content moves the page by 250. A bar without range moves nothing.
    const float decalH = pisteH > 0 && etat->maximumH > 0 ? (float)totalW * etat->positionH / pisteH : 0;
    const float decalV = pisteV > 0 && etat->maximumV > 0 ? (float)totalH * etat->positionV / pisteV : 0;
    _OffsetRect(&page, (int16_t)(zone.left - (int32_t)decalH), (int16_t)(zone.top - (int32_t)decalV));
    // Content smaller than the area gets half the spare room: 700 in 1000 moves by 150. An exact
    // match does not count as fitting.
    etat->centrageH = (int16_t)(totalW < W ? (W - totalW) / 2 : 0);
    etat->centrageV = (int16_t)(totalH < H ? (H - totalH) / 2 : 0);
    etat->pageTient = totalW < W && totalH < H;
    _OffsetRect(&page, etat->centrageH, etat->centrageV);

    Rect papier = page;
    InsetRect(&papier, (int16_t)-marge, (int16_t)-marge);
    PeintPapier(etat, &papier, couleur);
    const Boolean reliure = etat->deuxPages && !etat->impression && etat->nbPages > 1;
    if (image) {
        // A turned page goes through the offscreen even without smoothing, with k at 1.
        if (!etat->antialiasing && !rotation) {
            DrawUTFPicture(image, &page);
        } else {
            // Only the visible part, drawn larger off screen and copied
            // down.
            Rect visible;
            if (SectRect(&page, &zone, &visible)) {
                const int16_t k = etat->antialiasing >= 2 ? 3 : etat->antialiasing == 1 ? 2 : 1;
                Rect relatif = page;
                _OffsetRect(&relatif, (int16_t)-visible.left, (int16_t)-visible.top);
                MultiplieRect(&relatif, k);
                int16_t lo = (int16_t)((visible.right - visible.left) * k),
                        ho = (int16_t)((visible.bottom - visible.top) * k);
                // The picture draws unturned: its frame and the offscreen
                // are turned back, the offscreen turned forward after.
                if (rotation) {
                    // This frame has the turned size, so it must be made before lo and ho are
                    // swapped.
                    const Rect cadre = {0, 0, ho, lo};
                    PlugInTourneRect(&relatif, &cadre, (int16_t)(4 - rotation));
                    if (impaire)
                        std::swap(lo, ho);
                }
                GrafPtr avant = qd.thePort;
                GrafPtr off = OffscreenLissage(lo, ho);
                if (off) {
                    _SetPort(off);
                    Rect fond = relatif;
                    InsetRect(&fond, (int16_t)(-marge * k), (int16_t)(-marge * k));
                    Rect tout = {0, 0, ho, lo};
                    BackColor(30);
                    EraseRect(&tout);
                    PeintPapier(etat, &fond, couleur);
                    (void)decore;
                    DrawUTFPicture(image, &relatif);
                    _SetPort(avant);
                    GrafPtr tourne = nullptr;
                    if (rotation)
                        tourne = TourneOffscreen90(off, rotation == 1 ? 3 : rotation == 3 ? 1 : 2);
                    GrafPtr copie = tourne ? tourne : off;
                    Rect source;
                    GetRectOffscreen(copie, &source);
                    // CopyBits tints the copy with the port's fore and back colours, so both are
                    // reset first.
                    ForeColor(33);
                    BackColor(30);
                    CopyBits(GetPortBitMapForCopyBits(copie), GetPortBitMapForCopyBits(avant), &source, &visible, 64,
                             nullptr);
                    // Only the turned copy is freed here; off belongs to OffscreenLissage.
                    if (tourne)
                        LibereOffscreen(&tourne);
                }
            }
        }
    }
    if (reliure) {
        Rect cadre = papier;
        InsetRect(&cadre, -1, -1);
        RGBForeColor(&etat->couleurs[kCouleurBureau]);
        _FrameRect(&cadre);
        ForeColor(33);
        OmbreReliure(&papier, cote, rotation, (int16_t)(2 * g / 3));
    }
    // Only the current page publishes its geometry, so the other page of a pair does not overwrite
    // it. The scales are pixels per turned page unit: 1000 pixels for 2000 units give 0.5.
    if (courante) {
        etat->pageCourante = page;
        etat->echelleH = (float)(page.right - page.left) / (float)pu;
        etat->echelleV = (float)(page.bottom - page.top) / (float)hu;
        etat->decalageH = decalH;
        etat->decalageV = decalV;
    }
    if (papierSortie)
        *papierSortie = papier;
}

int16_t PlugInPageDuTemps(SDoc *doc, int32_t tempsJoue)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p)
        return 0;
    const uint32_t t = ConvertitTempsJoueEnNote(p, (uint32_t)std::max(0, tempsJoue));
    const int16_t nb = GetNbPages(p);
    for (int16_t i = 0; i < nb; i++) {
        PageMiseEnPage *page = GetPageMiseEnPage(p, i);
        const int16_t n = GetNbElementsPage(page);
        for (int16_t j = 0; j < n; j++) {
            const ElementPageMep *e = GetElementPage(page, j);
            if (!e || e->genre != kElementSysteme)
                continue;
            // finMesure is exclusive: a time on its first instant belongs to the system that
            // starts there.
            if (t >= GetDebutMesure(p, e->premiereMesure) && t < GetDebutMesure(p, e->finMesure))
                return (int16_t)(i + 1);
        }
    }
    return 0;
}

void PlugInAppliqueCouleurs(EtatPlugIn *etat, const char *const couleurs[14])
{
    // A null text leaves its slot unchanged; the array must hold kNbCouleursPlugIn entries.
    for (int i = 0; i < kNbCouleursPlugIn; i++)
        if (couleurs[i])
            etat->couleurs[i] = PlugInTexteEnCouleur(couleurs[i]);
}
