// The linear view (see PlugInLineaire.h).
#include "PlugInLineaire.h"

#include "ArithmetiqueMesures.h"
#include "BreDocument.h"
#include "BREPOBJ.h"
#include "BreLiaisonCoule.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "PlugInDefilement.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"
#include "SDESPAGE.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TextState.h"
#include "UTFText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The zoom last applied and the score it went to: another score gets it
// too, though the zoom did not change.
float sZoomApplique = 0;
// Compared together with sZoomApplique at each drawing; either one differing makes
// PlugInDessineVueLineaire set the score's zoom again.
PartitionHdl sPartitionZoom = nullptr;
// The last playback time followed, -1 for none. It lets PlugInSuitLectureLineaire skip a repeated
// time, and switching the view resets it so that the next call draws.
int32_t sDernierTemps = -1;
// Kept from one playback step to the next and made again only when the size needed differs from
// sRectOffscreen.
GrafPtr sOffscreen = nullptr;
Rect sRectOffscreen = {0, 0, 0, 0};

const RGBColor kFondLineaire = {0xF8F8, 0xF7F7, 0xE4E4};
const RGBColor kSelectionLineaire = {0xDEDE, 0xF8F8, 0xC3C3};
const RGBColor kOmbreNumero = {0x9090, 0x9090, 0x9090};
const RGBColor kNumero = {0xC4C4, 0xE0E0, 0xD0D0};
const RGBColor kCurseurLineaire = {0x0000, 0xFFFF, 0x0000};

PartitionHdl PartitionDe(EtatPlugIn *etat)
{
    return etat && etat->document ? etat->document->partitionCourante : nullptr;
}

// Width of the fixed header left of the music. Positions along the score do not include it, so the
// drawing code adds it to reach window coordinates.
int32_t OrigineM(PartitionHdl p) { return p ? (*p)->largeurEnteteGauche : 0; }

Boolean Montree(PartitionHdl p, PorteeHdl portee) { return portee && PorteeVisibleDansVue(p, portee); }

} // namespace

int32_t PlugInDernierTempsLineaire(void) { return sDernierTemps; }

void PlugInBasculeVueLineaire(EtatPlugIn *etat)
{
    // Forces the next PlugInDessineFenetreLineaire to set the display mode and measure again.
    // Entering the view thus changes the score's mode only at its first drawing, while leaving it
    // restores the page layout mode at once.
    etat->lineairePrepare = 0;
    sDernierTemps = -1;
    // Read before the toggle, since the mode is restored only when leaving.
    const Boolean etait = etat->vueLineaire != 0;
    etat->vueLineaire = !etat->vueLineaire;
    if (etait && PartitionDe(etat))
        SetModeAffichage(PartitionDe(etat), kVueMiseEnPage);
    PlugInRazDefilement(etat);
    PlugInCalculeDefilement(etat, true);
    PlugInDoDraw(etat, true);
}

void PlugInCalculeVueLineaire(EtatPlugIn *etat)
{
    PartitionHdl p = PartitionDe(etat);
    if (!p)
        return;
    int32_t H = 0;
    // Only staves visible in the view count, by the same test as the drawing loop, so the scroll
    // range agrees with what is drawn.
    for (int16_t i = 0; i < (*p)->nbPortees; i++) {
        PorteeHdl portee = GetPortee(p, i);
        if (Montree(p, portee))
            H += (*portee)->hauteurFenetre;
    }
    etat->hauteurPortees = H;
    const int32_t v = H - PlugInGetLongueurBarre(etat, false) - 2 * kEpaisseurBarrePlugIn;
    // -1 stands for nothing to scroll: staves 300 high beside a bar 400 long give a negative
    // difference, so -1, while an exact fit stays 0.
    etat->maximumV = v < 0 ? -1 : v;
    // The end of the last bar: past the bar table, the start of the bar
    // after it.
    const int32_t W = std::max(GetPositionPremiereNote(p, (*p)->nbMesures + 1), GetPositionMesure(p, (*p)->nbMesures));
    // Rect holds 16-bit values, so a long score is cut at 32767 here; the scroll maxima are
    // computed from the full 32-bit sizes.
    etat->etendueContenu = Rect{0, 0, (int16_t)std::min<int32_t>(H, 32767), (int16_t)std::min<int32_t>(W, 32767)};
    etat->derniereEtendueContenu = etat->etendueContenu;
    const int32_t h = W - PlugInGetLongueurBarre(etat, true) - 2 * kEpaisseurBarrePlugIn;
    etat->maximumH = h < 0 ? -1 : h;
}

void PlugInActualiseVueLineaire(EtatPlugIn *etat)
{
    if (etat->documentAffiche)
        PlugInCalculeVueLineaire(etat);
}

void PlugInDessineFenetreLineaire(EtatPlugIn *etat)
{
    PartitionHdl p = PartitionDe(etat);
    if (!etat->vueLineaire || !p)
        return;
    if (!etat->lineairePrepare) {
        // Done once per switch to this view. The mode is set before measuring because the staves
        // and bars are measured as they stand in the linear display.
        etat->lineairePrepare = 1;
        SetModeAffichage(p, kVueNormale);
        if (etat->documentAffiche)
            PlugInCalculeVueLineaire(etat);
    }
    Rect V;
    PlugInRectPagesVisibles(etat, &V);
    PlugInDessineVueLineaire(etat, &V);
}

void PlugInDessineNumerosMesures(EtatPlugIn *etat, const Rect *R, int32_t t0, int32_t t1)
{
    PartitionHdl p = PartitionDe(etat);
    if (!p)
        return;
    TextFont(13);
    int32_t t = t0;
    // Walks from bar to bar by adding each bar's duration. The guard and the stop on a duration of
    // zero or less keep it from looping forever when the time does not advance.
    for (int guard = 0; t < t1 && guard < 8000; guard++) {
        const int32_t b = GetMesureAuTemps(p, (uint32_t)t);
        const int32_t pos = GetPositionPremiereNote(p, b), w = GetLargeurMesure(p, b);
        char texte[16];
        // Bars count from 0 in the score and from 1 on screen.
        snprintf(texte, sizeof texte, "%d", (int)(b + 1));
        const int32_t n = (int32_t)strlen(texte);
        int16_t taille = 100;
        TextSizeTaillePortee(p, taille);
        float largeur = UTFTextWidth(qd.thePort, texte, 0, n);
        // Shrinks the number until it takes at most half of its bar: 100, 75, 56, 42 and so on,
        // with at most eight reductions, so a very narrow bar cannot hold the loop.
        for (int i = 0; i < 8 && largeur > w / 2; i++) {
            taille = i == 0 ? 75 : (int16_t)(taille * 0.75f);
            TextSizeTaillePortee(p, taille);
            largeur = UTFTextWidth(qd.thePort, texte, 0, n);
        }
        // Subtracting the start of the notes within the bar goes back from the first note to the
        // bar's left edge; half the spare width then centres the number.
        const int32_t x = R->left - etat->positionH + OrigineM(p) + pos - GetDebutNotesMesure(p, b) +
                          (w - (int32_t)largeur) / 2;
        TeloFontInfo info;
        GetFontInfo(&info);
        // Staves taller than the view keep the number at the middle of the view; otherwise it sits
        // at the middle of the staves. Half the ascent then lowers the baseline so that the digits
        // are centred.
        const int32_t centre = etat->maximumV > 0 ? (R->top + R->bottom) / 2 : R->top + etat->hauteurPortees / 2;
        const int32_t y = centre + info.ascent / 2;
        const int16_t e = (int16_t)EchelleResolution(3);
        // The shadow goes first so that the number covers it.
        RGBForeColor(&kOmbreNumero);
        _MoveTo((int16_t)(x + e), (int16_t)(y + e));
        TeloUTFDrawText(texte, 0, n);
        RGBForeColor(&kNumero);
        _MoveTo((int16_t)x, (int16_t)y);
        TeloUTFDrawText(texte, 0, n);
        const int32_t d = GetDureeMesure(p, (int16_t)b);
        if (d <= 0)
            break;
        t += d;
    }
    ForeColor(33);
}

void PlugInDessineVueLineaire(EtatPlugIn *etat, const Rect *R)
{
    PartitionHdl p = PartitionDe(etat);
    if (!p || EmptyRect(R))
        return;
    // Pending updates are carried out first because everything below depends on the score's
    // positions.
    ExecuteMiseAJourPartition(p, 7);
    ForeColor(33);
    if (etat->zoom != sZoomApplique || p != sPartitionZoom) {
        sZoomApplique = etat->zoom;
        sPartitionZoom = p;
        // A zoom of 1 corresponds to a resolution of 72. The change shifts the bars, so the score
        // is updated and the scroll extents measured again before anything is placed.
        SetZoomPartition(p, etat->zoom * 72);
        MarqueMiseAJourPartition(p, 3);
        ExecuteMiseAJourPartition(p, 3);
        if (etat->documentAffiche)
            PlugInCalculeVueLineaire(etat);
    }
    SetResolutionPartition(p);
    const int32_t hpos = std::max<int32_t>(0, etat->positionH);
    // The times at the two edges of the view limit what each stave draws.
    const uint32_t t0 = GetTempsPosition(p, hpos), t1 = GetTempsPosition(p, R->right - R->left + hpos);
    RGBBackColor(&kFondLineaire);
    EraseRect(R);
    BackColor(30);
    // Has to be matched by RestaureClip at the end; the early returns all come before this line.
    RgnHandle clip = SauveClipRect(R);
    // Numbers and selection are painted before the staves so that the music lies over them.
    if (etat->grosNumeros)
        PlugInDessineNumerosMesures(etat, R, (int32_t)t0, (int32_t)t1);
    // A negative first bar means no selection. The right edge is the first note of the bar after
    // the last one selected; min and max accept either order, and a selection outside the view
    // gives an empty rectangle that is not painted.
    if (etat->premiereMesureSelection >= 0) {
        const int32_t M = OrigineM(p);
        const int32_t x0 = GetPositionPremiereNote(p, etat->premiereMesureSelection) + M + R->left - hpos;
        const int32_t x1 = GetPositionPremiereNote(p, etat->derniereMesureSelection + 1) + M + R->left - hpos;
        Rect s = {R->top, (int16_t)std::max<int32_t>(R->left, std::min(x0, x1)), R->bottom,
                  (int16_t)std::min<int32_t>(R->right, std::max(x0, x1))};
        RGBForeColor(&kSelectionLineaire);
        if (!EmptyRect(&s))
            PaintRect(&s);
        ForeColor(33);
    }
    const int32_t premiere = std::max<int32_t>(0, GetMesureAuTemps(p, t0));
    // The list is emptied before the staves are drawn and drawn after the last of them, so nothing
    // left from an earlier drawing appears and these liaisons lie over all the staves.
    VideLiaisonsDifferees();
    int32_t y = R->top - std::max<int32_t>(0, etat->positionV);
    for (int16_t i = 0; i < (*p)->nbPortees; i++) {
        PorteeHdl portee = GetPortee(p, i);
        if (!Montree(p, portee))
            continue;
        const int32_t h = (*portee)->hauteurFenetre;
        if (y + h < R->top || y >= R->bottom) {
            // A stave out of view gets a rectangle of no height, and y still advances so that the
            // following staves keep their places.
            SetRectFenetrePortee(portee, y, R->left, y, R->right);
            y += h;
            continue;
        }
        SetRectFenetrePortee(portee, y, R->left, y + h, R->right);
        Rect zone = {(int16_t)y, R->left, (int16_t)(y + h), R->right};
        // The end time is always at least one past the start, so the interval is never empty.
        DessinePorteeAvecClip(portee, &zone, t0, t1 > t0 ? t1 : t0 + 1, (int16_t)premiere, 0, 1, 1, 1);
        y += h;
    }
    DessineLiaisonsDifferees(p);
    RestaureClip(clip);
}

Boolean PlugInSuitLectureLineaire(EtatPlugIn *etat, int32_t t)
{
    PartitionHdl p = PartitionDe(etat);
    // False means this view does not handle the playback position; a repeated or negative time
    // answers true, being handled with nothing to draw.
    if (!etat->lineairePrepare || !etat->vueLineaire || !p)
        return false;
    if (t < 0 || t == sDernierTemps)
        return true;
    sDernierTemps = t;
    Rect V;
    PlugInRectPagesVisibles(etat, &V);
    const int32_t half = (V.right - V.left) / 2, M = OrigineM(p);
    const int32_t x = GetPositionTemps(p, (uint32_t)t);
    // The scroll that would put the playing time at the middle. In a view 800 wide with a header
    // of 60, x = 1000 gives 1000 - 400 + 60 = 660; x = 300 gives -40, so the score stays at its
    // start and the cursor moves to 60 + 300 = 360.
    const int32_t s = x - half + M;
    int32_t c;
    if (s < 1) {
        etat->positionH = 0;
        PlugInDessineBarres(etat);
        PlugInDessineVueLineaire(etat, &V);
        c = M + x;
    } else {
        const int32_t b = GetMesureAuTemps(p, GetTempsPosition(p, s));
        // The scroll stops at the start of a bar, and d carries the pixels left over: if that bar
        // starts at 600 in the example, d is about 60. The image is drawn d pixels wider, and d is
        // held between 0 and 4000 to bound the bitmap.
        etat->positionH = GetPositionMesure(p, b);
        PlugInDessineBarres(etat);
        int32_t d = x - GetPositionTemps(p, GetTempsPosition(p, half + GetPositionMesure(p, b) - M));
        d = std::max<int32_t>(0, std::min<int32_t>(d, 4000));
        Rect O = {0, 0, (int16_t)(V.bottom - V.top), (int16_t)(V.right - V.left + d)};
        if (sOffscreen && !_EqualRect(&O, &sRectOffscreen))
            LibereOffscreen(&sOffscreen);
        if (!sOffscreen) {
            sOffscreen = CreeOffscreenProfondeur(O.right, O.bottom, 32);
            sRectOffscreen = O;
        }
        GrafPtr avant = qd.thePort;
        // If the bitmap could not be made, the copy is skipped and the cursor is still drawn.
        if (sOffscreen) {
            _SetPort(sOffscreen);
            PlugInDessineVueLineaire(etat, &O);
            _SetPort(avant);
            // CopyBits tints the image with the port's colours unless they are black on white, so
            // they are set before the copies.
            ForeColor(33);
            BackColor(30);
            // The header strip is copied from the left edge and stays still, while the music is
            // taken from M + d on, so it slides by single pixels behind it. Source and destination
            // are equally wide, so nothing is scaled.
            Rect src1 = {0, 0, O.bottom, (int16_t)M}, dst1 = {V.top, V.left, V.bottom, (int16_t)(V.left + M)};
            Rect src2 = {0, (int16_t)(M + d), O.bottom, (int16_t)(V.right - V.left + d)},
                 dst2 = {V.top, (int16_t)(V.left + M), V.bottom, V.right};
            if (M > 0)
                CopyBits(GetPortBitMapForCopyBits(sOffscreen), GetPortBitMapForCopyBits(avant), &src1, &dst1, srcCopy,
                         nullptr);
            CopyBits(GetPortBitMapForCopyBits(sOffscreen), GetPortBitMapForCopyBits(avant), &src2, &dst2, srcCopy,
                     nullptr);
        }
        c = half;
    }
    Rect curseur = {V.top, (int16_t)(V.left + c + 4), V.bottom, (int16_t)(V.left + c + 12)};
    SectRect(&curseur, &V, &curseur);
    RGBForeColor(&kCurseurLineaire);
    // A half-grey weight in blend mode mixes the cursor evenly with what is below, so the notes
    // stay readable; PenNormal then ends that mode for later drawing.
    const RGBColor moitie = {0x8000, 0x8000, 0x8000};
    OpColor(&moitie);
    PenMode(blend);
    PaintRect(&curseur);
    PenNormal();
    ForeColor(33);
    return true;
}
