// The scale list's entries: names and sort keys from the file names, the
// name cut to the key's 63 bytes on a character boundary, and the scales
// with a microtonal degree left out; what a click on a scale makes of the
// key, and which scale the list selects for a key.
#include "BreListeGammes.h"

#include "BreMicrotonal.h"
#include "Preferences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>
#include <string>
#include <unistd.h>

namespace bre_liste_gammes_test {

TEST(ListeGammes, FileNamesGiveTheSortKeyAndTheName)
{
    const struct {
        const char *fichier;
        int16_t cle;
        const char *nom;
    } cas[] = {{"12-Aeolian.mtd", 988, "Aeolian"}, {"Aeolian.mtd", 1000, "Aeolian"}, {"7-.mtd", 993, ""},
               {"100-Dorian mode.mtd", 900, "Dorian mode"}};
    for (const auto &c : cas) {
        int16_t cle = -1;
        char nom[64];
        LitNomFichierGamme(c.fichier, &cle, nom, sizeof nom);
        EXPECT_EQ(cle, c.cle) << c.fichier;
        EXPECT_STREQ(nom, c.nom) << c.fichier;
    }
}

// 62 ASCII bytes then a two-byte letter: 64 bytes do not fit the key's
// name, and the letter is not cut in half.
TEST(ListeGammes, ALongNameIsCutOnACharacterBoundary)
{
    const std::string nom = std::string(62, 'a') + "\xC3\xA9" + "b";
    char coupe[64];
    LitNomFichierGamme(("1-" + nom + ".mtd").c_str(), nullptr, coupe, sizeof coupe);
    EXPECT_EQ(std::string(coupe), std::string(62, 'a'));
    LitNomFichierGamme(("1-" + std::string(70, 'z') + ".mtd").c_str(), nullptr, coupe, sizeof coupe);
    EXPECT_EQ(strlen(coupe), 63u);
}

TEST(ListeGammes, PlainScalesAreListedAndMicrotonalOnesAreNot)
{
    ASSERT_EQ(chdir(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp"), 0);
    Tonalite t;
    memset(&t, 0, sizeof t);
    t.alterations[2] = 3;
    t.alterations[5] = 3;
    t.alterations[6] = 3;
    ASSERT_TRUE(EcritFichierGammeMicrotonale("12-Aeolian.mtd", &t));
    t.alterations[3] = kEtatDegreMicrotonal;
    t.perso[3].valeur = 51;
    t.perso[3].complement = 50;
    ASSERT_TRUE(EcritFichierGammeMicrotonale("3-Quarter.mtd", &t));

    FichierModele ligne;
    char affiche[kTailleNomAffiche];
    EXPECT_FALSE(FiltreFichierGammeMicrotonale("notes.txt", &ligne, affiche));
    EXPECT_FALSE(FiltreFichierGammeMicrotonale("3-Quarter.mtd", &ligne, affiche));
    EXPECT_EQ(GetNbEntreesGammes(), 0);
    ASSERT_TRUE(FiltreFichierGammeMicrotonale("12-Aeolian.mtd", &ligne, affiche));
    EXPECT_EQ(ligne.ordre, 988);
    EXPECT_STREQ(affiche, "Aeolian");
    ASSERT_EQ(GetIndexEntreeGamme(&ligne), 0);
    EntreeListeGammes e;
    ASSERT_TRUE(GetEntreeGamme(0, &e));
    EXPECT_STREQ(e.tonalite.nom, "Aeolian");
    EXPECT_EQ(e.tonalite.alterations[6], 3);
    DisposeListeGammes();
    EXPECT_EQ(GetNbEntreesGammes(), 0);
    remove("12-Aeolian.mtd");
    remove("3-Quarter.mtd");
}

namespace {

// Two plain scales as the list reads them: A harmonic minor (entry 0) and
// D dorian (entry 1), both written from A or D with no sign but G sharp.
struct GammesLues : ::testing::Test {
    uint8_t gelee = 0;
    void SetUp() override
    {
        gelee = Prefs.NoteBaseArmatureGelee;
        ASSERT_EQ(chdir(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp"), 0);
        Tonalite t;
        memset(&t, 0, sizeof t);
        t.degreTonique = 5;
        t.alterations[4] = 1;
        ASSERT_TRUE(EcritFichierGammeMicrotonale("6-Harmonic minor.mtd", &t));
        t.alterations[4] = 0;
        t.degreTonique = 1;
        ASSERT_TRUE(EcritFichierGammeMicrotonale("11-Dorian.mtd", &t));
        FichierModele ligne;
        char affiche[kTailleNomAffiche];
        ASSERT_TRUE(FiltreFichierGammeMicrotonale("6-Harmonic minor.mtd", &ligne, affiche));
        ASSERT_TRUE(FiltreFichierGammeMicrotonale("11-Dorian.mtd", &ligne, affiche));
    }
    void TearDown() override
    {
        Prefs.NoteBaseArmatureGelee = gelee;
        DisposeListeGammes();
        remove("6-Harmonic minor.mtd");
        remove("11-Dorian.mtd");
    }
    static Tonalite Cle(uint8_t tonique, uint8_t alteration, std::initializer_list<std::pair<int, uint8_t>> degres)
    {
        Tonalite t;
        memset(&t, 0, sizeof t);
        t.mode = 1;
        t.degreTonique = tonique;
        t.alterationTonique = alteration;
        for (auto [d, a] : degres)
            t.alterations[d] = a;
        return t;
    }
    static std::vector<int> Degres(const Tonalite &t) { return std::vector<int>(t.alterations, t.alterations + 7); }
};

} // namespace

TEST_F(GammesLues, AClickFitsTheScaleToTheKeysDegreesOrMovesItToTheKeysTonic)
{
    const struct {
        const char *cas;
        uint8_t gelee;
        Boolean doubleClic;
        int16_t entree;
        Tonalite avant;
        int tonique;
        std::vector<int> degres;
    } cas[] = {
        // Dorian on C major's degrees: its own tonic D fits.
        {"fitted", 0, false, 1, Cle(0, 2, {}), 1, {0, 0, 0, 0, 0, 0, 0}},
        // On G major's degrees (F sharp) the dorian tonic is A.
        {"fitted on G", 0, false, 1, Cle(4, 2, {{3, 1}}), 5, {0, 0, 0, 1, 0, 0, 0}},
        // Harmonic minor fits no tonic of C major: C harmonic minor.
        {"moved to the tonic", 0, false, 0, Cle(0, 2, {}), 0, {0, 0, 3, 0, 0, 3, 0}},
        // With the tonic kept, dorian on C: E flat, B flat.
        {"tonic kept", 1, false, 1, Cle(0, 2, {}), 0, {0, 0, 3, 0, 0, 0, 3}},
        // A double click takes the scale as written.
        {"double click", 0, true, 0, Cle(0, 2, {}), 5, {0, 0, 0, 0, 1, 0, 0}},
    };
    for (const auto &c : cas) {
        Prefs.NoteBaseArmatureGelee = c.gelee;
        Tonalite t = c.avant;
        EXPECT_TRUE(ChoisitGammeEntree(c.entree, c.doubleClic, &t));
        EXPECT_EQ(t.degreTonique, c.tonique) << c.cas;
        EXPECT_EQ(Degres(t), c.degres) << c.cas;
        EXPECT_STREQ(t.nom, c.entree == 0 ? "Harmonic minor" : "Dorian") << c.cas;
    }
    // No entry: the key stays as it was.
    Tonalite t = Cle(0, 2, {{3, 1}});
    EXPECT_TRUE(ChoisitGammeEntree(5, false, &t));
    EXPECT_EQ(Degres(t), (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(GammesLues, MatchingFindsTheScaleByNameThenByDegreesThenMoved)
{
    Tonalite t = Cle(0, 2, {});
    strcpy(t.nom, "Dorian");
    EXPECT_EQ(ChercheGammeTonalite(&t), 1) << "by name";
    // A with G sharp as the scale was written.
    t = Cle(5, 2, {{4, 1}});
    EXPECT_EQ(ChercheGammeTonalite(&t), 0) << "same tonic and degrees";
    // E harmonic minor: F sharp and D sharp, moved from A.
    t = Cle(2, 2, {{3, 1}, {1, 1}});
    EXPECT_EQ(ChercheGammeTonalite(&t), 0) << "moved";
    // C major is neither moved scale on C.
    t = Cle(0, 2, {});
    EXPECT_EQ(ChercheGammeTonalite(&t), -1);
}

}  // namespace bre_liste_gammes_test
