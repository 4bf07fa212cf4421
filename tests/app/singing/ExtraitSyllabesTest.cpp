// The walk over a sung staff's lyrics: quarters at 120 bpm give units on
// every note with their times, commands and texts; gaps after a sung note
// mark pauses in punctuated lyrics; a Gregorian staff without lyrics sings
// "La" and keeps its lyrics line as it was.
#include "BreChantPortee.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLiaison.h"
#include "BreLois.h"
#include "BreParoles.h"
#include "BrePlayKit.h"
#include "BreOrdreJeu.h"
#include "BreTexteMesure.h"
#include "Renvois.h"
#include "EncodedStrings.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "ParamVoix.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace extrait_syllabes_test {

namespace {

const uint32_t kNoire = 40320;

std::string Texte(const NoteChantee &n)
{
    std::string s;
    for (int i = 0; n.texte[i]; i++) {
        char b[4] = {};
        s.append(b, (size_t)UnicodeCharToUTF(n.texte[i], b));
    }
    return s;
}

class ExtraitSyllabes : public ::testing::Test {
protected:
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;

    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
        portee = (*partition)->portees[0];
        // Quarter = 120, as a mark the tempo table is rebuilt from.
        ASSERT_GE(AjouteMarqueTempo(portee, 0, 120.0f), 0);
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
    }
    void Notes(float joue = 100.0f)
    {
        std::vector<ElementTest> notes;
        for (int i = 0; i < 4; i++)
            notes.push_back({(int8_t)(60 + 2 * i), kNoire, 0});
        const int32_t avant = (*portee)->nbElements;
        AjouteElements(portee, notes);
        for (int32_t i = avant; i < (*portee)->nbElements; i++) {
            ((EltPortee *)*(*portee)->elements)[i].longueurJouee = joue;
            ((EltPortee *)*(*portee)->elements)[i].velocite = 80;
        }
    }
    void Paroles(const char *texte)
    {
        DefLigneTexte *d = &(*portee)->ligneTexte1;
        d->valeur32 = 3;
        d->hauteurRangee = 20;
        d->styleB.police = GetPoliceStandard(1);
        d->styleB.taille = 12;
        (*portee)->ligneParolesPresente = 1;
        RemplitLigneTextePortee(portee, 1, texte, (int32_t)strlen(texte));
    }
    void Voix(float decalageMax)
    {
        (*portee)->champVoix = 1;
        EnsureParamVoixPortee(portee);
        ((ParamVoix *)*(*portee)->reglagesVoix)->timeShiftMax = decalageMax;
    }
    std::vector<NoteChantee> Unites(int32_t *nb = nullptr, int16_t mode = 1)
    {
        int32_t n = 0;
        Handle h = ExtraitSyllabesChant(doc, portee, mode, &n);
        if (nb)
            *nb = n;
        std::vector<NoteChantee> v;
        if (!h)
            return v;
        for (int32_t i = 0; i < GetNbNotesChantees(h); i++)
            v.push_back(((NoteChantee *)*h)[i]);
        DisposeHandleMem(h);
        return v;
    }
};

TEST_F(ExtraitSyllabes, QuartersAt120GiveAUnitOnEveryNote)
{
    Notes();
    Paroles("hel-lo [choir:4]la");
    Voix(0.0f);
    int32_t nb = 0;
    const std::vector<NoteChantee> u = Unites(&nb);
    ASSERT_EQ(u.size(), 3u);
    EXPECT_EQ(nb, 3);
    const uint32_t debuts[3] = {0, 500, 1000};
    const char *textes[3] = {"hel-", "lo ", "la"};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(u[i].debut, debuts[i]);
        EXPECT_EQ(u[i].duree, 500u);
        EXPECT_EQ(Texte(u[i]), textes[i]);
        EXPECT_EQ(u[i].notes[0].hauteur, 60 + 2 * i);
        EXPECT_EQ(u[i].nbNotes, 1);
    }
    EXPECT_EQ(u[2].choeur, 4);
    EXPECT_EQ(u[2].coupure, 1);
    const uint8_t v = u[0].notes[0].velocites[0];
    EXPECT_EQ(v, 80) << "no dynamics: the note's own velocity";

    // An interpretation line that maps every velocity onto 0..63.
    const int16_t r = AjouteLoi(portee);
    ASSERT_GE(r, 0);
    Loi *l = GetLois(portee) + r;
    l->tete = l->hauteur = l->couleur = kToutesValeursLoi;
    l->testVelocite = 1;
    l->velociteEntree[0] = 0;
    l->velociteEntree[1] = 127;
    l->velociteSortie[0] = 0;
    l->velociteSortie[1] = 63;
    // The first note's mark gives it a sound value; the line leaves it.
    const int16_t slot = GetOuCreeAttributsElement(portee, 0);
    ASSERT_GE(slot, 0);
    GetAttributsSlot(portee, slot)->parametre107 = 7;
    const std::vector<NoteChantee> w = Unites();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].notes[0].velocites[1], v * 63 / 127) << (int)v;
    EXPECT_EQ(w[0].notes[0].son, 7);
    EXPECT_EQ(w[1].notes[0].son, 0);

    // Once the line's model attachments take part, their sound value is
    // every caught note's, the marked one's too; the velocity mapping holds.
    l = GetLois(portee) + r;
    l->noteModele.attributs = kAttributsModeleLoi;
    l->attributsModele.parametre107 = 42;
    const std::vector<NoteChantee> s = Unites();
    ASSERT_EQ(s.size(), 3u);
    for (const NoteChantee &n : s) {
        EXPECT_EQ(n.notes[0].son, 42);
        EXPECT_EQ(n.notes[0].velocites[1], v * 63 / 127);
    }
}

TEST_F(ExtraitSyllabes, GapsAfterASungNoteMarkPausesInPunctuatedLyrics)
{
    struct Cas {
        float joue;
        const char *texte;
    };
    // Notes held 40 % of a quarter leave 300 ms; 50 % leave 250 ms.
    const Cas cas[] = {{40.0f, "300 ms"}, {50.0f, "250 ms"}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        TearDown();
        SetUp();
        Notes(c.joue);
        Paroles("one two three four");
        Voix(0.0f);
        const std::vector<NoteChantee> u = Unites();
        ASSERT_EQ(u.size(), 4u);
        // Plain words are no punctuated text: no pause marks.
        EXPECT_EQ(Texte(u[0]), "one ");
        RemplitLigneTextePortee(portee, 1, "a, b. c; d!", 11);
        const std::vector<NoteChantee> p = Unites();
        ASSERT_EQ(p.size(), 4u);
        // The word's own space comes before the pause mark.
        EXPECT_EQ(Texte(p[0]), c.joue == 40.0f ? "a, ," : "a, ");
        EXPECT_EQ(Texte(p[1]), c.joue == 40.0f ? "b. ," : "b. ");
        EXPECT_EQ(p[1].duree, c.joue == 40.0f ? 200u : 250u);
    }
}

TEST_F(ExtraitSyllabes, AGregorianStaffWithoutLyricsSingsLaAndKeepsItsLine)
{
    (*portee)->type = kPorteeGregorienne;
    Notes();
    Voix(0.0f);
    const std::vector<NoteChantee> u = Unites();
    ASSERT_EQ(u.size(), 4u);
    for (const NoteChantee &n : u) {
        EXPECT_EQ(Texte(n), "La ");
        EXPECT_EQ(n.langue, 5);
    }
    EXPECT_EQ((*portee)->ligneParolesPresente, 0);
    EXPECT_EQ(CompteTextesLigne(portee, 1), 0);

    // A neume: notes 1 and 2 under a slur from note 1 continue its "La".
    ASSERT_GE(LieElements(portee, 1, portee, 2, 0), 0);
    const std::vector<NoteChantee> n = Unites();
    ASSERT_GE(n.size(), 4u);
    EXPECT_EQ(Texte(n[1]), "La ");
    EXPECT_EQ(Texte(n[2]), "-");
    EXPECT_EQ(n[2].debut, 1000u);
    EXPECT_EQ(n[2].duree, 500u);
    EXPECT_EQ(n[2].notes[0].hauteur, 64);
    EXPECT_EQ(n[2].notes[0].velocites[2], 80);
}

// Bar 0 repeated: played, its second pass sings the second verse at the
// played times; in notated order it is sung once.
TEST_F(ExtraitSyllabes, ARepeatSingsTheNextVerseInPlayedOrder)
{
    Notes();
    Notes();
    Paroles("");
    SetTexteElementPortee(portee, 0, 0, 1, "a b c d", nullptr);
    SetTexteElementPortee(portee, 0, 1, 1, "e f g h", nullptr);
    ASSERT_TRUE(AjouteRenvoiBrut(partition, 0, kRenvoiFinReprise, kRenvoiFinMesure));
    RecalculeSequenceMesures(partition, true);
    ASSERT_EQ((*partition)->nbOrdreJeu, 3) << GetMesureSequence(partition, 1);
    Voix(0.0f);
    const std::vector<NoteChantee> joue = Unites(nullptr, 0);
    ASSERT_EQ(joue.size(), 8u);
    const char *textes[8] = {"a ", "b ", "c ", "d", " e ", "f ", "g ", "h"};
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Texte(joue[i]), textes[i]);
        EXPECT_EQ(joue[i].debut, 500u * (uint32_t)i);
        EXPECT_EQ(joue[i].duree, 500u);
    }
    EXPECT_EQ(Unites(nullptr, 1).size(), 4u);

    // Played from bar 1: the passes of bar 0 are read, not sung, and the
    // syllable count goes on from them.
    SetTexteElementPortee(portee, 1, 0, 1, "w x y z", nullptr);
    (*partition)->mesureDepart = 1;
    int32_t lues = 0;
    const std::vector<NoteChantee> depuis = Unites(&lues, 0);
    ASSERT_EQ(depuis.size(), 4u);
    EXPECT_EQ(Texte(depuis[0]), "w ");
    EXPECT_EQ(depuis[0].syllabe, 9u);
    EXPECT_EQ(depuis[0].debut, 4000u);
    EXPECT_EQ(lues, 12);

    // Only the play-order mode starts from that bar: a play range, every
    // score of the document and the notated walk sing every bar.
    const struct {
        uint8_t modeJeu;
        int16_t marche;
        size_t unites;
    } cas[] = {{kModeJeuOrdre, 0, 4}, {kModeJeuZone, 0, 12}, {2, 0, 12}, {kModeJeuOrdre, 1, 8}};
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << (int)c.modeJeu << " " << c.marche);
        (*partition)->modeJeu = c.modeJeu;
        const std::vector<NoteChantee> u = Unites(nullptr, c.marche);
        ASSERT_EQ(u.size(), c.unites);
        EXPECT_EQ(Texte(u.back()), "z");
    }
}

// A scat command replaces the syllables of the following notes until
// "[noscat]"; the commands themselves sing no new syllable.
TEST_F(ExtraitSyllabes, ScatCommandsSingTheirSyllablesOnTheNotes)
{
    Notes();
    Notes();
    Paroles("[scat:da;du;ba] x y [noscat] la la la la");
    Voix(0.0f);
    const std::vector<NoteChantee> u = Unites();
    ASSERT_EQ(u.size(), 8u);
    // Fewer than 8 entries: pitches 62 and 64 (degrees 1 and 2) pick "du"
    // and "ba".
    EXPECT_EQ(Texte(u[0]), "*");
    EXPECT_EQ(Texte(u[1]), "du ");
    EXPECT_EQ(Texte(u[2]), "ba ");
    EXPECT_EQ(Texte(u[4]), "la ");
    EXPECT_EQ(u[4].duree, 500u);
}

// A text staff speaks phrases: a comma ends one, and the next starts at the
// slot its word count reaches; the last lasts to the end of the score.
TEST_F(ExtraitSyllabes, ATextStaffSpeaksPhrasesOnTheirSlots)
{
    (*portee)->type = kPorteeParoles;
    Paroles("");
    struct Cas {
        const char *texte;
        std::vector<std::string> unites;
        std::vector<uint32_t> debuts;
    };
    const Cas cas[] = {
        {"hello, world", {"hello,", "world"}, {0, 500}},
        {"hello world", {"hello world"}, {0}},
        {"one - two. ^three [aside]four", {"one two.", " three four"}, {0, 1500}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        SetTexteElementPortee(portee, 0, 0, 1, c.texte, nullptr);
        int32_t mesures = 0;
        const std::vector<NoteChantee> u = Unites(&mesures);
        EXPECT_EQ(mesures, 2);
        ASSERT_EQ(u.size(), c.unites.size());
        for (size_t i = 0; i < u.size(); i++) {
            EXPECT_EQ(Texte(u[i]), c.unites[i]);
            EXPECT_EQ(u[i].debut, c.debuts[i]);
            EXPECT_EQ(u[i].parle, 1);
            EXPECT_EQ(u[i].nbNotes, 0);
        }
        EXPECT_EQ(u.back().debut + u.back().duree, 4000u) << "two bars of 4/4 at 120";
    }
}

// One bracketed word as the whole line is sung on every note; the line
// keeps its one item.
TEST_F(ExtraitSyllabes, ALoneBracketedWordIsSungOnEveryNote)
{
    Notes();
    Paroles("");
    SetTexteElementPortee(portee, 0, 0, 1, "[Ah]", nullptr);
    Voix(0.0f);
    const std::vector<NoteChantee> u = Unites();
    ASSERT_EQ(u.size(), 4u);
    for (const NoteChantee &n : u)
        EXPECT_EQ(Texte(n), "$Ah ") << "capitalised style: a capital opens a sentence";
    EXPECT_EQ(CompteTextesLigne(portee, 1), 1);
}

TEST_F(ExtraitSyllabes, AStaffWithoutLyricsGivesNoList)
{
    Notes();
    Voix(0.0f);
    int32_t nb = 5;
    EXPECT_EQ(ExtraitSyllabesChant(doc, portee, 1, &nb), nullptr);
    EXPECT_EQ(nb, 0);
}

} // namespace

}  // namespace extrait_syllabes_test
