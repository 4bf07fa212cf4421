// Syllables of a sung staff into singer units: the cleaning of a syllable
// and its commands, what a note without syllable sings, the pieces a
// note's bend, split and velocity envelope make, bounds of the texts, and
// the text styles of lyrics.
#include "BreChantPortee.h"

#include "AttributsElement.h"
#include "BreAlertes.h"
#include "CantolinLangues.h"
#include "EncodedStrings.h"
#include "LanguesChantTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "ParamVoix.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_chant_portee_test {

namespace {

std::u16string U(const std::string &utf8)
{
    std::u16string u;
    for (size_t i = 0; i < utf8.size();) {
        UniChar c = 0;
        const int32_t pris = UTFCharToUnicode(utf8.c_str() + i, &c, (int32_t)(utf8.size() - i));
        // When the converter takes no byte, the index still moves by one, so the loop ends on
        // malformed text too.
        i += pris > 0 ? (size_t)pris : 1;
        u += (char16_t)c;
    }
    return u;
}

std::string Texte(const NoteChantee &n)
{
    std::string s;
    for (int i = 0; n.texte[i]; i++) {
        char b[4] = {};
        const int32_t l = UnicodeCharToUTF(n.texte[i], b);
        // The length given by the converter decides how much is appended, so b needs no
        // terminating zero.
        s.append(b, (size_t)l);
    }
    return s;
}

class ChantPortee : public ::testing::Test {
protected:
    PorteeHdl portee = nullptr;
    Handle liste = nullptr;
    // The language and the hyphen flag pass from one syllable to the next through their addresses
    // in Chante. A test that wants a fresh start has to set them back itself.
    int16_t langue = 3;
    uint8_t tiret = 0;

    void SetUp() override
    {
        // English gets index 0 and French index 1. The starting language 3 is neither, so a result
        // of 3 means that no command changed it.
        EcritLangueEssai("eng-0", {{"eng-0-setup.txt", "NAME_EN=English\nA=a:\nB=bi:\n"}});
        EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "NAME_EN=French\nNAME_FR=Fran\xC3\xA7" "ais\n"}});
        ChargeLanguesEssai();
        ASSERT_EQ(GetNbLangues(), 2);
        portee = NouvellePorteeIsolee();
        if (!(*portee)->elements)
            (*portee)->elements = NewHandleMem(0, TELO_FOURCC('T', '0', '6', '1'));
        // A rest, then four quarter notes.
        AjouteElements(portee, {{-1, 40320, 0}, {60, 40320, 0}, {62, 40320, 0}, {64, 40320, 0}, {65, 40320, 0}});
        liste = NewHandleMem(0, TELO_FOURCC('P', 'a', 'r', 'o'));
        // The separator flag is kept outside the fixture, so it is set here, and again wherever a
        // test restarts the list.
        SetSeparateurNoteChantee(true);
        // The count of error reports also outlives a test. Clearing it lets a test count its own
        // warnings.
        RemetAZeroRapportsErreurs();
    }
    void TearDown() override
    {
        DisposeHandleMem(liste);
        LibereLangues();
    }
    // One syllable on element e: 500 ms from `debut`, pitch 60, velocity 100.
    void Chante(const std::string &syllabe, int32_t e = 1, uint32_t debut = 0, uint16_t attributs = kPasDAttribut,
                uint32_t duree = 1000, uint32_t noire = 500)
    {
        // The converted text has to stay in a variable, since the pointer passed below must remain
        // valid for the whole call.
        const std::u16string u = U(syllabe);
        // Four pitch slots, where -1 marks an unused one: the note is a single pitch and not a
        // chord.
        const int16_t hauteurs[4] = {60, -1, -1, -1};
        uint8_t velocites[12];
        memset(velocites, 100, sizeof velocites);
        AjouteNoteChantee(portee, e, liste, debut, 7, (const UniChar *)u.c_str(), duree, hauteurs, nullptr,
                          velocites, attributs, noire, &langue, &tiret, false);
    }
    // The unit is returned by value. Nothing then points into the list, whose block may move when
    // a later syllable makes it grow.
    NoteChantee Unite(int i) const { return ((const NoteChantee *)*liste)[i]; }
    int Nb() const { return GetNbNotesChantees(liste); }
    AttributsElement *Attributs(int16_t *index)
    {
        *index = GetOuCreeAttributsElement(portee, 1);
        // The caller gets both the slot, to fill in the marks, and its index, which Chante needs
        // to find them again.
        return GetAttributsSlot(portee, *index);
    }
};

TEST_F(ChantPortee, TheFirstSyllableOfAStaffIsCleanedAndItsCommandsRun)
{
    struct Cas {
        const char *syllabe;
        const char *texte;
        const char *phonemes;
        int choeur, coupure, langue;
    };
    // Brackets hold commands or a replacement: "choir:" sets the choir and the cut, "#" gives
    // phonemes and leaves "@ " as text, "%" is dropped, "!" selects a language, and a plain word
    // replaces the syllable. An unknown language changes nothing, and a missing closing bracket
    // does not stop the command. A lone "A" is spelled with the "a:" of the English setup.
    const Cas cas[] = {
        {"[choir:4]la", "la", "", 4, 1, 3},
        {"[#lA]", "@ ", "lA", 0, 0, 3},
        {"bonjour[hello]", "hello", "", 0, 0, 3},
        {"\xC5\x92il", "oeil", "", 0, 0, 3},
        {"!--", "!-", "", 0, 0, 3},
        {"A", "@", "a:", 0, 0, 3},
        {"AB", "AB", "", 0, 0, 3},
        {"la  la*", "la la ", "", 0, 0, 3},
        {"[%aside]do", "do", "", 0, 0, 3},
        {"[!francais]la", "la", "", 0, 0, 1},
        {"[!Klingon]la", "la", "", 0, 0, 3},
        {"la[choir:3", "la", "", 3, 1, 3},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.syllabe);
        // List, separator, language and hyphen flag go back to their starting state, so that every
        // case is the first syllable of a staff.
        SetHandleSize(liste, 0);
        SetSeparateurNoteChantee(true);
        langue = 3;
        tiret = 0;
        Chante(c.syllabe);
        ASSERT_EQ(Nb(), 1);
        const NoteChantee n = Unite(0);
        EXPECT_EQ(Texte(n), c.texte);
        EXPECT_STREQ(n.phonemes, c.phonemes);
        EXPECT_EQ(n.choeur, c.choeur);
        EXPECT_EQ(n.coupure, c.coupure);
        EXPECT_EQ(n.langue, c.langue);
        // The language is also written back to the caller's variable, which is how the next
        // syllable inherits it.
        EXPECT_EQ(langue, c.langue);
        EXPECT_EQ(n.duree, 1000u);
        // -1 stands for no glide. It differs from 0, which the bent pieces further down do use.
        EXPECT_EQ(n.glissement, -1);
        EXPECT_EQ(n.nbNotes, 1);
        EXPECT_EQ(n.notes[0].hauteur, 60);
        EXPECT_EQ(n.notes[1].hauteur, -1);
    }
}

TEST_F(ChantPortee, NotesWithoutSyllableContinueHyphenateOrHum)
{
    // The hyphen at the end of "lo-" is remembered in tiret. That makes the following "_" continue
    // the word with "-" instead of "*".
    Chante("lo-", 1, 0);
    Chante("_", 2, 500);
    Chante("la", 3, 1000);
    Chante("_", 4, 1500);
    ASSERT_EQ(Nb(), 4);
    EXPECT_EQ(Texte(Unite(0)), "lo-");
    EXPECT_EQ(Texte(Unite(1)), "-") << "the hyphenated word goes on";
    // This unit was stored as "la". The later "_" went back to it and added the space, so one call
    // can change the unit before its own.
    EXPECT_EQ(Texte(Unite(2)), "la ") << "the melisma ends the word";
    EXPECT_EQ(Texte(Unite(3)), "*");
    EXPECT_EQ(tiret, 0);

    // After a rest the note hums: "+Q" without voice, else the voice's
    // phoneme without its label.
    SetHandleSize(liste, 0);
    SetSeparateurNoteChantee(true);
    // Element 1 comes directly after the rest at index 0, so there is no sung note for it to
    // prolong.
    Chante("_", 1);
    ASSERT_EQ(Nb(), 1);
    EXPECT_EQ(Texte(Unite(0)), "@ ");
    EXPECT_STREQ(Unite(0).phonemes, "+Q");
    (*portee)->champVoix = 1;
    // The voice settings must exist before the next line writes the phoneme into them.
    EnsureParamVoixPortee(portee);
    // The label in parentheses is removed and "M" remains, which is sung as "+M".
    snprintf(((ParamVoix *)*(*portee)->reglagesVoix)->PhonemeSansParole, kTaillePhonemeSansParole, "(hum) M");
    Chante("_", 1);
    EXPECT_STREQ(Unite(1).phonemes, "+M");
    LibereParamVoixPortee(portee);

    // The first unit of a list cannot gain a trailing space.
    SetHandleSize(liste, 0);
    // Element 2 follows a note, not the rest, so it continues with "*" instead of humming. The
    // list is empty, so there is no earlier unit to extend.
    Chante("_", 2);
    EXPECT_EQ(Texte(Unite(0)), "*");
}

TEST_F(ChantPortee, MarksCutTheNoteIntoTimedPieces)
{
    int16_t index = 0;
    AttributsElement *a = Attributs(&index);
    ASSERT_NE(a, nullptr);
    // Bend 0, 5, 64, 5, 200 on 1000 ms with a 500 ms quarter.
    a->familleA.drapeau = 1;
    const uint16_t w[5] = {0, 5, 64, 5, 200};
    // The copy is as long as the local array, so w must not have more entries than parametresA can
    // hold.
    memcpy(a->parametresA, w, sizeof w);
    Chante("la", 1, 100, (uint16_t)index);
    ASSERT_EQ(Nb(), 3);
    struct Piece {
        uint32_t debut, duree;
        int16_t decalage, glissement;
        const char *texte;
    };
    // The pieces join without gaps: 100 + 20 = 120, 120 + 175 = 295, and 20 + 175 + 805 gives back
    // the 1000 ms. Only the first carries the syllable, and the others prolong it with "*".
    const Piece pliee[] = {{100, 20, 0, 0, "la"}, {120, 175, 200, 28, "*"}, {295, 805, 0, 6, "*"}};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Unite(i).debut, pliee[i].debut);
        EXPECT_EQ(Unite(i).duree, pliee[i].duree);
        EXPECT_EQ(Unite(i).decalage, pliee[i].decalage);
        EXPECT_EQ(Unite(i).glissement, pliee[i].glissement);
        EXPECT_EQ(Texte(Unite(i)), pliee[i].texte);
        EXPECT_EQ(Unite(i).numero, 0);
    }

    // A glide of link style 2 (split kind 2), delay 128, interval 2:
    // 250 ms, then 750 ms up a tone. The bend flag also set changes nothing.
    a = GetAttributsSlot(portee, index);
    // The bend is still set from the case above. Two pieces instead of three show that the glide
    // alone cuts the note.
    a->styleLiaison = 2;
    a->copieLiaison = 128;
    a->intervalleLiaison = 2;
    SetHandleSize(liste, 0);
    Chante("la", 1, 0, (uint16_t)index);
    ASSERT_EQ(Nb(), 2);
    EXPECT_EQ(Unite(0).duree, 250u);
    EXPECT_EQ(Unite(0).glissement, -1);
    EXPECT_EQ(Unite(1).debut, 250u);
    EXPECT_EQ(Unite(1).duree, 750u);
    EXPECT_EQ(Unite(1).decalage, 200);
    EXPECT_EQ(Unite(1).glissement, 100);

    // Velocity envelope L1 = L2 = 0, P2 80, P3 60 on velocities of 100.
    a = GetAttributsSlot(portee, index);
    // Bend and glide are both switched off, so the note is one unit again and only its velocities
    // change.
    a->familleA.drapeau = 0;
    a->styleLiaison = 0;
    a->familleD.drapeau = 1;
    const uint16_t v[5] = {0, 0, 0, 80, 60};
    memcpy(a->parametresD, v, sizeof v);
    a->familleB.drapeau = 1;
    const uint16_t b[4] = {1, 2, 3, 4};
    memcpy(a->parametresB, b, sizeof b);
    SetHandleSize(liste, 0);
    Chante("la", 1, 0, (uint16_t)index);
    ASSERT_EQ(Nb(), 1);
    // Both lengths are 0, so the first two velocities already have the value 80 and the third has
    // 60. The incoming 100 appears in none of them.
    EXPECT_EQ(Unite(0).notes[0].velocites[0], 80);
    EXPECT_EQ(Unite(0).notes[0].velocites[1], 80);
    EXPECT_EQ(Unite(0).notes[0].velocites[2], 60);
    // The four values of familleB arrive in marques[0] in their order, so the last entry is 4.
    EXPECT_EQ(Unite(0).marques[0][3], 4);
    EXPECT_EQ(Unite(0).marques[1][0], 0) << "the second group is not enabled";
}

// A trill from the auxiliary in C: steps of 32 × 1000 × 157 / 40320 ms
// (125) alternating a tone above and the note, filling the note.
TEST_F(ChantPortee, ATrillAlternatesTheNoteAndTheStepAbove)
{
    int16_t index = 0;
    AttributsElement *a = Attributs(&index);
    ASSERT_NE(a, nullptr);
    a->trille.drapeau = 1;
    a->genreTrille = 31;
    // The middle value, 32, is the step length used in the formula above: 32 x 1000 x 157 / 40320
    // = 124.6, rounded to 125. Eight such steps fill the 1000 ms.
    const uint16_t t[3] = {1, 32, 100};
    memcpy(a->parametresTrille, t, sizeof t);
    Chante("la", 1, 0, (uint16_t)index);
    ASSERT_EQ(Nb(), 8);
    uint32_t total = 0;
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Unite(i).duree, 125u);
        // Even pieces sound 200 cents above the note and odd ones on it, so the trill begins with
        // the upper note.
        EXPECT_EQ(Unite(i).decalage, i % 2 ? 0 : 200);
        // The running total proves that each piece starts exactly where the one before it ended.
        EXPECT_EQ(Unite(i).debut, total);
        total += Unite(i).duree;
    }
    EXPECT_EQ(Texte(Unite(0)), "la");
    EXPECT_EQ(Texte(Unite(1)), "*");
    // The trill's kind spells the step above C: 32 a flat, 33 a sharp, 34
    // a natural.
    const struct {
        uint16_t genre;
        int16_t cents;
    } genres[] = {{32, 100}, {33, 300}, {34, 200}};
    for (const auto &g : genres) {
        SCOPED_TRACE(g.genre);
        // The slot is looked up again after the previous Chante, so the pointer does not rely on
        // the attributes having stayed in place.
        a = GetAttributsSlot(portee, index);
        a->genreTrille = g.genre;
        SetHandleSize(liste, 0);
        Chante("la", 1, 0, (uint16_t)index);
        // The list must hold a unit before Unite(0) reads from it.
        ASSERT_GT(Nb(), 0);
        EXPECT_EQ(Unite(0).decalage, g.cents);
    }
}

// Grace notes written on a note (its ornament steps, without ornament or
// trill mark) are sung before it: a step of a quarter of a quarter note
// two semitones up takes 125 ms of the 1000, the note the rest.
TEST_F(ChantPortee, GraceNotesAreSungBeforeTheirNote)
{
    int16_t index = 0;
    AttributsElement *a = Attributs(&index);
    ASSERT_NE(a, nullptr);
    a->reglagesChiffrage = 128;
    a->chiffres[0].utilise = 1;
    // The step's number counts semitones: 2 becomes an offset of 200 cents.
    a->chiffres[0].numero = 2;
    Chante("la", 1, 0, (uint16_t)index);
    ASSERT_EQ(Nb(), 2);
    // The syllable goes to the grace note because that sounds first, and the main note prolongs it
    // with "*".
    EXPECT_EQ(Texte(Unite(0)), "la");
    EXPECT_EQ(Unite(0).duree, 125u);
    EXPECT_EQ(Unite(0).decalage, 200);
    EXPECT_EQ(Texte(Unite(1)), "*");
    EXPECT_EQ(Unite(1).debut, 125u);
    // The grace note takes its time from the main note: 500 / 4 = 125 ms, and 1000 - 125 = 875 ms
    // remain.
    EXPECT_EQ(Unite(1).duree, 875u);
    EXPECT_EQ(Unite(1).decalage, 0);
}

TEST_F(ChantPortee, LongTextsStopAt127Characters)
{
    Chante(std::string(300, 'o'));
    ASSERT_EQ(Nb(), 1);
    EXPECT_EQ(Texte(Unite(0)).size(), 127u);
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << "one warning names the syllable";
    // Phonemes have the same limit as the text: 127 characters. The list is not emptied here, so
    // this syllable becomes unit 1.
    Chante("[#" + std::string(300, 'x') + "]");
    EXPECT_EQ(strlen(Unite(1).phonemes), 127u);
    std::string lettres;
    for (int i = 0; i < 100; i++)
        lettres += "A ";
    // The separator is set again so that the letters are read as the start of a word, as in the
    // first test.
    SetSeparateurNoteChantee(true);
    Chante(lettres);
    EXPECT_EQ(Texte(Unite(2)), "@ ") << "every lone letter is spelled";
    // A hundred letters at two characters of "a:" would need at least 200, so the phonemes are cut
    // at 127.
    EXPECT_EQ(strlen(Unite(2).phonemes), 127u);
}

TEST(StyleTexteParoles, TheShapeOfTheLyricsGivesTheStyle)
{
    struct Cas {
        const char *texte;
        int16_t style;
    };
    // One capital at the start gives 1, lower case over several lines gives 2, and a capital on
    // every word gives 3. Text wholly in capitals, a single line in lower case and an empty text
    // have no style of their own and give 0.
    const Cas cas[] = {
        {"Hello, world.", 1},
        {"la la la\rla la", 2},
        {"The Sun Is Up", 3},
        {"THE SUN", 0},
        {"the sun is up", 0},
        {"", 0},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(GetStyleTexteParoles(c.texte, (int32_t)strlen(c.texte)), c.style) << c.texte;
}

} // namespace

}  // namespace bre_chant_portee_test
