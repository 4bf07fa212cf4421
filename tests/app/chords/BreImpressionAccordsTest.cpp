// Chord printing: the columns a page holds, and the chords of one neck
// printed through the print job to a logging lp, the spool file rendered
// by Ghostscript: one grid per fingering of the neck, in rows of the
// page's column count; the piano table prints the same pages twice.
#include "BreImpressionAccords.h"

#include "BreAccordsGuitare.h"
#include "BreManches.h"
#include "BreNomsNotes.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "PgmTestSupport.h"
#include "Preferences.h"
#include "SoundCapture.h"
#include "StubsImpressionTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

// The job dialog answers OK at once.
extern "C" Boolean PrJobDialog(Handle) { return true; }

namespace bre_impression_accords_test {

namespace {

std::string gStubs;

void StubsImpression()
{
    gStubs = stubs_impression::StubsImpressionLp();
}

std::string Texte(const std::string &chemin)
{
    std::vector<unsigned char> o = ReadFileBytes(chemin);
    return std::string(o.begin(), o.end());
}

struct Boite {
    int gauche, haut, droite, bas;
};

// The dark connected shapes of a page at least `taille` pixels wide and
// `hauteurMin` (else `taille`) high.
std::vector<Boite> Formes(const std::string &pgm, int taille, int hauteurMin = -1)
{
    int l = 0, h = 0;
    const unsigned char *p = PixelsPgm(pgm, &l, &h);
    std::vector<Boite> formes;
    if (!p)
        return formes;
    std::vector<char> vu((size_t)l * h, 0);
    std::vector<int> pile;
    for (int i = 0; i < l * h; i++) {
        if (vu[i] || p[i] > 128)
            continue;
        Boite b = {i % l, i / l, i % l, i / l};
        pile.assign(1, i);
        vu[i] = 1;
        while (!pile.empty()) {
            const int k = pile.back();
            pile.pop_back();
            const int x = k % l, y = k / l;
            b.gauche = std::min(b.gauche, x), b.droite = std::max(b.droite, x);
            b.haut = std::min(b.haut, y), b.bas = std::max(b.bas, y);
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= l || ny >= h)
                        continue;
                    const int j = ny * l + nx;
                    if (!vu[j] && p[j] <= 128) {
                        vu[j] = 1;
                        pile.push_back(j);
                    }
                }
        }
        if (b.droite - b.gauche + 1 >= taille && b.bas - b.haut + 1 >= (hauteurMin < 0 ? taille : hauteurMin))
            formes.push_back(b);
    }
    return formes;
}

class ImpressionAccords_ : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        InitPreferences();
        Prefs.NoteAmericaine = 1;
        InitNomsNotes();
        StubsImpression();
        apercu = Prefs.ModeAppercu;
        Prefs.ModeAppercu = 1; // no settings dialog
        for (int32_t id : {0, 7001}) {
            MancheGuitare m;
            memset(&m, 0, sizeof m);
            m.id = id;
            snprintf(m.name, sizeof m.name, id ? "Other" : "Guitar");
            for (int16_t p : {64, 59, 55, 50, 45, 40})
                m.strings[m.stringCount++] = {p, 20, 0};
            ASSERT_TRUE(AjouteManche(&m));
        }
    }
    void TearDown() override
    {
        Prefs.ModeAppercu = apercu;
        LibereDictionnaireAccords();
        LibereManches();
    }
    // The last job's pages as grey maps at 72 dpi.
    std::vector<std::string> Pages(const std::string &nom)
    {
        std::string gs;
        EXPECT_EQ(RunCommand({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r72",
                              "-sPAPERSIZE=a4", "-sOutputFile=" + gStubs + "/" + nom + "%d.pgm",
                              gStubs + "/lp-job.ps"},
                             &gs),
                  0)
            << gs;
        std::vector<std::string> pages;
        for (int k = 1;; k++) {
            const std::string t = Texte(gStubs + "/" + nom + std::to_string(k) + ".pgm");
            if (t.empty())
                break;
            pages.push_back(t);
        }
        return pages;
    }
    uint8_t apercu = 0;
};

} // namespace

// A cell is 7 units, a column 8: the columns of a page and the margin
// that centres them.
TEST(ColonnesAccords, ThePageHoldsWholeColumnsCentred)
{
    struct Cas {
        int16_t largeur, u, colonnes, marge;
    } cas[] = {{1000, 12, 10, 20}, {300, 12, 3, 6}, {96, 12, 1, 0}, {40, 12, 1, -28}, {2000, 25, 9, 100}};
    for (const Cas &c : cas) {
        int16_t marge = -1;
        EXPECT_EQ(ColonnesPageAccords(c.largeur, c.u, &marge), c.colonnes) << c.largeur;
        EXPECT_EQ(marge, c.marge) << c.largeur;
    }
}

// Fourteen fingerings of the guitar neck and one of another neck: the job
// prints fourteen grids, in full rows of the same count, 8 units apart.
TEST_F(ImpressionAccords_, OneGridPerFingeringOfTheNeck)
{
    Handle *dictionnaire = GetDictionnaireAccords();
    for (int8_t racine = 0; racine < 7; racine++)
        for (int16_t tierce : {0, -1}) {
            AccordGuitare a;
            memset(&a, 0, sizeof a);
            a.def.Majeure = racine;
            a.def.Alteration = 2;
            a.def.Tierce = tierce;
            a.def.Septieme = a.def.Neuvieme = kToneAbsent;
            a.def.Octave = 4;
            snprintf(a.def.nom, sizeof a.def.nom, "%c%s", "CDEFGAB"[racine], tierce ? "m" : "");
            ASSERT_EQ(CalculeDoigteAutomatique(nullptr, &a, -1, false), 1) << a.def.nom;
            ASSERT_GE(AjouteAccordGuitareSiAbsent(dictionnaire, &a), 0);
        }
    AccordGuitare autre = *GetAccordGuitare(*dictionnaire, 0);
    autre.def.Nom = 7001;
    autre.id = CalculeIdAccordGuitare(&autre);
    ASSERT_GE(AjouteAccordGuitareSiAbsent(dictionnaire, &autre), 0);
    ASSERT_EQ(GetNbAccordsGuitare(*dictionnaire), 15);

    ImprimeAccordsGuitare(nullptr, 0);
    const std::string args = Texte(gStubs + "/lp-args");
    ASSERT_FALSE(args.empty()) << "the job reached lp";
    if (!HaveCommand("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    const std::vector<std::string> pages = Pages("accords");
    ASSERT_EQ(pages.size(), 1u);
    // A grid at 72 dpi is 7 units of 12 points less its name: over 40
    // pixels each way; texts are far smaller.
    std::vector<Boite> grilles = Formes(pages[0], 40);
    ASSERT_EQ(grilles.size(), 14u) << "one grid per fingering of the neck, none of the other";
    // Rows and columns: the grids' tops and lefts in groups (a barre or
    // the nut moves a shape's edge by a few pixels).
    auto groupes = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        std::vector<int> debuts;
        for (int x : v)
            if (debuts.empty() || x - debuts.back() > 30)
                debuts.push_back(x);
        return debuts;
    };
    std::vector<int> hauts, gauches;
    for (const Boite &b : grilles) {
        hauts.push_back(b.haut);
        gauches.push_back(b.gauche);
        EXPECT_LE(b.droite - b.gauche, 84) << "within its 7-unit cell";
    }
    const std::vector<int> lignes = groupes(hauts), x = groupes(gauches);
    ASSERT_GE(x.size(), 2u);
    for (size_t k = 1; k < x.size(); k++)
        EXPECT_NEAR(x[k] - x[k - 1], 96, 6) << "columns 8 units apart";
    const size_t c = x.size();
    EXPECT_EQ(lignes.size(), (14 + c - 1) / c) << "rows of " << c << " chords";
}

// The piano table printed twice gives the same pages.
TEST_F(ImpressionAccords_, ThePianoTablePrintsTheSamePagesTwice)
{
    ImprimeAccordsGuitare(nullptr, kManchePiano);
    if (!HaveCommand("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    const std::vector<std::string> premier = Pages("piano-a");
    ASSERT_FALSE(premier.empty());
    // A keyboard is a cell wide (7 units) and 30 points high less its name.
    EXPECT_GE(Formes(premier[0], 60, 8).size(), 10u) << "keyboards are drawn";
    remove((gStubs + "/lp-job.ps").c_str());
    ImprimeAccordsGuitare(nullptr, kManchePiano);
    const std::vector<std::string> second = Pages("piano-b");
    ASSERT_EQ(second.size(), premier.size());
    for (size_t k = 0; k < premier.size(); k++)
        EXPECT_TRUE(second[k] == premier[k]) << "page " << k + 1;
}

}  // namespace bre_impression_accords_test
