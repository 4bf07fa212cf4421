// Microtonal codes, scale files and scale transposition: the cents of the
// codes, the exact bytes of a scale file and its reading back, and the
// transposition of plain and microtonal keys.
#include "BreMicrotonal.h"
#include "BreRessources.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace bre_microtonal_test {

namespace {

Tonalite Vide()
{
    Tonalite t;
    memset(&t, 0, sizeof t);
    return t;
}

// C (natural tonic) with F microtonal: code 51, +40 cents.
Tonalite DoAvecFa()
{
    Tonalite t = Vide();
    t.alterationTonique = 2;
    t.alterations[3] = kEtatDegreMicrotonal;
    t.perso[3].valeur = 51;
    t.perso[3].complement = 40;
    return t;
}

std::string Texte(const Tonalite &t)
{
    char texte[4096];
    const size_t n = EcritTexteGammeMicrotonale(&t, texte, sizeof texte);
    return std::string(texte, n);
}

Tonalite Relit(const std::string &texte)
{
    Tonalite t = Vide();
    LitTexteGammeMicrotonale(texte.data(), texte.size(), &t);
    return t;
}

} // namespace

TEST(SymbolesMicrotonaux, NominalCentsFollowTheTable)
{
    const struct {
        int32_t code;
        int16_t cents;
    } cas[] = {{50, 150}, {51, 50},   {52, -50},   {53, -150}, {101, -50},  {200, 250},  {201, 234},
               {203, 200}, {214, 17},  {215, -17},  {229, -250}, {250, 250}, {279, -250}, {300, 177},
               {315, -177}, {350, 180}, {357, -175}, {0, 0},     {54, 0},    {358, 0}};
    for (const auto &c : cas)
        EXPECT_EQ(GetCentsSymboleMicrotonal(c.code), c.cents) << "code " << c.code;
}

TEST(SymbolesMicrotonaux, TheListHoldsNinetyCodesInOrder)
{
    EXPECT_EQ(ListeSymbolesMicrotonaux[kNbSymbolesMicrotonaux], -1);
    EXPECT_EQ(PositionSymboleMicrotonal(50), 0);
    EXPECT_EQ(PositionSymboleMicrotonal(51), 1);
    EXPECT_EQ(PositionSymboleMicrotonal(357), 89);
    EXPECT_EQ(PositionSymboleMicrotonal(54), -1);
    EXPECT_TRUE(IsSymboleMicrotonal(1000));
    EXPECT_TRUE(IsSymboleMicrotonal(1357));
    EXPECT_FALSE(IsSymboleMicrotonal(999));
    EXPECT_FALSE(IsSymboleMicrotonal(1358));
}

// Every line starts with a line feed and every token ends with a space;
// the microtonal degree carries its code, its cents and its name (entry 2
// of list 201, the name of code 51).
TEST(GammesMicrotonales, AScaleFileHoldsTheseExactBytesAndReadsBackEqual)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const int16_t ressource = OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str());
    ASSERT_GT(ressource, 0);
    const Tonalite t = DoAvecFa();
    const std::string nom = GetIndChaineUTF(kListeNomsSymbolesMicrotonaux, 2);
    ASSERT_FALSE(nom.empty()) << "list 201 is in the language kit";
    const std::string attendu = "\nMicrotonalStart "
                                "\nbase_note 0 "
                                "\ndegree 0 \"none\" "
                                "\ndegree 1 \"none\" "
                                "\ndegree 2 \"none\" "
                                "\ndegree 3 \"microtonal\" 51 40 \"" +
                                nom +
                                "\" "
                                "\ndegree 4 \"none\" "
                                "\ndegree 5 \"none\" "
                                "\ndegree 6 \"none\" "
                                "\nMicrotonalEnd ";
    EXPECT_EQ(Texte(t), attendu);

    const Tonalite r = Relit(attendu);
    EXPECT_EQ(r.alterations[3], kEtatDegreMicrotonal);
    EXPECT_EQ(r.perso[3].valeur, 51);
    EXPECT_EQ(r.perso[3].complement, 40) << "the stored offset, not the symbol's nominal +50";
    EXPECT_EQ(r.degreTonique, 0);
    EXPECT_EQ(memcmp(r.alterations, t.alterations, 7), 0);

    // Through a file, written by way of a temporary one.
    const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/1-Essai.mtd";
    ASSERT_TRUE(EcritFichierGammeMicrotonale(chemin.c_str(), &t));
    Tonalite f = Vide();
    ASSERT_TRUE(LitFichierGammeMicrotonale(chemin.c_str(), &f));
    EXPECT_EQ(memcmp(&f, &r, sizeof f), 0);
    remove(chemin.c_str());
    CloseResFile(ressource);
}

TEST(GammesMicrotonales, TonicSpellingsAndStatesWithoutAWordComeBackAsTheFormatKeepsThem)
{
    Tonalite t = Vide();
    t.degreTonique = 4;
    t.alterationTonique = 1;
    t.alterations[2] = 3;
    t.alterations[5] = 4; // double sharp: written "none"
    std::string texte = Texte(t);
    EXPECT_NE(texte.find("\naccidental \"#\" "), std::string::npos);
    Tonalite r = Relit(texte);
    EXPECT_EQ(r.degreTonique, 4);
    EXPECT_EQ(r.alterationTonique, 1);
    EXPECT_EQ(r.alterations[2], 3);
    EXPECT_EQ(r.alterations[5], 0);

    t.alterationTonique = 4; // a double sharp tonic writes no accidental line
    texte = Texte(t);
    EXPECT_EQ(texte.find("accidental"), std::string::npos);
    EXPECT_EQ(Relit(texte).alterationTonique, 0);

    EXPECT_EQ(Relit("\nMicrotonalStart \naccidental \"B\" \nMicrotonalEnd ").alterationTonique, 3);
    EXPECT_EQ(Relit("\nMicrotonalStart \naccidental \"x\" \nMicrotonalEnd ").alterationTonique, 0);
}

TEST(GammesMicrotonales, LaterBlocksWriteIntoTheSameKey)
{
    const std::string texte = Texte(DoAvecFa()) + "\nMicrotonalStart \nbase_note 4 \nMicrotonalEnd ";
    const Tonalite r = Relit(texte);
    EXPECT_EQ(r.degreTonique, 4) << "tonic G";
    EXPECT_EQ(r.alterations[3], kEtatDegreMicrotonal);
    EXPECT_EQ(r.perso[3].valeur, 51);
}

// A degree number the key does not have is passed over with its values:
// nothing beyond the seven degrees is written.
TEST(GammesMicrotonales, ADegreeOutsideTheSevenIsIgnored)
{
    Tonalite r = Relit("\nMicrotonalStart \ndegree 9 \"microtonal\" 51 40 \"x\" \ndegree -1 \"sharp\" "
                       "\ndegree 2 \"flat\" \nMicrotonalEnd ");
    Tonalite attendu = Vide();
    attendu.alterations[2] = 3;
    EXPECT_EQ(memcmp(&r, &attendu, sizeof r), 0);
}

TEST(GammesMicrotonales, AFileThatCannotBeReadGivesCWithoutAlterations)
{
    Tonalite t = DoAvecFa();
    EXPECT_FALSE(LitFichierGammeMicrotonale("/nonexistent/folder/1-x.mtd", &t));
    const Tonalite vide = Vide();
    EXPECT_EQ(memcmp(&t, &vide, sizeof t), 0);
}

TEST(TranspositionGammes, CMajorOnDGivesSharpsOnFAndC)
{
    Tonalite c = Vide();
    c.mode = 1;
    c.alterationTonique = 2;
    c.optionAffichage = 2;
    strcpy(c.nom, "Major");
    Tonalite r;
    TransposeGammeMicrotonale(&c, 1, 2, &r);
    const uint8_t attendu[7] = {1, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(memcmp(r.alterations, attendu, 7), 0);
    EXPECT_EQ(r.degreTonique, 1);
    EXPECT_EQ(r.mode, 1) << "the source's mode";
    EXPECT_EQ(r.optionAffichage, 2);
    EXPECT_STREQ(r.nom, "Major");
}

// A step two semitones from its degree has no plain accidental: code 0
// has no family, so the nearest of all codes with those cents is taken.
TEST(TranspositionGammes, AStepTwoSemitonesOffBecomesAMicrotonalDegree)
{
    Tonalite c = Vide();
    c.mode = 1;
    c.alterationTonique = 2;
    Tonalite r;
    TransposeGammeMicrotonale(&c, 0, 4, &r); // C double sharp
    EXPECT_EQ(r.alterations[0], kEtatDegreMicrotonal);
    EXPECT_EQ(r.perso[0].valeur, 203);
    EXPECT_EQ(r.perso[0].complement, 200);
    TransposeGammeMicrotonale(&c, 1, 5, &r); // D double flat
    EXPECT_EQ(r.alterations[1], kEtatDegreMicrotonal);
    EXPECT_EQ(r.perso[1].valeur, 226);
    EXPECT_EQ(r.perso[1].complement, -200);
}

TEST(TranspositionGammes, AMicrotonalDegreeKeepsItsSymbolAndCentsAWholeToneUp)
{
    Tonalite c = DoAvecFa();
    c.mode = 2;
    c.perso[3].complement = 50;
    Tonalite r;
    TransposeGammeMicrotonale(&c, 1, 2, &r);
    EXPECT_EQ(r.alterations[4], kEtatDegreMicrotonal) << "F's step lands on G";
    EXPECT_EQ(r.perso[4].valeur, 51);
    EXPECT_EQ(r.perso[4].complement, 50);
    EXPECT_EQ(r.alterations[3], 1) << "F sharp, as in D major";
    EXPECT_EQ(r.mode, 2);

    // An offset off its symbol's nominal cents keeps the difference.
    c.perso[3].complement = 40;
    TransposeGammeMicrotonale(&c, 1, 2, &r);
    EXPECT_EQ(r.perso[4].valeur, 51);
    EXPECT_EQ(r.perso[4].complement, 40);
}

}  // namespace bre_microtonal_test
