// Key transposition: keys by semitones and by interval, a staff's key
// zones, the chord-symbol intervals and octave transpositions.
#include "ElementsTestSupport.h"
#include "MesuresPortee.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "SINSTRUM.h"
#include "BreDragElements.h"
#include "BRETEXT.h"
#include "TranspositionTonalite.h"

#include "BREGRILL.h"

#include <gtest/gtest.h>

namespace transposition_tonalite_test {

namespace {

Tonalite Ton(int16_t k, int32_t mode = 1)
{
    Tonalite t = {};
    InitTonalite(k, mode, &t);
    return t;
}

int16_t Numero(PorteeHdl portee, int16_t mesure)
{
    Tonalite t;
    GetTonalitePortee(portee, mesure, &t);
    return GetNumeroTonalite(&t);
}

// A visible concert-pitch staff of 8 bars in C (bars 0-3) and G (4-7).
struct DeuxZones : PorteeQuatreQuatre {
    DeuxZones() : PorteeQuatreQuatre(8)
    {
        (*portee)->visible = 1;
        (*portee)->indexInstrument = AlloueInstrument(partition);
        Tonalite ut = Ton(0), sol = Ton(1);
        SetTonaliteMesurePortee(partition, portee, 0, &ut, nullptr, 0, 7, 0, -1);
        SetTonaliteMesurePortee(partition, portee, 4, &sol, nullptr, 0, kStyleTonalite, 0, -1);
    }
};

} // namespace

TEST(TranspositionTonalite, BySemitones)
{
    struct {
        int16_t k;
        int32_t mode;
        int16_t n, attendu;
    } cas[] = {{0, 1, 2, 2}, {0, 1, -2, 9}, {0, 0, 3, 10}, {1, 1, 12, 1}, {8, 1, 1, 6}, {0, 1, -1, 5}};
    for (auto &c : cas) {
        Tonalite t = Ton(c.k, c.mode), r;
        TransposeTonaliteDemiTons(&t, c.n, &r);
        EXPECT_EQ(GetNumeroTonalite(&r), c.attendu) << c.k << " by " << c.n;
        EXPECT_EQ(r.mode, c.mode);
    }
    // A minor up three semitones is C minor.
    Tonalite la = Ton(0, 0), r;
    TransposeTonaliteDemiTons(&la, 3, &r);
    EXPECT_EQ(r.degreTonique, 0);
    EXPECT_EQ(r.alterationTonique, 2);
}

TEST(TranspositionTonalite, ByIntervalBetweenKeys)
{
    Tonalite ut = Ton(0), re = Ton(2), fa = Ton(8), sib = Ton(9), sol = Ton(1), r;
    TransposeTonalite(&ut, &re, &fa, &r);
    EXPECT_EQ(GetNumeroTonalite(&r), 1); // G major
    TransposeTonalite(&ut, &sib, &sol, &r);
    EXPECT_EQ(GetNumeroTonalite(&r), 8); // F major, from the flat side
    // A free key is rebuilt on the chosen tonic.
    Tonalite libre = Ton(0);
    libre.mode = 2;
    TransposeTonalite(&ut, &re, &libre, &r);
    EXPECT_EQ(r.mode, 2);
    EXPECT_EQ(r.degreTonique, 1);
    EXPECT_EQ(r.alterations[0], 1);
    EXPECT_EQ(r.alterations[3], 1);
}

TEST(TranspositionTonalite, StaffZonesMoveTogether)
{
    DeuxZones f;
    Tonalite ut = Ton(0), re = Ton(2);
    TransposeTonalitesPortee(f.partition, f.portee, &ut, &re, 0, 8, kTranspositionTonalites, 7, 0, false);
    EXPECT_EQ(Numero(f.portee, 0), 2);
    EXPECT_EQ(Numero(f.portee, 3), 2);
    EXPECT_EQ(Numero(f.portee, 4), 3); // A major
    EXPECT_EQ(Numero(f.portee, 7), 3);
}

TEST(TranspositionTonalite, ChordSymbolIntervalsFollowTheDirection)
{
    DeuxZones f;
    // Typed labels on the chord line, one slot per bar: C in bar 0, G in
    // bar 4.
    (*f.portee)->ligneTexte2Presente = 1;
    (*f.portee)->ligneTexte2.valeur32 = 0;
    (*f.portee)->ligneTexte2.valeur16 = 1;
    (*f.portee)->ligneTexte2.hauteurRangee = 20;
    SetTexteElementPortee(f.portee, 0, 0, 2, "C", nullptr);
    SetTexteElementPortee(f.portee, 4, 0, 2, "G", nullptr);
    // The chord grid: C fixed in bar 0, G in bar 4.
    ASSERT_TRUE(SetNbMesuresGrille(f.partition, 8));
    auto fixe = [&](int16_t b, const char *nom, int8_t racine) {
        DefAccord *c = &GetMesureGrille(f.partition, b)->cellules[0];
        InitCelluleGrille(c);
        snprintf(c->nom, sizeof c->nom, "%s", nom);
        c->Majeure = racine;
        c->Alteration = 2;
        c->Exotique = 1;
    };
    fixe(0, "C", 0);
    fixe(4, "G", 4);
    auto racines = [&]() {
        return std::vector<int>{GetMesureGrille(f.partition, 0)->cellules[0].Majeure,
                                GetMesureGrille(f.partition, 4)->cellules[0].Majeure};
    };
    Tonalite ut = Ton(0), re = Ton(2);
    TransposeAccordsTonalite(f.partition, &ut, &re, 0, 8, kTranspositionHaut, false);
    // Each zone's grid bars and its labels: G to A, C to D.
    EXPECT_EQ(racines(), (std::vector<int>{1, 5}));
    EXPECT_STREQ(GetMesureGrille(f.partition, 4)->cellules[0].nom, "A");
    char texte[512];
    GetTexteElementPortee(f.portee, 2, 0, 0, texte, nullptr);
    EXPECT_STREQ(texte, "D");
    GetTexteElementPortee(f.portee, 2, 4, 0, texte, nullptr);
    EXPECT_STREQ(texte, "A");
    TransposeAccordsTonalite(f.partition, &ut, &re, 0, 8, kTranspositionBas, false);
    EXPECT_EQ(racines(), (std::vector<int>{2, 6})) << "D and A down ten semitones";
    GetTexteElementPortee(f.portee, 2, 0, 0, texte, nullptr);
    EXPECT_STREQ(texte, "E") << "D down ten semitones";
    TransposeAccordsTonaliteSiSens(f.partition, &ut, &re, 0, 8, kTranspositionTonalites, false);
    EXPECT_EQ(racines(), (std::vector<int>{2, 6})) << "a change of key alone moves no chord";
}

TEST(TranspositionTonalite, WholeScore)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
    AjouteElements((*partition)->portees[0], {{60, 40320, 0}, {62, 40320, 0}, {64, 80640, 0}, {65, 161280, 0}});
    PorteeHdl portee = (*partition)->portees[0];
    (*portee)->visible = 1;
    (*portee)->indexInstrument = AlloueInstrument(partition);
    (*partition)->selection = {10, 20, 0, 0};
    // An octave changes no key and moves the whole score's notes, not only
    // the selected ones; the selection is given back.
    TransposePartitionDemiTons(doc, 12);
    EXPECT_EQ(Numero(portee, 0), 0);
    EXPECT_EQ(((EltPortee *)*(*portee)->elements)[0].hauteur, 72);
    EXPECT_EQ(((EltPortee *)*(*portee)->elements)[3].hauteur, 77);
    EXPECT_EQ((*partition)->selection.left, 10);
    // Up a tone: C major becomes D major and the notes move up.
    TransposePartitionDemiTons(doc, 2);
    EXPECT_EQ(Numero(portee, 0), 2);
    EXPECT_EQ(((EltPortee *)*(*portee)->elements)[0].hauteur, 74);
    EXPECT_TRUE(EstMultipleOctave(-24));
    EXPECT_FALSE(EstMultipleOctave(7));
    // Both transpositions make the generated chord names stale.
    (*portee)->nomsAccordsGeneres = 1;
    TransposePartitionDemiTons(doc, -12);
    EXPECT_EQ((*portee)->nomsAccordsGeneres, 0);
    (*portee)->nomsAccordsGeneres = 1;
    TransposePartitionDemiTons(doc, -2);
    EXPECT_EQ((*portee)->nomsAccordsGeneres, 0);
    EXPECT_EQ(Numero(portee, 0), 0);
    LibereDocumentNatif(doc);
}

// Instruments in use move by n, drum kits not; every sung staff is then
// stale, so that its singer is rendered again at the new transposition
// (the rendering reads it: see the singing tests).
TEST(TranspositionTonalite, InstrumentsAndTheirSingers)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 1, 3);
    const int16_t voix = AlloueInstrument(partition), kit = AlloueInstrument(partition);
    (*partition)->instruments[voix].transposition = -12;
    (*partition)->instruments[kit].batterie = 1;
    PorteeHdl chantee = (*partition)->portees[0], muette = (*partition)->portees[1],
              batterie = (*partition)->portees[2];
    (*chantee)->indexInstrument = voix;
    (*chantee)->champVoix = 1;
    (*chantee)->chantee = 1;
    (*chantee)->chantRendu = 1;
    (*muette)->indexInstrument = voix;
    (*batterie)->indexInstrument = kit;
    (*batterie)->champVoix = 1;
    TransposeInstrumentsPartition(doc, 0);
    TransposeInstrumentsPartition(nullptr, 3);
    EXPECT_EQ((*chantee)->chantPerime, 0) << "no transposition, yet the singer is stale";
    EXPECT_EQ((*chantee)->chantRendu, 1);
    TransposeInstrumentsPartition(doc, 3);
    EXPECT_EQ((*partition)->instruments[voix].transposition, -9);
    EXPECT_EQ((*partition)->instruments[kit].transposition, 0); // drum kits keep their sounds
    EXPECT_EQ((*chantee)->chantPerime, 1);
    EXPECT_EQ((*chantee)->chantRendu, 0);
    EXPECT_EQ((*muette)->chantPerime, 0);
    LibereDocumentNatif(doc);
}

}  // namespace transposition_tonalite_test
