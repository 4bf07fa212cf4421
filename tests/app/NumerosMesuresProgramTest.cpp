// Bar numbers in the whole program, under its own X server with a window
// manager, driven only by xdotool: a new score shows its bar numbers in the
// band above the staff, each centred over its bar between the bar lines the
// staff draws, and they stay over their bars once notes are entered in
// three bars.
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace numeros_mesures_program_test {

namespace {

using namespace programme;

class NumerosMesuresProgramme : public ProgrammeSurPartition {
protected:
    void Lance()
    {
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
    }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        usleep(500000);
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "10", "400"});
        usleep(500000);
    }
    // The staff's start and its bar lines: columns dark over all five
    // lines, right of the clef and metre.
    static std::vector<int> Barres(const ScreenImage &image, const std::vector<int> &lignes, int *debut)
    {
        *debut = 0;
        while (*debut < image.width && !Sombre(image.At(*debut, lignes[2])))
            (*debut)++;
        std::vector<int> barres;
        int depart = -1;
        for (int c = *debut + 60; c <= image.width; c++) {
            bool colonne = c < image.width;
            for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
                colonne = Sombre(image.At(c, y));
            if (colonne && depart < 0)
                depart = c;
            if (!colonne && depart >= 0) {
                barres.push_back((depart + c - 1) / 2);
                depart = -1;
            }
        }
        return barres;
    }
    // The columns of dark ink in the band's rows between x0 and x1: the
    // band lies just above the staff, above what the clef reaches and
    // below the document window's title.
    static std::vector<int> Encre(const ScreenImage &image, const std::vector<int> &lignes, int x0, int x1)
    {
        const int interligne = (lignes[4] - lignes[0]) / 4;
        std::vector<int> colonnes;
        for (int x = x0; x < x1; x++)
            for (int y = lignes[0] - 45; y < lignes[0] - 3 * interligne; y++)
                if (y >= 0 && Sombre(image.At(x, y))) {
                    colonnes.push_back(x);
                    break;
                }
        return colonnes;
    }
    // Bar k's number: ink centred between the bar's start and its bar line,
    // and none in the rest of the cell's band.
    void VerifieNumeros(const ScreenImage &image, const std::vector<int> &lignes, int n)
    {
        int debut;
        const std::vector<int> barres = Barres(image, lignes, &debut);
        ASSERT_GE((int)barres.size(), n) << "bar lines";
        int gauche = debut;
        for (int k = 0; k < n; k++) {
            SCOPED_TRACE("bar " + std::to_string(k + 1));
            const int milieu = (gauche + barres[k]) / 2;
            const std::vector<int> encre = Encre(image, lignes, gauche + 4, barres[k] - 4);
            ASSERT_FALSE(encre.empty()) << "a number over the bar";
            EXPECT_NEAR((encre.front() + encre.back()) / 2, milieu, 4);
            EXPECT_LT(encre.back() - encre.front(), 20) << "one short number, nothing else";
            gauche = barres[k];
        }
    }
};

} // namespace

TEST_F(NumerosMesuresProgramme, NewScoreShowsBarNumbersOverItsBars)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    const std::vector<int> lignes = NouvellePartitionClavier(fenetre_);
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";
    Capture("NumerosMesures-new-score");
    ASSERT_NO_FATAL_FAILURE(VerifieNumeros(EcranFenetre(fenetre_), lignes, 4));

    // Quarter notes on the middle line early in bars 1, 2 and 3.
    int x, y;
    ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
    Clic(x, y);
    int debut;
    std::vector<int> barres = Barres(EcranFenetre(fenetre_), lignes, &debut);
    ASSERT_GE(barres.size(), 3u);
    Clic(XDansPremiereMesure(EcranFenetre(fenetre_), lignes), lignes[2]);
    for (int k = 1; k < 3; k++) {
        barres = Barres(EcranFenetre(fenetre_), lignes, &debut);
        ASSERT_GE(barres.size(), 3u);
        Clic(barres[k - 1] + 20, lignes[2]);
    }
    AttendCalme(fenetre_, 10);
    Capture("NumerosMesures-notes");
    const ScreenImage image = EcranFenetre(fenetre_);
    // The staff lines, read right of the entered notes: the five lines near
    // where the new score had them (the band's cell edges are lines too).
    std::vector<int> apres;
    for (int l : LignesPortee(image, image.width * 6 / 10, image.width * 9 / 10))
        for (int m : lignes)
            if (l >= m - 3 && l <= m + 3) {
                apres.push_back(l);
                break;
            }
    ASSERT_EQ(apres.size(), 5u);
    // Three notes on the middle line: heads in bars 1 to 3.
    barres = Barres(image, apres, &debut);
    ASSERT_GE(barres.size(), 3u);
    int gauche = debut + 40;
    for (int k = 0; k < 3; k++) {
        int tete = 0;
        for (int c = gauche + 2; c < barres[k] - 2; c++)
            tete += Sombre(image.At(c, apres[2] - 2));
        EXPECT_GE(tete, 4) << "a note in bar " << k + 1;
        gauche = barres[k];
    }
    ASSERT_NO_FATAL_FAILURE(VerifieNumeros(image, apres, 4));
}

}  // namespace numeros_mesures_program_test
