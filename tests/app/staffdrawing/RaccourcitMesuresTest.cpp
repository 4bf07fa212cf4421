// Trimming bars: the empty stretch every shown standard staff leaves at a
// bar's end is cut, the bar gets the signature of its new length, and
// later bars keep their content.
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "ElementsTestSupport.h"
#include "RaccourcitMesures.h"
#include "BreSignatureDuree.h"

#include <gtest/gtest.h>

namespace raccourcit_mesures_test {

namespace {

typedef std::pair<int16_t, int16_t> Sig;
typedef std::pair<int32_t, uint32_t> Place;

const int8_t kFantome = kHauteurBlanc;

// Two staves over three 4/4 bars; each staff gets its first bar's content,
// then a whole note in each of the two other bars.
struct Mesures {
    PartitionHdl partition;
    PorteeHdl a, b;
    Mesures(const std::vector<ElementTest> &premiereA, const std::vector<ElementTest> &premiereB)
    {
        partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}});
        a = NouvellePortee(partition, kPorteeStandard);
        b = NouvellePortee(partition, kPorteeStandard);
        for (PorteeHdl p : {a, b})
            (*p)->visible = 1;
        AjouteElements(a, premiereA);
        AjouteElements(b, premiereB);
        AjouteElements(a, {{67, 161280, 0}, {67, 161280, 0}});
        AjouteElements(b, {{55, 161280, 0}, {55, 161280, 0}});
    }
    ~Mesures() { DisposePartition(partition); }
    std::pair<int16_t, int16_t> Signature(int16_t i)
    {
        SignatureMesure s;
        GetSignatureMesure(partition, i, &s);
        return {s.numerateur, s.denominateur};
    }
    // The bar and the offset in it of the last element of a staff.
    std::pair<int32_t, uint32_t> PlaceDerniere(PorteeHdl p)
    {
        const int32_t i = (*p)->nbElements - 1;
        const uint32_t t = GetTempsElement(p, i);
        const int32_t m = GetMesureAuTemps(partition, t);
        return {m, t - GetDebutMesure(partition, m)};
    }
};

} // namespace

TEST(RaccourcitMesures, HalfNoteStretchInEveryStaffMakesTwoFour)
{
    Mesures f({{60, 80640, 0}, {kFantome, 80640, 0}}, {{48, 40320, 0}, {50, 40320, 0}, {kFantome, 80640, 0}});
    RaccourcitMesures(f.partition, 0, 1, false);
    EXPECT_EQ(f.Signature(0), Sig(2, 4));
    EXPECT_EQ(GetDureeMesure(f.partition, 0), 80640);
    EXPECT_EQ(Vue(f.a)[1], (VueElement{67, 161280, false})) << "the rest is gone";
    EXPECT_EQ(f.PlaceDerniere(f.a), Place(2, 0));
    EXPECT_EQ(f.PlaceDerniere(f.b), Place(2, 0));
}

TEST(RaccourcitMesures, ShortestStretchDecidesAndLongerRestsShrink)
{
    Mesures f({{60, 120960, 0}, {kFantome, 40320, 0}}, {{48, 80640, 0}, {kFantome, 80640, 0}});
    RaccourcitMesures(f.partition, 0, 1, false);
    EXPECT_EQ(f.Signature(0), Sig(3, 4));
    EXPECT_EQ(Vue(f.b)[1], (VueElement{kFantome, 40320, false}));
    EXPECT_EQ(Vue(f.a).size(), 3u);
}

TEST(RaccourcitMesures, BarsThatCannotBeTrimmedStayAsTheyAre)
{
    struct Cas {
        const char *nom;
        std::vector<ElementTest> a, b;
        int16_t premiere;
    } cas[] = {
        {"a staff ends with a note", {{60, 80640, 0}, {kFantome, 80640, 0}}, {{48, 161280, 0}}, 0},
        // A triplet-eighth stretch has no exact signature: cutting the
        // nearest one would take more than the empty stretch.
        {"13440 cut", {{60, 147840, 0}, {kFantome, 13440, 0}}, {{48, 147840, 0}, {kFantome, 13440, 0}}, 0},
        {"range at the last bar", {{60, 80640, 0}, {kFantome, 80640, 0}}, {{48, 80640, 0}, {kFantome, 80640, 0}}, 2},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Mesures f(c.a, c.b);
        const std::vector<VueElement> avantA = Vue(f.a), avantB = Vue(f.b);
        RaccourcitMesures(f.partition, c.premiere, 1, false);
        EXPECT_EQ(f.Signature(0), Sig(4, 4));
        EXPECT_EQ(Vue(f.a), avantA);
        EXPECT_EQ(Vue(f.b), avantB);
        EXPECT_EQ(f.PlaceDerniere(f.a), Place(2, 0));
    }
}

TEST(RaccourcitMesures, DottedEighthCutGivesThirteenSixteenths)
{
    Mesures f({{60, 131040, 0}, {kFantome, 30240, 0}}, {{48, 131040, 0}, {kFantome, 30240, 0}});
    RaccourcitMesures(f.partition, 0, 2, true);
    EXPECT_EQ(f.Signature(0), Sig(13, 16));
    EXPECT_EQ(f.PlaceDerniere(f.a), Place(2, 0));
    EXPECT_EQ(GetAfficheSignatureMesure(f.partition, 0), 1);
    EXPECT_EQ(GetAfficheSignatureMesure(f.partition, 1), 1) << "4/4 after 13/16 is shown again";
}

TEST(RaccourcitMesures, SignatureOfADuration)
{
    struct {
        int32_t duree;
        int16_t prefere, num, den;
        bool exact;
    } cas[] = {{80640, 4, 2, 4, true}, {131040, 4, 13, 16, true}, {120960, 8, 6, 8, true}, {147840, 4, 118, 128, false}};
    for (auto &c : cas) {
        SignatureMesure s;
        CalculeSignatureDuree(c.duree, c.prefere, &s);
        EXPECT_EQ(s.numerateur * (161280 / s.denominateur) == c.duree, c.exact) << c.duree;
        EXPECT_EQ(s.numerateur, c.num) << c.duree;
        EXPECT_EQ(s.denominateur, c.den) << c.duree;
    }
}

}  // namespace raccourcit_mesures_test
