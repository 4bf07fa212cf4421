// The track display of audio staves: see the header. A cell's samples are
// those of its pass on the played timeline (start of its play-order entry
// to the start of the next), so that the waveform shows under the bar that
// sounds it; each column of the waveform spans the samples between two
// pen steps, its extent the largest and smallest of them.
#include "BreAffichagePisteNumerique.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreOrdreJeu.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "Flux.h"
#include "Memory.h"
#include "Portees.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TempoMaps.h"
#include "TempsEchantillons.h"
#include "TextState.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Draws the audio track of a staff and maps points and markers to it. A draw call turns a time
// range into bars, matches each bar to the play-order entries that sound it, draws one cell per
// pass in its own lane, then puts the markers on top. An empty play order means that the segment
// number is the bar number and the lane is 0. Drawing uses `bornes` plus a horizontal offset,
// while hit tests and the undisplaced markers use `rectLayout`; both split their height through
// `GetHauteurVoiePiste`, so lanes agree.
enum {
    // The first six values index the bytes of `affichagePiste`: three on/off switches and three
    // colour indexes, where 0 means the default colour, or no fill for the background.
    kIndexCadre = 0,
    kIndexCouleurCadre = 1,
    kIndexCouleurFond = 2,
    kIndexOnde = 3,
    kIndexCouleurOnde = 4,
    kIndexTemps = 5,
    kLargeurMarqueur = 4,
    kGrisClair = 0xE000,
    kGrisEtiquette = 0xB000
};

const RGBColor kBleuOnde = {0, 0, 0xFFFF};

// A missing play order counts as 0 entries, which callers take as "each bar is played once, in
// order".
int32_t NbEntrees(PartitionHdl partition)
{
    return (*partition)->ordreJeu ? (int32_t)(GetHandleSize((*partition)->ordreJeu) / sizeof(EntreeOrdreJeu)) : 0;
}

// Points straight into the handle's block, so ask `NbEntrees` first and don't keep the pointer
// over anything that may move or resize the block.
const EntreeOrdreJeu *Entrees(PartitionHdl partition) { return (const EntreeOrdreJeu *)*(*partition)->ordreJeu; }

// The rate is 16.16 fixed point and only the whole hertz are kept: 0xAC440000 gives 44100.
uint32_t Frequence(PorteeHdl portee) { return (*portee)->frequencePiste >> 16; }

// The lane's rows of a band from haut to bas.
void RangeesVoie(PorteeHdl portee, int16_t voie, int32_t haut, int32_t bas, int32_t *y0, int32_t *y1)
{
    // The division rounds down, so spare rows stay below the last lane: with 100 rows, three lanes
    // and no text bands, each lane gets 33 and one row is left.
    const int32_t h = GetHauteurVoiePiste(portee, haut, bas);
    *y0 = haut + voie * h;
    *y1 = *y0 + h;
}

// The played start of an entry, in milliseconds.
int32_t DebutSegmentMs(PartitionHdl partition, int32_t segment)
{
    return GetDebutMesureJoueeEnMs(partition, segment);
}

// The sample buffer belongs to this function once read and must be disposed of on every way out.
// The foreground colour is left changed; `DessineCellulePiste` sets it back to black.
void DessineOnde(PartitionHdl partition, PorteeHdl portee, int32_t segment, const Rect &r, Boolean actif)
{
    const int32_t w = r.right - r.left;
    int32_t n = 0;
    int32_t *s = LitEchantillonsMesureJouee(partition, portee, segment, &n);
    if (!s || n <= 0) {
        if (s)
            DisposePtrMem((Ptr)s);
        // A pass without samples shows as a light grey block, inset so that the cell's frame stays
        // visible.
        Rect gris = r;
        InsetRect(&gris, 2, 2);
        const RGBColor c = {kGrisClair, kGrisClair, kGrisClair};
        RGBForeColor(&c);
        PaintRect(&gris);
        return;
    }
    RGBColor c = kBleuOnde;
    const int16_t index = (int16_t)(*portee)->affichagePiste[kIndexCouleurOnde];
    if (index != 0)
        CvtIndexEnRGB(index, &c);
    // An inactive cell mixes its colour with two parts of white: a component of 0 becomes 43690,
    // and 65535 stays as it is.
    if (!actif) {
        c.red = (uint16_t)((c.red + 2 * 0xFFFF) / 3);
        c.green = (uint16_t)((c.green + 2 * 0xFFFF) / 3);
        c.blue = (uint16_t)((c.blue + 2 * 0xFFFF) / 3);
    }
    RGBForeColor(&c);
    if (w > 1) {
        // The pen width is also the column step, at least 2 and growing with the resolution: 288
        // gives 3.
        const int32_t p = std::max<int32_t>(GetResolution() / 96, 2);
        PenSize((int16_t)p, 1);
        // Looks at roughly 40 samples per column, however long the bar is. With n = 88200, w = 400
        // and p = 2, a column spans 441 samples and every 11th is read. The minimum of 1 keeps the
        // inner loop advancing when samples are few.
        const int64_t pas = std::max<int64_t>(1, ((int64_t)n * p / w) / 40);
        const int32_t h = r.bottom - r.top;
        // Full scale of a signed 32-bit sample fills half the height: in a cell of 100 rows, a
        // sample of 2^30 reaches 25 rows from the centre.
        const double echelle = (h / 2) / 2147483648.0;
        const int32_t centre = r.top + h / 2;
        int64_t precedent = 0;
        int32_t xAvant = 0;
        // `xAvant` trails `x` by one step so that a last, partial column is still drawn. With w =
        // 5 and p = 2, x takes 2, 4 and 6, and the clamp to w makes the last column end exactly at
        // sample n.
        for (int32_t x = p; xAvant < w; xAvant = x, x += p) {
            const int64_t atteint = (int64_t)std::min(x, w) * n / w;
            // Both extremes start at 0, so each column touches the centre line and silence draws
            // as a flat line.
            int32_t maxi = 0, mini = 0;
            for (int64_t k = precedent; k < atteint && k < n; k += pas) {
                if (s[k] > maxi)
                    maxi = s[k];
                else if (s[k] < mini)
                    mini = s[k];
            }
            precedent = atteint;
            const int16_t xl = (int16_t)(r.left + x - p);
            // Rows grow downwards, hence the subtraction: positive peaks go above the centre.
            _MoveTo(xl, (int16_t)(centre - (int32_t)(maxi * echelle)));
            _LineTo(xl, (int16_t)(centre - (int32_t)(mini * echelle)));
        }
        PenNormal();
    }
    DisposePtrMem((Ptr)s);
}

void DessineTemps(PartitionHdl partition, PorteeHdl portee, int32_t segment, const Rect &r)
{
    const StyleTexte style = (*portee)->stylePiste;
    TextStyleTaillePortee(partition, &style);
    const int32_t t = DebutSegmentMs(partition, segment);
    // Rounds to hundredths of a second before splitting, so that a carry reaches the seconds and
    // minutes: 83456 ms gives 8346, shown as 01:23:46.
    const long c = (t + 5) / 10;
    char texte[32];
    snprintf(texte, sizeof texte, "%02ld:%02ld:%02ld", c / 6000, (c / 100) % 60, c % 100);
    _MoveTo((int16_t)(r.left + EchelleTaillePortee(partition, 2)), (int16_t)(r.top + EchelleTaillePortee(partition, 9)));
    DrawString(texte);
}

void DessineFormat(PorteeHdl portee, const Rect &r)
{
    const int32_t h = r.bottom - r.top, w = r.right - r.left;
    // The text size follows the smaller of a quarter of the height and an eighth of the width, so
    // the label shrinks with the cell and vanishes when that reaches 0.
    const int32_t taille = std::min(h / 4, w / 8);
    if (taille <= 0)
        return;
    char texte[32];
    snprintf(texte, sizeof texte, "%dkHz/%db", (int)(Frequence(portee) / 1000), (int)(*portee)->bitsPiste);
    TextFont(GetPoliceStandard(1));
    TextFace(0);
    TextSize((float)taille);
    const RGBColor gris = {kGrisEtiquette, kGrisEtiquette, kGrisEtiquette};
    RGBForeColor(&gris);
    _MoveTo((int16_t)(r.left + 4), (int16_t)(r.top + taille + 4));
    DrawString(texte);
}

// Where a sample of the track is played: its play-order entry, the bar
// and pass that entry plays and the notated time of the sample.
Boolean SituationMarqueur(PartitionHdl partition, PorteeHdl portee, uint32_t position, int16_t *mesure,
                          int16_t *voie, uint32_t *temps)
{
    const uint32_t hz = Frequence(portee);
    if (hz == 0)
        return false;
    // The marker is stored as a sample position, so it goes through milliseconds to ticks of the
    // played timeline, repeats included.
    const uint32_t joue = MsToTicks(partition, EchantillonsEnMs(hz, (int32_t)position), true);
    const int32_t c = NbEntrees(partition);
    if (c == 0) {
        // Without a play order, played and notated time are the same, so the bar is looked up
        // directly.
        const int32_t b = GetMesureAuTemps(partition, joue);
        if (b < 0 || b >= (*partition)->nbMesures)
            return false;
        *mesure = (int16_t)b;
        *voie = 0;
        *temps = joue;
        return true;
    }
    const EntreeOrdreJeu *e = Entrees(partition);
    // The last entry starting at or before the played time wins; k stays -1 when the time precedes
    // them all.
    int32_t k = -1;
    for (int32_t i = 0; i < c; i++)
        if ((uint32_t)e[i].debutJoue <= joue)
            k = i;
    if (k < 0)
        return false;
    const int32_t b = e[k].mesure;
    // A time beyond the end of the bar that the entry plays has no notated place, so the marker is
    // not shown.
    if (joue - (uint32_t)e[k].debutJoue >= (uint32_t)GetDureeMesure(partition, (int16_t)b))
        return false;
    // The lane is the number of earlier entries playing the same bar. With bars 0, 1, 0, 1 in the
    // play order, entry 2 is bar 0 in lane 1. The notated time is then the bar's start plus the
    // distance into the entry.
    int16_t v = 0;
    for (int32_t i = 0; i < k; i++)
        v = (int16_t)(v + (e[i].mesure == b ? 1 : 0));
    *mesure = (int16_t)b;
    *voie = v;
    *temps = GetDebutMesure(partition, b) + (joue - (uint32_t)e[k].debutJoue);
    return true;
}

// Checks the index against both the marker count and the real size of the handle, since the two
// are stored apart: index 3 needs at least 16 bytes.
Boolean MarqueurValide(PorteeHdl portee, int16_t index)
{
    return portee && (*portee)->partition && (*portee)->marqueurs && index >= 0 && index < (*portee)->nbMarqueurs &&
           (size_t)GetHandleSize((*portee)->marqueurs) >= (size_t)(index + 1) * sizeof(uint32_t);
}

// The strip of a marker, x by `decalage`, rows from haut to bas.
Boolean RectMarqueur(PorteeHdl portee, int16_t index, int32_t decalage, int32_t haut, int32_t bas, LongRect *rect)
{
    if (!MarqueurValide(portee, index))
        return false;
    PartitionHdl partition = (*portee)->partition;
    const uint32_t position = ((const uint32_t *)*(*portee)->marqueurs)[index];
    int16_t mesure, voie;
    uint32_t temps;
    if (!SituationMarqueur(partition, portee, position, &mesure, &voie, &temps))
        return false;
    int32_t y0, y1;
    RangeesVoie(portee, voie, haut, bas, &y0, &y1);
    // The horizontal place comes from the notated time, so markers in different passes of a bar
    // line up and differ only by lane.
    const int32_t x = GetPositionTemps(partition, temps) + decalage;
    rect->left = x;
    rect->right = x + EchelleResolution(kLargeurMarqueur);
    rect->top = y0;
    rect->bottom = y1;
    return true;
}

Rect Court(const LongRect &r)
{
    // Clamping before the cast keeps far-off cells off screen on their own side; a plain cast
    // would wrap 40000 to -25536.
    auto borne = [](int32_t v) { return (int16_t)std::max<int32_t>(-32000, std::min<int32_t>(32000, v)); };
    return Rect{borne(r.top), borne(r.left), borne(r.bottom), borne(r.right)};
}

void DessineMarqueursDecales(PorteeHdl portee, int32_t decalage)
{
    const Rect b = (*portee)->bornes;
    for (int16_t i = 0; i < (*portee)->nbMarqueurs; i++) {
        LongRect r;
        if (!RectMarqueur(portee, i, decalage, b.top, b.bottom, &r))
            continue;
        RGBColor fond;
        // `EraseRect` paints with the background colour, so that colour is swapped for the
        // marker's and then set to the track's for later erasing.
        CvtIndexEnRGB(kCouleurFondMarqueurPiste, &fond);
        RGBBackColor(&fond);
        const Rect c = Court(r);
        EraseRect(&c);
        CvtIndexEnRGB(kCouleurFondPiste, &fond);
        RGBBackColor(&fond);
    }
}

} // namespace

int32_t GetHauteurVoiePiste(PorteeHdl portee, int32_t haut, int32_t bas)
{
    int32_t h = bas - haut;
    const Portee *p = *portee;
    // -1 marks an absent text line, to tell it from a present one whose band height is 0.
    const int32_t bandes[2] = {p->ligneParolesPresente ? 4 * EchelleResolution(p->ligneTexte1.hauteurRangee) : -1,
                               p->ligneTexte2Presente ? 4 * EchelleResolution(p->ligneTexte2.hauteurRangee) : -1};
    // Each text line present takes its band plus a gap from the height shared by the lanes, but at
    // least 4 rows remain. At a scale of 1, a row height of 5 takes 24: 100 becomes 76, or 38 for
    // each of two lanes.
    for (int32_t bande : bandes)
        if (bande >= 0)
            h = std::max<int32_t>(4, h - (bande + EchelleResolution(4)));
    // A count of 0 means a single lane over the whole height and avoids a division by zero.
    const int32_t n = p->nbLignesCouplets;
    return n > 0 ? h / n : h;
}

void RectCellulePiste(PartitionHdl partition, PorteeHdl portee, int16_t mesure, int16_t voie, LongRect *rect)
{
    if (!partition || !portee || !rect)
        return;
    // The bar positions are at the score's staff size already.
    rect->left = DebutContenuMesureX(partition, mesure);
    // Stops one unit before the next bar, so that neighbouring cells don't share an edge in the
    // inclusive hit test.
    rect->right = DebutMesureX(partition, (int16_t)(mesure + 1)) - 1;
    int32_t y0, y1;
    RangeesVoie(portee, voie, (*portee)->rectLayout.top, (*portee)->rectLayout.bottom, &y0, &y1);
    rect->top = y0;
    rect->bottom = y1;
}

int16_t RectCellulePisteDessin(PartitionHdl partition, PorteeHdl portee, int16_t mesure, int16_t voie,
                               int32_t decalage, Rect *rect)
{
    const LongRect r = {0, 0, 0, 0};
    LongRect c = r;
    c.left = GetPositionPremiereNote(partition, mesure) + decalage;
    const uint32_t suivante = GetDebutMesure(partition, mesure + 1);
    // Measured two ticks before the next bar so that the position is still looked up inside this
    // one; the test keeps the unsigned subtraction from wrapping near 0.
    c.right = GetPositionTemps(partition, suivante >= 2 ? suivante - 2 : 0) + decalage - 1;
    int32_t y0, y1;
    RangeesVoie(portee, voie, (*portee)->bornes.top, (*portee)->bornes.bottom, &y0, &y1);
    c.top = y0;
    c.bottom = y1;
    *rect = Court(c);
    return 1;
}

void DessineCellulePiste(PartitionHdl partition, PorteeHdl portee, int16_t mesure, int32_t segment, int16_t voie,
                         int32_t decalage, Boolean actif)
{
    if (!partition || !portee)
        return;
    Rect r;
    RectCellulePisteDessin(partition, portee, mesure, voie, decalage, &r);
    const uint8_t *a = (*portee)->affichagePiste;
    // The order matters: the fill comes first, or it would cover the frame and waveform. The
    // background colour has effect only when the frame is switched on.
    if (a[kIndexCadre]) {
        if (a[kIndexCouleurFond] != 0) {
            RGBColor fond;
            CvtIndexEnRGB(a[kIndexCouleurFond], &fond);
            RGBForeColor(&fond);
            PaintRect(&r);
        }
        PenCouleurResolution(1, 1, 72, a[kIndexCouleurCadre] != 0 ? (int16_t)a[kIndexCouleurCadre] : (int16_t)kCouleurCadrePisteDefaut);
        _FrameRect(&r);
        PenNormal();
    }
    // A negative segment stands for a bar that is not played: it keeps its frame but gets neither
    // waveform nor time.
    if (r.right > r.left && a[kIndexOnde] && segment >= 0 && (*portee)->fluxPiste != 0)
        DessineOnde(partition, portee, segment, r, actif);
    if (a[kIndexTemps] && segment >= 0)
        DessineTemps(partition, portee, segment, r);
    if (mesure == 0 && !EstModeDeroulant(partition))
        DessineFormat(portee, r);
    RGBColor noir;
    CvtIndexEnRGB(kCouleurNoirPiste, &noir);
    RGBForeColor(&noir);
}

Boolean RectMarqueurPisteDecale(PorteeHdl portee, int16_t index, int32_t decalage, Rect *rect)
{
    LongRect r;
    // The validity test must come before the call, because the arguments themselves read through
    // `portee`.
    if (!rect || !MarqueurValide(portee, index) ||
        !RectMarqueur(portee, index, decalage, (*portee)->bornes.top, (*portee)->bornes.bottom, &r))
        return false;
    *rect = Court(r);
    return true;
}

Boolean RectMarqueurPisteLong(PorteeHdl portee, int16_t index, LongRect *rect)
{
    return rect && MarqueurValide(portee, index) &&
           RectMarqueur(portee, index, 0, (*portee)->rectLayout.top, (*portee)->rectLayout.bottom, rect);
}

Boolean RectMarqueurPiste(PorteeHdl portee, int16_t index, Rect *rect)
{
    LongRect r;
    if (!rect || !RectMarqueurPisteLong(portee, index, &r))
        return false;
    *rect = Court(r);
    return true;
}

// Edges count as inside and the lowest index wins where markers overlap; -1 means that none was
// hit.
int16_t MarqueurAuPoint(PorteeHdl portee, LongPoint point)
{
    if (!portee)
        return -1;
    for (int16_t i = 0; i < (*portee)->nbMarqueurs; i++) {
        LongRect r;
        if (RectMarqueurPisteLong(portee, i, &r) && point.h >= r.left && point.h <= r.right && point.v >= r.top &&
            point.v <= r.bottom)
            return i;
    }
    return -1;
}

void DessineMarqueurPiste(PorteeHdl portee, int16_t index)
{
    Rect r;
    if (!RectMarqueurPiste(portee, index, &r))
        return;
    RGBColor fond;
    CvtIndexEnRGB(kCouleurFondMarqueurPiste, &fond);
    RGBBackColor(&fond);
    EraseRect(&r);
    CvtIndexEnRGB(kCouleurFondPiste, &fond);
    RGBBackColor(&fond);
}

void DessineMarqueursPiste(PartitionHdl, PorteeHdl portee)
{
    for (int16_t i = 0; portee && i < (*portee)->nbMarqueurs; i++)
        DessineMarqueurPiste(portee, i);
}

void RafraichitPiste(SDoc *doc)
{
    if (doc)
        MetAJourFenetreDocument(doc, 1);
}

// The range is inclusive at both ends, and its last bar may lie past the score, to show sound that
// rings on.
void DessinePisteEntreTemps(PartitionHdl partition, PorteeHdl portee, int32_t decalage, uint32_t debut, uint32_t fin)
{
    if (!partition || !portee)
        return;
    const int32_t premiere = std::max<int32_t>(0, GetMesureAuTemps(partition, debut));
    const int32_t derniere = GetMesureAuTemps(partition, fin);
    const int32_t c = NbEntrees(partition);
    // The highest bar in the play order, or -1 when it is empty; bars after it are taken to follow
    // the last entry.
    int32_t plusHaute = -1;
    for (int32_t i = 0; i < c; i++)
        plusHaute = std::max<int32_t>(plusHaute, Entrees(partition)[i].mesure);
    const int32_t nbMesures = (*partition)->nbMesures;
    const uint32_t longueur = (*portee)->fluxPiste ? GetTailleFlux((*portee)->fluxPiste) : 0;
    for (int32_t b = premiere; b <= derniere && b <= INT16_MAX; b++) {
        // Past the score's bars, a cell shows only while the track still
        // has sound there (the release of the last notes).
        if (b >= nbMesures) {
            // Continues the segment numbers after the play order: with 6 entries and highest bar
            // 3, bar 4 is segment 6, just after entry 5.
            const int32_t segment = c == 0 ? b : (c - 1) + b - plusHaute;
            if ((uint32_t)GetDebutMesureJoueeEnEchantillons(partition, Frequence(portee), segment) >= longueur)
                break;
        }
        if (c == 0) {
            DessineCellulePiste(partition, portee, (int16_t)b, b, 0, decalage, true);
            continue;
        }
        int16_t voie = 0;
        // Each entry playing this bar gets the next lane, in playing order. The entries are
        // fetched again on each turn because drawing comes in between.
        for (int32_t i = 0; i < NbEntrees(partition); i++)
            if (Entrees(partition)[i].mesure == b)
                DessineCellulePiste(partition, portee, (int16_t)b, i, voie++, decalage, true);
        // A bar absent from the play order is drawn once, in dimmed colour. One after the highest
        // played bar gets a following segment; one that is skipped gets -1 and so no sound.
        if (voie == 0) {
            const int32_t segment = b > plusHaute ? (c - 1) + b - plusHaute : -1;
            DessineCellulePiste(partition, portee, (int16_t)b, segment, 0, decalage, false);
        }
    }
    // Markers come last, or the cells would paint over them.
    DessineMarqueursDecales(portee, decalage);
}

int32_t GetTempsAudioAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point)
{
    (void)doc;
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition || (*portee)->fluxPiste == 0 || Frequence(portee) == 0)
        return -1;
    const int32_t c = NbEntrees(partition);
    const int32_t duree = EchantillonsEnMs(Frequence(portee), (int32_t)GetTailleFlux((*portee)->fluxPiste));
    for (int32_t b = 0; b < (*partition)->nbMesures; b++) {
        int16_t voie = 0;
        // Without a play order the loop runs once per bar. Otherwise it visits the bar's entries
        // in playing order, counting lanes as the drawing does, so that a point finds the pass
        // seen under it.
        for (int32_t i = 0; i < (c == 0 ? 1 : c); i++) {
            if (c != 0 && Entrees(partition)[i].mesure != b)
                continue;
            const int32_t segment = c == 0 ? b : i;
            LongRect r;
            RectCellulePiste(partition, portee, (int16_t)b, voie++, &r);
            if (point.h < r.left || point.h > r.right || point.v < r.top || point.v > r.bottom)
                continue;
            const int32_t debut = GetDebutMesureJoueeEnMs(partition, segment);
            // The pass ends where the next segment starts, so for the last entry this asks for the
            // segment just after the play order.
            const int32_t fin = GetDebutMesureJoueeEnMs(partition, segment + 1);
            const int32_t largeur = r.right - r.left > 0 ? r.right - r.left : 1;
            // Interpolates linearly across the cell: a pass from 4000 to 6000 ms, hit 50 units
            // into a width of 200, gives 4500. The product is 64-bit so that long passes in wide
            // cells don't overflow.
            const int32_t ms = debut + (int32_t)((int64_t)(fin - debut) * (point.h - r.left) / largeur);
            // A point in a cell but past the end of the recorded sound gives -1, like a point
            // outside all cells.
            return ms < duree ? ms : -1;
        }
    }
    return -1;
}
