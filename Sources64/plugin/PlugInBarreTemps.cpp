// The viewer's time bar and its hover box (see PlugInBarreTemps.h).
#include "PlugInBarreTemps.h"

#include "BreDocument.h"
#include "BREPOBJ.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreSouris.h"
#include "ColorManager.h"
#include "ExtendedTE.h"
#include "Icons.h"
#include "MouseKeys.h"
#include "PlugInBoutons.h"
#include "PlugInChargement.h"
#include "PlugInCurseur.h"
#include "PlugInDessin.h"
#include "PlugInDessinBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInSkins.h"
#include "PlugInTemps.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "StandardFile.h"
#include "TempoMaps.h"
#include "TextState.h"
#include "TimeManager.h"
#include "UTFText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The gesture under way: whether it selects bars, the keep-document byte
// it saved, and the tick of the press.
Boolean sSelection = false;
uint8_t sGarderSauve = 0;
uint32_t sTickPression = 0;

enum { kHauteurRangee = 16 };

// Two rows need both a play order and at least one step. The upper row then counts bars and the
// lower one time; otherwise a single row shows time.
Boolean DeuxRangees(const EtatPlugIn *etat) { return etat->ordreJeu != nullptr && etat->nbEtapes > 0; }

// The cursor's left edge travels over the bar's width less the cursor's own width, so that the
// cursor still fits inside at the far end. The result can be zero or negative in a narrow window,
// so callers test it before dividing.
int32_t LargeurUtile(const Rect &r) { return r.right - r.left - kLargeurCurseurTemps; }

PartitionHdl PartitionDe(EtatPlugIn *etat)
{
    return etat && etat->document ? etat->document->partitionCourante : nullptr;
}

Boolean MiseEnPage(EtatPlugIn *etat)
{
    PartitionHdl p = PartitionDe(etat);
    return p && (*p)->miseEnPage;
}

void DessineCurseur(int16_t x, int16_t haut)
{
    // A negative x means that no position is known, and nothing is drawn.
    if (x < 0)
        return;
    Rect r = {haut, x, (int16_t)(haut + kHauteurRangee), (int16_t)(x + kLargeurCurseurTemps)};
    PlugInDessineIcone(kIconeCurseurBarreTemps, &r);
}

void RedessinePagesSiMisesEnPage(EtatPlugIn *etat)
{
    if (MiseEnPage(etat)) {
        PlugInOubliePages(etat);
        PlugInRedessinePages(etat);
        PlugInValideAffichage();
    }
}

// Turns a pointer abscissa into played milliseconds: 100 pixels into a useful width of 400, with
// 120000 ms to play, gives 30000. Only the low end is clamped; a pointer dragged past the right
// edge gives more than the duration.
int32_t MsSouris(EtatPlugIn *etat, const Rect &T, int16_t h)
{
    const int32_t w = LargeurUtile(T);
    if (w <= 0)
        return 0;
    // The product is taken in 64 bits, since pixels times milliseconds can exceed 32 bits on a
    // long score.
    return std::max<int32_t>(0, (int32_t)((int64_t)(h - T.left) * etat->dureeJouee / w));
}

} // namespace

// Maps v out of total to the cursor's left edge. largeur is the full width; the cursor's width is
// taken off here, so v equal to total puts the cursor flush with the right end. Both scales use
// it: milliseconds over the duration, and bar index over the number of bars.
int16_t PlugInXBarreTemps(int16_t gauche, int32_t largeur, double v, double total)
{
    if (!(total > 0))
        return gauche;
    return (int16_t)(gauche + (int32_t)((float)(largeur - kLargeurCurseurTemps) * (float)v / (float)total));
}

void PlugInRectBarreTemps(EtatPlugIn *etat, Rect *r)
{
    // Without a host window the rectangle is empty, which makes the drawing stop early and a click
    // miss.
    if (!etat->fenetreHote) {
        *r = Rect{0, 0, 0, 0};
        return;
    }
    r->left = etat->gauche;
    r->right = PlugInDroiteFenetre(etat);
    r->top = (int16_t)(etat->haut + PlugInHauteurTitre(etat) + PlugInHauteurBoutons(etat));
    r->bottom = (int16_t)(r->top + (DeuxRangees(etat) ? 2 * kHauteurRangee : kHauteurRangee));
}

void PlugInDessineBarreTemps(EtatPlugIn *etat, Boolean siDeplace)
{
    // With siDeplace set, the bar is redrawn only if the time cursor has moved by a pixel or more.
    // Changes to the selection alone don't pass that test, so the selection code calls with false.
    if (!etat->barreTempsMontree)
        return;
    Rect T;
    PlugInRectBarreTemps(etat, &T);
    if (EmptyRect(&T))
        return;
    const int32_t W = T.right - T.left;
    int16_t x = -1;
    PartitionHdl p = PartitionDe(etat);
    if (PlugInGetJoue() == etat && p) {
        const int32_t position = PlugInTempsJoueCourant(etat);
        const int32_t ms = position >= 0 ? PlugInTicksEnMs(etat, position, true) : -1;
        if (ms >= 0)
            x = PlugInXBarreTemps(T.left, W, ms, etat->dureeJouee);
    }
    // When this instance isn't playing or has no position, the cursor stays where it was last
    // drawn. The offset is kept relative to the bar's left edge, so it follows the bar when that
    // edge moves.
    if (x < 0)
        x = (int16_t)(T.left + etat->dernierBouton);
    if (siDeplace && x - T.left == etat->dernierBouton)
        return;
    etat->dernierBouton = (uint16_t)(x - T.left);
    Rect haut = {T.top, T.left, (int16_t)(T.top + kHauteurRangee), T.right};
    PlugInDessineFondBarre(etat, &haut, &etat->couleurs[kCouleurBarreTemps1], &etat->couleurs[kCouleurBarreTemps2]);
    const int32_t N = PlugInGetNbMesuresNumerotees(etat);
    int16_t xMesure = -1;
    if (DeuxRangees(etat)) {
        Rect bas = {(int16_t)(T.top + kHauteurRangee), T.left, T.bottom, T.right};
        PlugInDessineFondBarre(etat, &bas, &etat->couleurs[kCouleurBarreTemps1],
                               &etat->couleurs[kCouleurBarreTemps2]);
        if (N > 0) {
            const int32_t position = PlugInTempsJoueCourant(etat);
            const int32_t b = PlugInGetMesureAuTemps(etat, position, nullptr);
            xMesure = PlugInXBarreTemps(T.left, W, b, N);
        }
    }
    // The bar selection, inverted in the upper row.
    if (etat->premiereMesureSelection >= 0 && etat->derniereMesureSelection >= 0) {
        int32_t x0, x1;
        // With two rows the selection is inverted on the bar scale of the upper row; otherwise its
        // ends are converted to times first, to match the single row's scale.
        if (DeuxRangees(etat) && N > 0) {
            x0 = T.left + W * etat->premiereMesureSelection / N;
            x1 = T.left + (W - kLargeurCurseurTemps) * (etat->derniereMesureSelection + 1) / N;
        } else {
            // At least 1, so that a zero duration still gives a usable scale.
            const int32_t d = std::max<int32_t>(1, (int32_t)etat->dureeJouee);
            const int32_t e0 = PlugInGetEtapeAuTemps(etat, 0, nullptr);
            (void)e0;
            const int32_t ms0 = PlugInTicksEnMs(etat, PlugInGetTempsEtape(etat, etat->premiereMesureSelection), true);
            const int32_t ms1 =
                PlugInTicksEnMs(etat, PlugInGetTempsEtape(etat, etat->derniereMesureSelection + 1), true);
            x0 = PlugInXBarreTemps(T.left, W, ms0, d);
            x1 = PlugInXBarreTemps(T.left, W, ms1, d);
        }
        // While a drag runs leftwards the first bar may lie after the last, as the two are put in
        // order only on release. A reversed rectangle would count as empty and show nothing.
        if (x0 > x1)
            std::swap(x0, x1);
        Rect s = {T.top, (int16_t)x0, (int16_t)(T.top + kHauteurRangee), (int16_t)x1};
        if (!EmptyRect(&s))
            _InvertRect(&s);
    }
    // The cursors come after the inversion so that the selection doesn't invert their icons.
    if (DeuxRangees(etat)) {
        DessineCurseur(xMesure, T.top);
        DessineCurseur(x, (int16_t)(T.top + kHauteurRangee));
    } else {
        DessineCurseur(x, T.top);
    }
    BackColor(30);
}

// Returns true when the click has been used. Playback is stopped before the document is obtained,
// so it stays stopped even if that fails and false is returned.
Boolean PlugInClicBarreTemps(EtatPlugIn *etat, Point pt)
{
    if (!etat->barreTempsMontree)
        return false;
    Rect T;
    PlugInRectBarreTemps(etat, &T);
    if (!_PtInRect(pt, &T))
        return false;
    EtatPlugIn *joue = PlugInGetJoue();
    if (joue && joue != etat)
        PlugInDemandeRedessin();
    if (EstEnLecture())
        StopLecture(false, false);
    if (joue) {
        PlugInOublieCurseur(joue);
        PlugInSetJoue(nullptr);
    }
    if (!PlugInAssureDocument(etat))
        return false;
    // The byte is saved before being forced to 1. A click that ends here puts it back at once; one
    // that starts a drag leaves that to the release in PlugInSuitBarreTemps.
    sGarderSauve = etat->garderDocument;
    etat->garderDocument = 1;
    // With two rows the row chosen decides between selecting and seeking; with one row the right
    // button selects.
    sSelection = DeuxRangees(etat) ? pt.v - T.top < kHauteurRangee : BoutonDroit();
    // Shift extends the selection without a drag. From bars 4 to 8, a click on bar 10 gives 4 to
    // 10, on bar 6 gives 4 to 6, and on bar 2 gives 2 to 8.
    if (TEIsKeyPressed(kTeloShiftKeyCode)) {
        const int32_t w = LargeurUtile(T);
        const int32_t nb = std::max<int32_t>(1, etat->nbMesures);
        const int32_t b = w > 0 ? std::max<int32_t>(0, std::min<int32_t>(nb - 1, (pt.h - T.left) * nb / w)) : 0;
        if (etat->premiereMesureSelection < 0)
            etat->premiereMesureSelection = etat->derniereMesureSelection = (int16_t)b;
        else if (b >= etat->premiereMesureSelection)
            etat->derniereMesureSelection = (int16_t)b;
        else
            etat->premiereMesureSelection = (int16_t)b;
        etat->lectureSelection = 1;
        etat->garderDocument = sGarderSauve;
        RedessinePagesSiMisesEnPage(etat);
        PlugInDessineBarreTemps(etat, false);
        return true;
    }
    // From here the gesture belongs to PlugInSuitBarreTemps, which tells a short click from a drag
    // by the tick noted now.
    if (sSelection || etat->premiereMesureSelection < 0) {
        sTickPression = TickCount();
        etat->suivi = PlugInSuitBarreTemps;
        return true;
    }
    // A seeking click while bars are selected only clears the selection.
    etat->premiereMesureSelection = etat->derniereMesureSelection = -1;
    etat->lectureSelection = 0;
    etat->garderDocument = sGarderSauve;
    RedessinePagesSiMisesEnPage(etat);
    PlugInDessineBarreTemps(etat, false);
    return true;
}

// Follows the gesture while enfonce is true, then concludes it when false: a selection is kept or
// cleared, a seek starts playback.
void PlugInSuitBarreTemps(EtatPlugIn *etat, Boolean enfonce)
{
    Rect T;
    PlugInRectBarreTemps(etat, &T);
    SDoc *doc = etat->document;
    if (enfonce) {
        if (!doc)
            return;
        Point souris;
        GetMouse(&souris);
        const int32_t ms = MsSouris(etat, T, souris.h);
        const int32_t ticks = PlugInMsEnTicks(etat, ms, true);
        if (sSelection) {
            int32_t bar;
            if (DeuxRangees(etat)) {
                const int32_t N = PlugInGetNbMesuresNumerotees(etat), W = T.right - T.left;
                bar = W > 0 ? std::max<int32_t>(0, (souris.h - T.left) * N / W) : 0;
            } else {
                bar = PlugInGetMesureEtape(etat, PlugInGetEtapeAuTemps(etat, ticks, nullptr));
            }
            // The inner maximum keeps the upper limit at 0 when there are no bars.
            bar = std::max<int32_t>(0, std::min<int32_t>(bar, std::max<int32_t>(0, etat->nbMesures - 1)));
            // The first bar is set only if none was selected, so a drag over an existing selection
            // moves its last end alone.
            if (etat->premiereMesureSelection < 0)
                etat->premiereMesureSelection = (int16_t)bar;
            etat->derniereMesureSelection = (int16_t)PlugInGetFinSuiteMesures(etat, bar);
            RedessinePagesSiMisesEnPage(etat);
            PartitionHdl p = PartitionDe(etat);
            if (p)
                PlugInMontreTempsPage(etat, (int32_t)ConvertitTempsJoueEnNoteBis(p, (uint32_t)ticks));
        } else {
            doc->positionReprise = std::max<int32_t>(1, ticks);
            etat->positionPause = (uint32_t)doc->positionReprise;
            // The instance poses as the playing one just while the page follows the new position,
            // then the previous one is put back; playback itself starts only on release.
            EtatPlugIn *avant = PlugInGetJoue();
            PlugInSetJoue(etat);
            PlugInSuitLecturePage(etat);
            PlugInSetJoue(avant);
        }
        PlugInDessineBulleTemps(etat, false);
        return;
    }
    etat->garderDocument = sGarderSauve;
    if (sSelection) {
        // A short press clears the selection, including the bar the drag code has just set. The
        // unsigned difference stays right if the tick counter wraps.
        if (TickCount() - sTickPression <= (uint32_t)kDelaiClicCourt) {
            etat->premiereMesureSelection = etat->derniereMesureSelection = -1;
            etat->lectureSelection = 0;
        } else {
            if (etat->premiereMesureSelection > etat->derniereMesureSelection)
                std::swap(etat->premiereMesureSelection, etat->derniereMesureSelection);
            etat->positionPause = 0;
            etat->lectureSelection = 1;
        }
        RedessinePagesSiMisesEnPage(etat);
    } else if (doc) {
        // Plays from the position the drag left.
        PlugInSetJoue(etat);
        PlugInOublieCurseur(etat);
        JoueDocumentDepuisPosition(doc);
        // If playback didn't start, no instance may remain marked as playing.
        if (!EstDocumentJoue(doc))
            PlugInSetJoue(nullptr);
    }
    // The hover box is drawn above the time bar, over the buttons, so erasing it means repainting
    // them.
    if (!EmptyRect(&etat->boiteSurvol)) {
        etat->boiteSurvol = Rect{0, 0, 0, 0};
        PlugInDessineBoutons(etat);
    }
    PlugInDessineBarreTemps(etat, false);
    PlugInDessineBoutons(etat);
}

// x and y are relative to the bar's top left corner. The upper of two rows gives "bar/count";
// elsewhere the time comes first: x 200 of 400 with 185000 ms gives 92500 ms, shown as " 1:32".
void PlugInTexteBulleTemps(EtatPlugIn *etat, int32_t x, int32_t y, char *texte, size_t taille)
{
    Rect T;
    PlugInRectBarreTemps(etat, &T);
    const int32_t N = PlugInGetNbMesuresNumerotees(etat);
    const int32_t W = std::max<int32_t>(1, T.right - T.left);
    const int32_t nb = etat->nbMesures;
    auto numero = [&](int32_t b) -> int32_t {
        if (!etat->mesures || b < 0)
            return 1;
        return PlugInGetNumeroMesure(etat, b);
    };
    if (DeuxRangees(etat) && y < kHauteurRangee) {
        int32_t b = (int32_t)((float)N * (float)x / (float)W);
        if (b >= nb)
            b = nb - 1;
        snprintf(texte, taille, "%d/%d", (int)numero(b), (int)N);
        return;
    }
    int32_t ms = (int32_t)((float)etat->dureeJouee * (float)x / (float)W);
    if (ms < 0)
        ms = 0;
    const int32_t ticks = etat->tempoJoue ? PlugInMsEnTicks(etat, ms, true) : 0;
    int32_t b = PlugInGetMesureAuTemps(etat, ticks, nullptr);
    b = std::min(b, N);
    if (b < 0)
        b = 0;
    // With no bars this leaves b at -1, which numero turns into 1.
    if (b >= nb)
        b = nb - 1;
    snprintf(texte, taille, "%2ld:%02ld (%d/%d)", (long)(ms / 60000), (long)((ms / 1000) % 60), (int)numero(b),
             (int)N);
}

void PlugInDessineBulleTemps(EtatPlugIn *etat, Boolean survolSeul)
{
    if (!etat->barreTempsMontree)
        return;
    // The old box is wiped by repainting what lies beneath before a new one is drawn.
    if (!EmptyRect(&etat->boiteSurvol) && etat->document) {
        etat->boiteSurvol = Rect{0, 0, 0, 0};
        PlugInDessineBoutons(etat);
        PlugInDessineBarreTemps(etat, false);
    }
    etat->boiteSurvol = Rect{0, 0, 0, 0};
    Point souris;
    GetMouse(&souris);
    Rect T;
    PlugInRectBarreTemps(etat, &T);
    // A mere hover needs the pointer inside the bar; a drag passes false and keeps its box when
    // the pointer strays.
    if (survolSeul && !_PtInRect(souris, &T))
        return;
    if (!etat->document)
        return;
    char texte[64];
    PlugInTexteBulleTemps(etat, souris.h - T.left, souris.v - T.top, texte, sizeof texte);
    SetPoliceTailleStyle(3, 1, 12);
    const int32_t n = (int32_t)strlen(texte);
    const int16_t w = (int16_t)UTFTextWidth(qd.thePort, texte, 0, n);
    // Centred on the pointer with 4 pixels each side: a text 60 wide at abscissa 200 gives 166 to
    // 234. The shifts below then bring it back within the bar's ends.
    Rect boite = {(int16_t)(T.top - 19), (int16_t)(souris.h - 4 - w / 2), (int16_t)(T.top - 2),
                  (int16_t)(souris.h + w / 2 + 4)};
    if (boite.left < T.left)
        _OffsetRect(&boite, (int16_t)(T.left - boite.left), 0);
    if (boite.right > T.right)
        _OffsetRect(&boite, (int16_t)(T.right - boite.right), 0);
    const RGBColor noir = {0, 0, 0}, blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&noir);
    EraseRect(&boite);
    RGBForeColor(&noir);
    PenSize(2, 2);
    const int16_t px = std::max(souris.h, boite.left);
    _MoveTo(px, boite.bottom);
    _LineTo((int16_t)(px + 1), (int16_t)(boite.bottom + 2));
    _LineTo((int16_t)(px + 2), boite.bottom);
    PenNormal();
    RGBForeColor(&blanc);
    _MoveTo((int16_t)(boite.left + 2), (int16_t)(boite.bottom - 4));
    TeloUTFDrawText(texte, 0, n);
    // Black on white again for whatever is drawn next.
    ForeColor(33);
    BackColor(30);
    // Recorded so that the next call, or the release, knows there is a box to erase.
    etat->boiteSurvol = boite;
}
