// The pass over pending staff transpositions.
#include "ElementsTestSupport.h"
#include "ModeleTestSupport.h"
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

int16_t Hauteur(PorteeHdl p, int32_t i) { return ((EltPortee *)*(*p)->elements)[i].hauteur; }

TEST(TranspositionAttente, PendingValueKeepsTheOctavesOfTheInstrument)
{
    Trois f;
    ASSERT_GE((*f.portee)->indexInstrument, 0);
    ASSERT_LT((*f.portee)->indexInstrument, (*f.partition)->nbInstruments);
    AjouteElements(f.portee, {{60, 40320, 0}, {kHauteurBlanc, 40320, 0}, {70, 80640, 0}});
    AjouteElements(f.cachee, {{60, 161280, 0}});
    f.InstrumentDe(f.portee).transposition = -14;
    const int16_t slotCachee = (*f.cachee)->indexInstrument;
    const int16_t transpositionCachee = (*f.partition)->instruments[slotCachee].transposition;
    EXPECT_EQ(GetTranspositionEnAttente(f.partition), 1);
    EXPECT_EQ(AppliqueTranspositionEnAttenteRes(f.partition), 1);
    // 2 - 14 - ((-14 + 120) mod 12 = 10): the pending value plus -24. The
    // instrument now sounds 22 below the written notes, which go up 8 so
    // that the music sounds as before; the rest stays a rest.
    EXPECT_EQ(f.InstrumentDe(f.portee).transposition, -22);
    EXPECT_EQ(Hauteur(f.portee, 0), 68);
    EXPECT_EQ(Hauteur(f.portee, 1), kHauteurBlanc);
    EXPECT_EQ(Hauteur(f.portee, 2), 78);
    // The hidden staff is not transposed, even where it shared the slot.
    EXPECT_EQ(Hauteur(f.cachee, 0), 60);
    EXPECT_EQ((*f.partition)->instruments[(*f.cachee)->indexInstrument].transposition, transpositionCachee);
    // Every pending value and the score's flag are cleared, transposed or
    // not (the tablature and the hidden staff were not).
    for (PorteeHdl p : {f.portee, f.tablature, f.cachee})
        EXPECT_EQ((*p)->transpositionEnAttente, 0);
    EXPECT_EQ(GetTranspositionEnAttente(f.partition), 0);
    EXPECT_EQ(AppliqueTranspositionEnAttenteRes(f.partition), 0); // nothing pending any more
    EXPECT_EQ(Hauteur(f.portee, 0), 68);
}

TEST(TranspositionAttente, NegativeValuesGoDownAndOnlyWithTheFlag)
{
    struct Cas {
        int16_t attente, instrument, intervalle;
    };
    for (const Cas &c : {Cas{-3, 0, -3}, Cas{5, 12, 17}, Cas{-1, 7, -1}, Cas{1, -1, -11}}) {
        SCOPED_TRACE(c.attente);
        Trois f;
        AjouteElements(f.portee, {{60, 161280, 0}});
        (*f.tablature)->transpositionEnAttente = 0;
        (*f.cachee)->transpositionEnAttente = 0;
        (*f.portee)->transpositionEnAttente = c.attente;
        f.InstrumentDe(f.portee).transposition = c.instrument;
        EXPECT_EQ(AppliqueTranspositionEnAttente(f.partition), 0);
        EXPECT_EQ(f.InstrumentDe(f.portee).transposition, c.intervalle);
        EXPECT_EQ(Hauteur(f.portee, 0), 60 + c.instrument - c.intervalle);
    }
    // Without the score's flag the staves are left alone.
    Trois g;
    AjouteElements(g.portee, {{60, 161280, 0}});
    (*g.partition)->transpositionEnAttente = 0;
    EXPECT_EQ(AppliqueTranspositionEnAttenteRes(g.partition), 0);
    EXPECT_EQ((*g.portee)->transpositionEnAttente, 2);
    EXPECT_EQ(g.InstrumentDe(g.portee).transposition, 0);
    EXPECT_EQ(Hauteur(g.portee, 0), 60);
}

}  // namespace transposition_attente_test
