// Guitar chords: the chord file bytes (golden bytes, round trip, a record
// with too many fingers, a bad end mark, names under the other note
// naming), the lookups by name and by intervals with moved shapes, and the
// fingering search, its scores and the matching of played strings.
#include "BreAccordsGuitare.h"

#include "BreDossiers.h"
#include "BreManches.h"
#include "BreNomsNotes.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "Portees.h"
#include "Preferences.h"
#include "SGSTRYTHManches.h"
#include "TablatureTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <cstring>
#include <string>
#include <vector>

namespace bre_accords_guitare_test {

namespace {

using Octets = std::vector<unsigned char>;

// The tone fields count semitones from a reference interval: a Tierce of 0 is a major third and -1
// a minor one. Octave 4 puts the root C at pitch 48.
DefAccord Def(const char *nom, int8_t majeure, uint8_t alteration, int16_t tierce, int16_t septieme)
{
    DefAccord d;
    // Clearing the record first gives a defined value to the fields not set below, which matters
    // because a test compares whole records with memcmp.
    memset(&d, 0, sizeof d);
    snprintf(d.nom, sizeof d.nom, "%s", nom);
    d.Majeure = majeure;
    d.Alteration = alteration;
    d.Tierce = tierce;
    d.Septieme = septieme;
    d.Cinquieme = 0;
    d.Neuvieme = kToneAbsent;
    d.Octave = 4;
    return d;
}

// C major, X32010 on neck 0.
AccordGuitare DoMajeur(void)
{
    // Marks and fingers number the strings from the lowest, so mark 0 mutes the low E. A finger's
    // fret is an offset from the position: fret 2 at position 1 on string 1 is the A string at
    // fret 3.
    AccordGuitare a;
    memset(&a, 0, sizeof a);
    a.def = Def("C", 0, 2, 0, kToneAbsent);
    memcpy(a.stringMarks, "X  0 0", 6);
    a.position = 1;
    AjouteDoigt(&a, 2, 1, 1);
    AjouteDoigt(&a, 1, 2, 2);
    AjouteDoigt(&a, 0, 4, 4);
    // The id is computed from the record, so it comes last. A test that alters the record
    // afterwards has to compute it again if it relies on it.
    a.id = CalculeIdAccordGuitare(&a);
    return a;
}

// An empty vector gives a null handle. Otherwise the caller owns the result and must dispose of it
// or hand it to a staff.
Handle Liste(const std::vector<AccordGuitare> &accords)
{
    Handle h = nullptr;
    for (const AccordGuitare &a : accords)
        *GetAccordGuitare(h, AjouteAccordGuitare(&h)) = a;
    return h;
}

// No separator is added, so this relies on the settings folder's path ending with one.
std::string CheminReglages(const char *nom) { return std::string(GetDossierReglages()) + nom; }

// A file that cannot be opened reads as an empty vector, which then fails the comparison with the
// expected bytes.
Octets LitOctetsFichier(const std::string &chemin)
{
    Octets o;
    FILE *f = fopen(chemin.c_str(), "rb");
    if (!f)
        return o;
    // The character is kept in an int so that a 0xFF byte is not mistaken for EOF.
    for (int c; (c = fgetc(f)) != EOF;)
        o.push_back((unsigned char)c);
    fclose(f);
    return o;
}

void EcritOctetsFichier(const std::string &chemin, const Octets &o)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    fwrite(o.data(), 1, o.size(), f);
    fclose(f);
}

void AjouteGuitare(void)
{
    MancheGuitare m;
    memset(&m, 0, sizeof m);
    snprintf(m.name, sizeof m.name, "Guitar");
    // A neck lists its strings from the highest, 64, to the lowest, 40, the reverse of the order
    // in a chord's marks and fingers. The A string is therefore 4 on the neck and 1 in a chord.
    const int16_t h[6] = {64, 59, 55, 50, 45, 40};
    // stringCount serves as the write index and starts at 0 only because of the memset above.
    for (int16_t p : h)
        m.strings[m.stringCount++] = {p, 20, 0};
    AjouteManche(&m);
}

class AccordsGuitare : public AvecKitAnglais {
protected:
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        Prefs.NoteAmericaine = 1;
        // The note names follow the preference as it stands at this call, so the preference is set
        // first. A test that changes it must call this again.
        InitNomsNotes();
        AjouteGuitare();
    }
    // Necks and dictionary outlive a test object. Without this release the dictionary test would
    // not find the dictionary unloaded at its start.
    void TearDown() override
    {
        LibereManches();
        LibereDictionnaireAccords();
    }
};

// The record of C major as the file holds it, after the neck block.
const Octets kRecordDo = {0x00, 0x02, 0x00, 0x02, 0x00, 0x02, 0x00, 0x04, 0x01, 0x43, 0x58, 0x20, 0x20, 0x30,
                          0x20, 0x30, 0x01, 0x00, 0x00, 0x03, 0x02, 0x01, 0x01, 0x01, 0x02, 0x02, 0x00, 0x04, 0x04};
const Octets kNeck0 = {0, 0, 0, 0, 0};

// Builds the bytes of a chord file: a six-byte header, then for each record its neck block and its
// body, then the end mark. The count goes into one byte, so this works for fewer than 256 records.
// With C major alone the file is 6 + 5 + 29 + 2 = 42 bytes. A test passes another end mark to get
// a file the reader must refuse.
Octets Bloc(std::vector<Octets> records, Octets fin = {0x01, 0x00})
{
    Octets o = {0x02, 0x00, 0x00, (unsigned char)records.size(), 0x00, 0x01};
    for (const Octets &r : records) {
        o.insert(o.end(), kNeck0.begin(), kNeck0.end());
        o.insert(o.end(), r.begin(), r.end());
    }
    o.insert(o.end(), fin.begin(), fin.end());
    return o;
}

} // namespace

TEST_F(AccordsGuitare, AChordFileHasItsGoldenBytesAndReadsBackEqual)
{
    const AccordGuitare a = DoMajeur();
    // The id is pinned as a number because it does not appear in the file's bytes: the reader has
    // to rebuild it for the memcmp below to hold.
    EXPECT_EQ(a.id, 0x4703257Fu);
    Handle liste = Liste({a});
    ASSERT_EQ(EcritFichierAccords("do.chd", liste), 1);
    EXPECT_EQ(LitOctetsFichier(CheminReglages("do.chd")), Bloc({kRecordDo}));
    Handle relue = LitFichierAccordsReglages("do.chd");
    ASSERT_EQ(GetNbAccordsGuitare(relue), 1);
    EXPECT_EQ(memcmp(GetAccordGuitare(relue, 0), &a, sizeof a), 0);
    DisposeHandleMem(liste);
    DisposeHandleMem(relue);
}

TEST_F(AccordsGuitare, ChordFilesKeepFiveFingersAndRefuseABadEndMark)
{
    Octets sept = kRecordDo;
    // Byte 19 is the finger count. It goes from 3 to 7 to agree with the four three-byte fingers
    // appended next.
    sept[19] = 7;
    for (int k = 0; k < 4; k++)
        sept.insert(sept.end(), {0x03, 0x00, 0x00});
    EcritOctetsFichier(CheminReglages("sept.chd"), Bloc({sept, kRecordDo}));
    Handle liste = LitFichierAccordsReglages("sept.chd");
    ASSERT_EQ(GetNbAccordsGuitare(liste), 2);
    EXPECT_EQ(GetAccordGuitare(liste, 0)->fingerCount, 5);
    // Fingers 0 to 2 are those of C major, so index 4 is the second appended one. The fingers
    // beyond the fifth are dropped but must still be consumed, or the record that follows would be
    // read from the wrong byte.
    EXPECT_EQ(GetAccordGuitare(liste, 0)->fingers[4].fret, 3);
    EXPECT_EQ(GetAccordGuitare(liste, 1)->id, 0x4703257Fu);
    DisposeHandleMem(liste);

    EcritOctetsFichier(CheminReglages("fin.chd"), Bloc({kRecordDo}, {0x02, 0x00}));
    // A wrong end mark discards the whole list, even though its record is good, and gives the same
    // null as a file that does not exist.
    EXPECT_EQ(LitFichierAccordsReglages("fin.chd"), nullptr);
    EXPECT_EQ(LitFichierAccordsReglages("absent.chd"), nullptr);
}

TEST_F(AccordsGuitare, NamesWrittenWithLettersReadAsSyllablesWithinTheirField)
{
    AccordGuitare g7 = DoMajeur();
    snprintf(g7.def.nom, sizeof g7.def.nom, "G7");
    AccordGuitare long_ = DoMajeur();
    // This name has 31 characters, the most the field holds with its terminator. Reading "G" as
    // "Sol" makes it 33, so the last two, "5x", are cut. "N.C." does not begin with a note letter
    // and stays as it is.
    snprintf(long_.def.nom, sizeof long_.def.nom, "G7sus4add9add11add13omit3omit5x");
    AccordGuitare autre = DoMajeur();
    snprintf(autre.def.nom, sizeof autre.def.nom, "N.C.");
    Handle liste = Liste({g7, long_, autre});
    ASSERT_EQ(EcritFichierAccords("noms.chd", liste), 1);
    DisposeHandleMem(liste);
    Prefs.NoteAmericaine = 0;
    InitNomsNotes();
    liste = LitFichierAccordsReglages("noms.chd");
    ASSERT_EQ(GetNbAccordsGuitare(liste), 3);
    EXPECT_STREQ(GetAccordGuitare(liste, 0)->def.nom, "Sol7");
    EXPECT_EQ(std::string(GetAccordGuitare(liste, 1)->def.nom), "Sol7sus4add9add11add13omit3omit");
    EXPECT_STREQ(GetAccordGuitare(liste, 2)->def.nom, "N.C.");
    DisposeHandleMem(liste);
}

TEST_F(AccordsGuitare, NameLookupPrefersTheDefaultFingering)
{
    AccordGuitare premier = DoMajeur(), second = DoMajeur();
    second.position = 3;
    second.defaultMark = 1;
    Handle liste = Liste({premier, second});
    const DefAccord c = Def("C", 0, 2, 0, kToneAbsent);
    // Both records bear the name, and the second wins through its defaultMark although the first
    // comes earlier.
    EXPECT_EQ(ChercheAccordGuitareNom(liste, &c), 1);
    const DefAccord d = Def("D", 1, 2, 0, kToneAbsent);
    EXPECT_EQ(ChercheAccordGuitareNom(liste, &d), -1);
    DisposeHandleMem(liste);
}

TEST_F(AccordsGuitare, AMovableShapeOfTheNearestRootIsMovedOntoTheNeck)
{
    // Builds a movable minor seventh shape. The fingers of C major are dropped first because
    // AjouteDoigt appends, then one finger is laid across all six strings at the position itself.
    auto barre = [](const char *nom, int8_t majeure, int8_t position) {
        AccordGuitare a = DoMajeur();
        a.def = Def(nom, majeure, 2, -1, -1);
        a.transposable = 1;
        a.position = position;
        a.fingerCount = 0;
        AjouteDoigt(&a, 0, 0, 5);
        return a;
    };
    // F sharp is letter 3, counted from C at 0, with the sharp in Alteration. From Em7 at fret 7
    // it is two frets up, to 9. From Gm7 at fret 3 it is one down, to 2, and this shorter move
    // wins when both shapes are present. From Am7 at fret 3 it would be three down.
    const DefAccord fdm7 = Def("F#m7", 3, 1, -1, -1);
    struct Cas {
        std::vector<AccordGuitare> liste;
        int32_t index;
        int16_t transposition;
    } cas[] = {
        {{barre("Em7", 2, 7)}, 0, 2},
        {{barre("Em7", 2, 7), barre("Gm7", 4, 3)}, 1, -1},
        {{barre("Am7", 5, 3)}, -1, kTranspositionAucune}, // would sit at fret 0
    };
    for (const Cas &c : cas) {
        Handle liste = Liste(c.liste);
        int16_t t = 0;
        EXPECT_EQ(ChercheDoigteAccord(liste, &fdm7, &t, false), c.index);
        EXPECT_EQ(t, c.transposition);
        DisposeHandleMem(liste);
    }
}

TEST_F(AccordsGuitare, ShapesScoreByTheChordTonesTheySound)
{
    const int16_t tons[5] = {60, 64, 67, -1, -1};
    // This tuning runs from the lowest string, as the shapes do. The three shapes differ only on
    // the low E: muted, open (40, an E) or at fret 3 (43, a G). Both notes belong to the chord and
    // raise the score, the open string by 15 and the fretted one by 10.
    const int16_t accordage[6] = {40, 45, 50, 55, 59, 64};
    const uint8_t m = kCordeMuette;
    struct Cas {
        uint8_t forme[6];
        int16_t score;
    } cas[] = {{{m, 3, 2, 0, 1, 0}, 305}, {{0, 3, 2, 0, 1, 0}, 320}, {{3, 3, 2, 0, 1, 0}, 315}};
    for (const Cas &c : cas)
        EXPECT_EQ(EvalueDoigte(tons, accordage, 6, 0, c.forme), c.score);
}

TEST_F(AccordsGuitare, ABuiltShapeMatchesThePlayedStringsAndSoundsItsPitches)
{
    const uint8_t forme[6] = {0, 3, 2, 0, 1, 0};
    AccordGuitare a;
    memset(&a, 0, sizeof a);
    ASSERT_EQ(ConstruitDoigte(6, 0, forme, &a), 1);
    EXPECT_EQ(a.position, 1);
    ASSERT_EQ(a.fingerCount, 3);
    // Frets become offsets from position 1: 3, 2 and 1 give 2, 1 and 0, taken from the low strings
    // up. Open strings get no finger.
    const DoigtAccord attendus[3] = {{2, 1, 1}, {1, 2, 2}, {0, 4, 4}};
    EXPECT_EQ(memcmp(a.fingers, attendus, sizeof attendus), 0);
    EXPECT_EQ(a.transposable, 0);
    const uint8_t six[6] = {1, 1, 1, 1, 1, 1};
    AccordGuitare b;
    memset(&b, 0, sizeof b);
    // Six strings at the same fret are refused here, not joined into a barre as
    // CvtCordesEnAccordGuitare does.
    EXPECT_EQ(ConstruitDoigte(6, 0, six, &b), 0);

    Handle liste = Liste({a});
    // Played notes come as pitch, fret and string, ended by -1, with strings counted from the
    // highest: 48 is fret 3 on string 4, the A string at 45. Only three strings are played, and
    // those left out do not prevent the match.
    const int16_t joue[] = {48, 3, 4, 52, 2, 3, 55, 0, 2, -1, 0, 0};
    EXPECT_EQ(ChercheAccordGuitareJoue(liste, 0, joue), GetAccordGuitare(liste, 0));
    // The open A string contradicts the shape, which holds it at fret 3.
    const int16_t faux[] = {45, 0, 4, -1, 0, 0};
    EXPECT_EQ(ChercheAccordGuitareJoue(liste, 0, faux), nullptr);
    DisposeHandleMem(liste);

    int16_t hauteurs[17];
    const AccordGuitare c = DoMajeur();
    GetHauteursAccordGuitare(&c, 0, nullptr, hauteurs);
    // The muted string gives no entry, so the list has five pitches from low to high and then -1.
    // Only these six values are compared.
    const int16_t sons[6] = {48, 52, 55, 60, 64, -1};
    EXPECT_EQ(memcmp(hauteurs, sons, sizeof sons), 0);
}

TEST_F(AccordsGuitare, TheSearchFindsAFingeringThatSoundsOnlyChordTones)
{
    AccordGuitare a = DoMajeur();
    // With fingers and marks gone, the search has only the chord's definition to work from.
    a.fingerCount = 0;
    memset(a.stringMarks, 0, sizeof a.stringMarks);
    ASSERT_EQ(CalculeDoigteAutomatique(nullptr, &a, -1, false), 1);
    EXPECT_EQ(a.id, CalculeIdAccordGuitare(&a));
    int16_t hauteurs[17];
    GetHauteursAccordGuitare(&a, 0, nullptr, hauteurs);
    int n = 0;
    for (; hauteurs[n] >= 0; n++) {
        const int classe = hauteurs[n] % 12;
        EXPECT_TRUE(classe == 0 || classe == 4 || classe == 7) << hauteurs[n];
    }
    EXPECT_GE(n, 4);
    // A wanted position holds the search to it.
    AccordGuitare b = DoMajeur();
    // The record still carries its fingering at position 1, and the requested 5 must replace it.
    // The -1 used above leaves the position free.
    ASSERT_EQ(CalculeDoigteAutomatique(nullptr, &b, 5, false), 1);
    EXPECT_EQ(b.position, 5);
}

TEST_F(AccordsGuitare, AutomaticNamesStayInTheirFieldWhenNumbered)
{
    AccordGuitare a;
    memset(&a, 0, sizeof a);
    char nom[64];
    snprintf(nom, sizeof nom, "%s", "Cmaj7add9add11add13sus4omit5xyz");
    CopieNomAccord(a.def.nom, sizeof a.def.nom, nom);
    // The source has exactly 31 bytes, so it fills the field with its terminator and loses
    // nothing.
    EXPECT_EQ(strlen(a.def.nom), 31u);
    // A UTF-8 character that does not fit whole is left out.
    CopieNomAccord(a.def.nom, sizeof a.def.nom, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\xC3\xA9");
    // Thirty letters and digits leave room for one more byte, but the accented letter takes two.
    // Cutting it in half would leave invalid UTF-8.
    EXPECT_EQ(strlen(a.def.nom), 30u);
}


TEST_F(AccordsGuitare, TheDictionaryLoadsTheInstalledChordsWhenTheUserHasNone)
{
    EXPECT_FALSE(DictionnaireAccordsCharge());
    ASSERT_TRUE(ChargeDictionnaireAccords());
    ASSERT_TRUE(DictionnaireAccordsCharge());
    // The dictionary keeps ownership of this handle, so the test must not dispose of it. TearDown
    // releases it.
    Handle d = *GetDictionnaireAccords();
    EXPECT_EQ(GetNbAccordsGuitare(d), 161);
    EXPECT_TRUE(IsAccordsMancheGeneres(0)) << "read chords mark their neck";
    // "C" of the dictionary, found by name, sounds C, E and G only.
    const DefAccord c = Def("C", 0, 2, 0, kToneAbsent);
    const int32_t i = ChercheAccordGuitareNom(d, &c);
    ASSERT_GE(i, 0);
    int16_t h[17];
    GetHauteursAccordGuitare(GetAccordGuitare(d, i), 0, nullptr, h);
    int n = 0;
    for (; h[n] >= 0; n++)
        EXPECT_TRUE(h[n] % 12 == 0 || h[n] % 12 == 4 || h[n] % 12 == 7) << h[n];
    EXPECT_GE(n, 4);
    // A chord diagram placed by name finds its fingering: F sharp minor
    // seventh by intervals, without any shape of its own name.
    int16_t t = 0;
    EXPECT_GE(ChercheDoigteNomAccord(d, "F#m7", nullptr, &t), 0);
}

TEST_F(AccordsGuitare, MergingAChordFileAddsOnlyTheFingeringsTheListLacks)
{
    AccordGuitare c = DoMajeur(), d = DoMajeur();
    snprintf(d.def.nom, sizeof d.def.nom, "D");
    d.position = 5;
    // The name and position changed after DoMajeur computed the id, so it is computed again before
    // the record is written.
    d.id = CalculeIdAccordGuitare(&d);
    Handle fichier = Liste({c, d});
    ASSERT_EQ(EcritFichierAccords("fusion.chd", fichier), 1);
    DisposeHandleMem(fichier);
    // The merge looks up a bare file name in the current directory, while EcritFichierAccords
    // wrote it into the settings folder.
    ASSERT_EQ(chdir(GetDossierReglages()), 0);
    Handle liste = Liste({c});
    int32_t manche = -1;
    ASSERT_EQ(FusionneFichierAccords(&liste, "fusion.chd", &manche), 1);
    // The merge reports the neck of the chords it read, replacing the -1.
    EXPECT_EQ(manche, 0);
    ASSERT_EQ(GetNbAccordsGuitare(liste), 2);
    EXPECT_STREQ(GetAccordGuitare(liste, 1)->def.nom, "D");
    EXPECT_EQ(FusionneFichierAccords(&liste, "absent.chd", &manche), 0);
    DisposeHandleMem(liste);
}

TEST_F(AccordsGuitare, PlayedStringsMakeAFingeringWithinSixFrets)
{
    AccordGuitare a;
    // Frets 1 and 8 span more than six frets.
    const int16_t large[] = {41, 1, 5, 52, 8, 4, -1, 0, 0};
    EXPECT_EQ(CvtCordesEnAccordGuitare(large, ChercheManche(0), true, &a), 0);
    // Every string at fret 3 or above: a barre at the lowest.
    const int16_t barre[] = {43, 3, 5, 50, 5, 4, 55, 5, 3, 58, 3, 2, 62, 3, 1, 67, 3, 0, -1, 0, 0};
    ASSERT_EQ(CvtCordesEnAccordGuitare(barre, ChercheManche(0), true, &a), 1);
    EXPECT_EQ(a.position, 3);
    ASSERT_GE(a.fingerCount, 1);
    EXPECT_EQ(a.fingers[0].fret, 0);
    EXPECT_EQ(a.fingers[0].fromString, 0);
    EXPECT_EQ(a.fingers[0].toString, 5);
    // The result is the real fret, not the offset. String 1 lies under both the barre at 3 and a
    // finger at 5, and the higher fret sounds. String 3 has the barre alone.
    EXPECT_EQ(GetCaseCordeAccord(&a, 1), 5);
    EXPECT_EQ(GetCaseCordeAccord(&a, 3), 3);
    // A string given two frets makes no fingering.
    const int16_t double_[] = {43, 3, 5, 45, 5, 5, -1, 0, 0};
    EXPECT_EQ(CvtCordesEnAccordGuitare(double_, ChercheManche(0), true, &a), 0);
}

TEST_F(AccordsGuitare, AutomaticFingeringsNoLabelUsedGoButTheUsersStay)
{
    PartitionPortees p{{kPorteeStandard}};
    PorteeHdl portee = p[0];
    AccordGuitare utilisateur = DoMajeur(), autoUtilise = DoMajeur(), autoLibre = DoMajeur();
    autoUtilise.autoCreated = 1;
    autoUtilise.used = 1;
    autoLibre.autoCreated = 1;
    (*portee)->optionsDiagrammes = Liste({utilisateur, autoLibre, autoLibre, autoLibre, autoUtilise, utilisateur});
    // The three unused entries stand side by side: a loop that stepped forward after each removal
    // would leave one of them behind. The survivors keep their order.
    SupprimeAccordsAutoInutilises(portee);
    Handle liste = (*portee)->optionsDiagrammes;
    ASSERT_EQ(GetNbAccordsGuitare(liste), 3);
    EXPECT_EQ(GetAccordGuitare(liste, 0)->autoCreated, 0);
    EXPECT_EQ(GetAccordGuitare(liste, 1)->used, 1);
    EXPECT_EQ(GetAccordGuitare(liste, 2)->autoCreated, 0);

    // A played chord a fingering of the set plays is that fingering.
    const int16_t joue[] = {48, 3, 4, 52, 2, 3, 55, 0, 2, -1, 0, 0};
    // The three remaining fingerings have the same shape, and the first in the list is returned.
    EXPECT_EQ(ChercheAccordGuitareTablature(portee, joue, true, true), GetAccordGuitare(liste, 0));
    // One the set lacks becomes a new automatic fingering; its name is
    // numbered when the set holds it already.
    DisposeListeAccordsGuitare(&(*portee)->optionsDiagrammes);
    AccordGuitare *cree = ChercheAccordGuitareTablature(portee, joue, true, true);
    ASSERT_NE(cree, nullptr);
    EXPECT_EQ(cree->autoCreated, 1);
    EXPECT_EQ(cree->used, 1);
    // The name is copied because the returned pointer leads into the staff's list, which may move
    // when the next call adds a record.
    const std::string nom = cree->def.nom;
    EXPECT_FALSE(nom.empty());
    // Adds pitch 60 on string 1 to the same notes. It is again C, E and G, so the natural name
    // would be the same and the second fingering needs a different one.
    const int16_t autre[] = {48, 3, 4, 52, 2, 3, 55, 0, 2, 60, 1, 1, -1, 0, 0};
    AccordGuitare *second = ChercheAccordGuitareTablature(portee, autre, true, true);
    ASSERT_NE(second, nullptr);
    if (nom == second->def.nom)
        ADD_FAILURE() << "two fingerings of one staff share the name " << nom;
}

}  // namespace bre_accords_guitare_test
