// The documentation search over small indexes written in the index's brace
// markup: how the query is cut into words, whole words and substrings, AND
// windows and OR order, where an excerpt begins, one result per page, and
// the 500-row bound with its ">499" count.
#include "BreRechercheAide.h"

#include "BreFiles.h"
#include "BreIndexAide.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_recherche_aide_test {

namespace {

struct Recherche : ::testing::Test {
    EtatRechercheAide *e = GetEtatRechercheAide();
    uint8_t optionsAvant = 0;
    void SetUp() override
    {
        optionsAvant = e->options;
        e->options = kOptionRechercheEt | kOptionDansDocumentation;
    }
    void TearDown() override
    {
        VideResultatsRechercheAide();
        if (GetFichierIndexAide() > 0)
            TempDispose(GetFichierIndexAide());
        FixeFichierIndexAide(0);
        e->options = optionsAvant;
        e->requete[0] = 0;
    }
    // Writes the index, then searches it to its end as the window does;
    // the number of calls made.
    int32_t Cherche(const std::string &index, const char *requete)
    {
        if (GetFichierIndexAide() > 0)
            TempDispose(GetFichierIndexAide());
        const int16_t f = TempNew("Recherche", 0);
        EXPECT_GT(f, 0);
        const std::string avecFin = index + std::string(1, '\0');
        EXPECT_EQ(TempWrite(avecFin.data(), 1, (int32_t)avecFin.size(), f), (int32_t)avecFin.size());
        FixeFichierIndexAide(f);
        VideResultatsRechercheAide();
        RecommenceLectureIndexAide();
        snprintf(e->requete, sizeof e->requete, "%s", requete);
        int32_t appels = 1;
        while (RechercheDocumentation(nullptr, nullptr) && appels < 100000)
            appels++;
        return appels;
    }
    std::vector<std::string> Colonne(int16_t c)
    {
        std::vector<std::string> v;
        for (int16_t i = 0; i < GetNbResultatsAide(); i++)
            v.push_back(GetCelluleResultatAide(i, c));
        return v;
    }
};

std::string Page(const char *nom, const char *titre, const std::string &texte)
{
    return std::string("{T") + titre + "}{N" + nom + "}" + texte + "{E}";
}

} // namespace

TEST(MotsRequete, RunsOfFewerThanThreeWordCharactersAreNoWords)
{
    const struct {
        const char *requete;
        std::vector<std::string> mots;
    } cas[] = {
        {"x-ray", {"ray"}},
        {"a+b", {}},
        {"to be or", {}},
        {"clef, key:signature", {"clef", "key", "signature"}},
        {"do[re]mi", {"do[re]mi"}},
        {"\x8E" "t\x8E" " 12", {"\x8E" "t\x8E"}},
    };
    for (const auto &c : cas) {
        char mots[8][kLongueurChampRecherche + 1];
        const int32_t n = CoupeMotsRequete(c.requete, mots, 8);
        EXPECT_EQ(std::vector<std::string>(mots, mots + n), c.mots) << c.requete;
    }
}

TEST(TrouveMot, WholeWordsAndSubstringsFollowTheirOwnRules)
{
    const struct {
        const char *texte, *mot;
        Boolean entiers;
        int16_t attendu;
    } cas[] = {
        {"the notes here", "note", 1, -1},
        {"the notes here", "note", 0, 4},
        {"A NOTE.", "Note", 1, 2},
        {"my notebook", "note", 0, 3},
        {"my notebook", "note", 1, -1},
        // "r\x8Eel" is Mac Roman for the accented form: folded without whole
        // words, kept apart with them.
        {"un r\x8E" "el accord", "reel", 0, 3},
        {"un r\x8E" "el accord", "reel", 1, -1},
        {"", "note", 0, -1},
        {"note", "n", 0, -1},
    };
    for (const auto &c : cas)
        EXPECT_EQ(TrouveMotTexteRegle(c.texte, c.mot, c.entiers), c.attendu) << c.texte << " / " << c.mot;
}

// The scan takes sixteen places at a time and the text's last places one
// by one: a word (accents folded) is found at every place of a block and
// of the tail, and one cut by the text's end is not.
TEST(TrouveMot, AWordIsFoundAtEveryPlaceOfABlockAndOfTheTail)
{
    for (int avant = 0; avant <= 40; avant++)
        for (int apres : {0, 1, 7, 16, 23}) {
            const std::string texte = std::string((size_t)avant, 'x') + "r\x8E" "el" + std::string((size_t)apres, 'y');
            EXPECT_EQ(TrouveMotTexteRegle(texte.c_str(), "REEL", 0), avant) << avant << " + " << apres;
            const std::string coupe = std::string((size_t)avant, 'x') + "re" + std::string((size_t)apres, 'x') + "re";
            EXPECT_EQ(TrouveMotTexteRegle(coupe.c_str(), "reel", 0), -1) << avant << " + " << apres;
        }
}

TEST_F(Recherche, AQueryOfShortWordsFindsNothing)
{
    Cherche(Page("a.htm", "A", "to be or not to be"), "to be");
    EXPECT_EQ(GetNbResultatsAide(), 0);
}

TEST_F(Recherche, AndWantsBothWordsWithinOneProximityWindow)
{
    // "tempo" at 0 and "metronome" 500 characters on: the first window
    // fails; the window starting at 380 holds "metronome" but no "tempo"
    // until the second one, 100 characters after it.
    const std::string texte = "tempo" + std::string(495, ' ') + "metronome" + std::string(100, ' ') + "tempo";
    Cherche(Page("a.htm", "A", texte), "tempo metronome");
    ASSERT_EQ(GetNbResultatsAide(), 1);
    Cherche(Page("a.htm", "A", "tempo" + std::string(495, ' ') + "metronome"), "tempo metronome");
    EXPECT_EQ(GetNbResultatsAide(), 0);
}

TEST_F(Recherche, OrReportsTheFirstQueryWordThatOccurs)
{
    e->options = kOptionDansDocumentation;
    Cherche(Page("a.htm", "A", "Dynamics first. Then the clef comes."), "clef dynamics");
    ASSERT_EQ(GetNbResultatsAide(), 1);
    EXPECT_EQ(Colonne(4)[0], " Then the clef comes.") << "the excerpt starts after the sentence before the hit";
}

TEST_F(Recherche, AHitThatBeginsASentenceStartsItsExcerpt)
{
    Cherche(Page("a.htm", "A", "Intro.Dynamics are marks.\rClef lines"), "dynamics");
    ASSERT_EQ(GetNbResultatsAide(), 1);
    EXPECT_EQ(Colonne(4)[0], "Dynamics are marks.\rClef lines");
    Cherche(Page("a.htm", "A", "Clef lines\r\nand keys"), "keys");
    ASSERT_EQ(GetNbResultatsAide(), 1);
    EXPECT_EQ(Colonne(4)[0], "and keys") << "a CR LF pair keeps only the CR";
}

TEST_F(Recherche, OneResultPerPageOnlyInTheManual)
{
    std::string dix;
    for (int i = 0; i < 10; i++)
        dix += "slur" + std::string(400, '.');
    const std::string index = Page("slurs.htm", "Slurs", dix) + Page("ties.htm", "Ties_and_slurs", "a slur");
    e->options |= kOptionUnResultatParPage;
    Cherche(index, "slur");
    EXPECT_EQ(Colonne(1), (std::vector<std::string>{"slurs.htm", "ties.htm"}));
    EXPECT_EQ(Colonne(0)[1], "Ties and slurs") << "underscores in titles show as spaces";
    e->options &= (uint8_t)~kOptionUnResultatParPage;
    Cherche(index, "slur");
    EXPECT_EQ(GetNbResultatsAide(), 11);
    e->options = kOptionUnResultatParPage;
    Cherche(index, "slur");
    EXPECT_EQ(GetNbResultatsAide(), 11) << "the interface index ignores the option";
}

TEST_F(Recherche, InterfaceEntriesKeepThePageAndClearTheirLocation)
{
    e->options = kOptionRechercheEt;
    const std::string index = "{N}{A65537 Score_Settings 1100 4 0 0}{T" "Score Settings>Title}Title of the score{E}"
                              "{T" "Edit>Undo}Undo the last edit{E}";
    Cherche(index, "title undo");
    e->options = 0;
    Cherche(index, "title undo");
    EXPECT_EQ(Colonne(3), (std::vector<std::string>{"65537 Score_Settings 1100 4 0 0", ""}));
    EXPECT_EQ(Colonne(1), (std::vector<std::string>{"", ""}));
}

// An interface row's excerpt is its whole entry as read: a CR or LF after
// a CR is dropped, other controls become one space, wherever they fall in
// the blocks the entry is read by.
TEST_F(Recherche, LineEndsAndControlsAreFoldedWhereverTheyFall)
{
    e->options = kOptionRechercheEt;
    for (int avant : {0, 1, 14, 15, 16, 17, 30, 31, 32, 47}) {
        const std::string debut((size_t)avant, 'w');
        Cherche("{N}{A}{TX}" + debut + "\r\r\n\t\x01 A\n\rB fermata\x02\x03{E}", "fermata");
        ASSERT_EQ(GetNbResultatsAide(), 1) << avant;
        EXPECT_EQ(std::string(GetCelluleResultatAide(0, 4)), debut + "\r  A\n\rB fermata ") << avant;
    }
}

TEST_F(Recherche, TheListStopsAtFiveHundredRowsAndCountsFromTheFourHundredNinetyNinth)
{
    e->options = kOptionDansDocumentation;
    std::string index;
    for (int i = 0; i < 600; i++)
        index += Page(("p" + std::to_string(i) + ".htm").c_str(), "P", "barline");
    Cherche(index, "barline");
    EXPECT_EQ(GetNbResultatsAide(), kMaxResultatsAide);
    EXPECT_FALSE(RechercheDocumentation(nullptr, nullptr)) << "a full list reads nothing more";
    char texte[16];
    const struct {
        int32_t lignes;
        const char *attendu;
    } cas[] = {{498, "498"}, {499, ">499"}, {500, ">499"}};
    for (const auto &c : cas) {
        TexteNombreResultatsAide(c.lignes, texte, sizeof texte);
        EXPECT_STREQ(texte, c.attendu);
    }
}

TEST_F(Recherche, AnEntryLongerThanTheWorkingBlockIsCutAndTheRestReadAsTheNext)
{
    const std::string index = Page("a.htm", "A", std::string(40000, 'x') + " fermata");
    const int32_t appels = Cherche(index, "fermata");
    // 32767 characters, then the rest up to "{E}", then the final zero.
    EXPECT_EQ(appels, 3);
    ASSERT_EQ(GetNbResultatsAide(), 1);
    EXPECT_EQ(std::string(GetCelluleResultatAide(0, 4)).substr(0, 1), "x") << "no sentence start: 400 back at most";
}

TEST_F(Recherche, NoIndexEndsTheSearchAtOnce)
{
    FixeFichierIndexAide(0);
    snprintf(e->requete, sizeof e->requete, "clef");
    EXPECT_FALSE(RechercheDocumentation(nullptr, nullptr));
    EXPECT_EQ(GetNbResultatsAide(), 0);
}

}  // namespace bre_recherche_aide_test
