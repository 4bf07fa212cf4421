// The play transport palette in the whole program, driven with xdotool
// only, on a device that plays at the real rate into a file: the play
// button plays a score of four seconds from its start to its end; the
// pause button holds it, blinking once a second, and lets it go on.
#include "ArithmetiqueMesures.h"
#include "AttenteTestSupport.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "PalettesProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

namespace transport_program_test {

namespace {

using namespace programme;

// Where the test opens the transport palette (its content's top-left
// corner, global) and its size; the centres of its play and pause items.
const int kPaletteX = 700, kPaletteY = 300, kLargeur = 346, kHauteur = 42;
const int kJoueX = kPaletteX + 26, kPauseX = kPaletteX + 58, kItemY = kPaletteY + 21;
const double kFrequence = 44100.0;

class TransportProgramme : public PaletteProgramme {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PaletteProgramme::SetUp());
        brut_ = home_ + "/heard.raw";
        EcritFichier(home_ + "/.asoundrc",
                     kAsoundrcMuet + PeripheriqueBrevtest(bin_, brut_) + PeripheriqueFichier(brut_));
        ASSERT_TRUE(SetNomSortiePCM(Peripherique()));
        ASSERT_TRUE(SauveConfigMateriel());
        // Bars of 4/4 at 120: four quarters, two seconds each.
        DocumentLecture d(Mesures(), 1, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        std::vector<ElementTest> notes;
        for (int i = 0; i < 4 * Mesures(); i++)
            notes.push_back({(int8_t)(60 + (i % 2) * 7), kTicksNoire, 0});
        AjouteNotes(d.Portee(0), notes);
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/quatre.zel").c_str(), kVersionFormatPlusRecente,
                                             false));
        ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("quatre.zel", "Joue", kPaletteX, kPaletteY, kLargeur, kHauteur));
    }
    // The device the program plays on: by default one that takes frames at
    // the real rate.
    virtual const char *Peripherique() const { return "brevtest"; }
    virtual int Mesures() const { return 2; }
    // The device's file: 16-bit little-endian stereo frames, as 10 ms
    // windows of mean absolute level.
    std::vector<double> Niveaux()
    {
        const std::string octets = LitFichier(brut_);
        std::vector<double> v;
        const size_t fenetre = 441 * 4;
        for (size_t k = 0; k + fenetre <= octets.size(); k += fenetre) {
            double somme = 0;
            for (size_t i = k; i < k + fenetre; i += 2)
                somme += std::fabs((double)(int16_t)((uint8_t)octets[i] | (uint8_t)octets[i + 1] << 8));
            v.push_back(somme / (double)(fenetre / 2));
        }
        return v;
    }
    // A line of the levels, one sign a tenth of a second: '#' sound.
    static std::string Profil(const std::vector<double> &niveaux)
    {
        double max = 0;
        for (double n : niveaux)
            max = std::max(max, n);
        std::string t;
        for (size_t i = 0; i < niveaux.size(); i += 10) {
            bool son = false;
            for (size_t k = i; k < i + 10 && k < niveaux.size(); k++)
                son = son || niveaux[k] > max / 20;
            t += son ? '#' : '.';
        }
        return t;
    }
    // The span of sound, from the first window above a twentieth of the
    // loudest to the last, less the longest quiet run inside it (a pause),
    // in seconds.
    static double Duree(const std::vector<double> &niveaux)
    {
        double max = 0;
        for (double n : niveaux)
            max = std::max(max, n);
        int a = -1, b = -1;
        for (size_t i = 0; i < niveaux.size(); i++)
            if (max > 0 && niveaux[i] > max / 20) {
                b = (int)i;
                if (a < 0)
                    a = (int)i;
            }
        int calme = 0, pause = 0;
        for (int i = a; a >= 0 && i <= b; i++) {
            calme = niveaux[(size_t)i] > max / 20 ? 0 : calme + 1;
            pause = std::max(pause, calme);
        }
        return a < 0 ? 0 : (b + 1 - a - pause) * 0.01;
    }
    // Whether the pause item shows lit: its orange pixels.
    bool PauseAllumee()
    {
        ScreenImage image;
        if (!CaptureWindowRect(fenetre_, kPauseX - 14, kItemY - 14, 28, 28, image))
            return false;
        int n = 0;
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++) {
                const uint8_t *p = image.At(x, y);
                n += p[0] > 180 && p[1] > 80 && p[1] < 170 && p[2] < 80;
            }
        return n > 20;
    }
    // Waits until the device has taken at least `auMoins` seconds of
    // sound and then a second more with none (a device that goes on
    // taking silence), or holds still for a second (one the program
    // closed); the levels then.
    std::vector<double> AttendFinSon(double auMoins)
    {
        std::vector<double> niveaux;
        size_t taille = 0;
        auto depuis = std::chrono::steady_clock::now();
        AttendQue(
            [&] {
                niveaux = Niveaux();
                const auto maintenant = std::chrono::steady_clock::now();
                if (niveaux.size() != taille) {
                    taille = niveaux.size();
                    depuis = maintenant;
                }
                if (Duree(niveaux) < auMoins)
                    return false;
                if (maintenant - depuis >= std::chrono::seconds(1))
                    return true;
                double max = 0;
                for (double n : niveaux)
                    max = std::max(max, n);
                size_t muets = 0;
                for (size_t i = niveaux.size(); i > 0 && niveaux[i - 1] <= max / 20; i--)
                    muets++;
                return muets >= 100;
            },
            30000, 100);
        return niveaux;
    }
    std::string brut_;
};

} // namespace

// The program does not rest while it plays or blinks its pause button: the
// transport's clicks wait for the sound the device takes.
TEST_F(TransportProgramme, ThePlayButtonPlaysTheScoreFromStartToEnd)
{
    Capture("Transport-open");
    ClicSansRepos(kJoueX, kItemY);
    const std::vector<double> niveaux = AttendFinSon(3.0);
    Capture("Transport-played");
    EXPECT_NEAR(Duree(niveaux), 4.0, 0.3) << Profil(niveaux);
    ASSERT_EQ(Quitte(), 0);
}

TEST_F(TransportProgramme, PauseBlinksOnceASecond)
{
    ClicSansRepos(kJoueX, kItemY);
    // Paused once the score sounds.
    AttendQue([&] { return Duree(Niveaux()) >= 0.3; }, 30000, 50);
    ClicSansRepos(kPauseX, kItemY);
    // Sampled for five seconds: lit and dim by turns, each for about a
    // second (60 ticks).
    std::vector<std::pair<double, bool>> vues;
    const auto debut = std::chrono::steady_clock::now();
    for (double t = 0; t < 5.0;) {
        const bool allumee = PauseAllumee();
        t = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        vues.push_back({t, allumee});
        usleep(50000);
    }
    Capture("Transport-paused");
    // The times at which the button changed.
    std::vector<double> changements;
    std::string texte;
    for (size_t i = 0; i < vues.size(); i++) {
        texte += vues[i].second ? '*' : '.';
        if (i > 0 && vues[i].second != vues[i - 1].second)
            changements.push_back(vues[i].first);
    }
    ASSERT_GE(changements.size(), 3u) << texte;
    for (size_t i = 1; i < changements.size(); i++)
        EXPECT_NEAR(changements[i] - changements[i - 1], 1.0, 0.35) << texte;
    ASSERT_EQ(Quitte(), 0);
}

// Pause and resume on a file device, which takes frames as soon as the
// player hands them over: the file gets the score's first part, the
// silence written while paused, then the rest, eight seconds of music in
// all (less at most the quarter cut by the pause).
class TransportFichier : public TransportProgramme {
protected:
    const char *Peripherique() const override { return "brevfichier"; }
    int Mesures() const override { return 4; }
};

TEST_F(TransportFichier, PauseThenResumePlaysTheRest)
{
    ClicSansRepos(kJoueX, kItemY);
    usleep(1500000);
    ClicSansRepos(kPauseX, kItemY);
    usleep(1500000);
    ClicSansRepos(kPauseX, kItemY);
    std::vector<double> niveaux;
    for (int essai = 0; essai < 40 && Duree(niveaux) < 7.4; essai++) {
        usleep(500000);
        niveaux = Niveaux();
    }
    const std::string profil = Profil(niveaux);
    const size_t calme = profil.find("#.....");
    ASSERT_NE(calme, std::string::npos) << "no pause: " << profil;
    EXPECT_NE(profil.find('#', calme + 1), std::string::npos) << "nothing after the pause: " << profil;
    EXPECT_GE(Duree(niveaux), 7.4) << profil;
    EXPECT_LE(Duree(niveaux), 8.6) << profil;
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace transport_program_test
