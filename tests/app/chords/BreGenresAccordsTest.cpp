// Chord kinds and degree changes as degrees, chord texts read into chord
// symbols, dynamics names and clef positions; and chord symbols of a
// MusicXML file, kinds and degree changes, as the opened score shows them.
#include "BreGenresAccords.h"

#include "ArithmetiqueMesures.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreOuvreSauve.h"
#include "BreTextData.h"
#include "Memory.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "TestSupport.h"
#include "TextesPortee.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace bre_genres_accords_test {

namespace {

// Builds a symbol from a kind and a list of degree changes. The root, the bass and all other
// fields stay zero, which is enough here because Degres reports only degrees, none of which depend
// on the root in these tests.
SymboleAccord Symbole(int32_t genre, std::initializer_list<ChangementSymbole> changements = {})
{
    SymboleAccord s;
    memset(&s, 0, sizeof s);
    // Unused slots carry their own marker, so every slot is marked before the given changes
    // overwrite the first ones. The zeroing above is not relied on to mean "unused".
    for (ChangementSymbole &c : s.degres)
        c.type = kChangementInutilise;
    s.genre = genre;
    int k = 0;
    // The list has to fit in degres, since k is not compared with its size. The longest list in
    // the tests holds three changes.
    for (const ChangementSymbole &c : changements)
        s.degres[k++] = c;
    return s;
}

// The present degrees as "degree:alteration", in order.
std::string Degres(const SymboleAccord &s)
{
    // The array is indexed by degree number, so entry 0 is skipped below. Alterations are relative
    // to the major scale: a dominant chord gives 7:-1, a diminished seventh 7:-2. The root itself
    // does not show up in the expected texts.
    int16_t d[kNbDegresAccord];
    CvtSymboleEnDegres(&s, d);
    std::string r;
    // An absent degree has its own value because 0 already means a degree present without
    // alteration. Kind 30, for instance, must print "5:0" and nothing for the third.
    for (int k = 1; k < kNbDegresAccord; k++)
        if (d[k] != kDegreAbsent)
            r += (r.empty() ? "" : " ") + std::to_string(k) + ":" + std::to_string(d[k]);
    return r;
}

// The records a chord text reads as, or "refused".
std::string Symboles(const char *texte)
{
    // With no list given, a successful read returns a new one that this function must dispose of.
    // A null result is the refusal, as for "H7", which has no root, or "C/X", whose bass cannot be
    // read.
    Handle h = CvtNomEnSymboles(texte, nullptr, false);
    if (!h)
        return "refused";
    std::string r;
    for (int32_t i = 0; i < GetNbSymboles(h); i++) {
        // The handle's block is an array of records laid end to end, so the pointer is cast once
        // and indexed by i.
        const SymboleAccord &s = ((const SymboleAccord *)*h)[i];
        char ligne[200];
        // Roots count from C at 0, and %+d forces a sign so that the alteration stays apart from
        // the root number: "Bbm7b5" gives "6-1", "F#7b9/A" gives "3+1", and a natural C gives
        // "0+0". The separator comes before each symbol but the first.
        snprintf(ligne, sizeof ligne, "%sroot %d%+d%s kind %d", i ? " | " : "", s.racine, s.alterationRacine,
                 s.racineSyllabe ? " syllable" : "", s.genre);
        r += ligne;
        for (const ChangementSymbole &c : s.degres)
            if (c.type != kChangementInutilise) {
                // A used change that is neither an addition nor an alteration prints as
                // "subtract". Thus "Cadd9", read as kind 14 without its seventh, ends with "(7
                // subtract 0)".
                snprintf(ligne, sizeof ligne, " (%d %s %d)", c.degre,
                         c.type == kChangementAjoute ? "add" : c.type == kChangementAltere ? "alter" : "subtract",
                         c.alteration);
                r += ligne;
            }
        // A negative bass means there is none. Zero cannot play that part, since it is the note C.
        if (s.basse >= 0) {
            snprintf(ligne, sizeof ligne, " bass %d%+d", s.basse, s.alterationBasse);
            r += ligne;
        }
    }
    // The text in r is a copy, so the list can go before the return.
    DisposeSymboles(h);
    return r;
}

// Sums up how a root is read: its number, whether it was a syllable or a letter, and how many
// bytes it took. The count is in bytes, not characters, so "ré" in UTF-8 gives +3 and an accented
// capital E gives +2.
std::string Racine(const char *texte)
{
    const char *p = texte;
    Boolean syllabe = false;
    // The call moves p past the root, and the difference from texte is the length read. When no
    // root is found it returns -1 and leaves p in place, hence "-1 letter +0" for "Xm".
    const int16_t lettre = LitRacineAccord(&p, &syllabe);
    return std::to_string(lettre) + (syllabe ? " syllable" : " letter") + " +" + std::to_string(p - texte);
}

} // namespace

// One table covers several converters by turning each result into text. A new case only needs a
// label, a computation and the expected text.
TEST(GenresAccords, KindsDegreeChangesTextsDynamicsAndClefs)
{
    DescriptionCle basse = {2, 0, 0, 0, 0}, ut3 = {3, 0, 0, 0, 0}, solOctava = {1, 0, 1, 0, 0},
                   violon = {1, -1, 0, 0, 0};
    const struct {
        const char *quoi;
        // std::function lets rows with and without captures share one type. The clef rows capture
        // the descriptions above by reference, so the table must not outlive them.
        std::function<std::string()> calcul;
        const char *attendu;
    } cas[] = {
        {"minor seventh", [] { return Degres(Symbole(7)); }, "3:-1 5:0 7:-1"},
        {"kind 0 is major", [] { return Degres(Symbole(0)); }, "3:0 5:0"},
        {"dominant, flat ninth added", [] { return Degres(Symbole(5, {{9, kChangementAjoute, -1}})); },
         "3:0 5:0 7:-1 9:-1"},
        {"dominant, fifth taken out", [] { return Degres(Symbole(5, {{5, kChangementRetire, 0}})); }, "3:0 7:-1"},
        {"dominant, seventh raised", [] { return Degres(Symbole(5, {{7, kChangementAltere, 1}})); },
         "3:0 5:0 7:0"},
        {"altering a degree the kind lacks", [] { return Degres(Symbole(1, {{9, kChangementAltere, -1}})); },
         "3:0 5:0 9:-1"},
        {"out-of-range and unused changes",
         [] { return Degres(Symbole(1, {{14, kChangementAjoute, 0}, {0, kChangementRetire, 0}, {5, 7, 1}})); },
         "3:0 5:0"},
        {"suspended second", [] { return Degres(Symbole(23)); }, "2:0 5:0"},
        {"suspended fourth", [] { return Degres(Symbole(24)); }, "4:0 5:0"},
        {"diminished seventh", [] { return Degres(Symbole(8)); }, "3:-1 5:-1 7:-2"},
        {"power chord", [] { return Degres(Symbole(30)); }, "5:0"},
        {"no kind 27", [] { return Degres(Symbole(27)); }, ""},

        {"Cm7", [] { return Symboles("Cm7"); }, "root 0+0 kind 7"},
        {"N.C.", [] { return Symboles("n.c."); }, "root 99+0 kind 33"},
        {"C", [] { return Symboles("C"); }, "root 0+0 kind 1"},
        {"Cmaj7", [] { return Symboles("Cmaj7"); }, "root 0+0 kind 6"},
        {"C9", [] { return Symboles("C9"); }, "root 0+0 kind 14"},
        {"Gsus4", [] { return Symboles("Gsus4"); }, "root 4+0 kind 24"},
        {"Bbm7b5", [] { return Symboles("Bbm7b5"); }, "root 6-1 kind 10"},
        {"F#7b9/A", [] { return Symboles("F#7b9/A"); }, "root 3+1 kind 5 (9 add -1) bass 5+0"},
        {"C7(b5)", [] { return Symboles("C7(b5)"); }, "root 0+0 kind 5 (5 alter -1)"},
        // A ninth without its seventh: the dominant ninth, less the seventh.
        {"Cadd9", [] { return Symboles("Cadd9"); }, "root 0+0 kind 14 (7 subtract 0)"},
        {"Do m7, a syllable", [] { return Symboles("Dom7"); }, "root 0+0 syllable kind 7"},
        {"C/E then G7", [] { return Symboles("C/E G7"); }, "root 0+0 kind 1 bass 2+0 | root 4+0 kind 5"},
        {"a leading flat", [] { return Symboles("b7"); }, "refused"},
        {"no root", [] { return Symboles("H7"); }, "refused"},
        {"unreadable bass", [] { return Symboles("C/X"); }, "refused"},
        {"syllables refused when asked", [] { return std::to_string(EstNomAccord("Rem", false, false)); }, "0"},
        {"syllables accepted", [] { return std::to_string(EstNomAccord("Rem", true, true)); }, "1"},
        {"two symbols are not exactly one", [] { return std::to_string(EstNomAccord("C/E G7", true, true)); },
         "0"},

        {"Domit5 is the letter D", [] { return Racine("Domit5"); }, "1 letter +1"},
        {"dom7 is the syllable do", [] { return Racine("dom7"); }, "0 syllable +2"},
        {"Fadd9 is the letter F", [] { return Racine("Fadd9"); }, "3 letter +1"},
        {"ré", [] { return Racine("r\xC3\xA9m"); }, "1 syllable +3"},
        {"sol", [] { return Racine("Sol7"); }, "4 syllable +3"},
        {"an accented letter", [] { return Racine("\xC3\x89m"); }, "2 letter +2"},
        {"no root", [] { return Racine("Xm"); }, "-1 letter +0"},

        {"sfp", [] { return std::to_string(CvtTexteEnNuance("sfp")); }, "20"},
        {"ffff", [] { return std::to_string(CvtTexteEnNuance("ffff")); }, "26"},
        {"an unknown dynamic", [] { return std::to_string(CvtTexteEnNuance("pf")); }, "0"},
        {"kind 21", [] { return std::string(CvtNuanceEnTexte(21)); }, "pppppp"},
        {"kind 22", [] { return std::string(CvtNuanceEnTexte(22)); }, "ppppp"},
        {"kind 29", [] { return std::string(CvtNuanceEnTexte(29)); }, ""},
        {"character 189", [] { return std::string(GetTexteCaractereNuance(189)); }, "m"},
        {"code 273", [] { return std::string(GetTexteCaractereNuance(273)); }, "sffz"},

        {"no clef", [] { return std::to_string(GetHauteurLigneBasCle(nullptr)); }, "64"},
        {"bass clef", [&] { return std::to_string(GetHauteurLigneBasCle(&basse)); }, "43"},
        {"alto clef", [&] { return std::to_string(GetHauteurLigneBasCle(&ut3)); }, "53"},
        {"treble clef an octave up", [&] { return std::to_string(GetHauteurLigneBasCle(&solOctava)); }, "76"},
        {"French violin clef", [&] { return std::to_string(GetHauteurLigneBasCle(&violon)); }, "67"},
        {"lines", [&] { return std::to_string(GetLigneCle(&basse)) + std::to_string(GetLigneCle(&violon)); },
         "41"},
        {"three steps below the treble bottom line",
         [] {
             int16_t degre = 0, octave = 0;
             // The bottom line without a clef is E, pitch 64. Three steps down go D, C, B: B is
             // degree 6 counting from C at 0, and the result crosses below that C into octave 4,
             // in a numbering where the E is in octave 5.
             GetDegrePositionCle(nullptr, 3, &degre, &octave, 0);
             return std::to_string(degre) + "/" + std::to_string(octave);
         },
         "6/4"},
        {"pitch two steps below E5, sharp", [] { return std::to_string(GetHauteurPositionPortee(2, 1)); }, "61"},
        {"pitch and position agree",
         [] {
             int16_t pas = 0, noire = 0;
             // Pitch 61 is C sharp: the natural C, 60, lies two steps below E, 64, so pas is 2 and
             // noire 1. Feeding both back must return 61, which ties the two conversions together.
             const int16_t n = GetPositionHauteurPortee(61, &pas, &noire);
             return std::to_string(n) + " " + std::to_string(pas) + " " + std::to_string(noire) + " " +
                    std::to_string(GetHauteurPositionPortee(pas, noire));
         },
         "0 2 1 61"},
    };
    // The computations run here, one row at a time. EXPECT rather than ASSERT lets the remaining
    // rows run after a failure, and quoi tells which row failed. Comparing a std::string with
    // attendu compares characters, not pointers.
    for (const auto &c : cas)
        EXPECT_EQ(c.calcul(), c.attendu) << c.quoi;
}

// Covers the other way of calling the reader, with an existing list: a refusal must leave it
// intact and still owned by the caller, and a success must append to it.
TEST(GenresAccords, AFailedReadLeavesTheGivenListAsItWas)
{
    Handle liste = CvtNomEnSymboles("Am", nullptr, false);
    ASSERT_NE(liste, nullptr);
    // "#5" starts with an alteration and has no root, so it is refused. The null result speaks
    // only of this read; liste must remain valid with its single "Am".
    EXPECT_EQ(CvtNomEnSymboles("#5", liste, false), nullptr);
    EXPECT_EQ(GetNbSymboles(liste), 1);
    // On success the same handle comes back, not a second one, so there is still only one list to
    // dispose of.
    EXPECT_EQ(CvtNomEnSymboles("G7", liste, false), liste);
    EXPECT_EQ(GetNbSymboles(liste), 2);
    // Index 1 is the appended symbol, after "Am". "G7" reads as kind 5, the dominant, and the
    // record keeps the text it was read from.
    EXPECT_EQ(((const SymboleAccord *)*liste)[1].genre, 5);
    EXPECT_STREQ(((const SymboleAccord *)*liste)[1].texte, "G7");
    DisposeSymboles(liste);
}

namespace {

// One part, four bars, each with a chord symbol given by kind and degree
// changes, over a whole note.
const char kAccords[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1">
  <part-list><score-part id="P1"><part-name>Guitar</part-name></score-part></part-list>
  <part id="P1">
    <measure number="1">
      <attributes><divisions>1</divisions><key><fifths>0</fifths></key>
        <time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <harmony><root><root-step>D</root-step></root><kind>minor-seventh</kind></harmony>
      <note><pitch><step>D</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>
    </measure>
    <measure number="2">
      <harmony><root><root-step>G</root-step></root><kind>dominant</kind>
        <degree><degree-value>5</degree-value><degree-alter>1</degree-alter><degree-type>alter</degree-type></degree>
      </harmony>
      <note><pitch><step>G</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>
    </measure>
    <measure number="3">
      <harmony><root><root-step>C</root-step></root><kind>major</kind>
        <degree><degree-value>9</degree-value><degree-alter>-1</degree-alter><degree-type>alter</degree-type></degree>
      </harmony>
      <note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>
    </measure>
    <measure number="4">
      <harmony><root><root-step>A</root-step></root><kind>suspended-second</kind>
        <degree><degree-value>7</degree-value><degree-alter>-1</degree-alter><degree-type>add</degree-type></degree>
      </harmony>
      <note><pitch><step>A</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>
    </measure>
  </part>
</score-partwise>
)";

} // namespace

class GenresAccordsMusicXML : public AvecDocuments {
  protected:
    // The document is released here rather than at the end of the test, because a failed ASSERT
    // leaves the test body early. It goes before the base class does its own teardown.
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        AvecDocuments::TearDown();
    }
    // Stays null until the test allocates it, which is how TearDown knows whether there is
    // something to release.
    SDoc *doc = nullptr;
};

TEST_F(GenresAccordsMusicXML, KindsAndDegreeChangesReachTheChordNameLine)
{
    const std::string chemin = TestPath("accords.musicxml");
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // sizeof counts the literal's terminating null, which must not end up in the XML file, hence
    // the minus one.
    ASSERT_EQ(fwrite(kAccords, 1, sizeof kAccords - 1, f), sizeof kAccords - 1);
    // Closing flushes the buffered bytes, so it has to succeed before the document is opened from
    // the same path.
    ASSERT_EQ(fclose(f), 0);
    doc = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
    PartitionHdl p = doc->partitionCourante;
    // The first staff is taken just below, so an empty score must stop the test here.
    ASSERT_GE((*p)->nbPortees, 1);
    PorteeHdl portee = (*p)->portees[0];
    std::string lignes;
    // The text list can be null when a staff has no texts. The loop then does not run, and the
    // comparison at the end fails on an empty string instead of crashing.
    for (int16_t i = 0; (*portee)->textes && i < (*portee)->nbTextes; i++) {
        const TextePortee &t = ((const TextePortee *)*(*portee)->textes)[i];
        if (t.ligne == 2 && t.texte)
            lignes += "bar " + std::to_string(GetMesureAuTemps(p, (uint32_t)t.debut)) + " \"" +
                      GetTexteBrut(*t.texte) + "\"\n";
    }
    // The raised fifth of G7, the flat ninth altered onto C (a degree the
    // major kind lacks) and the seventh added to the suspended second.
    EXPECT_EQ(lignes, "bar 0 \"Dm7\"\n"
                      "bar 1 \"G7+5\"\n"
                      "bar 2 \"CAdd-9\"\n"
                      "bar 3 \"A7Sus2\"\n");
}

}  // namespace bre_genres_accords_test
