// Interpretation rules: the default drum kit, matching a note (reference
// pitch, keys, kinds of staves), changing notes and rules to fit each other,
// the rules file and the remapping of notes after the rules are edited.
#include "BreAlertes.h"
#include "BreCodecsListesPortee.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "ReponseSelecteurTestSupport.h"
#include "BreLois.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "BreSonsInstrument.h"
#include "CodecsTestSupport.h"
#include "ElementsNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "Memory.h"
#include "PopupTestSupport.h"
#include "Portees.h"
#include "Resources.h"
#include "SINSTRUM.h"
#include "TempsElements.h"
#include "TestSupport.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"
#include "WinterSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace bre_lois_test {

namespace {

// InitElement fills the whole element first, so a test needs to set only the fields it is about.
EltPortee Note(int8_t hauteur, uint32_t duree)
{
    EltPortee e;
    InitElement(&e, hauteur, duree);
    return e;
}

// A score of eight 4/4 measures with one standard staff. Only the score is disposed, in the
// destructor; the struct holds a raw handle and keeps the implicit copy, so it must not be copied,
// or the same score would be disposed twice.
struct PorteeQuatreQuatre {
    PartitionHdl partition;
    PorteeHdl portee;
    PorteeQuatreQuatre()
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(8, {4, 4}));
        portee = NouvellePortee(partition, kPorteeStandard);
    }
    ~PorteeQuatreQuatre() { DisposePartition(partition); }
};

// Fixture for one staff and its rule table. Questions are answered yes unless a test says
// otherwise, and the staff plays sound 0 on a MIDI slot, which is what a note falls back to when
// no rule gives it an instrument.
struct Regles : ::testing::Test {
    PorteeQuatreQuatre f;
    // Members are initialised in the order they are declared, so this one has to stay below f.
    PorteeHdl portee = f.portee;
    void SetUp() override
    {
        SetReponseQuestions(true);
        (*portee)->indexInstrument = CreeInstrument(f.partition, 0, "Piano", kSortieMidi);
    }
    void TearDown() override
    {
        // The rules go while the score still exists, since f is destroyed after TearDown. The
        // prepared answers are global and would otherwise reach the next test.
        EffaceLois(portee);
        SetReponseQuestions(true);
        SetReponseOuvrirFichier(nullptr);
    }
    // Dereferences the handle anew at each call, because adding or removing a rule can move or
    // free the table. Don't keep the reference across such a call. The index is not checked.
    Loi &L(int16_t k) { return ((Loi *)*(*portee)->lignesPercussion)[k]; }
    int16_t Nb() const { return (*portee)->nbLignesPercussion; }
    // A rule that catches one pitch (0xFFFF any) with everything else open.
    int16_t Regle(uint16_t hauteur)
    {
        // A rule added after others starts from the last one, so pitch, notehead and colour are
        // opened again here. Other settings, such as cumulative, can carry over from the rule
        // before; tests that want several plain rules create them first and set the flags
        // afterwards.
        const int16_t k = AjouteLoi(portee);
        L(k).hauteur = hauteur;
        L(k).tete = L(k).couleur = 0xFFFF;
        return k;
    }
    // Goes from the rule to its instrument slot and on to the sound number. The rule must have a
    // slot: with instrument -1 this would read before the table.
    int32_t Son(int16_t k) { return (*f.partition)->instruments[L(k).instrument].numeroSon; }
};

// A duration of 40320 is a quarter note: the reference staff further down uses 80640 for a half
// note.
EltPortee NoteTete(int8_t hauteur, uint8_t tete = 0)
{
    EltPortee e = Note(hauteur, 40320);
    e.styleTete = tete;
    return e;
}

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison.
std::string Contenu(const std::string &chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller reads it back.
void Ecrit(const std::string &chemin, const std::string &octets)
{
    std::ofstream(chemin, std::ios::binary) << octets;
}

} // namespace

TEST_F(Regles, FirstRuleTakesTheDefaultsAndLaterOnesCopyTheLast)
{
    ASSERT_EQ(AjouteLoi(portee), 0);
    EXPECT_EQ(L(0).tete, 0xFFFF);
    EXPECT_EQ(L(0).hauteur, 0xFFFF);
    EXPECT_EQ(L(0).instrument, (*portee)->indexInstrument);
    EXPECT_EQ(L(0).affichageNom, 1);
    EXPECT_EQ(L(0).drapeau, 1);
    EXPECT_EQ(L(0).alteration, 2);
    EXPECT_EQ(L(0).noteModele.velocite, 255);
    EXPECT_EQ(L(0).noteModele.duree, 80640u);
    strcpy(L(0).nom, "Snare");
    L(0).hauteur = 72;
    L(0).cumulative = 1;
    // The new rule takes pitch 72 and the cumulative flag from rule 0, but not its name, which
    // starts empty.
    ASSERT_EQ(AjouteLoi(portee), 1);
    EXPECT_STREQ(L(1).nom, "");
    EXPECT_EQ(L(1).hauteur, 72);
    EXPECT_EQ(L(1).cumulative, 1);
    RetireLoi(portee, 0);
    EXPECT_EQ(Nb(), 1);
    RetireLoi(portee, 5); // outside the table: reported, nothing changes
    EXPECT_EQ(Nb(), 1);
    // Clearing frees the table as well as setting the count to 0: the handle is null afterwards,
    // and L must not be called until a rule is added.
    EffaceLois(portee);
    EXPECT_EQ(Nb(), 0);
    EXPECT_EQ((*portee)->lignesPercussion, nullptr);
}

// Each case gives the sounds of the first and last of the 36 rules. Kit 1 lies 125 above kit 0 at
// both ends (20036 to 20161, 20082 to 20207), and kit 64 gives the same sounds as kit 0.
TEST_F(Regles, DefaultKitHas36RulesOnKitSounds)
{
    struct Cas {
        int16_t kit;
        int32_t premier, dernier;
    } cas[] = {{0, 20036, 20082}, {1, 20161, 20207}, {64, 20036, 20082}};
    for (const Cas &c : cas) {
        // Needed on each turn: a staff that already has rules keeps them, so the next kit would
        // not be installed.
        EffaceLois(portee);
        CreeKitBatterieDefaut(portee, kSortieMidi, c.kit);
        ASSERT_EQ(Nb(), kTailleKitDefaut) << c.kit;
        EXPECT_EQ(L(0).tete, 0);
        EXPECT_EQ(L(0).hauteur, 65);
        EXPECT_EQ(Son(0), c.premier) << c.kit;
        EXPECT_EQ(L(35).tete, 5);
        EXPECT_EQ(L(35).hauteur, 74);
        EXPECT_EQ(Son(35), c.dernier) << c.kit;
        EXPECT_STRNE(L(0).nom, "");
    }
    const Instrument &grosseCaisse = (*f.partition)->instruments[L(0).instrument];
    EXPECT_EQ(grosseCaisse.batterie, 1);
    EXPECT_EQ(grosseCaisse.cleBatterie, 36);
    EXPECT_EQ(grosseCaisse.canalMidi, 9) << "MIDI channel 10";
    // A staff with rules keeps them; a cancelled kit choice adds none.
    CreeKitBatterieDefaut(portee, kSortieMidi, 2);
    // Still the sound left by the loop's last case, kit 64, so asking for kit 2 changed nothing.
    EXPECT_EQ(Son(0), 20036);
    EffaceLois(portee);
    InstalleKitBatterieDefaut(portee, 0, -1);
    EXPECT_EQ(Nb(), 0);
    InstalleKitBatterieDefaut(portee, 0, 1);
    EXPECT_EQ(Son(0), 20161);
}

// The rules pile up on the staff as the test goes on, but LoiConvientElement is asked about one
// index at a time, so they don't disturb each other before the GetLoiElement checks at the end.
TEST_F(Regles, MatchingTestsEachCondition)
{
    const int16_t tete = Regle(0xFFFF);
    L(tete).tete = 3;
    EltPortee n = NoteTete(60, 3);
    EXPECT_TRUE(LoiConvientElement(portee, &n, nullptr, tete, 0));
    n.styleTete = 4;
    EXPECT_FALSE(LoiConvientElement(portee, &n, nullptr, tete, 0));
    n.styleTete = 255; // unset notehead passes
    EXPECT_TRUE(LoiConvientElement(portee, &n, nullptr, tete, 0));

    const int16_t couleur = Regle(0xFFFF);
    L(couleur).couleur = 3;
    n = NoteTete(60);
    EXPECT_FALSE(LoiConvientElement(portee, &n, nullptr, couleur, 0));
    // octets1[1] is the note's colour, compared with the rule's couleur.
    n.octets1[1] = 3;
    EXPECT_TRUE(LoiConvientElement(portee, &n, nullptr, couleur, 0));

    const int16_t hauteur = Regle(62);
    // A negative pitch makes the element a rest.
    EltPortee silence = NoteTete(-1);
    EXPECT_FALSE(LoiConvientElement(portee, &silence, nullptr, hauteur, 0)) << "a rest fails a pitch rule";
    const int16_t toute = Regle(0xFFFF);
    EXPECT_TRUE(LoiConvientElement(portee, &silence, nullptr, toute, 0)) << "and passes one without";

    const int16_t octaves = Regle(60);
    L(octaves).toutesOctaves = 1;
    // 48, 60 and 72 are whole octaves apart and match a rule on 60; 61 is a semitone off in every
    // octave. The assignment inside the call yields n itself, so its address can be passed.
    for (int8_t h : {48, 60, 72})
        EXPECT_TRUE(LoiConvientElement(portee, &(n = NoteTete(h)), nullptr, octaves, 0)) << (int)h;
    EXPECT_FALSE(LoiConvientElement(portee, &(n = NoteTete(61)), nullptr, octaves, 0));

    const int16_t velocite = Regle(0xFFFF);
    L(velocite).testVelocite = 1;
    // Both bounds belong to the range: with 40 to 90, velocity 90 passes and 100 fails.
    L(velocite).velociteEntree[0] = 40;
    L(velocite).velociteEntree[1] = 90;
    n = NoteTete(60);
    n.velocite = 100;
    EXPECT_FALSE(LoiConvientElement(portee, &n, nullptr, velocite, 0));
    n.velocite = 90;
    EXPECT_TRUE(LoiConvientElement(portee, &n, nullptr, velocite, 0));

    const int16_t marque = Regle(0xFFFF);
    L(marque).testMarque = 1;
    L(marque).genreMarque = 5;
    n = NoteTete(60);
    EXPECT_FALSE(LoiConvientElement(portee, &n, nullptr, marque, 0)) << "no attachments";
    AttributsElement a;
    memset(&a, 0, sizeof a);
    n.attributs = 0;
    MarqueElement m;
    memset(&m, 0, sizeof m);
    m.genre = 5;
    // The list in a gets its own copy of the mark, which LibereMarquesAttributs has to release
    // below.
    AjouteCopieMarque(&a, &m);
    EXPECT_TRUE(LoiConvientElement(portee, &n, &a, marque, 0));
    LibereMarquesAttributs(&a);

    // Rules 0 and 1 ask for notehead 3 and colour 3, which this note lacks, so rule 2, on pitch
    // 62, answers first. The order of the table decides, even when a later and wider rule would
    // catch the note too.
    EXPECT_EQ(GetLoiElement(portee, 0, &(n = NoteTete(62)), nullptr, 0), hauteur) << "the first rule that catches";
    EXPECT_EQ(GetLoiElement(portee, Nb(), &n, nullptr, 0), -1) << "first index past the end";
}

// A whole staff's lookups keep their answers per kind of note: they must
// stay the plain lookup's, for rule sets that read only the note's own
// notehead, pitch, colour and velocity and for those that read the time,
// the key, the accidental or the marks; on notes that differ in every field
// (more kinds than the answers kept, so that kept ones are replaced).
TEST_F(Regles, KeptLookupsAnswerAsThePlainLookup)
{
    // Gives the "relative" variant a pitch to follow: 60 up to time 80640, then 67. The flag on
    // the rule added below makes this staff the reference.
    PorteeHdl reference = NouvellePortee(f.partition, kPorteeStandard);
    AjouteElements(reference, {{60, 80640, 0}, {67, 80640, 0}});
    const int16_t r = AjouteLoi(reference);
    ((Loi *)*(*reference)->lignesPercussion)[r].reference = 1;
    AttributsElement marque;
    InitAttributsElement(portee, &marque);
    AjouteMarqueVide(&marque, 5);
    // Notes drawn with this slot carry a mark of kind 5, the kind the "mark test" variant asks
    // for.
    const int16_t slot = AlloueAttributsElement(portee);
    RemplaceAttributsElement(portee, slot, &marque);
    LibereMarquesAttributs(&marque);

    struct Variante {
        const char *nom;
        void (*change)(Loi &);
    } variantes[] = {
        {"default kit", [](Loi &) {}},
        {"velocity ranges", [](Loi &l) { l.testVelocite = 1, l.velociteEntree[0] = 30, l.velociteEntree[1] = 80; }},
        {"colours and any notehead", [](Loi &l) { l.couleur = 2, l.tete = 0xFFFF; }},
        {"cumulative, any pitch", [](Loi &l) { l.cumulative = 1, l.hauteur = 0xFFFF; }},
        {"mark test", [](Loi &l) { l.testMarque = 1, l.genreMarque = 5; }},
        {"any octave", [](Loi &l) { l.toutesOctaves = 1; }},
        {"key relative", [](Loi &l) { l.relatifTonalite = 1; }},
        {"accidental test", [](Loi &l) { l.testAlteration = 1, l.alteration = 1; }},
        {"relative", [](Loi &l) { l.relatif = 1, l.hauteur = 67; }},
    };
    // The fixed seed makes a failure repeatable. The generator runs on from one variant to the
    // next, so each rule set meets different notes. R(n) gives 0 to n - 1.
    std::mt19937 hasard(139);
    auto R = [&](int n) { return (int)(hasard() % (unsigned)n); };
    for (const Variante &v : variantes) {
        EffaceLois(portee);
        CreeKitBatterieDefaut(portee, kSortieMidi, 0);
        ASSERT_EQ(Nb(), kTailleKitDefaut);
        // Changes rules 0, 3, 6 and so on up to 33, twelve of the 36, so that changed and plain
        // rules compete for the same notes.
        for (int16_t k = 0; k < Nb(); k += 3)
            v.change(L(k));
        // A new memo for each rule set, made once the rules are final: answers kept from other
        // rules would be wrong for these.
        MemoLois memo;
        InitMemoLois(&memo, portee);
        for (int j = 0; j < 3000; j++) {
            // About one element in eight is a rest, with pitch -1 or -2; the others run from 55 to
            // 84.
            EltPortee n = Note((int8_t)(R(8) == 0 ? -1 - R(2) : 55 + R(30)), 40320);
            n.styleTete = (uint8_t)(R(6) == 0 ? 255 : R(16));
            n.octets1[1] = (uint8_t)R(4);
            n.velocite = (uint8_t)R(128);
            n.orthographe = (uint8_t)R(6);
            n.attributs = R(3) == 0 ? (uint16_t)slot : (uint16_t)kPasDAttribut;
            // With 36 rules, the drawn starting index runs from -1 to 36, so it also covers one
            // before the table and one past its end.
            const int16_t premiere = (int16_t)(R(5) == 0 ? R(Nb() + 2) - 1 : 0);
            // -1 stands for no time. The other values cover both half notes of the reference
            // staff, which end at 161280.
            const int32_t t = R(4) == 0 ? -1 : R(161280);
            EXPECT_EQ(GetLoiElementMemo(&memo, premiere, &n, t), GetLoiElement(portee, premiere, &n, nullptr, t))
                << v.nom << ": note " << j;
        }
    }
    // TearDown clears only the fixture's own staff, so rules put on a second staff are removed
    // here.
    EffaceLois(reference);
}

// The rules list marks each rule some note of the staff reaches, as each
// rule asked about alone (LoiUtilisee) answers: with rules that read only
// the note's own fields (a staff of a few kinds of strokes repeated, and
// one of more kinds than the kinds kept), and with rules that read more.
TEST_F(Regles, MarkedRulesAreThoseTheNotesReach)
{
    struct Variante {
        const char *nom;
        void (*change)(Loi &);
        int sortes; // kinds of notes
    } variantes[] = {
        {"default kit, few kinds", [](Loi &) {}, 12},
        {"default kit, many kinds", [](Loi &) {}, 100000},
        {"velocity ranges", [](Loi &l) { l.testVelocite = 1, l.velociteEntree[0] = 30, l.velociteEntree[1] = 80; }, 40},
        {"cumulative, any pitch", [](Loi &l) { l.cumulative = 1, l.hauteur = 0xFFFF; }, 40},
        {"any octave", [](Loi &l) { l.toutesOctaves = 1; }, 40},
        {"mark test", [](Loi &l) { l.testMarque = 1, l.genreMarque = 5; }, 40},
    };
    for (const Variante &v : variantes) {
        EffaceLois(portee);
        CreeKitBatterieDefaut(portee, kSortieMidi, 0);
        for (int16_t k = 0; k < Nb(); k += 3)
            v.change(L(k));
        // Seeded again for each variant, so the notes of one do not depend on how many numbers the
        // others drew.
        std::mt19937 hasard(77);
        auto R = [&](int n) { return (int)(hasard() % (unsigned)n); };
        std::vector<EltPortee> sortes;
        // At most 2000 kinds are made, so 100000 simply means as many as the test allows.
        for (int j = 0; j < std::min(v.sortes, 2000); j++) {
            EltPortee n = Note((int8_t)(R(10) == 0 ? -1 : 35 + R(50)), 10080);
            n.styleTete = (uint8_t)(R(6) == 0 ? 255 : R(16));
            n.octets1[1] = (uint8_t)R(4);
            n.velocite = (uint8_t)R(128);
            // Half the kinds are strokes of the kit's first half of lines.
            if (R(2) == 0) {
                // Takes the stroke from the first 18 of the 36 rules, so that some rules are
                // surely reached. Fields the rule leaves open keep their random value: 0xFFFF fits
                // neither the signed byte of the pitch nor the byte of the notehead.
                const Loi &l = L((int16_t)R(Nb() / 2));
                if (l.hauteur < 128)
                    n.hauteur = (int8_t)l.hauteur;
                if (l.tete != 0xFFFF)
                    n.styleTete = (uint8_t)l.tete;
                if (l.couleur != 0xFFFF)
                    n.octets1[1] = (uint8_t)l.couleur;
            }
            sortes.push_back(n);
        }
        // Builds the staff's elements directly, 3000 drawn with repeats from the kinds above. The
        // staff owns the block once it is assigned, so the test does not dispose of it.
        Handle h = NewHandleMem((Size)(3000 * sizeof(EltPortee)), TELO_FOURCC('t', 'e', 's', 't'));
        ASSERT_TRUE(h);
        for (int j = 0; j < 3000; j++)
            ((EltPortee *)*h)[j] = sortes[(size_t)R((int)sortes.size())];
        // The old block is released before its handle is overwritten. Handle and count then change
        // together, or a walk over the elements would use the wrong length.
        DisposeHandleMem((*portee)->elements);
        (*portee)->elements = h;
        (*portee)->nbElements = 3000;
        // The elements were replaced behind the staff's back, so the times worked out for the old
        // ones are dropped from element 0 on.
        InvalideTempsElements(portee, 0);
        std::vector<uint8_t> utilisees((size_t)Nb());
        MarqueLoisUtilisees(portee, utilisees.data());
        int marquees = 0;
        for (int16_t k = 0; k < Nb(); k++) {
            EXPECT_EQ(utilisees[(size_t)k] != 0, LoiUtilisee(portee, k) != 0) << v.nom << ": rule " << k;
            marquees += utilisees[(size_t)k];
        }
        // Some rules must be reached and some not; otherwise a function that marked none or all of
        // them could pass the comparison above.
        EXPECT_GT(marquees, 2) << v.nom;
        EXPECT_LT(marquees, Nb()) << v.nom;
    }
}

// The rule's pitch is written as if the tonic were C. In D major it moves up two semitones, so a
// rule on 64 catches 66 and no longer catches 64.
TEST_F(Regles, KeyRelativeRuleMovesWithTheTonic)
{
    Tonalite re;
    InitTonalite(2, 1, &re); // D major
    SetTonalitePartition(f.partition, &re, 0);
    const int16_t k = Regle(64);
    L(k).relatifTonalite = 1;
    EltPortee n = NoteTete(66);
    EXPECT_TRUE(LoiConvientElement(portee, &n, nullptr, k, 0));
    n = NoteTete(64);
    EXPECT_FALSE(LoiConvientElement(portee, &n, nullptr, k, 0));
}

TEST_F(Regles, RelativeRulesFollowTheReferenceNote)
{
    // Reference staff: C4 for the first half note, then G4.
    PorteeHdl reference = NouvellePortee(f.partition, kPorteeStandard);
    AjouteElements(reference, {{60, 80640, 0}, {67, 80640, 0}});
    const int16_t r = AjouteLoi(reference);
    ((Loi *)*(*reference)->lignesPercussion)[r].reference = 1;

    // A relative rule gives its interval as a pitch counted from 60: 67 means seven semitones
    // above the reference. With reference 60 it catches 67 and, an octave up, 79; with reference
    // 67 it would need a D, so 79 fails.
    const int16_t quinte = Regle(67), quarte = Regle(55), toute = Regle(0xFFFF);
    for (int16_t k : {quinte, quarte, toute})
        L(k).relatif = 1;
    EltPortee n = NoteTete(67);
    EXPECT_EQ(GetHauteurReference(f.partition, 0), 60);
    EXPECT_EQ(GetHauteurReference(f.partition, 90000), 67);
    EXPECT_TRUE(LoiConvientElement(portee, &n, nullptr, quinte, 0)) << "a fifth above C";
    EXPECT_TRUE(LoiConvientElement(portee, &(n = NoteTete(79)), nullptr, quinte, 0)) << "in any octave";
    EXPECT_FALSE(LoiConvientElement(portee, &n, nullptr, quinte, 90000)) << "G is the reference there";
    EXPECT_FALSE(LoiConvientElement(portee, &(n = NoteTete(67)), nullptr, quinte, -1)) << "no time";
    // Neither a relative rule below 60 (here 55) nor one open to any pitch catches a note in these
    // three octaves.
    for (int8_t h = 48; h < 84; h++) {
        n = NoteTete(h);
        EXPECT_FALSE(LoiConvientElement(portee, &n, nullptr, quarte, 0)) << (int)h;
        EXPECT_FALSE(LoiConvientElement(portee, &n, nullptr, toute, 0)) << (int)h;
    }
    EffaceLois(reference);
}

// A rule that is both reference and relative (as a file may hold) must not
// send the reference search after itself.
TEST_F(Regles, ReferenceAndRelativeTogetherEndTheSearch)
{
    // The last note carries the chord flag too, so a walk that followed the flag alone would run
    // past the three elements.
    AjouteElements(portee, {{60, 40320, kDrapeauAccord}, {64, 40320, kDrapeauAccord}, {67, 40320, kDrapeauAccord}});
    const int16_t k = Regle(67);
    L(k).reference = 1;
    L(k).relatif = 1;
    EltPortee n = NoteTete(67);
    // The only reference rule is itself relative, so there is no pitch to measure from: the lookup
    // finds no rule instead of calling itself again.
    EXPECT_EQ(GetLoiElement(portee, 0, &n, nullptr, 0), -1);
    EXPECT_EQ(GetHauteurReference(f.partition, 0), -1) << "the chord walk stops at the last element";

    // Read back from a score's rule record, relative is dropped.
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_TRUE(OpenHandleFileWrite(h));
    // The call returns the version set before, which is put back after writing; the reading below
    // does the same. The version is global, so a changed one would affect later readers and
    // writers.
    const uint16_t v = SetVersionEcriture(kVersionFormatCourante);
    WriteLoi(&L(k));
    SetVersionEcriture(v);
    CloseHandleFileWrite();
    // Empties the table, so that the rule checked at the end can only come from the record.
    EffaceLois(portee);
    ASSERT_TRUE(OpenHandleFileRead(h));
    const uint16_t vl = SetVersionLecture(kVersionFormatCourante);
    EXPECT_EQ(ReadLoiPortee(portee), 1);
    SetVersionLecture(vl);
    CloseHandleFileRead();
    DisposeHandleMem(h);
    ASSERT_EQ(Nb(), 1);
    EXPECT_EQ(L(0).reference, 1);
    EXPECT_EQ(L(0).relatif, 0);
}

TEST_F(Regles, StaffKindsDecideWhetherRulesAreUsed)
{
    // A standard staff uses rules only once it has one.
    EXPECT_FALSE(PorteeUtiliseLois(portee));
    Regle(60);
    EXPECT_TRUE(PorteeUtiliseLois(portee));
    EXPECT_TRUE(PartitionUtiliseLois(f.partition));
    (*portee)->type = kPorteeBatterie;
    EXPECT_FALSE(PorteeUtiliseLois(portee)) << "kind 2 never";
    // Cleared first, so that the yes for the rhythm staff comes from its kind and not from a rule
    // left in the table.
    EffaceLois(portee);
    (*portee)->type = kPorteeRythme;
    EXPECT_TRUE(PorteeUtiliseLois(portee)) << "kind 8 always";
    (*portee)->type = kPorteeStandard;
}

TEST_F(Regles, InstrumentOfANote)
{
    const int16_t violon = CreeInstrument(f.partition, 4100, "Violin", kSortieMidi);
    const int16_t k = Regle(62);
    L(k).instrument = violon;
    EltPortee re = NoteTete(62), mi = NoteTete(64);
    EXPECT_EQ(GetInstrumentElement(portee, &re, nullptr, 0), violon);
    // 62 is caught by the rule and plays its sound 4100; 64 is caught by none and stays on the
    // staff's instrument.
    EXPECT_EQ(GetSonElement(portee, &re, nullptr, 0), 4100);
    EXPECT_FALSE(ElementJoueInstrumentPortee(portee, &re, 0));
    EXPECT_EQ(GetInstrumentElement(portee, &mi, nullptr, 0), (*portee)->indexInstrument);
    EXPECT_TRUE(ElementJoueInstrumentPortee(portee, &mi, 0));
    // This flag overrides the rule's slot: the note is still caught, but plays sound 0 of the
    // staff in place of 4100.
    L(k).instrumentPortee = 1;
    EXPECT_TRUE(ElementJoueInstrumentPortee(portee, &re, 0));
    EXPECT_EQ(GetSonElement(portee, &re, nullptr, 0), 0);
    L(k).instrumentPortee = 0;
    // Without a slot the two answers differ: the instrument is -1, while the sound falls back to
    // the staff's. A caller must test the instrument before using it as an index.
    L(k).instrument = -1;
    EXPECT_EQ(GetInstrumentElement(portee, &re, nullptr, 0), -1);
    EXPECT_EQ(GetSonElement(portee, &re, nullptr, 0), 0) << "the staff's own sound";
}

TEST_F(Regles, VelocityMapsFromTheInputToTheOutputRange)
{
    const int16_t k = Regle(0xFFFF);
    L(k).testVelocite = 1;
    L(k).velociteSortie[0] = 40;
    L(k).velociteSortie[1] = 90;
    // joue is copied before n gets velocity 64, so its result can only come from the mapping. The
    // division drops the remainder: 3200 / 127 gives 25, and 40 + 25 is 65.
    EltPortee n = NoteTete(60), joue = n;
    n.velocite = 64;
    AppliqueLoiNote(&L(k), nullptr, &n, &joue);
    EXPECT_EQ(joue.velocite, 65); // 40 + 64 x 50 / 127
}

TEST_F(Regles, ApplyingARuleMakesTheNoteFitIt)
{
    const int16_t k = Regle(74);
    L(k).tete = 5;
    L(k).couleur = 2;
    L(k).testVelocite = 1;
    L(k).velociteEntree[0] = 40;
    L(k).velociteEntree[1] = 90;
    EltPortee n = NoteTete(60);
    n.velocite = 100;
    AppliqueLoiElement(portee, &n, nullptr, k, 0);
    EXPECT_EQ(n.hauteur, 74);
    EXPECT_EQ(n.styleTete, 5);
    EXPECT_EQ(GetCouleurNoteLoi(&n), 2);
    // A velocity outside the range goes to its lower bound, even when the upper one is nearer: 100
    // becomes 40, not 90.
    EXPECT_EQ(n.velocite, 40);
    EXPECT_TRUE(LoiConvientElement(portee, &n, nullptr, k, 0));

    const int16_t sans = Regle(0xFFFF);
    L(sans).instrument = -1;
    n = NoteTete(0);
    AppliqueLoiElement(portee, &n, nullptr, sans, 0);
    // The rule names no pitch, yet a note at pitch 0 comes out at 60.
    EXPECT_EQ(n.hauteur, 60);

    // Out of every rule: a combination that none catches.
    n = NoteTete(74, 5);
    n.octets1[1] = 2;
    // Starting again from an empty table gives the next rule the defaults, without the velocity
    // test of the rules above. Index -1 then asks for the note to be taken out of reach of every
    // rule.
    EffaceLois(portee);
    Regle(74);
    L(0).tete = 5;
    AppliqueLoiElement(portee, &n, nullptr, -1, 0);
    EXPECT_EQ(GetLoiElement(portee, 0, &n, nullptr, 0), -1);
    EXPECT_EQ(n.hauteur, 74) << "its own pitch kept when the notehead suffices";
}

TEST_F(Regles, AddingARuleForASoundFindsAFreeCombination)
{
    // A sound among the kit's numbers gets the plain notehead 0 and a pitch of its own, 60. The
    // sounds from 4000 on, in the loop below, get another notehead and stay open to any pitch.
    const int16_t perc = AjouteLoiSon(portee, 20038, 0);
    ASSERT_EQ(perc, 0);
    EXPECT_EQ(L(0).tete, 0);
    EXPECT_EQ(L(0).hauteur, 60);
    EXPECT_EQ(L(0).couleur, 0xFFFF);
    EXPECT_EQ(Son(0), 20038);
    for (int i = 0; i < 20; i++) { // fewer than the noteheads of one colour
        const int16_t k = AjouteLoiSon(portee, 4000 + i, 0);
        // Stops the test on -1, which L would use as an index.
        ASSERT_GE(k, 0) << i;
        EXPECT_NE(L(k).tete, 0);
        EXPECT_NE(L(k).tete, 7);
        EXPECT_EQ(L(k).hauteur, 0xFFFF);
        EXPECT_EQ(Son(k), 4000 + i);
        EltPortee n = NoteTete(62);
        // Changing the sound rewrites the note so that the rule for that sound catches it; the
        // lookup on the next line confirms it with all the earlier rules in place.
        EXPECT_TRUE(ChangeSonElement(portee, &n, nullptr, 0, 4000 + i));
        EXPECT_EQ(GetSonElement(portee, &n, nullptr, 0), 4000 + i);
    }
    EltPortee n = NoteTete(62);
    EXPECT_FALSE(ChangeSonElement(portee, &n, nullptr, 0, 9999)) << "no rule plays it";
}

// Before the note colours are tried, the rules of any colour take colour 0;
// when no combination is left they get their "any colour" back.
TEST_F(Regles, AFailedSearchRestoresAnyColour)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
    const int16_t k = Regle(0xFFFF); // catches every candidate
    L(k).tete = 0xFFFF;
    const int16_t nouvelle = AjouteLoiSon(portee, 4000, 0);
    ASSERT_EQ(nouvelle, 1) << "found among the note colours";
    // After a successful search the wide rule stays on colour 0. Back on any colour, it would come
    // first and catch the notes meant for the new rule.
    EXPECT_EQ(L(k).couleur, 0);
    EXPECT_NE(L(nouvelle).couleur, 0xFFFF);
    EXPECT_NE(L(nouvelle).couleur, 0);
    // Puts the staff back as it was, with one rule open to everything, before the search that must
    // fail.
    RetireLoi(portee, nouvelle);
    L(k).couleur = 0xFFFF;

    const int16_t t = Regle(0xFFFF);
    L(t).cumulative = 1;
    EXPECT_EQ(AjouteLoiSon(portee, 4000, 0), -1);
    // Only the two rules made by the test remain: a failed search leaves no unfinished rule
    // behind.
    EXPECT_EQ(Nb(), 2);
    EXPECT_EQ(L(k).couleur, 0xFFFF);
    EXPECT_EQ(L(t).couleur, 0xFFFF);
}

TEST_F(Regles, UnusedRulesAreDeleted)
{
    Regle(60);
    Regle(62);
    Regle(64);
    RetireLoisInutilisees(portee);
    EXPECT_EQ(Nb(), 0) << "a staff without elements reaches no rule";
    Regle(60);
    Regle(62);
    AjouteElements(portee, {{62, 40320, 0}});
    // Asked before the deletion, which shifts the indexes: the rule on 62 is number 1 here and
    // number 0 afterwards.
    EXPECT_TRUE(LoiUtilisee(portee, 1));
    EXPECT_FALSE(LoiUtilisee(portee, 0));
    RetireLoisInutilisees(portee);
    ASSERT_EQ(Nb(), 1);
    EXPECT_EQ(L(0).hauteur, 62);
}

namespace {

// The selector calls a plain function without any data of the test, so the proposed name and the
// folder to answer pass through these two globals.
std::string gNomPropose;
std::string gDossierReponse;

// Stands in for the file selector: notes the proposed name, answers the prepared folder and
// accepts. The name is left as proposed, so the file is written under it.
Boolean SelecteurSauve(SelectorRequest *r, SelectorFileFilterProc)
{
    gNomPropose = r->fileName;
    snprintf(r->folderPath, sizeof r->folderPath, "%s", gDossierReponse.c_str());
    r->result = 1;
    return 1;
}

} // namespace

// Each slash in the staff's name becomes a hyphen and ".lex" is added, so "../Kit/Drums" stays one
// file name in the chosen folder.
TEST_F(Regles, TheStaffNameProposesAFileNameNeverAFolder)
{
    CreeKitBatterieDefaut(portee, kSortieMidi, 0);
    snprintf((*portee)->nom, sizeof (*portee)->nom, "%s", "../Kit/Drums");
    gDossierReponse = TestPath("");
    SelectorSetCore(SelecteurSauve);
    SauveFichierLois(portee);
    SelectorSetCore(nullptr);
    EXPECT_EQ(gNomPropose, "..-Kit-Drums.lex");
    EXPECT_EQ(Contenu(gDossierReponse + "..-Kit-Drums.lex").substr(0, 4), "Lex2");
}

TEST_F(Regles, RulesFileRoundTripsAndStartsWithItsHeader)
{
    CreeKitBatterieDefaut(portee, kSortieMidi, 0);
    const std::string chemin = TestPath("kit.lex");
    // The answer has no extension; the file is found as kit.lex, so saving adds it.
    SetReponseOuvrirFichier(TestPath("kit").c_str());
    SauveFichierLois(portee);
    const std::string octets = Contenu(chemin);
    // "Lex2", version 0x9960, 36 rules.
    ASSERT_GE(octets.size(), 8u);
    // The length is given because the bytes include a zero, where a plain literal would end. The
    // count is stored high byte first: 00 24 is 36.
    EXPECT_EQ(octets.substr(0, 8), std::string("\x4C\x65\x78\x32\x99\x60\x00\x24", 8));

    PorteeQuatreQuatre ailleurs;
    PorteeHdl autre = ailleurs.portee;
    // Created before loading, so that the rule with sound 20038 finds a slot to reuse. Slot
    // numbers can differ between the two scores, which is why the loop compares sounds.
    const int16_t existant = CreeInstrument(ailleurs.partition, 20038, "Snare", kSortieMidi);
    SetReponseOuvrirFichier(chemin.c_str());
    ChargeFichierLois(autre);
    ASSERT_EQ((*autre)->nbLignesPercussion, kTailleKitDefaut);
    for (int16_t k = 0; k < kTailleKitDefaut; k++) {
        const Loi &a = L(k), &b = ((Loi *)*(*autre)->lignesPercussion)[k];
        EXPECT_STREQ(a.nom, b.nom);
        EXPECT_EQ(a.tete, b.tete);
        EXPECT_EQ(a.hauteur, b.hauteur);
        EXPECT_EQ(a.drapeau, b.drapeau);
        EXPECT_EQ(a.alteration, b.alteration);
        EXPECT_EQ(Son(k), (*ailleurs.partition)->instruments[b.instrument].numeroSon) << k;
        EXPECT_EQ(b.porteeJeu, nullptr);
    }
    EXPECT_EQ(((Loi *)*(*autre)->lignesPercussion)[2].instrument, existant) << "a slot of the same sound is reused";
    EffaceLois(autre);
}

TEST_F(Regles, FirstFormFileReadsOnlyTheFieldsItHolds)
{
    // "Lex1", one rule read as version 0x0740: name "Kick", notehead 0,
    // name display 1, pitch 65, any colour, slot 0, the model element and
    // attachments of that version, then sound 20004.
    FluxOctets f;
    f.u8('L').u8('e').u8('x').u8('1').u16(1);
    f.str("Kick").u16(0).u16(1).u16(65).u16(0xFFFF).u16(0);
    Octets o = f.o;
    // The order matters: model element, attachments, then the sound number, which closes the
    // record.
    AjouteSuite(&o, ElementAncien(0x0740, 60, 0));
    AjouteSuite(&o, AttributsAncien(0x0740));
    AjouteU32(&o, 20004);
    const std::string chemin = TestPath("ancien.lex");
    Ecrit(chemin, std::string(o.begin(), o.end()));
    // This rule must be gone after loading, since a file replaces the table and does not add to
    // it.
    Regle(60);
    ASSERT_TRUE(LitFichierLois(portee, chemin.c_str()));
    ASSERT_EQ(Nb(), 1);
    EXPECT_STREQ(L(0).nom, "Kick");
    EXPECT_EQ(L(0).tete, 0);
    EXPECT_EQ(L(0).hauteur, 65);
    // Fields this form does not hold read as 0, not as the values a newly added rule gets, such as
    // 2 for the accidental and 1 for drapeau.
    EXPECT_EQ(L(0).alteration, 0) << "not the default 2";
    EXPECT_EQ(L(0).drapeau, 0);
    EXPECT_EQ(L(0).cumulative, 0);
    EXPECT_EQ(L(0).velociteEntree[1], 0);
    EXPECT_EQ(Son(0), 20004);
}

// In "court" the header announces five rules but the data ends after the first name; in "negatif"
// the count FF FF is -1 as a signed number. The two rules already there must survive each failure.
TEST_F(Regles, BadRulesFilesLeaveTheRulesAlone)
{
    Regle(60);
    Regle(62);
    struct Cas {
        const char *nom;
        std::string octets;
        const char *message;
    } cas[] = {
        {"magie", std::string("Lex3\x99\x60\x00\x01", 8), "This is not a valid rules file"},
        {"court", std::string("Lex2\x99\x60\x00\x05\x04Kick", 13), "damaged"},
        {"negatif", std::string("Lex2\x99\x60\xFF\xFF", 8), "damaged"},
        {"vide", std::string("Le", 2), "This is not a valid rules file"},
    };
    for (const Cas &c : cas) {
        const std::string chemin = TestPath(std::string(c.nom) + ".lex");
        Ecrit(chemin, c.octets);
        // Clears the last report, so that the message checked below belongs to this file.
        RemetAZeroRapportsErreurs();
        EXPECT_FALSE(LitFichierLois(portee, chemin.c_str())) << c.nom;
        EXPECT_NE(strstr(GetDernierRapportErreur(), c.message), nullptr) << c.nom << ": " << GetDernierRapportErreur();
        ASSERT_EQ(Nb(), 2) << c.nom;
        EXPECT_EQ(L(1).hauteur, 62);
    }
}

TEST_F(Regles, EditedRulesTakeTheirNotesAlongAfterYes)
{
    AjouteElements(portee, {{72, 40320, 0}, {60, 40320, 0}, {72, 40320, 0}});
    const int16_t caisse = Regle(72);
    strcpy(L(caisse).nom, "Snare");
    Regle(60);
    for (bool oui : {false, true}) {
        const int16_t nb = Nb();
        // The copy is taken before the edit: the old rules tell which notes each one caught, the
        // new ones what those notes must become. The count is kept beside it because the copy does
        // not carry its own length.
        Handle anciennes = DupliqueLois(portee);
        L(caisse).hauteur = 74; // the rule moves up a step
        SetReponseQuestions(oui);
        const int32_t questions = GetNbQuestions();
        ActualiseNotesLois(portee, anciennes, nb);
        DisposeCopieLois(anciennes, nb);
        // One question for the whole staff, although two notes are concerned.
        EXPECT_EQ(GetNbQuestions(), questions + 1);
        const EltPortee *e = (const EltPortee *)*(*portee)->elements;
        EXPECT_EQ(e[0].hauteur, oui ? 74 : 72) << oui;
        EXPECT_EQ(e[1].hauteur, 60);
        EXPECT_EQ(e[2].hauteur, oui ? 74 : 72) << oui;
        // Puts the rule back on 72, so that the second round, answered yes, starts from the same
        // state as the first.
        L(caisse).hauteur = 72;
    }
}

TEST_F(Regles, RulesPopupAnswersTheRuleChosen)
{
    // Item 1 reads an application string of the English kit.
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr";
    ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
    Regle(60);
    Regle(62);
    EltPortee n = NoteTete(62);
    // The answer is the item number less one: item 0, nothing chosen, gives -1. Item 3 gives 2,
    // one past rules 0 and 1, so the result is not always an index into the table.
    for (int16_t choix : {0, 1, 3}) {
        RepondPopups(choix);
        EXPECT_EQ(PopupLoisElement(portee, &n, 0), choix - 1) << "item " << choix;
    }
    // The prepared choice is global, so it is set back to nothing chosen.
    RepondPopups(0);
}

}  // namespace bre_lois_test
