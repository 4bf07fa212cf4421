// Key signatures and clefs: standard keys, keys derived from a tonic, clef
// reference pitches, the state read from a staff and the score's key vote.
#include "Alterations.h"
#include "ElementsTestSupport.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "SINSTRUM.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <string>

namespace tonalites_cles_test {

namespace {

// Mode 1 is major and 0 minor. The key is zeroed first, so a field InitTonalite leaves alone reads
// as 0 and two keys built here can be compared.
Tonalite TonStd(int16_t k, int32_t mode)
{
    Tonalite t = {};
    InitTonalite(k, mode, &t);
    return t;
}

// Gives one digit per note letter, C first and B last, with 1 for a sharp: D major reads 1001000,
// F and C sharp. Codes must stay within 0 to 9 to come out as digits.
std::string Codes(const Tonalite &t)
{
    std::string s;
    for (int d = 0; d < 7; d++)
        s += (char)('0' + t.alterations[d]);
    return s;
}

} // namespace

TEST(TonalitesCles, StandardKeysRoundTripTheirNumber)
{
    // Number 0 has no accidentals, 1 to 7 count sharps and 8 to 14 are 7 plus the count of flats,
    // in both modes.
    for (int32_t mode = 0; mode <= 1; mode++)
        for (int16_t k = 0; k < 15; k++) {
            const Tonalite t = TonStd(k, mode);
            EXPECT_EQ(GetNumeroTonalite(&t), k) << k << "/" << mode;
        }
    // Mode 2 is a free key: it has no standard number, even though it was built from number 3.
    Tonalite libre = TonStd(3, 2);
    EXPECT_EQ(GetNumeroTonalite(&libre), -1);
    // 15 is one past the last standard number and yields an empty signature.
    EXPECT_EQ(Codes(TonStd(15, 1)), "0000000");
    Tonalite si = TonStd(2, 0); // B minor
    EXPECT_EQ(Codes(si), "1001000");
    EXPECT_EQ(si.degreTonique, 6);
    // The tonic's accidental has its own scale: B natural gives 2 here, while a plain note in the
    // signature gives 0.
    EXPECT_EQ(si.alterationTonique, 2);
}

// Majors from seven flats to six sharps and minors from seven flats to five
// sharps come out with their usual signatures from their tonic alone.
TEST(TonalitesCles, KeyFromTonicGivesTheUsualSignature)
{
    // Seven flats down to one, then none, then one to six sharps. Number 7 is checked apart below,
    // because its result differs from the usual seven sharps, 1111111.
    const int16_t majeurs[] = {14, 13, 12, 11, 10, 9, 8, 0, 1, 2, 3, 4, 5, 6};
    const int16_t mineurs[] = {14, 13, 12, 11, 10, 9, 8, 0, 1, 2, 3, 4, 5};
    for (int16_t k : majeurs) {
        Tonalite t = TonStd(k, 1);
        // Fills the signature with a code no expected result contains, so a degree that
        // CalculeTonaliteTonique failed to write would show up as a 9.
        memset(t.alterations, 9, 7);
        CalculeTonaliteTonique(&t);
        EXPECT_EQ(Codes(t), Codes(TonStd(k, 1))) << "major key " << k;
    }
    for (int16_t k : mineurs) {
        Tonalite t = TonStd(k, 0);
        memset(t.alterations, 9, 7);
        CalculeTonaliteTonique(&t);
        EXPECT_EQ(Codes(t), Codes(TonStd(k, 0))) << "minor key " << k;
    }
    // C sharp major: E spelled sharp, F left plain.
    Tonalite dod = TonStd(7, 1);
    CalculeTonaliteTonique(&dod);
    EXPECT_EQ(Codes(dod), "1110111");
}

TEST(TonalitesCles, TonicPitchesAndNames)
{
    // C flat major: the tonic pitch is wrapped into the octave, 0 - 1 giving 11, whereas the
    // relative major tonic stays unwrapped at -1.
    Tonalite dob = TonStd(14, 1);
    EXPECT_EQ(GetHauteurTonique(&dob), 11);
    EXPECT_EQ(GetToniqueRelativeMajeure(&dob), -1);
    Tonalite la = TonStd(0, 0);
    EXPECT_EQ(GetToniqueRelativeMajeure(&la), 0);
    char nom[8];
    struct {
        int16_t k;
        int32_t mode;
        const char *nom;
    } cas[] = {{8, 0, "Dm"}, {10, 1, "Eb"}, {3, 0, "F#m"}, {0, 1, "C"}};
    for (auto &c : cas) {
        Tonalite t = TonStd(c.k, c.mode);
        // The returned pointer is on the terminating zero, so a caller can append text there.
        char *fin = GetNomTonalite(&t, nom);
        EXPECT_STREQ(nom, c.nom);
        EXPECT_EQ(*fin, 0);
        EXPECT_EQ(fin - nom, (long)strlen(c.nom));
    }
}

TEST(TonalitesCles, ComparisonsOfModeAndCodes)
{
    // Both are built as C major and only the mode is changed afterwards, so the signatures stay
    // equal and the mode alone decides the first comparison.
    Tonalite majeur = TonStd(0, 1), mineur = TonStd(0, 1);
    mineur.mode = 0;
    EXPECT_FALSE(CompareTonalites(&majeur, &mineur));
    EXPECT_TRUE(CompareAlterationsTonalites(&majeur, &mineur));
    // Custom values count only on custom degrees.
    Tonalite a = TonStd(0, 1), b = TonStd(0, 1);
    b.perso[2].valeur = 50;
    EXPECT_TRUE(CompareTonalites(&a, &b));
    // Code 6 marks a custom degree. The value 50 set on one side was ignored until now, and counts
    // once both degrees carry this code.
    a.alterations[2] = b.alterations[2] = 6;
    EXPECT_FALSE(CompareTonalites(&a, &b));
}

TEST(TonalitesCles, ClefReferencePitches)
{
    struct {
        uint32_t genre;
        int8_t ligne, octave, attendu;
    } cas[] = {{1, 0, 0, 64}, {2, 0, 0, 43}, {3, 0, 0, 53}, {3, 1, 0, 50}, {1, 0, -1, 52}, {9, 0, 0, 64}};
    for (auto &c : cas) {
        Cle cle;
        InitEnteteEtatPortee((int16_t)c.genre, &cle);
        cle.reserve[0] = (uint8_t)c.ligne;
        // An octave of -1 is stored as the byte 255 and has to be read back as signed to lower the
        // pitch.
        cle.reserve[1] = (uint8_t)c.octave;
        EXPECT_EQ(CalculeHauteurReferenceCle(&cle), c.attendu) << c.genre << " " << (int)c.ligne;
    }
}

TEST(TonalitesCles, StaffWithoutRecordsReadsDefaults)
{
    PorteeQuatreQuatre f(4);
    // With the bar records gone, the readers below must still answer: C major, reference pitch 64,
    // bar not visible, and bar numbers mapped to themselves even beyond the staff's 4 bars.
    LibereMesuresPortee(f.portee);
    Tonalite t;
    Cle c;
    GetTonalitePortee(f.portee, 2, &t);
    GetClePortee(f.portee, 2, &c);
    EXPECT_EQ(GetNumeroTonalite(&t), 0);
    EXPECT_EQ(t.mode, 1);
    EXPECT_EQ(c.hauteurReference, 64);
    EXPECT_FALSE(IsMesureVisible(f.portee, 2));
    EXPECT_EQ(GetCorrespondanceMesurePortee(f.portee, 0, 300), 300);
    EXPECT_EQ(GetHauteurReferenceCleMesure(f.portee, 1), 64);
}

TEST(TonalitesCles, RhythmStaffIgnoresItsRecords)
{
    PorteeQuatreQuatre f(4);
    PorteeHdl rythme = NouvellePortee(f.partition, kPorteeRythme);
    Tonalite re = TonStd(2, 1);
    Cle fa;
    InitEnteteEtatPortee(2, &fa);
    // D major and a clef of kind 2 are really recorded at bar 0, yet the reads at bar 1 must
    // return C major and clef kind 1.
    EcritMesurePortee(rythme, 0, &re, &fa, 0, 0, kPasDAttributs);
    Tonalite t;
    Cle c;
    GetTonalitePortee(rythme, 1, &t);
    GetClePortee(rythme, 1, &c);
    EXPECT_EQ(GetNumeroTonalite(&t), 0);
    EXPECT_EQ(c.genre, 1u);
}

TEST(TonalitesCles, ZoneEndsAtChangeOrDrawnHeader)
{
    PorteeQuatreQuatre f(10);
    Tonalite sol = TonStd(1, 1);
    // One key holds from bar 0 on, so the zone ends found below come from the headers drawn again,
    // not from a change of key.
    SetTonaliteMesurePortee(f.partition, f.portee, 0, &sol, nullptr, 0, 7, 0, -1);
    Cle clef;
    GetClePortee(f.portee, 0, &clef);
    EcritMesurePortee(f.portee, 3, nullptr, nullptr, kStyleCle, 0, kPasDAttributs); // clef drawn again
    EcritMesurePortee(f.portee, 6, nullptr, nullptr, kStyleTonalite, 0, kPasDAttributs); // key drawn again
    // The first flag asks for clef headers and the second for key headers. With both, the clef
    // redrawn alone at bar 3 does not end the zone, but bar 6 does. The end is exclusive: from bar
    // 6 it is the bar count, 10. With neither flag the zone is empty and the start bar comes back.
    EXPECT_EQ(GetFinZoneTonaliteCle(f.partition, f.portee, 0, false, true), 6);
    EXPECT_EQ(GetFinZoneTonaliteCle(f.partition, f.portee, 0, true, false), 3);
    EXPECT_EQ(GetFinZoneTonaliteCle(f.partition, f.portee, 0, true, true), 6);
    EXPECT_EQ(GetFinZoneTonaliteCle(f.partition, f.portee, 6, true, true), 10);
    EXPECT_EQ(GetFinZoneTonaliteCle(f.partition, f.portee, 4, false, false), 4);
}

// Three concert-pitch staves in C outvote two transposing staves whose
// keys, moved by their transposition, agree on another key (12 to 2).
TEST(TonalitesCles, ScoreKeyIsVoted)
{
    PorteeQuatreQuatre f(2);
    // The fixture's own staff is stripped of its records and hidden to keep it out of the vote,
    // which leaves the five staves made below.
    LibereMesuresPortee(f.portee);
    (*f.portee)->visible = 0;
    const int16_t concert = AlloueInstrument(f.partition);
    const int16_t sib = AlloueInstrument(f.partition);
    (*f.partition)->instruments[sib].transposition = -2;
    Tonalite ut = TonStd(0, 1), sibemol = TonStd(9, 1);
    for (int i = 0; i < 5; i++) {
        PorteeHdl p = NouvellePortee(f.partition, kPorteeStandard);
        (*p)->visible = 1;
        (*p)->indexInstrument = i < 3 ? concert : sib;
        SetTonaliteMesurePortee(f.partition, p, 0, i < 3 ? &ut : &sibemol, nullptr, 0, 7, 0, -1);
    }
    Tonalite t;
    GetTonalitePartition(f.partition, 0, &t);
    EXPECT_EQ(GetNumeroTonalite(&t), 0);
    EXPECT_EQ(GetNumeroTonalitePartition(f.partition, 0), 0);
    // Without the concert staves the transposing ones carry the vote: B flat
    // written for a B flat instrument sounds A flat.
    for (int i = 1; i <= 3; i++)
        (*(*f.partition)->portees[i])->visible = 0;
    GetTonalitePartition(f.partition, 0, &t);
    // Written B flat moved by -2 is A flat: four flats, 7 + 4 = 11.
    EXPECT_EQ(GetNumeroTonalite(&t), 11);
}

TEST(TonalitesCles, StyleWordsAndSetters)
{
    PorteeQuatreQuatre f(4);
    // The bar table read through the next call is filled by this update, so it has to run first.
    ExecuteMiseAJourPartition(f.partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    Handle vue = GetTabEltMesureVue(f.partition);
    ASSERT_TRUE(vue);
    ((EltMesure *)*vue)[2].afficheSignature = 1;
    ((EltMesure *)*vue)[3].afficheSignature = 0;
    // Without a record of its own a bar shows what the bar table says.
    EXPECT_EQ(GetStyleMesurePortee(f.portee, 2), (uint32_t)kStyleSignature);
    EXPECT_TRUE(EstSignatureAfficheePortee(f.portee, 2));
    EXPECT_EQ(GetStyleMesurePortee(f.portee, 3), 0u);
    SetStyleTonaliteMesure(f.partition, f.portee, 3, true);
    // Once the bar has a record, its own style word is the answer and the bar table is no longer
    // consulted.
    EXPECT_EQ(GetStyleMesurePortee(f.portee, 3), (uint32_t)kStyleTonalite);
    SetOptionsMesurePortee(f.partition, f.portee, 3, 5, 4);
    EXPECT_EQ(GetOptionsMesurePortee(f.portee, 3), 4u);
    // A null staff addresses the score's staves, which is why the value is read back from
    // f.portee.
    SetParametreMesurePortee(f.partition, nullptr, 3, 77);
    EXPECT_EQ(GetParametreMesurePortee(f.portee, 3), 77);
    SetOptionTonalitePortee(f.partition, f.portee, 3, 1);
    EXPECT_EQ(GetOptionTonalitePortee(f.portee, 3), 1);
    // Bar 2 was never set and reads 2, the default; the setting at bar 3 does not reach back to
    // it.
    EXPECT_EQ(GetOptionTonalitePortee(f.portee, 2), 2);
    // The header setting survives a key change at its bar.
    Tonalite re = TonStd(2, 1);
    AppliqueTonaliteRecursif(f.partition, nullptr, 3, &re, 0);
    EXPECT_EQ(GetParametreMesurePortee(f.portee, 3), 77);
    EXPECT_EQ(GetNumeroTonalitePortee(f.portee, 3), 2);
    // A clef for the whole score, its change shown at bar 0.
    Cle fa;
    InitEnteteEtatPortee(2, &fa);
    SetClePartition(f.partition, &fa, true);
    EXPECT_EQ(GetHauteurReferenceCleMesure(f.portee, 3), 43);
    // Tests the clef bit alone, since the style word of bar 0 may hold other bits too.
    EXPECT_TRUE(GetStyleMesurePortee(f.portee, 0) & kStyleCle);
}

}  // namespace tonalites_cles_test
