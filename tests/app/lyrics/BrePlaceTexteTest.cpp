// A text spread over a staff's text line bar by bar, and a staff's lyrics
// or chord line moved or copied to the staff the role chooser picks.
#include "BrePlaceTexte.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAffecteParoles.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLignesTexte.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "BreParoles.h"
#include "Memory.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "BreTexteMesure.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "TextesPortee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_place_texte_test {

namespace {

const uint32_t kNoire = 40320;

class PlaceTexte : public ::testing::Test {
  protected:
    void Prepare(int16_t mesures, int16_t portees)
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        SetGardeSyllabesMesure(false);
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, mesures, portees);
        for (int16_t s = 0; s < portees; s++) {
            PorteeHdl p = (*partition)->portees[s];
            std::vector<ElementTest> notes;
            for (int i = 0; i < 4 * mesures; i++)
                notes.push_back({(int8_t)(60 + i % 8), kNoire, 0});
            AjouteElements(p, notes);
        }
        portee = (*partition)->portees[0];
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
    }
    std::string Texte(PorteeHdl p, int16_t ligne, int16_t mesure, int16_t couplet = 0)
    {
        char t[kTailleTexteElement];
        t[0] = 0;
        GetTexteElementPortee(p, ligne, mesure, couplet, t, nullptr);
        return t;
    }
    Boolean Place(int16_t ligne, const std::string &texte, Boolean etend, const StyleTexte *style = nullptr)
    {
        return PlaceTextePortee(portee, ligne, texte.c_str(), (int32_t)texte.size(), style, etend);
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

} // namespace

// Each segment goes to its bar; a backslash stands for the bar's "/"; a
// text ending with "/" opens no further bar; the earlier items of the line
// are replaced, and the lyrics line is switched on.
TEST_F(PlaceTexte, SegmentsGoToTheirBarsAndReplaceTheLine)
{
    Prepare(3, 1);
    ASSERT_TRUE(Place(1, "x\\y/z/", false));
    EXPECT_NE((*portee)->ligneParolesPresente, 0);
    EXPECT_EQ(Texte(portee, 1, 0), "x/y");
    EXPECT_EQ(Texte(portee, 1, 1), "z");
    EXPECT_EQ(CompteTextesLigne(portee, 1), 2);

    ASSERT_TRUE(Place(1, "a", false));
    EXPECT_EQ(Texte(portee, 1, 0), "a");
    EXPECT_EQ(CompteTextesLigne(portee, 1), 1);
}

// Line 2 of a two-bar score: three segments fill bars 1 and 2 only, or,
// when the score may grow, a third bar is added for the last.
// In the lyrics editor a line is a verse: once the play order has taken
// its segments, a line break starts the next verse from the first bar, as
// its bars' next verse, and the text the editor is given back holds the
// second verse as its second line. A line longer than the score leaves the
// bars it names past the end out; a line break inside the play order's
// segments stays in its bar's text (a karaoke line break).
TEST_F(PlaceTexte, ALineBreakStartsTheNextVerseFromTheFirstBar)
{
    Prepare(2, 1);
    ASSERT_TRUE(Place(1, "a\rb/c/", false));
    EXPECT_EQ(Texte(portee, 1, 0, 0), "a\rb");
    EXPECT_EQ(CompteTextesLigne(portee, 1), 2);
    ASSERT_TRUE(Place(1, "one two/three four/\rfive/six/seven\nlast", false));
    EXPECT_EQ(Texte(portee, 1, 0, 0), "one two");
    EXPECT_EQ(Texte(portee, 1, 1, 0), "three four");
    EXPECT_EQ(Texte(portee, 1, 0, 1), "five");
    EXPECT_EQ(Texte(portee, 1, 1, 1), "six");
    EXPECT_EQ(Texte(portee, 1, 0, 2), "last");
    EXPECT_EQ(CompteTextesLigne(portee, 1), 5);
    Handle h = ConstruitTexteParolesHandle(portee, 1, true);
    ASSERT_NE(h, nullptr);
    const std::string rendu(*h, (size_t)GetTailleHandle(h));
    DisposeHandleMem(h);
    EXPECT_EQ(rendu, "one two/three four/\rfive/six/\rlast//");
    // Given back as it came, the editor's text places the same verses.
    ASSERT_TRUE(Place(1, rendu, false));
    EXPECT_EQ(Texte(portee, 1, 1, 1), "six");
    EXPECT_EQ(Texte(portee, 1, 0, 2), "last");
    EXPECT_EQ(CompteTextesLigne(portee, 1), 5);
}

// Two verses sung through a repeat are the passes of the play order: the
// editor's text of them holds no further line, and placed back it leaves
// every bar's verses as they were.
TEST(PlaceTexteFichier, VersesOfARepeatComeBackAsTheyWere)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    SDoc *doc = OuvreDocumentNatifChemin((std::string(source) + "/tests/fixtures/lyrics/lyrics-two-verses.zel").c_str());
    ASSERT_NE(doc, nullptr);
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    // The rows measured, as the score's window has them.
    CalculeTaillesTextesLigne(portee, 1);
    auto verses = [&]() {
        std::vector<std::string> v;
        for (int16_t m = 0; m < 4; m++)
            for (int16_t c = 0; c < 3; c++) {
                char t[kTailleTexteElement];
                t[0] = 0;
                GetTexteElementPortee(portee, 1, m, c, t, nullptr);
                v.push_back(t);
            }
        return v;
    };
    const std::vector<std::string> avant = verses();
    EXPECT_EQ(avant[1], "Sec-ond verse sung ");
    Handle h = ConstruitTexteParolesHandle(portee, 1, true);
    ASSERT_NE(h, nullptr);
    const std::string texte(*h, (size_t)GetTailleHandle(h));
    DisposeHandleMem(h);
    EXPECT_EQ(texte.find('\r'), std::string::npos) << texte;
    ASSERT_TRUE(PlaceTextePortee(portee, 1, texte.c_str(), (int32_t)texte.size(), nullptr, false));
    EXPECT_EQ(verses(), avant);
    LibereDocumentNatif(doc);
}

// The editor's text of a song of eight bars and two verses imported from
// MusicXML holds each verse once, verse 1 on the first line and verse 2 on
// the second, and placed back leaves every bar's verses as they were;
// also when the lyrics line was measured again at another row height than
// its items were placed with (before its fonts were known, at another
// size): each item keeps the row it was written on.
TEST(PlaceTexteFichier, EachVerseOfAnImportedSongComesOnceWhateverTheLinesRowHeight)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string verset1 = "Sing a-long the /ri-ver, mor-ning /light is here, hap-/py days are com-/ing, sing it "
                                "loud /and clear, e-ve-/ning bells are ring-/ing, we are go-/";
    const std::string verset2 = "Soft-ly falls the /e-ven, qui-et /is the land, stars /a-bove are shin-/ing, hold me "
                                "by /the hand, all the /world is dream-ing, /rest and sleep a-/";
    for (int16_t hauteur : {-1, 0, 1, 2, 30}) {
        SCOPED_TRACE(hauteur);
        SDoc *doc = AlloueDocument();
        ASSERT_EQ(OuvreDocumentParType(
                      doc, (std::string(source) + "/tests/fixtures/musicxml/evening-song.musicxml").c_str(), 0,
                      false, kTypeDetecte, 0, true, true),
                  1);
        PorteeHdl portee = (*doc->partitionCourante)->portees[0];
        const int16_t nbMesures = (*doc->partitionCourante)->nbMesures;
        auto verses = [&]() {
            std::vector<std::string> v;
            for (int16_t m = 0; m < nbMesures; m++)
                for (int16_t c = 0; c < 3; c++) {
                    char t[kTailleTexteElement];
                    t[0] = 0;
                    GetTexteElementPortee(portee, 1, m, c, t, nullptr);
                    v.push_back(t);
                }
            return v;
        };
        const std::vector<std::string> avant = verses();
        EXPECT_EQ(avant[1], "Soft-ly falls the ");
        EXPECT_EQ(avant[3], "ri-ver, mor-ning ");
        // The play order, as the editor has it made before it opens.
        ASSERT_TRUE(RecalculeSequenceMesures(doc->partitionCourante, true));
        if (hauteur >= 0)
            (*portee)->ligneTexte1.hauteurRangee = hauteur;
        Handle h = ConstruitTexteParolesHandle(portee, 1, true);
        ASSERT_NE(h, nullptr);
        const std::string texte(*h, (size_t)GetTailleHandle(h));
        DisposeHandleMem(h);
        EXPECT_EQ(texte, verset1 + "\r" + verset2);
        EXPECT_EQ(verses(), avant);
        ASSERT_TRUE(PlaceTextePortee(portee, 1, texte.c_str(), (int32_t)texte.size(), nullptr, false));
        CalculeTaillesTextesLigne(portee, 1);
        EXPECT_EQ(verses(), avant);
        LibereDocumentNatif(doc);
    }
}

TEST_F(PlaceTexte, SegmentsPastTheLastBarAddBarsOnlyWhenAsked)
{
    Prepare(2, 1);
    (*portee)->ligneTexte2Presente = 1;
    ASSERT_TRUE(Place(2, "C/G/Am", false));
    EXPECT_EQ((*partition)->nbMesures, 2);
    EXPECT_EQ(Texte(portee, 2, 0), "C");
    EXPECT_EQ(Texte(portee, 2, 1), "G");
    EXPECT_EQ(CompteTextesLigne(portee, 2), 2);

    ASSERT_TRUE(Place(2, "C/G/Am", true));
    EXPECT_EQ((*partition)->nbMesures, 3);
    EXPECT_EQ(Texte(portee, 2, 2), "Am");
    EXPECT_EQ(CompteTextesLigne(portee, 2), 3);
}

// The items take the style given; a bar's item holds at most 511 bytes of
// its segment, never ending inside a character.
TEST_F(PlaceTexte, ItemsTakeTheStyleGivenAndLongSegmentsAreCutOnACharacter)
{
    Prepare(2, 1);
    StyleTexte style = (*portee)->ligneTexte1.styleB;
    style.taille = 17;
    std::string longue;
    for (int i = 0; i < 300; i++)
        longue += "\xC3\xA9"; // é
    ASSERT_TRUE(Place(1, longue + "/b", false, &style));
    const std::string premier = Texte(portee, 1, 0);
    EXPECT_EQ(premier.size(), 510u);
    EXPECT_EQ(premier, longue.substr(0, 510));
    EXPECT_EQ(Texte(portee, 1, 1), "b");
    StyleTexte lu{};
    char t[kTailleTexteElement];
    GetTexteElementPortee(portee, 1, 1, 0, t, &lu);
    EXPECT_EQ(lu.taille, 17);
}

// The lyrics of a staff moved to the only other staff: it gets them and the
// line's options, the source keeps none; copied, both have them. Alone in
// its score, a staff finds no target and nothing changes.
TEST_F(PlaceTexte, LyricsMoveOrCopyToTheStaffChosen)
{
    Prepare(2, 2);
    PorteeHdl cible = (*partition)->portees[1];
    ASSERT_TRUE(Place(1, "one two/three", false));
    (*portee)->ligneTexte1.octet4 = 1;

    ASSERT_TRUE(AffecteChantPortee(portee, 1, true));
    EXPECT_NE((*cible)->ligneParolesPresente, 0);
    EXPECT_EQ(Texte(cible, 1, 0), "one two");
    EXPECT_EQ(Texte(cible, 1, 1), "three");
    EXPECT_EQ((*cible)->ligneTexte1.octet4, 1);
    EXPECT_EQ(Texte(portee, 1, 0), "one two") << "a copy leaves the source its lyrics";

    SetTexteElementPortee(cible, 0, 0, 1, "old", nullptr);
    ASSERT_TRUE(AffecteChantPortee(portee, 1, false));
    EXPECT_EQ(Texte(cible, 1, 0), "one two") << "the target's line is replaced";
    EXPECT_EQ(CompteTextesLigne(cible, 1), 2);
    EXPECT_EQ(CompteTextesLigne(portee, 1), 0) << "a move leaves the source none";
}

TEST_F(PlaceTexte, AStaffAloneFindsNoTargetAndKeepsItsLyrics)
{
    Prepare(2, 1);
    ASSERT_TRUE(Place(1, "la", false));
    EXPECT_FALSE(AffecteChantPortee(portee, 1, false));
    EXPECT_EQ(Texte(portee, 1, 0), "la");
}

}  // namespace bre_place_texte_test
