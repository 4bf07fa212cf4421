// Editing that never damages the score, in the whole program under its own
// X server with a window manager, driven only by xdotool and read back
// from the saved file and the window: on a melody whose last bars are
// empty, a second click on the selection tool keeps it and a click on a
// rest then changes nothing, and bar 1 copied from the bar numbers and
// pasted into empty bar 9 comes out as bar 1 with bar 8 as it was. On an
// empty score: octave keys with the caret before the clef move nothing,
// the letter keys enter their notes, Undo takes the caret back to where
// the undone notes began, a click on a note as it is makes no undo step,
// the view follows notes entered past its edge, and two lines typed in the
// lyrics editor become two verses on two rows.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreTextData.h"
#include "ChildProcess.h"
#include "LectureTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "TempsElements.h"
#include "TextesPortee.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace edition_sans_degats_program_test {

namespace {

using namespace programme;

const uint32_t kMesure = 4 * kTicksNoire;

class EditionSansDegats : public ProgrammeSurPartition {
protected:
    void Ecarte() { Xdotool({"mousemove", "--window", std::to_string(fenetre_), "300", "60"}, 50); }
    // The first five evenly spaced rows of staff lines.
    static std::vector<int> PremiereLignes(const std::vector<int> &lignes)
    {
        for (size_t k = 0; k + 5 <= lignes.size(); k++) {
            const int pas = lignes[k + 1] - lignes[k];
            bool regulier = pas > 2;
            for (size_t j = k + 1; j < k + 5 && regulier; j++)
                regulier = std::abs(lignes[j] - lignes[j - 1] - pas) <= 1;
            if (regulier)
                return std::vector<int>(lignes.begin() + (long)k, lignes.begin() + (long)k + 5);
        }
        return {};
    }
    // The bar lines of the staff at `l`: columns dark over its five lines,
    // from its first bar's end.
    static std::vector<int> Barres(const ScreenImage &image, const std::vector<int> &l)
    {
        std::vector<int> barres;
        int debut = 0, premiere = 0;
        if (!PremiereMesure(image, l, &debut, &premiere))
            return barres;
        for (int c = premiere; c < image.width; c++) {
            bool colonne = true;
            for (int y = l[0]; y <= l[4] && colonne; y++)
                colonne = Sombre(image.At(c, y));
            if (colonne && (barres.empty() || c > barres.back() + 3))
                barres.push_back(c);
        }
        return barres;
    }
    // The row of the bar numbers: the handles under them are small green
    // marks above the staff; the numbers stand 9 rows higher.
    static int RangNumeros(const ScreenImage &image, const std::vector<int> &l, int x0, int x1)
    {
        for (int c = x0; c < x1; c++)
            for (int r = std::max(0, l[0] - 60); r < l[0]; r++) {
                const uint8_t *p = image.At(c, r);
                if (p[1] > 150 && p[0] < 80 && p[2] < 100)
                    return r - 8;
            }
        return -1;
    }
    // The navigation bar's bar field: the second framed box (a mid-grey
    // left edge, then light grey) of the grey bar under the score, the
    // page field being the first.
    static bool ChampMesure(const ScreenImage &image, int *x, int *y)
    {
        int bas = -1;
        for (int r = image.height - 1; r >= 16 && bas < 0; r--) {
            int gris = 0;
            for (int c = 0; c < 250 && c < image.width; c++)
                gris += memcmp(image.At(c, r), "\xE8\xE8\xE8", 3) == 0;
            if (gris > 100)
                bas = r;
        }
        for (int r = bas; r > bas - 20 && r > 0; r--) {
            int boites = 0;
            for (int c = 1; c + 8 < 400 && c + 8 < image.width; c++) {
                const uint8_t *bord = image.At(c - 1, r);
                bool boite = std::abs(bord[0] - 128) < 8 && std::abs(bord[1] - 128) < 8;
                for (int k = 0; k < 8 && boite; k++)
                    boite = memcmp(image.At(c + k, r), "\xEC\xEC\xEC", 3) == 0;
                if (boite && ++boites == 2) {
                    *x = c + 14;
                    *y = r;
                    return true;
                }
                if (boite)
                    c += 8;
            }
        }
        return false;
    }
    // The elements of the first staff saved in [debut, fin): start from
    // debut, pitch, duration.
    std::vector<std::vector<int64_t>> Elements(uint32_t debut, uint32_t fin)
    {
        std::vector<std::vector<int64_t>> v;
        for (const EltPortee &e : ElementsSauves(fichier_))
            if (e.debut >= debut && e.debut < fin)
                v.push_back({(int64_t)e.debut - debut, e.hauteur, e.duree});
        return v;
    }
    static std::string Texte(const std::vector<std::vector<int64_t>> &v)
    {
        std::string t;
        for (const auto &e : v)
            t += " " + std::to_string(e[1]) + "@" + std::to_string(e[0]) + "/" + std::to_string(e[2]);
        return t;
    }
};

// The melody of the shared fixture: bars 1 to 8 of music over two staves,
// bars 9 to 16 empty.
class MelodieMesuresVides : public EditionSansDegats {
protected:
    void SetUp() override
    {
        EditionSansDegats::SetUp();
        if (HasFatalFailure())
            return;
        const char *source = getenv("BREVANO_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(EcritFichier(fichier_, LitFichier(std::string(source) +
                                                      "/tests/fixtures/editing/paste-into-empty-bar.zel")));
    }
};

// An empty score of two staves and 16 bars, played by a piano, the quarter
// note chosen; the notes go to the first staff.
class SaisieVide : public EditionSansDegats {
protected:
    std::vector<int> lignes;
    void SetUp() override
    {
        EditionSansDegats::SetUp();
        if (HasFatalFailure())
            return;
        SDoc *doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 16, 2);
        for (int16_t k = 0; k < 2; k++) {
            PorteeHdl portee = (*partition)->portees[k];
            AppliqueHauteurParDefautPortee(portee);
            (*portee)->indexInstrument = CreeInstrument(partition, 0, "piano", kSortieZels);
        }
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, fichier_.c_str(), kVersionFormatPlusRecente, false));
        LibereDocumentNatif(doc);
        ASSERT_NO_FATAL_FAILURE(LanceSurPartition(10, &lignes));
        lignes = PremiereLignes(lignes);
        ASSERT_EQ(lignes.size(), 5u);
        int x = 0, y = 0;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x, y);
        Ecarte();
    }
};

} // namespace

TEST_F(MelodieMesuresVides, ASelectionClickChangesNothingAndABarPastesIntoAnEmptyBarWhole)
{
    std::vector<int> toutes;
    const std::string tel = LanceEtSauveTel(10, &toutes);
    ASSERT_FALSE(tel.empty());
    const std::vector<int> lignes = PremiereLignes(toutes);
    ASSERT_EQ(lignes.size(), 5u);
    const std::vector<std::vector<int64_t>> avant = Elements(0, 16 * kMesure);
    ASSERT_GE(avant.size(), 20u);
    const ScreenImage image = EcranFenetre(fenetre_);
    const std::vector<int> barres = Barres(image, lignes);
    ASSERT_GE(barres.size(), 3u);

    // The selection tool clicked twice stays the selection tool: the click
    // on bar 2's rest (its last quarter) selects, and enters nothing.
    BoutonPaletteEdite(4);
    BoutonPaletteEdite(4);
    Clic(barres[0] + (barres[1] - barres[0]) * 4 / 5, lignes[2]);
    Ecarte();
    Capture("EditionSansDegats-rest-clicked");
    SauveTel(LitFichier(fichier_));
    EXPECT_EQ(Elements(0, 16 * kMesure), avant) << "the score as it was:" << Texte(Elements(0, 16 * kMesure));

    // Bar 1 from its number, Ctrl+C; bar 9 through the navigation bar's
    // field, its number clicked, Ctrl+V.
    int debut = 0, premiere = 0;
    ASSERT_TRUE(PremiereMesure(image, lignes, &debut, &premiere));
    const int rang = RangNumeros(image, lignes, premiere - 10, barres[0] + 20);
    ASSERT_GT(rang, 0) << "the bar numbers above the staff";
    Clic((debut + premiere) / 2, rang);
    Ecarte();
    Touche("ctrl+c");
    int fx = 0, fy = 0;
    ASSERT_TRUE(ChampMesure(EcranFenetre(fenetre_), &fx, &fy)) << "the bar field of the navigation bar";
    Clic(fx, fy);
    Touche("ctrl+a");
    Touche("9");
    Touche("Return", 500000);
    Ecarte();
    AttendCalme(fenetre_, 10);
    const ScreenImage neuf = EcranFenetre(fenetre_);
    Capture("EditionSansDegats-bar-9");
    int debut9 = 0, premiere9 = 0;
    ASSERT_TRUE(PremiereMesure(neuf, lignes, &debut9, &premiere9));
    Clic((debut9 + premiere9) / 2, rang);
    Ecarte();
    Touche("ctrl+v", 500000);
    Capture("EditionSansDegats-pasted");
    Sauve(LitFichier(fichier_));

    const std::vector<std::vector<int64_t>> mesure1 = Elements(0, kMesure);
    ASSERT_EQ(mesure1.size(), 4u) << Texte(mesure1);
    EXPECT_EQ(Elements(8 * kMesure, 9 * kMesure), mesure1) << "bar 9 is bar 1:" << Texte(Elements(8 * kMesure, 9 * kMesure));
    std::vector<std::vector<int64_t>> mesure8;
    for (const auto &e : avant)
        if (e[0] >= 7 * kMesure && e[0] < 8 * kMesure)
            mesure8.push_back({e[0] - 7 * kMesure, e[1], e[2]});
    EXPECT_EQ(Elements(7 * kMesure, 8 * kMesure), mesure8) << "bar 8 as it was:" << Texte(Elements(7 * kMesure, 8 * kMesure));
}

TEST_F(SaisieVide, KeysUndoClicksAndVersesLeaveTheBarsWhole)
{
    const ScreenImage image = EcranFenetre(fenetre_);
    int debut = 0, premiere = 0;
    ASSERT_TRUE(PremiereMesure(image, lignes, &debut, &premiere));
    const int interligne = (lignes[4] - lignes[0]) / 4;

    // The caret before the clef: the octave keys and a note key there
    // move nothing that a later note would take.
    BoutonPaletteEdite(4);
    Clic(debut + 3, lignes[2]);
    Ecarte();
    for (const char *k : {"minus", "minus", "g"})
        Touche(k);
    // Into bar 1, and the letter keys with the preferences as they come.
    Clic(XDansPremiereMesure(EcranFenetre(fenetre_), lignes), lignes[2]);
    Ecarte();
    for (const char *k : {"c", "d", "e", "g", "g", "g", "g", "g", "g", "g", "g"})
        Touche(k);
    // Three notes of bar 3 undone: the next key fills bar 3 from its start.
    for (int k = 0; k < 3; k++)
        Touche("ctrl+z", 300000);
    Touche("e");

    // A click with the entry tool on bar 2's first G4 as it is makes no
    // undo step: Ctrl+Z then takes back the E4 just typed (an empty step
    // would be taken back instead, and the E4 typed again would follow the
    // first), and the E4 typed again goes where it was.
    const ScreenImage notes = EcranFenetre(fenetre_);
    const std::vector<int> barres = Barres(notes, lignes);
    ASSERT_GE(barres.size(), 2u);
    int tete = -1;
    for (int x = barres[0] + 4; x < barres[1] && tete < 0; x++)
        if (Sombre(notes.At(x, lignes[3] - 2)) && Sombre(notes.At(x, lignes[3] + 2)) &&
            Sombre(notes.At(x + 2, lignes[3] - 2)) && Sombre(notes.At(x + 2, lignes[3] + 2)))
            tete = x;
    ASSERT_GE(tete, 0) << "bar 2's first note head";
    BoutonPaletteEdite(1);
    Clic(tete + 3, lignes[3]);
    Ecarte();
    Touche("ctrl+z", 300000);
    Touche("e");

    // Notes entered past the window's right edge: the view follows them
    // and the insertion point shows after the last.
    for (int k = 0; k < 36; k++)
        Touche("g", 50000);
    AttendCalme(fenetre_, 10);
    const ScreenImage loin = EcranFenetre(fenetre_);
    Capture("EditionSansDegats-far");
    int ligneInsertion = -1;
    for (int x = 0; x < loin.width && ligneInsertion < 0; x++)
        if (EncreColoree(loin.At(x, lignes[0] - interligne)) && EncreColoree(loin.At(x, lignes[4] + interligne)))
            ligneInsertion = x;
    EXPECT_GE(ligneInsertion, 0) << "the insertion point in sight";

    Sauve(LitFichier(fichier_));
    std::vector<std::pair<int, uint32_t>> saisies;
    for (const EltPortee &e : ElementsSauves(fichier_))
        if (e.hauteur >= 0)
            saisies.push_back({e.hauteur, e.debut});
    ASSERT_GE(saisies.size(), 10u);
    const std::vector<std::pair<int, uint32_t>> attendues = {
        {60, 0},
        {62, kTicksNoire},
        {64, 2 * kTicksNoire},
        {67, 3 * kTicksNoire},
        {67, kMesure},
        {67, kMesure + kTicksNoire},
        {67, kMesure + 2 * kTicksNoire},
        {67, kMesure + 3 * kTicksNoire},
        {64, 2 * kMesure},
        {67, 2 * kMesure + kTicksNoire}};
    const std::vector<std::pair<int, uint32_t>> dix(saisies.begin(), saisies.begin() + 10);
    EXPECT_EQ(dix, attendues);
    EXPECT_EQ(saisies.size(), 10u + 35u);
    for (size_t k = 1; k < saisies.size(); k++)
        EXPECT_EQ(saisies[k].second, saisies[k - 1].second + kTicksNoire) << "no gap before note " << k;

    // Two lines in the lyrics editor (Staves > Lyrics..., the staff, the
    // text, Enter for OK): two verses of bar 1, drawn on two rows.
    const std::string avantParoles = LitFichier(fichier_);
    Menu(3, 7);
    Touche("Return", 1000000);
    // The first line typed where the editor starts, the second after the
    // bars' slashes, on a line of its own.
    for (const char *mot : {"one", "space", "two", "space", "three", "space", "four", "End", "Return", "five", "space",
                            "six", "space", "sev", "minus", "en"}) {
        if (std::string(mot).size() > 1 && mot != std::string("space") && mot != std::string("minus") &&
            mot != std::string("Return") && mot != std::string("End"))
            Xdotool({"type", "--delay", "20", mot}, 50);
        else
            Touche(mot, 50000);
    }
    Touche("KP_Enter", 1000000);
    Ecarte();
    AttendCalme(fenetre_, 10);
    // Back to bar 1 through the navigation bar's field.
    int fx = 0, fy = 0;
    ASSERT_TRUE(ChampMesure(EcranFenetre(fenetre_), &fx, &fy));
    Clic(fx, fy);
    Touche("ctrl+a");
    Touche("1");
    Touche("Return", 500000);
    Ecarte();
    AttendCalme(fenetre_, 10);
    const ScreenImage paroles = EcranFenetre(fenetre_);
    Capture("EditionSansDegats-verses");
    Sauve(avantParoles);
    // Bar 1's lyrics in the saved file, from the top row down.
    std::vector<std::pair<int32_t, std::string>> couplets;
    SDoc *doc = OuvreDocumentNatifChemin(fichier_.c_str());
    ASSERT_NE(doc, nullptr);
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    for (int16_t k = 0; k < GetNbTextesPortee(portee); k++) {
        const TextePortee *t = (const TextePortee *)*(*portee)->textes + k;
        if (t->ligne == 1 && t->debut < (int32_t)kMesure && t->texte)
            couplets.push_back({t->haut, GetTexteBrut(*t->texte)});
    }
    LibereDocumentNatif(doc);
    std::sort(couplets.begin(), couplets.end());
    ASSERT_EQ(couplets.size(), 2u);
    EXPECT_EQ(couplets[0].second, "one two three four");
    EXPECT_EQ(couplets[1].second, "five six sev-en");
    EXPECT_LT(couplets[0].first, couplets[1].first) << "a row each";
    // Under bar 1, two runs of rows holding ink with blank rows between.
    int d1 = 0, p1 = 0;
    ASSERT_TRUE(PremiereMesure(paroles, lignes, &d1, &p1));
    // Down to the second staff's top line.
    const std::vector<int> portees = LignesPortee(paroles, 250, 600);
    ASSERT_GE(portees.size(), 10u);
    int runs = 0;
    bool dans = false;
    for (int y = lignes[4] + interligne * 2; y < portees[5] - 2 && y < paroles.height; y++) {
        bool encre = false;
        for (int x = d1 + 40; x < p1 && !encre; x++)
            encre = Sombre(paroles.At(x, y));
        if (encre && !dans)
            runs++;
        dans = encre;
    }
    EXPECT_EQ(runs, 2) << "one row of words per verse";
}

}  // namespace edition_sans_degats_program_test
