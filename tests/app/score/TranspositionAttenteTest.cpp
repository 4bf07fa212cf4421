// The pass over pending staff transpositions.
#include "ElementsTestSupport.h"
#include "InsertionMesuresProvisoire.h"
#include "SINSTRUM.h"
#include "TranspositionAttente.h"

#include <gtest/gtest.h>

namespace transposition_attente_test {

namespace {

struct Trois : PorteeQuatreQuatre {
    PorteeHdl tablature, cachee;
    Trois() : PorteeQuatreQuatre(2)
    {
        tablature = NouvellePortee(partition, kPorteeTablature);
        cachee = NouvellePortee(partition, kPorteeStandard);
        for (PorteeHdl p : {portee, tablature, cachee}) {
            (*p)->visible = 1;
            (*p)->transpositionEnAttente = 2;
        }
        (*cachee)->visible = 0;
        (*partition)->transpositionEnAttente = 1;
    }
    Instrument &InstrumentDe(PorteeHdl p) { return (*partition)->instruments[(*p)->indexInstrument]; }
};

} // namespace

TEST(TranspositionAttente, PendingValueKeepsTheOctavesOfTheInstrument)
{
    Trois f;
    ASSERT_GE((*f.portee)->indexInstrument, 0);
    ASSERT_LT((*f.portee)->indexInstrument, (*f.partition)->nbInstruments);
    f.InstrumentDe(f.portee).transposition = -14;
    RemetAZeroAppelsProvisoires();
    EXPECT_EQ(GetTranspositionEnAttente(f.partition), 1);
    EXPECT_EQ(AppliqueTranspositionEnAttenteRes(f.partition), 1);
    // 2 - 14 - ((-14 + 120) mod 12 = 10): the pending value plus -24.
    ASSERT_EQ(GetNbAppelsProvisoires("RemplaceInstrumentsPortee"), 1);
    const AppelProvisoire a = GetDernierAppelProvisoire("RemplaceInstrumentsPortee");
    EXPECT_EQ(a.a, (*f.portee)->index);
    EXPECT_EQ(a.b, -22);
    EXPECT_EQ(a.c, 2); // a positive pending value goes up
    // Every pending value and the score's flag are cleared, transposed or
    // not (the tablature and the hidden staff were not).
    for (PorteeHdl p : {f.portee, f.tablature, f.cachee})
        EXPECT_EQ((*p)->transpositionEnAttente, 0);
    EXPECT_EQ(GetTranspositionEnAttente(f.partition), 0);
    EXPECT_EQ(AppliqueTranspositionEnAttenteRes(f.partition), 0); // nothing pending any more
}

TEST(TranspositionAttente, NegativeValuesGoDownAndOnlyWithTheFlag)
{
    struct Cas {
        int16_t attente, instrument, intervalle, mode;
    };
    for (const Cas &c : {Cas{-3, 0, -3, 1}, Cas{5, 12, 17, 2}, Cas{-1, 7, -1, 1}, Cas{1, -1, -11, 2}}) {
        SCOPED_TRACE(c.attente);
        Trois f;
        (*f.tablature)->transpositionEnAttente = 0;
        (*f.cachee)->transpositionEnAttente = 0;
        (*f.portee)->transpositionEnAttente = c.attente;
        f.InstrumentDe(f.portee).transposition = c.instrument;
        RemetAZeroAppelsProvisoires();
        EXPECT_EQ(AppliqueTranspositionEnAttente(f.partition), 0);
        const AppelProvisoire a = GetDernierAppelProvisoire("RemplaceInstrumentsPortee");
        EXPECT_EQ(a.b, c.intervalle);
        EXPECT_EQ(a.c, c.mode);
    }
    // Without the score's flag the staves are left alone.
    Trois g;
    (*g.partition)->transpositionEnAttente = 0;
    RemetAZeroAppelsProvisoires();
    EXPECT_EQ(AppliqueTranspositionEnAttenteRes(g.partition), 0);
    EXPECT_EQ(GetNbAppelsProvisoires("RemplaceInstrumentsPortee"), 0);
    EXPECT_EQ((*g.portee)->transpositionEnAttente, 2);
}

}  // namespace transposition_attente_test
