// The scale list's entries: names and sort keys from the file names, the
// name cut to the key's 63 bytes on a character boundary, and the scales
// with a microtonal degree left out.
#include "BreListeGammes.h"

#include "BreMicrotonal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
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

    EntreeListeFichiers ligne;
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

}  // namespace bre_liste_gammes_test
