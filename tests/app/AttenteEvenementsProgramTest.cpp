// While a person types lyrics into the score and then does nothing, the
// program waits for the next event instead of polling: its run time over
// two seconds of stillness stays a small share of one core. What it waits
// in still works: the caret blinks and typed text appears.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreLignesTexte.h"
#include "LectureTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace attente_evenements_program_test {

namespace {

using namespace programme;

// What the whole-program tests take for a program at rest: 3 ms of run
// time in 50 ms. A program that sleeps between events stays well under it
// (its timers, the caret and the held button's steps at 60 a second cost
// a few milliseconds a second); one that polls the display without a
// sleep, or sleeps a millisecond at a time, goes over it.
const double kPartCoeurMax = 0.06;

// Three bars of four quarter notes on a staff whose lyrics line shows.
bool EcritPartitionParoles(const std::string &chemin)
{
    DocumentLecture d(3, 1, 120);
    PorteeHdl p = d.Portee(0);
    (*p)->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
    std::vector<ElementTest> notes;
    for (int i = 0; i < 12; i++)
        notes.push_back({(int8_t)(60 + i % 5), kTicksNoire, 0});
    AjouteNotes(p, notes);
    MiseAJourParolesPortee(p, 0);
    return (*p)->ligneParolesPresente &&
           SauveDocumentNatifChemin(d.doc, chemin.c_str(), kVersionFormatPlusRecente, false);
}

// Pixels of the in-place lyrics field's colour between two rows.
int CouleurChamp(const ScreenImage &image, int haut, int bas)
{
    int n = 0;
    for (int y = std::max(0, haut); y < std::min(image.height, bas); y++)
        for (int x = 0; x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            n += c[0] == 255 && c[1] == 255 && c[2] == 153;
        }
    return n;
}

// Dark pixels between two rows.
int EncreEntre(const ScreenImage &image, int haut, int bas)
{
    int n = 0;
    for (int y = std::max(0, haut); y < std::min(image.height, bas); y++)
        for (int x = 0; x < image.width; x++)
            n += Sombre(image.At(x, y));
    return n;
}

// How many pixels of the rows [haut, bas) differ between two captures.
int PixelsEntre(const ScreenImage &a, const ScreenImage &b, int haut, int bas)
{
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height;
    int n = 0;
    for (int y = std::max(0, haut); y < std::min(a.height, bas); y++)
        for (int x = 0; x < a.width; x++)
            n += memcmp(a.At(x, y), b.At(x, y), 3) != 0;
    return n;
}

class AttenteEvenementsProgramme : public ProgrammeSurPartition {
protected:
    // Starts the program on `nom` of the scores folder.
    void Lance(const std::string &nom)
    {
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", {"brevano", nom}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        lignes_ = AttendLignesPortee(fenetre_);
        ASSERT_GE(lignes_.size(), 5u) << "the score shows its staff";
    }
    // The share of one core the program used over `ms` of nothing sent to
    // it.
    double PartCoeurAuRepos(int ms = 2000)
    {
        const long long avant = TempsProgramme();
        usleep((useconds_t)ms * 1000);
        return (double)(TempsProgramme() - avant) / ((double)ms * 1e6);
    }
    std::vector<int> lignes_;
};

} // namespace

// Words typed into the lyrics row under the staff show in a field with a
// blinking caret; between keys the program sleeps.
TEST_F(AttenteEvenementsProgramme, TypingLyricsIntoTheScoreWaitsForTheNextKey)
{
    ASSERT_TRUE(EcritPartitionParoles(fichier_));
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    const ScreenImage depart = EcranFenetre(fenetre_);
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(depart, lignes_, &debut, &barre));
    const int interligne = (lignes_[4] - lignes_[0]) / 4;
    const int haut = lignes_[4] + 1, bas = lignes_[4] + 7 * interligne;
    const int encreDepart = EncreEntre(depart, haut, bas);

    Clic((debut + barre) / 2, lignes_[4] + 3 * interligne);
    RunXdotool({"type", "--delay", "60", "la"});
    int champ = 0;
    for (int essai = 0; essai < 50 && champ < 200; essai++, usleep(200000))
        champ = CouleurChamp(EcranFenetre(fenetre_), haut, bas);
    ASSERT_GE(champ, 200) << "no field where the words are typed";

    EXPECT_LT(PartCoeurAuRepos(), kPartCoeurMax) << "the program does not rest between keys";

    // The caret blinks: within three seconds the rows of the field change
    // and change back, the rest of the window holding still.
    const ScreenImage premiere = EcranFenetre(fenetre_);
    int allers = 0, retours = 0;
    for (int essai = 0; essai < 20 && !(allers && retours); essai++) {
        usleep(150000);
        const int n = PixelsEntre(premiere, EcranFenetre(fenetre_), haut, bas);
        allers += n > 0;
        retours += allers && n == 0;
    }
    EXPECT_TRUE(allers && retours) << "the caret does not blink";

    // A word typed after the rest shows under the staff.
    const int encreAvant = EncreEntre(EcranFenetre(fenetre_), haut, bas);
    RunXdotool({"type", "--delay", "60", "lalala"});
    int encre = encreAvant;
    for (int essai = 0; essai < 25 && encre < encreAvant + 30; essai++, usleep(100000))
        encre = EncreEntre(EcranFenetre(fenetre_), haut, bas);
    Capture("AttenteEvenements-paroles");
    EXPECT_GE(encre, encreAvant + 30) << "the word typed does not show";
    EXPECT_GT(encre, encreDepart);
}

} // namespace attente_evenements_program_test
