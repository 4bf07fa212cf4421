// An audio staff's track drawn in the score, read back in pixels: the
// waveform stands in the bars whose samples are loud and leaves the silent
// ones empty, a repeated bar shows one lane per pass with the audio of that
// pass, and a pale cell marks a bar the play order never reaches.
#include "BreAffichagePisteNumerique.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreOrdreJeu.h"
#include "DessinTestSupport.h"
#include "Flux.h"
#include "Memory.h"
#include "PorteeNumerique.h"
#include "../staffdrawing/PorteeTestSupport.h"
#include "Portees.h"
#include "SCLEGRAF.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bre_affichage_piste_numerique_test {

namespace {

const int kLargeur = 600, kHauteur = 120;

// A pixel of the default waveform blue, full or pale.
bool Bleu(GrafPtr port, int x, int y)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return p[0] > 200 && p[1] < 200 && p[2] < 200 && p[0] > p[2] + 40;
}

struct AffichagePiste : PorteeTest72 {
    int16_t flux = 0;
    AffichagePiste() : PorteeTest72(3)
    {
        InstalleTypePorteeNumerique(portee, PackSampleRate(44100), 16);
        flux = (*portee)->fluxPiste;
        (*portee)->bornes = Rect{0, 0, kHauteur, kLargeur};
        (*portee)->ligneSysteme = 0;
        (*partition)->largeurEnteteGauche = 40;
        GetTabEltMesureVue(partition);
    }
    ~AffichagePiste()
    {
        if ((*portee)->fluxPiste)
            DisposeFlux((*portee)->fluxPiste);
        (*portee)->fluxPiste = 0;
    }
    // Played bar n filled with a 440 Hz sine at the amplitude (of full
    // scale) over its first `part` of samples, silence after.
    void Remplit(int32_t jouee, double amplitude, double part = 1.0)
    {
        int32_t debut, fin;
        GetBornesMesureJoueeEnEchantillons(partition, 44100, jouee, &debut, &fin);
        std::vector<int32_t> s((size_t)(fin - debut), 0);
        for (size_t k = 0; k < s.size() * part; k++)
            s[k] = (int32_t)(amplitude * 2147483647.0 * std::sin(2 * M_PI * 440.0 * k / 44100.0));
        ASSERT_EQ(WriteFlux32bPosition(flux, (uint32_t)debut, s.data(), (int32_t)s.size()), (int32_t)s.size());
    }
    // The blue pixels of a band of rows over the drawn cell of bar b.
    int Compte(GrafPtr port, int16_t mesure, int y0, int y1, int16_t voie = 0)
    {
        Rect r;
        RectCellulePisteDessin(partition, portee, mesure, voie, 0, &r);
        int n = 0;
        for (int x = std::max<int>(r.left, 0) + 1; x < r.right - 1 && x < kLargeur; x++)
            for (int y = y0; y < y1; y++)
                n += Bleu(port, x, y) ? 1 : 0;
        return n;
    }
    void Dessine()
    {
        DessinePisteEntreTemps(partition, portee, 0, 0, GetDebutMesure(partition, 3) - 1);
    }
};

} // namespace

// Bar 0 loud, bar 1 silent, bar 2 loud in its first half only: the columns
// reach far from the centre line where the samples are loud, and nowhere
// else.
TEST(AffichagePisteNumerique, TheWaveformStandsWhereTheSamplesAreLoud)
{
    AffichagePiste f;
    f.Remplit(0, 0.8);
    f.Remplit(1, 0.0);
    f.Remplit(2, 0.8, 0.5);
    Offscreen32 o(kLargeur, kHauteur);
    ASSERT_TRUE(o.port);
    f.Dessine();
    // Centre 60, half height 60: 0.8 of full scale reaches 12 and 108.
    const int haut0 = 16, haut1 = 40, bas0 = 80, bas1 = 104;
    EXPECT_GT(f.Compte(o.port, 0, haut0, haut1), 100) << "bar 0 is loud above the centre";
    EXPECT_GT(f.Compte(o.port, 0, bas0, bas1), 100) << "and below";
    EXPECT_EQ(f.Compte(o.port, 1, haut0, haut1), 0) << "bar 1 is silent";
    EXPECT_EQ(f.Compte(o.port, 1, bas0, bas1), 0) << "bar 1 is silent";

    Rect r2;
    RectCellulePisteDessin(f.partition, f.portee, 2, 0, 0, &r2);
    const int milieu = (r2.left + r2.right) / 2;
    int avant = 0, apres = 0;
    for (int x = r2.left + 2; x < r2.right - 2; x++)
        for (int y = haut0; y < haut1; y++)
            if (Bleu(o.port, x, y))
                (x < milieu - 3 ? avant : x > milieu + 3 ? apres : avant) += 1;
    EXPECT_GT(avant, 50) << "the first half of bar 2 is loud";
    EXPECT_EQ(apres, 0) << "its second half is silent";

    // The cells follow the bars: each starts at its bar's first note and
    // ends before the next bar.
    for (int16_t b = 0; b < 3; b++) {
        Rect r;
        RectCellulePisteDessin(f.partition, f.portee, b, 0, 0, &r);
        EXPECT_EQ(r.left, GetPositionPremiereNote(f.partition, b)) << b;
        EXPECT_LT(r.right, GetPositionMesure(f.partition, b + 1)) << b;
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.bottom, kHauteur);
    }
}

// Bars 0, 1, 1, 2: bar 1 shows two lanes, the upper with the audio of its
// first pass (loud), the lower with that of its second (silent), and a
// track switched to hide its waveform draws none.
TEST(AffichagePisteNumerique, ARepeatedBarShowsOneLanePerPass)
{
    AffichagePiste f;
    Handle ordre = NewHandleMem(4 * sizeof(EntreeOrdreJeu), TELO_FOURCC('T', '0', '9', '9'));
    ASSERT_TRUE(ordre);
    const int32_t mesures[4] = {0, 1, 1, 2};
    for (int k = 0; k < 4; k++) {
        EntreeOrdreJeu e = {};
        e.mesure = mesures[k];
        ((EntreeOrdreJeu *)*ordre)[k] = e;
    }
    CompleteOrdreJeu(f.partition, ordre);
    (*f.partition)->ordreJeu = ordre;
    (*f.partition)->nbOrdreJeu = 4;
    (*f.portee)->nbLignesCouplets = 2;
    f.Remplit(0, 0.0);
    f.Remplit(1, 0.8);
    f.Remplit(2, 0.0);
    f.Remplit(3, 0.8);
    Offscreen32 o(kLargeur, kHauteur);
    ASSERT_TRUE(o.port);
    f.Dessine();
    // Lanes of 60: the first around 30 (reaching 6 and 54), the second
    // around 90.
    EXPECT_GT(f.Compte(o.port, 1, 8, 22), 50) << "the first pass of bar 1 is loud";
    EXPECT_EQ(f.Compte(o.port, 1, 68, 82), 0) << "its second pass is silent";
    EXPECT_EQ(f.Compte(o.port, 0, 8, 26) + f.Compte(o.port, 0, 34, 52), 0) << "bar 0 is silent off its centre line";
    EXPECT_GT(f.Compte(o.port, 2, 8, 22), 50) << "bar 2, the fourth played, is loud";
    Rect r0, r1;
    RectCellulePisteDessin(f.partition, f.portee, 1, 0, 0, &r0);
    RectCellulePisteDessin(f.partition, f.portee, 1, 1, 0, &r1);
    EXPECT_EQ(r0.bottom, 60);
    EXPECT_EQ(r1.top, 60);

    (*f.portee)->affichagePiste[3] = 0;
    Offscreen32 sans(kLargeur, kHauteur);
    f.Dessine();
    EXPECT_EQ(f.Compte(sans.port, 1, 8, 22), 0) << "the waveform hidden";
    (*f.partition)->ordreJeu = nullptr;
    (*f.partition)->nbOrdreJeu = 0;
    DisposeHandleMem(ordre);
}

// A bar the order never plays, before its highest bar, is a pale cell
// without audio; past the highest it takes the audio that follows the
// order.
TEST(AffichagePisteNumerique, ABarTheOrderSkipsIsPale)
{
    AffichagePiste f;
    Handle ordre = NewHandleMem(2 * sizeof(EntreeOrdreJeu), TELO_FOURCC('T', '0', '9', '9'));
    ASSERT_TRUE(ordre);
    const int32_t mesures[2] = {0, 1};
    for (int k = 0; k < 2; k++) {
        EntreeOrdreJeu e = {};
        e.mesure = mesures[k];
        ((EntreeOrdreJeu *)*ordre)[k] = e;
    }
    CompleteOrdreJeu(f.partition, ordre);
    (*f.partition)->ordreJeu = ordre;
    (*f.partition)->nbOrdreJeu = 2;
    f.Remplit(0, 0.0);
    f.Remplit(1, 0.0);
    f.Remplit(2, 0.8);
    Offscreen32 o(kLargeur, kHauteur);
    ASSERT_TRUE(o.port);
    f.Dessine();
    // Bar 2 lies past the order's highest bar: segment (2 - 1) + 2 - 1 = 2,
    // the loud one, drawn pale.
    Rect r;
    RectCellulePisteDessin(f.partition, f.portee, 2, 0, 0, &r);
    int pales = 0, pleins = 0;
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
    for (int x = r.left + 2; x < r.right - 2; x++)
        for (int y = 16; y < 40; y++) {
            const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
            if (p[0] > 240 && p[2] > 150 && p[2] < 200)
                pales++;
            if (p[0] > 200 && p[2] < 60)
                pleins++;
        }
    EXPECT_GT(pales, 50) << "the audio after the order, pale";
    EXPECT_EQ(pleins, 0);
    (*f.partition)->ordreJeu = nullptr;
    (*f.partition)->nbOrdreJeu = 0;
    DisposeHandleMem(ordre);
}

// A marker strip spans the lane of the pass that plays it, at the x of its
// time; a point on it finds it.
TEST(AffichagePisteNumerique, AMarkerStandsAtItsTimeInItsPass)
{
    AffichagePiste f;
    f.Remplit(0, 0.0);
    f.Remplit(1, 0.0);
    int32_t debut, fin;
    GetBornesMesureJoueeEnEchantillons(f.partition, 44100, 1, &debut, &fin);
    Handle m = NewHandleMem(sizeof(uint32_t), TELO_FOURCC('T', 'm', 'k', 'r'));
    ASSERT_TRUE(m);
    *(uint32_t *)*m = (uint32_t)(debut + (fin - debut) / 2);
    (*f.portee)->marqueurs = m;
    (*f.portee)->nbMarqueurs = 1;
    (*f.portee)->rectLayout = LongRect{0, 1000, 200, 320};
    LongRect r;
    ASSERT_TRUE(RectMarqueurPisteLong(f.portee, 0, &r));
    const int32_t x = GetPositionTemps(f.partition, GetDebutMesure(f.partition, 1) + GetDureeMesure(f.partition, 1) / 2);
    EXPECT_NEAR(r.left, x, 1);
    EXPECT_EQ(r.right - r.left, 4);
    EXPECT_EQ(r.top, 200);
    EXPECT_EQ(r.bottom, 320);
    EXPECT_EQ(MarqueurAuPoint(f.portee, LongPoint{r.left, 250}), 0);
    EXPECT_EQ(MarqueurAuPoint(f.portee, LongPoint{r.right, 320}), 0) << "borders included";
    EXPECT_EQ(MarqueurAuPoint(f.portee, LongPoint{r.right + 1, 250}), -1);
    (*f.portee)->marqueurs = nullptr;
    (*f.portee)->nbMarqueurs = 0;
    DisposeHandleMem(m);
}

// Past the score's last bar the track's sound (the release) still shows,
// and no cell is drawn where the track has ended.
TEST(AffichagePisteNumerique, PastTheScoreCellsGoAsFarAsTheSound)
{
    AffichagePiste f;
    f.Remplit(0, 0.0);
    f.Remplit(1, 0.0);
    f.Remplit(2, 0.0);
    f.Remplit(3, 0.8, 0.5); // a virtual bar after the score's three
    Offscreen32 o(kLargeur * 2, kHauteur);
    ASSERT_TRUE(o.port);
    DessinePisteEntreTemps(f.partition, f.portee, 0, 0, GetDebutMesure(f.partition, 6) - 1);
    int n3 = 0, n4 = 0;
    for (int16_t b : {3, 4}) {
        Rect r;
        RectCellulePisteDessin(f.partition, f.portee, b, 0, 0, &r);
        ASSERT_LT(r.right, kLargeur * 2);
        uint32_t ligne;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
        for (int x = r.left; x <= r.right; x++)
            for (int y = 0; y < kHauteur; y++) {
                const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
                (b == 3 ? n3 : n4) += p[0] + p[1] + p[2] < 600 ? 1 : 0;
            }
    }
    EXPECT_GT(n3, 100) << "the release past the score shows";
    EXPECT_EQ(n4, 0) << "no cell where the track has ended";
}

}  // namespace bre_affichage_piste_numerique_test
