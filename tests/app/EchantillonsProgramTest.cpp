// An instrument's own sample in the whole program, driven with xdotool
// only: the score's instrument holds 20000 frames of a 220 Hz sine (root
// A3) without a loop; Staves > Instrument... shows its sample-set page with
// the waveform, a drag across the view selects the sample, Ctrl+B finds its
// loop and OK keeps it; its Play button sounds the sample. Space then plays the score's A3 whole note at 60
// bpm: the sound device (an ALSA file plugin) takes four seconds of an
// unbroken 220 Hz tone, the loop joins without a click, and the score
// saved with Ctrl+S holds the loop found.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "EchantillonTestSupport.h"
#include "LectureTestSupport.h"
#include "MpegTestSupport.h"
#include "PageEchantillonsProgrammeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "SoundCapture.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

namespace echantillons_program_test {

namespace {

using namespace programme;

const int kFrames = 20000;
const int kFrequence = 44100;
const int kSecondes = 4;

std::vector<int16_t> Sinus220()
{
    std::vector<int16_t> s(kFrames);
    for (int k = 0; k < kFrames; k++)
        s[k] = (int16_t)std::lround(20000 * std::sin(2 * M_PI * 220 * k / (double)kFrequence));
    return s;
}

// The loop of the first sample of the instrument of the saved score's staff.
bool BoucleSauvee(const std::string &chemin, uint32_t *debut, uint32_t *fin)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return false;
    bool ok = false;
    PartitionHdl p = doc->partitionCourante;
    const int16_t i = p && (*p)->nbPortees > 0 ? (*(*p)->portees[0])->indexInstrument : -1;
    if (i >= 0 && i < (*p)->nbInstruments) {
        Handle h = (*p)->instruments[i].modele.echantillons[0][0];
        if (h && *h) {
            const EchantillonDgit e = LitEnteteEchantillon(h);
            *debut = (uint32_t)e.debutBoucle;
            *fin = e.finBoucle & 0xFFFFFF;
            ok = true;
        }
    }
    LibereDocumentNatif(doc);
    return ok;
}

// Green of the waveform inside the view's rectangle of the dialog.
int PixelsOnde(const ScreenImage &i, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = std::max(0, y0); y < y1 && y < i.height; y++)
        for (int x = std::max(0, x0); x < x1 && x < i.width; x++) {
            const uint8_t *p = i.At(x, y);
            n += p[1] > 200 && p[0] < 60 && p[2] < 60 ? 1 : 0;
        }
    return n;
}

// The strength of frequency f over n samples from `debut`.
double Puissance(const std::vector<double> &s, size_t debut, size_t n, double f)
{
    double re = 0, im = 0;
    for (size_t i = 0; i < n; i++) {
        const double t = 2 * M_PI * f * (double)i / kFrequence;
        re += s[debut + i] * std::cos(t);
        im += s[debut + i] * std::sin(t);
    }
    return re * re + im * im;
}

class EchantillonsProgramme : public ProgrammeSurPartition {};

} // namespace

TEST_F(EchantillonsProgramme, TheLoopFoundOnTheSamplePageKeepsTheToneUnbroken)
{
    ASSERT_TRUE(EcritPartitionEchantillon(fichier_, Sinus220(), 57, {{57, 4 * 40320, 0}}));
    const std::string capture = CaptureAlsaToFile();
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurPartition(5, &lignes));

    // Staves > Instrument... shows the sample-set page with the waveform.
    const ScreenImage avant = EcranFenetre(fenetre_);
    ASSERT_NO_FATAL_FAILURE(Menu(3, 11));
    int h = 0, v = 0;
    ASSERT_TRUE(AttendDialogueApparu(avant, 680, 530, &h, &v)) << "the instrument dialog opens";
    Capture("Echantillons-1-page");
    const int vueGauche = h + 20, vueHaut = v + 274, vueDroite = h + 660, vueBas = v + 414;
    ASSERT_GT(PixelsOnde(EcranFenetre(fenetre_), vueGauche, vueHaut, vueDroite, vueBas), 2000)
        << "the view shows the sample's wave";

    // Play (item 46) sounds the sample on the device until pressed again.
    Clic(h + 582, v + 254);
    size_t ecoute = 0;
    for (int essai = 0; essai < 100 && ecoute < 15000; essai++, usleep(100000)) {
        const std::vector<int16_t> s = LitPcmFichier(capture);
        ecoute = 0;
        for (size_t i = 0; i < s.size(); i += 2)
            ecoute += std::abs(s[i]) > 1000 ? 1 : 0;
    }
    Capture("Echantillons-1-play");
    EXPECT_GE(ecoute, 15000u) << "the sample was heard";
    Clic(h + 582, v + 254);
    // The device takes nothing more once the preview has stopped.
    size_t taille = 0, precedente = 1;
    for (int essai = 0; essai < 100 && taille != precedente; essai++, usleep(300000)) {
        precedente = taille;
        taille = LitPcmFichier(capture).size();
    }

    // A drag across the whole view selects the sample; Ctrl+B finds its
    // loop, whose markers then show in the view's strip.
    const std::string w = std::to_string(fenetre_);
    const std::string y = std::to_string(vueHaut + 40);
    Xdotool({"mousemove", "--window", w, std::to_string(vueGauche), y});
    Xdotool({"mousedown", "1"}, 100);
    for (int x = vueGauche + 40; x < vueDroite + 20; x += 80)
        Xdotool({"mousemove", "--window", w, std::to_string(x), y}, 30);
    Xdotool({"mousemove", "--window", w, std::to_string(vueDroite - 1), y}, 30);
    Xdotool({"mouseup", "1"}, 200);
    Capture("Echantillons-2-selection");
    Touche("ctrl+b", 300000);
    Capture("Echantillons-3-loop");

    // OK keeps the loop; the dialog goes.
    Clic(h + 620, v + 500);
    Repos(0, 500);
    Capture("Echantillons-4-ok");

    // Space plays the score: four seconds of the note reach the device,
    // after what the preview sent.
    const size_t dejaEntendu = LitPcmFichier(capture).size();
    Souris(300, 60);
    Touche("space", 500000);
    std::vector<double> gauche;
    size_t debut = 0;
    // (The output stops with the score, a little after the note.)
    const size_t note = (size_t)((kSecondes - 0.1) * kFrequence);
    size_t derniere = 0;
    int stable = 0;
    for (int essai = 0; essai < 300; essai++, usleep(100000)) {
        const std::vector<int16_t> s = LitPcmFichier(capture);
        gauche.clear();
        for (size_t i = dejaEntendu & ~(size_t)1; i + 1 < s.size(); i += 2)
            gauche.push_back(s[i]);
        debut = 0;
        while (debut < gauche.size() && std::fabs(gauche[debut]) < 100)
            debut++;
        stable = s.size() == derniere ? stable + 1 : 0;
        derniere = s.size();
        if (debut + (size_t)(kSecondes + 0.5) * kFrequence < gauche.size() || (debut + note < gauche.size() && stable >= 10))
            break;
    }
    Capture("Echantillons-5-played");
    ASSERT_LT(debut + note, gauche.size()) << "the four seconds of the note were heard";

    // From a tenth of a second in to a fifth before the end: no gap (every
    // 10 ms keeps at least half the level of the whole), 220 Hz throughout,
    // and no click: the second difference of a pure 220 Hz tone stays
    // within its amplitude times (2 pi 220 / 44100)^2, and a click above
    // -60 dBFS (33 in 16 bits) would stand out of it.
    const size_t de = debut + kFrequence / 10, a = std::min(gauche.size(), debut + (size_t)((kSecondes - 0.2) * kFrequence));
    double crete = 0, energie = 0;
    for (size_t i = de; i < a; i++) {
        crete = std::max(crete, std::fabs(gauche[i]));
        energie += gauche[i] * gauche[i];
    }
    const double efficace = std::sqrt(energie / (double)(a - de));
    ASSERT_GT(efficace, 300) << "the tone is heard";
    size_t trous = 0;
    for (size_t t = de; t + 441 <= a; t += 441) {
        double e = 0;
        for (size_t i = t; i < t + 441; i++)
            e += gauche[i] * gauche[i];
        trous += std::sqrt(e / 441) < efficace / 2 ? 1 : 0;
    }
    EXPECT_EQ(trous, 0u) << "the tone never breaks";
    const double omega = 2 * M_PI * 220 / kFrequence;
    double pire = 0;
    for (size_t i = de + 1; i + 1 < a; i++)
        pire = std::max(pire, std::fabs(gauche[i + 1] - 2 * gauche[i] + gauche[i - 1]));
    EXPECT_LT(pire, crete * omega * omega * 1.5 + 33) << "no click at the loop joins";
    for (size_t t = de; t + 8820 <= a; t += 22050) {
        double meilleure = 0, max = 0;
        for (double f = 200; f <= 240; f += 1) {
            const double p = Puissance(gauche, t, 8820, f);
            if (p > max)
                max = p, meilleure = f;
        }
        EXPECT_NEAR(meilleure, 220, 2) << "at " << (t - debut) / (double)kFrequence << " s";
    }
    Touche("space", 300000);

    // Ctrl+S: the score keeps the loop found.
    const std::string avantSauve = LitFichier(fichier_);
    EXPECT_NE(Sauve(avantSauve), avantSauve) << "the changed instrument is saved";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
    uint32_t boucleDebut = 0, boucleFin = 0;
    ASSERT_TRUE(BoucleSauvee(fichier_, &boucleDebut, &boucleFin));
    EXPECT_EQ(boucleDebut, 17539u);
    EXPECT_EQ(boucleFin, 19744u);
}

}  // namespace echantillons_program_test
