// Chord names: definitions written as chord symbols and Roman degrees, and
// chord symbols read back, leniently; the chords abc2midi plays for guitar
// chord names sound the pitch classes our reading gives them.
#include "BreAccords.h"

#include "BreNomsNotes.h"
#include "Preferences.h"
#include "MidoTestSupport.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bre_noms_accords_test {

namespace {

// Builds a definition from its steps. The root is a letter from 0 for C to 6 for B, or -1 for no
// chord; the accidental is 1 for sharp, 2 for natural and 3 for flat. In the steps, 2 means the
// note is absent, 0 is the major or plain form and -1 the lowered one, so Accord(6, 3, -1, 0, -1,
// 2) is Bbm7. A seventh of -2 is the sixth of C6/9.
DefAccord Accord(int8_t majeure, uint8_t alteration, int16_t tierce, int16_t cinquieme, int16_t septieme,
                 int16_t neuvieme, int16_t renversement = 0)
{
    // Zeroing leaves the stored name empty and Exotique at 0, so the name is worked out from the
    // steps.
    DefAccord d = {};
    d.Majeure = majeure;
    d.Alteration = alteration;
    d.Tierce = tierce;
    d.Cinquieme = cinquieme;
    d.Septieme = septieme;
    d.Neuvieme = neuvieme;
    d.Octave = 4;
    d.Renversement = renversement;
    return d;
}

// In the keys used here, number 0 is C major, 1 is G, 2 is D and 8 is F. Mode 0 gives the minor
// key under the same number, so Ton(0, 0) is A minor.
Tonalite Ton(int16_t numero, int32_t mode = 1)
{
    Tonalite t = {};
    InitTonalite(numero, mode, &t);
    return t;
}

std::string Nom(const DefAccord &d, uint32_t drapeaux = 0, const Tonalite *t = nullptr)
{
    char nom[kTailleMaxNomAccord];
    // Filled with x so that a name written without its terminator would show stray characters in
    // the comparison.
    memset(nom, 'x', sizeof nom);
    FormateNomAccord(&d, drapeaux, t, nom);
    return nom;
}

// Reads a name into a fresh definition. The reader's result, 1 when a root was found and 0 when
// not, is handed over only if the caller asks for it.
DefAccord Lit(const char *texte, const Tonalite *t = nullptr, uint32_t drapeaux = 0, int16_t *resultat = nullptr)
{
    // A zeroed definition has C as its root, so a root of -1 in the tests must have been written
    // by the reader.
    DefAccord d = {};
    const int16_t r = CvtNomAccordEnDef(texte, t, drapeaux, &d);
    if (resultat)
        *resultat = r;
    return d;
}

// Third, fifth, seventh, ninth of a definition, as a comparable vector.
std::vector<int> Pas(const DefAccord &d) { return {d.Tierce, d.Cinquieme, d.Septieme, d.Neuvieme}; }

// The preferences are global and several tests change them, so they are set again before each
// test.
class NomsAccords : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prefs.NoteAmericaine = 0;
        Prefs.AfficheRenversements = 0;
        InitNomsNotes(); // no kit: the letters
    }
};

} // namespace

// ------------------------------------------------------------- formatting

TEST_F(NomsAccords, QualitiesAreWrittenInTheirOwnWords)
{
    // Close rows differ by one step: with third and fifth at -1, a seventh of 2 gives CDim, -2
    // gives C7Dim and -1 gives Cm7-5. Steps that have no wording, such as a seventh of 1 or 7 or a
    // ninth of -2, give the root and a question mark, and a missing root gives an empty name.
    struct {
        DefAccord def;
        const char *nom, *americain;
    } cas[] = {
        {Accord(0, 2, -1, -1, 2, 2), "CDim", "Cdim"},
        {Accord(0, 2, -1, -1, -2, 2), "C7Dim", "C7dim"},
        {Accord(0, 2, -1, -1, -2, -1), "C9Dim", "C9dim"},
        {Accord(0, 2, -1, -1, -1, 2), "Cm7-5", "Cm7-5"},
        {Accord(0, 2, 2, 2, 2, 2), "CSusOmit5", "Csusomit5"},
        {Accord(0, 2, 1, 0, -1, 2), "C7Sus4", "C7sus4"},
        {Accord(0, 2, 0, 0, 2, 0), "CAdd9", "Cadd9"},
        {Accord(0, 2, 0, 0, 0, 0), "CM7/9", "CM7/9"},
        {Accord(0, 2, 0, 1, -1, 1), "C7+9+5", "C7+9+5"},
        {Accord(0, 2, 0, 0, -2, 0), "C6/9", "C6/9"},
        {Accord(0, 2, 0, 0, 1, 2), "C?", "C?"},
        {Accord(0, 2, 0, 0, 2, -2), "C?", "C?"},
        {Accord(0, 2, 0, 0, 7, 2), "C?", "C?"},
        {Accord(6, 3, -1, 0, -1, 2), "Bbm7", "Bbm7"},
        {Accord(3, 1, 0, 0, 0, 2), "F#M7", "F#M7"},
        {Accord(-1, 2, 0, 0, 2, 2), "", ""},
    };
    for (const auto &c : cas) {
        // The wording of the quality follows the preference at each call, without InitNomsNotes,
        // which is needed only when the note names themselves must change.
        Prefs.NoteAmericaine = 0;
        EXPECT_EQ(Nom(c.def), c.nom);
        Prefs.NoteAmericaine = 1;
        EXPECT_EQ(Nom(c.def), c.americain);
    }
}

TEST_F(NomsAccords, InvertedChordsShowTheirBassWhenAsked)
{
    // Inversion 1 puts the third in the bass. The number alone does not alter the name: the
    // preference must be on as well.
    const DefAccord premier = Accord(0, 2, 0, 0, 2, 2, 1);
    EXPECT_EQ(Nom(premier), "C");
    Prefs.AfficheRenversements = 1;
    EXPECT_EQ(Nom(premier), "C/E");
    // 7 here and 3 in the next line both put the seventh in the bass: Bb under C7, F under G7.
    EXPECT_EQ(Nom(Accord(0, 2, 0, 0, -1, 2, 7)), "C7/Bb");
    EXPECT_EQ(Nom(Accord(4, 2, 0, 0, -1, 2, 3)), "G7/F");
    // A triad raised four times has its root in the bass again.
    EXPECT_EQ(Nom(Accord(0, 2, 0, 0, 2, 2, 4)), "C");
}

TEST_F(NomsAccords, ExoticNamesComeBackAsStored)
{
    DefAccord d = Accord(0, 2, 0, 0, 2, 2);
    memset(d.nom, 'Z', sizeof d.nom); // even without a terminator
    d.Exotique = 1;
    const Tonalite ut = Ton(0);
    // The stored name wins over the degree flags and the key, which would otherwise make this
    // chord a degree of C. The copy stops at 32 characters.
    EXPECT_EQ(Nom(d, 0x0015, &ut), std::string(32, 'Z'));
    // The bytes after the new terminator are still Z, so the copy must also stop at a terminator.
    strcpy(d.nom, "N.C.");
    EXPECT_EQ(Nom(d), "N.C.");
}

TEST_F(NomsAccords, RomanDegreesFollowTheKeyAndTheFlags)
{
    // C major and A minor share key number 0 and differ only by mode, yet the same D minor chord
    // is ii in the first and iv in the second.
    const Tonalite ut = Ton(0), la = Ton(0, 0), re = Ton(2);
    const DefAccord rem = Accord(1, 2, -1, 0, 2, 2), sib = Accord(6, 3, 0, 0, 2, 2);
    DefAccord sol7 = Accord(4, 2, 0, 0, -1, 2, 7);
    // An octave other than the helper's usual 4, so that the 3 in V37/7 can be told from a
    // default.
    sol7.Octave = 3;
    // The first three rows write one chord under different flags: 0x0001 gives II, 0x0011 adds the
    // quality as IIm, and 0x0015 shows the minor by small letters as ii. Bb is major, so it stays
    // bVII under 0x0015.
    struct {
        const DefAccord *def;
        uint32_t drapeaux;
        const Tonalite *ton;
        const char *nom;
    } cas[] = {
        {&rem, 0x0015, &ut, "ii"},
        {&rem, 0x0011, &ut, "IIm"},
        {&rem, 0x0001, &ut, "II"},
        {&sib, 0x0001, &ut, "bVII"},
        {&sib, 0x0015, &ut, "bVII"},
        {&sol7, 0x0011, &ut, "V7"},
        {&sol7, 0x0691, &ut, "V37/7"},
        {&rem, 0x0015, &la, "iv"}, // A minor: its own tonic
        {&rem, 0x0015, &re, "i"},
        {&rem, 0x0015, nullptr, "Dm"}, // no key: a chord symbol
    };
    for (const auto &c : cas)
        EXPECT_EQ(Nom(*c.def, c.drapeaux, c.ton), c.nom) << std::hex << c.drapeaux;
}

TEST_F(NomsAccords, NamesFromPitchesAndTransposedNames)
{
    const Tonalite ut = Ton(0), fa = Ton(8);
    char nom[kTailleMaxNomAccord];
    // The slots run root, third, fifth, seventh, ninth, and -1 marks an absent note: 62, 65, 69
    // and 72 are D, F, A and C.
    const int16_t h[5] = {62, 65, 69, 72, -1};
    FormateNomAccordHauteurs(h, nom, 0, &ut);
    EXPECT_STREQ(nom, "Dm7");
    // A root outside the key takes the key's side: flats in F, sharps in
    // G, the usual spelling in C.
    const Tonalite sol = Ton(1);
    struct {
        int16_t racine;
        const Tonalite *ton;
        const char *nom;
    } racines[] = {{61, &ut, "C#"}, {63, &ut, "Eb"}, {66, &ut, "F#"}, {68, &ut, "G#"}, {70, &ut, "Bb"},
                   {61, &fa, "Db"}, {68, &fa, "Ab"}, {61, &sol, "C#"}, {70, &sol, "A#"}, {66, &sol, "F#"}};
    for (const auto &r : racines) {
        // A major triad, root plus 4 and 7 semitones: 61 gives 61, 65 and 68. The quality adds no
        // text, so the name is the bare root and shows only its spelling.
        const int16_t majeur[5] = {r.racine, (int16_t)(r.racine + 4), (int16_t)(r.racine + 7), -1, -1};
        FormateNomAccordHauteurs(majeur, nom, 0, r.ton);
        EXPECT_STREQ(nom, r.nom);
    }
    // A third and a fifth are present, but without a root there is no name.
    const int16_t aucun[5] = {-1, 64, 67, -1, -1};
    FormateNomAccordHauteurs(aucun, nom, 0, &ut);
    EXPECT_STREQ(nom, "");
    // The root respelled in the key; the inversion dropped.
    Prefs.AfficheRenversements = 1;
    // A7 with its third in the bass. Inversions are switched on just above, so the missing slash
    // bass below is the transposing call's doing, even for a move of 0 semitones.
    const DefAccord la7 = Accord(5, 2, 0, 0, -1, 2, 5);
    EXPECT_STREQ(FormateNomAccordTranspose(&la7, nom, 0, &fa, 1), "Bb7");
    EXPECT_STREQ(FormateNomAccordTranspose(&la7, nom, 0, &ut, 0), "A7");
    // Nine semitones below A is C, the tonic of the key, hence I7.
    EXPECT_STREQ(FormateNomAccordTranspose(&la7, nom, 0x0011, &ut, -9), "I7");
    // A missing root stays missing: transposing by 3 must not turn -1 into a note.
    const DefAccord sans = Accord(-1, 2, 0, 0, 2, 2);
    EXPECT_STREQ(FormateNomAccordTranspose(&sans, nom, 0, &ut, 3), "");
}

// ---------------------------------------------------------------- parsing

TEST_F(NomsAccords, ChordSymbolsReadIntoSteps)
{
    // Syllables and letters compete for the start of a name. Fadd9 is F with add9 and Domit5 is D
    // with omit5, while DOm and Solm7 use the whole syllable. Some names imply more than they say:
    // C9 brings the minor seventh, Csus2 is stored as a seventh and ninth without a third, and
    // Caug9 raises the ninth.
    struct {
        const char *texte;
        int8_t majeure;
        uint8_t alteration;
        std::vector<int> pas; // third, fifth, seventh, ninth
    } cas[] = {
        {"C", 0, 2, {0, 0, 2, 2}},
        {"Cm7b5", 0, 2, {-1, -1, -1, 2}},
        {"Cm7-5", 0, 2, {-1, -1, -1, 2}},
        {"Cdim", 0, 2, {-1, -1, 2, 2}},
        {"CDim", 0, 2, {-1, -1, 2, 2}},
        {"Cdim7", 0, 2, {-1, -1, -2, 2}},
        {"C7dim", 0, 2, {-1, -1, -2, 2}},
        {"Csus4", 0, 2, {1, 0, 2, 2}},
        {"Csus", 0, 2, {2, 0, 2, 2}},
        {"Csus2", 0, 2, {2, 0, -1, 0}},
        {"Cadd9", 0, 2, {0, 0, 2, 0}},
        {"Cadd2", 0, 2, {0, 0, 2, 0}},
        {"C9", 0, 2, {0, 0, -1, 0}},
        {"CM9", 0, 2, {0, 0, 0, 0}},
        {"Cmaj7", 0, 2, {0, 0, 0, 2}},
        {"CMA7", 0, 2, {0, 0, 0, 2}},
        {"C7#9", 0, 2, {0, 0, -1, 1}},
        {"C7b9", 0, 2, {0, 0, -1, -1}},
        {"C6", 0, 2, {0, 0, -2, 2}},
        {"Caug", 0, 2, {0, 1, 2, 2}},
        {"Caug9", 0, 2, {0, 1, -1, 1}},
        {"C+", 0, 2, {0, 1, 2, 2}},
        {"C5", 0, 2, {2, 0, 2, 2}},
        {"Comit3", 0, 2, {2, 0, 2, 2}},
        {"Comit5", 0, 2, {0, 2, 2, 2}},
        {"C7Sus4", 0, 2, {1, 0, -1, 2}},
        {"CSusOmit5", 0, 2, {2, 2, 2, 2}},
        {"FAm", 3, 2, {-1, 0, 2, 2}},
        {"Fam", 3, 2, {-1, 0, 2, 2}},
        {"Fm", 3, 2, {-1, 0, 2, 2}},
        {"Fadd9", 3, 2, {0, 0, 2, 0}},
        {"Cmadd9", 0, 2, {-1, 0, 2, 0}},
        {"Domit5", 1, 2, {0, 2, 2, 2}},
        {"DOm", 0, 2, {-1, 0, 2, 2}},
        {"Solm7", 4, 2, {-1, 0, -1, 2}},
        {"Bbm", 6, 3, {-1, 0, 2, 2}},
        {"F#7", 3, 1, {0, 0, -1, 2}},
        {"  Eb", 2, 3, {0, 0, 2, 2}},
    };
    for (const auto &c : cas) {
        // Starts at -1, which is neither of the reader's two results, so the 1 must have been
        // written.
        int16_t r = -1;
        const DefAccord d = Lit(c.texte, nullptr, 0, &r);
        EXPECT_EQ(r, 1) << c.texte;
        EXPECT_EQ(d.Majeure, c.majeure) << c.texte;
        EXPECT_EQ(d.Alteration, c.alteration) << c.texte;
        EXPECT_EQ(Pas(d), c.pas) << c.texte;
        // The definition started zeroed, so the octave of 4 comes from the reader.
        EXPECT_EQ(d.Octave, 4) << c.texte;
        EXPECT_EQ(d.Renversement, 0) << c.texte;
        EXPECT_EQ(d.Exotique, 0) << c.texte;
    }
}

TEST_F(NomsAccords, SlashBassesReadAsInversions)
{
    struct {
        const char *texte;
        // 5, 6, 7 and 8 stand for the third, fifth, seventh and ninth in the bass, and 0 for the
        // root. C7/Bb reads as 7, the value the formatting test writes as C7/Bb.
        int16_t renversement;
        // Set when the bass is not one of the chord's notes, as F under C, or cannot be read, as
        // x. A slash with nothing after it is ignored.
        uint8_t exotique;
    } cas[] = {
        {"C/E", 5, 0}, {"C/G", 6, 0}, {"C7/Bb", 7, 0}, {"C9/D", 8, 0}, {"C/C", 0, 0},
        {"C/F", 0, 1}, {"C/", 0, 0},  {"C/x", 0, 1},
    };
    for (const auto &c : cas) {
        const DefAccord d = Lit(c.texte);
        EXPECT_EQ(d.Renversement, c.renversement) << c.texte;
        EXPECT_EQ(d.Exotique, c.exotique) << c.texte;
        // The root stays C whatever follows the slash, even when the bass is refused.
        EXPECT_EQ(d.Majeure, 0) << c.texte;
    }
}

TEST_F(NomsAccords, RomanDegreesReadInTheKey)
{
    const Tonalite re = Ton(2), ut = Ton(0), la = Ton(0, 0);
    // The degree is counted in the key and the accidental then applied: VII in D is C sharp, so
    // bVII is C natural, letter 0 with code 2. Without a key, degrees count from C, so III is E. A
    // quality after the numeral decides over its capitals: IIM is major where a bare II would read
    // minor.
    struct {
        const char *texte;
        const Tonalite *ton;
        uint32_t drapeaux;
        int8_t majeure;
        uint8_t alteration;
        std::vector<int> pas;
    } cas[] = {
        {"V7", &re, 0, 5, 2, {0, 0, -1, 2}},
        {"V", &re, 0, 5, 2, {-1, 0, 2, 2}}, // bare V, II and III read minor
        {"V", &re, 0x0004, 5, 2, {0, 0, 2, 2}},
        {"V", &re, 0x0010, 5, 2, {0, 0, 2, 2}},
        {"bVII", &re, 0, 0, 2, {0, 0, 2, 2}},
        {"ii7", &ut, 0, 1, 2, {-1, 0, -1, 2}},
        {"IVmaj7", &ut, 0, 3, 2, {0, 0, 0, 2}},
        {"IVM7", &ut, 0, 3, 2, {0, 0, 0, 2}},
        {"IVmaj", &ut, 0, 3, 2, {0, 0, 2, 2}},
        {"vimadd9", &ut, 0, 5, 2, {-1, 0, 2, 0}},
        {"IIM", &ut, 0, 1, 2, {0, 0, 2, 2}},
        {"#iv", &ut, 0, 3, 1, {-1, 0, 2, 2}},
        {"III", nullptr, 0x0004, 2, 2, {0, 0, 2, 2}},
        {"i", &la, 0, 5, 2, {-1, 0, 2, 2}},
    };
    for (const auto &c : cas) {
        const DefAccord d = Lit(c.texte, c.ton, c.drapeaux);
        EXPECT_EQ(d.Majeure, c.majeure) << c.texte;
        EXPECT_EQ(d.Alteration, c.alteration) << c.texte;
        EXPECT_EQ(Pas(d), c.pas) << c.texte;
    }
}

TEST_F(NomsAccords, TextWithoutRootReadsAsNoChord)
{
    for (const char *texte : {"", "   ", "xyz", "H7", "%"}) {
        int16_t r = -1;
        const DefAccord d = Lit(texte, nullptr, 0, &r);
        EXPECT_EQ(r, 0) << texte;
        // -1 and not 0, since 0 would be a C chord.
        EXPECT_EQ(d.Majeure, -1) << texte;
    }
}

// Only the first 127 characters of a long name take part.
TEST_F(NomsAccords, LongNamesAreReadFromTheirFirstCharacters)
{
    std::string nom = "Cm";
    // Two letters and 124 blanks make 126 characters, so the 7 added next is the last one read.
    // The blanks also show that a gap before the quality does not end the name.
    nom.append(124, ' ');
    nom += "7"; // character 127: read
    std::string tres = nom + "b5" + std::string(300, '9');
    const DefAccord d = Lit(tres.c_str());
    // The fifth is 0: had the b5 after the limit been read, it would be -1.
    EXPECT_EQ(Pas(d), (std::vector<int>{-1, 0, -1, 2}));
    // The same 127 characters as before, now followed by blanks before the b5, so the cut cannot
    // depend on what comes right after it.
    std::string apres = nom.substr(0, 126) + "7";
    apres += std::string(200, ' ') + "b5";
    EXPECT_EQ(Pas(Lit(apres.c_str())), (std::vector<int>{-1, 0, -1, 2}));
}

// Names this writer makes read back to their root and steps.
TEST_F(NomsAccords, WrittenNamesReadBack)
{
    for (uint8_t americain : {0, 1}) {
        Prefs.NoteAmericaine = americain;
        // The note names are rebuilt after the preference changes; setting the preference alone
        // would leave the former ones in use.
        InitNomsNotes();
        // Seven roots with 4 thirds, 4 fifths, 3 sevenths and 4 ninths make 1344 chords, less the
        // 112 skipped below, in each of the two styles. A seventh of -2 is not among them, so
        // nothing here promises that it reads back.
        for (int8_t racine = 0; racine < 7; racine++)
            for (int16_t tierce : {-1, 0, 1, 2})
                for (int16_t quinte : {-1, 0, 1, 2})
                    for (int16_t septieme : {-1, 0, 2})
                        for (int16_t neuvieme : {-1, 0, 1, 2}) {
                            // B is taken as B flat, so that the round trip also covers a root with
                            // an accidental.
                            const DefAccord d = Accord(racine, racine == 6 ? 3 : 2, tierce, quinte, septieme, neuvieme);
                            if (septieme == 0 && neuvieme == 0)
                                continue; // "M7/9" reads its "/9" as a bass
                            const std::string nom = Nom(d);
                            const DefAccord lu = Lit(nom.c_str());
                            EXPECT_EQ(lu.Majeure, d.Majeure) << nom;
                            EXPECT_EQ(lu.Alteration, d.Alteration) << nom;
                            EXPECT_EQ(Pas(lu), Pas(d)) << nom;
                        }
    }
}

// ------------------------------------------------------- another program

namespace {

// The pitch classes of the note-ons of a MIDI file on every channel but
// the tune's (0), read by mido.
std::set<int> ClassesAccompagnement(const std::string &fichier)
{
    // A note-on with velocity 0 is a note-off in MIDI, so it is left out. The script prints one
    // pitch class per line.
    const char *script = "import sys, mido\n"
                         "for t in mido.MidiFile(sys.argv[1]).tracks:\n"
                         "    for m in t:\n"
                         "        if m.type == 'note_on' and m.velocity > 0 and m.channel != 0:\n"
                         "            print(m.note % 12)\n";
    std::string sortie;
    // An expectation and not an assertion, since an assertion can only be used in a function
    // returning void. After a failure the caller still gets a set.
    EXPECT_TRUE(mido_test::Python(script, {fichier}, &sortie)) << sortie;
    std::set<int> classes;
    std::istringstream lignes(sortie);
    int c;
    // Reading stops at the first word that is not a number, so an error message from Python yields
    // no classes.
    while (lignes >> c)
        classes.insert(c);
    return classes;
}

} // namespace

// abc2midi plays each guitar chord of a tune on its chord channel; the
// pitch classes it sounds are those our reading of the name gives.
TEST_F(NomsAccords, GuitarChordsSoundAsAbc2midiPlaysThem)
{
    int statut = -1;
    // command is built into the shell, so it has to be run through sh; its status is 0 only when
    // the program is found.
    RunProgram({"sh", "-c", "command -v abc2midi"}, &statut);
    if (statut != 0)
        GTEST_SKIP() << "abc2midi is not installed";
    if (mido_test::PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    const std::string dossier = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
    for (const char *nom : {"C", "Cm", "C7", "Cm7", "Cmaj7", "C6", "Caug"}) {
        // The same two files are written over for each chord name.
        const std::string abc = dossier + "/accord.abc", mid = dossier + "/accord.mid";
        // One bar of rests under the chord, so that only the chord sounds.
        std::ofstream(abc) << "X:1\nT:chord\nM:4/4\nL:1/4\nK:C\n\"" << nom << "\"z4|\n";
        // The temporary stream above is closed at the end of its statement, so the tune is fully
        // on disk before abc2midi opens it.
        const std::string sortie = RunProgram({"abc2midi", abc, "-o", mid}, &statut);
        ASSERT_EQ(statut, 0) << sortie;
        const std::set<int> entendues = ClassesAccompagnement(mid);
        const DefAccord d = Lit(nom);
        int16_t h[5];
        CvtDefAccordEnHauteurs(&d, h, false);
        // Sets of pitch classes, so octaves, doubled notes and voicing do not count: Cm7 must give
        // 0, 3, 7 and 10 on both sides. Negative pitches are absent notes and are skipped.
        std::set<int> lues;
        for (int16_t p : h)
            if (p >= 0)
                lues.insert(p % 12);
        EXPECT_EQ(entendues, lues) << nom;
    }
}

}  // namespace bre_noms_accords_test
